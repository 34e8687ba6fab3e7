/*
 * Most methods are inline forwards: the arguments go to the platform object unchanged and its
 * result comes straight back, with nothing cached here. Requests that are answered later leave a
 * callback in this object, either in a single slot or in a queue kept per action text. When the
 * kit's message arrives, the matching handler takes its text and finds the callback waiting there.
 * A callback therefore has to be stored before its answer can come in, and requests of one action
 * are told apart only by the order in which they were queued. The slots and queues are public
 * members, while the helpers that fill and drain the queues are private.
 */
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bridge/core/CoreBase.h"
#include "bridge/core/CoreRecords.h"
#include "bridge/core/CoreTypes.h"
#include "bridge/extend/MonoSingleton.h"
#include "bridge/extend/SingletonInterface.h"
#include "engine/core/Math.h"

namespace Kp {

// The core service of the Chinese-market kit: configuration values and switches, the
// channel, the legal pages, account deletion, the debug dialog and the configuration fetch,
// plus kit services the game does not use, each with its answer decoding. Every operation
// is one kit call through the platform implementation; the kit's answers arrive as messages
// to this object and are decoded defensively (malformed answers are logged and dropped).
class CoreManager final : public Extend::MonoSingleton<CoreManager, CoreBase>,
                          public Extend::SingletonInterface<CoreManager> {
public:
    static constexpr std::string_view kTypeName = "CoreManager";

    void Awake() override;
    void init() override;

    // --- Operations the game uses ----------------------------------------------------------
    std::string GetChannel() { return Platform().GetChannel(); }
    // The value comes back as plain text whatever it means, so turning it into a number or a flag
    // is left to the caller.
    std::string GetConfigValue(const std::string& key) { return Platform().GetConfigValue(key); }
    std::string GetCustomSwitch(const std::string& key) { return Platform().GetCustomSwitch(key); }
    // Reads through a platform function of its own. Neither this nor GetConfigValue falls back to
    // the other, so a key has to be asked for through the right one.
    std::string getConfigZentroValue(const std::string& key) { return Platform().getConfigZentroValue(key); }
    // Answered by GetGameConfigCallBack; the callback waiting in getGameConfigCallFun gets it.
    void InitGameConfig(std::int32_t version) { Platform().InitGameConfig(version); }
    // Replaces whatever the slot held; the earlier callback is dropped without being run. Call
    // this before InitGameConfig, which takes no callback itself, or the answer may find nobody
    // waiting.
    void SetOnNewConfigFectched(GameConfigCallback callback) { getGameConfigCallFun = std::move(callback); }
    void OpenPrivacyPolicy() { Platform().OpenPrivacyPolicy(); }
    void OpenUserAgreementByWeb() { Platform().OpenUserAgreementByWeb(); }
    void CloseAccount();
    void ShowQVDebugDialog() { Platform().ShowQVDebugDialog(); }

    // --- Identifiers, texts, flags ---------------------------------------------------------
    std::string GetAppName() { return Platform().GetAppName(); }
    // This and the getters below ask the platform again on each call and return a fresh string. A
    // caller that needs the value often should hold on to its own copy.
    std::string GetPrjid() { return Platform().GetPrjid(); }
    std::string GetAppid() { return Platform().GetAppid(); }
    std::string GetLsn() { return Platform().GetLsn(); }
    std::string GetUuid() { return Platform().GetUuid(); }
    std::string GetImsi() { return Platform().GetImsi(); }
    std::string GetImei() { return Platform().GetImei(); }
    std::string GetOaid() { return Platform().GetOaid(); }
    std::string GetAndroidId() { return Platform().GetAndroidId(); }
    std::string GetAppkey() { return Platform().GetAppkey(); }
    std::string GetPackageName() { return Platform().GetPackageName(); }
    std::string GetVerName() { return Platform().GetVerName(); }
    std::string GetJqid() { return Platform().GetJqid(); }
    std::string GetBuyChannel() { return Platform().GetBuyChannel(); }
    std::string GetBuyUserId() { return Platform().GetBuyUserId(); }
    std::string getOpenGLVersion() { return Platform().getOpenGLVersion(); }
    std::string GetTasksActivities() { return Platform().GetTasksActivities(); }
    std::string getAssetsFileData(const std::string& name) { return Platform().getAssetsFileData(name); }
    std::string wordFilter(const std::string& sentence) { return Platform().wordFilter(sentence); }
    // Goes through this class's GetCustomSwitch rather than straight to the platform, so a change
    // made there also applies to this switch.
    std::string GetRedPacketSwitch() { return GetCustomSwitch("redpacket"); }
    // The platform's integer is passed on as it is, not reduced to a flag, so callers have to
    // compare it with specific values.
    std::int32_t GetNetState() { return Platform().GetNetState(); }
    bool GetAuditSwitch() { return Platform().GetAuditSwitch(); }
    bool GetIsHarmonyOs() { return Platform().GetIsHarmonyOs(); }
    bool CDKeyIsSupport() { return Platform().CDKeyIsSupport(); }
    bool isRedeemEnable() { return Platform().isRedeemEnable(); }
    bool IsExistModule(const std::string& name) { return Platform().IsExistModule(name); }
    std::int32_t GetAuthSwith() { return Platform().GetAuthSwith(); }
    bool GrantedPermission(const std::string& p) { return Platform().GrantedPermission(p); }
    bool IdentityCardVerification(const std::string& id) { return Platform().IdentityCardVerification(id); }
    // The platform reports an integer and exactly 1 counts as success. Results such as 0, -1 or 2
    // all become false, so a caller cannot tell them apart. openZfbDp follows the same rule.
    bool openDeepLink(const std::string& url) { return Platform().openDeepLink(url) == 1; }
    bool openZfbDp(const std::string& url) { return Platform().openZfbDp(url) == 1; }
    bool Fastmark() { return Platform().Fastmark(); }
    // The kit's update information; a blank or malformed text gives an empty record.
    UpdateInfo GetUpdateInfo();
    // The kit's launch options, "{"k":"v","k2":"v2"}" read as a dictionary in text order.
    StringDictionary GetLaunchOption();

    // --- Pages, settings, reports ----------------------------------------------------------
    void OpenUserAgreement() { Platform().OpenUserAgreement(); }
    void OpenUserAgreementNoCompany() { Platform().OpenUserAgreementNoCompany(); }
    void OpenFeedback() { Platform().OpenFeedback(); }
    // Passing an empty string still selects this overload and sends the empty id on; it is not the
    // same as calling OpenFeedback with no argument.
    void OpenFeedback(const std::string& loginId) { Platform().OpenFeedback(loginId); }
    void OpenUrl(const std::string& url) { Platform().OpenUrl(url); }
    void OpenInnerUrl(const std::string& url) { Platform().OpenInnerUrl(url); }
    void OpenDialogWeb(const std::string& url, const std::string& title) { Platform().OpenDialogWeb(url, title); }
    void OpenActivityWeb(const std::string& url, const std::string& title) { Platform().OpenActivityWeb(url, title); }
    void OpenActivityPage() { Platform().OpenActivityPage(); }
    void OpenActivityNotice() { Platform().OpenActivityNotice(); }
    void OpenRank() { Platform().OpenRank(); }
    void OpenMarketPlus(const std::string& url, const std::string& param) { Platform().OpenMarketPlus(url, param); }
    // The title comes first and the login id second. Both are strings, so swapped arguments
    // compile without complaint.
    void OpenClientCenter(const std::string& title, const std::string& loginId) {
        Platform().OpenClientCenter(title, loginId);
    }
    void JumpComment() { Platform().JumpComment(); }
    void SetGameName(const std::string& name) { Platform().SetGameName(name); }
    void setIsShowLog(bool show) { Platform().setIsShowLog(show); }
    // No copy of the id is kept in this class, which is why OpenFeedback and OpenClientCenter take
    // a login id as an argument of their own.
    void SetLoginId(const std::string& id) { Platform().SetLoginId(id); }
    void SetAuthForceClose(bool close) { Platform().SetAuthForceClose(close); }
    // The four numbers share one type, so a wrong order is not caught by the compiler. They reach
    // the platform in the order level, score, used, left.
    void SumbitRankData(const std::string& userId, std::int32_t level, std::int32_t score, std::int32_t used,
                        std::int32_t left) {
        Platform().SumbitRankData(userId, level, score, used, left);
    }
    // The extra dictionary travels as a raw pointer and is not tested for null here. The caller
    // keeps ownership and must keep it alive at least until this call returns.
    void NotifyNotification(std::int32_t id, const std::string& body, std::int64_t fireDate, std::int32_t repeat,
                            const StringDictionary* extra) {
        Platform().NotifyNotification(id, body, fireDate, repeat, extra);
    }
    void CancleNotification(std::int32_t id) { Platform().CancleNotification(id); }
    void CancleNotificationAll() { Platform().CancleNotificationAll(); }
    void ReportAbTestAction(const std::string& action) { Platform().ReportAbTestAction(action); }
    void GameHolidays() { Platform().GameHolidays(); }
    void PullLaunchAppList() { Platform().PullLaunchAppList(); }
    // An address ending in "/" loses that one character.
    void setGameSystemUrl(std::string url, const std::string& version);

    // --- Requests with answers -------------------------------------------------------------
    void UseCDKey(const std::string& code, CDKeyCallback callback);
    // UseCDKey takes the same callback type and the class has one slot for it, cdKeyCallFun. Let
    // one code request finish before starting another, because two waiting callbacks cannot both
    // be held.
    void GetCDKeyInfo(const std::string& code, CDKeyCallback callback);
    // The list received is what ReportIntegralAll works from. Until one has arrived, the optional
    // order is empty and there are no orders to report.
    void GetIntegralData(MobliePointsCallback callback);
    void OpenIntegralActivity(IntegralCallback callback);
    // Reports every order of the last points list as delivered (status "2").
    void ReportIntegralAll(IntegralReportCallback callback);
    // The product and order calls down to updateOrderStateV3 share one callback type, whose queues
    // live in dicFunc. The plain and V3 forms are separate requests, so pick one form and use it
    // for the whole course of an order.
    void getProductData(IntegralV2Callback callback);
    void getProductDataV3(IntegralV2Callback callback);
    void getOrderData(const std::string& orderId, IntegralV2Callback callback);
    void getOrderDataV3(const std::string& orderId, IntegralV2Callback callback);
    void getLostOrderData(IntegralV2Callback callback);
    void getLostOrderDataV3(IntegralV2Callback callback);
    void updateOrderState(const std::string& orders, IntegralV2Callback callback);
    void updateOrderStateV3(const std::string& orders, IntegralV2Callback callback);
    void openQuestionH5(const std::string& windowId, QuestionCallback callback);
    void getQuestionWinConfig(QuestionCallback callback);
    void getVerForNet(QuestionCallback callback);
    void openSurveyH5(const std::string& windowId, SurveyCallback callback);
    void getSurveyWinConfig(SurveyCallback callback);
    void getSurveyVerForNet(SurveyCallback callback);
    void reportUserData(const std::string& id, const std::string& json, ReportUserDataCallback callback);
    void getReportUserData(ReportUserDataCallback callback);
    void GetMailConfig(ReportUserDataCallback callback);
    void GetBlackConfig(ReportUserDataCallback callback);
    void AuthCertify(const std::string& name, const std::string& cardId, AuthCertifyCallback callback);
    // One name is sent as it is, several joined with "#".
    void RequestPermission(const std::vector<std::string>& permissions, PermissionCallback callback);
    void GetLocationInfo(LocationCallback callback);
    // Takes two callbacks of different types, and the class has a slot for each: navigateCallFun
    // for the result and navigateCompleteFun for the completion text.
    void NavigateToMiniProgram(const std::string& appId, const std::string& path, NavigateCallback result,
                               TextCallback complete);
    void GetServerTime(TextCallback callback);
    void GetMiniPushConfig(PushConfigCallback callback);
    void MsgSecCheck(const std::string& content, SceneType scene, MsgSecCheckCallback callback);

    // --- The user-data family: each waits in its action's queue for ReportUserDataCallBack --
    void gameSystemLogin(const std::string& loginId, ReportUserDataCallback callback);
    void gameSystemLogin(const std::string& loginId, const StringDictionary& items, ReportUserDataCallback callback);
    void gameSystemQuery(const StringDictionary& items, ReportUserDataCallback callback);
    void gameSystemExchangeData(const std::string& data, ReportUserDataCallback callback);
    void gameSystemReport(const std::string& data, ReportUserDataCallback callback);
    void gameSystemReport(const std::string& data, const StringDictionary& items, ReportUserDataCallback callback);
    // Items only: the map form with no data text.
    void gameSystemReport(const StringDictionary& items, ReportUserDataCallback callback);
    void gameSystemBind(const std::string& data, ReportUserDataCallback callback);
    void gameSystemInviteShare(const std::string& data, ReportUserDataCallback callback);
    void gameSystemInviteAward(const std::string& data, ReportUserDataCallback callback);
    void gameSystemGiftPanel(const std::string& data, ReportUserDataCallback callback);
    void gameSystemGiftShare(const std::string& data, ReportUserDataCallback callback);
    void gameSystemGiftEnter(const std::string& data, ReportUserDataCallback callback);
    void gameSystemGiftAward(const std::string& data, ReportUserDataCallback callback);
    void gameSystemUpdateWxInfo(const std::string& data, ReportUserDataCallback callback);
    void gameSystemGetRankConfig(ReportUserDataCallback callback);
    void gameSystemUpdateRankScore(std::int32_t score, ReportUserDataCallback callback);
    void gameSystemGetRankList(ReportUserDataCallback callback);
    void SetSubscribe(const std::string& data, ReportUserDataCallback callback);
    // The share request sent as its JSON (no kit call on the device).
    void gameSystemShareAppMessage(const GameSystemShareInfo& info) {
        Platform().gameSystemShareAppMessage(info.ToString());
    }

    // --- Points wall, questionnaires and other kit texts -----------------------------------
    std::int32_t getQuestionResState() { return Platform().getQuestionResState(); }
    std::int32_t getSurveyResState() { return Platform().getSurveyResState(); }
    std::int32_t GetAuthState() { return Platform().GetAuthState(); }
    void wordFilterUpdate() { Platform().wordFilterUpdate(); }
    // The JSON is forwarded without being parsed, so malformed text is not noticed on this side.
    void openNewIntegralActivity(const std::string& json) { Platform().openNewIntegralActivity(json); }
    void openNewIntegralActivityV3(const std::string& json) { Platform().openNewIntegralActivityV3(json); }
    void SetNodeInfo(const std::string& info) { Platform().SetNodeInfo(info); }
    void OpenWebGLGame(const std::string& url) { Platform().OpenWebGLGame(url); }
    // The inner text of the element `key` under the current channel's element of the kit's
    // asset "GameConfig.xml"; "" when the file, the channel or the key is missing or the
    // file is no XML.
    std::string getGameConfigXmlByKey(const std::string& key);

    // --- Mini-game hosts: no kit call on the device ------------------------------------------
    void JqCallFuncReturn(const std::string& function, const std::string& a, const std::string& b,
                          const std::string& c) {
        Platform().JqCallFuncReturn(function, a, b, c);
    }
    std::string GetUserCode() { return Platform().GetUserCode(); }
    std::string GetOpenCode() { return Platform().GetOpenCode(); }
    void SetServeTimeUrl(const std::string& url) { Platform().SetServeTimeUrl(url); }
    void InitMockConfig(const std::string& a, const std::string& b, const std::string& c) {
        Platform().InitMockConfig(a, b, c);
    }
    void MiniGameInit() { Platform().MiniGameInit(); }
    void SetUserDataUrl(const std::string& url) { Platform().SetUserDataUrl(url); }
    void CloseAutoAlertUserAuth() { Platform().CloseAutoAlertUserAuth(); }
    void RealNameAuthStart() { Platform().RealNameAuthStart(); }
    // The button at that screen rectangle, sent as the record's JSON with the rectangle as
    // its style's place; the callback waits for GameClubCallBack (or FeedbackCallBack) and
    // is kept after each answer.
    void GameClubButtonCreate(const engine::Rect& rect, GameClubBase button, TextCallback callback);
    // Only forwards the request; gameClubCallBack stays set. Whatever that callback captured lives
    // on until the slot is overwritten, so clear it with SetGameClubCallBack when its owner goes
    // away first.
    void GameClubButtonDestroy() { Platform().GameClubButtonDestroy(); }
    void GameClubButtonHide() { Platform().GameClubButtonHide(); }
    void GameClubButtonShow() { Platform().GameClubButtonShow(); }
    void GameClubButtonOffTap() { Platform().GameClubButtonOffTap(); }
    // The record is taken by value, so filling in its place does not alter the caller's copy. This
    // button has its own slot, feedbackCallBack, and can exist beside the game club button without
    // either taking the other's answers.
    void FeedbackButtonCreate(const engine::Rect& rect, GameClubBase button, TextCallback callback);
    void FeedbackButtonDestroy() { Platform().FeedbackButtonDestroy(); }
    void FeedbackButtonHide() { Platform().FeedbackButtonHide(); }
    void FeedbackButtonShow() { Platform().FeedbackButtonShow(); }
    void FeedbackButtonOffTap() { Platform().FeedbackButtonOffTap(); }
    // Hides the privacy view, then opens it with the image and the record's look.
    void OpenMiniGamePrivacy(const std::string& image, const PrivacyConfig& config);
    void ClosePrivacy() { Platform().ClosePrivacy(); }
    // Hides the login tip, then shows it.
    void ShowLoginTip(const std::string& image);
    void HideLoginTip() { Platform().HideLoginTip(); }

    // Setters that fill the slots without a kit call.
    void SetIntegralReportCallback(IntegralReportCallback c) { getIntegralReportCallFun = std::move(c); }
    void SetMobliePointsCallback(MobliePointsCallback c) { getMobliePointsCallFun = std::move(c); }
    void SetIntegralCallback(IntegralCallback c) { getIntegralCallFun = std::move(c); }
    // No request method in this class takes a callback of this type, so it has to be installed
    // here before the kit reports an order id.
    void SetIntegralOutOrderIdCallback(IntegralOutOrderIdCallback c) { integralOutOrderIdCallFun = std::move(c); }
    // As with the order id callback, no request method accepts this one; install it before update
    // messages are expected.
    void SetApkUpdateInfoCallBack(ApkUpdateCallback c) { apkUpdateCallback = std::move(c); }
    // Unlike the setters around it, this appends instead of replacing. After setting f and then g
    // for the same action, the queue holds f, g: the first callback taken is f, the second is g,
    // and a third attempt finds nothing. The action must match the key used when taking, character
    // for character.
    void SetIntegralV2Callback(const std::string& action, IntegralV2Callback c) {
        Enqueue(dicFunc, action, std::move(c));
    }
    // Makes no kit call, so the receiver can be exchanged while a button stays as it is.
    void SetGameClubCallBack(TextCallback c) { gameClubCallBack = std::move(c); }
    void SetFeedbackCallBack(TextCallback c) { feedbackCallBack = std::move(c); }
    void SetPushConfigCallBack(PushConfigCallback c) { pushConfigCallBack = std::move(c); }

    // --- The kit's answers (message handlers) ----------------------------------------------
    void GetGameConfigCallBack(const std::string& text);
    // A handler that is added or renamed here needs the same change in AnswerNames, since that
    // list supplies the names the handlers are registered under.
    void GetIntegralDataCallBack(const std::string& text);
    void GetSceneNameCallBack();
    void IntegralOutOrderIdCallBack(const std::string& orderId);
    void GetQuestionDataCallBack(const std::string& text);
    void CDKeyCallBack(const std::string& text);
    void GetSurveyDataCallBack(const std::string& text);
    void ApkUpdateCallBack(const std::string& text);
    // One handler serves the whole user-data family. The action that selects the queue must
    // therefore come out of the text itself, as there is no other argument to carry it.
    void ReportUserDataCallBack(const std::string& text);
    void PushConfigCallBack(const std::string& text);
    void NavigateToMiniProgramCallBack(const std::string& text);
    void DataCallBack(const std::string& text);
    void AuthCertifyCallBack(const std::string& text);
    void GameClubCallBack(const std::string& text);
    void FeedbackCallBack(const std::string& text);
    void MsgSecCheckCallBack(const std::string& text);
    void RequestPermissionsCallBack(const std::string& text);
    void LocationCallBack(const std::string& text);

    // Names of every answer handler, in the order they are registered.
    static const std::vector<std::string>& AnswerNames();

    // --- State (the slots hold at most one pending callback each) --------------------------
    std::optional<Order> order;  // the last points list received
    // Being public, this slot and those below can be overwritten from outside at any time, which
    // discards a callback still waiting in them.
    GameConfigCallback getGameConfigCallFun;
    IntegralReportCallback getIntegralReportCallFun;
    MobliePointsCallback getMobliePointsCallFun;
    IntegralCallback getIntegralCallFun;
    // The key is the action text and the deque keeps callbacks in request order. There is no
    // request id, so overlapping requests of one action are paired correctly only if their answers
    // arrive in the order they were sent.
    std::map<std::string, std::deque<IntegralV2Callback>> dicFunc;
    IntegralOutOrderIdCallback integralOutOrderIdCallFun;
    std::map<std::string, std::deque<QuestionCallback>> dicQuestionFunc;
    CDKeyCallback cdKeyCallFun;
    std::map<std::string, std::deque<SurveyCallback>> dicSurveyFunc;
    ApkUpdateCallback apkUpdateCallback;
    // Several requests of one action can wait here together, which a single slot would not allow.
    // Different actions have separate queues, so a slow answer to one does not hold up another.
    std::map<std::string, std::deque<ReportUserDataCallback>> reportUserDataCallback;
    PushConfigCallback pushConfigCallBack;
    NavigateCallback navigateCallFun;
    TextCallback navigateCompleteFun;
    TextCallback dataCallFun;
    AuthCertifyCallback authCertifyCallBack;
    TextCallback gameClubCallBack;
    TextCallback feedbackCallBack;
    MsgSecCheckCallback msgSecCheckCallBack;
    PermissionCallback requestPermissionCallBack;
    LocationCallback _locCallBack;

private:
    // Neither this nor Dequeue takes a lock, so the queues must be used from one thread or be
    // guarded by the caller. An empty callback is not filtered out: it occupies a turn and uses up
    // one answer.
    template <class F>
    static void Enqueue(std::map<std::string, std::deque<F>>& queues, const std::string& key, F callback) {
        // The index operator creates an empty queue when the key is new, so actions need no
        // registration beforehand.
        queues[key].push_back(std::move(callback));
    }
    // Takes the first callback of the key's queue; empty when there is none.
    template <class F>
    static F Dequeue(std::map<std::string, std::deque<F>>& queues, const std::string& key) {
        // A lookup with find leaves the map untouched when the key is unknown; indexing would add
        // an empty queue for every stray action name.
        auto it = queues.find(key);
        // Two cases end here: the key was never queued, or its queue has been drained, since an
        // emptied deque stays in the map. Calling front on an empty deque is undefined, so the
        // test must come first. The caller has to check the result before invoking it.
        if (it == queues.end() || it->second.empty()) return nullptr;
        // The callback is moved out before the pop, because pop_front destroys the element it sits
        // in.
        F f = std::move(it->second.front());
        // The entry is gone before the caller can run the callback. A callback that repeats its
        // own request therefore joins the back of the queue and cannot be taken twice for one
        // answer.
        it->second.pop_front();
        return f;
    }
    // The queue map is passed by reference, so callbacks taken inside disappear from the caller's
    // member. Its type is fixed to QuestionCallback; dicSurveyFunc can be passed only while
    // SurveyCallback names that same type.
    void QuestionOrSurvey(const std::string& text, const char* label,
                          std::map<std::string, std::deque<QuestionCallback>>& queues);
};

}  // namespace Kp
