#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Brightwell::HarborFalcon {

class WorkerBehavior;

// Sits on a worker's model and passes the model's animation events on to the worker.
class WorkerAnimHandler final : public engine::Component {
public:
    static constexpr const char* IDLE_ENDED_EVENT = "OnIdleEventEnded";
    static constexpr const char* LEFT_STEP_EVENT = "LeftStepCallback";
    static constexpr const char* RIGHT_STEP_EVENT = "RightStepCallback";

    engine::Ref<WorkerBehavior> worker;

    void Awake() override;
    void OnIdleEventEnded();
    // Footprints come from the worker's own step calls; these events are kept so that clips
    // authored with them stay valid.
    void LeftStepCallback() {}
    void RightStepCallback() {}

    template <class V>
    void Fields(V& v) {
        v("worker", worker);
    }
};

}  // namespace Brightwell::HarborFalcon
