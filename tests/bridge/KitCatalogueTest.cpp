// Every method of the kit's catalogue, called through the bridge the way the game's code reaches
// it (a manager's operation, or its platform implementation where the game goes there
// directly), must arrive at the kit under its catalogue name with exactly the catalogue's
// argument types: Java picks a method by name and parameter types, so a wrong type is a
// missing method on the phone.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <utility>

#include "bridge/BridgeTestSupport.h"
#include "bridge/ad/ADManager.h"
#include "bridge/cash/CashManager.h"
#include "bridge/cash/HbGroupManager.h"
#include "bridge/cash/InviteManager.h"
#include "bridge/cash/NetCashManager.h"
#include "bridge/cash/PvpManager.h"
#include "bridge/core/CoreManager.h"
#include "bridge/kptool/CallActivity.h"
#include "bridge/pay/PayManager.h"
#include "bridge/social/SocialManager.h"
#include "bridge/tj/TjManager.h"
#include "bridge/tool/ToolManager.h"
#include "engine/core/Application.h"
#include "engine/storage/DataFolder.h"
#include "kits/android/KitCatalogue.h"
#include "kits/android/LocalAccountEraser.h"

namespace {

// Gathers the managers once, so that a row's lambda needs no capture and takes a single argument.
// The pointers are fetched when an M is constructed, which the test does in its body, after SetUp
// has run, and the same ones then serve the whole table. M does not own them and never deletes
// them. State a row leaves in a manager is therefore still there for the rows after it.
struct M {
    Kp::CoreManager* core = Kp::CoreManager::Instance();
    Kp::TjManager* tj = Kp::TjManager::Instance();
    Kp::ToolManager* tool = Kp::ToolManager::Instance();
    Kp::SocialManager* social = Kp::SocialManager::Instance();
    Kp::ADManager* ad = Kp::ADManager::Instance();
    Kp::PayManager* pay = Kp::PayManager::Instance();
    Kp::CashManager* cash = Kp::CashManager::Instance();
    Kp::HbGroupManager* group = Kp::HbGroupManager::Instance();
    Kp::InviteManager* invite = Kp::InviteManager::Instance();
    Kp::NetCashManager* netCash = Kp::NetCashManager::Instance();
    Kp::PvpManager* pvp = Kp::PvpManager::Instance();
    // Goes past PayManager to its platform implementation, for the rows whose exact overload is
    // called there, such as orderPay with "iis". Interface() is asked again on each call instead
    // of being kept, and the result is dereferenced unchecked, so the manager must already have an
    // implementation when a row runs.
    Kp::PayBase& payPlatform() { return *pay->Interface(); }
};

// One callable form of a kit method. The name and the signature together identify it, because
// names repeat: TJCustomEvent has three rows, "s", "ss" and "sm", and each has to be reached by
// its own C++ call. What the C++ call returns is dropped; a row is judged by what the kit
// recorded.
struct Row {
    const char* method;
    // The order of the letters is the order of the Java parameters, and an empty text means no
    // arguments. For example NotifyNotification(1, "b", 2, 3, &kMap) must arrive as "islim": int,
    // text, long, int, map. The literals 2 and 3 look alike in C++, yet one has to be sent as a
    // long and the other as an int. Elsewhere d stands for a double, z for a flag, and n for the
    // null handed to Share.
    const char* signature;  // one letter per argument, as the catalogue writes it
    // The C++ arguments need not line up with the signature, since the bridge may convert, add or
    // drop some on the way. SetConsumeOrderSwitch(true) must arrive as "i", not "z";
    // GetBannerHeight() is given nothing and must still send one text; OpenClientCenter takes two
    // texts here and must send "ssz". A callback, passed as nullptr, adds no letter: UseCDKey("k",
    // nullptr) is just "s". When changing a row, take the signature from the catalogue and not
    // from the C++ call.
    std::function<void(M&)> call;
};

// Shared by the rows that need a dictionary. It sits at namespace scope so that captureless
// lambdas can use it and so that the address given to NotifyNotification stays valid. The same map
// does not always travel as a map: TJCustomEvent("e", kMap) must arrive as "sm", while
// SetTjArtifact(kMap) must arrive as a single text.
const Kp::StringDictionary kMap = {{"k", "v"}};

// Builds the rows afresh on each call. The table and the kit's catalogue must stay equal in both
// directions: a catalogue entry without a row fails the closing loop of the test, and a row whose
// types the catalogue lacks fails while it runs. So a method added to the catalogue, or a new
// overload of an old one, needs a row here. The names are compared letter for letter, so spellings
// such as "sumbitRankData", "cancleNotification" and "getProdouctData" must stay as the catalogue
// has them.
std::vector<Row> Table() {
    // Rows run from top to bottom against the same managers, so a new one belongs above the
    // closing pair. The argument values are free choices, since the test compares types and not
    // contents: 7 or 1 serves equally well for an int. The texts written x\"y contain a double
    // quote, so those operations are run with a character that needs escaping wherever text is put
    // into JSON, but the test does not look at how it arrives.
    return {
        // Core: on the game's road.
        {"getChannel", "", [](M& m) { m.core->GetChannel(); }},
        {"getConfigValue", "s", [](M& m) { m.core->GetConfigValue("zdcp"); }},
        {"getCustomSwitch", "s", [](M& m) { m.core->GetCustomSwitch("vlogo"); }},
        {"getConfigZentroValue", "s", [](M& m) { m.core->getConfigZentroValue("QQ"); }},
        {"initGameConfig", "i", [](M& m) { m.core->InitGameConfig(1); }},
        {"openPrivacyPolicy", "", [](M& m) { m.core->OpenPrivacyPolicy(); }},
        {"openUserAgreementByWeb", "", [](M& m) { m.core->OpenUserAgreementByWeb(); }},
        {"showQVDebugDialog", "", [](M& m) { m.core->ShowQVDebugDialog(); }},
        // Core: identifiers, texts, flags.
        {"getAppName", "", [](M& m) { m.core->GetAppName(); }},
        {"getPrjid", "", [](M& m) { m.core->GetPrjid(); }},
        {"getAppid", "", [](M& m) { m.core->GetAppid(); }},
        {"getLsn", "", [](M& m) { m.core->GetLsn(); }},
        {"getUuid", "", [](M& m) { m.core->GetUuid(); }},
        {"getImsi", "", [](M& m) { m.core->GetImsi(); }},
        {"getImei", "", [](M& m) { m.core->GetImei(); }},
        {"getOaid", "", [](M& m) { m.core->GetOaid(); }},
        {"getAndroidId", "", [](M& m) { m.core->GetAndroidId(); }},
        {"getAppkey", "", [](M& m) { m.core->GetAppkey(); }},
        {"getPkgName", "", [](M& m) { m.core->GetPackageName(); }},
        {"getVerName", "", [](M& m) { m.core->GetVerName(); }},
        {"getJqid", "", [](M& m) { m.core->GetJqid(); }},
        {"getBuyChannel", "", [](M& m) { m.core->GetBuyChannel(); }},
        {"getBuyUserId", "", [](M& m) { m.core->GetBuyUserId(); }},
        {"getOpenGLVersion", "", [](M& m) { m.core->getOpenGLVersion(); }},
        {"getTasksActvitys", "", [](M& m) { m.core->GetTasksActivities(); }},
        {"getUpdateInfo", "", [](M& m) { m.core->GetUpdateInfo(); }},
        {"getLaunchOption", "", [](M& m) { m.core->GetLaunchOption(); }},
        {"getAssetsFileData", "s", [](M& m) { m.core->getGameConfigXmlByKey("key"); }},
        {"wordFilter", "s", [](M& m) { m.core->wordFilter("x"); }},
        {"getNetState", "", [](M& m) { m.core->GetNetState(); }},
        {"getAuditSwitch", "", [](M& m) { m.core->GetAuditSwitch(); }},
        {"getIsHarmonyOs", "", [](M& m) { m.core->GetIsHarmonyOs(); }},
        {"CDKeyIsSupport", "", [](M& m) { m.core->CDKeyIsSupport(); }},
        {"redeemEnable", "", [](M& m) { m.core->isRedeemEnable(); }},
        {"isExistModule", "s", [](M& m) { m.core->IsExistModule("pay"); }},
        {"authState", "", [](M& m) { m.core->GetAuthSwith(); }},
        {"grantedPermission", "s", [](M& m) { m.core->GrantedPermission("p"); }},
        {"identityCardVerification", "s", [](M& m) { m.core->IdentityCardVerification("id"); }},
        {"openDeepLink", "s", [](M& m) { m.core->openDeepLink("u"); }},
        {"openZfbDp", "s", [](M& m) { m.core->openZfbDp("u"); }},
        {"getQuestionResState", "", [](M& m) { m.core->getQuestionResState(); }},
        {"getSurveyResState", "", [](M& m) { m.core->getSurveyResState(); }},
        // Core: pages, settings, reports.
        {"openUserAgreement", "", [](M& m) { m.core->OpenUserAgreement(); }},
        {"openUserAgreementNoCompany", "", [](M& m) { m.core->OpenUserAgreementNoCompany(); }},
        {"openFeedback", "", [](M& m) { m.core->OpenFeedback(); }},
        {"openFeedback", "s", [](M& m) { m.core->OpenFeedback("login"); }},
        {"openActivityPage", "", [](M& m) { m.core->OpenActivityPage(); }},
        {"openActivityNotice", "", [](M& m) { m.core->OpenActivityNotice(); }},
        {"openRank", "", [](M& m) { m.core->OpenRank(); }},
        {"openUrl", "s", [](M& m) { m.core->OpenUrl("pages/agreement.html"); }},
        {"openInnerUrl", "s", [](M& m) { m.core->OpenInnerUrl("pages/privacy.html"); }},
        {"openDialogWeb", "ss", [](M& m) { m.core->OpenDialogWeb("u", "t"); }},
        {"openActivityWeb", "ss", [](M& m) { m.core->OpenActivityWeb("u", "t"); }},
        {"openMarketPlus", "ss", [](M& m) { m.core->OpenMarketPlus("u", "p"); }},
        {"openClientCenter", "ssz", [](M& m) { m.core->OpenClientCenter("t", "id"); }},
        {"sumbitRankData", "siiii", [](M& m) { m.core->SumbitRankData("u", 1, 2, 3, 4); }},
        {"setGameName", "s", [](M& m) { m.core->SetGameName("g"); }},
        {"setSceneName", "s", [](M& m) { m.core->GetSceneNameCallBack(); }},
        {"setLogFlag", "z", [](M& m) { m.core->setIsShowLog(true); }},
        {"setAccountId", "s", [](M& m) { m.core->SetLoginId("id"); }},
        {"setAuthForceClose", "z", [](M& m) { m.core->SetAuthForceClose(false); }},
        {"notifyNotification", "islim", [](M& m) { m.core->NotifyNotification(1, "b", 2, 3, &kMap); }},
        {"cancleNotification", "i", [](M& m) { m.core->CancleNotification(1); }},
        {"reportAbTestAction", "s", [](M& m) { m.core->ReportAbTestAction("a"); }},
        {"gameHolidays", "", [](M& m) { m.core->GameHolidays(); }},
        {"pullLaunchAppList", "", [](M& m) { m.core->PullLaunchAppList(); }},
        {"setGameSystemUrl", "ss", [](M& m) { m.core->setGameSystemUrl("https://example.org/", "1"); }},
        {"wordFilterUpdate", "", [](M& m) { m.core->wordFilterUpdate(); }},
        {"setNodeInfo", "s", [](M& m) { m.core->SetNodeInfo("{}"); }},
        {"OpenWebGLGame", "s", [](M& m) { m.core->OpenWebGLGame("u"); }},
        // Core: requests answered by message.
        {"useCDKey", "s", [](M& m) { m.core->UseCDKey("k", nullptr); }},
        {"getDhmInfo", "s", [](M& m) { m.core->GetCDKeyInfo("k", nullptr); }},
        {"getIntegralData", "", [](M& m) { m.core->GetIntegralData(nullptr); }},
        {"reportIntegral", "s",
         [](M& m) {
             // ReportIntegralAll is given only a callback, yet the kit must receive a text, so the
             // content has to come from elsewhere than the arguments. Setting a default order
             // first keeps this row independent of any order that earlier rows left in the
             // manager.
             m.core->order = Kp::Order{};
             m.core->ReportIntegralAll(nullptr);
         }},
        {"openIntegralActivity", "", [](M& m) { m.core->OpenIntegralActivity(nullptr); }},
        {"openNewIntegralActivity", "s", [](M& m) { m.core->openNewIntegralActivity("{}"); }},
        {"openNewIntegralActivityV3", "s", [](M& m) { m.core->openNewIntegralActivityV3("{}"); }},
        {"getProdouctData", "", [](M& m) { m.core->getProductData(nullptr); }},
        {"getProdouctDataV3", "", [](M& m) { m.core->getProductDataV3(nullptr); }},
        {"getOrderData", "s", [](M& m) { m.core->getOrderData("o", nullptr); }},
        {"getOrderDataV3", "s", [](M& m) { m.core->getOrderDataV3("o", nullptr); }},
        {"getLostOrderData", "", [](M& m) { m.core->getLostOrderData(nullptr); }},
        {"getLostOrderDataV3", "", [](M& m) { m.core->getLostOrderDataV3(nullptr); }},
        {"updateOrderState", "s", [](M& m) { m.core->updateOrderState("o", nullptr); }},
        {"updateOrderStateV3", "s", [](M& m) { m.core->updateOrderStateV3("o", nullptr); }},
        {"openQuestionH5", "s", [](M& m) { m.core->openQuestionH5("w", nullptr); }},
        {"getQuestionWinConfig", "", [](M& m) { m.core->getQuestionWinConfig(nullptr); }},
        {"getVerForNet", "", [](M& m) { m.core->getVerForNet(nullptr); }},
        {"openSurveyH5", "s", [](M& m) { m.core->openSurveyH5("w", nullptr); }},
        {"getSurveyWinConfig", "", [](M& m) { m.core->getSurveyWinConfig(nullptr); }},
        {"getSurveyVerForNet", "", [](M& m) { m.core->getSurveyVerForNet(nullptr); }},
        {"certification", "ss", [](M& m) { m.core->AuthCertify("n", "i", nullptr); }},
        {"requestPermissions", "s",
         [](M& m) {
             // Two permissions go in, but the signature has one "s": the list must reach the kit
             // joined into a single text, not as an array or as two arguments.
             m.core->RequestPermission({"a", "b"}, nullptr);
         }},
        {"getLocationInfo", "", [](M& m) { m.core->GetLocationInfo(nullptr); }},
        // Core: the user-data family.
        {"reportUserData", "ss", [](M& m) { m.core->reportUserData("i", "{}", nullptr); }},
        {"getReportUserData", "", [](M& m) { m.core->getReportUserData(nullptr); }},
        {"getMailConfig", "", [](M& m) { m.core->GetMailConfig(nullptr); }},
        {"getBlackConfig", "", [](M& m) { m.core->GetBlackConfig(nullptr); }},
        {"gameSystemLogin", "s", [](M& m) { m.core->gameSystemLogin("id", nullptr); }},
        {"gameSystemLogin", "sm", [](M& m) { m.core->gameSystemLogin("id", kMap, nullptr); }},
        {"gameSystemQuery", "m", [](M& m) { m.core->gameSystemQuery(kMap, nullptr); }},
        {"gameSystemReport", "s", [](M& m) { m.core->gameSystemReport("{}", nullptr); }},
        {"gameSystemReport", "sm", [](M& m) { m.core->gameSystemReport(kMap, nullptr); }},
        {"gameSystemBind", "s", [](M& m) { m.core->gameSystemBind("{}", nullptr); }},
        // Statistics.
        {"TJCustomEvent", "s", [](M& m) { m.tj->TJCustomEvent("e"); }},
        {"TJCustomEvent", "ss", [](M& m) { m.tj->TJCustomEvent("e", "label"); }},
        {"TJCustomEvent", "sm", [](M& m) { m.tj->TJCustomEvent("e", kMap); }},
        {"TJEventValue", "smi", [](M& m) { m.tj->TJEventValue("e", kMap, 3); }},
        {"startLevel", "s", [](M& m) { m.tj->StartLevel("1"); }},
        {"finishLevel", "ss", [](M& m) { m.tj->FinishLevel("1", ""); }},
        {"failLevel", "ss", [](M& m) { m.tj->FailLevel("1", ""); }},
        {"TJPay", "ddi", [](M& m) { m.tj->TJPay(1.5, 2.5, 3); }},
        {"TJPayAndBuy", "dsidi", [](M& m) { m.tj->TJPayAndBuy(1.5, "item", 2, 0.5, 3); }},
        {"onPageStart", "s", [](M& m) { m.tj->onPageStart("p"); }},
        {"onPageEnd", "s", [](M& m) { m.tj->onPageEnd("p"); }},
        {"TJChargeResult", "s", [](M& m) { m.tj->TJChargeResult("t"); }},
        {"setTjParameter", "s", [](M& m) { m.tj->SetTjLevelId("L1"); }},
        {"setTrackArtifact", "s", [](M& m) { m.tj->SetTjArtifact(kMap); }},
        {"TJPayCharge", "sii", [](M& m) { m.tj->TjPayCharge("o", 1, 0); }},
        // Tool.
        {"shockPhone", "", [](M& m) { m.tool->ShockPhone(); }},
        {"shockPhoneTime", "l", [](M& m) { m.tool->ShockPhoneTime(300); }},
        {"setKeyEnable", "", [](M& m) { m.tool->SetKeyEnable(); }},
        {"showToast", "s", [](M& m) { m.tool->ShowToast("hi"); }},
        // Social.
        {"login", "i", [](M& m) { m.social->Login(Kp::LoginType::TYPE_WX, nullptr); }},
        {"getUserInfo", "i", [](M& m) { m.social->GetUserInfo(Kp::LoginType::TYPE_QQ, nullptr); }},
        {"share", "m", [](M& m) { m.social->Share(kMap); }},
        {"share", "n", [](M& m) { m.social->Interface()->Share(nullptr); }},
        {"openWxCustomer", "ss", [](M& m) { m.social->OpenWxCustomer("c", "u", nullptr); }},
        // Adverts.
        {"isAdReady", "s", [](M& m) { m.ad->IsAdReady("coin_mfzs"); }},
        {"openAd", "s", [](M& m) { m.ad->OpenAd("coin_mfzs", nullptr, nullptr); }},
        {"openYsAd", "siiii", [](M& m) { m.ad->OpenAd("banner", 1, 2, 3, 4); }},
        {"openYsAd", "siiiii", [](M& m) { m.ad->OpenYsAd("native", 1, 2, 3, 4); }},
        {"closeAd", "s", [](M& m) { m.ad->CloseAd("native"); }},
        {"isAdBeOpenInLevel", "si", [](M& m) { m.ad->IsAdBeOpenInLevel("a", 1); }},
        {"getAdPositionParam", "ss", [](M& m) { m.ad->GetAdPositionParam("a", "p"); }},
        {"isAdTypeExist", "s", [](M& m) { m.ad->IsAdTypeExist("video"); }},
        {"getVideoLimitOpenNum", "", [](M& m) { m.ad->GetVideoLimitOpenNum(); }},
        {"getNativeData", "s", [](M& m) { m.ad->GetNativeData("a"); }},
        {"showMsgAD", "ss", [](M& m) { m.ad->Interface()->ShowMsgAD("a", "{}"); }},
        {"closeMSGAD", "s", [](M& m) { m.ad->CloseMSGAD("a"); }},
        {"setHideAdFlag", "i", [](M& m) { m.ad->SetWakeAdFlag(true); }},
        {"getHideAdFlag", "", [](M& m) { m.ad->GetWakeAdFlag(); }},
        {"openAutoPos", "s", [](M& m) { m.ad->OpenAutoPos("a"); }},
        {"closeAutoPos", "s", [](M& m) { m.ad->CloseAutoPos("a"); }},
        {"getBannerHeight", "s", [](M& m) { m.ad->GetBannerHeight(); }},
        // Payment.
        {"isSupportExit", "", [](M& m) { m.pay->IsSupportExit(); }},
        {"openExitGame", "", [](M& m) { m.pay->OpenExitGame(); }},
        {"isMoreGameBtn", "", [](M& m) { m.pay->IsMoreGameBtn(); }},
        {"openMoreGame", "", [](M& m) { m.pay->OpenMoreGame(); }},
        {"isPayReady", "", [](M& m) { m.pay->IsPayReady(); }},
        {"orderPay", "i", [](M& m) { m.payPlatform().OrderPay(1); }},
        {"orderPay", "ii", [](M& m) { m.payPlatform().OrderPay(1, 2); }},
        {"orderPay", "is", [](M& m) { m.payPlatform().OrderPay(1, std::string("u")); }},
        {"orderPay", "iis", [](M& m) { m.payPlatform().OrderPay(1, 2, "u"); }},
        {"orderPay", "iiis", [](M& m) { m.payPlatform().OrderPay(1, 2, 3, "u"); }},
        {"orderPay", "iississss",
         [](M& m) { m.payPlatform().OrderPay(1, 2, "gift", "type", 1, "level", "token", "user", "1"); }},
        {"orderPay", "mi", [](M& m) { m.pay->OrderPay(true, Kp::PayParam(1), nullptr); }},
        {"orderPay", "s", [](M& m) { m.pay->OrderPay(Kp::PayParam(1), nullptr); }},
        {"orderPayWithType", "iiis", [](M& m) { m.pay->OrderPayWithType(1, 2, 3, "u", nullptr); }},
        {"isBillingPointExist", "i", [](M& m) { m.pay->IsBillingPointExist(1); }},
        {"getDefaultFeeInfo", "", [](M& m) { m.pay->GetDefaultFeeInfo(); }},
        {"getFeeInfoByType", "i", [](M& m) { m.pay->GetFeeInfoByType(1); }},
        {"getFeeItemByTypeAndId", "ii", [](M& m) { m.pay->GetFeeItemByTypeAndId(1, 2); }},
        {"getDefaultFeeItem", "i", [](M& m) { m.pay->GetDefaultFeeItem(1); }},
        {"getDefaultPayType", "", [](M& m) { m.pay->GetDefaultPayType(); }},
        {"getButtonType", "i", [](M& m) { m.pay->GetButtonType(1); }},
        {"getMarketType", "", [](M& m) { m.pay->GetMarketType(); }},
        {"getGiftCtrlFlagUse", "s", [](M& m) { m.pay->GetGiftCtrlFlagUse("g"); }},
        {"openMarket", "s", [](M& m) { m.pay->OpenMarket("com.example"); }},
        {"openAppraise", "", [](M& m) { m.pay->OpenAppraise(); }},
        {"checkOrderId", "s", [](M& m) { m.pay->QueryOrder("o", nullptr); }},
        {"setConsumeOrderSwitch", "i", [](M& m) { m.pay->SetConsumeOrderSwitch(true); }},
        {"getConsumeOrderSwitch", "", [](M& m) { m.pay->GetConsumeOrderSwitch(); }},
        {"getUnshippedOrderList", "", [](M& m) { m.pay->GetUnshippedOrderList(); }},
        {"consumePayOrder", "s", [](M& m) { m.pay->ConsumePayOrder("o"); }},
        {"replenishmentPayOrder", "", [](M& m) { m.pay->ReplenishmentPayOrder(); }},
        // The activity's host flags and payment lists.
        {"ISDEBGMENU", "", [](M&) { KPTOOL::CallActivity::DebugMenu(); }},
        {"IsPingCe", "", [](M&) { KPTOOL::CallActivity::IsPingCe(); }},
        {"LOGENABLE", "", [](M&) { KPTOOL::GameLog::LogEnable(); }},
        {"GetEmailVivo", "", [](M&) { KPTOOL::CallActivity::GetEmial(); }},
        {"GetEmailOppo", "", [](M&) { KPTOOL::CallActivity::GetEmial(); }},
        {"GETDRIVINGAD", "", [](M&) { KPTOOL::CallActivity::GetOppoAd(); }},
        {"DebugVersions", "", [](M&) { KPTOOL::CallActivity::DebugVersions(); }},
        {"ClearPayList", "i", [](M& m) { m.payPlatform().ClearPayList(1); }},
        {"ClearTradeIdList", "s", [](M& m) { m.payPlatform().ClearTradeIdList("t"); }},
        {"ClearTradeInfoList", "s", [](M& m) { m.pay->ClearTradeInfoList("t"); }},
        {"showPayFailDialog", "", [](M& m) { m.pay->ShowPayFailDialog(nullptr); }},
        {"setPayWxFirst", "", [](M& m) { m.pay->SetPayWxFirst(); }},
        {"setPayZfbFirst", "", [](M& m) { m.pay->SetPayZfbFirst(); }},
        // The small services.
        {"setDomainType", "i", [](M& m) { m.cash->SetDomainType(7); }},
        {"getCashConfig", "", [](M& m) { m.cash->GetCashConfig(nullptr); }},
        {"reportBalance", "i", [](M& m) { m.cash->ReportBalance(7, nullptr); }},
        {"cashMoney", "is", [](M& m) { m.cash->CashMoney(7, "x\"y", nullptr); }},
        {"getChatList", "", [](M& m) { m.group->GetChatList(nullptr); }},
        {"getWeChatInfo", "", [](M& m) { m.group->GetWeChatInfo(nullptr); }},
        {"getHbGroupMsg", "s", [](M& m) { m.group->GetHbGroupMsg("x\"y", nullptr); }},
        {"getUserSysInfo", "", [](M& m) { m.group->GetUserSysInfo(nullptr); }},
        {"inviteShare", "s", [](M& m) { m.invite->InviteShare("x\"y", nullptr); }},
        {"inviteBindCode", "s", [](M& m) { m.invite->InviteBindCode("x\"y", nullptr); }},
        {"inviteGetCode", "", [](M& m) { m.invite->InviteGetCode(nullptr); }},
        {"inviteGetInfo", "", [](M& m) { m.invite->InviteGetInfo(nullptr); }},
        {"inviteGetList", "i", [](M& m) { m.invite->InviteGetList(7, nullptr); }},
        {"inviteGetAward", "s", [](M& m) { m.invite->InviteGetAward("x\"y", nullptr); }},
        {"inviteReport", "s", [](M& m) { m.invite->InviteReport("x\"y", nullptr); }},
        {"inviteGetConfig", "", [](M& m) { m.invite->InviteGetConfig(nullptr); }},
        {"inviteGetRank", "", [](M& m) { m.invite->InviteGetRank(nullptr); }},
        {"invitePassInfo", "", [](M& m) { m.invite->InvitePassInfo(nullptr); }},
        {"invitePassReport", "i", [](M& m) { m.invite->InvitePassReport(7, nullptr); }},
        {"netCashLogin", "", [](M& m) { m.netCash->NetCashLogin(nullptr); }},
        {"netCashLogout", "", [](M& m) { m.netCash->NetCashLogout(nullptr); }},
        {"netCashGetUserInfo", "", [](M& m) { m.netCash->NetCashGetUserInfo(nullptr); }},
        {"netCashGetConfig", "", [](M& m) { m.netCash->NetCashGetConfig(nullptr); }},
        {"netCashGetBalance", "", [](M& m) { m.netCash->NetCashGetBalance(nullptr); }},
        {"netCashGetCoins", "", [](M& m) { m.netCash->NetCashGetCoins(nullptr); }},
        {"netCashAddCoins", "i", [](M& m) { m.netCash->NetCashAddCoins(7, nullptr); }},
        {"netCashReportLevel", "i", [](M& m) { m.netCash->NetCashReportLevel(7, nullptr); }},
        {"netCashReportOnline", "i", [](M& m) { m.netCash->NetCashReportOnline(7, nullptr); }},
        {"netCashSignIn", "", [](M& m) { m.netCash->NetCashSignIn(nullptr); }},
        {"netCashGetSignInfo", "", [](M& m) { m.netCash->NetCashGetSignInfo(nullptr); }},
        {"netCashGetTaskList", "", [](M& m) { m.netCash->NetCashGetTaskList(nullptr); }},
        {"netCashFinishTask", "s", [](M& m) { m.netCash->NetCashFinishTask("x\"y", nullptr); }},
        {"netCashGetTaskAward", "s", [](M& m) { m.netCash->NetCashGetTaskAward("x\"y", nullptr); }},
        {"netCashGetWithDrawList", "", [](M& m) { m.netCash->NetCashGetWithDrawList(nullptr); }},
        {"netCashGetWithDrawRecord", "", [](M& m) { m.netCash->NetCashGetWithDrawRecord(nullptr); }},
        {"netCashBindWx", "", [](M& m) { m.netCash->NetCashBindWx(nullptr); }},
        {"netCashWithDraw", "s", [](M& m) { m.netCash->NetCashWithDraw("x\"y", nullptr); }},
        {"netCashWithDrawCoins", "i", [](M& m) { m.netCash->NetCashWithDrawCoins(7, nullptr); }},
        {"pvpLogin", "", [](M& m) { m.pvp->PvpLogin(nullptr); }},
        {"pvpMatch", "i", [](M& m) { m.pvp->PvpMatch(7, nullptr); }},
        {"pvpCancelMatch", "", [](M& m) { m.pvp->PvpCancelMatch(nullptr); }},
        {"pvpReportScore", "i", [](M& m) { m.pvp->PvpReportScore(7, nullptr); }},
        {"pvpGetResult", "", [](M& m) { m.pvp->PvpGetResult(nullptr); }},
        {"pvpGetRank", "", [](M& m) { m.pvp->PvpGetRank(nullptr); }},
        {"pvpGetTicket", "", [](M& m) { m.pvp->PvpGetTicket(nullptr); }},
        {"pvpTicketReport", "i", [](M& m) { m.pvp->PvpTicketReport(7, nullptr); }},
        // Last: these two end the desktop game.
        {"applicationExit", "", [](M& m) { m.tool->ApplicationExit(); }},
        {"closeAccount", "", [](M& m) { m.core->CloseAccount(); }},
    };
}

// Adds to the preferences fixture what the two closing rows of the table need: a throwaway data
// folder, a fresh account eraser, and an application state that is put back afterwards. These are
// reached through static calls, so without the clean-up they would outlast the test that changed
// them.
class KitCatalogueTest : public bridge_test::PrefsBridgeTest {
protected:
    // The folder has to be redirected here, before a test body runs, because the closeAccount row
    // erases data as soon as it is called.
    void SetUp() override {
        PrefsBridgeTest::SetUp();
        // Account deletion wipes this folder, not a real one.
        engine::DataFolder::Set(kits_test::TestFolder());
        // Clears whatever an earlier test in the same process left in the eraser, so this test
        // starts from a known state.
        kits::LocalAccountEraser::ResetForTests();
    }
    // Undoes SetUp in reverse order: the eraser, then the folder, then the base fixture.
    // GoogleTest also runs this after a failed check in the body, so a failing row does not leave
    // later tests pointed at the test folder.
    void TearDown() override {
        // The applicationExit row asks the application to end; without this reset that request
        // could still stand when the next test starts.
        engine::Application::ResetForTests();
        kits::LocalAccountEraser::ResetForTests();
        engine::DataFolder::Reset();
        PrefsBridgeTest::TearDown();
    }
};

// Works in two passes. The first runs each row and checks what the kit recorded; the second walks
// the catalogue and looks up every name and signature among the rows that ran. The checks are
// EXPECT and not ASSERT, so one run reports all the broken rows together instead of stopping at
// the first.
TEST_F(KitCatalogueTest, EveryCatalogueEntryArrivesUnderItsNameWithItsArgumentTypes) {
    M m;
    // Holds pairs, not bare names, so that covering openFeedback with no arguments does not hide a
    // missing row for openFeedback with a text.
    std::set<std::pair<std::string, std::string>> covered;
    for (const Row& row : Table()) {
        // Names the row in a failure message with its types, for example "openYsAd(siiii)", which
        // tells it apart from "openYsAd(siiiii)".
        SCOPED_TRACE(std::string(row.method) + "(" + row.signature + ")");
        // Each row must be proved by its own calls. The GetEmailVivo and GetEmailOppo rows both
        // run GetEmial, so without clearing, a call recorded by the first could satisfy the
        // second.
        kit->ClearCalls();
        // A new capture for each pass ties a logged refusal to the row that caused it; one capture
        // around the loop would make every later row fail as well.
        engine::LogCapture log;
        // The kit's record is read straight afterwards, with no world step between, so an
        // operation that put its kit call off to a later frame would fail here.
        row.call(m);
        // One matching call is enough, and name and types must match on the same call. Other calls
        // made by the operation are allowed, which the GetEmial rows depend on: each looks only
        // for its own name. If ShockPhoneTime(300) sent an int, the letters would be "i" against
        // the row's "l", and this would stay false.
        bool arrived = false;
        for (const kits::AndroidKitCall& call : kit->Calls())
            arrived = arrived || (call.method == row.method && engine::JavaSignature(call.args) == row.signature);
        EXPECT_TRUE(arrived);
        // The stand-in refuses a call whose types the catalogue does not list, with an error.
        EXPECT_FALSE(log.ContainsSubstring("Kit: no method"));
        // Recorded even when the row has just failed, so the second pass reports only entries that
        // have no row and does not repeat the failures above.
        covered.emplace(row.method, row.signature);
    }
    // And the table leaves no entry of the catalogue out.
    for (const kits::KitMethod& method : kits::KitCatalogue::Methods())
        for (const std::string& signature : method.signatures)
            EXPECT_TRUE(covered.count({method.name, signature}))
                << method.name << "(" << signature << ") is not called";
}

TEST_F(KitCatalogueTest, ACallWithTypesTheCatalogueLacksIsAMissingMethodAsOnThePhone) {
    engine::LogCapture log;
    // An int where the kit takes a long, a text where it takes an int.
    Kp::AndroidBridge::CallFun("shockPhoneTime", std::int32_t{300});
    // The text "1" could be read as a number, but it must not be turned into the int that
    // initGameConfig takes.
    Kp::AndroidBridge::CallFun("initGameConfig", std::string("1"));
    // The message carries the types that were sent, not those the catalogue wants, so the int
    // shows as (i) although the entry is listed with "l". The count must be exactly 1: the refusal
    // is logged, and logged once for each call.
    EXPECT_EQ(log.Count("Kit: no method shockPhoneTime(i) returning v on the bridge class"), 1);
    EXPECT_EQ(log.Count("Kit: no method initGameConfig(s) returning v on the bridge class"), 1);
}

}  // namespace
