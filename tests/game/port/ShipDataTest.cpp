/*
 * Loads the authored ship and boat JSON through the same asset and template calls the game code
 * uses and checks that the files agree with each other. The fixture registers the component and
 * asset types, points the asset database at the source data and supplies a bare world to
 * instantiate templates in; no dock, save or frame stepping is involved. From there the tests go
 * from single files to whole boats: first that things load quietly, then that a boat's stages
 * match the templates they name, then that the experience amounts of neighbouring stages agree.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/EngineModules.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/reflect/AssetDatabase.h"
#include "engine/reflect/Assets.h"
#include "engine/reflect/ComponentRegistry.h"
#include "framework/tween/Tween.h"
#include "game/characters/PeopleRegistration.h"
#include "game/economy/ChaoticPileAbstract.h"
#include "game/economy/EconomyRegistry.h"
#include "game/hud/ShipUpgradeUI.h"
#include "game/port/ShipBodyBehavior.h"
#include "game/port/ShipPartBehavior.h"
#include "game/port/ShipRegistration.h"
#include "game/port/ShipUpgrade.h"
#include "game/progression/ProgressionRegistration.h"
#include "game/progression/UpgradeRegistration.h"
#include "game/progression/UpgradesProgression.h"
#include "game/progression/UpgradesProgressionDatabase.h"
#include "tests/support/AuthoredFiles.h"

namespace {

namespace fs = std::filesystem;
using namespace Brightwell;
using namespace Brightwell::HarborFalcon;

class ShipDataTest : public ::testing::Test {
protected:
    // Types are registered before the asset root is set and before a test loads its first file,
    // since loading turns JSON into these types.
    ShipDataTest() {
        Tween::ResetState();
        engine::RegisterEngineComponents();
        RegisterEconomyComponents();
        RegisterModelTypes();
        RegisterUpgradeTypes();
        RegisterProgressionTypes();
        RegisterShipComponents();
        RegisterShipUIComponents();
        engine::AssetDatabase::SetRoot(HF_SOURCE_DATA);
        world.CreateGameObject("Tween")->AddComponent<Tween>()->Init(16, 8, 8, false);
    }
    // The body runs before the members are destroyed, so the assets are cleared and the tween
    // state is reset while the world still exists.
    ~ShipDataTest() override {
        engine::Assets::Clear();
        Tween::ResetState();
    }
    engine::World world;
};

TEST_F(ShipDataTest, EveryShipTemplateAndAssetLoadsAndBuildsWithoutALogLine) {
    // Capturing starts before the first load, so the zero counts at the end cover both the loading
    // and the instantiating.
    engine::LogCapture log;
    for (const std::string& path : test_support::AuthoredJsonFiles("ships")) {
        std::string error;
        EXPECT_NE(engine::Assets::LoadUntyped(path, error), nullptr) << error;
    }
    const std::vector<std::string> templates = test_support::AuthoredJsonFiles("templates/ships");
    // With an empty list the loop below would run no checks and the test would still pass.
    ASSERT_FALSE(templates.empty());
    for (const std::string& path : templates) {
        engine::GameObject* g = engine::Instantiate(engine::TemplateRef::Load(path));
        ASSERT_NE(g, nullptr) << path;
        world.DestroyImmediate(g);
    }
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 0);
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Warning), 0);
}

// What the boats offer is what gets built: each option's template is a hull or part of its
// kind with the option's own values, a hull has a slot for every part stage that can follow
// plus the camera slot, and no hold outgrows its authored positions.
TEST_F(ShipDataTest, EveryBoatOptionBuildsWhatItPromisesAndFitsTheHull) {
    for (const char* world_ : {"upgrades/world1", "upgrades/world2"}) {
        for (const std::string& path : test_support::AuthoredJsonFiles(world_)) {
            // Searching backwards from position 0 can match only at the start of the name, so this
            // is a prefix test: other upgrade files in the folder are skipped.
            if (fs::path(path).filename().string().rfind("Boat_", 0) != 0) continue;
            SCOPED_TRACE(path);
            auto boat = engine::Assets::Load<ShipUpgrade>(path);
            ASSERT_NE(boat, nullptr);
            // Two stages are the least that let the loop below run once, which is what brings the
            // hull used after it.
            ASSERT_GE(boat->upgrades.size(), 2u);
            int fish = 0;
            size_t partsSoFar = 0;
            const ShipBodyBehavior* hull = nullptr;
            engine::GameObject* hullObject = nullptr;
            // The last stage only prices the last purchase: its options are never offered.
            for (size_t i = 0; i + 1 < boat->upgrades.size(); ++i) {
                const ShipStage& stage = boat->upgrades[i];
                SCOPED_TRACE(i);
                EXPECT_NE(stage.basicResource, ResourceType::None);
                // Stage 0 goes in by itself with its single option; each later stage offered here
                // must give the player three cards.
                EXPECT_EQ(stage.choiceData.size(), stage.isAutomatic ? 1u : 3u);
                EXPECT_EQ(stage.isAutomatic, i == 0);
                int best = 0;
                for (const ShipPartData& option : stage.choiceData) {
                    engine::GameObject* g = engine::Instantiate(option.prefub);
                    ASSERT_NE(g, nullptr);
                    const auto* part = g->GetComponent<ShipPartBehavior>();
                    ASSERT_NE(part, nullptr);
                    EXPECT_EQ(part->IsShipBody(), option.isShip);
                    // The flag and the real class are compared separately, because a template
                    // could carry the flag on a plain part.
                    EXPECT_EQ(dynamic_cast<const ShipBodyBehavior*>(part) != nullptr, option.isShip);
                    EXPECT_EQ(part->FishCount(), option.fishesCount);
                    EXPECT_FLOAT_EQ(part->FishingTime(), option.fishingTime);
                    EXPECT_FALSE(option.preview.empty());
                    best = std::max(best, option.fishesCount);
                    // The first hull stays alive past the loops, because its slots and its storage
                    // are read later; the continue skips the destruction that the other instances
                    // get.
                    if (option.isShip && !hull) {
                        hull = static_cast<const ShipBodyBehavior*>(part);
                        hullObject = g;
                        continue;
                    }
                    world.DestroyImmediate(g);
                }
                // The running total assumes the roomiest option at each stage. A hull of 30
                // followed by parts of 10, 8 and 6 gives 30 + 10 = 40 with one part so far. A hull
                // stage starts both numbers over, as a new hull drops the old one's parts.
                if (stage.choiceData.front().isShip) {
                    fish = best;
                    partsSoFar = 0;
                } else {
                    fish += best;
                    ++partsSoFar;
                }
                ASSERT_NE(hull, nullptr) << "the first purchase brings the hull";
                // The comparison is strict because one slot beyond the parts already in must
                // exist: with one part installed, the hull needs at least two.
                EXPECT_GT(hull->upgradePoints.size(), partsSoFar) << "a slot for the next part or the camera";
            }
            const auto* hold = dynamic_cast<const ChaoticPileAbstract*>(hull->PileComplex()->Storage());
            ASSERT_NE(hold, nullptr);
            // The total is the largest hold a player can reach, and each fish needs its own
            // authored position.
            EXPECT_LE(fish, static_cast<int>(hold->Slots().size()));
            world.DestroyImmediate(hullObject);
        }
    }
}

// A boat zone's badge shows the experience of the stage after the boat's level; the purchase
// grants the experience of the stage the options come from: its own amount when the option goes
// in by itself, the option's when one is chosen (under the rule the world's progression uses).
// Every purchase a zone can sell in both worlds grants what its badge promised.
TEST_F(ShipDataTest, EveryBoatPurchaseGrantsTheExperienceItsZoneShows) {
    const struct {
        const char* upgrades;
        const char* progression;
    } worlds[] = {{"upgrades/world1", "progression/UpgradesProgression_L1.json"},
                  {"upgrades/world2", "progression/UpgradesProgression_L2.json"}};
    int purchases = 0;
    for (const auto& w : worlds) {
        auto progression = engine::Assets::Load<UpgradesProgressionDatabase>(w.progression);
        ASSERT_NE(progression, nullptr) << w.progression;
        // The rule is static state shared with other code, so it is set for each world before any
        // amount is read and put back to false after the loop.
        UpgradesProgression::SetOldSystem(progression->OldSystem());
        for (const std::string& path : test_support::AuthoredJsonFiles(w.upgrades)) {
            if (fs::path(path).filename().string().rfind("Boat_", 0) != 0) continue;
            auto boat = engine::Assets::Load<ShipUpgrade>(path);
            ASSERT_NE(boat, nullptr) << path;
            // A boat with its starting hull begins at level 1: stage 0 is never sold.
            for (size_t level = boat->hasInitialBody ? 1 : 0; level + 1 < boat->upgrades.size(); ++level) {
                SCOPED_TRACE(path + " at level " + std::to_string(level));
                // The two stages are neighbours: at level 1 the badge reads stage 1 + 1 = 2 while
                // the options come from stage 1. With three stages, level 1 is the last one sold,
                // since 2 + 1 < 3 fails.
                const int shown = boat->upgrades[level + 1].XPAmount();
                const ShipStage& options = boat->upgrades[level];
                // The stage's own amount counts when nobody chooses or under the old rule.
                // Otherwise all the options must carry the same amount, since the badge is shown
                // before the player picks one.
                if (options.isAutomatic || UpgradesProgression::OldSystem()) {
                    EXPECT_EQ(options.XPAmount(), shown);
                } else {
                    for (const ShipPartData& option : options.choiceData) EXPECT_EQ(option.ExpAmount(), shown);
                }
                ++purchases;
            }
        }
    }
    UpgradesProgression::SetOldSystem(false);
    // This catches a moved folder or a changed name prefix, which would leave the loops with
    // nothing to compare.
    EXPECT_GT(purchases, 20) << "the boats of both worlds were not found";
}

}  // namespace
