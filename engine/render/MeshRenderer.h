#pragma once

#include "engine/render/Renderer.h"

namespace engine {

// Draws the object's procedural mesh with its material.
class MeshRenderer final : public Renderer {
public:
    MeshRenderer() = default;

    bool CastShadows() const { return castShadows_; }
    void SetCastShadows(bool on) { castShadows_ = on; }

    template <class V>
    void Fields(V& v) {
        Renderer::Fields(v);
        v("castShadows", castShadows_);
    }

private:
    bool castShadows_ = true;
};

}  // namespace engine
