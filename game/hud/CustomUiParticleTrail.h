#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/reflect/AssetRef.h"
#include "engine/ui/RectTransform.h"
#include "framework/pool/Pool.h"
#include "game/hud/CustomUIParticle.h"

namespace Brightwell::HarborFalcon {

// A small particle emitter on the interface canvas: while playing it sheds particles from its
// emission point, spread round its direction of motion; once stopped it lets them die out and, when
// told to, goes back to its pool with the last of them. Used by the experience stars.
class CustomUiParticleTrail final : public engine::Component {
public:
    engine::AssetRef<CustomUIParticleSettings> settings;
    engine::Ref<engine::RectTransform> targetRect;  // its anchored position is the emission point

    bool IsPlaying = false;
    bool DisableWhenReady = false;
    engine::Vector3 NormalizedVelocity;

    void Awake() override;
    void LateUpdate() override;

    // A new emission: nothing owed from the time before.
    void Init();
    void SetPool(Pool* pool) { particlePool = pool; }
    engine::Vector2 AnchoredPos() const;
    void SetAnchoredPos(engine::Vector2 p);
    const std::vector<engine::Ref<CustomUIParticle>>& Particles() const { return particles; }

    template <class V>
    void Fields(V& v) {
        v("settings", settings);
        v("targetRect", targetRect);
    }

private:
    Pool* particlePool = nullptr;
    float spawnRate = 0.05f;
    float lastSpawnTime = 0;
    std::vector<engine::Ref<CustomUIParticle>> particles;
};

}  // namespace Brightwell::HarborFalcon
