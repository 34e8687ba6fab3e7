#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/reflect/AssetRef.h"
#include "framework/colors/ColorPresetsDatabase.h"
#include "framework/core/Event.h"

namespace Brightwell {

// Reskins the scene: selecting a preset writes its colours and textures into the shared
// materials it references, so everything drawn with them changes at once. Image references
// are kept for the authoring tool; selecting does not touch them.
class ColorsModuleController final : public engine::Component {
public:
    using OnPresetLoaded = Event<const ColorsPreset&>;
    static inline OnPresetLoaded OnPresetLoadedEvent;

    static constexpr const char* kEmission = "_EMISSION";

    engine::AssetRef<ColorPresetsDatabase> colorPresetsDatabase;
    std::int32_t selectedPreset = 0;
    std::vector<MaterialReference> materialReferences;
    std::vector<UIImageReference> uIImageReferences;
    std::vector<TextureReference> textureReferences;

    static ColorsModuleController* Instance();
    static void ResetState();

    void OnEnable() override;
    void OnDestroy() override;

    // The index clamped into the presets; a reference whose preset entry is missing is an
    // authoring slip, warned about and skipped. Nothing without presets.
    void SelectPreset(std::int32_t index);
    // The preset of the level number modulo the preset count (the sign kept, so it clamps to 0).
    static void LoadPresetByLevel(std::int32_t level);
    static void LoadRandomPreset();

    template <class V>
    void Fields(V& v) {
        v("colorPresetsDatabase", colorPresetsDatabase);
        v("selectedPreset", selectedPreset);
        v("materialReferences", materialReferences);
        v("uIImageReferences", uIImageReferences);
        v("textureReferences", textureReferences);
    }

private:
    std::int32_t PresetCount() const;
};

void RegisterColorPresetTypes();

}  // namespace Brightwell
