#pragma once

#include <string>
#include <string_view>

#include "bridge/extend/MonoSingleton.h"
#include "bridge/extend/SingletonInterface.h"
#include "bridge/tool/ToolBase.h"

namespace Kp {

// The kit's tool service: vibration, the application exit, toasts, and text helpers.
// It receives no answers.
class ToolManager final : public Extend::MonoSingleton<ToolManager, ToolBase>,
                          public Extend::SingletonInterface<ToolManager> {
public:
    static constexpr std::string_view kTypeName = "ToolManager";

    void init() override;

    void ShockPhone() { Platform().ShockPhone(); }
    void ShockPhoneTime(std::int64_t milliseconds) { Platform().ShockPhoneTime(milliseconds); }
    void ApplicationExit() { Platform().ApplicationExit(); }
    void SetKeyEnable() { Platform().SetKeyEnable(); }
    void ShowToast(const std::string& text) { Platform().ShowToast(text); }
    engine::Routine Request(const std::string& url, const std::string& parameters, ToolBase::TextCallback success,
                            ToolBase::TextCallback error) {
        return Platform().Request(url, parameters, std::move(success), std::move(error));
    }
    // Starts the platform's request routine on this manager; false (logged) when the
    // platform has none, as on the device.
    bool HttpRequest(const std::string& url, const std::string& parameters, ToolBase::TextCallback success,
                     ToolBase::TextCallback error);
    std::string Md5(const std::string& text) { return Platform().Md5(text); }
    std::string HexUnicodeToStr(const std::string& text) { return Platform().HexUnicodeToStr(text); }
    std::string GenSign(const std::string& appKey, const StringDictionary& values) {
        return Platform().GenSign(appKey, values);
    }
    std::string DictionaryToJson(const StringDictionary& values) { return Platform().DictionaryToJson(values); }

    // Standard Base64 (RFC 4648, padded) of the text's bytes; no kit call.
    static std::string Base64Encode(std::string_view text);
};

}  // namespace Kp
