/*
 * Holds a component's own flags and message table, and forwards whatever needs scheduling to the
 * World reached through its game object. Until that object has a world, SetEnabled only changes
 * the flag and the routine calls do nothing.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

Component::Component() = default;
Component::~Component() = default;

World* Component::GetWorld() const { return gameObject_ ? gameObject_->GetWorld() : nullptr; }

void Component::SetEnabled(bool enabled) {
    // A transform cannot be switched off, and an unchanged value stops here, so the world hears
    // only of real changes.
    if (enabled_ == enabled || isTransform_) return;
    enabled_ = enabled;
    if (World* w = GetWorld()) w->SetComponentEnabled(this, enabled);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    World* w = GetWorld();
    if (!w) return {};
    return w->StartRoutine(this, std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& handle) {
    // The host check keeps one component from stopping a routine that another one started.
    if (World* w = GetWorld(); w && handle.State() && handle.State()->host == this) w->StopRoutine(handle.State());
}

void Component::StopAllRoutines() {
    if (World* w = GetWorld()) w->StopRoutinesOf(this);
}

void Component::RegisterMessageHandler(std::string method, MessageHandler handler) {
    // A name has at most one entry: registering it again replaces the handler.
    for (auto& [name, h] : messageHandlers_)
        if (name == method) {
            h = std::move(handler);
            return;
        }
    messageHandlers_.emplace_back(std::move(method), std::move(handler));
}

bool Component::HandleMessage(std::string_view method, const std::string& text) {
    for (auto& [name, h] : messageHandlers_)
        if (name == method) {
            // Copy: the handler may re-register itself while running.
            MessageHandler call = h;
            call(text);
            return true;
        }
    return false;
}

}  // namespace engine
