/*
 * Defines the interface of the core service together with a harmless default for each operation.
 * Callers go through this base, and a platform class overrides what it can do, as CoreAndroid does
 * for the device. What is left out still links and runs: actions do nothing, and getters return
 * the fixed value written here. A request that falls back to its default produces no answer, so a
 * callback stored for it is not called by that request. The class adds no data members of its own.
 */
#pragma once

#include <cstdint>
#include <string>

#include "bridge/android/AndroidBridge.h"
#include "bridge/extend/PlatformBase.h"

namespace Kp {

// The core service's platform base: every operation with the result it has where the
// platform does nothing (no action, "" for texts, the flags and numbers noted).
class CoreBase : public Extend::PlatformBase {
public:
    // --- On the game's road ----------------------------------------------------------------
    virtual std::string GetChannel() { return ""; }
    // The key is left unnamed because the default ignores it. A caller cannot tell this "" from a
    // value that is really empty.
    virtual std::string GetConfigValue(const std::string&) { return ""; }
    virtual std::string GetCustomSwitch(const std::string&) { return ""; }
    virtual std::string getConfigZentroValue(const std::string&) { return ""; }
    virtual void InitGameConfig(std::int32_t) {}
    virtual void OpenPrivacyPolicy() {}
    virtual void OpenUserAgreementByWeb() {}
    virtual void CloseAccount() {}
    virtual void ShowQVDebugDialog() {}

    // --- Identifiers and texts -------------------------------------------------------------
    virtual std::string GetAppName() { return ""; }
    virtual std::string GetPrjid() { return ""; }
    virtual std::string GetAppid() { return ""; }
    virtual std::string GetLsn() { return ""; }
    virtual std::string GetUuid() { return ""; }
    virtual std::string GetImsi() { return ""; }
    virtual std::string GetImei() { return ""; }
    virtual std::string GetOaid() { return ""; }
    virtual std::string GetAndroidId() { return ""; }
    virtual std::string GetAppkey() { return ""; }
    virtual std::string GetPackageName() { return ""; }
    virtual std::string GetVerName() { return ""; }
    virtual std::string GetJqid() { return ""; }
    virtual std::string GetBuyChannel() { return ""; }
    virtual std::string GetBuyUserId() { return ""; }
    virtual std::string getOpenGLVersion() { return ""; }
    virtual std::string GetTasksActivities() { return ""; }
    // CoreManager parses this text as a JSON object; "" is none, so it then hands out a default
    // record.
    virtual std::string GetUpdateInfo() { return ""; }
    // An empty text leads CoreManager to an empty dictionary.
    virtual std::string GetLaunchOption() { return ""; }
    // "" stands for no file content here, and CoreManager's lookup in GameConfig.xml takes it that
    // way and returns "" as well.
    virtual std::string getAssetsFileData(const std::string&) { return ""; }
    // Gives back an empty text, not the sentence it was handed, so a caller that shows the result
    // shows nothing on a platform without a filter.
    virtual std::string wordFilter(const std::string&) { return ""; }

    // --- Flags and numbers -----------------------------------------------------------------
    virtual std::int32_t GetNetState() { return -1; }
    // One of the flags whose default is true, so a platform without an answer counts as having the
    // switch on.
    virtual bool GetAuditSwitch() { return true; }
    virtual bool GetIsHarmonyOs() { return false; }
    // False here while isRedeemEnable below is true: the two defaults differ, so one cannot stand
    // in for the other.
    virtual bool CDKeyIsSupport() { return false; }
    virtual bool isRedeemEnable() { return true; }
    // Answers true for whatever name is asked, so on such a platform the result does not prove
    // that a module is there.
    virtual bool IsExistModule(const std::string&) { return true; }
    virtual std::int32_t GetAuthSwith() { return 0; }
    // False for each permission, so a caller sees nothing as granted until a platform overrides
    // this.
    virtual bool GrantedPermission(const std::string&) { return false; }
    virtual bool IdentityCardVerification(const std::string&) { return false; }
    // The number is a plain default, the same as for openZfbDp; no link is opened.
    virtual std::int32_t openDeepLink(const std::string&) { return 0; }
    virtual std::int32_t openZfbDp(const std::string&) { return 0; }
    // Not overridden by CoreAndroid, so it is false on the device too.
    virtual bool Fastmark() { return false; }

