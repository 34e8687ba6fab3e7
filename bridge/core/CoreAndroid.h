/*
 * Declares the device's implementation of the core service: a CoreBase whose overrides pass their
 * arguments on to the kit. Base operations that are not listed here keep the empty bodies and
 * fixed results of CoreBase. The class has no data of its own, so callbacks for later answers are
 * kept by the caller, as CoreManager does. A further device operation needs a virtual function in
 * CoreBase, an override here and a body that names the kit's method.
 */
#pragma once

#include "bridge/core/CoreBase.h"

namespace Kp {

// The core service on the device: each operation is one call of the kit's Java side.
class CoreAndroid : public CoreBase {
public:
    // The override mark on these functions turns a signature changed in CoreBase alone into a
    // compile error. Without it the function here would become a separate one, and calls through
    // the base would quietly get the default.
    std::string GetChannel() override;
    std::string GetConfigValue(const std::string& key) override;
    std::string GetCustomSwitch(const std::string& key) override;
    std::string getConfigZentroValue(const std::string& key) override;
    void InitGameConfig(std::int32_t version) override;
    void OpenPrivacyPolicy() override;
    void OpenUserAgreementByWeb() override;
    void CloseAccount() override;
    void ShowQVDebugDialog() override;

    std::string GetAppName() override;
    std::string GetPrjid() override;
    std::string GetAppid() override;
    std::string GetLsn() override;
    std::string GetUuid() override;
    std::string GetImsi() override;
    std::string GetImei() override;
    std::string GetOaid() override;
    std::string GetAndroidId() override;
    std::string GetAppkey() override;
    std::string GetPackageName() override;
    std::string GetVerName() override;
    std::string GetJqid() override;
    std::string GetBuyChannel() override;
    std::string GetBuyUserId() override;
    std::string getOpenGLVersion() override;
    std::string GetTasksActivities() override;
    // Gives the raw text; the parsed record comes from CoreManager::GetUpdateInfo.
    std::string GetUpdateInfo() override;
    // Raw text as well, split into keys and values by CoreManager::GetLaunchOption.
    std::string GetLaunchOption() override;
    std::string getAssetsFileData(const std::string& name) override;
    std::string wordFilter(const std::string& sentence) override;

    std::int32_t GetNetState() override;
    bool GetAuditSwitch() override;
    // True just when the kit answers with the number 1.
    bool GetIsHarmonyOs() override;
    bool CDKeyIsSupport() override;
    bool isRedeemEnable() override;
    bool IsExistModule(const std::string& name) override;
    std::int32_t GetAuthSwith() override;
    bool GrantedPermission(const std::string& permission) override;
    bool IdentityCardVerification(const std::string& id) override;
    std::int32_t openDeepLink(const std::string& url) override;
    std::int32_t openZfbDp(const std::string& url) override;

    void OpenUserAgreement() override;
    void OpenUserAgreementNoCompany() override;
    // Both forms are overridden. With only one declared here, the other would be hidden for calls
    // made on a CoreAndroid itself.
    void OpenFeedback() override;
    void OpenFeedback(const std::string& loginId) override;
    void OpenUrl(const std::string& url) override;
    void OpenInnerUrl(const std::string& url) override;
    void OpenDialogWeb(const std::string& url, const std::string& title) override;
    void OpenActivityWeb(const std::string& url, const std::string& title) override;
    void OpenActivityPage() override;
    void OpenActivityNotice() override;
    void OpenRank() override;
    void OpenMarketPlus(const std::string& url, const std::string& param) override;
    void OpenClientCenter(const std::string& title, const std::string& loginId) override;

    void SetGameName(const std::string& name) override;
    void SetSceneName(const std::string& name) override;
    void setIsShowLog(bool show) override;
    void SetLoginId(const std::string& id) override;
    void SetAuthForceClose(bool close) override;
    void SumbitRankData(const std::string& userId, std::int32_t level, std::int32_t score, std::int32_t used,
                        std::int32_t left) override;
    // extra is a plain pointer that stays the caller's; the body turns it into a map within the
    // call.
    void NotifyNotification(std::int32_t id, const std::string& body, std::int64_t fireDate, std::int32_t repeat,
                            const StringDictionary* extra) override;
    // Works on one id. The base also has CancleNotificationAll, which is not overridden here and
    // so does nothing on the device.
    void CancleNotification(std::int32_t id) override;
    void ReportAbTestAction(const std::string& action) override;
    void GameHolidays() override;
    void PullLaunchAppList() override;
    void setGameSystemUrl(const std::string& url, const std::string& version) override;

    // From here to GetLocationInfo the functions return nothing: the call just starts the request,
    // and the outcome arrives as a message. The callback must therefore be stored before the call
    // is made.
    void UseCDKey(const std::string& code) override;
    void GetCDKeyInfo(const std::string& code) override;
    void GetIntegralData() override;
    void ReportIntegral(const std::string& json) override;
    void OpenIntegralActivity() override;
    void getProductData() override;
    // The V3 forms call kit methods of their own; they are not a switch on the older calls.
    void getProductDataV3() override;
    void getOrderData(const std::string& orderId) override;
    void getOrderDataV3(const std::string& orderId) override;
    void getLostOrderData() override;
    void getLostOrderDataV3() override;
    void updateOrderState(const std::string& orders) override;
    void updateOrderStateV3(const std::string& orders) override;
    void openQuestionH5(const std::string& windowId) override;
    void getQuestionWinConfig() override;
    void getVerForNet() override;
    void openSurveyH5(const std::string& windowId) override;
    void getSurveyWinConfig() override;
    void getSurveyVerForNet() override;
    void reportUserData(const std::string& id, const std::string& json) override;
    void getReportUserData() override;
    void GetMailConfig() override;
    void GetBlackConfig() override;
    void AuthCertify(const std::string& name, const std::string& cardId) override;
    // Expects the names already joined into one text with '#' between them.
    void RequestPermission(const std::string& permissions) override;
    void GetLocationInfo() override;

    // Read directly from the kit, unlike the window configuration requests above.
    std::int32_t getQuestionResState() override;
    std::int32_t getSurveyResState() override;
    void wordFilterUpdate() override;
    void openNewIntegralActivity(const std::string& json) override;
    void openNewIntegralActivityV3(const std::string& json) override;
    void SetNodeInfo(const std::string& info) override;
    void OpenWebGLGame(const std::string& url) override;
    void gameSystemLogin(const std::string& loginId) override;
    // The form with items sends them as a map behind the login id; the pointer is not kept after
    // the call.
    void gameSystemLogin(const std::string& loginId, const StringDictionary* items) override;
    void gameSystemQuery(const StringDictionary* items) override;
    void gameSystemReport(const std::string& data) override;
    void gameSystemReport(const std::string& data, const StringDictionary* items) override;
    void gameSystemBind(const std::string& data) override;
};

}  // namespace Kp
