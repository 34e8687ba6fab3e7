#pragma once

#include <cstdint>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Brightwell::HarborFalcon {

// Puts a customer figure into one of its angry poses when the figure is made: the animator's
// trigger "Angry <id>". Nothing in the port places one; it is for authored scenery.
class AngryCustomer final : public engine::Component {
public:
    std::int32_t id = 0;
    // The figure's animator; the object's own when none is authored.
    engine::Ref<engine::Animator> animator;

    void Awake() override;

    template <class V>
    void Fields(V& v) {
        v("id", id);
        v("animator", animator);
    }
};

}  // namespace Brightwell::HarborFalcon
