#pragma once

#include <cstdint>

#include "engine/reflect/EnumNames.h"

namespace Brightwell::HarborFalcon {

// Which scripted tutorial a component is. The member names are part of the save file (each
// tutorial's record is named after its member), so never rename one.
enum class TutorialID : std::int32_t {
    None = 0,
    FirstDock = 1,       // the container dock's onboarding
    SecondDock = 2,      // the market dock's onboarding
    ThirdDock = 3,       // the food-place dock's onboarding
    Hoverboard = 4,      // the first hoverboard offer
    Coincan = 5,         // the first money-can offer
    Fishing = 6,         // the fishing introduction
    PlayerUpgrades = 7,  // reserved: no tutorial carries it
};

}  // namespace Brightwell::HarborFalcon

ENGINE_ENUM_NAMES(Brightwell::HarborFalcon::TutorialID, {Brightwell::HarborFalcon::TutorialID::None, "None"},
                  {Brightwell::HarborFalcon::TutorialID::FirstDock, "FirstDock"},
                  {Brightwell::HarborFalcon::TutorialID::SecondDock, "SecondDock"},
                  {Brightwell::HarborFalcon::TutorialID::ThirdDock, "ThirdDock"},
                  {Brightwell::HarborFalcon::TutorialID::Hoverboard, "Hoverboard"},
                  {Brightwell::HarborFalcon::TutorialID::Coincan, "Coincan"},
                  {Brightwell::HarborFalcon::TutorialID::Fishing, "Fishing"},
                  {Brightwell::HarborFalcon::TutorialID::PlayerUpgrades, "PlayerUpgrades"})
