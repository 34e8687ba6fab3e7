/*
 * Sends an empty-handed worker to a random turning point and succeeds once its position lies in
 * the turning zone. Decide sets the flags or starts the walk, both at the start and at each pile
 * extractor change. OnUpdate turns the flags into a status, and OnEnd drops the subscription.
 */
#include "game/characters/tasks/GoTurningPointAction.h"

namespace Brightwell::HarborFalcon::Tasks {

void GoTurningPointAction::OnStart(engine::BehaviorContext& ctx) {
    isInside = false;
    hasFish = false;
    if (!CacheWorker(ctx)) return;
    // The callback captures this, so the subscription has to end no later than the task does.
    subscription.Subscribe(Layer(), [this](ResourcePileExtractorBehavior*) { Decide(); });
    Decide();
}

void GoTurningPointAction::Decide() {
    WorkerBehavior* w = Worker();
    GameplayLayerBehavior* layer = Layer();
    if (!w || !layer) return;
    if (layer->IsInsideTurningZone(w->GetTransform()->Position())) {
        isInside = true;
        return;
    }
    EntityStorageBehavior* stack = w->Storage();
    if (stack && !stack->IsEmpty()) {
        hasFish = true;
        return;
    }
    w->GoTo(layer->GetRandomTurningPoint());
    isInside = false;
    hasFish = false;
}

engine::TaskStatus GoTurningPointAction::OnUpdate(engine::BehaviorContext&) {
    WorkerBehavior* w = Worker();
    GameplayLayerBehavior* layer = Layer();
    if (!w || !layer) return engine::TaskStatus::Failure;
    if (hasFish) return engine::TaskStatus::Failure;
    if (isInside) return engine::TaskStatus::Success;
    // The walk never sets isInside, so arrival is read from the worker's position on each tick.
    return layer->IsInsideTurningZone(w->GetTransform()->Position()) ? engine::TaskStatus::Success
                                                                     : engine::TaskStatus::Running;
}

void GoTurningPointAction::OnEnd(engine::BehaviorContext&) { subscription.Reset(); }

}  // namespace Brightwell::HarborFalcon::Tasks
