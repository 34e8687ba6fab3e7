/*
 * Checks the authored economy JSON against the code that reads it, loading the real source data
 * rather than made-up values. The fixture registers the component and model types and points the
 * asset database at the source folder, so each test starts by loading by relative path. The tests
 * then widen from syntax to meaning: files load without logged problems, the resource list matches
 * the enum and its templates, and pile sizes and positions match fixed numbers. Template instances
 * are created in the fixture's world and destroyed one by one.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/EngineModules.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/reflect/AssetDatabase.h"
#include "engine/reflect/AssetRef.h"
#include "engine/reflect/Assets.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/reflect/EnumNames.h"
#include "framework/tween/Tween.h"
#include "game/characters/PeopleRegistration.h"
#include "game/economy/ChaoticPilePositionsData.h"
#include "game/economy/EconomyRegistry.h"
#include "game/economy/ResourceDatabase.h"
#include "game/economy/ResourcePileData.h"
#include "tests/support/AuthoredFiles.h"

using namespace Brightwell;
using namespace Brightwell::HarborFalcon;
namespace fs = std::filesystem;

namespace {

class EconomyDataTest : public ::testing::Test {
protected:
    // Registration comes before any load, because the tests load data made of these types. Tween
    // state is global, so it is reset both here and in TearDown to keep one test's tweens out of
    // the next.
    void SetUp() override {
        Tween::ResetState();
        engine::RegisterEngineComponents();
        RegisterEconomyComponents();
        RegisterModelTypes();
        engine::AssetDatabase::SetRoot(HF_SOURCE_DATA);
    }
    void TearDown() override { Tween::ResetState(); }
    engine::World world;
};

}  // namespace

TEST_F(EconomyDataTest, EveryResourcePileAndTemplateFileLoadsWithoutAnError) {
    // Capture starts before the first load, so that the two counts at the end cover the whole
    // test. A file can load to a non-null result and still fail here by logging a warning.
    engine::LogCapture log;
    std::vector<std::string> assets = test_support::AuthoredJsonFiles("resources");
    for (const std::string& p : test_support::AuthoredJsonFiles("piles")) assets.push_back(p);
    ASSERT_FALSE(assets.empty());
    for (const std::string& path : assets) {
        std::string error;
        EXPECT_NE(engine::Assets::LoadUntyped(path, error), nullptr) << error;
    }
    const std::vector<std::string> templates = test_support::AuthoredJsonFiles("templates/resources");
    // An empty listing would let the loop below pass without checking a single template.
    ASSERT_FALSE(templates.empty());
    for (const std::string& path : templates) {
        std::string error;
        EXPECT_NE(engine::Assets::LoadTemplate(path, error), nullptr) << error;
        engine::TemplateRef ref = engine::TemplateRef::Load(path);
        engine::GameObject* g = engine::Instantiate(ref);
        ASSERT_NE(g, nullptr) << path;
        world.DestroyImmediate(g);
    }
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 0);
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Warning), 0);
}

TEST_F(EconomyDataTest, TheDatabaseListsEveryTypeOnceWithATemplateOfThatType) {
    auto db = engine::Assets::Load<ResourceDatabase>("resources/ResourceDatabase.json");
    ASSERT_NE(db, nullptr);
    std::set<ResourceType> seen;
    for (const ResourceData& r : db->Resources()) {
        SCOPED_TRACE(engine::EnumToString(r.Type()));
        // insert().second is false when the type is already in the set, so a second entry for one
        // type fails here.
        EXPECT_TRUE(seen.insert(r.Type()).second);
        EXPECT_GE(r.Price(), 0);
        EXPECT_GT(r.PoolSize(), 0);
        ASSERT_TRUE(static_cast<bool>(r.Prefab()));
        engine::GameObject* g = engine::Instantiate(r.Prefab());
        ASSERT_NE(g, nullptr);
        const ResourceBehavior* item = g->GetComponent<ResourceBehavior>();
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->Type(), r.Type());
        world.DestroyImmediate(g);
    }
    // Walks the enum rather than the file, which catches a type the database leaves out. With the
    // duplicate check above, each type except None must appear exactly once.
    for (const auto& e : engine::EnumTraits<ResourceType>::entries)
        if (e.value != ResourceType::None) {
            EXPECT_TRUE(seen.count(e.value)) << e.name;
        }
}

TEST_F(EconomyDataTest, ThePileAssetsGiveTheLayoutsTheStationsAndThePlayerExpect) {
    struct Expected {
        const char* path;
        int capacity;  // grid cells
        bool movable;
    };
    for (Expected e : {Expected{"piles/PlayerStack.json", 10, true}, Expected{"piles/ShipHold.json", 96, false},
                       Expected{"piles/StationInput.json", 24, false}, Expected{"piles/Stall.json", 24, false},
                       Expected{"piles/BoxInner.json", 4, false}}) {
        SCOPED_TRACE(e.path);
        auto d = engine::Assets::Load<ResourcePileData>(e.path);
        ASSERT_NE(d, nullptr);
        const auto D = d->Dimensions();
        const auto R = d->ResourceDimensions();
        // Cells per axis are the size divided by the cell size, cut down to a whole number. The
        // small addition guards against float error: a quotient of 2.99999 would be cut to 2, but
        // 3.00009 gives 3.
        const int cells = static_cast<int>(D.x / R.x + 1e-4f) * static_cast<int>(D.y / R.y + 1e-4f) *
                          static_cast<int>(D.z / R.z + 1e-4f);
        EXPECT_EQ(cells, e.capacity);
        EXPECT_EQ(d->IsMovable(), e.movable);
        EXPECT_GT(d->Speed(), 0);
        EXPECT_GT(d->ScaleDuration(), 0);
    }
    auto hold = engine::Assets::Load<ChaoticPilePositionsData>("piles/ShipHoldPositions.json");
    ASSERT_NE(hold, nullptr);
    EXPECT_EQ(hold->ResourcePositions().size(), 120u);
    // Heights may repeat but never drop from one position to the next, so filling in list order
    // builds from the bottom up.
    for (size_t i = 1; i < hold->ResourcePositions().size(); ++i)
        EXPECT_LE(hold->ResourcePositions()[i - 1].localPos.y, hold->ResourcePositions()[i].localPos.y);
    auto column = engine::Assets::Load<ChaoticPilePositionsData>("piles/StationInputColumn.json");
    ASSERT_NE(column, nullptr);
    ASSERT_GE(column->ResourcePositions().size(), 2u);
    // Height counts one full step per position, not the distance from first to last. With a step
    // of 0.1 and 24 positions it must be 2.4, although the last position lies only 2.3 above the
    // first.
    const float step = column->ResourcePositions()[1].localPos.y - column->ResourcePositions()[0].localPos.y;
    EXPECT_NEAR(column->Height(), step * static_cast<float>(column->ResourcePositions().size()), 1e-5f);
}
