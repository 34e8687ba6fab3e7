/*
 * Turns game happenings into named statistics events with text attributes and hands them to
 * TjManager; without a manager the event is dropped silently. Different facts share one event
 * name, such as "self_game" or "self_upgrade", and are told apart by the attribute key.
 * Self_Upgrade picks its event from the upgrade type, and FishingSessionEnded keeps a stored count
 * of sessions.
 */
#include "bridge/kptool/TJ.h"

#include <fmt/format.h>

#include <cstdint>

#include "bridge/kptool/CallActivity.h"
#include "bridge/prefs/KpPlayerPrefs.h"
#include "bridge/tj/TjManager.h"

namespace {

void Send(const std::string& event) {
    if (Kp::TjManager* tj = Kp::TjManager::Instance()) tj->TJCustomEvent(event);
}

void Send(const std::string& event, Kp::StringDictionary attributes) {
    if (Kp::TjManager* tj = Kp::TjManager::Instance()) tj->TJCustomEvent(event, attributes);
}

// Takes 64 bits so that a sum one past the 32-bit range still prints correctly.
std::string Number(std::int64_t value) { return std::to_string(value); }

}  // namespace

void TJ::App_loading_show() { Send("app_loading_show"); }
void TJ::App_home_show() { Send("app_home_show"); }
void TJ::Ad_video_ready(const std::string& positionName) { Send("ad_video_ready", {{"ad_pos", positionName}}); }
void TJ::Self_Game_Star_Level(std::int32_t level) { Send("self_game", {{"star_level", Number(level)}}); }

void TJ::Self_Game_Fishing(std::int32_t fishing, std::int32_t hooks) {
    Send("self_game", {{"fishing", Number(fishing)}, {"hooks", Number(hooks)}});
}

void TJ::Self_Game_Boat_Upgrade(std::int32_t choice) {
    Send("self_game", {{"boat_upgrade", fmt::format("{}", choice)}});
}
void TJ::Self_Upgrade_Speed(const std::string& levelText) { Send("self_upgrade", {{"speed", levelText}}); }
void TJ::Self_Upgrade_Carry(const std::string& levelText) { Send("self_upgrade", {{"carry", levelText}}); }
void TJ::Self_Upgrade_Hook(const std::string& levelText) { Send("self_upgrade", {{"hook", levelText}}); }
void TJ::Self_Store_Starter(std::int32_t count) { Send("self_store", {{"starter", Number(count)}}); }
void TJ::Self_Store_Harbor(std::int32_t count) { Send("self_store", {{"harbor", Number(count)}}); }
void TJ::Self_Store_Gem3(std::int32_t count) { Send("self_store", {{"gem3", Number(count)}}); }
void TJ::Self_Store_Gem8(std::int32_t count) { Send("self_store", {{"gem8", fmt::format("{}", count)}}); }
void TJ::Self_Store_Gem16(std::int32_t count) { Send("self_store", {{"gem16", fmt::format("{}", count)}}); }

void TJ::StartLevel(std::int32_t level) {
    levelNum = 0;
    // The kit gets levelNum, while the argument goes only to the log: StartLevel(7) reports "0"
    // and logs 7.
    if (Kp::TjManager* tj = Kp::TjManager::Instance()) tj->StartLevel(Number(levelNum));
    KPTOOL::GameLog::Log("StartLevel--------" + Number(level));
}

void TJ::FailLevel(std::int32_t level) {
    if (Kp::TjManager* tj = Kp::TjManager::Instance()) tj->FailLevel(Number(levelNum), "");
    KPTOOL::GameLog::Log("FailLevel--------" + Number(level));
}

void TJ::FinishLevel(std::int32_t level) {
    if (Kp::TjManager* tj = Kp::TjManager::Instance()) tj->FinishLevel(Number(levelNum), "");
    KPTOOL::GameLog::Log("FinishLevel--------" + Number(level));
}

std::string TJ::UpgradeLevelText(std::int32_t stageIndexAfterPurchase, bool byVideo) {
    // Widened before adding: index 2147483647 gives 2147483648 instead of overflowing. Index 0 by
    // video gives "1_2".
    return Number(static_cast<std::int64_t>(stageIndexAfterPurchase) + 1) + (byVideo ? "_2" : "_1");
}

bool TJ::Self_Upgrade(std::int32_t upgradeType, std::int32_t stageIndexAfterPurchase, bool byVideo) {
    const std::string text = UpgradeLevelText(stageIndexAfterPurchase, byVideo);
    // True means the type is known, not that the event arrived: Send gives no result.
    switch (upgradeType) {
        case 10: Self_Upgrade_Speed(text); return true;
        case 11: Self_Upgrade_Carry(text); return true;
        case 12: Self_Upgrade_Hook(text); return true;
        default: return false;
    }
}

std::int32_t TJ::FishingSessionEnded(std::int32_t hooks) {
    // The stored count comes from a file: a damaged one must not overflow.
    const std::int32_t stored = KpPlayerPrefs::GetInt(kFishingCountKey, 0);
    // A negative count restarts at 1 and the largest value stays put; otherwise 4 becomes 5.
    const std::int32_t count = stored < 0 ? 1 : stored == INT32_MAX ? stored : stored + 1;
    Self_Game_Fishing(count, hooks);
    // Stored even when no manager took the event, so the count follows sessions, not deliveries.
    KpPlayerPrefs::SetInt(kFishingCountKey, count);
    return count;
}
