/*
 * Carries one pooled customer from spawn to exit. Spawn places it with its agent off and registers
 * with the navigation gate; OnNavMeshUpdated then switches the agent on and replays whatever
 * destination was stored meanwhile. Basket count changes reach the badge through the subscription
 * made in Awake, and OnStorageFilled turns a full basket into a delayed OnFishTaken.
 * WaitingForExit ends the visit in ResetCustomer. Tweens collect in tweenCases so that a reset or
 * destruction can kill them. Spawn has to come before Move, because it drops any stored
 * destination.
 */
#include "game/characters/CustomerBehavior.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "framework/pool/PoolManager.h"
#include "framework/tween/Tween.h"
#include "framework/tween/cases/TweenExtensions.h"
#include "game/navigation/NavMeshInitialiser.h"

namespace Brightwell::HarborFalcon {

using engine::Vector3;

// --- Lifecycle --------------------------------------------------------------------------------

void CustomerBehavior::Awake() {
    // The callback holds a raw this, so the handle is kept for OnDestroy to unsubscribe with.
    if (SimpleEntityStorageBehavior* stack = storage.Get())
        countHandle = stack->OnCountChanged.Add([this](int count) { RefreshIndicator(count); });
    else engine::Log::ErrorF("[Customer]: '{}' has no basket; no zone can serve it.", GetGameObject()->Name());
    if (engine::NavMeshAgent* a = agent.Get()) {
        // Read before anything calls SetAgentSpeed, so DefaultMoveSpeed keeps reporting the
        // authored speed afterwards.
        defaultMoveSpeed = a->speed;
        // The agent waits for the navigation gate (Spawn).
        a->SetEnabled(false);
    }
    if (IntVariable* served = customersServedCounter.Get()) served->BindIfUnbound();
}

void CustomerBehavior::OnEnable() {
    SetEffectActive(heartsParticle.Get(), false);
    SetEffectActive(heartsTrail.Get(), false);
    if (engine::Collider* c = trigger.Get()) c->SetEnabled(true);
    // Pool instances are made inactive: the hat comes with the first activation, a frame later
    // so that the hats' pool exists whichever pool was made first.
    if (hats && !hat)
        StartRoutine([](CustomerBehavior* self) -> engine::Routine {
            // The customer comes in as a parameter, not a capture: parameters are copied into the
            // coroutine's frame, while this temporary lambda and its captures would be gone by the
            // time it resumes.
            co_await engine::Wait::NextFrame();
            self->PutOnHat();
        }(this));
}

void CustomerBehavior::PutOnHat() {
    // Two activations within a frame can each start a routine; the second one stops here. The hat
    // stays on through later reuse, as OnEnable asks for one only while there is none.
    if (hat) return;
    Pool* pool = PoolManager::GetPoolByName(HATS_POOL_NAME);
    engine::GameObject* g = pool ? pool->GetPooledObject(true) : nullptr;
    if (!g) {
        engine::Log::WarningF("[Customer]: no hat for '{}': the pool \"{}\" gives none.", GetGameObject()->Name(),
                              HATS_POOL_NAME);
        return;
    }
    hat = g;
    engine::Transform* t = g->GetTransform();
    t->SetParent(headTop ? headTop.Get() : GetTransform(), false);
    t->SetLocalPosition(Vector3::Zero());
    t->SetLocalRotation(engine::Quaternion::Identity());
}

void CustomerBehavior::Update() {
    engine::Animator* a = animator.Get();
    if (!a) return;
    const engine::NavMeshAgent* nav = agent.Get();
    const float speed = nav ? nav->speed : 0.0f;
    const float velocity = nav && nav->IsActiveAndEnabled() ? nav->Velocity().Magnitude() : 0.0f;
    // The share of full speed, so the walk animation fits whatever speed is set: moving at 1.5
    // with a speed of 3 gives 0.5. A speed of 0 gives 0 instead of a division by zero.
    a->SetFloat(MOVEMENT_MULTIPLIER_FLOAT, speed > 0 ? velocity / speed : 0.0f);
    const SimpleEntityStorageBehavior* stack = storage.Get();
    const bool holding = stack && stack->Count() > 0;
    // The animator is written only when the basket turns from empty to filled or back, not on each
    // frame.
    if (holding != isCarrying) {
        isCarrying = holding;
        a->SetBool(IS_HOLDING_BOOL, holding);
    }
}

void CustomerBehavior::LateUpdate() {
    ResourceIndicator* badge = indicator.Get();
    if (!badge || !badge->GetGameObject()->ActiveSelf()) return;
    // Taking over the camera's forward, rather than aiming at its position, keeps the badge
    // parallel to the screen wherever the customer stands. Doing it in LateUpdate lets this
    // frame's movement come first.
    if (const engine::Camera* camera = engine::Camera::Main())
        badge->GetTransform()->SetForward(camera->GetTransform()->Forward());
}

void CustomerBehavior::OnDestroy() {
    if (SimpleEntityStorageBehavior* stack = storage.Get(); stack && countHandle)
        stack->OnCountChanged.Remove(countHandle);
    countHandle = 0;
    KillTweens();
}

// --- Navigation -------------------------------------------------------------------------------

void CustomerBehavior::OnNavMeshUpdated() {
    // A customer back in its pool while it waited at the gate stays put.
    if (!GetGameObject()->ActiveInHierarchy()) return;
    engine::NavMeshAgent* a = agent.Get();
    if (!a) return;
    // The order matters: the agent must be on before it is warped, and on the mesh before the
    // stored destination is replayed, since SetDestination passes nothing to an agent that is off
    // or off the mesh.
    a->SetEnabled(true);
    a->Warp(GetTransform()->Position());
    if (hasDestination) SetDestination(destination);
}

void CustomerBehavior::SetDestination(Vector3 position) {
    // Stored before the agent is checked, so a request made too early is not lost:
    // OnNavMeshUpdated sends it again.
    destination = position;
    hasDestination = true;
    engine::NavMeshAgent* a = agent.Get();
    if (!a || !a->IsActiveAndEnabled() || !a->IsOnNavMesh()) return;
    a->isStopped = false;
    a->SetDestination(position);
}

// Stopping is a walk to the current position, so it also replaces the stored destination, and
// Destination() then reports this spot.
void CustomerBehavior::StopAgent() { SetDestination(GetTransform()->Position()); }

void CustomerBehavior::SetAgentSpeed(float speed) {
    if (engine::NavMeshAgent* a = agent.Get()) a->speed = speed;
}

float CustomerBehavior::AgentVelocitySqr() const {
    const engine::NavMeshAgent* a = agent.Get();
    return a && a->IsActiveAndEnabled() ? a->Velocity().SqrMagnitude() : 0.0f;
}

float CustomerBehavior::RemainingDistance() const {
    const engine::NavMeshAgent* a = agent.Get();
    // A missing or disabled agent counts as arrived, which lets WaitingForExit finish instead of
    // looping forever.
    return a && a->IsActiveAndEnabled() ? a->RemainingDistance() : 0.0f;
}

void CustomerBehavior::LookAtFlat(Vector3 target) {
    engine::Transform* t = GetTransform();
    Vector3 flat = target - t->Position();
    flat.y = 0;
    // A target straight above or below leaves no heading once y is dropped, so the rotation is
    // kept. The limit is on the squared length: 1e-8 means a distance of 0.0001.
    if (flat.SqrMagnitude() > 1e-8f) t->SetForward(flat);
}

// --- Operations -------------------------------------------------------------------------------

void CustomerBehavior::Spawn(Vector3 spawnPoint, bool scale) {
    // Back from its pool the agent may still be on: it would pull the object back.
    if (engine::NavMeshAgent* a = agent.Get(); a && a->Enabled()) a->SetEnabled(false);
    GetTransform()->SetPositionAndRotation(spawnPoint, engine::Quaternion::Identity());
    // Forgets the previous visit's target; otherwise OnNavMeshUpdated would send the reused
    // customer there.
    hasDestination = false;
    if (engine::Transform* graphics = graphicsTransform.Get()) {
        if (scale) {
            graphics->SetLocalScale(Vector3::Zero());
            auto grow = TweenExtensions::DOScale(graphics, 1.0f, SPAWN_SCALE_TIME);
            grow->SetEasing(Ease::Type::SineOut);
            Track(grow);
        } else {
            graphics->SetLocalScale(Vector3::One());
        }
    }
    if (engine::Animator* a = animator.Get()) a->SetBool(SIT_BOOL, false);
    SetEffectActive(heartsTrail.Get(), false);
    if (engine::Collider* c = trigger.Get()) c->SetEnabled(true);
    // Kept last: if the gate answers at once, OnNavMeshUpdated already needs the new position and
    // the cleared destination.
    NavMeshInitialiser::InvokeOrSubscribe(this);
}

void CustomerBehavior::Show() {
    // Show and Hide switch the graphics object, and the customer's own object is left as it is.
    // The scale drops to zero first so that growth starts from nothing even if an earlier tween
    // left it at full size.
    if (engine::Transform* graphics = graphicsTransform.Get()) {
        graphics->GetGameObject()->SetActive(true);
        graphics->SetLocalScale(Vector3::Zero());
        auto grow = TweenExtensions::DOScale(graphics, 1.0f, SHOW_SCALE_TIME);
        grow->SetEasing(Ease::Type::BackOut);
        Track(grow);
    }
    if (ResourceIndicator* badge = indicator.Get()) badge->Show(false);
}

void CustomerBehavior::Hide() {
    if (engine::Transform* graphics = graphicsTransform.Get()) graphics->GetGameObject()->SetActive(false);
    if (ResourceIndicator* badge = indicator.Get()) badge->Hide(true);
}

void CustomerBehavior::Move(Vector3 position) {
    SetDestination(position);
    // The position is passed by value into the coroutine, so the repeated request does not depend
    // on the caller's variable.
    StartRoutine(MoveAgain(position));
}

engine::Routine CustomerBehavior::MoveAgain(Vector3 position) {
    co_await engine::Wait::NextFrame();
    SetDestination(position);
}

void CustomerBehavior::SetIcon(const std::string& sprite) {
    if (ResourceIndicator* badge = indicator.Get()) badge->SetIcon(sprite);
}

void CustomerBehavior::SetDefaultData() {
    if (SimpleEntityStorageBehavior* stack = storage.Get(); stack && defaultData) stack->ChangeData(defaultData);
}

void CustomerBehavior::RefreshIndicator(int amount) {
    if (ResourceIndicator* badge = indicator.Get()) badge->UpdateAmount(amount);
}

void CustomerBehavior::OnStorageFilled() {
    if (ResourceIndicator* badge = indicator.Get()) badge->Hide(false);
    engine::Ref<CustomerBehavior> self(this);
    auto raise = [self] {
        if (CustomerBehavior* c = self.Get()) c->OnFishTaken(c);
    };
    const float delay = engine::Random::Range(0.0f, MAX_FISH_TAKEN_DELAY);
    // The callback needs its own tween, which does not exist until DelayedCall returns, so it
    // reads it from this slot filled in afterwards. The slot holds a weak pointer, since a shared
    // one would make tween and callback keep each other alive.
    auto slot = std::make_shared<std::weak_ptr<TweenCase>>();
    std::shared_ptr<TweenCase> pending = Tween::DelayedCall(delay, [self, raise, slot] {
        if (CustomerBehavior* c = self.Get()) {
            const std::shared_ptr<TweenCase> fired = slot->lock();
            // The firing tween leaves the list before the event is raised, so a handler that
            // resets the customer does not make KillTweens kill the tween whose callback is still
            // running.
            std::erase_if(c->tweenCases, [&fired](const auto& t) { return t == fired; });
        }
        raise();
    });
    *slot = pending;
    if (pending) Track(pending);
}

void CustomerBehavior::PlayHeartsAnimation() {
    for (engine::ParticleSystem* effect : {heartsParticle.Get(), heartsTrail.Get()}) {
        if (!effect) continue;
        SetEffectActive(effect, true);
        effect->Play();
    }
}

engine::Routine CustomerBehavior::WaitingForExit() {
    // Distances are first read a frame later, when the repeated request from Move is due as well.
    // A remaining distance of 2.5 keeps waiting; 2.0 or less starts the shrink.
    co_await engine::Wait::NextFrame();
    while (RemainingDistance() > EXIT_DISTANCE) co_await engine::Wait::NextFrame();
    engine::Transform* graphics = graphicsTransform.Get();
    if (!graphics) {
        ResetCustomer();
        co_return;
    }
    engine::Ref<CustomerBehavior> self(this);
    auto shrink = TweenExtensions::DOScale(graphics, 0.0f, EXIT_SCALE_TIME);
    // The weak reference covers a customer destroyed before the shrink ends; the callback then
    // does nothing.
    shrink->SetEasing(Ease::Type::BackIn)->OnComplete([self] {
        if (CustomerBehavior* c = self.Get()) c->ResetCustomer();
    });
    Track(shrink);
}

void CustomerBehavior::SwapResources(ResourceType newType, ResourceType previousType) {
    if (SimpleEntityStorageBehavior* stack = storage.Get()) stack->SwapResources(newType, previousType);
}

void CustomerBehavior::ResetCustomer() {
    if (SimpleEntityStorageBehavior* stack = storage.Get()) stack->Clear();
    GetGameObject()->SetActive(false);
    SetEffectActive(heartsTrail.Get(), false);
    // Also cancels a pending OnFishTaken, so a customer already back in its pool does not report a
    // filled basket.
    KillTweens();
}

int CustomerBehavior::ProductsNumber() const {
    const SimpleEntityStorageBehavior* stack = storage.Get();
    return stack ? stack->CustomHeight() : 0;
}

// --- Helpers ----------------------------------------------------------------------------------

void CustomerBehavior::Track(std::shared_ptr<TweenCase> tween) {
    if (!tween) return;
    // Finished tweens are dropped on each addition, which keeps the list from growing over a
    // customer's many visits.
    std::erase_if(tweenCases, [](const auto& t) { return !t || !t->isActive; });
    tweenCases.push_back(std::move(tween));
}

void CustomerBehavior::KillTweens() {
    // Killing may run callbacks that touch the list: work on a copy.
    std::vector<std::shared_ptr<TweenCase>> running;
    // After the swap the member list is empty, so a nested KillTweens finds nothing to do and a
    // tween tracked by a callback lands in the fresh list, outside this loop.
    running.swap(tweenCases);
    for (const auto& t : running)
        if (t && t->isActive) t->Kill();
}

void CustomerBehavior::SetEffectActive(engine::ParticleSystem* effect, bool active) {
    if (!effect) return;
    // Particles already in the air are removed too, so they do not reappear when the effect is
    // next switched on.
    if (!active) effect->Clear();
    // An effect authored on the customer's own object must not switch the customer off.
    if (effect->GetGameObject() != GetGameObject()) effect->GetGameObject()->SetActive(active);
    else if (!active) effect->Stop();
}

}  // namespace Brightwell::HarborFalcon
