/*
 * Clears the static state of the framework, the outside services, the game and the engine's input
 * and screen in one run of static calls. It takes nothing and returns nothing, and it does not end
 * a running game or destroy a world, which stays with the caller. A service that gains static
 * state needs its own call here, or its values carry over into the next boot.
 */
#pragma once

// The game keeps its services in statics, as one game per process does. Tests that boot the
// whole game more than once in one process start each boot from a clean slate with this.
#include "engine/input/Input.h"
#include "engine/ui/Screen.h"
#include "framework/audio/AudioController.h"
#include "framework/camera/CameraController.h"
#include "framework/camera/TutorialCamera.h"
#include "framework/currencies/CurrenciesController.h"
#include "framework/dailyreward/DailyReward.h"
#include "framework/iap/IAPManager.h"
#include "framework/init/FloatingMessage.h"
#include "framework/init/Initialiser.h"
#include "framework/loading/GameLoadingController.h"
#include "framework/init/SceneLoader.h"
#include "framework/particles/ParticlesController.h"
#include "framework/pool/PoolManager.h"
#include "framework/prefs/PrefsSettings.h"
#include "framework/save/SaveController.h"
#include "framework/tween/Tween.h"
#include "game/characters/PlayerBehavior.h"
#include "game/characters/WorkersManager.h"
#include "game/economy/MoneyStackBehaviour.h"
#include "game/economy/MoneyStackCredit.h"
#include "game/economy/ResourceManager.h"
#include "game/hud/WorldSpaceRaycaster.h"
#include "game/port/DistanceToggle.h"
#include "game/port/LevelController.h"
#include "game/port/MarketPlaceBehavior.h"
#include "game/port/PierUnlockZone.h"
#include "game/port/ShipUpgradeManager.h"
#include "game/port/StallCase.h"
#include "game/progression/ExperienceController.h"
#include "game/progression/UpgradesController.h"
#include "game/progression/UpgradesProgression.h"
#include "game/tutorials/TutorialController.h"
#include "services/ads/AdsManager.h"
#include "services/analytics/AnalyticsController.h"
#include "services/remote/DVR.h"
#include "services/remote/NTesting.h"
#include "services/stats/SessionStats.h"

namespace test_support {

// Call it between two games, before the next one boots, since whatever a boot or a test has set up
// in these services is what gets reset.
inline void ResetGameStatics() {
    using namespace Brightwell;
    using namespace Brightwell::HarborFalcon;
    Tween::ResetState();
    Initialiser::ResetState();
    GameLoadingController::ResetState();
    SceneLoader::ResetState();
    AudioController::ResetState();
    PrefsSettings::ResetState();
    DailyReward::ResetState();
    FloatingMessage::ResetState();
    IAPManager::ResetState();
    ParticlesController::ResetState();
    CameraController::ResetState();
    PoolManager::ResetState();
    CurrenciesController::ResetState();
    SaveController::Reset();
    AdsManager::ResetState();
    AnalyticsController::ResetState();
    NTesting::ResetState();
    DVR::ResetState();
    SessionStats::ResetState();
    UpgradesController::ResetState();
    UpgradesProgression::ResetState();
    // Level and points are set through static calls, as FinishFirstWorld does, so they do not go
    // away with a world.
    ExperienceController::ResetState();
    // The database handed to Initialise belongs to the earlier run; the next one has to initialise
    // the manager again before using it.
    ResourceManager::Reset();
    MoneyStackBehaviour::ResetState();
    MoneyStackCredit::ResetState();
    DistanceToggle::ResetState();
    WorldSpaceRaycaster::ResetState();
    PierUnlockZone::ResetState();
    ShipUpgradeManager::ResetState();
    // HeadlessGameTest waits for a boot by polling the static IsLevelLoaded; an answer left from
    // the last game would end that wait at once.
    LevelController::ResetState();
    MarketPlaceBehavior::ResetState();
    StallCase::ResetState();
    // Instance is reached statically too, and a leftover pointer would pass a null check although
    // its world is gone.
    PlayerBehavior::ResetState();
    WorkersManager::ResetState();
    TutorialCamera::ResetState();
    // Choose whether tutorials are skipped after this reset, the order HeadlessGameTest keeps with
    // its own, so that the choice reaches the boot.
    TutorialController::ResetState();
    // Presses are injected statically, so one without its release could otherwise reach the next
    // game.
    engine::Input::Reset();
    // Thumb positions are worked out from the screen size: a width of 1000 puts the walking thumb
    // at x 500.
    engine::Screen::Reset();
}

}  // namespace test_support
