#pragma once

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "framework/core/Callbacks.h"
#include "framework/tween/TweenCase.h"
#include "game/economy/ResourceBehavior.h"
#include "game/economy/StorageBehavior.h"

namespace Brightwell::HarborFalcon {

// The packing box: fills its inner storage, closes itself half a second after it is full and
// empties its inner storage once the closing animation has ended.
class BoxResourceBehavior : public ResourceBehavior {
public:
    static constexpr float kCloseDelay = 0.5f;

    // The inner storage is full; a box without one can take nothing.
    bool IsFull() const;
    // Flies the item into the inner storage; true when that filled the box (it then closes
    // kCloseDelay seconds later).
    bool Store(ResourceBehavior* item);
    void CloseBox();
    // The end of the closing animation.
    void OnClosed();
    // Shrinks the closed box for the customer's stack.
    void Shrink();
    // Empties the box and sends it back to its pool.
    void Clear();

    void OnDisable() override;

    template <class V>
    void Fields(V& v) {
        ResourceBehavior::Fields(v);
        v("storage", storage);
        v("animator", animator);
    }

    SimpleCallback OnBoxClosed;
    engine::Ref<StorageBehavior> storage;
    engine::Ref<engine::Animator> animator;

private:
    std::shared_ptr<TweenCase> shrinkTween;
    std::shared_ptr<TweenCase> closeCall;
};

// On the box's animated child: the closing animation's end event lands here.
class BoxAnimHandler final : public engine::Component {
public:
    static constexpr const char* kClosedEvent = "OnBoxClosed";

    void Awake() override;
    void OnBoxClosed();

    template <class V>
    void Fields(V& v) {
        v("box", box);
    }

    engine::Ref<BoxResourceBehavior> box;
};

}  // namespace Brightwell::HarborFalcon
