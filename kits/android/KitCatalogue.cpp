/*
 * Holds one table of the Java methods the kit answers and looks rows up by name. Build writes the
 * rows grouped by subject and sorts them by name, Methods keeps the single sorted copy for the
 * life of the program, and Find runs a binary search on it. A full check of a call takes two
 * steps: Find gives the row for the name, or null, and Accepts on that row compares the parameter
 * letters and the result letter. The table is read-only once built, so lookups need no lock.
 */
#include "kits/android/KitCatalogue.h"

#include <algorithm>

namespace kits {

// Matches a whole call shape exactly: nothing is converted or widened, so an int passed where the
// row says long is refused. For the row "openFeedback" with result 'v' and signatures "" and "s",
// the calls ("", 'v') and ("s", 'v') are accepted, while ("i", 'v') and ("s", 'z') are not.
bool KitMethod::Accepts(std::string_view signature, char resultLetter) const {
    if (resultLetter != result) return false;
    // Compares complete strings, not prefixes: for "openYsAd" the list holds "siiii" and "siiiii",
    // and "siii" matches neither. A row whose list is empty would refuse each call, even one
    // without parameters, because "" would not be found.
    return std::find(signatures.begin(), signatures.end(), signature) != signatures.end();
}

namespace {

using W = KitMethod::Where;

// Returns the table by value, sorted, so the row order in the source is free and the groups are
// there for the reader only. Each name may have just one row: overloads go into that row's
// signature list, since Find gives back a single row and would hide a second one of the same name.
std::vector<KitMethod> Build() {
    // A row reads name, place, result letter, signatures, in the field order of KitMethod, so
    // moving a field there breaks the rows. The spelling of a name is the lookup key and is kept
    // letter for letter, odd ones such as "cancleNotification" included. In a signature each
    // letter is one parameter in order: "islim" for "notifyNotification" is int, String, long,
    // int, HashMap. A method without parameters needs {""}, a list with one empty string; {} would
    // be an empty list that accepts nothing.
    std::vector<KitMethod> m = {
        // Core: the calls on the game's road.
        {"getChannel", W::Kit, 's', {""}},
        {"getConfigValue", W::Kit, 's', {"s"}},
        {"getCustomSwitch", W::Kit, 's', {"s"}},
        {"getConfigZentroValue", W::Kit, 's', {"s"}},
        {"initGameConfig", W::Kit, 'v', {"i"}},
        {"openPrivacyPolicy", W::Kit, 'v', {""}},
        {"openUserAgreementByWeb", W::Kit, 'v', {""}},
        {"closeAccount", W::Kit, 'v', {""}},
        {"showQVDebugDialog", W::Kit, 'v', {""}},
        // Core: identifiers and other texts.
        {"getAppName", W::Kit, 's', {""}},
        {"getPrjid", W::Kit, 's', {""}},
        {"getAppid", W::Kit, 's', {""}},
        {"getLsn", W::Kit, 's', {""}},
        {"getUuid", W::Kit, 's', {""}},
        {"getImsi", W::Kit, 's', {""}},
        {"getImei", W::Kit, 's', {""}},
        {"getOaid", W::Kit, 's', {""}},
        {"getAndroidId", W::Kit, 's', {""}},
        {"getAppkey", W::Kit, 's', {""}},
        {"getPkgName", W::Kit, 's', {""}},
        {"getVerName", W::Kit, 's', {""}},
        {"getJqid", W::Kit, 's', {""}},
        {"getBuyChannel", W::Kit, 's', {""}},
        {"getBuyUserId", W::Kit, 's', {""}},
        {"getOpenGLVersion", W::Kit, 's', {""}},
        {"getTasksActvitys", W::Kit, 's', {""}},
        {"getUpdateInfo", W::Kit, 's', {""}},
        {"getLaunchOption", W::Kit, 's', {""}},
        {"getAssetsFileData", W::Kit, 's', {"s"}},
        {"wordFilter", W::Kit, 's', {"s"}},
        // Core: flags and numbers.
        {"getNetState", W::Kit, 'i', {""}},
        {"getAuditSwitch", W::Kit, 'z', {""}},
        {"getIsHarmonyOs", W::Kit, 'i', {""}},
        {"CDKeyIsSupport", W::Kit, 'z', {""}},
        {"redeemEnable", W::Kit, 'z', {""}},
        {"isExistModule", W::Kit, 'z', {"s"}},
        {"authState", W::Kit, 'i', {""}},
        {"grantedPermission", W::Kit, 'z', {"s"}},
        {"identityCardVerification", W::Kit, 'z', {"s"}},
        {"openDeepLink", W::Kit, 'i', {"s"}},
        {"openZfbDp", W::Kit, 'i', {"s"}},
        // Core: pages, requests and switches without a result.
        {"openUserAgreement", W::Kit, 'v', {""}},
        {"openUserAgreementNoCompany", W::Kit, 'v', {""}},
        {"openFeedback", W::Kit, 'v', {"", "s"}},
        {"openActivityPage", W::Kit, 'v', {""}},
        {"openActivityNotice", W::Kit, 'v', {""}},
        {"openRank", W::Kit, 'v', {""}},
        {"openUrl", W::Kit, 'v', {"s"}},
        {"openInnerUrl", W::Kit, 'v', {"s"}},
        {"openDialogWeb", W::Kit, 'v', {"ss"}},
        {"openActivityWeb", W::Kit, 'v', {"ss"}},
        {"openMarketPlus", W::Kit, 'v', {"ss"}},
        {"sumbitRankData", W::Kit, 'v', {"siiii"}},
        {"setGameName", W::Kit, 'v', {"s"}},
        {"setSceneName", W::Kit, 'v', {"s"}},
        {"setLogFlag", W::Kit, 'v', {"z"}},
        {"setAccountId", W::Kit, 'v', {"s"}},
        {"setAuthForceClose", W::Kit, 'v', {"z"}},
        {"notifyNotification", W::Kit, 'v', {"islim"}},
        {"cancleNotification", W::Kit, 'v', {"i"}},
        {"useCDKey", W::Kit, 'v', {"s"}},
        {"getDhmInfo", W::Kit, 'v', {"s"}},
        {"getIntegralData", W::Kit, 'v', {""}},
        {"reportIntegral", W::Kit, 'v', {"s"}},
        {"openIntegralActivity", W::Kit, 'v', {""}},
        {"getProdouctData", W::Kit, 'v', {""}},
        {"getProdouctDataV3", W::Kit, 'v', {""}},
        {"getOrderData", W::Kit, 'v', {"s"}},
        {"getOrderDataV3", W::Kit, 'v', {"s"}},
        {"getLostOrderData", W::Kit, 'v', {""}},
        {"getLostOrderDataV3", W::Kit, 'v', {""}},
        {"updateOrderState", W::Kit, 'v', {"s"}},
        {"updateOrderStateV3", W::Kit, 'v', {"s"}},
        {"openQuestionH5", W::Kit, 'v', {"s"}},
        {"getQuestionWinConfig", W::Kit, 'v', {""}},
        {"getVerForNet", W::Kit, 'v', {""}},
        {"openSurveyH5", W::Kit, 'v', {"s"}},
        {"getSurveyWinConfig", W::Kit, 'v', {""}},
        {"getSurveyVerForNet", W::Kit, 'v', {""}},
        {"reportUserData", W::Kit, 'v', {"ss"}},
        {"getReportUserData", W::Kit, 'v', {""}},
        {"getMailConfig", W::Kit, 'v', {""}},
        {"getBlackConfig", W::Kit, 'v', {""}},
        {"certification", W::Kit, 'v', {"ss"}},
        {"requestPermissions", W::Kit, 'v', {"s"}},
        {"getLocationInfo", W::Kit, 'v', {""}},
        {"setGameSystemUrl", W::Kit, 'v', {"ss"}},
        {"gameHolidays", W::Kit, 'v', {""}},
        {"pullLaunchAppList", W::Kit, 'v', {""}},
        {"reportAbTestAction", W::Kit, 'v', {"s"}},
        {"openClientCenter", W::Kit, 'v', {"ssz"}},
        {"getQuestionResState", W::Kit, 'i', {""}},
        {"getSurveyResState", W::Kit, 'i', {""}},
        {"wordFilterUpdate", W::Kit, 'v', {""}},
        {"openNewIntegralActivity", W::Kit, 'v', {"s"}},
        {"openNewIntegralActivityV3", W::Kit, 'v', {"s"}},
        {"setNodeInfo", W::Kit, 'v', {"s"}},
        {"OpenWebGLGame", W::Kit, 'v', {"s"}},
        // Core: the user-data family, answered by "ReportUserDataCallBack".
        {"gameSystemLogin", W::Kit, 'v', {"s", "sm"}},
        {"gameSystemQuery", W::Kit, 'v', {"m"}},
        {"gameSystemReport", W::Kit, 'v', {"s", "sm"}},
        {"gameSystemBind", W::Kit, 'v', {"s"}},
        // Statistics.
        {"TJCustomEvent", W::Kit, 'v', {"s", "ss", "sm"}},
        {"TJEventValue", W::Kit, 'v', {"smi"}},
        {"startLevel", W::Kit, 'v', {"s"}},
        {"finishLevel", W::Kit, 'v', {"ss"}},
        {"failLevel", W::Kit, 'v', {"ss"}},
        {"TJPay", W::Kit, 'v', {"ddi"}},
        {"TJPayAndBuy", W::Kit, 'v', {"dsidi"}},
        {"onPageStart", W::Kit, 'v', {"s"}},
        {"onPageEnd", W::Kit, 'v', {"s"}},
        {"TJChargeResult", W::Kit, 'v', {"s"}},
        {"setTjParameter", W::Kit, 'v', {"s"}},
        {"setTrackArtifact", W::Kit, 'v', {"s"}},
        {"TJPayCharge", W::Kit, 'v', {"sii"}},
        // Tool.
        {"shockPhone", W::Kit, 'v', {""}},
        {"shockPhoneTime", W::Kit, 'v', {"l"}},
        {"applicationExit", W::Kit, 'v', {""}},
        {"setKeyEnable", W::Kit, 'v', {""}},
        {"showToast", W::Kit, 'v', {"s"}},
        // Social.
        {"login", W::Kit, 'v', {"i"}},
        {"getUserInfo", W::Kit, 'v', {"i"}},
        {"share", W::Kit, 'v', {"m", "n"}},
        {"openWxCustomer", W::Kit, 'v', {"ss"}},
        // Adverts.
        {"openAd", W::Kit, 'v', {"s"}},
        {"openYsAd", W::Kit, 'v', {"siiii", "siiiii"}},
        {"closeAd", W::Kit, 'v', {"s"}},
        {"isAdReady", W::Kit, 'z', {"s"}},
        {"isAdBeOpenInLevel", W::Kit, 'z', {"si"}},
        {"getAdPositionParam", W::Kit, 's', {"ss"}},
        {"isAdTypeExist", W::Kit, 'z', {"s"}},
        {"getVideoLimitOpenNum", W::Kit, 'i', {""}},
        {"getNativeData", W::Kit, 's', {"s"}},
        {"showMsgAD", W::Kit, 'v', {"ss"}},
        {"closeMSGAD", W::Kit, 'v', {"s"}},
        {"setHideAdFlag", W::Kit, 'v', {"i"}},
        {"getHideAdFlag", W::Kit, 'i', {""}},
        {"openAutoPos", W::Kit, 'v', {"s"}},
        {"closeAutoPos", W::Kit, 'v', {"s"}},
        {"getBannerHeight", W::Kit, 'i', {"s"}},
        // Payment: the exit dialog and more-games hooks.
        {"isSupportExit", W::Kit, 'z', {""}},
        {"openExitGame", W::Kit, 'v', {""}},
        {"isMoreGameBtn", W::Kit, 'z', {""}},
        {"openMoreGame", W::Kit, 'v', {""}},
        {"isPayReady", W::Kit, 'z', {""}},
        // Payment: orders and fees. Nothing is bought in this edition; the calls exist so the
        // service is complete. "orderPay" forms: (payId), (payId, price), (payId, userData),
        // (payId, price, userData), (payId, price, type, userData), (payId, price, giftId,
        // giftType, giftNum, levelId, tokenType, userData, payPush), (map, useConfig 1/0), (json).
        {"orderPay", W::Kit, 'v', {"i", "ii", "is", "iis", "iiis", "iississss", "mi", "s"}},
        {"orderPayWithType", W::Kit, 'v', {"iiis"}},
        {"isBillingPointExist", W::Kit, 'z', {"i"}},
        {"getDefaultFeeInfo", W::Kit, 's', {""}},
        {"getFeeInfoByType", W::Kit, 's', {"i"}},
        {"getFeeItemByTypeAndId", W::Kit, 's', {"ii"}},
        {"getDefaultFeeItem", W::Kit, 's', {"i"}},
        {"getDefaultPayType", W::Kit, 'i', {""}},
        {"getButtonType", W::Kit, 'i', {"i"}},
        {"getMarketType", W::Kit, 'i', {""}},
        {"getGiftCtrlFlagUse", W::Kit, 'i', {"s"}},
        {"openMarket", W::Kit, 'v', {"s"}},
        {"openAppraise", W::Kit, 'v', {""}},
        {"checkOrderId", W::Kit, 'v', {"s"}},
        {"setConsumeOrderSwitch", W::Kit, 'v', {"i"}},
        {"getConsumeOrderSwitch", W::Kit, 'z', {""}},
        {"getUnshippedOrderList", W::Kit, 's', {""}},
        {"consumePayOrder", W::Kit, 's', {"s"}},
        {"replenishmentPayOrder", W::Kit, 'v', {""}},
        // Cash, answered by "GetCashInfoCallBack".
        {"setDomainType", W::Kit, 'v', {"i"}},
        {"getCashConfig", W::Kit, 'v', {""}},
        {"reportBalance", W::Kit, 'v', {"i"}},
        {"cashMoney", W::Kit, 'v', {"is"}},
        // Red-packet group, answered by "GetHbGroupInfoCallBack".
        {"getChatList", W::Kit, 'v', {""}},
        {"getWeChatInfo", W::Kit, 'v', {""}},
        {"getHbGroupMsg", W::Kit, 'v', {"s"}},
        {"getUserSysInfo", W::Kit, 'v', {""}},
        // Invitations, answered by "GetInviteInfoCallBack".
        {"inviteShare", W::Kit, 'v', {"s"}},
        {"inviteBindCode", W::Kit, 'v', {"s"}},
        {"inviteGetCode", W::Kit, 'v', {""}},
        {"inviteGetInfo", W::Kit, 'v', {""}},
        {"inviteGetList", W::Kit, 'v', {"i"}},
        {"inviteGetAward", W::Kit, 'v', {"s"}},
        {"inviteReport", W::Kit, 'v', {"s"}},
        {"inviteGetConfig", W::Kit, 'v', {""}},
        {"inviteGetRank", W::Kit, 'v', {""}},
        {"invitePassInfo", W::Kit, 'v', {""}},
        {"invitePassReport", W::Kit, 'v', {"i"}},
        // Network cash, answered by "GetNetCashInfoCallBack".
        {"netCashLogin", W::Kit, 'v', {""}},
        {"netCashLogout", W::Kit, 'v', {""}},
        {"netCashGetUserInfo", W::Kit, 'v', {""}},
        {"netCashGetConfig", W::Kit, 'v', {""}},
        {"netCashGetBalance", W::Kit, 'v', {""}},
        {"netCashGetCoins", W::Kit, 'v', {""}},
        {"netCashAddCoins", W::Kit, 'v', {"i"}},
        {"netCashReportLevel", W::Kit, 'v', {"i"}},
        {"netCashReportOnline", W::Kit, 'v', {"i"}},
        {"netCashSignIn", W::Kit, 'v', {""}},
        {"netCashGetSignInfo", W::Kit, 'v', {""}},
        {"netCashGetTaskList", W::Kit, 'v', {""}},
        {"netCashFinishTask", W::Kit, 'v', {"s"}},
        {"netCashGetTaskAward", W::Kit, 'v', {"s"}},
        {"netCashGetWithDrawList", W::Kit, 'v', {""}},
        {"netCashGetWithDrawRecord", W::Kit, 'v', {""}},
        {"netCashBindWx", W::Kit, 'v', {""}},
        {"netCashWithDraw", W::Kit, 'v', {"s"}},
        {"netCashWithDrawCoins", W::Kit, 'v', {"i"}},
        // Player versus player, answered by "GetPvpInfoCallBack".
        {"pvpLogin", W::Kit, 'v', {""}},
        {"pvpMatch", W::Kit, 'v', {"i"}},
        {"pvpCancelMatch", W::Kit, 'v', {""}},
        {"pvpReportScore", W::Kit, 'v', {"i"}},
        {"pvpGetResult", W::Kit, 'v', {""}},
        {"pvpGetRank", W::Kit, 'v', {""}},
        {"pvpGetTicket", W::Kit, 'v', {""}},
        {"pvpTicketReport", W::Kit, 'v', {"i"}},
        // Host flags of the activity.
        {"ISDEBGMENU", W::Activity, 'z', {""}},
        {"IsPingCe", W::Activity, 'z', {""}},
        {"LOGENABLE", W::Activity, 'z', {""}},
        {"GetEmailVivo", W::Activity, 'z', {""}},
        {"GetEmailOppo", W::Activity, 'z', {""}},
        {"GETDRIVINGAD", W::Activity, 'z', {""}},
        {"DebugVersions", W::Activity, 's', {""}},
        // Payment's activity methods. The lost-order lists ("GetPayList", "GetLostTradeIdList",
        // "GetLostTradeInfoList") return arrays, which the host interface does not carry: on
        // desktop there are never lost orders to list.
        {"ClearPayList", W::Activity, 'v', {"i"}},
        {"ClearTradeIdList", W::Activity, 'v', {"s"}},
        {"ClearTradeInfoList", W::Activity, 'v', {"s"}},
        {"showPayFailDialog", W::Activity, 'v', {""}},
        {"setPayWxFirst", W::Activity, 'v', {""}},
        {"setPayZfbFirst", W::Activity, 'v', {""}},
    };
    // Find depends on this order, and its comparison has to stay the same as the one here. Strings
    // compare by character code, so in ASCII capitals come before small letters: "CDKeyIsSupport"
    // sorts ahead of "cancleNotification", and "GETDRIVINGAD" ahead of "GetEmailOppo". A shorter
    // name precedes a longer one that begins with it, as "TJPay" does "TJPayAndBuy".
    std::sort(m.begin(), m.end(), [](const KitMethod& a, const KitMethod& b) { return a.name < b.name; });
    return m;
}

}  // namespace

// Gives the whole sorted table by reference. Callers may keep the reference or pointers to its
// rows, because the vector is const and is neither rebuilt nor resized while the program runs.
const std::vector<KitMethod>& KitCatalogue::Methods() {
    // A local static is built on the first call, which also makes it usable from the initialisers
    // of other source files, whatever order they run in. The language makes this first build
    // happen once even when several threads arrive together.
    static const std::vector<KitMethod> methods = Build();
    return methods;
}

// Looks up by exact, case-sensitive name and returns a pointer into the shared table, which the
// caller must not delete, or null for an unknown name. Only the name is checked here: the row's
// place and its types are left to the caller, so a found row does not yet mean that the call is
// valid. An empty name also gives null, as no row has one.
const KitMethod* KitCatalogue::Find(std::string_view name) {
    // The reference is needed: a copy would be destroyed on return, and the pointer handed back
    // would then point into freed memory.
    const auto& m = Methods();
    // Finds the first row whose name is not less than the wanted one, halving the range at each
    // step. The comparison takes a row on the left and plain text on the right, so no KitMethod or
    // std::string has to be built for the search.
    auto it =
        std::lower_bound(m.begin(), m.end(), name, [](const KitMethod& k, std::string_view n) { return k.name < n; });
    // lower_bound gives a position, not a match, so both tests are needed. "getA" stops at
    // "getAdPositionParam", whose name differs, and the result is null; "zzz" runs past the last
    // row, and the end test must come first because the end iterator may not be read.
    return it != m.end() && it->name == name ? &*it : nullptr;
}

}  // namespace kits
