/*
 * Flies stars from a point in the world to the origin of the stars' holder, in a straight burst
 * followed by a curve, each with a particle trail if the pool gives one. Awake sets up the pools;
 * PlayXpGainedAnimation then draws all the random values of a flight into a record in starsInfo,
 * and Update advances the records by elapsed time. Each landing bounces the icon and tells the
 * bar, and the last one runs the stored callback. The star sprite is painted in code by a separate
 * function.
 */
#include "game/hud/ExperienceStarsManager.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/SpriteLibrary.h"
#include "framework/core/Bezier.h"
#include "framework/pool/PoolManager.h"
#include "framework/pool/PoolSettings.h"
#include "game/hud/ExperienceUIController.h"
#include "game/progression/ExperienceController.h"

namespace Brightwell::HarborFalcon {

namespace {
// Effects draw from the effects' stream: a star never changes how the game plays.
float Between(const DuoFloat& range) { return engine::EffectsRandom::Range(range.firstValue, range.secondValue); }

engine::Vector2 XY(engine::Vector3 v) { return {v.x, v.y}; }
engine::Vector3 XYZ(engine::Vector2 v) { return {v.x, v.y, 0}; }
}  // namespace

// These getters draw a new value on each call, so a flight has to store what it gets; asking again
// halfway would change its path or length.
float ExperienceStarsFlightData::FirstStageDistance() const { return Between(firstStageDistance); }
float ExperienceStarsFlightData::FirstStageDuration() const { return Between(firstStageDuration); }
float ExperienceStarsFlightData::Key1() const { return Between(key1); }
float ExperienceStarsFlightData::SecondStageDuration() const { return Between(secondStageDuration); }
// Each axis is drawn on its own, which gives a point anywhere in the box between the two authored
// corners.
engine::Vector3 ExperienceStarsFlightData::Key2() const {
    const engine::Vector3 a = key2.firstValue, b = key2.secondValue;
    return {engine::EffectsRandom::Range(a.x, b.x), engine::EffectsRandom::Range(a.y, b.y),
            engine::EffectsRandom::Range(a.z, b.z)};
}

Pool* ExperienceStarsManager::TakeOrMakePool(const char* name, const engine::TemplateRef& prefab, int size,
                                             engine::Transform* parent) {
    // A pool already registered under the name wins, whatever its size or template. The result is
    // not owned by the caller, and it is null when there is neither such a pool nor a template.
    if (Pool* existing = PoolManager::GetPoolByName(name)) return existing;
    if (!prefab) return nullptr;
    // Kept by the manager rather than the pool registry, which empties at every world change.
    auto pool = std::make_unique<Pool>(PoolSettings(name, PoolPrefab(prefab), size, true, parent));
    pool->Initialize();
    ownPools.push_back(std::move(pool));
    return ownPools.back().get();
}

void ExperienceStarsManager::Awake() {
    engine::Transform* particles = particlesParent ? particlesParent->GetTransform() : GetTransform();
    trailPool = TakeOrMakePool(TRAIL_POOL_NAME, trailTemplate, 5, particles);
    particlePool = TakeOrMakePool(PARTICLE_POOL_NAME, particleTemplate, 100, particles);
    if (starTemplate) {
        PoolPrefab prefab(starTemplate);
        engine::Transform* holder = starsHolder ? starsHolder->GetTransform() : GetTransform();
        starsPool = std::make_unique<Pool>(PoolSettings(prefab.Name(), prefab, 3, true, holder));
        starsPool->Initialize();
    }
}

void ExperienceStarsManager::Start() { starIconBounce.Activate(); }

void ExperienceStarsManager::Initialise(ExperienceUIController* bar) { experienceUIController = bar; }

void ExperienceStarsManager::PlayXpGainedAnimation(std::int32_t starsAmount, engine::Vector3 worldPos,
                                                   std::function<void()> complete) {
    // One callback is held at a time, the newest. It waits for all stars in flight, including
    // those of earlier calls.
    onComplete = std::move(complete);
    if (starsAmount < 1) return;
    const ExperienceStarsFlightData* data = starsData.Get();
    // Static because the records keep a plain pointer to the flight data long after this call has
    // returned.
    static const ExperienceStarsFlightData kDefaultFlight;
    if (!data) data = &kDefaultFlight;
    engine::RectTransform* holder = starsHolder.Get();
    const engine::Camera* camera = engine::Camera::Main();
    const engine::Vector2 screen =
        camera ? engine::RectTransformUtility::WorldToScreenPoint(camera, worldPos) : engine::Vector2{};
    const float now = engine::Time::TimeSinceStart();
    for (std::int32_t i = 0; i < starsAmount; ++i) {
        engine::GameObject* object = starsPool ? starsPool->GetPooledObject() : nullptr;
        engine::RectTransform* star = object ? object->GetComponent<engine::RectTransform>() : nullptr;
        ExpStarData record;
        record.data = data;
        // The star starts where the player stands on screen, scattered a little, in the holder's
        // coordinates, whose origin is where it lands.
        const engine::Vector2 at =
            screen + engine::Vector2{engine::EffectsRandom::Range(-SCREEN_OFFSET, SCREEN_OFFSET),
                                     engine::EffectsRandom::Range(-SCREEN_OFFSET, SCREEN_OFFSET)};
        engine::Vector2 local{};
        if (holder) engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*holder, at, local);
        if (star) {
            star->SetAnchoredPosition(local);
            star->GetTransform()->SetLocalScale(engine::Vector3::One() * data->StarsScale1().Evaluate(0));
        }
        // The 3D point's x and y as they are: a burst almost along the view goes only a little way.
        const engine::Vector2 d = XY(engine::EffectsRandom::OnUnitSphere());
        record.star = star;
        record.startPoint = local;
        record.middlePoint = local + d * data->FirstStageDistance();
        // Uses the same direction as the burst, so the curve sets off along the burst's line. With
        // a distance of 100 and a Key1 of 150 the star carries on outwards before it bends; a Key1
        // below the distance would turn it straight back.
        record.key1 = local + d * data->Key1();
        // Unlike key1, this is measured from the landing point and not from the star's start.
        record.key2 = XY(data->Key2());
        record.endPoint = {0, 0};
        record.startTime = now;
        // The floor keeps Advance from dividing by zero when the authored range reaches 0.
        record.duration1 = std::max(1e-3f, data->FirstStageDuration());
        record.duration2 = std::max(1e-3f, data->SecondStageDuration());
        engine::GameObject* trailObject = trailPool ? trailPool->GetPooledObject() : nullptr;
        if (CustomUiParticleTrail* trail = trailObject ? trailObject->GetComponent<CustomUiParticleTrail>() : nullptr) {
            trail->SetPool(particlePool);
            trail->SetAnchoredPos(local);
            trail->GetTransform()->SetLocalScale(engine::Vector3::One());
            trail->NormalizedVelocity = engine::Vector3::Zero();
            // Init must come before playing: a reused trail still has DisableWhenReady set from
            // its last flight and, having no particles yet, would switch itself off at its next
            // LateUpdate.
            trail->Init();
            trail->IsPlaying = true;
            record.trail = trail;
        }
        starsInfo.push_back(record);
    }
}

