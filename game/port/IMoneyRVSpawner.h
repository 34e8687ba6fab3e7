#pragma once

namespace engine {
class GameObject;
}

namespace Brightwell::HarborFalcon {

class PierBehavior;

// The spawner of the money cans that appear about the open docks. Nobody answers yet: the
// money-can offers are not built.
class IMoneyRVSpawner {
public:
    static constexpr const char* kCollaboratorName = "IMoneyRVSpawner";
    virtual ~IMoneyRVSpawner() = default;
    // A spawn point of an open dock (the dock's `moneyRVSpawnPoints`), each time the dock opens.
    virtual void InitSpawnPoint(PierBehavior& pier, engine::GameObject& point) = 0;
};

}  // namespace Brightwell::HarborFalcon
