#pragma once

namespace engine {
class GameObject;
}

namespace Brightwell::HarborFalcon {

class EntityStorageBehavior;

// A character that brings its carried stack into the transfer zones. The zones tell the
// visitor's kind by its physics layer and then look for that kind's component on the object
// their trigger met: a worker (layer "Worker") or a customer (any other layer). The player's
// stack is reached through EconomyPlayer instead, since the player's trigger is not the
// player's own object.
class IStorageCarrier {
public:
    virtual ~IStorageCarrier() = default;
    // The carried stack, or null.
    virtual EntityStorageBehavior* Storage() const = 0;
    // The character's own object.
    virtual engine::GameObject* CarrierObject() const = 0;
};

// A location's crew member (the characters' WorkerBehavior).
class IWorkerCarrier : public IStorageCarrier {};

// A shopper with a basket (the characters' CustomerBehavior).
class ICustomerCarrier : public IStorageCarrier {};

}  // namespace Brightwell::HarborFalcon
