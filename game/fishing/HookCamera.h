#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace Brightwell::HarborFalcon::Fishing {

// A camera that keeps looking at the hook until told to stop (the hook's animation says when).
class HookCamera final : public engine::Component {
public:
    engine::Ref<engine::Transform> target;
    bool isFollowing = true;

    template <class V>
    void Fields(V& v) {
        v("target", target);
        v("isFollowing", isFollowing);
    }

    void LateUpdate() override;
    void StopFollowing() { isFollowing = false; }
    bool IsFollowing() const { return isFollowing; }
};

// On the hook's animated object: its "OnHooked" event stops the camera following.
class HookAnimHandler final : public engine::Component {
public:
    engine::Ref<HookCamera> camera;

    template <class V>
    void Fields(V& v) {
        v("camera", camera);
    }

    void Awake() override;
    void OnHooked();
};

}  // namespace Brightwell::HarborFalcon::Fishing
