#include "game/tutorials/TutorialRegistration.h"

#include "engine/storage/RecordFile.h"
#include "framework/save/SaveRecordRegistry.h"
#include "game/characters/MarketCustomersSpawner.h"
#include "game/tutorials/ITutorial.h"
#include "game/tutorials/TutorialBaseSave.h"
#include "game/tutorials/TutorialController.h"

namespace Brightwell::HarborFalcon {

void RegisterTutorialTypes() {
    // The tag is in every save file from now on: never change it.
    SaveRecordRegistry::Register<TutorialBaseSave>("TutorialBaseSave", engine::FourCC("TUTB"));
    MarketCustomersSpawner::tutorialGate = [] {
        // Without the market dock's tutorial (the registry logs it) nothing would ever open the
        // gate, so the market gets its customers from the start.
        const ITutorial* tutorial = TutorialController::GetTutorial(TutorialID::SecondDock);
        return !tutorial || tutorial->IsFinished() || tutorial->Progress() > 0;
    };
}

}  // namespace Brightwell::HarborFalcon
