#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include "engine/reflect/AssetDatabase.h"
#include "engine/reflect/Assets.h"

#include "engine/core/Log.h"
#include "engine/reflect/AssetDatabase.h"
#include "engine/reflect/Assets.h"
#include "framework/currencies/CurrenciesController.h"
#include "framework/save/StringHash.h"
#include "game/economy/MoneyStackCredit.h"
#include "game/port/ShipUpgrade.h"
#include "game/progression/BaseUpgrade.h"
#include "game/progression/ExperienceController.h"
#include "game/progression/ExperienceDatabase.h"
#include "game/progression/ProgressionRegistration.h"
#include "game/progression/UpgradeRegistration.h"
#include "game/progression/UpgradesController.h"
#include "game/progression/UpgradesDatabase.h"
#include "game/progression/UpgradesProgressionDatabase.h"
#include "game/session/GameRegistry.h"
#include "tests/support/AuthoredFiles.h"

namespace fs = std::filesystem;
using namespace Brightwell;
using namespace Brightwell::HarborFalcon;
using engine::LogCapture;
using Item = LockedByXPItem;

namespace {

int WorldOf(UpgradeType t) { return static_cast<int>(t) / 100; }  // 0 for the player's
int WorldOf(Item i) {
    if (i == Item::Level2) return 1;  // the travel out of world 1
    if (i == Item::Level3) return 2;
    return static_cast<int>(i) / 100;
}

bool IsNamed(const ExperienceDatabase& db, Item item) {
    return item == Item::None || db.FindLockedItem(item) ||
           std::find(db.ignoredItems.begin(), db.ignoredItems.end(), item) != db.ignoredItems.end();
}

// The data of the whole game, loaded strictly (a name that is no member fails its file).
class ProgressionData : public ::testing::Test {
protected:
    ProgressionData() {
        // Every kind the data may name, the stations' own upgrade kinds included.
        RegisterGame();
        engine::AssetDatabase::SetRoot(HF_SOURCE_DATA);
        LogCapture log;
        experience = engine::Assets::Load<ExperienceDatabase>("progression/ExperienceDatabase.json");
        upgrades = engine::Assets::Load<UpgradesDatabase>("upgrades/UpgradesDatabase.json");
        for (int w : {1, 2})
            levels[w] = engine::Assets::Load<UpgradesProgressionDatabase>("progression/UpgradesProgression_L" +
                                                                          std::to_string(w) + ".json");
        EXPECT_EQ(log.Entries().size(), 0u);
        if (experience) experience->Init();
        if (upgrades)
            for (const auto& ref : upgrades->upgrades)
                if (ref) byType[ref->upgradeType] = ref.Get();
    }
    ~ProgressionData() override { engine::Assets::Clear(); }

    // The stages' experience as the registry prices them: stage i of type t.
    std::int32_t XP(UpgradeType t, int stage) const { return byType.at(t)->StageAt(stage)->xpAmountNew; }

    // One pass over a world's sequence: buys each step now on offer (the upgrade one level
    // below it, its lock open at the level `current` reads, its requirements met) and calls
    // `bought` with it; whether anything was bought.
    bool BuyWhatIsOffered(const UpgradesProgressionDatabase& db, std::map<UpgradeType, int>& level,
                          const std::function<int()>& current,
                          const std::function<void(const UpgradeProgressionStage&)>& bought) const {
        bool any = false;
        for (const UpgradeProgressionStage& s : db.progressionStages) {
            if (s.upgradeType == UpgradeType::None || level[s.upgradeType] + 1 != s.upgradeLevel) continue;
            if (!experience->IsItemUnlocked(s.requiredXPItem, current())) continue;
            const bool met = std::all_of(s.requirements.begin(), s.requirements.end(),
                                         [&](const Requirement& r) { return level[r.upgradeType] >= r.upgradeLevel; });
            if (!met) continue;
            level[s.upgradeType] = s.upgradeLevel;
            bought(s);
            any = true;
        }
        return any;
    }

    std::shared_ptr<ExperienceDatabase> experience;
    std::shared_ptr<UpgradesDatabase> upgrades;
    std::map<int, std::shared_ptr<UpgradesProgressionDatabase>> levels;
    std::map<UpgradeType, const BaseUpgrade*> byType;
};

}  // namespace

