/*
 * Forwards an agent's movement and path calls to the crowd of the world it was enabled in; nothing
 * here moves the agent itself. Enabling records that world and registers the agent, and disabling
 * unregisters it through the same pointer and then clears it. Without a crowd to ask, commands do
 * nothing or return false, and getters return zero or an empty path.
 */
#include "engine/nav/NavMeshAgent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/nav/NavCrowd.h"
#include "engine/nav/NavWorld.h"

namespace engine {

namespace {

// A null world gives a null crowd, so callers need a single test for both cases.
NavCrowd* CrowdOf(World* w) {
    NavWorld* n = w ? NavWorld::Of(w) : nullptr;
    return n ? &n->Crowd() : nullptr;
}

}  // namespace

void NavMeshAgent::OnEnable() {
    if (World* w = GetWorld()) {
        registeredIn_ = w;
        NavWorld::For(*w).Crowd().Register(this);
    }
}

void NavMeshAgent::OnDisable() {
    // Goes by the world stored in OnEnable, not GetWorld(), so the agent leaves the very crowd it
    // joined.
    if (NavCrowd* c = CrowdOf(registeredIn_)) c->Unregister(this);
    registeredIn_ = nullptr;
}

bool NavMeshAgent::SetDestination(Vector3 target) {
    NavCrowd* c = CrowdOf(registeredIn_);
    if (!c || !IsActiveAndEnabled()) {
        Log::WarningF("NavMeshAgent '{}': SetDestination ignored: the agent is disabled",
                      GetGameObject() ? GetGameObject()->Name() : std::string());
        return false;
    }
    return c->SetDestination(*this, target);
}

void NavMeshAgent::ResetPath() {
    if (NavCrowd* c = CrowdOf(registeredIn_)) c->ResetPath(*this);
}

bool NavMeshAgent::Warp(Vector3 position) {
    NavCrowd* c = CrowdOf(registeredIn_);
    if (!c || !IsActiveAndEnabled()) {
        Log::WarningF("NavMeshAgent '{}': Warp ignored: the agent is disabled",
                      GetGameObject() ? GetGameObject()->Name() : std::string());
        return false;
    }
    return c->Warp(*this, position);
}

void NavMeshAgent::Move(Vector3 offset) {
    if (NavCrowd* c = CrowdOf(registeredIn_)) c->Move(*this, offset);
}

float NavMeshAgent::RemainingDistance() const {
    NavCrowd* c = CrowdOf(registeredIn_);
    return c ? c->RemainingDistance(*this) : 0.0f;
}

Vector3 NavMeshAgent::Velocity() const {
    NavCrowd* c = CrowdOf(registeredIn_);
    return c ? c->Velocity(*this) : Vector3{};
}

Vector3 NavMeshAgent::DesiredVelocity() const {
    NavCrowd* c = CrowdOf(registeredIn_);
    return c ? c->DesiredVelocity(*this) : Vector3{};
}

bool NavMeshAgent::GetPath(NavMeshPath& path) const {
    NavCrowd* c = CrowdOf(registeredIn_);
    if (!c) {
        // Corners left from an earlier call must not pass for the current path.
        path.Clear();
        return false;
    }
    return c->GetPath(*this, path);
}

}  // namespace engine
