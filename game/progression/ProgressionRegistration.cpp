/*
 * Binds the progression classes to the text names by which data refers to them, in one function
 * that has to run before that data is loaded. Scene components, data assets and save records each
 * go to a registry of their own.
 */
#include "game/progression/ProgressionRegistration.h"
#include "game/progression/TableSettings.h"

#include "engine/reflect/ComponentRegistry.h"
#include "engine/reflect/DataAssetRegistry.h"
#include "engine/storage/RecordFile.h"
#include "framework/save/SaveRecordRegistry.h"
#include "game/progression/DummyLockedIndicator.h"
#include "game/progression/ExperienceController.h"
#include "game/progression/ExperienceDatabase.h"
#include "game/progression/ExperienceSave.h"
#include "game/progression/LockedByXPIndicatorCanvas.h"
#include "game/progression/LockedByXpIndicatorSign.h"
#include "game/progression/LockedByXpIndicatorTravel.h"
#include "game/progression/UpgradesProgressionDatabase.h"

namespace Brightwell::HarborFalcon {

// A new type needs its line here, in the registry that matches its base class. The quoted names
// are plain strings that the compiler does not compare with the class names, so renaming a class
// leaves its registered name as it was, while changing the string breaks the link to data that
// uses it.
void RegisterProgressionTypes() {
    using engine::ComponentRegistry;
    using engine::DataAssetRegistry;
    ComponentRegistry::Register<ExperienceController>("ExperienceController");
    DataAssetRegistry::Register<ExperienceDatabase>("ExperienceDatabase");
    DataAssetRegistry::Register<TablesDatabase>("TablesDatabase");
    DataAssetRegistry::Register<UpgradesProgressionDatabase>("UpgradesProgressionDatabase");
    ComponentRegistry::Register<LockedByXPIndicatorCanvas>("LockedByXPIndicatorCanvas");
    ComponentRegistry::Register<LockedByXpIndicatorSign>("LockedByXpIndicatorSign");
    ComponentRegistry::Register<LockedByXpIndicatorTravel>("LockedByXpIndicatorTravel");
    ComponentRegistry::Register<DummyLockedIndicator>("DummyLockedIndicator");
    // The tag is in every save file from now on: never change it.
    SaveRecordRegistry::Register<ExperienceSave>("ExperienceSave", engine::FourCC("EXPS"));
}

}  // namespace Brightwell::HarborFalcon