TEST_F(ProgressionData, EveryProgressionDatabaseLoadsAndNamesOnlyExistingUpgradesAndLocks) {
    for (const char* type : {"ExperienceDatabase", "UpgradesProgressionDatabase"}) {
        const std::vector<std::string> paths = test_support::AuthoredAssetsOfType(type);
        ASSERT_FALSE(paths.empty()) << type;
        for (const std::string& path : paths) {
            SCOPED_TRACE(path);
            LogCapture log;
            EXPECT_NE(engine::Assets::Load<engine::DataAsset>(path), nullptr);
            EXPECT_EQ(log.Entries().size(), 0u);
        }
    }
    ASSERT_NE(experience, nullptr);
    ASSERT_NE(upgrades, nullptr);
    for (const std::string& path : test_support::AuthoredAssetsOfType("UpgradesProgressionDatabase")) {
        SCOPED_TRACE(path);
        auto db = engine::Assets::Load<UpgradesProgressionDatabase>(path);
        ASSERT_NE(db, nullptr);
        for (const UpgradeProgressionStage& s : db->progressionStages) {
            SCOPED_TRACE(s.name);
            if (s.upgradeType != UpgradeType::None) {
                ASSERT_TRUE(byType.count(s.upgradeType)) << "no such upgrade in the database";
                EXPECT_GE(s.upgradeLevel, 1);
                EXPECT_LT(s.upgradeLevel, byType.at(s.upgradeType)->UpgradesCount());
            }
            EXPECT_TRUE(IsNamed(*experience, s.requiredXPItem)) << engine::EnumToString(s.requiredXPItem);
            for (const Requirement& r : s.requirements) {
                ASSERT_TRUE(byType.count(r.upgradeType)) << engine::EnumToString(r.upgradeType);
                EXPECT_LT(r.upgradeLevel, byType.at(r.upgradeType)->UpgradesCount());
            }
        }
        for (UpgradeType t : db->ignoreUpgrades) EXPECT_TRUE(byType.count(t)) << engine::EnumToString(t);
    }
}

TEST_F(ProgressionData, TheExperienceTableCoversEveryLockOnceWithRisingThresholds) {
    ASSERT_NE(experience, nullptr);
    const auto& rows = experience->experienceData;
    ASSERT_GE(rows.size(), 2u);
    EXPECT_EQ(rows[0].experienceRequired, 0);
    EXPECT_EQ(rows[0].lockedItem, Item::None);
    for (size_t i = 1; i < rows.size(); ++i) {
        EXPECT_GT(rows[i].experienceRequired, rows[i - 1].experienceRequired) << "level " << i + 1;
        EXPECT_GE(rows[i].moneyReward, rows[i - 1].moneyReward) << "level " << i + 1;
    }
    for (const auto& e : engine::EnumTraits<Item>::entries) {
        if (e.value == Item::None) continue;
        const bool ignored = std::count(experience->ignoredItems.begin(), experience->ignoredItems.end(), e.value) > 0;
        const int inTable = static_cast<int>(std::count_if(rows.begin(), rows.end(),
                                                           [&](const auto& r) { return r.lockedItem == e.value; }));
        EXPECT_EQ(inTable + (ignored ? 1 : 0), 1) << e.name;
    }
    // Dock 1 of each world is open when the player arrives there.
    EXPECT_EQ(experience->GetRequiredLevel(Item::Dock_L1_D1_N1), 0);
    EXPECT_EQ(experience->GetRequiredLevel(Item::Dock_L2_D1_N1), 0);

    // World 1 ends where its travel point opens; world 2 goes on from there.
    const int cap1 = experience->GetMaxExpLevelForWorld(1);
    const int cap2 = experience->GetMaxExpLevelForWorld(2);
    EXPECT_EQ(experience->worldExperienceData.size(), 2u);
    EXPECT_LT(cap1, cap2);
    EXPECT_LE(cap2, static_cast<int>(rows.size()));
    EXPECT_EQ(experience->GetRequiredLevel(Item::Level2), cap1);
    for (const auto& r : rows) {
        if (r.lockedItem == Item::None) continue;
        SCOPED_TRACE(engine::EnumToString(r.lockedItem));
        if (WorldOf(r.lockedItem) == 1) {
            EXPECT_LE(r.Level, cap1);
        }
        if (WorldOf(r.lockedItem) == 2) {
            EXPECT_GT(r.Level, cap1);
            EXPECT_LE(r.Level, cap2);
        }
    }
}

