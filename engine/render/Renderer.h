#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/reflect/AssetRef.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"

namespace engine {

// Base of everything that puts geometry on screen: the shared material it is drawn with, its
// per-renderer property overrides, and whether a camera saw it last frame. Switching a renderer
// off is the component's enabled flag.
class Renderer : public Component {
public:
    Material* SharedMaterial() const { return sharedMaterial_.Get(); }
    const std::shared_ptr<Material>& SharedMaterialPtr() const { return sharedMaterial_.Shared(); }
    void SetSharedMaterial(std::shared_ptr<Material> material) {
        std::string path = material ? material->Path() : std::string();
        sharedMaterial_ = AssetRef<Material>(std::move(path), std::move(material));
    }

    // Copies the renderer's overrides into `out` (empty when it has none).
    void GetPropertyBlock(MaterialPropertyBlock& out) const { out = propertyBlock_; }
    void SetPropertyBlock(const MaterialPropertyBlock& block) { propertyBlock_ = block; }
    bool HasPropertyBlock() const { return !propertyBlock_.IsEmpty(); }

    // Seen by a camera in the last rendered frame. The render back end's culling sets the flag;
    // headless runs keep it set, so everything counts as seen. A switched-off renderer is never
    // seen.
    bool IsVisible() const { return isVisible_ && IsActiveAndEnabled(); }
    void SetVisible(bool visible) { isVisible_ = visible; }

    // Every enabled renderer of every world, in creation order: what the frame draws.
    static const std::vector<Renderer*>& Enabled();
    void OnEnable() override;
    void OnDisable() override;

    template <class V>
    void Fields(V& v) {
        v("sharedMaterial", sharedMaterial_);
    }

protected:
    Renderer() = default;

private:
    AssetRef<Material> sharedMaterial_;
    MaterialPropertyBlock propertyBlock_;
    bool isVisible_ = true;
};

}  // namespace engine
