#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "bridge/android/AndroidBridge.h"
#include "bridge/extend/PlatformBase.h"
#include "engine/core/Routine.h"

namespace Kp {

// The tool service's platform base; texts are "" and the request routine is none here.
class ToolBase : public Extend::PlatformBase {
public:
    using TextCallback = std::function<void(const std::string&)>;

    virtual void ShockPhone() {}
    virtual void ShockPhoneTime(std::int64_t) {}
    virtual void ApplicationExit() {}
    virtual void SetKeyEnable() {}
    virtual void ShowToast(const std::string&) {}
    // A web request as a routine; an invalid (empty) routine when the platform has none.
    virtual engine::Routine Request(const std::string&, const std::string&, TextCallback, TextCallback) { return {}; }
    virtual std::string Md5(const std::string&) { return ""; }
    virtual std::string HexUnicodeToStr(const std::string&) { return ""; }
    virtual std::string GenSign(const std::string&, const StringDictionary&) { return ""; }
    virtual std::string DictionaryToJson(const StringDictionary&) { return ""; }
};

class ToolAndroid final : public ToolBase {
public:
    void ShockPhone() override;
    void ShockPhoneTime(std::int64_t milliseconds) override;
    void ApplicationExit() override;
    void SetKeyEnable() override;
    void ShowToast(const std::string& text) override;
};

}  // namespace Kp
