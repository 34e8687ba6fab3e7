#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/reflect/AssetRef.h"
#include "game/economy/StorageBehavior.h"

namespace Brightwell::HarborFalcon {

// Developer aid for a test scene: spawns items into a storage and takes them out by hand. The
// withdraw buttons expect type1 to be a box and type2 a fish of the first kind.
class ResourcePileTesterBehavior final : public engine::Component {
public:
    static constexpr int kLotsCount = 10;
    static constexpr double kLotsInterval = 0.1;

    engine::Ref<StorageBehavior> pile;
    engine::TemplateRef type1;
    engine::TemplateRef type2;

    // One item made at the tester's pose and stored with a flight.
    void SpawnType1() { Spawn(type1); }
    void SpawnType2() { Spawn(type2); }
    // Ten items, a tenth of a second of game time apart.
    void SpawnLotsType1() { StartRoutine(SpawnLots(type1)); }
    void SpawnLotsType2() { StartRoutine(SpawnLots(type2)); }
    // One box / fish out of the pile, destroyed.
    void WithdrawType1() { Withdraw(ResourceType::Box); }
    void WithdrawType2() { Withdraw(ResourceType::Fish_1); }

    template <class V>
    void Fields(V& v) {
        v("pile", pile);
        v("type1", type1);
        v("type2", type2);
    }

private:
    void Spawn(const engine::TemplateRef& item);
    engine::Routine SpawnLots(engine::TemplateRef item);
    void Withdraw(ResourceType type);
};

}  // namespace Brightwell::HarborFalcon
