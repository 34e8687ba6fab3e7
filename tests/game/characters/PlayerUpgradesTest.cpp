/*
 * Checks how the movement speed and capacity upgrades reach the player: a stage's value becomes
 * the agent's speed or the height of the carried stack, and the skin's boosts come on top. The
 * fixture registers both upgrades before it makes a player, whose Initialise takes their current
 * stages; later purchases arrive through OnUpgraded. The tests then read the results from the
 * agent, the stack and the pile data. Two further tests load the authored upgrade files and press
 * the developer keys. The controllers hold static state, so the fixture resets them around each
 * test.
 */
#include <gtest/gtest.h>

#include "framework/core/DeveloperKeys.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/EngineModules.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/reflect/AssetDatabase.h"
#include "engine/reflect/Assets.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/storage/DataFolder.h"
#include "framework/save/SaveController.h"
#include "framework/tween/Tween.h"
#include "game/characters/PlayerBehavior.h"
#include "game/characters/PlayerRegistration.h"
#include "game/economy/EconomyRegistry.h"
#include "game/economy/ResourceManager.h"
#include "game/port/LevelController.h"
#include "game/progression/ExperienceController.h"
#include "game/progression/MovementSpeedUpgrade.h"
#include "game/progression/PlayerCapacityUpgrade.h"
#include "game/progression/ProgressionRegistration.h"
#include "game/progression/UpgradeRegistration.h"
#include "game/progression/UpgradesController.h"
#include "tests/support/AuthoredResources.h"
#include "tests/support/ExperienceTable.h"
#include "tests/support/TestFolder.h"
#include "tests/support/TestSave.h"

namespace fs = std::filesystem;
using namespace Brightwell;
using namespace Brightwell::HarborFalcon;
using engine::LogCapture;

namespace {

// Differs from every stage value below (4, 5 and 6), so an agent still at 3 was never given the
// upgrade's speed.
constexpr float kAgentSpeed = 3.0f;

std::shared_ptr<MovementSpeedUpgrade> SpeedUpgrade() {
    auto u = std::make_shared<MovementSpeedUpgrade>();
    u->upgradeType = UpgradeType::PlayerMoveSpeed;
    // Levels count from 0: level 1 is 5.0, and one purchase from there gives 6.0.
    for (float v : {4.0f, 5.0f, 6.0f}) {
        MovementSpeedStage s;
        s.value = v;
        u->upgrades.push_back(s);
    }
    return u;
}

std::shared_ptr<PlayerCapacityUpgrade> CapacityUpgrade() {
    auto u = std::make_shared<PlayerCapacityUpgrade>();
    u->upgradeType = UpgradeType::PlayerCapacity;
    // The 2.9 is there for the truncation: only the whole part counts as rows, so level 2 adds two
    // rows and not three. Each stage also has its own shift multiplier, which lets a test tell
    // from the pile which stage was applied.
    const float values[] = {0.0f, 1.0f, 2.9f};
    const float sway[] = {0.1f, 0.2f, 0.3f};
    for (int i = 0; i < 3; ++i) {
        PlayerCapacityStage s;
        s.value = values[i];
        s.shiftMultiplier = sway[i];
        u->upgrades.push_back(s);
    }
    return u;
}

// One cell per 0.7-high row: the stack holds 1 + its extra rows.
std::shared_ptr<ResourcePileData> OneRowPile() {
    auto d = std::make_shared<ResourcePileData>();
    // The pile starts exactly one cell in size, so its capacity is its height divided by the row
    // height: two extra rows make it 2.1 high, which holds 3.
    d->dimensions = {1.0f, PlayerBehavior::STACK_ROW_HEIGHT, 1.0f};
    d->resourceDimensions = {1.0f, PlayerBehavior::STACK_ROW_HEIGHT, 1.0f};
    d->scaleDuration = 0;
    return d;
}

// A game scene with a save in the test's own folder, the two player upgrades registered, and a
// player with an agent and a carried stack set up as the game controller does.
class PlayerUpgradesTest : public ::testing::Test {
protected:
    PlayerUpgradesTest() {
        dir = test_support::FreshTestFolder("player-upgrades");
        // Set before StartTestSave below, so that the save belongs to this test's folder.
        engine::DataFolder::Set(dir);
        engine::RegisterEngineComponents();
        RegisterEconomyComponents();
        RegisterUpgradeTypes();
        RegisterProgressionTypes();
        RegisterPlayerTypes();
        Tween::ResetState();
        world->CreateGameObject("Initialiser")->AddComponent<Tween>()->Init(16, 8, 8, false);
        test_support::StartTestSave();
        UpgradesController::ResetState();
        PlayerBehavior::ResetState();
        ExperienceController::ResetState();

        // The database refers to the same upgrade objects the fixture keeps, so a level set or
        // bought through speedUpgrade or capacityUpgrade is the one the player sees.
        auto database = std::make_shared<UpgradesDatabase>();
        database->upgrades.emplace_back("speed", speedUpgrade);
        database->upgrades.emplace_back("capacity", capacityUpgrade);
        UpgradesController::Initialise(database);
    }
    ~PlayerUpgradesTest() override {
        // The world goes first, taking the player with it while the static controllers below still
        // hold their state.
        world.reset();
        ResourceManager::Reset();
        engine::Input::Reset();
        ExperienceController::ResetState();
        LevelController::ResetState();
        PlayerBehavior::ResetState();
        UpgradesController::ResetState();
        SaveController::Reset();
        SaveController::SetWriteOptions({});
        Tween::ResetState();
        engine::Assets::Clear();
        engine::DataFolder::Reset();
    }

