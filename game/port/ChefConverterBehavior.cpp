/*
 * Converts ingredients into a product in step with the chef's knife. Cut first waits for the knife
 * hit, which a message from the animation shows by playing a particle effect, then swaps the
 * ingredient for the product and runs the progress. The product is held in finalProductResource
 * across calls until conversionRate ingredients are used, and then goes to the output storage.
 */
#include "game/port/ChefConverterBehavior.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/economy/ResourcePileExtractorBehavior.h"

namespace Brightwell::HarborFalcon {

void ChefConverterBehavior::Awake() {
    RegisterMessageHandler(KNIFE_HIT_EVENT, [this](const std::string&) {
        if (engine::ParticleSystem* hit = knifeHitParticle.Get()) hit->Play();
    });
}

void ChefConverterBehavior::Init(EntityStorageExtractorBehavior* zone, ResourceType ingredient, ResourceType product,
                                 const ConverterUpgradeStage* stage) {
    upgrade = stage;
    InitStation(zone, ingredient, product);
}

void ChefConverterBehavior::UpdateResources(ResourceType ingredient, ResourceType product) {
    SetResourceTypes(ingredient, product);
    StorageBehavior* in = ingredientsStorage.Get();
    // Read before Clear, since the refill needs the old count: 3 ingredients of the old type give
    // way to a refill of 3.
    const std::int32_t held = in ? in->Count() : 0;
    if (held <= 0) return;
    in->Clear();
    FillInStorage(held);
}

void ChefConverterBehavior::Clear() {
    ChefStationBehavior::Clear();
    Release(finalProductResource);
}

ResourcePileExtractorBehavior* ChefConverterBehavior::ProductExtractor() const {
    return dynamic_cast<ResourcePileExtractorBehavior*>(outputExtractor.Get());
}

float ChefConverterBehavior::StageDuration() const {
    return upgrade ? upgrade->IngredientConvertDuration() : ConverterUpgradeStage::DEFAULT_CONVERT_DURATION;
}

float ChefConverterBehavior::KnifeWaitLimit() const {
    const engine::Animator* chef = chiefAnimator.Get();
    // A missing animator or a clip length that is not positive leads to the default wait, so the
    // limit does not become zero or negative through them.
    const float clip = chef ? chef->StateLength(chef->CurrentStateName()) : -1.0f;
    return clip > 0 ? clip : DEFAULT_KNIFE_WAIT;
}

engine::Routine ChefConverterBehavior::WaitForKnife() {
    const double start = engine::Time::TimeAsDouble();
    const float limit = KnifeWaitLimit();
    engine::Ref<engine::ParticleSystem> hit = knifeHitParticle;
    // Ends at the first sign of the effect or at the time limit, whichever comes first. Without a
    // particle system the full limit passes, so cutting still goes on.
    while (!(hit && hit->IsPlaying()) && engine::Time::TimeAsDouble() - start < limit)
        co_await engine::Wait::NextFrame();
}

engine::Routine ChefConverterBehavior::Cut(ResourceBehavior*) {
    engine::RoutineHandle knife = StartRoutine(WaitForKnife());
    co_await engine::Wait::For(knife);
    // The product appears with the first ingredient of a batch, and later ingredients reuse it.
    if (ingredientsProcessed == 0) finalProductResource = MakeProductAtCuttingPoint(productResourceType);
    Release(processedResource);

    float remaining = ConversionDuration();
    const float total = remaining;
    while (remaining > 0) {
        remaining -= engine::Time::DeltaTime();
        // Unlike the bar's, this progress starts again for each ingredient: 0.5 seconds left of 2
        // gives 0.75. The max keeps a long last frame from pushing it above 1.
        SetProgress(total > 0 ? 1.0f - std::max(0.0f, remaining) / total : 1.0f);
        co_await engine::Wait::NextFrame();
    }
    if (++ingredientsProcessed < conversionRate) co_return;
    ingredientsProcessed = 0;
    ResourceBehavior* fillet = finalProductResource.Get();
    // Dropped before storing, so that a later Clear does not release a product that already lies
    // in the output storage.
    finalProductResource = nullptr;
    StorageBehavior* out = outputStorage.Get();
    if (fillet && (!out || !out->Store(fillet))) fillet->ReturnToPool();
}

}  // namespace Brightwell::HarborFalcon
