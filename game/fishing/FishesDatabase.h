#pragma once

#include <string>
#include <vector>

#include "engine/reflect/AssetRef.h"
#include "engine/reflect/DataAsset.h"
#include "game/fishing/FishType.h"

namespace Brightwell::HarborFalcon::Fishing {

// One kind of catch: the fish that swims, the one shown in the customer's stack, its icon and
// whether requests may ask for it.
struct FishCase {
    FishType type = FishType::None;
    engine::TemplateRef prefab;
    engine::TemplateRef previewPrefab;
    std::string icon;
    bool canBeRequested = true;

    template <class V>
    void Fields(V& v) {
        v("type", type);
        v("prefab", prefab);
        v("previewPrefab", previewPrefab);
        v("icon", icon);
        v("canBeRequested", canBeRequested);
    }
};

// Every kind of catch but None: fish of other kinds are drawn from the whole enumeration, so
// each kind needs an entry and a pool.
class FishesDatabase final : public engine::DataAsset {
public:
    std::vector<FishCase> fishes;

    const std::vector<FishCase>& Fishes() const { return fishes; }
    // The first entry of the kind, or null.
    const FishCase* Find(FishType type) const;
    // Empty when the kind has none.
    engine::TemplateRef GetPreviewPrefab(FishType type) const;
    std::string GetIcon(FishType type) const;

    template <class V>
    void Fields(V& v) {
        v("fishes", fishes);
    }
};

}  // namespace Brightwell::HarborFalcon::Fishing
