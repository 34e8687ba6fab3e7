#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The static front of the kit's statistics events: each operation names its event and its
// attributes, so the names, which the publisher's reports are keyed on, live in one place.
// Attribute values are plain decimal integer texts unless said otherwise. Fire and forget.
class TJ {
public:
    static constexpr const char* kFishingCountKey = "EXTRAFISHING";

    // Only ever 0.
    static inline std::int32_t levelNum = 0;
    static std::int32_t Level() { return 0; }

    static void App_loading_show();  // "app_loading_show"
    static void App_home_show();     // "app_home_show"
    static void App_loading_finish() {}
    // "ad_video_ready" {"ad_pos": position}
    static void Ad_video_ready(const std::string& positionName);
    // "self_game" {"star_level": level}
    static void Self_Game_Star_Level(std::int32_t level);
    // "self_game" {"fishing": sessions finished so far, this one included, "hooks": extra catches}
    static void Self_Game_Fishing(std::int32_t fishing, std::int32_t hooks);
    // "self_game" {"boat_upgrade": 0 for a part taken directly, 1 for one after a video}
    static void Self_Game_Boat_Upgrade(std::int32_t choice);
    // "self_upgrade" {"speed" | "carry" | "hook": level text}
    static void Self_Upgrade_Speed(const std::string& levelText);
    static void Self_Upgrade_Carry(const std::string& levelText);
    static void Self_Upgrade_Hook(const std::string& levelText);
    // "self_store" {"starter" | "harbor" | "gem3" | "gem8" | "gem16": watched-video count}
    static void Self_Store_Starter(std::int32_t count);
    static void Self_Store_Harbor(std::int32_t count);
    static void Self_Store_Gem3(std::int32_t count);
    static void Self_Store_Gem8(std::int32_t count);
    static void Self_Store_Gem16(std::int32_t count);

    // Kept from the kit's level reports; nothing calls them.
    static void StartLevel(std::int32_t level);
    static void FailLevel(std::int32_t level);
    static void FinishLevel(std::int32_t level);

    // --- The callers' value rules, written once ----------------------------------------------
    // The stage index after the purchase plus one, then "_1" when paid with money or "_2"
    // when granted by a rewarded video: stage index 2 by money gives "3_1".
    static std::string UpgradeLevelText(std::int32_t stageIndexAfterPurchase, bool byVideo);
    // The upgrade event of a player upgrade bought: type 10 movement speed, 11 carrying
    // capacity, 12 fishing rod; other types send nothing (false).
    static bool Self_Upgrade(std::int32_t upgradeType, std::int32_t stageIndexAfterPurchase, bool byVideo);
    // A fishing session ended: the stored count "EXTRAFISHING" (through the preference cache)
    // plus one is sent with the session's extra catches and stored back. Returns that count.
    static std::int32_t FishingSessionEnded(std::int32_t hooks);
};
