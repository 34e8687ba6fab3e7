#pragma once

#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/reflect/AssetRef.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "framework/core/Event.h"
#include "framework/tween/TweenCase.h"
#include "game/fishing/FishType.h"

namespace Brightwell {
class Pool;
}

namespace KPTOOL {
struct TitleConfig;
}

namespace Brightwell::HarborFalcon::Fishing {

class FishesDatabase;

// A fish swimming in the fishing area. While the float is over it its catch bar fills; a full
// bar hooks it. Hooked, it is pulled up to the float and either landed or lost.
class FishBehavior final : public engine::Component {
public:
    static constexpr const char* CONFETTI_POOL = "Confetti";
    static constexpr float BAR_FADE_TIME = 0.2f;
    static constexpr float TURN_SPEED = 5.0f;
    static constexpr float PULL_TIME = 0.5f;
    static constexpr float HOOK_DEPTH = 3.0f;
    static inline const engine::Vector3 TUTOR_ARROW_OFFSET{0.0f, 5.0f, 0.4f};

    // Authored.
    FishType type = FishType::None;
    engine::Ref<engine::Animator> animator;  // optional: "Movement Multiplier", "Caught"
    engine::Ref<engine::Transform> visuals;
    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::Image> progressBar;
    float speed = 2.0f;
    float uncatchingSpeed = 1.0f;
    engine::TemplateRef tutorArrowPrefab;  // the arrow over the tutorial's fish

    template <class V>
    void Fields(V& v) {
        v("type", type);
        v("animator", animator);
        v("visuals", visuals);
        v("canvas", canvas);
        v("canvasGroup", canvasGroup);
        v("progressBar", progressBar);
        v("speed", speed);
        v("uncatchingSpeed", uncatchingSpeed);
        v("tutorArrowPrefab", tutorArrowPrefab);
    }

    Event<FishBehavior&> onHooked;
    Event<FishBehavior&> onCaught;

    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void OnDisable() override;

    // After placing: swims, bar empty and hidden.
    void Spawn();
    // The tutorial's marked fish: an arrow rides above it until it is hooked.
    void SpawnTutorArrow();
    void CatchSuccess(engine::Transform* hook);
    void CatchFail(engine::Transform* hook);

    FishType Type() const { return type; }
    float CatchingSpeed = 1.5f;  // seconds under the float to fill the bar
    bool IsInsideFloat = false;
    engine::Vector3 Velocity{0, 0, 1};
    bool IsMoving = false;
    float Fill() const;
    bool IsBarShown() const;
    bool HasTutorArrow() const { return static_cast<bool>(tutorArrow); }
    engine::GameObject* TutorArrow() const { return tutorArrow.Get(); }

    // The tilt of the visuals for a heading in degrees: -30 about z at 0, -30 about x at 90,
    // +30 about z at 180, +30 about x at 270, blended in between.
    static engine::Quaternion TiltFor(float headingDegrees);

private:
    void Catch(bool success, engine::Transform* hook);
    void SetFill(float value);
    void FadeBar(float alpha, bool disableAfter);
    void HideTutorArrow();

    bool isHiding = false;
    bool hooked = false;
    std::shared_ptr<TweenCase> fadeCase;
    std::shared_ptr<TweenCase> scaleCase;
    engine::Ref<engine::GameObject> tutorArrow;
    const KPTOOL::TitleConfig* titleConfig = nullptr;  // the guide banner over the marked fish
    Pool* confettiPool = nullptr;
    engine::RoutineHandle catchRoutine;
    engine::Routine CatchRoutine(bool success, engine::Ref<engine::Transform> hook);
};

// The fish pools, one per kind, named "Fishing: " and the kind's name; a pool of that name
// already registered is reused.
class FishSpawner {
public:
    static constexpr const char* POOL_NAME_FORMAT = "Fishing: {0}";
    static constexpr int POOL_SIZE = 3;

    explicit FishSpawner(const FishesDatabase& database);
    // An active fish of the kind at the point, or null when the kind has no pool.
    FishBehavior* SpawnFish(FishType type, engine::Vector3 position, engine::Quaternion rotation);
    static std::string PoolName(FishType type);
    Pool* PoolOf(FishType type) const;

private:
    std::map<FishType, Pool*> pools;
};

}  // namespace Brightwell::HarborFalcon::Fishing
