/*
 * Lets the bridge reach the game's screens through an interface instead of including their
 * classes. One stateless object looks each screen up afresh on every call, so no page pointer is
 * kept here across scenes; AnswerSeaParcelScreens registers that object with Collaborator and
 * Unanswer takes it back.
 */
#include "game/session/SeaParcelScreens.h"

#include "bridge/kptool/ISeaParcelScreens.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/core/World.h"
#include "framework/core/Collaborator.h"
#include "framework/ui/UIController.h"
#include "game/hud/UIGame.h"
#include "game/hud/UIRewardWindow.h"
#include "game/hud/UIStore.h"

namespace Brightwell::HarborFalcon {

namespace {

class SeaParcelScreens final : public KPTOOL::ISeaParcelScreens {
public:
    engine::GameObject* RewardWindow() override {
        // With no pages linked the answer is null and GetPage is not called.
        if (UIController::PagesLink().empty()) return nullptr;
        UIRewardWindow* window = UIController::GetPage<UIRewardWindow>();
        return window ? window->GetGameObject() : nullptr;
    }
    engine::GameObject* GameScreen() override {
        engine::World* world = engine::World::Current();
        UIGame* screen = world ? world->FindObjectOfType<UIGame>() : nullptr;
        return screen ? screen->GetGameObject() : nullptr;
    }
    bool StoreOpen() override {
        engine::World* world = engine::World::Current();
        return world && world->FindObjectOfType<UIStore>() != nullptr;
    }
    // Null, or an object without a UIGame, does nothing.
    void OpenSeaParcel(engine::GameObject* gameScreen) override {
        if (UIGame* screen = gameScreen ? gameScreen->GetComponent<UIGame>() : nullptr)
            screen->OnHaiShangButtonClicked();
    }
};

SeaParcelScreens answer;

void Unanswer() { Collaborator<KPTOOL::ISeaParcelScreens>::Unregister(&answer); }
// The constant exists for its initialiser, which hands Unanswer to ProcessState during static
// initialisation.
const bool kStateRegistered = engine::ProcessState::Register("SeaParcelScreens", &Unanswer);

}  // namespace

void AnswerSeaParcelScreens() { Collaborator<KPTOOL::ISeaParcelScreens>::Register(&answer); }

}  // namespace Brightwell::HarborFalcon
