/*
 * Forwards each flag or text request to the Android activity under a fixed string key and keeps no
 * copy, so an answer can change between two calls. The video-debug switch is the exception: it
 * lives in the stored preferences.
 */
#include "bridge/kptool/CallActivity.h"

#include "bridge/android/AndroidBridge.h"
#include "bridge/core/CoreManager.h"
#include "engine/core/Log.h"
#include "engine/storage/Prefs.h"

namespace KPTOOL {

using Kp::AndroidBridge;

bool CallActivity::DebugMenu() { return AndroidBridge::CallActivityFun<bool>("ISDEBGMENU"); }

bool CallActivity::AdVideo() { return engine::Prefs::GetInt("DEBUGVIDEO", 0) != 0; }

void CallActivity::SetAdVideo(bool on) { engine::Prefs::SetInt("DEBUGVIDEO", on ? 1 : 0); }

// The stored switch counts only while the debug menu flag is set; evaluation mode is enough alone.
bool CallActivity::IsAdDebug() { return (DebugMenu() && AdVideo()) || IsPingCe(); }

bool CallActivity::GetDebug() { return DebugMenu() && AdVideo(); }

bool CallActivity::IsPingCe() { return AndroidBridge::CallActivityFun<bool>("IsPingCe"); }

std::string CallActivity::DebugVersions() { return AndroidBridge::CallActivityFun<std::string>("DebugVersions"); }

std::string CallActivity::GetEmial() {
    Kp::CoreManager* core = Kp::CoreManager::Instance();
    // Asked first, so it wins when both flags are set; without a core manager the label stands
    // alone.
    if (AndroidBridge::CallActivityFun<bool>("GetEmailVivo"))
        return "客服邮箱:" + (core ? core->getConfigZentroValue("Email") : std::string());
    if (AndroidBridge::CallActivityFun<bool>("GetEmailOppo"))
        return "客服QQ:" + (core ? core->getConfigZentroValue("QQ") : std::string());
    return "";
}

bool CallActivity::GetOppoAd() { return AndroidBridge::CallActivityFun<bool>("GETDRIVINGAD"); }

bool GameLog::LogEnable() { return AndroidBridge::CallActivityFun<bool>("LOGENABLE"); }

void GameLog::Log(const std::string& text) {
    if (LogEnable()) engine::Log::Info("<color=yellow>" + text + "</color>");
}

}  // namespace KPTOOL
