#include "bridge/core/CoreManager.h"

#include <nlohmann/json.hpp>

#include "bridge/android/AccountDeletion.h"
#include "bridge/android/AnswerText.h"
#include "bridge/core/CoreAndroid.h"

namespace Kp {

const char* SceneTypeName(SceneType type) {
    switch (type) {
        case SceneType::Material: return "Material";
        case SceneType::Comment: return "Comment";
        case SceneType::Forum: return "Forum";
        case SceneType::SocialLog: return "SocialLog";
    }
    return "Material";
}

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

void CoreManager::Awake() {
    using Handler = void (CoreManager::*)(const std::string&);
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
        RegisterMessageHandler(entry.first, [this, handler](const std::string& text) { (this->*handler)(text); });
    }
    RegisterMessageHandler("GetSceneNameCallBack", [this](const std::string&) { GetSceneNameCallBack(); });
}

void CoreManager::init() { CreateInterfaceIfMissing<CoreAndroid>(); }

void CoreManager::CloseAccount() {
    if (AccountDeletion::Begin()) Platform().CloseAccount();
}

UpdateInfo CoreManager::GetUpdateInfo() {
    const std::string text = Platform().GetUpdateInfo();
    engine::Log::Info("ApkUpdate coremanager info = " + text);
    UpdateInfo info;
    if (auto doc = AnswerText::ParseObject(text, "CoreManager GetUpdateInfo"))
        info = UpdateInfo::FromJson(*doc, "UpdateInfo");
    engine::Log::Info("ApkUpdate UpdateInfo info = " + info.server);
    return info;
}

StringDictionary CoreManager::GetLaunchOption() {
    std::string text = Platform().GetLaunchOption();
    engine::Log::Info("GetLaunchOption option 1: " + text);
    StringDictionary options;
    if (text.size() <= 4) return options;
    std::erase(text, '"');
    engine::Log::Info("GetLaunchOption option 2: " + text);
    if (text.size() < 2) return options;
    const std::string inner = text.substr(1, text.size() - 2);
    if (inner.empty()) return options;
    size_t start = 0;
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
        const size_t second = piece.find(':', colon + 1);
        std::string value =
            piece.substr(colon + 1, second == std::string::npos ? std::string::npos : second - colon - 1);
        bool repeated = false;
        for (const auto& kv : options) repeated = repeated || kv.first == key;
        if (repeated) {
            engine::Log::WarningF("GetLaunchOption: key '{}' is repeated; the first is kept", key);
            continue;
        }
        options.emplace_back(std::move(key), std::move(value));
    }
    return options;
}

void CoreManager::setGameSystemUrl(std::string url, const std::string& version) {
    if (!url.empty() && url.back() == '/') url.pop_back();
    Platform().setGameSystemUrl(url, version);
}

// --- Requests ------------------------------------------------------------------------------

void CoreManager::UseCDKey(const std::string& code, CDKeyCallback callback) {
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

void CoreManager::ReportIntegralAll(IntegralReportCallback callback) {
    if (!order) return;  // no points list was ever received
    std::string text = "[";
    for (const OrdertListItem& item : order->ordertList)
        text += AnswerText::Dump(nlohmann::ordered_json{{"orderId", item.orderId}, {"status", "2"}}) + ",";
    if (text.back() == ',') text.pop_back();
    text += "]";
    engine::Log::Info("Integral Report = " + text);
    getIntegralReportCallFun = std::move(callback);
    Platform().ReportIntegral(text);
}

void CoreManager::getProductData(IntegralV2Callback c) {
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
    authCertifyCallBack = std::move(c);
    Platform().AuthCertify(name, cardId);
}

void CoreManager::RequestPermission(const std::vector<std::string>& permissions, PermissionCallback c) {
    std::string text;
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
