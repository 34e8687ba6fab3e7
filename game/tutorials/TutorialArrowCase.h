#pragma once

#include <functional>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "framework/tween/TweenCase.h"

namespace Brightwell::HarborFalcon {

// The floating arrow over a tutorial's target: taken from the tutorial controller's pool at
// scale 1, popped in by Show and out by Hide, after which its object is back in the pool and
// the case must not be used again.
class TutorialArrowCase {
public:
    static constexpr float SCALE_TIME = 0.3f;

    explicit TutorialArrowCase(engine::GameObject* arrowObject);
    ~TutorialArrowCase();
    TutorialArrowCase(const TutorialArrowCase&) = delete;
    TutorialArrowCase& operator=(const TutorialArrowCase&) = delete;

    // From scale 0 to 1.
    void Show();
    // From the scale it has now to 0, then Disable and the callback.
    void Hide(std::function<void()> onHidded = nullptr);
    // Back to the pool at once.
    void Disable();

    engine::GameObject* ArrowObject() const { return arrowObject.Get(); }
    bool IsDisabled() const { return isDisabled; }
    engine::Vector3 Position() const;
    void SetPosition(engine::Vector3 position);

private:
    void KillScale();

    engine::Ref<engine::GameObject> arrowObject;
    bool isDisabled = false;
    std::shared_ptr<TweenCase> scaleTweenCase;
};

}  // namespace Brightwell::HarborFalcon
