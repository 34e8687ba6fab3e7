#pragma once

#include <cstdint>
#include <string>

#include "bridge/android/AndroidBridge.h"
#include "bridge/extend/PlatformBase.h"

namespace Kp {

// The social service's platform base: every operation does nothing here.
class SocialBase : public Extend::PlatformBase {
public:
    virtual void Login(std::int32_t) {}
    virtual void GetUserInfo(std::int32_t) {}
    virtual void Share(const StringDictionary*) {}
    virtual void OpenWxCustomer(const std::string&, const std::string&) {}
    virtual void GetUserInteractiveStorage(const std::string&) {}
    virtual void SetUserInteractiveStorage(const std::string&) {}
    virtual void ShareAppMessage(const std::string&, const std::string&) {}
    virtual void OnShareAppMessage(const std::string&, const std::string&) {}
};

// On the device: login, user information, sharing and the customer-service chat are kit
// calls; interactive storage and app messages have no Android implementation.
class SocialAndroid final : public SocialBase {
public:
    void Login(std::int32_t loginType) override;
    void GetUserInfo(std::int32_t loginType) override;
    void Share(const StringDictionary* attributes) override;
    void OpenWxCustomer(const std::string& companyId, const std::string& url) override;
};

}  // namespace Kp
