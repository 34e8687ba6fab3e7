/*
 * Passes social requests to the platform and hands each answer to the callback waiting for that
 * kind. A request stores its callback and then calls the platform; the answer arrives as a text at
 * a handler registered in Awake, which parses it, empties the slot and calls the callback. Each
 * kind has one slot, so a second request replaces the callback of an unanswered first. An answer
 * that cannot be parsed leaves the slot filled, and the callback goes on waiting.
 */
#include "bridge/social/SocialManager.h"

#include "bridge/android/AnswerText.h"

namespace Kp {

std::string SocialUserInfo::ToString() const {
    // Each inner pair starts with a string, so the library builds an object from the list and not
    // an array. ordered_json keeps the members in this order.
    return AnswerText::Dump(nlohmann::ordered_json{
        {"openid", openid}, {"accesstoken", accesstoken}, {"nickname", nickname}, {"headimgUrl", headimgUrl}});
}

// The member names must match those ToString writes, or its text could not be read back.
SocialUserInfo SocialUserInfo::FromJson(const nlohmann::json& j, std::string_view what) {
    SocialUserInfo u;
    AnswerText::Read(j, "openid", u.openid, what);
    AnswerText::Read(j, "accesstoken", u.accesstoken, what);
    AnswerText::Read(j, "nickname", u.nickname, what);
    AnswerText::Read(j, "headimgUrl", u.headimgUrl, what);
    return u;
}

// The kit call is chosen by a text name, so the compiler does not catch a misspelling here.
void SocialAndroid::Login(std::int32_t loginType) { AndroidBridge::CallFun("login", loginType); }
void SocialAndroid::GetUserInfo(std::int32_t loginType) { AndroidBridge::CallFun("getUserInfo", loginType); }
void SocialAndroid::Share(const StringDictionary* attributes) { AndroidBridge::CallFun("share", DicToMap(attributes)); }
void SocialAndroid::OpenWxCustomer(const std::string& companyId, const std::string& url) {
    AndroidBridge::CallFun("openWxCustomer", companyId, url);
}

void SocialManager::Awake() {
    RegisterMessageHandler("LoginCallBack", [this](const std::string& t) { LoginCallBack(t); });
    RegisterMessageHandler("GetUserInfoCallBack", [this](const std::string& t) { GetUserInfoCallBack(t); });
    RegisterMessageHandler("WxConsumerCallBack", [this](const std::string& t) { WxConsumerCallBack(t); });
    RegisterMessageHandler("InteractiveCallBack", [this](const std::string& t) { InteractiveCallBack(t); });
}

void SocialManager::init() { CreateInterfaceIfMissing<SocialAndroid>(); }

void SocialManager::Login(LoginType type, LoginCallback callback) {
    // Stored before the platform call, since LoginCallBack drops an answer that finds the slot
    // empty. The other requests do the same.
    _loginCallFun = std::move(callback);
    // The enum travels as its number, so renumbering LoginType would change what the kit is asked
    // for.
    Platform().Login(static_cast<std::int32_t>(type));
}

void SocialManager::GetUserInfo(LoginType type, UserInfoCallback callback) {
    _getUserInfoCallFun = std::move(callback);
    Platform().GetUserInfo(static_cast<std::int32_t>(type));
}

void SocialManager::OpenWxCustomer(const std::string& companyId, const std::string& url,
                                   SocialResultCallback callback) {
    _wxConsumerCallFun = std::move(callback);
    Platform().OpenWxCustomer(companyId, url);
}

void SocialManager::GetUserInteractiveStorage(const std::string& keys, SocialResultCallback callback) {
    // Shared with SetUserInteractiveStorage, and the answer handler does not tell the two apart,
    // so one request has to be answered before the next. SocialAndroid overrides neither call:
    // there the request ends in an empty base method and the callback stays stored.
    _interactiveCallFun = std::move(callback);
    Platform().GetUserInteractiveStorage(keys);
}

void SocialManager::SetUserInteractiveStorage(const std::string& values, SocialResultCallback callback) {
    _interactiveCallFun = std::move(callback);
    Platform().SetUserInteractiveStorage(values);
}

namespace {
template <class F>
F Take(F& slot) {
    F f = std::move(slot);
    // Emptied before the caller runs the callback, which may start a new request of the same kind;
    // clearing afterwards would wipe out the new callback. The explicit null is needed because a
    // moved-from std::function is not guaranteed to be empty.
    slot = nullptr;
    return f;
}
}  // namespace

void SocialManager::LoginCallBack(const std::string& text) {
    if (!_loginCallFun) return;
    engine::Log::Info("Social LoginCallBack result = " + text);
    // Just the exact text "true" is a success; "True" counts as a failed login.
    Take(_loginCallFun)(text == "true");
}

void SocialManager::GetUserInfoCallBack(const std::string& text) {
    if (!_getUserInfoCallFun) return;
    engine::Log::Info("Social result = " + text);
    static constexpr std::string_view kTrue = "#true";
    // Looks at the end of the text, not for the first '#', because the JSON may contain that
    // character itself. The size is compared first, since the subtraction would wrap around on a
    // shorter text.
    const bool success =
        text.size() >= kTrue.size() && text.compare(text.size() - kTrue.size(), kTrue.size(), kTrue) == 0;
    SocialUserInfo info;
    if (success) {
        // "{}#true" has 7 characters; dropping the 5 of the mark leaves "{}".
        const std::string json = text.substr(0, text.size() - kTrue.size());
        // Blank text before the mark still counts as a success, with a default info. An answer
        // without the mark skips this block and reports false with a default info.
        if (auto doc = AnswerText::ParseObject(json, "Social GetUserInfoCallBack"))
            info = SocialUserInfo::FromJson(*doc, "SocialUserInfo");
        else if (!AnswerText::IsBlank(json)) return;  // malformed: the callback keeps waiting
    }
    Take(_getUserInfoCallFun)(success, info);
}

void SocialManager::WxConsumerCallBack(const std::string& text) {
    if (!_wxConsumerCallFun) return;
    engine::Log::Info("Social WxConsumerCallBack result = " + text);
    const size_t hash = text.find('#');
    // Without a code before the first '#' the answer is ignored. This return and the next come
    // before Take, so the callback stays in its slot.
    if (hash == std::string::npos || hash == 0) return;
    const std::optional<std::int32_t> code = AnswerText::ParseInt(std::string_view(text).substr(0, hash));
    if (!code) {
        engine::Log::WarningF("Social WxConsumerCallBack: '{}' is not an integer; ignored", text.substr(0, hash));
        return;
    }
    // Splits at the first '#' only: "3#ok#x" gives code 3 and the result "ok#x".
    Take(_wxConsumerCallFun)(*code, text.substr(hash + 1));
}

void SocialManager::InteractiveCallBack(const std::string& text) {
    if (!_interactiveCallFun) return;
    engine::Log::Info("Social InteractiveCallBack result = " + text);
    const size_t hash = text.find('#');
    if (hash == std::string::npos || hash == 0) return;
    // In "a#0#b" the code is 0 and the result "b". The first part must not be empty but is
    // otherwise unused.
    const std::vector<std::string> parts = AnswerText::Split(text, 3);
    if (parts.size() < 3) {
        engine::Log::Warning("Social InteractiveCallBack: the answer has too few '#' parts; ignored");
        return;
    }
    const std::optional<std::int32_t> code = AnswerText::ParseInt(parts[1]);
    if (!code) {
        engine::Log::WarningF("Social InteractiveCallBack: '{}' is not an integer; ignored", parts[1]);
        return;
    }
    Take(_interactiveCallFun)(*code, parts[2]);
}

}  // namespace Kp