// Moves one star to where it belongs at this moment and returns true once it has landed. With
// stages of 0.5 s and 1 s, t = 0.25 is halfway through the burst, t = 1.0 halfway along the curve,
// and t = 1.5 lands. A slow frame skips positions but does not delay the landing.
bool ExperienceStarsManager::Advance(ExpStarData& s, float now) {
    const float t = now - s.startTime;
    engine::RectTransform* star = s.star.Get();
    // Read before the star is moved, since the trail's direction is the step from here to the new
    // position.
    const engine::Vector2 previous = star ? star->AnchoredPosition() : s.startPoint;
    engine::Vector2 position;
    float scale;
    if (t <= s.duration1) {
        const float q = t / s.duration1;
        position = engine::Vector2::Lerp(s.startPoint, s.middlePoint,
                                         engine::Mathf::Clamp01(s.data->PathCurve1().Evaluate(q)));
        scale = s.data->StarsScale1().Evaluate(q);
    } else {
        const float r = (t - s.duration1) / s.duration2;
        if (r >= 1.0f) {
            if (star) star->GetGameObject()->SetActive(false);
            if (CustomUiParticleTrail* trail = s.trail.Get()) {
                // The trail outlives its star: it stops shedding now and goes off when its last
                // particle has died.
                trail->IsPlaying = false;
                trail->DisableWhenReady = true;
            }
            return true;
        }
        position = XY(Bezier::EvaluateCubic(XYZ(s.middlePoint), XYZ(s.key1), XYZ(s.key2), XYZ(s.endPoint),
                                            s.data->PathCurve2().Evaluate(r)));
        scale = s.data->StarsScale2().Evaluate(r);
    }
    if (star) {
        star->SetAnchoredPosition(position);
        star->GetTransform()->SetLocalScale(engine::Vector3::One() * scale);
    }
    if (CustomUiParticleTrail* trail = s.trail.Get()) {
        const engine::Vector2 moved = position - previous;
        trail->NormalizedVelocity = moved.Magnitude() <= 1e-5f ? engine::Vector3::Zero() : XYZ(moved.Normalized());
        trail->SetAnchoredPos(position);
    }
    return false;
}

