/*
 * Carries out the device tools as kit calls, starts web requests as routines, and encodes bytes as
 * Base64 without the kit.
 */
#include "bridge/tool/ToolManager.h"

namespace Kp {

void ToolAndroid::ShockPhone() { AndroidBridge::CallFun("shockPhone"); }
void ToolAndroid::ShockPhoneTime(std::int64_t milliseconds) { AndroidBridge::CallFun("shockPhoneTime", milliseconds); }
void ToolAndroid::ApplicationExit() { AndroidBridge::CallFun("applicationExit"); }
void ToolAndroid::SetKeyEnable() { AndroidBridge::CallFun("setKeyEnable"); }
void ToolAndroid::ShowToast(const std::string& text) { AndroidBridge::CallFun("showToast", text); }

void ToolManager::init() { CreateInterfaceIfMissing<ToolAndroid>(); }

// True means that the routine was started, not that the request succeeded; the outcome is left to
// the callbacks. On false neither callback is called here, so the caller has to handle that case
// itself.
bool ToolManager::HttpRequest(const std::string& url, const std::string& parameters, ToolBase::TextCallback success,
                              ToolBase::TextCallback error) {
    engine::Routine routine = Request(url, parameters, std::move(success), std::move(error));
    if (!routine.Valid()) {
        engine::Log::WarningF("ToolManager HttpRequest: this platform makes no web requests; {} not requested", url);
        return false;
    }
    // The routine is moved, so it must not be used after this line.
    StartRoutine(std::move(routine));
    return true;
}

std::string ToolManager::Base64Encode(std::string_view text) {
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    // Rounds up to whole groups of three: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    out.reserve((text.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= text.size(); i += 3) {
        // The casts to unsigned char keep bytes above 127 from being sign-extended over their
        // neighbours.
        const unsigned v = (static_cast<unsigned char>(text[i]) << 16) |
                           (static_cast<unsigned char>(text[i + 1]) << 8) | static_cast<unsigned char>(text[i + 2]);
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += kAlphabet[v & 63];
    }
    const size_t rest = text.size() - i;
    if (rest > 0) {
        // One or two bytes remain, placed at the top of the 24 bits with zeros below. "M" gives
        // "TQ==", and "Ma" gives "TWE=".
        unsigned v = static_cast<unsigned char>(text[i]) << 16;
        if (rest == 2) v |= static_cast<unsigned char>(text[i + 1]) << 8;
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += rest == 2 ? kAlphabet[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

}  // namespace Kp