// Each world's sequence offers every stage of its location upgrades once, in an order that
// needs only that world's upgrades and locks.
TEST_F(ProgressionData, EachWorldsSequenceOffersEveryStageOfItsUpgradesOnce) {
    for (const auto& [world, db] : levels) {
        SCOPED_TRACE(world);
        ASSERT_NE(db, nullptr);
        EXPECT_FALSE(db->debugMode);
        std::map<std::pair<UpgradeType, int>, int> offered;
        for (const UpgradeProgressionStage& s : db->progressionStages) {
            if (s.upgradeType == UpgradeType::None) continue;
            ++offered[{s.upgradeType, s.upgradeLevel}];
            EXPECT_EQ(WorldOf(s.upgradeType), world) << s.name;
            if (s.requiredXPItem != Item::None) {
                EXPECT_EQ(WorldOf(s.requiredXPItem), world) << s.name;
            }
            for (const Requirement& r : s.requirements) EXPECT_EQ(WorldOf(r.upgradeType), world) << s.name;
        }
        for (const auto& [type, upgrade] : byType) {
            if (WorldOf(type) != world) continue;
            // A premium stage is sold by the premium zone standing in the upgrade zone's place.
            for (int level = 1; level < upgrade->UpgradesCount(); ++level)
                EXPECT_EQ((offered[{type, level}]), upgrade->StageAt(level)->IsPremium() ? 0 : 1)
                    << engine::EnumToString(type) << " #" << level;
        }
    }
}

// A player who buys whatever is on offer reaches each world's cap and buys out the world: no
// lock waits for points that only the upgrades behind it could give. Player upgrades add their
// stages of each world's price range (1 to 4 in world 1, 5 to 7 in world 2).
TEST_F(ProgressionData, BuyingWhatIsOfferedReachesEachWorldsCap) {
    ASSERT_NE(experience, nullptr);
    std::map<UpgradeType, int> level;
    std::int32_t points = 0;
    int current = 1;
    auto raise = [&](int world) {
        points = std::min(points, experience->GetMaxXpPointForWorld(world));
        while (current < experience->GetMaxExpLevelForWorld(world) &&
               points >= experience->GetDataForLevel(current + 1)->experienceRequired)
            ++current;
    };
    const std::map<int, std::pair<int, int>> playerStages = {{1, {1, 4}}, {2, {5, 7}}};
    for (const auto& [world, db] : levels) {
        SCOPED_TRACE(world);
        ASSERT_NE(db, nullptr);
        for (const auto& [type, upgrade] : byType) {
            if (WorldOf(type) != 0) continue;
            for (int stage = playerStages.at(world).first; stage <= playerStages.at(world).second; ++stage) {
                points += XP(type, stage);
                raise(world);
            }
        }
        while (BuyWhatIsOffered(
            *db, level, [&] { return current; },
            [&](const UpgradeProgressionStage& s) {
                points += XP(s.upgradeType, s.upgradeLevel);
                raise(world);
            })) {
        }
        EXPECT_EQ(current, experience->GetMaxExpLevelForWorld(world));
        for (const auto& [type, upgrade] : byType) {
            if (WorldOf(type) == world) {
                // Up to the premium stages, which the premium zones sell.
                int last = upgrade->UpgradesCount() - 1;
                while (last > 0 && upgrade->StageAt(last)->IsPremium()) --last;
                EXPECT_EQ(level[type], last) << engine::EnumToString(type);
            }
        }
    }
}

