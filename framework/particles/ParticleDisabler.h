#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "framework/tween/TweenCase.h"

namespace Brightwell {

// Switches its object off `delay` seconds of game time after it was switched on: one-shot
// effects put themselves away.
class ParticleDisabler final : public engine::Component {
public:
    float delay = 1.0f;

    void OnEnable() override;
    void OnDestroy() override;

    template <class V>
    void Fields(V& v) {
        v("delay", delay);
    }

private:
    void Kill();
    std::shared_ptr<TweenCase> disableCase;
};

}  // namespace Brightwell
