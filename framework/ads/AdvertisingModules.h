#pragma once

#include <cstdint>

#include "engine/reflect/EnumNames.h"

namespace Brightwell {

// The advertising modules the facade knows. Only Dummy and Oriel have a module in this
// edition; every rewarded video goes through the publisher's bridge whatever is chosen.
enum class AdvertisingModules : std::int32_t {
    Disable = 0,
    Dummy = 1,
    AdMob = 2,
    EngineAds = 3,
    IronSource = 4,
    MAX = 5,
    Oriel = 6,
};

}  // namespace Brightwell

ENGINE_ENUM_NAMES(Brightwell::AdvertisingModules, {Brightwell::AdvertisingModules::Disable, "Disable"},
                  {Brightwell::AdvertisingModules::Dummy, "Dummy"}, {Brightwell::AdvertisingModules::AdMob, "AdMob"},
                  {Brightwell::AdvertisingModules::EngineAds, "EngineAds"},
                  {Brightwell::AdvertisingModules::IronSource, "IronSource"},
                  {Brightwell::AdvertisingModules::MAX, "MAX"}, {Brightwell::AdvertisingModules::Oriel, "Oriel"})
