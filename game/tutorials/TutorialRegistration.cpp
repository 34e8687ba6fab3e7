#include "game/tutorials/TutorialRegistration.h"

#include "engine/reflect/ComponentRegistry.h"
#include "engine/storage/RecordFile.h"
#include "framework/core/Collaborator.h"
#include "framework/save/SaveRecordRegistry.h"
#include "game/characters/IMarketCustomersGate.h"
#include "game/tutorials/FirstDockTutorial.h"
#include "game/tutorials/FishingTutorial.h"
#include "game/tutorials/HoverboardTutorial.h"
#include "game/tutorials/ITutorial.h"
#include "game/tutorials/SecondDockTutorial.h"
#include "game/tutorials/ThirdDockTutorial.h"
#include "game/progression/TutorialBaseSave.h"
#include "game/tutorials/TutorialController.h"

namespace Brightwell::HarborFalcon {

namespace {
// The market dock's tutorial holds the first market customers back until it has left its
// first step.
class MarketCustomersGate final : public IMarketCustomersGate {
public:
    bool IsGateOpen() const override {
        // Without the market dock's tutorial (the registry logs it) nothing would ever open the
        // gate, so the market gets its customers from the start.
        const ITutorial* tutorial = TutorialController::GetTutorial(TutorialID::SecondDock);
        return !tutorial || tutorial->IsFinished() || tutorial->Progress() > 0;
    }
};
}  // namespace

void RegisterTutorialTypes() {
    // The tag is in every save file from now on: never change it.
    SaveRecordRegistry::Register<TutorialBaseSave>("TutorialBaseSave", engine::FourCC("TUTB"));
    engine::ComponentRegistry::Register<FishingTutorial>("FishingTutorial");
    // The dock tutorials, placed in the worlds' scenes.
    engine::ComponentRegistry::Register<FirstDockTutorial>("FirstDockTutorial");
    engine::ComponentRegistry::Register<SecondDockTutorial>("SecondDockTutorial");
    engine::ComponentRegistry::Register<ThirdDockTutorial>("ThirdDockTutorial");
    static MarketCustomersGate gate;
    Collaborator<IMarketCustomersGate>::Register(&gate);
    RegisterOfferTutorialTypes();
}

}  // namespace Brightwell::HarborFalcon