    // A new player, initialised (any earlier one goes first).
    PlayerBehavior* MakePlayer() {
        if (player) world->DestroyImmediate(player->GetGameObject());
        // A new pile for each player, because the added height and the shift multiplier are
        // written into this data; no case starts from the rows of the one before.
        pile = OneRowPile();
        world->BeginBatch();
        engine::GameObject* g = world->CreateGameObject("Player");
        auto* agent = g->AddComponent<engine::NavMeshAgent>();
        agent->speed = kAgentSpeed;
        // Left disabled, as the scene has no navigation mesh; the tests only read the agent's
        // speed field.
        agent->SetEnabled(false);
        engine::GameObject* s = world->CreateGameObject("Stack", g->GetTransform());
        stack = s->AddComponent<SimpleEntityStorageBehavior>();
        stack->data = engine::AssetRef<ResourcePileData>("pile", pile);
        player = g->AddComponent<PlayerBehavior>();
        player->agent = agent;
        player->storage = stack;
        world->EndBatch();
        // Has to follow the assignment of agent and storage, since the current stages' speed and
        // capacity are applied to them here.
        player->Initialise();
        return player;
    }
    float AgentSpeed() const { return player->agent->speed; }

    // Created by its initialiser before the constructor body runs, which already puts the Tween
    // object into it. Holding it by pointer lets the destructor end it ahead of the resets.
    std::unique_ptr<engine::World> world = std::make_unique<engine::World>();
    fs::path dir;
    std::shared_ptr<MovementSpeedUpgrade> speedUpgrade = SpeedUpgrade();
    std::shared_ptr<PlayerCapacityUpgrade> capacityUpgrade = CapacityUpgrade();
    std::shared_ptr<ResourcePileData> pile;
    PlayerBehavior* player = nullptr;
    SimpleEntityStorageBehavior* stack = nullptr;
};

}  // namespace

