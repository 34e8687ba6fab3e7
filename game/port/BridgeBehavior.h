#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/nav/NavMeshSource.h"
#include "framework/tween/TweenCase.h"

namespace Brightwell::HarborFalcon {

// A gangway that slides out of the dock and folds back into it. Nothing in the game's own flow
// drives it; a scene may place it and bind its operations.
class BridgeBehavior final : public engine::Component {
public:
    static constexpr float SLIDE_DISTANCE = 1.5f;
    static constexpr float SLIDE_TIME = 0.5f;

    // Authored (kept for the scenes; opening and closing does not touch them).
    std::vector<engine::Ref<engine::NavMeshSource>> navMeshColliders;

    void Awake() override;

    void Show(bool immediately);
    void Hide(bool immediately);
    void EnableColliders() {}
    void DisableColliders() {}

    engine::Vector3 OpenPos() const { return openPos; }
    engine::Vector3 ClosedPos() const { return closedPos; }

    template <class V>
    void Fields(V& v) {
        v("navMeshColliders", navMeshColliders);
    }

private:
    void StopTweens();

    engine::Vector3 openPos;
    engine::Vector3 closedPos;
    std::shared_ptr<TweenCase> moveTweenCase;
    std::shared_ptr<TweenCase> scaleTweenCase;
};

}  // namespace Brightwell::HarborFalcon
