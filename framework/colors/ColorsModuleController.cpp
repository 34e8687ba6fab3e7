/*
 * Applies a colour preset to the shared materials listed on the controller, then announces it. The
 * static loaders find the current controller through a global reference that OnEnable sets, turn a
 * level or a random draw into an index, and pass it to SelectPreset, which does all the writing.
 * They do nothing until a controller has been enabled.
 */
#include "framework/colors/ColorsModuleController.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Random.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/reflect/DataAssetRegistry.h"

namespace Brightwell {

namespace {
engine::Ref<ColorsModuleController> g_instance;
}  // namespace

ColorsModuleController* ColorsModuleController::Instance() { return g_instance.Get(); }

// The instance and the event are static and outlive any one controller, so both are cleared here,
// dropping every listener.
void ColorsModuleController::ResetState() {
    g_instance = nullptr;
    OnPresetLoadedEvent.Clear();
}

// The controller enabled last becomes the instance.
void ColorsModuleController::OnEnable() { g_instance = this; }

void ColorsModuleController::OnDestroy() {
    // Checked so that destroying an older controller doesn't clear a newer one that has since
    // taken over.
    if (g_instance.Get() == this) g_instance = nullptr;
}

// A missing database counts as zero presets, which lets callers test one number before they
// dereference the asset.
std::int32_t ColorsModuleController::PresetCount() const {
    const ColorPresetsDatabase* db = colorPresetsDatabase.Get();
    return db ? static_cast<std::int32_t>(db->Presets().size()) : 0;
}

void ColorsModuleController::SelectPreset(std::int32_t index) {
    const std::int32_t count = PresetCount();
    if (count == 0) {
        engine::Log::Warning("[Colors Module]: there are no presets to select.");
        return;
    }
    // The early return above guarantees count is at least 1; std::clamp is undefined when its
    // upper bound lies below the lower. With four presets, 9 becomes 3 and -2 becomes 0.
    selectedPreset = std::clamp(index, 0, count - 1);
    const ColorsPreset& preset = colorPresetsDatabase->Presets()[static_cast<std::size_t>(selectedPreset)];

    for (std::size_t i = 0; i < materialReferences.size(); ++i) {
        engine::MeshRenderer* renderer = materialReferences[i].MeshRenderer();
        engine::Material* material = renderer ? renderer->SharedMaterial() : nullptr;
        // The size test also guards the indexing below. One bad reference skips only itself, and
        // the rest are still applied.
        if (i >= preset.MaterialPresetItems().size() || !material) {
            engine::Log::WarningF("[Colors Module]: material reference {} of preset \"{}\" has nothing to recolour.", i,
                                  preset.name);
            continue;
        }
        const MaterialPresetItem& item = preset.MaterialPresetItems()[i];
        material->SetMainColor(item.AlbedoColor());
        if (item.IsEmisionEnabled()) {
            material->SetColor(kEmission, item.EmissionColor());
            material->EnableKeyword(kEmission);
        }
    }
    for (std::size_t i = 0; i < textureReferences.size(); ++i) {
        engine::Material* material = textureReferences[i].Material();
        if (i >= preset.TexturePresetItems().size() || !material) {
            engine::Log::WarningF("[Colors Module]: texture reference {} of preset \"{}\" has nothing to retexture.", i,
                                  preset.name);
            continue;
        }
        material->SetMainTexture(preset.TexturePresetItems()[i].Texture());
    }
    // Raised after both loops, so listeners find the materials already changed. It fires even if
    // some references were skipped, but not when there are no presets.
    OnPresetLoadedEvent.Raise(preset);
}

void ColorsModuleController::LoadPresetByLevel(std::int32_t level) {
    ColorsModuleController* controller = Instance();
    if (!controller) return;
    const std::int32_t count = controller->PresetCount();
    // The test avoids a modulo by zero; passing 0 instead lets SelectPreset log the missing
    // presets.
    controller->SelectPreset(count > 0 ? level % count : 0);
}

void ColorsModuleController::LoadRandomPreset() {
    ColorsModuleController* controller = Instance();
    if (!controller) return;
    // Keeps the upper bound at 1 or more, so without presets the call still reaches SelectPreset
    // and its warning.
    controller->SelectPreset(engine::Random::Range(0, std::max(controller->PresetCount(), 1)));
}

void RegisterColorPresetTypes() {
    engine::ComponentRegistry::Register<ColorsModuleController>("ColorsModuleController");
    engine::DataAssetRegistry::Register<ColorPresetsDatabase>("ColorPresetsDatabase");
}

namespace {
// Exists for its initialiser, which registers ResetState during static initialisation; nothing
// here reads the value.
const bool kStateRegistered =
    engine::ProcessState::Register("ColorsModuleController", &ColorsModuleController::ResetState);
}  // namespace

}  // namespace Brightwell