// At start the player takes the current stages; every purchase reaches it through OnUpgraded;
// the skin's factor multiplies the stage's speed. A player that is gone is no longer told.
TEST_F(PlayerUpgradesTest, TheUpgradesApplyAtStartAndAfterEveryPurchase) {
    // Set before the player exists, so the 5.0 below comes from reading the stage at start and not
    // from a purchase.
    speedUpgrade->SetUpgradeLevel(1);
    MakePlayer();
    EXPECT_FLOAT_EQ(player->DefaultSpeed(), 5.0f);
    EXPECT_FLOAT_EQ(AgentSpeed(), 5.0f);
    EXPECT_EQ(stack->Capacity(), 1);

    speedUpgrade->UpgradeStage();
    EXPECT_FLOAT_EQ(player->MaxSpeed(), 6.0f);
    EXPECT_FLOAT_EQ(AgentSpeed(), 6.0f);
    // 6.0 x 1.5 = 9.0: the factor applies to the stage's speed, not to the 3.0 the agent was
    // created with.
    player->SetSpeedBoost(1.5f);
    EXPECT_FLOAT_EQ(player->MaxSpeed(), 9.0f);
    EXPECT_FLOAT_EQ(AgentSpeed(), 9.0f);

    capacityUpgrade->UpgradeStage();
    EXPECT_EQ(stack->Capacity(), 2);
    EXPECT_FLOAT_EQ(pile->ShiftMultiplier(), 0.2f);
    capacityUpgrade->UpgradeStage();  // 2.9: two whole rows
    EXPECT_EQ(stack->Capacity(), 3);
    EXPECT_FLOAT_EQ(pile->ShiftMultiplier(), 0.3f);

    world->DestroyImmediate(player->GetGameObject());
    player = nullptr;
    // A handler left behind here would be called on a destroyed player at the next purchase.
    EXPECT_EQ(speedUpgrade->OnUpgraded.Count(), 0u);
    EXPECT_EQ(capacityUpgrade->OnUpgraded.Count(), 0u);
}

// Rows = the stage value's whole part + the skin's boost, which counts only as 1, 3 or 5.
TEST_F(PlayerUpgradesTest, TheStackRowsAreTheStageValueAndTheSkinBoost) {
    struct Case {
        int level;
        float boost;
        int rows;
        // What StackBoost reports afterwards: the boost itself where it counts, otherwise 0.
        float keptBoost;
    };
    // With {1, 2} the boost of 2 is dropped and the stage's single row remains. With {2, 5} the
    // stage's 2.9 counts as 2, so 2 + 5 = 7 rows add 4.9 to the height and the stack holds 8.
    const Case cases[] = {
        {0, 0, 0, 0}, {2, 0, 2, 0}, {1, 1, 2, 1},  {1, 2, 1, 0}, {0, 3, 3, 3},
        {0, 5, 5, 5}, {2, 4, 2, 0}, {0, -1, 0, 0}, {2, 5, 7, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << ", boost " << c.boost);
        capacityUpgrade->SetUpgradeLevel(c.level);
        MakePlayer();
        player->SetStackBoost(c.boost);
        EXPECT_FLOAT_EQ(player->StackBoost(), c.keptBoost);
        EXPECT_NEAR(pile->DimentionsAddition().y, static_cast<float>(c.rows) * 0.7f, 1e-5f);
        EXPECT_EQ(stack->Capacity(), 1 + c.rows);
    }
}

// The stack keeps its layout while it carries anything; the new height comes once it is empty.
TEST_F(PlayerUpgradesTest, ACapacityChangeWhileCarryingWaitsForTheEmptyStack) {
    engine::AssetDatabase::SetRoot(HF_SOURCE_DATA);
    ResourceManager::Initialise(test_support::AuthoredResources());
    MakePlayer();
    // Stage 0 adds no rows, so this one fish already fills the stack.
    ASSERT_TRUE(stack->StoreInstant(ResourceManager::GetResource(ResourceType::Fish_1)));
    world->Step(0.1f);
    EXPECT_TRUE(player->IsCarrying());

    capacityUpgrade->UpgradeStage();
    world->StepFrames(3, 0.1f);
    EXPECT_EQ(stack->Capacity(), 1);
    // Still full with one fish; had the bought row been applied, there would be room for a second.
    EXPECT_TRUE(stack->IsFull());

    player->ResetItems();
    world->Step(0.1f);
    EXPECT_EQ(stack->Capacity(), 2);
    EXPECT_FALSE(player->IsCarrying());
}

