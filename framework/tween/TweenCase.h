#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>

#include "engine/core/AnimationCurve.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/reflect/EnumNames.h"
#include "framework/tween/Ease.h"

namespace Brightwell {

// The runner loop a case runs in.
enum class TweenType : int32_t {
    Update = 0,
    FixedUpdate = 1,
    LateUpdate = 2,
};

// Completion callbacks, delayed calls and next-frame calls.
using TweenCallback = std::function<void()>;

// One running tween. Cases are always made with std::make_shared: the runner keeps a case from
// its start to the end of the pass in which it completed or was killed, and callers keep the
// shared pointer only to kill or query it. The setters return the case for chaining; the
// chained values take effect from the next pass.
class TweenCase : public std::enable_shared_from_this<TweenCase> {
public:
    // Cases that complete by a test rather than by time run "for ever".
    static constexpr float kEndless = std::numeric_limits<float>::max();

    TweenCase();
    virtual ~TweenCase() = default;
    TweenCase(const TweenCase&) = delete;
    TweenCase& operator=(const TweenCase&) = delete;

    int activeId = 0;  // slot in its loop while running, -1 after removal, 0 before the start
    TweenType tweenType = TweenType::Update;
    float duration = 0;
    float delay = 0;
    float currentDelay = 0;
    float state = 0;  // linear progress 0..1
    bool isActive = false;
    bool isPaused = false;
    bool isUnscaled = false;
    bool isCompleted = false;
    bool isKilling = false;
    std::shared_ptr<const Ease::EaseFunction> easeFunction;
    engine::AnimationCurve easingCurve;
    TweenCallback onCompleteCallback;
    // The scene object of the animated component; component cases are valid while it exists.
    engine::Ref<engine::GameObject> parentObject;

    // Puts the case into the loop of its tweenType.
    virtual std::shared_ptr<TweenCase> StartTween();
    // False once the target is gone: the runner then kills the case without completing it.
    virtual bool Validate() = 0;
    // Applies the current progress to the target.
    virtual void Invoke(float deltaTime) = 0;
    // Applies the final value.
    virtual void DefaultComplete() = 0;

    std::shared_ptr<TweenCase> SetEasing(Ease::Type type);
    // Eases by an authored curve, read over its whole length (0 .. last key time).
    std::shared_ptr<TweenCase> EnableCustomEasing(const engine::AnimationCurve& curve);
    std::shared_ptr<TweenCase> SetDelay(float seconds);
    // The next three are meant for a case that is not started yet.
    std::shared_ptr<TweenCase> SetTime(float seconds);
    std::shared_ptr<TweenCase> SetUnscaledMode(bool unscaled);
    std::shared_ptr<TweenCase> SetType(TweenType type);
    // Appends to the completion callbacks (called once, in the order added).
    std::shared_ptr<TweenCase> OnComplete(TweenCallback callback);
    std::shared_ptr<TweenCase> Pause();
    std::shared_ptr<TweenCase> Resume();
    // Completes in the case's next pass.
    std::shared_ptr<TweenCase> Complete();
    // Stops without completion; the slot is freed at the end of the loop's current or next
    // pass. A second Kill does nothing.
    std::shared_ptr<TweenCase> Kill();

    float Interpolate(float p) const { return easeFunction ? (*easeFunction)(p) : p; }
    // One pass's progress step.
    void NextState(float deltaTime);

protected:
    std::shared_ptr<TweenCase> Self() { return weak_from_this().lock(); }
    // For cases animating a component: the component's scene object still exists.
    bool ParentObjectExists() const { return static_cast<bool>(parentObject); }
};

}  // namespace Brightwell

ENGINE_ENUM_NAMES(Brightwell::TweenType, {Brightwell::TweenType::Update, "Update"},
                  {Brightwell::TweenType::FixedUpdate, "FixedUpdate"},
                  {Brightwell::TweenType::LateUpdate, "LateUpdate"})
