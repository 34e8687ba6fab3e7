#include "game/characters/PlayerBehavior.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "framework/camera/CameraController.h"
#include "framework/currencies/CurrenciesController.h"
#include "framework/tween/Tween.h"
#include "framework/ui/FloatingJoystick.h"
#include "game/port/BuyingPoint.h"
#include "game/port/NavMeshInitialiser.h"
#include "game/progression/ExperienceController.h"

namespace Brightwell::HarborFalcon {

engine::Ref<PlayerBehavior> PlayerBehavior::playerBehavior;

void PlayerBehavior::Awake() {
    playerBehavior = this;
    speedBoostValue = 1.0f;
    if (engine::NavMeshAgent* a = agent.Get()) {
        defaultSpeed = a->speed;
        acceleration = a->acceleration;
    }
    maxSpeed = defaultSpeed;
    isInputActive = true;
}

void PlayerBehavior::Initialise() {
    ExperienceController::Services& hooks = ExperienceController::Hooks();
    hooks.pausePurchase = [] { PausePurchase(); };
    hooks.unpausePurchase = [](float delay) { UnpausePurchase(delay); };
    // The view starts on the player, with no blend from wherever the cameras were authored.
    CameraController::SetMainTarget(GetTransform());
    engine::Log::Info("[Player]: Initialised");
}

void PlayerBehavior::OnDestroy() {
    if (playerBehavior.Get() == this) playerBehavior = nullptr;
}

void PlayerBehavior::Update() {
    if (isInputActive) {
        const FloatingJoystick* joystick = FloatingJoystick::Instance();
        const bool active = joystick && joystick->IsJoysticActive();
        const engine::Vector3 input = joystick ? joystick->FormatInput() : engine::Vector3::Zero();
        RunningStep(active, input, engine::Time::DeltaTime());
    }
    PayingStep();
}

// --- Statics -------------------------------------------------------------------------------

engine::Vector3 PlayerBehavior::Position() {
    engine::Transform* t = Transform();
    return t ? t->Position() : engine::Vector3::Zero();
}

void PlayerBehavior::SetPosition(engine::Vector3 position) {
    if (engine::Transform* t = Transform()) t->SetPosition(position);
}

engine::Transform* PlayerBehavior::Transform() {
    PlayerBehavior* p = playerBehavior.Get();
    return p ? p->GetTransform() : nullptr;
}

engine::Quaternion PlayerBehavior::Rotation() {
    engine::Transform* t = Transform();
    return t ? t->Rotation() : engine::Quaternion::Identity();
}

void PlayerBehavior::SetRotation(engine::Quaternion rotation) {
    if (engine::Transform* t = Transform()) t->SetRotation(rotation);
}

SimpleEntityStorageBehavior* PlayerBehavior::Storage() {
    PlayerBehavior* p = playerBehavior.Get();
    return p ? p->storage.Get() : nullptr;
}

bool PlayerBehavior::IsFull() {
    const SimpleEntityStorageBehavior* stack = Storage();
    return stack && stack->IsFull();
}

void PlayerBehavior::PausePurchase() {
    if (purchaseStateTweenCase && !purchaseStateTweenCase->isCompleted) purchaseStateTweenCase->Kill();
    purchaseStateTweenCase = nullptr;
    isPurchasePaused = true;
}

void PlayerBehavior::UnpausePurchase(float delay) {
    if (purchaseStateTweenCase && !purchaseStateTweenCase->isCompleted) purchaseStateTweenCase->Kill();
    purchaseStateTweenCase = nullptr;
    if (delay > 0.0f)
        purchaseStateTweenCase = Tween::DelayedCall(delay, [] { isPurchasePaused = false; });
    else
        isPurchasePaused = false;
}

void PlayerBehavior::ResetState() {
    if (purchaseStateTweenCase && !purchaseStateTweenCase->isCompleted) purchaseStateTweenCase->Kill();
    purchaseStateTweenCase = nullptr;
    isPurchasePaused = false;
    onMoneyPaid = nullptr;
}

// --- Buying points -------------------------------------------------------------------------

void PlayerBehavior::EnterBuyingPoint(BuyingPoint* point) {
    if (point) buyingPoints.emplace_back(point);
}

void PlayerBehavior::ExitBuyingPoint(BuyingPoint* point) {
    if (!point) return;
    auto it = std::find_if(buyingPoints.begin(), buyingPoints.end(),
                           [point](const engine::Ref<BuyingPoint>& r) { return r.Get() == point; });
    if (it != buyingPoints.end()) buyingPoints.erase(it);
    point->SetIsSpending(false);
}

std::vector<BuyingPoint*> PlayerBehavior::BuyingPoints() const {
    std::vector<BuyingPoint*> points;
    for (const auto& r : buyingPoints)
        if (BuyingPoint* p = r.Get()) points.push_back(p);
    return points;
}

// --- Running -------------------------------------------------------------------------------

engine::Quaternion PlayerBehavior::CameraYaw() {
    engine::Camera* camera = CameraController::MainCamera();
    if (!camera) camera = engine::Camera::Main();
    if (!camera) return engine::Quaternion::Identity();
    return engine::Quaternion::Euler(0.0f, camera->GetTransform()->EulerAngles().y, 0.0f);
}

void PlayerBehavior::Move(engine::Vector3 offset) {
    engine::NavMeshAgent* a = agent.Get();
    // On the mesh the agent slides along its edges; off it (no mesh yet, agent disabled) the
    // transform moves freely.
    if (a && a->IsActiveAndEnabled() && a->IsOnNavMesh())
        a->Move(offset);
    else
        GetTransform()->SetPosition(GetTransform()->Position() + offset);
}

void PlayerBehavior::RunningStep(bool joystickActive, engine::Vector3 input, float deltaTime) {
    const bool wantsToRun = joystickActive && input.SqrMagnitude() > RUN_THRESHOLD_SQR;
    if (wantsToRun && !isRunning) {
        isRunning = true;
        speed = 0.0f;
    } else if (!wantsToRun && isRunning) {
        isRunning = false;
    }

    const float target = input.Magnitude() * maxSpeed;
    speed = engine::Mathf::MoveTowards(speed, target, acceleration * deltaTime);

    // Even a slight deflection below the running threshold moves the player, without turning.
    const engine::Quaternion yaw = CameraYaw();
    const engine::Vector3 offset = yaw * input * (deltaTime * speed);
    if (offset.SqrMagnitude() > 0.0f) Move(offset);

    if (!isRunning) return;
    const engine::Vector3 direction = input.Magnitude() > 0.00001f ? input.Normalized() : engine::Vector3::Zero();
    if (direction.SqrMagnitude() == 0.0f) return;
    engine::Transform* t = GetTransform();
    t->SetRotation(engine::Quaternion::Lerp(t->Rotation(), yaw * engine::Quaternion::LookRotation(direction), TURN_LERP));
}

void PlayerBehavior::SetMoveSpeed(float value) {
    defaultSpeed = value;
    maxSpeed = defaultSpeed * speedBoostValue;
    if (engine::NavMeshAgent* a = agent.Get()) a->speed = maxSpeed;
}

void PlayerBehavior::SetSpeedBoost(float factor) {
    speedBoostValue = factor;
    SetMoveSpeed(defaultSpeed);
}

void PlayerBehavior::DisableAgent() {
    if (engine::NavMeshAgent* a = agent.Get()) a->SetEnabled(false);
}

void PlayerBehavior::EnableAgent() { NavMeshInitialiser::InvokeOrSubscribe(this); }

void PlayerBehavior::OnNavMeshUpdated() {
    if (engine::NavMeshAgent* a = agent.Get()) a->SetEnabled(true);
}

// --- Paying --------------------------------------------------------------------------------

void PlayerBehavior::PayingStep() {
    if (buyingPoints.empty()) return;

    // Points arm by standing still alone: a point with nothing left to pay completes
    // without money.
    if (!isRunning)
        for (const auto& r : buyingPoints)
            if (BuyingPoint* p = r.Get()) p->ActivateBuyingPoint();

    std::int32_t money = CurrenciesController::Get(Currency::Type::Money);
    if (money <= 0)
        for (const auto& r : buyingPoints)
            if (BuyingPoint* p = r.Get()) p->SetIsSpending(false);
    if (isPurchasePaused) return;

    // A completing point unregisters itself (and may respawn or offer others) inside the
    // payment, so the walk goes over this frame's list and checks each point is still
    // registered before paying it.
    const std::vector<engine::Ref<BuyingPoint>> points = buyingPoints;
    for (const auto& r : points) {
        BuyingPoint* p = r.Get();
        if (!p || !p->isPurchaseActive || p->IsBought()) continue;
        const bool registered = std::any_of(buyingPoints.begin(), buyingPoints.end(),
                                            [p](const engine::Ref<BuyingPoint>& x) { return x.Get() == p; });
        if (registered) PayInto(*p, money);
    }
}

void PlayerBehavior::PayInto(BuyingPoint& point, std::int32_t& money) {
    const std::int32_t left = point.AmountLeft();
    std::int32_t amount = 0;
    if (left > 0) {
        if (money <= 0) return;
        amount = static_cast<std::int32_t>(std::ceil(static_cast<float>(point.cost) / PAYMENT_SLICES));
        if (amount < 1) amount = 1;
        amount = std::min({amount, left, money});
        point.SetIsSpending(true);
        if (onMoneyPaid) onMoneyPaid(point, amount, Position() + engine::Vector3::Up() * MONEY_PARTICLE_HEIGHT);
    }
    engine::Ref<BuyingPoint> alive(&point);
    point.Spend(amount);
    if (amount > 0) {
        CurrenciesController::Substract(Currency::Type::Money, amount, true);
        money = CurrenciesController::Get(Currency::Type::Money);
    }
    BuyingPoint* p = alive.Get();
    if (!p || !p->IsBought()) return;
    auto it = std::find_if(buyingPoints.begin(), buyingPoints.end(),
                           [p](const engine::Ref<BuyingPoint>& x) { return x.Get() == p; });
    if (it != buyingPoints.end()) buyingPoints.erase(it);
    p->SetIsSpending(false);
}

}  // namespace Brightwell::HarborFalcon
