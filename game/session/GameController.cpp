#include "game/session/GameController.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "framework/save/SaveController.h"
#include "framework/tween/Tween.h"
#include "game/hud/UIOfflineIncome.h"
#include "game/session/UpgradesNTesting.h"
#include "kits/oriel/OrielKit.h"
#include "services/analytics/AnalyticsController.h"
#include "services/meta/store/MetaServices.h"
#include "services/remote/InterstitialNTesting.h"
#include "services/remote/NTesting.h"
#include "services/stats/SessionStats.h"

namespace Brightwell {

using HarborFalcon::AnalyticsController;
using HarborFalcon::NTesting;
using kits::oriel::OrielKit;

engine::Ref<GameController> GameController::instance;

namespace {

float ScaledTime() { return static_cast<float>(engine::Time::TimeAsDouble()); }

// Start-up cannot go on without the service: the error names the reference and the step.
template <class T>
bool Present(const engine::Ref<T>& reference, const char* name, int step) {
    if (reference) return true;
    engine::Log::ErrorF("[Game Controller]: {} is missing! Start-up stopped at step {}.", name, step);
    return false;
}

}  // namespace

const std::string& GameController::BuildId() {
    static const std::string none;
    GameController* controller = instance.Get();
    return controller ? controller->buildId : none;
}

GameController* GameController::Instance() { return instance.Get(); }

void GameController::SaveInfo() { SaveController::Info(); }

void GameController::Awake() { StartUp(); }

// Each step relies on the ones before it, so the order is the contract.
void GameController::StartUp() {
    instance = this;  // 1

    SaveController::SetBuildId(buildId);
    SaveController::Initialise(ScaledTime(), false);  // 2

    AnalyticsController::Initialise();                                                    // 3
    NTesting::Initialise();                                                               // 4
    NTesting::InvokeOrSubscribe(std::make_shared<HarborFalcon::InterstitialNTesting>());  // 5
    HarborFalcon::SessionStats::Init();                                                   // 6

    if (!Present(poolManager, "poolManager", 7)) return;
    poolManager->Initialise();
    if (!Present(particlesController, "particlesController", 8)) return;
    particlesController->Initialise();
    if (!Present(videoPreviewController, "videoPreviewController", 9)) return;
    videoPreviewController->Initialise();
    if (!Present(currenciesController, "currenciesController", 10)) return;
    if (!Present(currenciesUIController, "currenciesUIController", 10)) return;
    currenciesController->Initialise(currenciesUIController.Get());
    if (!Present(floatingTextController, "floatingTextController", 11)) return;
    floatingTextController->Inititalise();
    if (!Present(upgradesController, "upgradesController", 12)) return;
    upgradesController->Initialise();
    if (!Present(storeController, "storeController", 13)) return;
    storeController->Init();
    if (!Present(experienceController, "experienceController", 14)) return;
    experienceController->Init();
    if (!Present(tutorialController, "tutorialController", 15)) return;
    tutorialController->Initialise();

    NTesting::InvokeOrSubscribe(std::make_shared<HarborFalcon::UpgradesNTesting>());  // 16

    if (!Present(levelController, "levelController", 17)) return;
    levelController->Initialise();
    if (!Present(player, "player", 18)) return;
    player->Initialise();
    // The meta store's services, once the game is up: subscriptions, restores, the local store.
    OrielGames::Internal::MetaSystems::MetaServices::Init();

    WaitForKit();  // 19
}

void GameController::WaitForKit() {
    kits::oriel::IAdvertising& kit = OrielKit::Advertising();
    if (kit.IsInitialized()) {
        OnOrielInitialized();
        return;
    }
    subscribedKit = &kit;
    // Through a reference: the kit may outlive this scene.
    engine::Ref<GameController> self(this);
    kitSubscription = kit.Events().initialized.Add([self] {
        if (GameController* controller = self.Get()) controller->OnOrielInitialized();
    });
}

void GameController::LeaveKit() {
    if (kitSubscription && subscribedKit == &OrielKit::Advertising())
        subscribedKit->Events().initialized.Remove(kitSubscription);
    kitSubscription = 0;
    subscribedKit = nullptr;
}

void GameController::OnOrielInitialized() {
    if (orielInitialized) return;  // a kit that reports ready twice must not replay twice
    orielInitialized = true;
    LeaveKit();
    OrielKit::Analytics().GameplayStarted();
    AnalyticsController::OnServicesInitialised();
}

void GameController::Update() {
    SaveController::UpdateTime(ScaledTime());
    HarborFalcon::SessionStats::UpdateSessionTime(ScaledTime());
}

void GameController::OnApplicationFocus(bool focused) {
    // Quitting and pausing have no handler of their own: on desktop both arrive as focus loss.
    if (!focused) {
        // The offline-income page is hidden nearly always, so it does not hear the focus go.
        HarborFalcon::UIOfflineIncome::SaveGameClosedTime();
        // The stored preferences reach the disk only when saved: the settings and the closed
        // time would otherwise be lost with the process.
        SaveController::SaveAllNow();
    }
}

void GameController::OnDestroy() {
    LeaveKit();
    // Stops the routines the runner hosts, the autosave among them, and every running tween.
    Tween::DestroyObject();
}

}  // namespace Brightwell
