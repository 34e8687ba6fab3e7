/*
 * Stands between the game and the platform interface. A request stores its callback, then makes
 * the matching Platform() call, and the answer comes later as a named message; Awake ties those
 * names to the answer methods. Callbacks wait either in a single slot, where a newer request
 * replaces the older callback, or in a queue under an action name, where several can wait. They
 * are stored before the call, so an answer that arrives during it already finds them. Other
 * operations answer directly and turn the kit's text into a record, a dictionary or a value.
 */
#include "bridge/core/CoreManager.h"

#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include "bridge/android/AccountDeletion.h"
#include "bridge/android/AnswerText.h"
#include "bridge/core/CoreAndroid.h"

namespace Kp {

// The names go to the platform as text in MsgSecCheck. The switch has no default branch, so
// compilers can warn when a new enumerator is missing; a number outside the enum falls through to
// "Material".
const char* SceneTypeName(SceneType type) {
    switch (type) {
        case SceneType::Material: return "Material";
        case SceneType::Comment: return "Comment";
        case SceneType::Forum: return "Forum";
        case SceneType::SocialLog: return "SocialLog";
    }
    return "Material";
}

// The names of all messages that Awake registers a handler for, the scene name included. The list
// and the table in Awake are written separately, so a new answer has to be added to both. The
// static vector is built on first use, and the returned reference stays valid afterwards.
const std::vector<std::string>& CoreManager::AnswerNames() {
    static const std::vector<std::string> names = {
        "GetGameConfigCallBack",
        "GetIntegralDataCallBack",
        "GetSceneNameCallBack",
        "IntegralOutOrderIdCallBack",
        "GetQuestionDataCallBack",
        "CDKeyCallBack",
        "GetSurveyDataCallBack",
        "ApkUpdateCallBack",
        "ReportUserDataCallBack",
        "PushConfigCallBack",
        "NavigateToMiniProgramCallBack",
        "DataCallBack",
        "AuthCertifyCallBack",
        "GameClubCallBack",
        "FeedbackCallBack",
        "MsgSecCheckCallBack",
        "RequestPermissionsCallBack",
        "LocationCallBack",
    };
    return names;
}

// Registers one handler for each answer name. It has to run before the first request, or an answer
// could arrive with nobody to take it.
void CoreManager::Awake() {
    using Handler = void (CoreManager::*)(const std::string&);
    // Pairs each message name with a member function that takes the answer's text. The names must
    // match the messages exactly, since a misspelled one still compiles.
    const std::pair<const char*, Handler> handlers[] = {
        {"GetGameConfigCallBack", &CoreManager::GetGameConfigCallBack},
        {"GetIntegralDataCallBack", &CoreManager::GetIntegralDataCallBack},
        {"IntegralOutOrderIdCallBack", &CoreManager::IntegralOutOrderIdCallBack},
        {"GetQuestionDataCallBack", &CoreManager::GetQuestionDataCallBack},
        {"CDKeyCallBack", &CoreManager::CDKeyCallBack},
        {"GetSurveyDataCallBack", &CoreManager::GetSurveyDataCallBack},
        {"ApkUpdateCallBack", &CoreManager::ApkUpdateCallBack},
        {"ReportUserDataCallBack", &CoreManager::ReportUserDataCallBack},
        {"PushConfigCallBack", &CoreManager::PushConfigCallBack},
        {"NavigateToMiniProgramCallBack", &CoreManager::NavigateToMiniProgramCallBack},
        {"DataCallBack", &CoreManager::DataCallBack},
        {"AuthCertifyCallBack", &CoreManager::AuthCertifyCallBack},
        {"GameClubCallBack", &CoreManager::GameClubCallBack},
        {"FeedbackCallBack", &CoreManager::FeedbackCallBack},
        {"MsgSecCheckCallBack", &CoreManager::MsgSecCheckCallBack},
        {"RequestPermissionsCallBack", &CoreManager::RequestPermissionsCallBack},
        {"LocationCallBack", &CoreManager::LocationCallBack},
    };
    for (const auto& entry : handlers) {
        const Handler handler = entry.second;  // clang 14 cannot capture a structured binding
        // The lambda keeps a bare this pointer, so the handler may be called only while this
        // manager lives. handler is copied, as the table is gone once Awake returns.
        RegisterMessageHandler(entry.first, [this, handler](const std::string& text) { (this->*handler)(text); });
    }
    // Registered apart from the table because its method takes no text and does not fit the
    // Handler type; the message's text is dropped here.
    RegisterMessageHandler("GetSceneNameCallBack", [this](const std::string&) { GetSceneNameCallBack(); });
}

// Names the concrete platform class; the other functions reach it through Platform().
void CoreManager::init() { CreateInterfaceIfMissing<CoreAndroid>(); }

// AccountDeletion::Begin decides whether the kit is called: when it gives false, the request ends
// here without a word to the caller.
void CoreManager::CloseAccount() {
    if (AccountDeletion::Begin()) Platform().CloseAccount();
}

UpdateInfo CoreManager::GetUpdateInfo() {
    const std::string text = Platform().GetUpdateInfo();
    engine::Log::Info("ApkUpdate coremanager info = " + text);
    UpdateInfo info;
    // A text that is no JSON object leaves info as it was constructed, so the caller gets a
    // default record and no error.
    if (auto doc = AnswerText::ParseObject(text, "CoreManager GetUpdateInfo"))
        info = UpdateInfo::FromJson(*doc, "UpdateInfo");
    engine::Log::Info("ApkUpdate UpdateInfo info = " + info.server);
    return info;
}

// Reads the kit's option text with a small splitter, not a JSON parser. For example
// {"a":"1","b":"2"} loses its quotes, then its outer characters, and a:1,b:2 gives a = 1 and b =
// 2. Quotes are gone before the split, so a comma inside a value splits it too, and nested objects
// are not kept together.
StringDictionary CoreManager::GetLaunchOption() {
    std::string text = Platform().GetLaunchOption();
    engine::Log::Info("GetLaunchOption option 1: " + text);
    StringDictionary options;
    // Four characters or fewer count as no options; this covers "", "{}" and "null".
    if (text.size() <= 4) return options;
    std::erase(text, '"');
    engine::Log::Info("GetLaunchOption option 2: " + text);
    // Needed for the next line: a text made mostly of quotes can shrink below two characters, and
    // size() - 2 would then wrap around to a huge number.
    if (text.size() < 2) return options;
    const std::string inner = text.substr(1, text.size() - 2);
    if (inner.empty()) return options;
    size_t start = 0;
    // For the last piece comma becomes inner.size(), which sets start one past it and ends the
    // loop. The <= lets a closing comma yield one more, empty piece, which is skipped below for
    // want of a ':'.
    while (start <= inner.size()) {
        size_t comma = inner.find(',', start);
        if (comma == std::string::npos) comma = inner.size();
        const std::string piece = inner.substr(start, comma - start);
        start = comma + 1;
        const size_t colon = piece.find(':');
        if (colon == std::string::npos) {
            engine::Log::WarningF("GetLaunchOption: '{}' has no ':'; skipped", piece);
            continue;
        }
        std::string key = piece.substr(0, colon);
        // The value stops at a second colon: k:v:w gives key k and value v, and w is dropped.
        // Without a second colon it runs to the end of the piece.
        const size_t second = piece.find(':', colon + 1);
        std::string value =
            piece.substr(colon + 1, second == std::string::npos ? std::string::npos : second - colon - 1);
        bool repeated = false;
        // The dictionary is a sequence of pairs that would accept a key twice, so the check is
        // made by hand. It goes through all earlier options for each piece, which is fine for
        // short lists.
        for (const auto& kv : options) repeated = repeated || kv.first == key;
        if (repeated) {
            engine::Log::WarningF("GetLaunchOption: key '{}' is repeated; the first is kept", key);
            continue;
        }
        options.emplace_back(std::move(key), std::move(value));
    }
    return options;
}

// Takes url by value because it is edited. Just one closing slash goes: host/api/ becomes
// host/api, but host/api// keeps one.
void CoreManager::setGameSystemUrl(std::string url, const std::string& version) {
    if (!url.empty() && url.back() == '/') url.pop_back();
    Platform().setGameSystemUrl(url, version);
}

// --- Requests ------------------------------------------------------------------------------

void CoreManager::UseCDKey(const std::string& code, CDKeyCallback callback) {
    // Shares its slot with GetCDKeyInfo. Whichever of the two is called last owns the callback, so
    // wait for one answer before asking again.
    cdKeyCallFun = std::move(callback);
    Platform().UseCDKey(code);
}

void CoreManager::GetCDKeyInfo(const std::string& code, CDKeyCallback callback) {
    cdKeyCallFun = std::move(callback);
    Platform().GetCDKeyInfo(code);
}

void CoreManager::GetIntegralData(MobliePointsCallback callback) {
    getMobliePointsCallFun = std::move(callback);
    Platform().GetIntegralData();
}

void CoreManager::OpenIntegralActivity(IntegralCallback callback) {
    getIntegralCallFun = std::move(callback);
    Platform().OpenIntegralActivity();
}

// Reports the orders of the points list received last, each with status "2". Two orders give one
// array with two objects, and an empty list gives "[]", which is still sent.
void CoreManager::ReportIntegralAll(IntegralReportCallback callback) {
    // Leaves before the callback is stored: it is dropped uncalled, and one stored by an earlier
    // report stays in place.
    if (!order) return;  // no points list was ever received
    std::string text = "[";
    for (const OrdertListItem& item : order->ordertList)
        text += AnswerText::Dump(nlohmann::ordered_json{{"orderId", item.orderId}, {"status", "2"}}) + ",";
    // Each object is followed by a comma, so the last one is cut. With no orders the text ends in
    // '[' and is left alone.
    if (text.back() == ',') text.pop_back();
    text += "]";
    engine::Log::Info("Integral Report = " + text);
    getIntegralReportCallFun = std::move(callback);
    Platform().ReportIntegral(text);
}

void CoreManager::getProductData(IntegralV2Callback c) {
    // The key is the action the callback waits under. The V3 form uses the same one, so the key
    // does not tell which of the two asked; the pairs for "4", "5" and "6" below work alike.
    Enqueue(dicFunc, "3", std::move(c));
    Platform().getProductData();
}
void CoreManager::getProductDataV3(IntegralV2Callback c) {
    Enqueue(dicFunc, "3", std::move(c));
    Platform().getProductDataV3();
}
void CoreManager::getOrderData(const std::string& orderId, IntegralV2Callback c) {
    Enqueue(dicFunc, "4", std::move(c));
    Platform().getOrderData(orderId);
}
void CoreManager::getOrderDataV3(const std::string& orderId, IntegralV2Callback c) {
    Enqueue(dicFunc, "4", std::move(c));
    Platform().getOrderDataV3(orderId);
}
void CoreManager::getLostOrderData(IntegralV2Callback c) {
    Enqueue(dicFunc, "5", std::move(c));
    Platform().getLostOrderData();
}
void CoreManager::getLostOrderDataV3(IntegralV2Callback c) {
    Enqueue(dicFunc, "5", std::move(c));
    Platform().getLostOrderDataV3();
}
void CoreManager::updateOrderState(const std::string& orders, IntegralV2Callback c) {
    Enqueue(dicFunc, "6", std::move(c));
    Platform().updateOrderState(orders);
}
void CoreManager::updateOrderStateV3(const std::string& orders, IntegralV2Callback c) {
    Enqueue(dicFunc, "6", std::move(c));
    Platform().updateOrderStateV3(orders);
}

void CoreManager::openQuestionH5(const std::string& windowId, QuestionCallback c) {
    // Surveys use the same three action names, but their callbacks wait in dicSurveyFunc, so the
    // two families do not mix.
    Enqueue(dicQuestionFunc, "close", std::move(c));
    Platform().openQuestionH5(windowId);
}
void CoreManager::getQuestionWinConfig(QuestionCallback c) {
    Enqueue(dicQuestionFunc, "queryPopList", std::move(c));
    Platform().getQuestionWinConfig();
}
void CoreManager::getVerForNet(QuestionCallback c) {
    Enqueue(dicQuestionFunc, "downComplete", std::move(c));
    Platform().getVerForNet();
}
void CoreManager::openSurveyH5(const std::string& windowId, SurveyCallback c) {
    Enqueue(dicSurveyFunc, "close", std::move(c));
    Platform().openSurveyH5(windowId);
}
void CoreManager::getSurveyWinConfig(SurveyCallback c) {
    Enqueue(dicSurveyFunc, "queryPopList", std::move(c));
    Platform().getSurveyWinConfig();
}
void CoreManager::getSurveyVerForNet(SurveyCallback c) {
    Enqueue(dicSurveyFunc, "downComplete", std::move(c));
    Platform().getSurveyVerForNet();
}

void CoreManager::reportUserData(const std::string& id, const std::string& json, ReportUserDataCallback c) {
    // The mail, black-list and gameSystem requests put their callbacks in this same dictionary.
    // Their action names are what keeps them apart, so a new request needs a name of its own
    // unless sharing a queue is wanted.
    Enqueue(reportUserDataCallback, "update", std::move(c));
    Platform().reportUserData(id, json);
}
void CoreManager::getReportUserData(ReportUserDataCallback c) {
    Enqueue(reportUserDataCallback, "getinfo", std::move(c));
    Platform().getReportUserData();
}
void CoreManager::GetMailConfig(ReportUserDataCallback c) {
    Enqueue(reportUserDataCallback, "mail", std::move(c));
    Platform().GetMailConfig();
}
void CoreManager::GetBlackConfig(ReportUserDataCallback c) {
    Enqueue(reportUserDataCallback, "black", std::move(c));
    Platform().GetBlackConfig();
}

void CoreManager::AuthCertify(const std::string& name, const std::string& cardId, AuthCertifyCallback c) {
    // A single slot: a second request before the answer replaces the first one's callback.
    authCertifyCallBack = std::move(c);
    Platform().AuthCertify(name, cardId);
}

void CoreManager::RequestPermission(const std::vector<std::string>& permissions, PermissionCallback c) {
    std::string text;
    // Puts '#' in front of each name but the first, so A, B and C become A#B#C. An empty list
    // gives "" and the request is made all the same.
    for (size_t i = 0; i < permissions.size(); ++i) text += (i ? "#" : "") + permissions[i];
    engine::Log::Info("CoreManager RequestPermission per = " + text);
    requestPermissionCallBack = std::move(c);
    Platform().RequestPermission(text);
}

void CoreManager::GetLocationInfo(LocationCallback c) {
    _locCallBack = std::move(c);
    Platform().GetLocationInfo();
}

void CoreManager::NavigateToMiniProgram(const std::string& appId, const std::string& path, NavigateCallback result,
                                        TextCallback complete) {
    // Two callbacks belong to this one request. Both are replaced together, so the pair never
    // mixes an old result callback with a new completion one.
    navigateCallFun = std::move(result);
    navigateCompleteFun = std::move(complete);
    Platform().NavigateToMiniProgram(appId, path);
}

void CoreManager::GetServerTime(TextCallback c) {
    dataCallFun = std::move(c);
    Platform().GetServerTime();
}

void CoreManager::GetMiniPushConfig(PushConfigCallback c) {
    pushConfigCallBack = std::move(c);
    Platform().GetMiniPushConfig();
}

void CoreManager::MsgSecCheck(const std::string& content, SceneType scene, MsgSecCheckCallback c) {
    msgSecCheckCallBack = std::move(c);
    Platform().MsgSecCheck(content, SceneTypeName(scene));
}

}  // namespace Kp

