#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/reflect/AssetRef.h"
#include "framework/core/Callbacks.h"
#include "framework/save/StringHash.h"
#include "game/progression/ExperienceDatabase.h"
#include "game/progression/ExperienceSave.h"
#include "game/progression/LockedByXPItem.h"

namespace Brightwell::HarborFalcon {

// Experience points and levels. Bought stages grant points; crossing the next level's
// threshold pauses purchases, flies the stars to the bar, raises the level by one, shows the
// new-level panel and opens the level's locked object through its lock indicator, and purchases
// resume 1.5 s after that. Each world caps the level. One instance in the game scene; the
// queries are static.
class ExperienceController final : public engine::Component {
public:
    static constexpr const char* SAVE_NAME = "Experience";
    static constexpr float UNPAUSE_DELAY = 1.5f;

    // What the level-up needs of the characters, the HUD, the port and the developer console.
    // Their owners install these; an empty one does nothing, except as noted.
    struct Services {
        std::function<void()> pausePurchase;               // the player stops paying into zones
        std::function<void(float delay)> unpausePurchase;  // ... and pays again after `delay`
        std::function<void(bool)> setHoverboardPaused;
        std::function<void(bool)> setSeagullPaused;
        std::function<std::int32_t()> levelNumber;  // the loaded world; 1 when empty
        std::function<engine::Vector3()> playerPosition;  // the origin when empty
        std::function<void(std::int32_t styleHash, const std::string& text, engine::Vector3 position)>
            spawnFloatingText;
        std::function<bool()> isUIActive;  // the console's interface flag; true when empty
        // The experience bar (drawn at once or animated).
        std::function<void(bool instantly)> updateUI;
        // The star flight to the bar; when empty the stars land at once.
        std::function<void(std::int32_t stars, engine::Vector3 from, std::function<void()> onComplete)>
            playXpGainedAnimation;
        // The new-level panel, closed by the player (its reward paid). When empty there is no
        // panel: the level-up goes on as with the console's interface hidden.
        std::function<void(const ExperienceLevelData& data, std::function<void()> onClosed)> showNewLevelPanel;
    };
    static Services& Hooks();

    engine::AssetRef<ExperienceDatabase> database;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    // Once, from the game controller's start-up: the save record, the table, the bar.
    void Init();
    bool IsInitialised() const { return isInitialised; }

    // The bought stage's or chosen ship part's points. Logged and dropped without a controller.
    static void GainXPPoints(std::int32_t amount);
    void GainExperience(std::int32_t amount);

    static bool IsItemUnlocked(LockedByXPItem item);
    // The level that opens the item (spelled as every caller spells it).
    static std::int32_t GetRequredLevel(LockedByXPItem item);
    // Developer tools: the level and its threshold at once; no panel, reward, pause or report.
    static void SetLevelDev(std::int32_t level);

    static std::int32_t CurrentLevel();
    static void SetCurrentLevel(std::int32_t level);
    static std::int32_t ExperiencePoints();
    static void SetExperiencePoints(std::int32_t points);
    // The level has reached the current world's cap.
    static bool IsMax();
    // The rows of the current and the next level (the last row at the table's end); null only
    // without a table.
    const ExperienceLevelData* CurrentLevelData() const;
    const ExperienceLevelData* NextLevelData() const;
    ExperienceDatabase* Database() const { return database.Get(); }

    static ExperienceController* Instance();
    static constexpr std::int32_t FLOATING_TEXT_HASH = GetLegacyHash("Stars");  // the floating-text style

    static inline SimpleCallback OnExperienceGained;
    static inline SimpleCallback OnLevelIncreased;
    // The level-up's report of the level reached, with that level: raised just before
    // OnLevelIncreased (analytics subscribes).
    static inline SimpleIntCallback OnNewLevelReached;

    // Tests: no instance, no subscribers, no hooks.
    static void ResetState();

    template <class V>
    void Fields(V& v) {
        v("database", database);
    }

private:
    static std::int32_t World();
    static std::int32_t CountActivePurchaseZones();
    void LevelUpCheck();
    void AfterNewLevelPanel();
    static void EndLevelUpPauses();
    static void UnlockIndicatorOf(const ExperienceLevelData* row);

    std::shared_ptr<ExperienceSave> save;
    // Only the completion of the latest star flight checks for a level-up.
    std::uint64_t latestFlight = 0;
    bool isInitialised = false;
};

}  // namespace Brightwell::HarborFalcon
