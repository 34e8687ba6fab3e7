#pragma once

#include <cstdint>
#include <memory>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "framework/core/DuoVector3.h"
#include "framework/tween/Ease.h"
#include "framework/tween/TweenCase.h"
#include "game/characters/ResourceIndicator.h"
#include "game/economy/EntityStorageExtractorBehavior.h"
#include "game/economy/ResourceBehavior.h"
#include "game/economy/ResourceExtractorBehavior.h"
#include "game/economy/ResourcePileExtractorBehavior.h"
#include "game/economy/ResourceType.h"
#include "game/economy/StorageBehavior.h"
#include "game/port/ConverterFeedback.h"

namespace Brightwell::HarborFalcon {

class WorkerBehavior;

// What the food place's two stations share: an intake pile fed by the venue's drop-off zone,
// an output pile with its pick-up zone, a chef who works while there is something to do, each
// ingredient flying along a curve to the chef's cutting point, a progress bar, the intake
// badge and the two "full" signs. The fillet station and the chef bar add how they cut.
class ChefStationBehavior : public engine::Component {
public:
    static constexpr const char* IS_WORKING_BOOL = "Is Working";
    static constexpr float NOT_OVERRIDDEN = -1.0f;
    static constexpr float PROGRESS_FADE_TIME = 0.2f;

    // Authored.
    engine::Ref<engine::Transform> convertingPoint;
    float speed = 10.0f;
    Ease::Type ingredientEasing = Ease::Type::SineInOut;
    DuoVector3 key1;
    DuoVector3 key2;
    std::int32_t conversionRate = 1;
    engine::Ref<engine::Animator> chiefAnimator;
    engine::Ref<engine::Transform> ingredientsExtractorPosition;
    engine::Ref<StorageBehavior> ingredientsStorage;
    engine::Ref<StorageBehavior> outputStorage;
    engine::Ref<ResourceExtractorBehavior> outputExtractor;
    engine::Ref<engine::ParticleSystem> spawnParticle;
    ConverterFullSign ingredientsFullIndicator;
    ConverterFullSign outputFullIndicator;
    engine::Ref<engine::Canvas> progressCanvas;
    engine::Ref<engine::CanvasGroup> progressCanvasGroup;
    engine::Ref<engine::Image> progressFillbar;
    engine::Ref<ResourceIndicator> ingredientsIndicator;

    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

    // The conversion routine (again); it stops when the station's object is switched off.
    void StartConverting();
    // Empties both piles and gives back the items being worked on.
    virtual void Clear();
    void RemoveWorkerFromExtractor(WorkerBehavior* worker);
    // `count` products / ingredients straight onto their pile (what a replaced station held).
    void FillOutStorage(std::int32_t count);
    void FillInStorage(std::int32_t count);
    void SwapResources(ResourceType newType, ResourceType previousType);

    void SetCustomConversionSpeed(float seconds) { customConversionDuration = seconds; }
    void RestoreOriginalConversionSpeed() { customConversionDuration = NOT_OVERRIDDEN; }
    void SetCustomFlySpeed(float unitsPerSecond) { customFlySpeed = unitsPerSecond; }
    void RestoreOriginalFlySpeed() { customFlySpeed = NOT_OVERRIDDEN; }

    // Seconds per ingredient: the override while one is set, else the stage's.
    float ConversionDuration() const;
    float CurrentFlySpeed() const { return customFlySpeed != NOT_OVERRIDDEN ? customFlySpeed : speed; }
    std::int32_t InCount() const;
    std::int32_t InMaxCount() const;
    std::int32_t OutCount() const;
    std::int32_t OutMaxCount() const;
    std::int32_t IngredientsProcessed() const { return ingredientsProcessed; }
    ResourceType IngredientType() const { return ingredientResourceType; }
    ResourceType ProductType() const { return productResourceType; }
    bool IsConverting() const { return conversionRoutine.IsRunning(); }
    float Progress() const;

    template <class V>
    void StationFields(V& v, const char* output, const char* outputZone, const char* outputSign) {
        v("convertingPoint", convertingPoint);
        v("speed", speed);
        v("ingredientEasing", ingredientEasing);
        v("key1", key1);
        v("key2", key2);
        v("conversionRate", conversionRate);
        v("chiefAnimator", chiefAnimator);
        v("ingredientsExtractorPosition", ingredientsExtractorPosition);
        v("ingredientsStorage", ingredientsStorage);
        v(output, outputStorage);
        v(outputZone, outputExtractor);
        v("spawnParticle", spawnParticle);
        v("ingredientsFullIndicator", ingredientsFullIndicator);
        v(outputSign, outputFullIndicator);
        v("progressCanvas", progressCanvas);
        v("progressCanvasGroup", progressCanvasGroup);
        v("progressFillbar", progressFillbar);
        v("ingredientsIndicator", ingredientsIndicator);
    }

protected:
    // The common set-up: the zone feeds the intake alone from its authored place, the piles
    // take their types, the bar starts hidden, and the chef starts working.
    void InitStation(EntityStorageExtractorBehavior* intakeZone, ResourceType ingredient, ResourceType product);
    void SetResourceTypes(ResourceType ingredient, ResourceType product);
    // One step of the station's work, after the ingredient has flown in; the routine runs it
    // over and over while there is something to cut and room for the product.
    virtual engine::Routine Cut(ResourceBehavior* ingredient) = 0;
    virtual float StageDuration() const = 0;
    // The item flies from where it lies to the cutting point along the station's curve.
    engine::Routine FlyToCuttingPoint(ResourceBehavior* item);
    // A pooled product at the cutting point, onto the output pile.
    ResourceBehavior* MakeProductAtCuttingPoint(ResourceType type);
    void SetProgress(float fill);
    static void Release(engine::Ref<ResourceBehavior>& item);

    std::int32_t ingredientsProcessed = 0;
    float customConversionDuration = NOT_OVERRIDDEN;
    float customFlySpeed = NOT_OVERRIDDEN;
    ResourceType ingredientResourceType = ResourceType::None;
    ResourceType productResourceType = ResourceType::None;
    engine::Ref<ResourceBehavior> processedResource;

private:
    engine::Routine ConversionRoutine();
    bool CanWork();
    void SetWorking(bool working);
    void ShowProgressUI();
    void HideProgressUI();
    void OnIntakeCountChanged(int count);
    void OnOutputCountChanged(int count);
    void Unsubscribe();

    bool initialised = false;
    bool outputFullShown = false;
    bool ingredientsFullShown = false;
    engine::RoutineHandle conversionRoutine;
    std::shared_ptr<TweenCase> progressFade;
    SimpleIntCallback::Handle intakeHandle = 0;
    SimpleIntCallback::Handle outputHandle = 0;
};

}  // namespace Brightwell::HarborFalcon