// The authored player upgrades read into the player's own kinds field by field.
TEST_F(PlayerUpgradesTest, TheAuthoredPlayerUpgradesLoadIntoThePlayerKinds) {
    struct Case {
        const char* file;
        const char* kind;
    };
    const Case cases[] = {{"upgrades/player/PlayerMoveSpeed.json", "MovementSpeedUpgrade"},
                          {"upgrades/player/PlayerCapacity.json", "PlayerCapacityUpgrade"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        std::ifstream in(fs::path(HF_SOURCE_DATA) / c.file);
        // With exceptions off, a missing or broken file parses to a discarded value, which is not
        // an object, so the next line fails the test instead of throwing.
        nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
        ASSERT_TRUE(j.is_object());
        // The kind is replaced only in a copy, which leaves the authored file as it is. Each kind
        // gets its own folder because both copies are named Upgrade.json.
        j["type"] = c.kind;
        const fs::path copy = dir / c.kind;
        fs::create_directories(copy);
        // The temporary stream closes at the end of this statement, so the file is complete before
        // Load reads it.
        std::ofstream(copy / "Upgrade.json") << j.dump(2);
        engine::AssetDatabase::SetRoot(copy.string());

        // Starts just before the load, so any entry it holds comes from reading the upgrade, and a
        // single one fails the test.
        LogCapture log;
        auto loaded = engine::Assets::Load<BaseUpgrade>("Upgrade.json");
        ASSERT_NE(loaded, nullptr);
        EXPECT_EQ(log.Entries().size(), 0u);
        // The expected values come from the file itself, so retuning the authored stages does not
        // break this test.
        const auto& stages = j["fields"]["upgrades"];
        ASSERT_EQ(loaded->UpgradesCount(), static_cast<int>(stages.size()));
        if (auto* speed = dynamic_cast<MovementSpeedUpgrade*>(loaded.get())) {
            EXPECT_EQ(speed->upgradeType, UpgradeType::PlayerMoveSpeed);
            for (size_t i = 0; i < stages.size(); ++i)
                EXPECT_FLOAT_EQ(speed->upgrades[i].PlayerMovementSpeed(), stages[i]["value"].get<float>());
        } else if (auto* capacity = dynamic_cast<PlayerCapacityUpgrade*>(loaded.get())) {
            EXPECT_EQ(capacity->upgradeType, UpgradeType::PlayerCapacity);
            for (size_t i = 0; i < stages.size(); ++i)
                EXPECT_EQ(capacity->upgrades[i].PileHeight(), static_cast<int>(stages[i]["value"].get<float>()));
        } else {
            ADD_FAILURE() << "loaded as another kind";
        }
        // The next case loads the same name from another root, and a cached asset could otherwise
        // be returned for it.
        engine::Assets::Clear();
    }
}

// A desktop keyboard changes no progress: "4" and "2" set the experience level only while the
// developer setting is on.
TEST_F(PlayerUpgradesTest, TheDeveloperKeysActOnlyWhenTheSettingIsOn) {
    test_support::StartExperience(*world, test_support::ExperienceTable({0, 10, 20, 30, 40}));
    engine::Input::Install(*world);
    MakePlayer();
    // The key is down for one step and up for the next, so pressing the same key again in a later
    // row counts as a new press.
    const auto press = [this](engine::KeyCode key) {
        engine::Input::InjectKey(key, true);
        world->Step(0.1f);
        engine::Input::InjectKey(key, false);
        world->Step(0.1f);
    };

    struct Case {
        bool enabled;
        engine::KeyCode key;
        int level;
        const char* line;
    };
    // The rows share one world, so their order matters: the disabled ones run while the level is
    // still 1, where a change would show, and key 2 follows key 4, so it has to lower the level
    // from 4 to 2.
    const Case cases[] = {
        {false, engine::KeyCode::Alpha4, 1, nullptr},
        {false, engine::KeyCode::Alpha2, 1, nullptr},
        {true, engine::KeyCode::Alpha4, 4, "Pressed 4"},
        {true, engine::KeyCode::Alpha2, 2, "Pressed 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "enabled " << c.enabled << ", key " << static_cast<int>(c.key));
        // Both switches follow the row together, so no row shows the effect of one alone.
        PlayerBehavior::SetDeveloperKeysEnabled(c.enabled);
        Brightwell::DeveloperKeys::SetEnabled(c.enabled);
        LogCapture log;
        press(c.key);
        EXPECT_EQ(ExperienceController::CurrentLevel(), c.level);
        if (c.line) {
            EXPECT_TRUE(log.Contains(c.line));
        } else {
            EXPECT_FALSE(log.ContainsSubstring("Pressed"));
        }
    }
}
