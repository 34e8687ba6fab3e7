/*
 * Loads the two authored JSON databases, levels and resources, and checks one against the other
 * without building a world or loading a scene. Registration of the types and the asset root come
 * first, because loading depends on both. The checks then walk worlds 1 and 2 and end with an id
 * that must be missing.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/EngineModules.h"
#include "engine/core/Log.h"
#include "engine/reflect/AssetDatabase.h"
#include "engine/reflect/Assets.h"
#include "engine/reflect/ComponentRegistry.h"
#include "game/economy/EconomyRegistry.h"
#include "game/economy/ResourceDatabase.h"
#include "game/port/LevelController.h"
#include "game/port/LevelDatabase.h"
#include "game/progression/ProgressionRegistration.h"

using namespace Brightwell::HarborFalcon;

namespace {

// The authored level database: both worlds, with their sequences, docks, water and only item
// types the resource database knows.
TEST(LevelDataTest, AuthoredDatabaseHoldsBothWorlds) {
    engine::RegisterEngineComponents();
    RegisterEconomyComponents();
    RegisterProgressionTypes();
    RegisterLevelTypes();
    engine::AssetDatabase::SetRoot(HF_SOURCE_DATA);
    engine::LogCapture log;
    auto levels = engine::Assets::Load<LevelDatabase>("levels/LevelDatabase.json");
    auto resources = engine::Assets::Load<ResourceDatabase>("resources/ResourceDatabase.json");
    ASSERT_NE(levels, nullptr);
    ASSERT_NE(resources, nullptr);
    // Checked before the lookup of id 3 below, so only messages from loading the two files count
    // here.
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 0);

    for (int id : {1, 2}) {
        SCOPED_TRACE(id);
        const LevelData* level = levels->GetLevel(id);
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(level->levelSceneName, "World" + std::to_string(id));
        ASSERT_NE(level->ProgressionDatabase(), nullptr);
        EXPECT_FALSE(level->ProgressionDatabase()->progressionStages.empty());
        EXPECT_EQ(level->PiersData().size(), 3u) << "the container, market and food-place docks";
        EXPECT_NE(level->WaterMaterial(), nullptr);
        EXPECT_FALSE(level->LevelResourcesTypes().empty());
        for (ResourceType type : level->LevelResourcesTypes()) {
            bool known = false;
            // A linear search over the records: one match is enough, and a type without a record
            // fails with its number in the message.
            for (const auto& record : resources->resources) known = known || record.type == type;
            EXPECT_TRUE(known) << static_cast<int>(type);
        }
    }

    EXPECT_EQ(levels->GetLevel(3), nullptr);
    EXPECT_TRUE(log.Contains("[Level]: Level with 3 id is missing!"));
    // The asset root is shared by the whole test program, so it is changed back for the tests that
    // follow.
    engine::Assets::Clear();
    engine::AssetDatabase::SetRoot("data");
}

}  // namespace
