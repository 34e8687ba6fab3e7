#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/reflect/AssetRef.h"
#include "engine/render/ParticleSystem.h"
#include "game/port/DockPartBehavior.h"

namespace Brightwell::HarborFalcon {

// A visual tier template with where the dock's workers stand on it.
struct PierVisualsData {
    engine::TemplateRef prefab;
    engine::Vector3 workersLocalPosition;

    template <class V>
    void Fields(V& v) {
        v("prefab", prefab);
        v("workersLocalPosition", workersLocalPosition);
    }
};

// The look of a dock at one tier, with its walkable parts. The dock shows and hides its object
// with the rest of its scenery; with animation, Init raises the tier out of the water and then
// rebuilds the navigation mesh.
class PierVisualsTier final : public engine::Component {
public:
    static constexpr float RISE_FROM_HEIGHT = -4.0f;
    static constexpr float RISE_TIME = 0.3f;

    // Authored.
    std::int32_t visualsLevel = 0;
    std::vector<engine::Ref<DockPartBehavior>> dockParts;
    engine::Ref<engine::ParticleSystem> shineParticle;

    void Init(bool animate);
    std::int32_t VisualsLevel() const { return visualsLevel; }

    template <class V>
    void Fields(V& v) {
        v("visualsLevel", visualsLevel);
        v("dockParts", dockParts);
        v("shineParticle", shineParticle);
    }
};

}  // namespace Brightwell::HarborFalcon
