#pragma once

#include "engine/reflect/AssetRef.h"
#include "framework/ads/AdsData.h"
#include "framework/init/InitModule.h"

namespace Brightwell {

// Sets up the advert facade with its settings; the first adverts are asked for only after the
// game scene has loaded.
class AdsManagerInitModule final : public InitModule {
public:
    AdsManagerInitModule() { moduleName = "Ads Manager"; }

    engine::AssetRef<AdsData> settings;
    engine::TemplateRef dummyCanvasPrefab;
    bool loadAdOnStart = true;

    bool CreateComponent(Initialiser& initialiser) override;

    template <class V>
    void Fields(V& v) {
        InitModule::Fields(v);
        v("settings", settings);
        v("dummyCanvasPrefab", dummyCanvasPrefab);
        v("loadAdOnStart", loadAdOnStart);
    }
};

}  // namespace Brightwell
