// The core manager's answer handlers: the kit's messages, decoded defensively. An answer
// with too few "#" parts, a non-integer where an integer belongs or malformed JSON is logged
// and dropped; a pending callback then keeps waiting.
#include "bridge/android/AnswerText.h"
#include "bridge/core/CoreManager.h"
#include "engine/core/Scene.h"

namespace Kp {

namespace {

using AnswerText::ParseInt;
using AnswerText::Split;

// Guards the parts[i] reads in the handlers. More parts than wanted pass; fewer are logged under
// the handler's name and give true, on which each caller returns without touching its callback
// slot.
bool TooFewParts(const std::vector<std::string>& parts, size_t wanted, const char* handler) {
    if (parts.size() >= wanted) return false;
    engine::Log::WarningF("CoreManager {}: the answer has {} of its {} '#' parts; ignored", handler, parts.size(),
                          wanted);
    return true;
}

// Length as the kit counts it (UTF-16 code units), so a one-character Chinese answer is one.
size_t Utf16Length(std::string_view text) {
    // Counts lead bytes instead of decoding, so the input has to be valid UTF-8. "a" gives 1; a
    // three-byte Chinese character gives 1, from its lead byte alone; a four-byte emoji gives 2,
    // because its F0 lead byte passes both tests.
    size_t n = 0;
    // The bytes are read as unsigned char because a plain char may be signed; F0 would then be
    // negative and the test for surrogate pairs would never hold.
    for (unsigned char c : text) {
        if ((c & 0xC0) != 0x80) ++n;  // a lead byte starts a code point
        if (c >= 0xF0) ++n;           // outside the basic plane: a surrogate pair
    }
    return n;
}

// Takes the callback out of its slot before calling it, so the callback may register again.
template <class F>
F Take(F& slot) {
    // A moved-from std::function is left in an unspecified state, so the slot is cleared
    // explicitly. An empty slot yields an empty function, which callers test in their if: a second
    // answer to the same request then does nothing.
    F f = std::move(slot);
    slot = nullptr;
    return f;
}

}  // namespace

// Every answer but "0" still reaches the callback, as a failure, and uses up the slot.
void CoreManager::GetGameConfigCallBack(const std::string& text) {
    // Exactly "0" is success: "00", " 0" and "" are not.
    const bool success = text == "0";
    if (GameConfigCallback callback = Take(getGameConfigCallFun)) callback(success);
}

// Answers have the form type#json. The type picks a branch: Report, Points and Notice each have a
// single slot, while other integers go to the queues in dicFunc. Both parts are logged before the
// count check, so a short answer still shows in the log; this relies on Split returning at least
// one part even for empty text.
void CoreManager::GetIntegralDataCallBack(const std::string& text) {
    const std::vector<std::string> parts = Split(text, 2);
    const std::string& type = parts[0];
    const std::string json = parts.size() > 1 ? parts[1] : std::string();
    engine::Log::Info("Integral callType = " + type);
    engine::Log::Info("Integral info = " + json);
    if (TooFewParts(parts, 2, "GetIntegralDataCallBack")) return;
    const std::optional<std::int32_t> callType = ParseInt(type);
    if (!callType) {
        engine::Log::WarningF("CoreManager GetIntegralDataCallBack: type '{}' is not an integer; ignored", type);
        return;
    }
    switch (*callType) {
        case static_cast<std::int32_t>(CallBackType::Report): {
            // Without a waiting callback the JSON is not parsed at all.
            if (json.empty() || !getIntegralReportCallFun) return;
            IntegralReportCallback callback = Take(getIntegralReportCallFun);
            auto doc = AnswerText::ParseObject(json, "CoreManager GetIntegralDataCallBack");
            if (!doc) return;
            const ReportInfo info = ReportInfo::FromJson(*doc, "ReportInfo");
            // ret arrives as text inside the JSON and is converted here, since the callback takes
            // a number.
            const std::optional<std::int32_t> ret = ParseInt(info.ret);
            if (!ret) {
                engine::Log::WarningF("CoreManager GetIntegralDataCallBack: ret '{}' is not an integer", info.ret);
                return;
            }
            // The callback takes the list by reference, so the empty fallback is a static that
            // needs no copy. The orders come from the order kept by the Points branch, not from
            // this answer; when none has been stored, the callback gets an empty list.
            static const std::vector<OrdertListItem> kNone;
            callback(*ret, info.msg, order ? order->ordertList : kNone);
            return;
        }
        case static_cast<std::int32_t>(CallBackType::Points): {
            if (json.empty() || !getMobliePointsCallFun) return;
            auto doc = AnswerText::ParseObject(json, "CoreManager GetIntegralDataCallBack");
            if (!doc) return;
            // The order is stored before the callback runs and stays for later Report answers. The
            // callback receives a reference into it, and the next Points answer replaces it, so a
            // callback that needs the list afterwards has to copy it.
            order = Order::FromJson(*doc, "Order");
            if (MobliePointsCallback callback = Take(getMobliePointsCallFun)) callback(order->ordertList);
            return;
        }
        case static_cast<std::int32_t>(CallBackType::Notice): {
            // The JSON is handed on as raw text, unparsed, so even malformed JSON reaches this
            // callback. Only an empty one is held back, and then the callback stays in its slot.
            if (json.empty()) return;
            if (IntegralCallback callback = Take(getIntegralCallFun)) callback(json);
            return;
        }
        default: {
            // The queues are keyed by the type's text, not by its number. A type without an entry
            // is dropped silently; an entry that yields no callback gives a warning. Unlike the
            // three branches above, this one passes on an empty json.
            auto it = dicFunc.find(type);
            if (it == dicFunc.end()) return;
            if (IntegralV2Callback callback = Dequeue(dicFunc, type)) callback(json);
            else engine::Log::WarningF("CoreManager GetIntegralDataCallBack: no request waits for type {}", type);
            return;
        }
    }
}

void CoreManager::GetSceneNameCallBack() {
    engine::World* world = GetWorld();
    // Without a world or an active scene the name is empty, and that empty name is still sent to
    // the platform.
    const std::string name = world && world->ActiveScene() ? world->ActiveScene()->Name() : std::string();
    Platform().SetSceneName(name);
    engine::Log::Info("scene name = " + name);
}

void CoreManager::IntegralOutOrderIdCallBack(const std::string& orderId) {
    // The callback is called in its slot and not taken, so one registration serves every later
    // order id. Empty ids are ignored.
    if (!orderId.empty() && integralOutOrderIdCallFun) integralOutOrderIdCallFun(orderId);
}

// Shared by the question and survey answers, which have the form action#info. Requests wait in
// queues keyed by action, and each answer releases one callback. The caller passes its own map, so
// a survey answer cannot release a question's callback even when the actions have the same name.
void CoreManager::QuestionOrSurvey(const std::string& text, const char* label,
                                   std::map<std::string, std::deque<QuestionCallback>>& queues) {
    engine::Log::Info(std::string(label) + " = " + text);
    const std::vector<std::string> parts = Split(text, 2);
    if (TooFewParts(parts, 2, label)) return;
    const std::string& action = parts[0];
    const std::string& info = parts[1];
    if (queues.find(action) == queues.end()) return;
    // "close" succeeds unless info is exactly "0", so an empty info counts as success there. For
    // other actions info must be longer than one UTF-16 unit: "1" or a single Chinese character
    // fails, "12" succeeds.
    const bool success = action == "close" ? info != "0" : Utf16Length(info) > 1;
    if (QuestionCallback callback = Dequeue(queues, action)) callback(success, info);
    else engine::Log::WarningF("CoreManager {}: no request waits for '{}'", label, action);
}

void CoreManager::GetQuestionDataCallBack(const std::string& text) {
    QuestionOrSurvey(text, "Question", dicQuestionFunc);
}

void CoreManager::GetSurveyDataCallBack(const std::string& text) { QuestionOrSurvey(text, "Survey", dicSurveyFunc); }

// The answer is text#code#text; the outer parts go to the callback unchanged and the middle one
// becomes a CDKeyState. With no callback waiting, the answer is only logged.
void CoreManager::CDKeyCallBack(const std::string& text) {
    engine::Log::Info("CoreManager CDKey param = " + text);
    if (!cdKeyCallFun) return;
    const std::vector<std::string> parts = Split(text, 3);
    if (TooFewParts(parts, 3, "CDKeyCallBack")) return;
    std::string code = parts[1];
    engine::Log::Info("CoreManager CDKey before code = " + code);
    // Translates the kit's small codes to CDKeyState numbers: "1" becomes 200 (Success), "0"
    // becomes 408 (UnExist). The comparison is on exact text, and a code outside the table passes
    // through unchanged, so "505" arrives as Busy.
    static const std::pair<const char*, const char*> kCodes[] = {{"-1", "406"}, {"0", "408"}, {"1", "200"},
                                                                 {"2", "407"},  {"3", "401"}, {"4", "404"}};
    for (const auto& [kit, ours] : kCodes)
        if (code == kit) {
            code = ours;
            break;
        }
    engine::Log::Info("CoreManager CDKey after code = " + code);
    const std::optional<std::int32_t> value = ParseInt(code);
    if (!value) {
        engine::Log::WarningF("CoreManager CDKeyCallBack: code '{}' is not an integer; ignored", code);
        return;
    }
    // The cast does not check that the number has a name in the enum: code "7" reaches the
    // callback as CDKeyState 7, so a switch over the state needs a default.
    if (CDKeyCallback callback = Take(cdKeyCallFun)) callback(static_cast<CDKeyState>(*value), parts[0], parts[2]);
}

void CoreManager::ApkUpdateCallBack(const std::string& text) {
    engine::Log::Info("CoreManager ApkUpdateCallBack info = " + text);
    UpdateInfo info;
    // A blank answer is not an error: the callback gets a default UpdateInfo, whose empty flag
    // means no update. Malformed JSON returns before Take, so the callback stays registered.
    if (!AnswerText::IsBlank(text)) {
        auto doc = AnswerText::ParseObject(text, "CoreManager ApkUpdateCallBack");
        if (!doc) return;
        info = UpdateInfo::FromJson(*doc, "UpdateInfo");
    }
    if (ApkUpdateCallback callback = Take(apkUpdateCallback)) callback(info);
}

// The first part is the queue key, the second the result and the third a text for the callback.
// The result fails only on the exact text "false"; an empty part or "False" counts as success.
void CoreManager::ReportUserDataCallBack(const std::string& text) {
    engine::Log::Info("CoreManager GameParam ReportUserDataCallBack info = " + text);
    const std::vector<std::string> parts = Split(text, 3);
    if (TooFewParts(parts, 3, "ReportUserDataCallBack")) return;
    if (reportUserDataCallback.find(parts[0]) == reportUserDataCallback.end()) return;
    if (ReportUserDataCallback callback = Dequeue(reportUserDataCallback, parts[0]))
        callback(parts[1] != "false", parts[2]);
    else engine::Log::WarningF("CoreManager ReportUserDataCallBack: no request waits for '{}'", parts[0]);
}

void CoreManager::PushConfigCallBack(const std::string& text) {
    PushConfig config;
    // As with the update answer, blank text delivers an empty PushConfig, while malformed JSON
    // leaves the callback waiting.
    if (!AnswerText::IsBlank(text)) {
        auto doc = AnswerText::ParseObject(text, "CoreManager PushConfigCallBack");
        if (!doc) return;
        config = PushConfig::FromJson(*doc, "PushConfig");
    }
    if (PushConfigCallback callback = Take(pushConfigCallBack)) callback(config);
}

void CoreManager::NavigateToMiniProgramCallBack(const std::string& text) {
    engine::Log::Info("CoreManager NavigateToMiniProgramCallBack info = " + text);
    const std::vector<std::string> parts = Split(text, 2);
    if (TooFewParts(parts, 2, "NavigateToMiniProgramCallBack")) return;
    const std::string& status = parts[0];
    // "success" and "fail" share one slot and "complete" has its own, so either kind of answer
    // leaves the other callback waiting. An unknown status uses up neither.
    if (status == "success" || status == "fail") {
        if (NavigateCallback callback = Take(navigateCallFun)) callback(status == "success", parts[1]);
    } else if (status == "complete") {
        if (TextCallback callback = Take(navigateCompleteFun)) callback(parts[1]);
    }
}

void CoreManager::DataCallBack(const std::string& text) {
    // The text is passed on as it came, even when empty, and is not logged.
    if (TextCallback callback = Take(dataCallFun)) callback(text);
}

void CoreManager::AuthCertifyCallBack(const std::string& text) {
    engine::Log::Info("CoreManager AuthCertifyCallBack info = " + text);
    const std::vector<std::string> parts = Split(text, 3);
    if (TooFewParts(parts, 3, "AuthCertifyCallBack")) return;
    const std::optional<std::int32_t> first = ParseInt(parts[0]);
    const std::optional<std::int32_t> third = ParseInt(parts[2]);
    if (!first || !third) {
        engine::Log::Warning("CoreManager AuthCertifyCallBack: the codes are not integers; ignored");
        return;
    }
    // The callback's middle argument is the whole answer, not its second part: "1#x#2" gives 1,
    // "1#x#2" and 2. Both outer codes must be integers before the slot is emptied.
    if (AuthCertifyCallback callback = Take(authCertifyCallBack)) callback(*first, text, *third);
}

void CoreManager::GameClubCallBack(const std::string& text) {
    engine::Log::Info("CoreManager GameClubCallBack info = " + text);
    // Left in its slot, so the same callback runs for every answer until it is replaced; the
    // feedback handler works the same way.
    if (gameClubCallBack) gameClubCallBack(text);
}

void CoreManager::FeedbackCallBack(const std::string& text) {
    engine::Log::Info("CoreManager FeedbackCallBack info = " + text);
    if (feedbackCallBack) feedbackCallBack(text);
}

void CoreManager::MsgSecCheckCallBack(const std::string& text) {
    engine::Log::Info("CoreManager MsgSecCheckCallBack info = " + text);
    const std::vector<std::string> parts = Split(text, 2);
    if (TooFewParts(parts, 2, "MsgSecCheckCallBack")) return;
    // Both parts are passed as text, without interpreting the first as a result.
    if (MsgSecCheckCallback callback = Take(msgSecCheckCallBack)) callback(parts[0], parts[1]);
}

void CoreManager::RequestPermissionsCallBack(const std::string& text) {
    engine::Log::Info("RequestPermissionsCallBack ret: " + text);
    // A blank answer is dropped here and the callback keeps waiting, unlike the update and push
    // answers, which deliver a default record.
    if (AnswerText::IsBlank(text)) return;
    auto doc = AnswerText::ParseObject(text, "CoreManager RequestPermissionsCallBack");
    if (!doc) return;
    const Permission permission = Permission::FromJson(*doc, "Permission");
    // Only status 0 counts as granted. Permission starts with status -1, so an answer without a
    // readable status is reported as a refusal.
    if (PermissionCallback callback = Take(requestPermissionCallBack)) callback(permission.status == 0, permission);
}

void CoreManager::LocationCallBack(const std::string& text) {
    engine::Log::Info("LocationCallBack 获取位置信息 info = " + text);
    if (!_locCallBack) return;
    const std::vector<std::string> parts = Split(text, 2);
    if (TooFewParts(parts, 2, "LocationCallBack")) return;
    LocationInfo info;
    // A blank second part still completes the request, with an empty LocationInfo; "fail" followed
    // by a blank part calls back with false. Malformed JSON does not, and the callback keeps
    // waiting.
    if (!AnswerText::IsBlank(parts[1])) {
        auto doc = AnswerText::ParseObject(parts[1], "CoreManager LocationCallBack");
        if (!doc) return;
        info = LocationInfo::FromJson(*doc, "LocationInfo");
    }
    if (LocationCallback callback = Take(_locCallBack)) callback(parts[0] == "success", info);
}

}  // namespace Kp
