#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/ParticleSystem.h"

namespace Brightwell::HarborFalcon {

// Plays its puff of smoke, with its children, when an authored animation calls "Poof".
class PoofAnimationHandler final : public engine::Component {
public:
    static constexpr const char* POOF_EVENT = "Poof";

    engine::Ref<engine::ParticleSystem> poof;

    void Awake() override;
    void Poof();

    template <class V>
    void Fields(V& v) {
        v("poof", poof);
    }
};

}  // namespace Brightwell::HarborFalcon