    // --- Pages -----------------------------------------------------------------------------
    virtual void OpenUserAgreement() {}
    virtual void OpenUserAgreementNoCompany() {}
    virtual void OpenFeedback() {}
    // An overload with the login id. A platform class should override both forms together, since
    // declaring one alone hides the other in that class.
    virtual void OpenFeedback(const std::string&) {}
    virtual void OpenUrl(const std::string&) {}
    virtual void OpenInnerUrl(const std::string&) {}
    virtual void OpenDialogWeb(const std::string&, const std::string&) {}
    virtual void OpenActivityWeb(const std::string&, const std::string&) {}
    virtual void OpenActivityPage() {}
    virtual void OpenActivityNotice() {}
    virtual void OpenRank() {}
    virtual void OpenMarketPlus(const std::string&, const std::string&) {}
    virtual void OpenClientCenter(const std::string&, const std::string&) {}
    // CoreAndroid has no override, so this does nothing on the device.
    virtual void JumpComment() {}

    // --- Settings and reports --------------------------------------------------------------
    virtual void SetGameName(const std::string&) {}
    virtual void SetSceneName(const std::string&) {}
    virtual void setIsShowLog(bool) {}
    virtual void SetLoginId(const std::string&) {}
    virtual void SetAuthForceClose(bool) {}
    virtual void SumbitRankData(const std::string&, std::int32_t, std::int32_t, std::int32_t, std::int32_t) {}
    // The dictionary is passed by pointer and stays the caller's. An override that needs it after
    // the call has to copy it.
    virtual void NotifyNotification(std::int32_t, const std::string&, std::int64_t, std::int32_t,
                                    const StringDictionary*) {}
    virtual void CancleNotification(std::int32_t) {}
    // Also without an override in CoreAndroid; on the device single notifications are cancelled by
    // id.
    virtual void CancleNotificationAll() {}
    virtual void ReportAbTestAction(const std::string&) {}
    virtual void GameHolidays() {}
    virtual void PullLaunchAppList() {}
    virtual void setGameSystemUrl(const std::string&, const std::string&) {}

    // --- Requests answered by message ------------------------------------------------------
    virtual void UseCDKey(const std::string&) {}
    // Answered by the same kind of message as UseCDKey, and CoreManager keeps one callback for the
    // two.
    virtual void GetCDKeyInfo(const std::string&) {}
    virtual void GetIntegralData() {}
    virtual void ReportIntegral(const std::string&) {}
    virtual void OpenIntegralActivity() {}
    virtual void getProductData() {}
    // The V3 forms are separate virtual functions, so a platform can support either generation or
    // both.
    virtual void getProductDataV3() {}
    virtual void getOrderData(const std::string&) {}
    virtual void getOrderDataV3(const std::string&) {}
    virtual void getLostOrderData() {}
    virtual void getLostOrderDataV3() {}
    // A request with its outcome in a later message, hence no return value that could report a
    // failure.
    virtual void updateOrderState(const std::string&) {}
    virtual void updateOrderStateV3(const std::string&) {}
    virtual void openQuestionH5(const std::string&) {}
    virtual void getQuestionWinConfig() {}
    virtual void getVerForNet() {}
    virtual void openSurveyH5(const std::string&) {}
    virtual void getSurveyWinConfig() {}
    virtual void getSurveyVerForNet() {}
    virtual void reportUserData(const std::string&, const std::string&) {}
    virtual void getReportUserData() {}
    virtual void GetMailConfig() {}
    virtual void GetBlackConfig() {}
    virtual void AuthCertify(const std::string&, const std::string&) {}
    virtual void RequestPermission(const std::string&) {}
    virtual void GetLocationInfo() {}
    // Without an Android implementation: their answers never come on the device.
    virtual void NavigateToMiniProgram(const std::string&, const std::string&) {}
    // CoreManager still stores the callback before it calls this, and the empty body leaves it
    // stored.
    virtual void GetServerTime() {}
    virtual void GetMiniPushConfig() {}
    virtual void MsgSecCheck(const std::string&, const std::string&) {}

