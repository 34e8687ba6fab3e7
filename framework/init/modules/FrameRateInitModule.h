/*
 * Holds the authored frame-rate choices and passes them to a field visitor, while CreateComponent
 * reports success without reading them.
 */
#pragma once

#include <cstdint>

#include "engine/reflect/EnumNames.h"
#include "framework/init/InitModule.h"

namespace Brightwell {

// Frame-rate settings; the module only looks at the display's refresh rate and changes
// nothing, so the fields are authored but unused.
class FrameRateInitModule final : public InitModule {
public:
    // Each value is the rate itself, so a cast to int32_t gives the number directly (Rate90 gives
    // 90) with no lookup table.
    enum class AllowedFrameRates : int32_t {
        Rate30 = 30,
        Rate60 = 60,
        Rate90 = 90,
        Rate120 = 120,
    };

    FrameRateInitModule() { moduleName = "Frame Rate Manager"; }

    bool setFrameRateAutomatically = false;
    AllowedFrameRates defaultFrameRate = AllowedFrameRates::Rate60;
    AllowedFrameRates batterySaveFrameRate = AllowedFrameRates::Rate30;

    bool CreateComponent(Initialiser&) override { return true; }

    template <class V>
    void Fields(V& v) {
        InitModule::Fields(v);
        v("setFrameRateAutomatically", setFrameRateAutomatically);
        v("defaultFrameRate", defaultFrameRate);
        v("batterySaveFrameRate", batterySaveFrameRate);
    }
};

}  // namespace Brightwell

// Ties each enumerator to its text name. A new rate needs an entry here as well as in the enum,
// and the full names are needed because this sits outside the namespace.
ENGINE_ENUM_NAMES(Brightwell::FrameRateInitModule::AllowedFrameRates,
                  {Brightwell::FrameRateInitModule::AllowedFrameRates::Rate30, "Rate30"},
                  {Brightwell::FrameRateInitModule::AllowedFrameRates::Rate60, "Rate60"},
                  {Brightwell::FrameRateInitModule::AllowedFrameRates::Rate90, "Rate90"},
                  {Brightwell::FrameRateInitModule::AllowedFrameRates::Rate120, "Rate120"})
