#pragma once

#include "engine/reflect/AssetRef.h"
#include "framework/dailyreward/DailyRewardSettings.h"
#include "framework/init/InitModule.h"

namespace Brightwell {

// Adds the daily reward service to the initialiser's object.
class DailyRewardInitModule final : public InitModule {
public:
    DailyRewardInitModule() { moduleName = "Daily Reward"; }

    engine::AssetRef<DailyRewardSettings> settings;

    // A missing settings asset ends module creation here.
    bool CreateComponent(Initialiser& initialiser) override;

    template <class V>
    void Fields(V& v) {
        InitModule::Fields(v);
        v("settings", settings);
    }
};

}  // namespace Brightwell
