#pragma once

#include <cstdint>
#include <memory>

#include "engine/anim/ClipPlayer.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/reflect/AssetRef.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "framework/tween/TweenCase.h"
#include "game/economy/EntityStorageExtractorBehavior.h"
#include "game/economy/ResourceBehavior.h"
#include "game/economy/ResourceExtractorBehavior.h"
#include "game/economy/ResourcePileChaoticQueueBehavior.h"
#include "game/economy/ResourceType.h"
#include "game/economy/StorageBehavior.h"
#include "game/port/ConverterFeedback.h"
#include "game/port/ConverterUpgrade.h"
#include "game/progression/IntVariable.h"

namespace Brightwell::HarborFalcon {

class WorkerBehavior;

// The market's can machine: fish dropped into its input column are taken oldest first, each
// shrinks over the conversion time while the bar runs down, and every `ingridientsPerResult`
// fish make one can on the output pile. It pauses while the output is full and starts again
// by itself once there is room. The object comes from the converter upgrade's current stage;
// a bought stage replaces it.
class ConverterBehavior final : public engine::Component {
public:
    static constexpr float LEVER_TIME = 0.2f;
    static constexpr float LEVER_DOWN_ANGLE = -90.0f;  // about the lever's local x axis
    static constexpr float UI_FADE_TIME = 0.2f;
    static constexpr float NO_CUSTOM_SPEED = -1.0f;

    // Authored, in declaration order.
    engine::Ref<ResourcePileChaoticQueueBehavior> inStorage;
    ResourceType outType = ResourceType::None;  // set by UpdateResources
    engine::Ref<StorageBehavior> outStorage;
    engine::Ref<ResourceExtractorBehavior> outExtractor;
    engine::Ref<engine::Transform> lever;
    engine::Ref<engine::Transform> middlePoint;
    std::int32_t ingridientsPerResult = 1;
    ConverterBounce bounce;
    engine::Ref<engine::Transform> extractorPosition;
    engine::Ref<engine::ClipPlayer> spawnAnimation;
    engine::Ref<engine::ParticleSystem> spawnParticle;
    float maxDelay = 0.2f;
    float minDelay = 0.06f;
    float delayMultiplier = 0.95f;
    ConverterFullSign fullIndicator;
    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::Image> fillbar;
    engine::Ref<engine::ParticleSystem> dustSpit;
    engine::AssetRef<IntVariable> converterCounter;

    void Awake() override;
    void Update() override;
    // Routines stop with the object; the machine starts over when it is enabled again.
    void OnDisable() override;
    void OnDestroy() override;

    // Set-up by the market: the drop-off zone feeds the input column alone and moves to
    // `extractorPosition`; the display starts hidden. A null stage falls back to the default
    // conversion time, with an error.
    void Init(EntityStorageExtractorBehavior* playerExtractor, ResourceType inputType, ResourceType outputType,
              const ConverterUpgradeStage* stage);
    // The input asks for the fish type, the output for the can type; cans already made are
    // replaced one for one by cans of the new type.
    void UpdateResources(ResourceType inputType, ResourceType outputType);
    // Both piles and the fish in the machine change items of `previousType` into `newType`.
    void SwapResources(ResourceType newType, ResourceType previousType);
    // `count` cans straight onto the output (what an old machine held), at most what fits.
    void FillOutStorage(std::int32_t count);
    // Empties both piles, stops the machine and gives the fish in it back to its pool.
    void Clear();
    void RemoveWorkerFromExtractor(WorkerBehavior* worker);

    // Worker rush: every fish takes `seconds`, the one in the machine included.
    void SetCustomConversionSpeed(float seconds) { customConversionSpeed = seconds; }
    void RestoreOriginalConversionSpeed() { customConversionSpeed = NO_CUSTOM_SPEED; }

    void PlaySpawnAnimation();
    void PlaySpawnParticle();
    void ShowUI();
    void HideUI();

    ResourceExtractorBehavior* OutExtractor() const { return outExtractor.Get(); }
    engine::Transform* ExtractorPosition() const { return extractorPosition.Get(); }
    std::int32_t InStorageCount() const;
    std::int32_t OutStorageCount() const;
    std::int32_t Collected() const { return collected; }
    void SetCollected(std::int32_t value) { collected = value; }
    bool IsConverting() const { return isConverting; }
    EntityStorageExtractorBehavior* PlayerExtractor() const { return playerExtractor.Get(); }
    // The stage the machine was made from.
    const ConverterUpgradeStage* UpgradeStage() const { return upgrade; }
    // Seconds per fish now: the rush time while one is set, else the stage's.
    float IngridientConversionDuration() const;
    std::int32_t IngridientsCollected() const { return ingridientsCollected; }
    ResourceBehavior* WithdrawnIngridient() const { return withdrawnIngridient.Get(); }
    ResourceType InputType() const { return inType; }

    template <class V>
    void Fields(V& v) {
        v("inStorage", inStorage);
        v("outType", outType);
        v("outStorage", outStorage);
        v("outExtractor", outExtractor);
        v("lever", lever);
        v("middlePoint", middlePoint);
        v("ingridientsPerResult", ingridientsPerResult);
        v("bounce", bounce);
        v("extractorPosition", extractorPosition);
        v("spawnAnimation", spawnAnimation);
        v("spawnParticle", spawnParticle);
        v("maxDelay", maxDelay);
        v("minDelay", minDelay);
        v("delayMultiplier", delayMultiplier);
        v("fullIndicator", fullIndicator);
        v("canvas", canvas);
        v("canvasGroup", canvasGroup);
        v("fillbar", fillbar);
        v("dustSpit", dustSpit);
        v("converterCounter", converterCounter);
    }

private:
    engine::Routine ConversionRoutine();
    engine::Routine BounceRoutine();
    engine::Routine SpawnAnimationRoutine();
    void StartConverting();
    // The routine found nothing to do: lever up, display away.
    void StopConverting();
    void RotateLever(float angle);
    // The fish leaves the machine: full size again and back to its pool.
    static void ReleaseIngredient(ResourceBehavior* item);
    void MakeResult();
    std::int32_t PerResult() const;
    bool CanConvert();
    static void Kill(std::shared_ptr<TweenCase>& tween);

    std::int32_t collected = 0;
    bool isConverting = false;
    engine::Ref<EntityStorageExtractorBehavior> playerExtractor;
    const ConverterUpgradeStage* upgrade = nullptr;  // upgrade assets live for the whole run
    float customConversionSpeed = NO_CUSTOM_SPEED;
    std::int32_t ingridientsCollected = 0;
    engine::Ref<ResourceBehavior> withdrawnIngridient;
    ResourceType inType = ResourceType::None;
    engine::RoutineHandle bounceRoutine;
    engine::RoutineHandle conversionRoutine;
    engine::RoutineHandle spawnAnimationRoutine;
    std::shared_ptr<TweenCase> leverCase;
    std::shared_ptr<TweenCase> uiFadeCase;
    bool fullShown = false;
};

}  // namespace Brightwell::HarborFalcon
