// The real data files, each broken in one place the way a careless edit breaks them: a field
// the design gives no default for left out, a price made negative. Each must fail to load with
// the file and the JSON path named, not be read as 0 (a level reached at no points, a free
// stage).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/reflect/AssetDatabase.h"
#include "engine/reflect/Assets.h"
#include "engine/reflect/DataErrors.h"
#include "game/economy/ResourceDatabase.h"
#include "game/progression/BaseUpgrade.h"
#include "game/progression/ExperienceDatabase.h"
#include "game/progression/UpgradePricesTable.h"
#include "game/progression/UpgradesDatabase.h"
#include "game/session/GameRegistry.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

struct Breakage {
    const char* file;          // below data/
    const char* pointer;       // the member to change
    std::optional<int> value;  // the new value; none removes the member
    const char* error;         // what the load says, after "<file>: <pointer>: "
};

class AuthoredDataRules : public ::testing::Test {
protected:
    void SetUp() override {
        Brightwell::HarborFalcon::RegisterGame();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root_ = fs::path(HF_TEST_OUTPUT) / "AuthoredDataRules" / info->name();
        fs::remove_all(root_);
        fs::create_directories(root_);
    }
    void TearDown() override {
        engine::AssetDatabase::SetRoot(HF_SOURCE_DATA);
        engine::DataErrors::Reset();
    }

    // A copy of the authored file with one member changed, as the only file of a data folder
    // of its own (what it refers to is copied as it is, on demand).
    void Break(const Breakage& b) {
        fs::remove_all(root_);
        fs::copy(HF_SOURCE_DATA, root_, fs::copy_options::recursive);
        std::ifstream in(root_ / b.file);
        json doc = json::parse(in);
        in.close();
        const json::json_pointer at(b.pointer);
        ASSERT_TRUE(doc.contains(at)) << b.pointer;
        if (b.value) doc[at] = *b.value;
        else doc[at.parent_pointer()].erase(at.back());
        std::ofstream(root_ / b.file) << doc.dump(2);
        engine::AssetDatabase::SetRoot(root_.string());
    }

    fs::path root_;
};

TEST_F(AuthoredDataRules, AFieldWithoutADefaultLeftOutOrANegativePriceFailsItsFile) {
    const Breakage cases[] = {
        {"progression/ExperienceDatabase.json", "/fields/experienceData/3/experienceRequired", std::nullopt,
         "missing required field 'experienceRequired'"},
        {"progression/ExperienceDatabase.json", "/fields/experienceData/2/moneyReward", std::nullopt,
         "missing required field 'moneyReward'"},
        {"progression/ExperienceDatabase.json", "/fields/experienceData/5/lockedItem", std::nullopt,
         "missing required field 'lockedItem'"},
        {"progression/ExperienceDatabase.json", "/fields/worldExperienceData/1/maxExpLevel", std::nullopt,
         "missing required field 'maxExpLevel'"},
        {"upgrades/player/PlayerCapacity.json", "/fields/upgrades/2/price", -100, "-100 is negative"},
        {"upgrades/player/PlayerMoveSpeed.json", "/fields/upgradeType", std::nullopt,
         "missing required field 'upgradeType'"},
        {"upgrades/UpgradePrices.json", "/fields/rows/0/prices/1/price", std::nullopt,
         "missing required field 'price'"},
        {"upgrades/UpgradePrices.json", "/fields/rows/1/prices/0/price", -700, "-700 is negative"},
        {"upgrades/UpgradePrices.json", "/fields/spareVariables/0/price", -1, "-1 is negative"},
        {"resources/ResourceDatabase.json", "/fields/resources/0/price", -3, "-3 is negative"},
    };
    for (const Breakage& b : cases) {
        SCOPED_TRACE(std::string(b.file) + b.pointer);
        Break(b);
        engine::DataErrors::Reset();
        engine::LogCapture log;
        std::string error;
        EXPECT_EQ(engine::Assets::LoadUntyped(b.file, error), nullptr);
        const std::string expected = std::string(b.file) + ": " + b.pointer + ": " + b.error;
        EXPECT_EQ(error.rfind(expected, 0), 0u) << error;
        EXPECT_EQ(engine::DataErrors::First(), error);
    }
}

// The files as authored load with every rule in force (the loader test loads all of data/
// too; this names the ones the rules were added to).
TEST_F(AuthoredDataRules, TheAuthoredFilesKeepTheRules) {
    engine::AssetDatabase::SetRoot(HF_SOURCE_DATA);
    engine::LogCapture log;
    EXPECT_NE(engine::Assets::Load<Brightwell::HarborFalcon::ExperienceDatabase>("progression/ExperienceDatabase.json"),
              nullptr);
    EXPECT_NE(engine::Assets::Load<Brightwell::HarborFalcon::UpgradesDatabase>("upgrades/UpgradesDatabase.json"),
              nullptr);
    EXPECT_NE(engine::Assets::Load<Brightwell::HarborFalcon::ResourceDatabase>("resources/ResourceDatabase.json"),
              nullptr);
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 0);
    EXPECT_FALSE(engine::DataErrors::Any()) << engine::DataErrors::First();
}

}  // namespace
