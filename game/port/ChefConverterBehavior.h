#pragma once

#include "engine/core/Object.h"
#include "engine/render/ParticleSystem.h"
#include "game/port/ChefStationBehavior.h"
#include "game/port/ConverterUpgrade.h"

namespace Brightwell::HarborFalcon {

// The food place's fillet station: the chef takes the dock's fish one by one, cuts each when
// the knife comes down (the knife-hit effect, played by the chef's cutting clip) and every
// `conversionRate` fish make one fillet on the output pile.
class ChefConverterBehavior final : public ChefStationBehavior {
public:
    // The chef's cutting clip calls this when the knife hits the board.
    static constexpr const char* KNIFE_HIT_EVENT = "KnifeHit";
    // The longest wait for the knife when the chef's clip has no length.
    static constexpr float DEFAULT_KNIFE_WAIT = 1.0f;

    engine::Ref<engine::ParticleSystem> knifeHitParticle;

    void Awake() override;

    void Init(EntityStorageExtractorBehavior* intakeZone, ResourceType ingredient, ResourceType product,
              const ConverterUpgradeStage* stage);
    // The dock's fish changed: the station takes the new fish, and the fish it holds become
    // fish of the new kind.
    void UpdateResources(ResourceType ingredient, ResourceType product);
    void Clear() override;

    const ConverterUpgradeStage* UpgradeStage() const { return upgrade; }
    ResourceBehavior* FinalProductResource() const { return finalProductResource.Get(); }
    ResourcePileExtractorBehavior* ProductExtractor() const;

    template <class V>
    void Fields(V& v) {
        StationFields(v, "productStorage", "productExtractor", "productsFullIndicator");
        v("knifeHitParticle", knifeHitParticle);
    }

protected:
    engine::Routine Cut(ResourceBehavior* fish) override;
    float StageDuration() const override;

private:
    // The knife's hit, or the end of the chef's current clip when the hit never comes (a
    // clip without its event must not stop the station for good).
    engine::Routine WaitForKnife();
    float KnifeWaitLimit() const;

    const ConverterUpgradeStage* upgrade = nullptr;  // upgrade assets live for the whole run
    engine::Ref<ResourceBehavior> finalProductResource;
};

}  // namespace Brightwell::HarborFalcon