// --- The user-data family ------------------------------------------------------------------

namespace Kp {

namespace {
// Queued user-data requests: the callback waits under its action, then the call is made.
template <class Call>
void AskUserData(CoreManager& core, const char* action, ReportUserDataCallback callback, Call&& call) {
    // operator[] creates the queue on the first use of an action. The push comes before the call
    // on purpose of order: an answer given during the call must find its callback.
    core.reportUserDataCallback[action].push_back(std::move(callback));
    call();
}
}  // namespace

void CoreManager::gameSystemLogin(const std::string& loginId, ReportUserDataCallback c) {
    // The lambda may capture by reference because AskUserData runs it before it returns; it is
    // never stored.
    AskUserData(*this, "login", std::move(c), [&] { Platform().gameSystemLogin(loginId); });
}
void CoreManager::gameSystemLogin(const std::string& loginId, const StringDictionary& items, ReportUserDataCallback c) {
    AskUserData(*this, "login", std::move(c), [&] { Platform().gameSystemLogin(loginId, &items); });
}
void CoreManager::gameSystemQuery(const StringDictionary& items, ReportUserDataCallback c) {
    // Waits under "login", in one queue with gameSystemLogin, so queries and logins take their
    // places in order of asking.
    AskUserData(*this, "login", std::move(c), [&] { Platform().gameSystemQuery(&items); });
}
void CoreManager::gameSystemExchangeData(const std::string& data, ReportUserDataCallback c) {
    AskUserData(*this, "exchange", std::move(c), [&] { Platform().gameSystemExchangeData(data); });
}
void CoreManager::gameSystemReport(const std::string& data, ReportUserDataCallback c) {
    AskUserData(*this, "report", std::move(c), [&] { Platform().gameSystemReport(data); });
}
void CoreManager::gameSystemReport(const std::string& data, const StringDictionary& items, ReportUserDataCallback c) {
    AskUserData(*this, "report", std::move(c), [&] { Platform().gameSystemReport(data, &items); });
}
void CoreManager::gameSystemReport(const StringDictionary& items, ReportUserDataCallback c) {
    // Reports items alone by sending an empty data text, and so ends up in the same "report"
    // queue.
    gameSystemReport(std::string(), items, std::move(c));
}
void CoreManager::gameSystemBind(const std::string& data, ReportUserDataCallback c) {
    AskUserData(*this, "bind", std::move(c), [&] { Platform().gameSystemBind(data); });
}
void CoreManager::gameSystemInviteShare(const std::string& data, ReportUserDataCallback c) {
    AskUserData(*this, "inviteShare", std::move(c), [&] { Platform().gameSystemInviteShare(data); });
}
void CoreManager::gameSystemInviteAward(const std::string& data, ReportUserDataCallback c) {
    AskUserData(*this, "inviteAward", std::move(c), [&] { Platform().gameSystemInviteAward(data); });
}
void CoreManager::gameSystemGiftPanel(const std::string& data, ReportUserDataCallback c) {
    AskUserData(*this, "giftPanel", std::move(c), [&] { Platform().gameSystemGiftPanel(data); });
}
void CoreManager::gameSystemGiftShare(const std::string& data, ReportUserDataCallback c) {
    AskUserData(*this, "giftShare", std::move(c), [&] { Platform().gameSystemGiftShare(data); });
}
void CoreManager::gameSystemGiftEnter(const std::string& data, ReportUserDataCallback c) {
    AskUserData(*this, "giftEnter", std::move(c), [&] { Platform().gameSystemGiftEnter(data); });
}
void CoreManager::gameSystemGiftAward(const std::string& data, ReportUserDataCallback c) {
    AskUserData(*this, "giftAward", std::move(c), [&] { Platform().gameSystemGiftAward(data); });
}
void CoreManager::gameSystemUpdateWxInfo(const std::string& data, ReportUserDataCallback c) {
    AskUserData(*this, "updateWxInfo", std::move(c), [&] { Platform().gameSystemUpdateWxInfo(data); });
}
void CoreManager::gameSystemGetRankConfig(ReportUserDataCallback c) {
    AskUserData(*this, "rankConfig", std::move(c), [&] { Platform().gameSystemGetRankConfig(); });
}
void CoreManager::gameSystemUpdateRankScore(std::int32_t score, ReportUserDataCallback c) {
    AskUserData(*this, "rankUpScore", std::move(c), [&] { Platform().gameSystemUpdateRankScore(score); });
}
void CoreManager::gameSystemGetRankList(ReportUserDataCallback c) {
    AskUserData(*this, "rankList", std::move(c), [&] { Platform().gameSystemGetRankList(); });
}
void CoreManager::SetSubscribe(const std::string& data, ReportUserDataCallback c) {
    AskUserData(*this, "subscribe", std::move(c), [&] { Platform().SetSubscribe(data); });
}

// --- Own logic -------------------------------------------------------------------------------

std::string CoreManager::getGameConfigXmlByKey(const std::string& key) {
    const std::string text = getAssetsFileData("GameConfig.xml");
    if (text.empty()) return "";
    pugi::xml_document doc;
    if (!doc.load_buffer(text.data(), text.size())) {
        engine::Log::Warning("CoreManager getGameConfigXmlByKey: GameConfig.xml is no XML");
        return "";
    }
    const std::string channel = GetChannel();
    const pugi::xml_node root = doc.child("root");
    // A missing root is a null node in pugixml, and the loop then runs zero times.
    for (pugi::xml_node node = root.first_child(); node; node = node.next_sibling()) {
        if (node.type() != pugi::node_element || channel != node.name()) continue;
        // If the channel's element lacks the key, the search goes on, so a later element of the
        // same name can still supply it; the first hit wins. The text is copied into the returned
        // string before doc is destroyed.
        if (pugi::xml_node value = node.child(key.c_str())) return value.text().get();
    }
    return "";
}

namespace {
// Writes the rectangle into the button's style, over any position and size the caller had set
// there. The casts cut the fraction instead of rounding, so 10.7 becomes 10. The button is taken
// by value, which leaves the caller's own one unchanged.
GameClubBase Placed(const engine::Rect& rect, GameClubBase button) {
    button.style.left = static_cast<std::int32_t>(rect.x);
    button.style.top = static_cast<std::int32_t>(rect.y);
    button.style.width = static_cast<std::int32_t>(rect.width);
    button.style.height = static_cast<std::int32_t>(rect.height);
    return button;
}
}  // namespace

void CoreManager::GameClubButtonCreate(const engine::Rect& rect, GameClubBase button, TextCallback callback) {
    // Stored before the button exists, so a message sent during its creation already has a
    // receiver. Creating another button replaces the callback.
    gameClubCallBack = std::move(callback);
    Platform().GameClubButtonCreate(Placed(rect, std::move(button)).ToString());
}

void CoreManager::FeedbackButtonCreate(const engine::Rect& rect, GameClubBase button, TextCallback callback) {
    feedbackCallBack = std::move(callback);
    Platform().FeedbackButtonCreate(Placed(rect, std::move(button)).ToString());
}

void CoreManager::OpenMiniGamePrivacy(const std::string& image, const PrivacyConfig& config) {
    // Closes a page that may still be open before the new one is shown, so two do not lie over
    // each other.
    Platform().ClosePrivacy();
    Platform().OpenMiniGamePrivacy(image, config.company, config.title, config.headerBgColor, config.isShowHeader);
}

void CoreManager::ShowLoginTip(const std::string& image) {
    // The same order as for the privacy page: the old tip goes first, then the new image is shown.
    Platform().HideLoginTip();
    Platform().ShowLoginTip(image);
}

}  // namespace Kp
