/*
 * Forwards operations of the core service to the kit's Java side by name, through
 * AndroidBridge::CallFun. The template argument picks the type of the result to read back; calls
 * without one give nothing back here. Many of them only start something, and their answers come
 * later as messages that CoreManager handles. No state is kept between the calls. The name strings
 * are beyond the compiler's checks, so they have to stay letter for letter as the kit spells them,
 * even where they differ from the C++ name.
 */
#include "bridge/core/CoreAndroid.h"

namespace Kp {

using B = AndroidBridge;
using S = std::string;

// The shape of all the text getters below: one call, with the kit's text returned as it comes.
// Decoding, where a text holds a record, is left to the caller.
S CoreAndroid::GetChannel() { return B::CallFun<S>("getChannel"); }
S CoreAndroid::GetConfigValue(const S& key) { return B::CallFun<S>("getConfigValue", key); }
S CoreAndroid::GetCustomSwitch(const S& key) { return B::CallFun<S>("getCustomSwitch", key); }
S CoreAndroid::getConfigZentroValue(const S& key) { return B::CallFun<S>("getConfigZentroValue", key); }
void CoreAndroid::InitGameConfig(std::int32_t version) { B::CallFun("initGameConfig", version); }
void CoreAndroid::OpenPrivacyPolicy() { B::CallFun("openPrivacyPolicy"); }
void CoreAndroid::OpenUserAgreementByWeb() { B::CallFun("openUserAgreementByWeb"); }
void CoreAndroid::CloseAccount() { B::CallFun("closeAccount"); }
void CoreAndroid::ShowQVDebugDialog() { B::CallFun("showQVDebugDialog"); }

S CoreAndroid::GetAppName() { return B::CallFun<S>("getAppName"); }
S CoreAndroid::GetPrjid() { return B::CallFun<S>("getPrjid"); }
S CoreAndroid::GetAppid() { return B::CallFun<S>("getAppid"); }
S CoreAndroid::GetLsn() { return B::CallFun<S>("getLsn"); }
S CoreAndroid::GetUuid() { return B::CallFun<S>("getUuid"); }
S CoreAndroid::GetImsi() { return B::CallFun<S>("getImsi"); }
S CoreAndroid::GetImei() { return B::CallFun<S>("getImei"); }
S CoreAndroid::GetOaid() { return B::CallFun<S>("getOaid"); }
S CoreAndroid::GetAndroidId() { return B::CallFun<S>("getAndroidId"); }
S CoreAndroid::GetAppkey() { return B::CallFun<S>("getAppkey"); }
// The kit's name is getPkgName, so a search for the C++ name will not find the Java method.
S CoreAndroid::GetPackageName() { return B::CallFun<S>("getPkgName"); }
S CoreAndroid::GetVerName() { return B::CallFun<S>("getVerName"); }
S CoreAndroid::GetJqid() { return B::CallFun<S>("getJqid"); }
S CoreAndroid::GetBuyChannel() { return B::CallFun<S>("getBuyChannel"); }
S CoreAndroid::GetBuyUserId() { return B::CallFun<S>("getBuyUserId"); }
S CoreAndroid::getOpenGLVersion() { return B::CallFun<S>("getOpenGLVersion"); }
// The text is getTasksActvitys, not the C++ spelling; changing it would ask the kit for another
// method.
S CoreAndroid::GetTasksActivities() { return B::CallFun<S>("getTasksActvitys"); }
// Returned undecoded; CoreManager::GetUpdateInfo parses it as a JSON object.
S CoreAndroid::GetUpdateInfo() { return B::CallFun<S>("getUpdateInfo"); }
S CoreAndroid::GetLaunchOption() { return B::CallFun<S>("getLaunchOption"); }
S CoreAndroid::getAssetsFileData(const S& name) { return B::CallFun<S>("getAssetsFileData", name); }
S CoreAndroid::wordFilter(const S& sentence) { return B::CallFun<S>("wordFilter", sentence); }

std::int32_t CoreAndroid::GetNetState() { return B::CallFun<std::int32_t>("getNetState"); }
bool CoreAndroid::GetAuditSwitch() { return B::CallFun<bool>("getAuditSwitch"); }
// The kit answers this one with a number, not a flag: 1 gives true, while 0, 2 or -1 give false.
// Asking for bool would request another result type from the Java side.
bool CoreAndroid::GetIsHarmonyOs() { return B::CallFun<std::int32_t>("getIsHarmonyOs") == 1; }
bool CoreAndroid::CDKeyIsSupport() { return B::CallFun<bool>("CDKeyIsSupport"); }
// The kit's name has no "is" in front, unlike the C++ name.
bool CoreAndroid::isRedeemEnable() { return B::CallFun<bool>("redeemEnable"); }
bool CoreAndroid::IsExistModule(const S& name) { return B::CallFun<bool>("isExistModule", name); }
// Asks the kit for authState and passes the number on without reading a meaning into it.
// GetAuthState of the base is a separate operation, which this class does not override.
std::int32_t CoreAndroid::GetAuthSwith() { return B::CallFun<std::int32_t>("authState"); }
bool CoreAndroid::GrantedPermission(const S& p) { return B::CallFun<bool>("grantedPermission", p); }
// The result comes back at once as a flag, whereas AuthCertify below returns nothing and is
// answered by a message.
bool CoreAndroid::IdentityCardVerification(const S& id) { return B::CallFun<bool>("identityCardVerification", id); }
std::int32_t CoreAndroid::openDeepLink(const S& url) { return B::CallFun<std::int32_t>("openDeepLink", url); }
std::int32_t CoreAndroid::openZfbDp(const S& url) { return B::CallFun<std::int32_t>("openZfbDp", url); }

void CoreAndroid::OpenUserAgreement() { B::CallFun("openUserAgreement"); }
void CoreAndroid::OpenUserAgreementNoCompany() { B::CallFun("openUserAgreementNoCompany"); }
void CoreAndroid::OpenFeedback() { B::CallFun("openFeedback"); }
// Uses the same kit name as the form without arguments; the argument list is what tells the two
// calls apart.
void CoreAndroid::OpenFeedback(const S& loginId) { B::CallFun("openFeedback", loginId); }
void CoreAndroid::OpenUrl(const S& url) { B::CallFun("openUrl", url); }
void CoreAndroid::OpenInnerUrl(const S& url) { B::CallFun("openInnerUrl", url); }
void CoreAndroid::OpenDialogWeb(const S& url, const S& title) { B::CallFun("openDialogWeb", url, title); }
void CoreAndroid::OpenActivityWeb(const S& url, const S& title) { B::CallFun("openActivityWeb", url, title); }
void CoreAndroid::OpenActivityPage() { B::CallFun("openActivityPage"); }
void CoreAndroid::OpenActivityNotice() { B::CallFun("openActivityNotice"); }
void CoreAndroid::OpenRank() { B::CallFun("openRank"); }
void CoreAndroid::OpenMarketPlus(const S& url, const S& param) { B::CallFun("openMarketPlus", url, param); }
// The kit's call takes a third argument, always true.
void CoreAndroid::OpenClientCenter(const S& title, const S& loginId) {
    B::CallFun("openClientCenter", title, loginId, true);
}

void CoreAndroid::SetGameName(const S& name) { B::CallFun("setGameName", name); }
void CoreAndroid::SetSceneName(const S& name) { B::CallFun("setSceneName", name); }
// The kit calls this setLogFlag.
void CoreAndroid::setIsShowLog(bool show) { B::CallFun("setLogFlag", show); }
// The login id goes to the kit as its account id, under setAccountId.
void CoreAndroid::SetLoginId(const S& id) { B::CallFun("setAccountId", id); }
void CoreAndroid::SetAuthForceClose(bool close) { B::CallFun("setAuthForceClose", close); }
// The kit gets the five values by position. The last four share one type, so swapping two of them
// would still compile.
void CoreAndroid::SumbitRankData(const S& userId, std::int32_t level, std::int32_t score, std::int32_t used,
                                 std::int32_t left) {
    B::CallFun("sumbitRankData", userId, level, score, used, left);
}
// DicToMap changes the dictionary into the form the bridge passes on as the last argument.
// fireDate is 64 bits wide while id and repeat have 32, and they reach CallFun with these types;
// narrowing fireDate would change both its range and the argument type of the call.
void CoreAndroid::NotifyNotification(std::int32_t id, const S& body, std::int64_t fireDate, std::int32_t repeat,
                                     const StringDictionary* extra) {
    B::CallFun("notifyNotification", id, body, fireDate, repeat, DicToMap(extra));
}
void CoreAndroid::CancleNotification(std::int32_t id) { B::CallFun("cancleNotification", id); }
void CoreAndroid::ReportAbTestAction(const S& action) { B::CallFun("reportAbTestAction", action); }
void CoreAndroid::GameHolidays() { B::CallFun("gameHolidays"); }
void CoreAndroid::PullLaunchAppList() { B::CallFun("pullLaunchAppList"); }
// The address is passed on as given; CoreManager has already cut one closing slash from it.
void CoreAndroid::setGameSystemUrl(const S& url, const S& version) { B::CallFun("setGameSystemUrl", url, version); }

void CoreAndroid::UseCDKey(const S& code) { B::CallFun("useCDKey", code); }
// Another name that differs: getDhmInfo on the kit's side. CoreManager keeps one callback slot for
// this call and UseCDKey.
void CoreAndroid::GetCDKeyInfo(const S& code) { B::CallFun("getDhmInfo", code); }
void CoreAndroid::GetIntegralData() { B::CallFun("getIntegralData"); }
void CoreAndroid::ReportIntegral(const S& json) { B::CallFun("reportIntegral", json); }
void CoreAndroid::OpenIntegralActivity() { B::CallFun("openIntegralActivity"); }
// "Prodouct" in this name and in the V3 one is the spelling the kit is called with, so both
// strings must keep it.
void CoreAndroid::getProductData() { B::CallFun("getProdouctData"); }
void CoreAndroid::getProductDataV3() { B::CallFun("getProdouctDataV3"); }
void CoreAndroid::getOrderData(const S& orderId) { B::CallFun("getOrderData", orderId); }
void CoreAndroid::getOrderDataV3(const S& orderId) { B::CallFun("getOrderDataV3", orderId); }
void CoreAndroid::getLostOrderData() { B::CallFun("getLostOrderData"); }
void CoreAndroid::getLostOrderDataV3() { B::CallFun("getLostOrderDataV3"); }
void CoreAndroid::updateOrderState(const S& orders) { B::CallFun("updateOrderState", orders); }
void CoreAndroid::updateOrderStateV3(const S& orders) { B::CallFun("updateOrderStateV3", orders); }
void CoreAndroid::openQuestionH5(const S& windowId) { B::CallFun("openQuestionH5", windowId); }
void CoreAndroid::getQuestionWinConfig() { B::CallFun("getQuestionWinConfig"); }
void CoreAndroid::getVerForNet() { B::CallFun("getVerForNet"); }
void CoreAndroid::openSurveyH5(const S& windowId) { B::CallFun("openSurveyH5", windowId); }
void CoreAndroid::getSurveyWinConfig() { B::CallFun("getSurveyWinConfig"); }
void CoreAndroid::getSurveyVerForNet() { B::CallFun("getSurveyVerForNet"); }
void CoreAndroid::reportUserData(const S& id, const S& json) { B::CallFun("reportUserData", id, json); }
void CoreAndroid::getReportUserData() { B::CallFun("getReportUserData"); }
void CoreAndroid::GetMailConfig() { B::CallFun("getMailConfig"); }
void CoreAndroid::GetBlackConfig() { B::CallFun("getBlackConfig"); }
// The kit's method is named certification. The order of the arguments matters, as both are texts.
void CoreAndroid::AuthCertify(const S& name, const S& cardId) { B::CallFun("certification", name, cardId); }
// The kit takes a single text for all the permissions; CoreManager joins the names with '#' before
// it calls this.
void CoreAndroid::RequestPermission(const S& permissions) { B::CallFun("requestPermissions", permissions); }
void CoreAndroid::GetLocationInfo() { B::CallFun("getLocationInfo"); }

// This state and the survey one below are read back directly, so no callback has to wait for them.
std::int32_t CoreAndroid::getQuestionResState() { return B::CallFun<std::int32_t>("getQuestionResState"); }
std::int32_t CoreAndroid::getSurveyResState() { return B::CallFun<std::int32_t>("getSurveyResState"); }
void CoreAndroid::wordFilterUpdate() { B::CallFun("wordFilterUpdate"); }
void CoreAndroid::openNewIntegralActivity(const S& json) { B::CallFun("openNewIntegralActivity", json); }
void CoreAndroid::openNewIntegralActivityV3(const S& json) { B::CallFun("openNewIntegralActivityV3", json); }
void CoreAndroid::SetNodeInfo(const S& info) { B::CallFun("setNodeInfo", info); }
// The name starts with a capital letter here, unlike its neighbours, and has to keep it.
void CoreAndroid::OpenWebGLGame(const S& url) { B::CallFun("OpenWebGLGame", url); }
void CoreAndroid::gameSystemLogin(const S& loginId) { B::CallFun("gameSystemLogin", loginId); }
// The same kit name as above with a map added as the second argument. The pointer is used just
// during the call and is not stored here.
void CoreAndroid::gameSystemLogin(const S& loginId, const StringDictionary* items) {
    B::CallFun("gameSystemLogin", loginId, DicToMap(items));
}
// The map is the only argument, so the kit's method gets no login id or other text beside it.
void CoreAndroid::gameSystemQuery(const StringDictionary* items) { B::CallFun("gameSystemQuery", DicToMap(items)); }
void CoreAndroid::gameSystemReport(const S& data) { B::CallFun("gameSystemReport", data); }
void CoreAndroid::gameSystemReport(const S& data, const StringDictionary* items) {
    B::CallFun("gameSystemReport", data, DicToMap(items));
}
void CoreAndroid::gameSystemBind(const S& data) { B::CallFun("gameSystemBind", data); }

}  // namespace Kp
