#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "framework/tween/TweenCase.h"
#include "game/progression/UpgradeType.h"
#include "game/tutorials/DockTutorial.h"

namespace KPTOOL {
struct TitleConfig;
}

namespace Brightwell::HarborFalcon {

class ContainersPierBehavior;
class UIGame;

// A new game's first lesson, on the container dock: unload the ship that comes in, carry the
// fish into the first container, pick the money up, hire a worker, fit a boat part, buy a
// player upgrade at the booth and reach level 2. Each step withdraws the zones that are not
// its own, shows the camera the next target and marks it, and waits for the one thing the
// player has to do. The guide banner and its line run alongside the first steps.
class FirstDockTutorial final : public DockTutorial {
public:
    static constexpr int STAGE_FISH_DELIVERING = 0;
    static constexpr int STAGE_WORKER_HIRING = 1;
    static constexpr int STAGE_SHIP_UPGRADING = 2;
    static constexpr int STAGE_PLAYER_UPGRADE = 3;
    static constexpr int STAGE_SECOND_LEVEL = 4;

    static constexpr float SPAWN_YAW = -55.0f;
    static constexpr float CONTAINER_FOCUS_TIME = 1.4f;
    static constexpr float ZONE_FOCUS_TIME = 1.6f;
    static constexpr float GUIDE_DELAY = 0.5f;          // from the delivery to the money's banner
    static constexpr float GUIDE_FOUR_DELAY = 0.5f;     // real time
    static constexpr float GUIDE_FOUR_DURATION = 5.0f;  // real time
    static constexpr float STARTER_PACK_DELAY = 3.0f;
    static constexpr std::int32_t FINISH_LEVEL = 2;

    // Authored.
    UpgradeType playerTutorUpgradeType = UpgradeType::PlayerCapacity;
    engine::Ref<engine::Transform> pierSpawnPoint;
    engine::Ref<engine::Transform> shipPreviewPoint;  // kept for the scene; the lesson does not use it

    template <class V>
    void Fields(V& v) {
        TutorialBehavior::Fields(v);
        v("playerTutorUpgradeType", playerTutorUpgradeType);
        v("pierSpawnPoint", pierSpawnPoint);
        v("shipPreviewPoint", shipPreviewPoint);
    }

    // IPierTutorial: the container dock hands itself over before the start.
    void LinkPier(PierBehavior& pier) override;
    void OnDisable() override;

    // The money's banner closes and the short "well done" text follows (the player stood on
    // the money while the guide waited for it).
    void OpenTutorial();
    // The money's banner, half a second after the fish went in.
    void OpenGuide();

    ContainersPierBehavior* Pier() const { return pierBehavior.Get(); }
    // Up to the boat part the lesson offers the dock's first zones itself.
    bool HoldsProgressionZones() const override {
        return IsInitialised() && IsActive() && !IsFinished() && Progress() <= STAGE_SHIP_UPGRADING;
    }

protected:
    void OnTutorialStarted(int step) override;
    void OnTutorialFinished() override;

private:
    void StartFishDelivering();
    void HideFirstSteps(bool withWorkers);
    void OnPlayerPickedAllFishes();
    void OnPlayerDeliveredAllFishes();
    void OnMoneyPickedUp();
    void OnWorkerHired();
    void OnShipUpgraded();
    void OnEnteredUpgradesZone();
    void OnPlayerUpgraded();
    void OnNewLevelReached();
    void WaitForWorkers();
    void TeachPlayerUpgrade();
    void FocusBoothEntrance();
    void PauseInterstitial();
    UIGame* GameUI() const;
    void StopListening();

    // Guide text n (1 to 5): shown when the guide has reached it and it is not done; with a
    // line from the player to the text's point unless told otherwise.
    void ShowGuide(int n, bool withLine = true);
    // Its bookkeeping once done: the guide moves on and the banner goes.
    void CompleteGuide(int n);

    engine::Ref<ContainersPierBehavior> pierBehavior;
    const KPTOOL::TitleConfig* titleConfig = nullptr;
    Listening stackFilled, stackEmptied, moneyPicked, workersBought, shipInstalled, entranceEntered, playerUpgraded,
        levelIncreased;
    std::shared_ptr<TweenCase> guideCase;
};

}  // namespace Brightwell::HarborFalcon