void ExperienceStarsManager::Update() {
    if (starsInfo.empty()) return;
    const float now = engine::Time::TimeSinceStart();
    for (size_t i = 0; i < starsInfo.size();) {
        if (!Advance(starsInfo[i], now)) {
            ++i;
            continue;
        }
        // The next record slides into this index, so i stays as it is.
        starsInfo.erase(starsInfo.begin() + static_cast<std::ptrdiff_t>(i));
        starIconBounce.Bounce();
        if (ExperienceUIController* bar = experienceUIController.Get()) bar->OnStarHitted();
    }
    if (starsInfo.empty() && onComplete) {
        // The callback is taken out and the member cleared before the call, so a callback that
        // starts another animation can store a new one without having it wiped afterwards.
        std::function<void()> complete = std::move(onComplete);
        onComplete = nullptr;
        complete();
    }
}

void RegisterStarSprite() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    // A golden five-pointed star, 4 x 4 samples a pixel for its edges.
    constexpr int kSize = 128;
    engine::UISprite sprite;
    sprite.name = STAR_SPRITE;
    sprite.width = sprite.height = kSize;
    sprite.rgba.resize(static_cast<size_t>(kSize) * kSize * 4);
    engine::Vector2 corners[10];
    for (int i = 0; i < 10; ++i) {
        // Corners go round in steps of 36 degrees from the top, tips and notches in turn. The
        // first tip lies at x 64, y 66.56 - 61.44 = 5.12; the centre sits a little low because the
        // two bottom tips reach less far down than the top one reaches up.
        const float a = engine::kPi * 0.5f + static_cast<float>(i) * engine::kPi / 5.0f;
        const float r = (i % 2 == 0 ? 0.48f : 0.2f) * kSize;
        // Rows run downwards: the top point is at the smallest y.
        corners[i] = {kSize * 0.5f + r * std::cos(a), kSize * 0.52f - r * std::sin(a)};
    }
    // Each row of samples crosses the outline at a few x (the crossings of the even-odd rule,
    // figured once per row): a sample is inside when an odd number of them lie to its right.
    constexpr int kSamples = 4;
    for (int y = 0; y < kSize; ++y) {
        int hits[kSize] = {};
        for (int sy = 0; sy < kSamples; ++sy) {
            const float fy = static_cast<float>(y) + (sy + 0.5f) / 4.0f;
            float crossings[10];
            int count = 0;
            // An edge counts when its ends lie on different sides of the sample row. That skips
            // level edges, so the division below has a height other than zero, and counts a corner
            // shared by two edges consistently.
            for (int i = 0, j = 9; i < 10; j = i++)
                if ((corners[i].y > fy) != (corners[j].y > fy))
                    crossings[count++] =
                        (corners[j].x - corners[i].x) * (fy - corners[i].y) / (corners[j].y - corners[i].y) +
                        corners[i].x;
            // The sweep below moves through the crossings from left to right and needs them
            // sorted.
            for (int k = 1; k < count; ++k)  // a handful: in place, in order
                for (int m = k; m > 0 && crossings[m] < crossings[m - 1]; --m)
                    std::swap(crossings[m], crossings[m - 1]);
            int passed = 0;  // crossings at or left of the sample; the samples run rightwards
            for (int x = 0; x < kSize; ++x)
                for (int sx = 0; sx < kSamples; ++sx) {
                    const float fx = static_cast<float>(x) + (sx + 0.5f) / 4.0f;
                    while (passed < count && !(fx < crossings[passed])) ++passed;
                    // With crossings at 40 and 88, a sample at 20 has two to its right and is
                    // outside, one at 64 has one and is inside, and one at 100 has none and is
                    // outside.
                    hits[x] += (count - passed) & 1;
                }
        }
        const float light = 1.0f - static_cast<float>(y) / kSize;  // a little lighter towards the top
        for (int x = 0; x < kSize; ++x) {
            std::uint8_t* p = &sprite.rgba[(static_cast<size_t>(y) * kSize + x) * 4];
            p[0] = 255;
            // Green runs from 240 in the top row to 190 in the bottom one, and blue from 100 to
            // 40, so both stay within a byte.
            p[1] = static_cast<std::uint8_t>(190 + 50 * light);
            p[2] = static_cast<std::uint8_t>(40 + 60 * light);
            // Coverage becomes opacity: all 16 samples inside give 255, 8 give 127.
            p[3] = static_cast<std::uint8_t>(hits[x] * 255 / 16);
        }
    }
    engine::SpriteLibrary::Register(std::move(sprite));
}

// These three go through ExperienceController and do not call PlayXpGainedAnimation themselves, so
// they ask for real points and not just for a show of stars.
void ExperienceStarsManager::Spawn2Stars() { ExperienceController::GainXPPoints(2); }
void ExperienceStarsManager::Spawn5Stars() { ExperienceController::GainXPPoints(5); }
void ExperienceStarsManager::Spawn10Stars() { ExperienceController::GainXPPoints(10); }

}  // namespace Brightwell::HarborFalcon
