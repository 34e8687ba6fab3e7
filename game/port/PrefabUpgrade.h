#pragma once

#include "engine/reflect/AssetRef.h"
#include "game/progression/BaseUpgradeStage.h"
#include "game/progression/Upgrade.h"

namespace Brightwell::HarborFalcon {

// A stage that only carries a template object beside the common stage fields.
class PrefabStage : public BaseUpgradeStage {
public:
    engine::TemplateRef prefab;

    template <class V>
    void Fields(V& v) {
        BaseUpgradeStage::Fields(v);
        v("prefab", prefab);
    }
};

// An upgrade whose stages swap a template; it needs no set-up of its own.
class PrefabUpgrade : public Upgrade<PrefabStage> {
public:
    void Initialise() override {}
};

}  // namespace Brightwell::HarborFalcon
