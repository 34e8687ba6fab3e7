#include "bridge/kptool/AutoPlaqueManager.h"

#include "bridge/kptool/ISeaParcelScreens.h"
#include "engine/core/GameObject.h"
#include "framework/core/Collaborator.h"

namespace KPTOOL {

namespace {
ISeaParcelScreens* Screens() { return Brightwell::Collaborator<ISeaParcelScreens>::Get(); }
}  // namespace

engine::Routine AutoPlaqueManager::SetAutoPlaque() {
    engine::Ref<engine::GameObject> rewardWindow;
    engine::Ref<engine::GameObject> gameScreen;
    auto windowClosed = [&rewardWindow] { return !rewardWindow || !rewardWindow->ActiveInHierarchy(); };
    for (;;) {
        // The screens come with the game scene: look every few seconds until both are there.
        // They are kept from then on; should one go (a page unloaded), they are looked for again.
        while (!rewardWindow || !gameScreen) {
            co_await engine::Wait::RealSeconds(kPollSeconds);
            if (ISeaParcelScreens* screens = Screens()) {
                if (engine::GameObject* window = screens->RewardWindow()) rewardWindow = window;
                gameScreen = screens->GameScreen();
            }
        }
        co_await engine::Wait::RealSeconds(IsPlaqueTime);
        co_await engine::Wait::Until(windowClosed);
        if (!rewardWindow || !gameScreen) continue;
        ISeaParcelScreens* screens = Screens();
        if (screens && !screens->StoreOpen()) screens->OpenSeaParcel(gameScreen.Get());
        // The interval counts from the moment the player closed the window.
        co_await engine::Wait::Until(windowClosed);
    }
}

void AutoPlaqueManager::ShowPlaque() { StartRoutine(SetAutoPlaque()); }

}  // namespace KPTOOL
