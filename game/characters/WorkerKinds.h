#pragma once

#include <cstdint>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/characters/WorkerBehavior.h"

namespace Brightwell::HarborFalcon {

// The worker who walks and carries the stack in its arms (dock workers, traders, waiters).
class SimpleWorkerBehavior : public WorkerBehavior {
public:
    static constexpr const char* IS_HOLDING_BOOL = "Is Holding";
    static constexpr const char* WAVING_1_TRIGGER = "Waving 1";
    static constexpr const char* WAVING_2_TRIGGER = "Waving 2";

    void Update() override;

    void IdleSpawn(engine::Transform* point, bool unused = false) override;
    void Spawn(engine::Vector3 position, bool enableAgent) override;
    void SetState(WorkerState newState) override;
    void StopBehavior() override;

    // The first of a row waves one way, the others the other.
    void Wave(std::int32_t index);

    bool CanSit() const { return canSit; }
    bool IsHolding() const { return isHolding; }

private:
    void SetHolding(bool holding);

    bool canSit = false;
    bool isHolding = false;
};

// A worker driving a vehicle (trolley or forklift); its own figure is a separate model.
class TrolleyWorkerBehavior : public WorkerBehavior {
public:
    engine::Ref<engine::GameObject> workerObject;
    std::string animTrigger;

    void Update() override;

    void IdleSpawn(engine::Transform* point, bool unused = false) override;
    void Spawn(engine::Vector3 position, bool enableAgent) override;
    void SetState(WorkerState newState) override;

    template <class V>
    void Fields(V& v) {
        WorkerBehavior::Fields(v);
        v("workerObject", workerObject);
        v("animTrigger", animTrigger);
    }
};

// A flying carrier.
class DroneWorkerBehavior : public WorkerBehavior {
public:
    static constexpr const char* FLY_TRIGGER = "Fly";

    void Spawn(engine::Vector3 position, bool enableAgent) override;
};

}  // namespace Brightwell::HarborFalcon
