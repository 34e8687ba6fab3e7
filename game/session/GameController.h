#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "framework/currencies/CurrenciesController.h"
#include "framework/currencies/CurrenciesUIController.h"
#include "framework/particles/ParticlesController.h"
#include "framework/pool/PoolManager.h"
#include "framework/store/StoreController.h"
#include "game/characters/PlayerBehavior.h"
#include "game/hud/FloatingTextController.h"
#include "game/hud/VideoPreviewController.h"
#include "game/port/LevelController.h"
#include "game/progression/ExperienceController.h"
#include "game/progression/UpgradesController.h"
#include "game/tutorials/TutorialController.h"

namespace kits::oriel {
class IAdvertising;
}

namespace Brightwell {

// The one object of the game scene that brings the game's services up, in a fixed order, in
// the frame the scene is created: the save first (every later service reads its records from
// it), then analytics and remote tests, pools, effects, money, upgrades, store, experience,
// tutorials, the level and the player. Afterwards it keeps the save's clock running, writes
// the save when the application loses focus, and clears the tween runner (the autosave
// routine with it) when the scene goes away.
//
// A reference that is not set stops start-up at its step with an error naming it; the later
// steps do not run, as they rely on the earlier ones.
class GameController final : public engine::Component {
public:
    // Set on the scene object, in start-up order.
    engine::Ref<PoolManager> poolManager;
    engine::Ref<ParticlesController> particlesController;
    engine::Ref<::VideoPreviewController> videoPreviewController;
    engine::Ref<CurrenciesController> currenciesController;
    engine::Ref<CurrenciesUIController> currenciesUIController;
    engine::Ref<HarborFalcon::UpgradesController> upgradesController;
    engine::Ref<StoreController> storeController;
    engine::Ref<HarborFalcon::LevelController> levelController;
    engine::Ref<HarborFalcon::ExperienceController> experienceController;
    engine::Ref<HarborFalcon::TutorialController> tutorialController;
    engine::Ref<HarborFalcon::PlayerBehavior> player;
    engine::Ref<HarborFalcon::FloatingTextController> floatingTextController;
    // A save written by another build is discarded, so changing this resets every player.
    std::string buildId;

    // The live controller's build identifier; empty while there is none.
    static const std::string& BuildId();
    static GameController* Instance();

    // Logs every save record.
    void SaveInfo();
    // The publisher's advertising and analytics kit is ready: gameplay starts for its
    // analytics and the analytics queued until now are sent. Runs once per controller.
    void OnOrielInitialized();

    void Awake() override;
    void Update() override;
    void OnApplicationFocus(bool focused) override;
    void OnDestroy() override;

    template <class V>
    void Fields(V& v) {
        v("poolManager", poolManager);
        v("particlesController", particlesController);
        v("videoPreviewController", videoPreviewController);
        v("currenciesController", currenciesController);
        v("currenciesUIController", currenciesUIController);
        v("upgradesController", upgradesController);
        v("storeController", storeController);
        v("levelController", levelController);
        v("experienceController", experienceController);
        v("tutorialController", tutorialController);
        v("player", player);
        v("floatingTextController", floatingTextController);
        v("buildId", buildId);
    }

private:
    void StartUp();
    void WaitForKit();
    void LeaveKit();

    static engine::Ref<GameController> instance;

    // The kit whose ready event we listen to; leaving it is only safe while it is installed.
    kits::oriel::IAdvertising* subscribedKit = nullptr;
    int kitSubscription = 0;
    bool orielInitialized = false;
};

}  // namespace Brightwell
