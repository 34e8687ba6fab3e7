#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/reflect/AssetRef.h"
#include "engine/reflect/DataAsset.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/DuoFloat.h"
#include "framework/core/DuoVector3.h"
#include "framework/pool/Pool.h"
#include "game/economy/JuicyBounce.h"
#include "game/hud/CustomUiParticleTrail.h"

namespace Brightwell::HarborFalcon {

class ExperienceUIController;

// The shape of a star's flight (authored asset); every range is drawn anew for each star.
struct ExperienceStarsFlightData : engine::DataAsset {
    engine::AnimationCurve pathCurve1 = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    engine::AnimationCurve starsScale1 = engine::AnimationCurve::Linear(0, 0.5f, 1, 1);
    DuoFloat firstStageDistance{80, 160};
    DuoFloat firstStageDuration{0.25f, 0.35f};
    engine::AnimationCurve pathCurve2 = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    engine::AnimationCurve starsScale2 = engine::AnimationCurve::Linear(0, 1, 1, 0.6f);
    DuoFloat key1{200, 300};
    DuoVector3 key2{-200, -300, 0, 0, -150, 0};
    DuoFloat secondStageDuration{0.5f, 0.7f};

    const engine::AnimationCurve& PathCurve1() const { return pathCurve1; }
    const engine::AnimationCurve& StarsScale1() const { return starsScale1; }
    const engine::AnimationCurve& PathCurve2() const { return pathCurve2; }
    const engine::AnimationCurve& StarsScale2() const { return starsScale2; }
    float FirstStageDistance() const;
    float FirstStageDuration() const;
    float Key1() const;
    engine::Vector3 Key2() const;
    float SecondStageDuration() const;

    template <class V>
    void Fields(V& v) {
        v("pathCurve1", pathCurve1);
        v("starsScale1", starsScale1);
        v("firstStageDistance", firstStageDistance);
        v("firstStageDuration", firstStageDuration);
        v("pathCurve2", pathCurve2);
        v("starsScale2", starsScale2);
        v("key1", key1);
        v("key2", key2);
        v("secondStageDuration", secondStageDuration);
    }
};

// One star in the air, in the coordinates of the stars' holder (the bar's star icon).
struct ExpStarData {
    engine::Ref<engine::RectTransform> star;
    engine::Vector2 startPoint, middlePoint, key1, key2, endPoint;
    float startTime = 0, duration1 = 0, duration2 = 0;
    const ExperienceStarsFlightData* data = nullptr;
    engine::Ref<CustomUiParticleTrail> trail;
};

// Flies the experience stars: one per point, bursting out where the player stands on screen and
// curving into the bar's star icon, each with its trail; the icon bounces at every landing and
// the bar steps its ghost fill forward. A flight while stars are still in the air joins them and
// takes over the pending completion, which runs once the last star has landed.
class ExperienceStarsManager final : public engine::Component {
public:
    static constexpr const char* TRAIL_POOL_NAME = "Custom UI Trail";
    static constexpr const char* PARTICLE_POOL_NAME = "Custom UI Particle";
    static constexpr float SCREEN_OFFSET = 25.0f;  // a star's start scatter round the player, per axis

    // Authored.
    engine::AssetRef<ExperienceStarsFlightData> starsData;
    engine::Ref<engine::RectTransform> starsHolder;
    engine::TemplateRef starTemplate;
    JuicyBounce starIconBounce;
    engine::Ref<engine::RectTransform> particlesParent;
    engine::TemplateRef trailTemplate;
    engine::TemplateRef particleTemplate;

    void Awake() override;
    void Start() override;
    void Update() override;

    void Initialise(ExperienceUIController* bar);
    void PlayXpGainedAnimation(std::int32_t starsAmount, engine::Vector3 worldPos, std::function<void()> onComplete);

    // Developer entries: points as a purchase would grant them.
    static void Spawn2Stars();
    static void Spawn5Stars();
    static void Spawn10Stars();

    const std::vector<ExpStarData>& StarsInFlight() const { return starsInfo; }
    Pool* TrailPool() const { return trailPool; }
    Pool* ParticlePool() const { return particlePool; }

    template <class V>
    void Fields(V& v) {
        v("starsData", starsData);
        v("starsHolder", starsHolder);
        v("starTemplate", starTemplate);
        v("starIconBounce", starIconBounce);
        v("particlesParent", particlesParent);
        v("trailTemplate", trailTemplate);
        v("particleTemplate", particleTemplate);
    }

private:
    // Moves one star on; true once it has landed.
    bool Advance(ExpStarData& star, float now);
    Pool* TakeOrMakePool(const char* name, const engine::TemplateRef& prefab, int size, engine::Transform* parent);

    Pool* trailPool = nullptr;
    Pool* particlePool = nullptr;
    std::unique_ptr<Pool> starsPool;
    std::vector<std::unique_ptr<Pool>> ownPools;
    std::vector<ExpStarData> starsInfo;
    std::function<void()> onComplete;
    engine::Ref<ExperienceUIController> experienceUIController;
};

// The interface's star picture (the stars, the bar's icon, the new-level burst).
inline constexpr const char* STAR_SPRITE = "Star";
void RegisterStarSprite();

}  // namespace Brightwell::HarborFalcon
