#pragma once

#include <string>

namespace KPTOOL {

// The host flags the kit's activity exposes, asked of the activity on every read (this
// build always takes the device's path).
class CallActivity {
public:
    static bool DebugMenu();  // activity flag "ISDEBGMENU"
    // The ad-debug preference: stored integer "DEBUGVIDEO" (default 0), non-zero is true.
    static bool AdVideo();
    static void SetAdVideo(bool on);
    // Ad-debug mode: (debug menu and ad video) or evaluation mode.
    static bool IsAdDebug();
    static bool GetDebug();              // debug menu and ad video
    static bool IsPingCe();              // evaluation mode: activity flag "IsPingCe"
    static std::string DebugVersions();  // activity text "DebugVersions"
    // The settings page's contact line: "客服邮箱:" + the vendor value "Email" when the flag
    // "GetEmailVivo" is set, else "客服QQ:" + "QQ" when "GetEmailOppo" is set, else "".
    static std::string GetEmial();
    static bool GetOppoAd();  // activity flag "GETDRIVINGAD"
};

// The bridge's diagnostic lines, written only while the activity flag "LOGENABLE" is set.
class GameLog {
public:
    static bool LogEnable();
    static void Log(const std::string& text);
};

}  // namespace KPTOOL
