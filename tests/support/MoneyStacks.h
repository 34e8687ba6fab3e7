#pragma once

// The floor money stacks a level shows now, in the world's order.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/economy/MoneyStackBehaviour.h"

namespace test_support {

inline std::vector<Brightwell::HarborFalcon::MoneyStackBehaviour*> ActiveMoneyStacks(engine::World& world) {
    std::vector<Brightwell::HarborFalcon::MoneyStackBehaviour*> stacks;
    world.FindAll([&](engine::GameObject* o) {
        for (auto* s : o->GetComponents<Brightwell::HarborFalcon::MoneyStackBehaviour>())
            if (s->IsActiveAndEnabled()) stacks.push_back(s);
        return false;
    });
    return stacks;
}

}  // namespace test_support
