/*
 * Puts requests to the social kit and the kit's text answers in one object. Five requests take a
 * callback, but there are four callback fields, so a request does not necessarily have a slot of
 * its own. Sharing goes straight to the platform object and keeps no callback here.
 */
#pragma once

#include <string>
#include <string_view>

#include "bridge/extend/MonoSingleton.h"
#include "bridge/extend/SingletonInterface.h"
#include "bridge/social/SocialBase.h"
#include "bridge/social/SocialTypes.h"

namespace Kp {

// The kit's social service. Each request keeps one pending callback, answered by the kit's
// messages to this object.
class SocialManager final : public Extend::MonoSingleton<SocialManager, SocialBase>,
                            public Extend::SingletonInterface<SocialManager> {
public:
    static constexpr std::string_view kTypeName = "SocialManager";

    void Awake() override;
    void init() override;

    void Login(LoginType type, LoginCallback callback);
    void GetUserInfo(LoginType type, UserInfoCallback callback);
    void OpenWxCustomer(const std::string& companyId, const std::string& url, SocialResultCallback callback);
    void GetUserInteractiveStorage(const std::string& keys, SocialResultCallback callback);
    void SetUserInteractiveStorage(const std::string& values, SocialResultCallback callback);
    // The platform gets the address of the caller's dictionary, so the pointer is never null here
    // but is good only while the caller's object lives, which for a temporary is the length of
    // this call.
    void Share(const StringDictionary& attributes) { Platform().Share(&attributes); }
    void ShareAppMessage(const std::string& name, const std::string& userData) {
        Platform().ShareAppMessage(name, userData);
    }
    void OnShareAppMessage(const std::string& name, const std::string& userData) {
        Platform().OnShareAppMessage(name, userData);
    }

    // The kit's answers.
    void LoginCallBack(const std::string& text);
    void GetUserInfoCallBack(const std::string& text);
    void WxConsumerCallBack(const std::string& text);
    void InteractiveCallBack(const std::string& text);

    // An empty std::function throws when called, so a slot has to be tested before use.
    LoginCallback _loginCallFun;
    UserInfoCallback _getUserInfoCallFun;
    SocialResultCallback _wxConsumerCallFun;
    SocialResultCallback _interactiveCallFun;
};

}  // namespace Kp