// Each world's travel point opens on the experience the game really grants: a stage's own
// points, except a boat's purchase, which grants the points of the option taken (here the least
// a card offers) or, for a stage without a choice, the points of the stage being bought; and the
// booth's player stages of the world's price range. Every step is bought on the way, and the
// second world starts where the first ended. A data change that leaves a world short of its
// travel lock fails here with the numbers.
TEST_F(ProgressionData, EachWorldsTravelPointOpensOnTheExperienceTheGameGrants) {
    ASSERT_NE(experience, nullptr);
    // What buying the step that takes the upgrade to `level` grants.
    auto grant = [&](UpgradeType type, int level) {
        const BaseUpgrade* upgrade = byType.at(type);
        if (const auto* boat = dynamic_cast<const ShipUpgrade*>(upgrade)) {
            const ShipStage* bought = boat->ShipStageAt(level - 1);
            if (!bought) return 0;
            if (bought->isAutomatic || bought->choiceData.empty()) return bought->xpAmountNew;
            int least = bought->choiceData.front().expAmount;
            for (const ShipPartData& option : bought->choiceData) least = std::min(least, option.expAmount);
            return least;
        }
        return upgrade->StageAt(level)->xpAmountNew;
    };
    struct World {
        int number;
        Item travelLock;
        std::pair<int, int> playerStages;
    };
    const std::vector<World> worlds = {{1, Item::Level2, {1, 4}}, {2, Item::Level3, {5, 7}}};
    std::map<UpgradeType, int> level;
    for (const auto& [type, upgrade] : byType) {
        const auto* boat = dynamic_cast<const ShipUpgrade*>(upgrade);
        level[type] = boat && boat->hasInitialBody ? 1 : 0;  // the starting hull counts as bought
    }
    std::int32_t points = 0;
    int current = 1;
    for (const World& w : worlds) {
        SCOPED_TRACE(w.number);
        const auto& db = levels.at(w.number);
        ASSERT_NE(db, nullptr);
        auto gain = [&](int xp) {
            points = std::min(points + xp, experience->GetMaxXpPointForWorld(w.number));
            while (current < experience->GetMaxExpLevelForWorld(w.number) &&
                   points >= experience->GetDataForLevel(current + 1)->experienceRequired)
                ++current;
        };
        int fromStages = 0;
        for (bool bought = true; bought;) {
            bought = BuyWhatIsOffered(
                *db, level, [&] { return current; },
                [&](const UpgradeProgressionStage& s) {
                    fromStages += grant(s.upgradeType, s.upgradeLevel);
                    gain(grant(s.upgradeType, s.upgradeLevel));
                });
            // The booth's stages once the world's steps are done, as a player short of points
            // buys them.
            if (!bought && current < experience->GetMaxExpLevelForWorld(w.number))
                for (auto& [type, upgrade] : byType) {
                    if (WorldOf(type) != 0 || level[type] >= w.playerStages.second) continue;
                    level[type] = std::max(level[type] + 1, w.playerStages.first);
                    gain(upgrade->StageAt(level[type])->xpAmountNew);
                    bought = true;
                    break;
                }
        }
        for (const UpgradeProgressionStage& s : db->progressionStages)
            if (s.upgradeType != UpgradeType::None) {
                EXPECT_GE(level[s.upgradeType], s.upgradeLevel) << s.name << " is never offered";
            }
        EXPECT_EQ(current, experience->GetMaxExpLevelForWorld(w.number))
            << points << " points (" << fromStages << " from the world's steps), level " << current;
        EXPECT_TRUE(experience->IsItemUnlocked(w.travelLock, current))
            << engine::EnumToString(w.travelLock) << " needs level " << experience->GetRequiredLevel(w.travelLock);
    }
}

TEST(ProgressionSaveNames, TheFixedRecordNamesOfExperienceAndMoneyStacksShareNoKey) {
    std::vector<std::string> names = {
        CurrenciesController::SaveName(Currency::Type::Money), CurrenciesController::SaveName(Currency::Type::Gems),
        ExperienceController::SAVE_NAME, std::string(MoneyStackCredit::SAVE_NAME), "Tasks Save"};
    for (const auto& e : engine::EnumTraits<UpgradeType>::entries)
        names.push_back(UpgradesController::SaveName(e.value));
    std::map<std::int32_t, std::string> seen;
    for (const std::string& name : names) {
        const auto [it, fresh] = seen.emplace(GetLegacyHash(name), name);
        EXPECT_TRUE(fresh) << name << " shares its key with " << it->second;
    }
}
