#pragma once

// The item records the game ships with, read from the authored data folder (the asset root the
// test has set to HF_SOURCE_DATA).
#include <memory>

#include "engine/reflect/Assets.h"
#include "game/economy/ResourceDatabase.h"

namespace test_support {

inline std::shared_ptr<Brightwell::HarborFalcon::ResourceDatabase> AuthoredResources() {
    return engine::Assets::Load<Brightwell::HarborFalcon::ResourceDatabase>("resources/ResourceDatabase.json");
}

}  // namespace test_support
