#include "game/tutorials/TutorialRegistration.h"

#include "engine/storage/RecordFile.h"
#include "framework/save/SaveRecordRegistry.h"
#include "game/tutorials/TutorialBaseSave.h"

namespace Brightwell::HarborFalcon {

void RegisterTutorialTypes() {
    // The tag is in every save file from now on: never change it.
    SaveRecordRegistry::Register<TutorialBaseSave>("TutorialBaseSave", engine::FourCC("TUTB"));
}

}  // namespace Brightwell::HarborFalcon
