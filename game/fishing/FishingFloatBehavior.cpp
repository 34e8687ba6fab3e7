/*
 * Moves the fishing float by joystick inside a rectangular area and tracks which fish are under
 * it. A rod's SpawnFloat message reaches its owner through a callback, and the area's SpawnFloat
 * sets the bounds and starts the float. Messages relayed by the handler then drive the float:
 * steering and the trigger stay off until OnSpawnEnded, and CatchingEnded switches the object off.
 * Fish entering or leaving the trigger are flagged and listed until a hook clears them all.
 */
#include "game/fishing/FishingFloatBehavior.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "framework/pool/PoolManager.h"
#include "framework/tween/Ease.h"
#include "framework/tween/Tween.h"
#include "framework/tween/cases/TweenExtensions.h"
#include "framework/ui/FloatingJoystick.h"
#include "game/characters/PlayerBehavior.h"
#include "game/fishing/FishBehavior.h"
#include "game/fishing/FishingHelpers.h"
#include "game/fishing/FishingRandom.h"

namespace Brightwell::HarborFalcon::Fishing {

// --- Float ------------------------------------------------------------------------------------------

void FishingFloatBehavior::Awake() {
    splashPool = PoolManager::GetPoolByName(SPLASH_POOL);
    GetGameObject()->SetActive(false);
}

// Steer clamps to these values, and std::clamp needs each minimum to be no greater than its
// maximum.
void FishingFloatBehavior::SetBounds(float x0, float x1, float z0, float z1) {
    minX = x0;
    maxX = x1;
    minZ = z0;
    maxZ = z1;
}

// Puts the float back to its starting state, whatever the last throw left behind. It can't be
// steered or touch fish yet; OnSpawnEnded turns both on.
void FishingFloatBehavior::Init(engine::Vector3 position) {
    GetGameObject()->SetActive(true);
    engine::Transform* t = GetTransform();
    t->SetPosition(position);
    t->SetLocalScale(engine::Vector3::Zero());
    KillTween(scaleCase);
    scaleCase = TweenExtensions::DOScale(t, 1.0f, 0.2f)->SetEasing(Ease::Type::SineOut);
    // A ring tween left from the last throw would keep growing or shrinking the circle after it is
    // set to zero here.
    KillTween(circleCase);
    if (engine::Transform* ring = redCircle.Get()) ring->SetLocalScale(engine::Vector3::Zero());
    if (engine::Collider* c = trigger.Get()) c->SetEnabled(false);
    isActive = false;
    speed = 0.0f;
    if (engine::Animator* a = animator.Get()) a->Play("Spawn");
}

void FishingFloatBehavior::TouchedWater() {
    if (onTouchedWater) onTouchedWater();
    Splash();
    if (engine::Transform* ring = redCircle.Get()) {
        KillTween(circleCase);
        circleCase = TweenExtensions::DOScale(ring, 1.0f, 0.3f)->SetEasing(Ease::Type::CubicIn);
    }
}

void FishingFloatBehavior::OnSpawnEnded() {
    isActive = true;
    if (engine::Collider* c = trigger.Get()) c->SetEnabled(true);
}

void FishingFloatBehavior::CatchingEnded() { GetGameObject()->SetActive(false); }

void FishingFloatBehavior::CatchingSplash() { Splash(); }

void FishingFloatBehavior::Splash() {
    if (!splashPool) return;
    engine::GameObject* splash = splashPool->GetPooledObject(GetTransform()->Position());
    if (!splash) return;
    splash->GetTransform()->SetLocalScale(engine::Vector3::One() * 3.0f);
    if (auto* particles = splash->GetComponent<engine::ParticleSystem>()) particles->Play();
    // The splash may be destroyed within the two seconds, so the delayed call checks its reference
    // before hiding it.
    engine::Ref<engine::GameObject> life(splash);
    Tween::DelayedCall(2.0f, [life] {
        if (engine::GameObject* s = life.Get()) s->SetActive(false);
    });
}

void FishingFloatBehavior::Update() {
    if (!isActive) return;
    FloatingJoystick* joystick = FloatingJoystick::Instance();
    Steer(joystick ? joystick->FormatInput() : engine::Vector3::Zero(), engine::Time::DeltaTime());
}

void FishingFloatBehavior::Steer(engine::Vector3 input, float dt) {
    // Speed climbs or drops towards the target by at most acceleration * dt, and min and max stop
    // it from overshooting. With maxSpeed 4, acceleration 8, dt 0.1 and the stick half pushed, the
    // target is 2 and speed goes 0.8, 1.6, 2.
    const float target = input.Magnitude() * maxSpeed;
    speed = speed < target ? std::min(target, speed + acceleration * dt) : std::max(target, speed - acceleration * dt);
    float yaw = 0.0f;
    // Only the camera's yaw is used, so pushing the stick up moves the float away from the viewer
    // and the camera's tilt doesn't drive it into the water.
    if (engine::Camera* cam = engine::Camera::Main()) yaw = cam->GetTransform()->EulerAngles().y;
    const engine::Vector3 direction = engine::Quaternion::Euler(0, yaw, 0) * input;
    engine::Transform* t = GetTransform();
    const engine::Vector3 old = t->Position();
    // The direction keeps the stick's length, so a released stick stops the float at once while
    // speed runs down over the next frames.
    engine::Vector3 next = old + direction * (dt * speed);
    next.x = std::clamp(next.x, minX, maxX);
    next.z = std::clamp(next.z, minZ, maxZ);
    t->SetPosition(next);
    // The float leans into its run, the player turns to watch it.
    if (engine::Transform* visible = floatTransform.Get()) {
        const float k = maxSpeed > 0.0f ? std::clamp(speed / maxSpeed, 0.0f, 1.0f) : 0.0f;
        // Measured after clamping, so a float pressed straight against a border doesn't lean. The
        // length check avoids normalizing a zero move.
        const engine::Vector3 moved = next - old;
        engine::Quaternion lean = engine::Quaternion::Identity();
        if (moved.SqrMagnitude() > 1e-12f)
            lean =
                engine::Quaternion::Slerp(engine::Quaternion::Identity(),
                                          engine::Quaternion::FromToRotation(engine::Vector3::Up(), moved.Normalized()),
                                          LEAN * k);
        // Each frame covers a fraction dt of the remaining turn, 2 percent at dt 0.02, so the lean
        // builds up and fades gradually.
        visible->SetRotation(engine::Quaternion::Slerp(visible->Rotation(), lean, dt));
    }
    if (PlayerBehavior* player = PlayerBehavior::Instance()) {
        engine::Vector3 to = next - player->GetTransform()->Position();
        // The height difference is dropped so the player turns on the spot without tipping towards
        // the water; a float right at the player's position leaves the rotation as it is.
        to.y = 0.0f;
        if (to.SqrMagnitude() > 1e-8f)
            player->GetTransform()->SetRotation(engine::Quaternion::Slerp(
                player->GetTransform()->Rotation(), engine::Quaternion::LookRotation(to.Normalized()), dt));
    }
}

// The flag on the fish and its entry in the list are set together, and OnTriggerExit and Clear
// undo both.
void FishingFloatBehavior::OnTriggerEnter(engine::Collider* other) {
    if (!other) return;
    FishBehavior* fish = other->GetComponent<FishBehavior>();
    if (!fish) return;
    fish->IsInsideFloat = true;
    activeFishes.emplace_back(fish);
}

void FishingFloatBehavior::OnTriggerExit(engine::Collider* other) {
    if (!other) return;
    FishBehavior* fish = other->GetComponent<FishBehavior>();
    if (!fish) return;
    activeFishes.erase(std::remove_if(activeFishes.begin(), activeFishes.end(),
                                      [fish](const engine::Ref<FishBehavior>& f) { return f.Get() == fish; }),
                       activeFishes.end());
    fish->IsInsideFloat = false;
}

// Steering stops first, then every fish is released through Clear, so none keeps its flag once the
// trigger is off. The object stays active for the Catch animation until CatchingEnded.
void FishingFloatBehavior::OnFishHooked() {
    isActive = false;
    if (engine::Animator* a = animator.Get()) a->SetTrigger("Catch");
    Clear();
    engine::Ref<engine::Transform> self(GetTransform());
    KillTween(scaleCase);
    scaleCase = TweenExtensions::DOScale(GetTransform(), 0.0f, 0.1f, 1.0f);
    if (engine::Transform* ring = redCircle.Get()) {
        KillTween(circleCase);
        circleCase = TweenExtensions::DOScale(ring, 0.0f, 0.3f)->SetEasing(Ease::Type::SineIn);
    }
    if (engine::Collider* c = trigger.Get()) c->SetEnabled(false);
}

void FishingFloatBehavior::Clear() {
    // A fish may have been destroyed while listed, so dead references are passed over.
    for (const auto& ref : activeFishes)
        if (FishBehavior* fish = ref.Get()) fish->IsInsideFloat = false;
    activeFishes.clear();
}

void FishingFloatAnimHandler::Awake() {
    engine::Ref<FishingFloatAnimHandler> self(this);
    // Builds a message handler from a float method. It ignores the message text and checks both
    // the handler and its float on each call, as either may be gone by then.
    const auto relay = [self](void (FishingFloatBehavior::*event)()) {
        return [self, event](const std::string&) {
            if (FishingFloatAnimHandler* h = self.Get())
                if (FishingFloatBehavior* f = h->fishingFloat.Get()) (f->*event)();
        };
    };
    RegisterMessageHandler("TouchedWater", relay(&FishingFloatBehavior::TouchedWater));
    RegisterMessageHandler("OnSpawnEnded", relay(&FishingFloatBehavior::OnSpawnEnded));
    RegisterMessageHandler("CatchingEnded", relay(&FishingFloatBehavior::CatchingEnded));
    RegisterMessageHandler("CatchingSplash", relay(&FishingFloatBehavior::CatchingSplash));
}

// --- Area -------------------------------------------------------------------------------------------

void FishingAreaBehavior::Awake() { ComputeBounds(); }

// Takes size as the full width and depth around the centre: a centre x of 10 with size 6 gives 7
// to 13. Rotation isn't considered, so the area is always aligned with the world axes.
void FishingAreaBehavior::ComputeBounds() {
    const engine::Vector3 p = GetTransform()->Position();
    minX = p.x - size.x / 2;
    maxX = p.x + size.x / 2;
    minZ = p.z - size.z / 2;
    maxZ = p.z + size.z / 2;
    if (FishingFloatBehavior* f = fishingFloat.Get()) f->SetBounds(minX, maxX, minZ, maxZ);
}

engine::Vector3 FishingAreaBehavior::Centre() const { return GetTransform()->Position(); }

void FishingAreaBehavior::SpawnFloat() {
    // Worked out again on each throw, so an area moved since Awake passes the float its current
    // limits before Init places it.
    ComputeBounds();
    if (FishingFloatBehavior* f = fishingFloat.Get()) f->Init(Centre());
}

void FishingAreaBehavior::Hide() {
    if (FishingFloatBehavior* f = fishingFloat.Get()) f->GetGameObject()->SetActive(false);
}

// Each random value is shifted by a half to spread around the centre: 0.25 with a size of 8 lands
// 2 units below the centre on that axis. Height is that of the area.
engine::Vector3 FishingAreaBehavior::GetRandomPointInside() const {
    const engine::Vector3 p = GetTransform()->Position();
    const float u = FishingRandom::Range(0.0f, 1.0f);
    const float w = FishingRandom::Range(0.0f, 1.0f);
    return {p.x + (u - 0.5f) * size.x, p.y, p.z + (w - 0.5f) * size.z};
}

// Gives the distance to the nearer border on x and on z. With borders at 7 and 13, an x of 12
// gives 1, and an x of 14 gives -1, so a negative value means the point is outside.
engine::Vector2 FishingAreaBehavior::GetMinDistanceToBorders(engine::Vector3 point) const {
    return {std::min(point.x - minX, maxX - point.x), std::min(point.z - minZ, maxZ - point.z)};
}

// --- Rod --------------------------------------------------------------------------------------------

void FishingRodBehavior::Awake() {
    // The handlers hold a checked reference, so a message that comes after the rod is destroyed
    // does nothing.
    engine::Ref<FishingRodBehavior> self(this);
    RegisterMessageHandler("SpawnFloat", [self](const std::string&) {
        if (FishingRodBehavior* rod = self.Get()) rod->SpawnFloat();
    });
    RegisterMessageHandler("OnRodHidden", [self](const std::string&) {
        if (FishingRodBehavior* rod = self.Get()) rod->OnRodHidden();
    });
}

// Only starts an animation; the rod reports back later through the SpawnFloat and OnRodHidden
// messages.
void FishingRodBehavior::Fire(const char* trigger) {
    if (engine::Animator* a = animator.Get()) a->SetTrigger(trigger);
}

void FishingRodBehavior::Throw() { Fire("Throw"); }
void FishingRodBehavior::Catch() { Fire("Catch"); }
void FishingRodBehavior::CatchAndHide() { Fire("End"); }

void FishingRodBehavior::SpawnFloat() {
    // The callback is optional, and without one the message has no effect.
    if (onSpawnFloat) onSpawnFloat();
}

void FishingRodBehavior::OnRodHidden() {
    if (onRodHidden) onRodHidden();
}

}  // namespace Brightwell::HarborFalcon::Fishing
