#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "framework/tween/TweenCase.h"
#include "game/port/UpgradePurchaseZoneBehavior.h"

namespace Brightwell::HarborFalcon {

class FishingRodUpgrade;

// The rod stand on the pier with its own purchase zone for the rod upgrade; it shows the
// current stage's rod and swaps it when the upgrade advances.
class FishingRodPlaceBehavior final : public engine::Component {
public:
    static constexpr float SHOW_TIME = 0.4f;
    static constexpr float SWAP_TIME = 0.3f;
    static inline const engine::Vector3 TEXT_OFFSET{-2.0f, 9.0f, 0.0f};

    engine::Ref<UpgradePurchaseZoneBehavior> upgradeZone;
    engine::Ref<engine::Transform> barrel;
    engine::Ref<engine::ParticleSystem> spawnParticle;

    template <class V>
    void Fields(V& v) {
        v("upgradeZone", upgradeZone);
        v("barrel", barrel);
        v("spawnParticle", spawnParticle);
    }

    void OnDestroy() override;

    void Init(bool isLocked, bool showInstant);
    void Show(bool instant);
    void Hide(bool instant);
    void SwapRodVisuals(bool instant);
    void SpawnRodVisuals();
    void OnFishingRodUpgraded();

    engine::GameObject* RodVisuals() const { return rodVisuals.Get(); }
    FishingRodUpgrade* Upgrade() const;

private:
    engine::Ref<engine::GameObject> rodVisuals;
    std::shared_ptr<TweenCase> scaleCase;
    std::uint64_t upgradedHandle = 0;
    bool initialised = false;
};

}  // namespace Brightwell::HarborFalcon
