/*
 * Registers a handler for each of the three animation events in Awake; the idle one is passed on
 * to the worker, if it is set, while both step handlers do nothing.
 */
#include "game/characters/WorkerAnimHandler.h"

#include <string>

#include "game/characters/WorkerBehavior.h"

namespace Brightwell::HarborFalcon {

void WorkerAnimHandler::Awake() {
    RegisterMessageHandler(IDLE_ENDED_EVENT, [this](const std::string&) { OnIdleEventEnded(); });
    RegisterMessageHandler(LEFT_STEP_EVENT, [this](const std::string&) { LeftStepCallback(); });
    RegisterMessageHandler(RIGHT_STEP_EVENT, [this](const std::string&) { RightStepCallback(); });
}

void WorkerAnimHandler::OnIdleEventEnded() {
    if (WorkerBehavior* w = worker.Get()) w->OnIdleEventEnded();
}

}  // namespace Brightwell::HarborFalcon