    // --- Points wall, questionnaires, texts ------------------------------------------------
    virtual std::int32_t getQuestionResState() { return 0; }
    // Returned at once, with no message. 0 is the default for all three states in this group.
    virtual std::int32_t getSurveyResState() { return 0; }
    // Not the same operation as GetAuthSwith: CoreAndroid overrides that one and leaves this at 0.
    virtual std::int32_t GetAuthState() { return 0; }
    virtual void wordFilterUpdate() {}
    virtual void openNewIntegralActivity(const std::string&) {}
    virtual void openNewIntegralActivityV3(const std::string&) {}
    virtual void SetNodeInfo(const std::string&) {}
    virtual void OpenWebGLGame(const std::string&) {}

    // --- The user-data family (answered by ReportUserDataCallBack) --------------------------
    virtual void gameSystemLogin(const std::string&) {}
    // The form with items takes a pointer, while CoreManager takes a reference and passes its
    // address, valid for the length of the call.
    virtual void gameSystemLogin(const std::string&, const StringDictionary*) {}
    virtual void gameSystemQuery(const StringDictionary*) {}
    virtual void gameSystemReport(const std::string&) {}
    virtual void gameSystemReport(const std::string&, const StringDictionary*) {}
    virtual void gameSystemBind(const std::string&) {}
    // Without an Android implementation.
    virtual void gameSystemExchangeData(const std::string&) {}
    // As with the others of this group, CoreManager queues a callback under an action name first;
    // with the empty body nothing takes it out again by way of this call.
    virtual void gameSystemShareAppMessage(const std::string&) {}
    virtual void gameSystemInviteShare(const std::string&) {}
    virtual void gameSystemInviteAward(const std::string&) {}
    virtual void gameSystemGiftPanel(const std::string&) {}
    virtual void gameSystemGiftShare(const std::string&) {}
    virtual void gameSystemGiftEnter(const std::string&) {}
    virtual void gameSystemGiftAward(const std::string&) {}
    virtual void gameSystemUpdateWxInfo(const std::string&) {}
    virtual void gameSystemGetRankConfig() {}
    // The one request of the group that carries a number in place of a text.
    virtual void gameSystemUpdateRankScore(std::int32_t) {}
    virtual void gameSystemGetRankList() {}
    virtual void SetSubscribe(const std::string&) {}

    // --- Mini-game hosts only: nothing on the device ------------------------------------------
    virtual void JqCallFuncReturn(const std::string&, const std::string&, const std::string&, const std::string&) {}
    // Returns "" on the device as well, since CoreAndroid does not override it.
    virtual std::string GetUserCode() { return ""; }
    virtual std::string GetOpenCode() { return ""; }
    virtual void SetServeTimeUrl(const std::string&) {}
    virtual void InitMockConfig(const std::string&, const std::string&, const std::string&) {}
    virtual void MiniGameInit() {}
    // The settings of this group are dropped by the default: no value is remembered for a later
    // call.
    virtual void SetUserDataUrl(const std::string&) {}
    virtual void CloseAutoAlertUserAuth() {}
    virtual void RealNameAuthStart() {}
    virtual void GameClubButtonCreate(const std::string&) {}
    virtual void GameClubButtonDestroy() {}
    virtual void GameClubButtonHide() {}
    virtual void GameClubButtonShow() {}
    virtual void GameClubButtonOffTap() {}
    virtual void FeedbackButtonCreate(const std::string&) {}
    virtual void FeedbackButtonDestroy() {}
    virtual void FeedbackButtonHide() {}
    virtual void FeedbackButtonShow() {}
    virtual void FeedbackButtonOffTap() {}
    virtual void OpenMiniGamePrivacy(const std::string&, const std::string&, const std::string&, const std::string&,
                                     bool) {}
    // CoreManager calls this before each OpenMiniGamePrivacy, so an override must cope with being
    // called when no privacy page is open.
    virtual void ClosePrivacy() {}
    virtual void ShowLoginTip(const std::string&) {}
    // Called before each ShowLoginTip, and so also when no tip is shown.
    virtual void HideLoginTip() {}
};

}  // namespace Kp
