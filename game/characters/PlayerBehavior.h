#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/economy/SimpleEntityStorageBehavior.h"
#include "game/port/INavMeshAgent.h"

namespace Brightwell {
class TweenCase;
}

namespace Brightwell::HarborFalcon {

class BuyingPoint;

// The character the user steers. One instance in the game scene; everything else reaches it
// through the statics. Each frame it runs by the floating joystick and pays money into the
// buying points it stands still in. It owns the carried stack that the transfer zones load
// and unload. The model is a placeholder (a capsule) until the skins come.
class PlayerBehavior : public engine::Component, public INavMeshAgent {
public:
    // Running is wanted past this squared stick deflection.
    static constexpr float RUN_THRESHOLD_SQR = 0.1f;
    // A price is paid in at most this many frames, whatever its size.
    static constexpr float PAYMENT_SLICES = 50.0f;
    static constexpr float TURN_LERP = 0.2f;
    // Where the money particle leaves from, above the player.
    static constexpr float MONEY_PARTICLE_HEIGHT = 2.0f;

    // Authored.
    engine::Ref<SimpleEntityStorageBehavior> storage;  // the carried stack
    // Its authored speed and acceleration are the starting speed and the fixed acceleration.
    engine::Ref<engine::NavMeshAgent> agent;

    template <class V>
    void Fields(V& v) {
        v("storage", storage);
        v("agent", agent);
    }

    // Each payment into a point: the money particle from `from` to the point and the money
    // sound. Installed by the money effects; empty: no effect.
    static inline std::function<void(BuyingPoint& point, std::int32_t amount, engine::Vector3 from)> onMoneyPaid;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // The player's one-time set-up, last of the game controller's start-up: the purchase
    // pause is offered to the level-up.
    void Initialise();

    // --- Statics over the instance ------------------------------------------------------
    // The player in the scene, or null.
    static PlayerBehavior* Instance() { return playerBehavior.Get(); }
    static PlayerBehavior* GetPlayer() { return Instance(); }
    // The player's world position; zero when there is no player.
    static engine::Vector3 Position();
    static void SetPosition(engine::Vector3 position);
    static engine::Transform* Transform();
    static engine::Quaternion Rotation();
    static void SetRotation(engine::Quaternion rotation);
    // The player's carried stack, or null.
    static SimpleEntityStorageBehavior* Storage();
    static bool IsFull();

    // The purchase pause (level-up, tutorial camera): no money is paid while it holds. The
    // resume with a positive delay comes that many game seconds later; a new pause or resume
    // cancels a pending one.
    static void PausePurchase();
    static void UnpausePurchase(float delay);
    static bool IsPurchasePaused() { return isPurchasePaused; }

    // Two positions count as the same below this squared distance.
    static bool IsSamePosition(engine::Vector3 a, engine::Vector3 b) { return (a - b).SqrMagnitude() < 1e-10f; }

    // Tests: no pause, no pending resume, no payment effect.
    static void ResetState();

    // --- Buying points ------------------------------------------------------------------
    // A point registers the player on contact; duplicates are kept.
    void EnterBuyingPoint(BuyingPoint* point);
    // Removes the first registration of the point and stops its spending.
    void ExitBuyingPoint(BuyingPoint* point);
    std::vector<BuyingPoint*> BuyingPoints() const;

    // --- Frame steps --------------------------------------------------------------------
    // Moves by the stick: `input` is the stick on the ground plane, `joystickActive` whether
    // it is touched.
    void RunningStep(bool joystickActive, engine::Vector3 input, float deltaTime);
    // Pays into the armed points, in registration order.
    void PayingStep();

    // --- Movement -----------------------------------------------------------------------
    void SetMoveSpeed(float value);
    void SetSpeedBoost(float factor);
    bool IsRunning() const { return isRunning; }
    float Speed() const { return speed; }
    float MaxSpeed() const { return maxSpeed; }
    float Acceleration() const { return acceleration; }
    bool IsInputActive() const { return isInputActive; }
    void SetInputActive(bool active) { isInputActive = active; }

    // Level placement: the agent off, then on again through the navigation-mesh gate.
    void DisableAgent();
    void EnableAgent();
    void OnNavMeshUpdated() override;

private:
    // The main camera's yaw about the vertical axis (identity without a camera).
    static engine::Quaternion CameraYaw();
    void Move(engine::Vector3 offset);
    void PayInto(BuyingPoint& point, std::int32_t& money);

    bool isRunning = false;
    float speed = 0.0f;
    float maxSpeed = 0.0f;
    float defaultSpeed = 0.0f;
    float acceleration = 0.0f;
    float speedBoostValue = 1.0f;
    bool isInputActive = true;
    std::vector<engine::Ref<BuyingPoint>> buyingPoints;

    static engine::Ref<PlayerBehavior> playerBehavior;
    static inline bool isPurchasePaused = false;
    static inline std::shared_ptr<TweenCase> purchaseStateTweenCase;
};

}  // namespace Brightwell::HarborFalcon
