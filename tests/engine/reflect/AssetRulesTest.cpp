// Authored data that is broken in ways a type check cannot see (a required field left out, a
// price below 0), and the report of every broken file to DataErrors, whichever loader and
// whichever frame finds it.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/assets/Instantiate.h"
#include "engine/assets/SceneManager.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/reflect/AssetDatabase.h"
#include "engine/reflect/Assets.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/reflect/DataAssetRegistry.h"
#include "engine/reflect/DataErrors.h"
#include "engine/reflect/FieldRule.h"
#include "tests/support/TestFolder.h"

using namespace engine;

namespace {

// Combines the rules under test: required, non-negative, both together, and none. The defaults
// matter only for fields that may be left out.
struct PriceRow {
    std::int32_t points = 5;
    std::int32_t price = 0;
    std::vector<std::int32_t> extras;
    std::string note = "none";

    template <class V>
    void Fields(V& v) {
        // Leaving this field out is an error; the default of 5 does not stand in for it.
        v("points", points, FieldRule::Required);
        v("price", price, FieldRule::Required | FieldRule::NonNegative);
        // On a list the rule applies to the elements. In [3, -20] the second one fails, and the
        // error path ends in /extras/1. The list itself may be left out.
        v("extras", extras, FieldRule::NonNegative);
        v("note", note);
    }
};

class PriceTable : public DataAsset {
public:
    std::vector<PriceRow> rows;
    template <class V>
    void Fields(V& v) {
        // Required concerns the presence of the key. The rules inside PriceRow are then applied
        // row by row, with the row index in the error path.
        v("rows", rows, FieldRule::Required);
    }
};

// A component whose authored price is checked the same way in a scene.
class Stall : public Component {
public:
    // Not required, so a scene may omit it and get 0, but a value such as -5 makes the scene fail
    // to load.
    std::int32_t cost = 0;
    template <class V>
    void Fields(V& v) {
        v("cost", cost, FieldRule::NonNegative);
    }
};

// Gives each test its own folder and an empty DataErrors. Both the asset root and the error report
// are static, so they are restored afterwards as well.
class AssetRulesTest : public ::testing::Test {
protected:
    void SetUp() override {
        DataAssetRegistry::Register<PriceTable>("ArPriceTable");
        ComponentRegistry::Register<Stall>("ArStall");
        // The running test's name becomes its folder name, so tests in this fixture do not see
        // each other's files.
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root_ = std::string(HF_TEST_OUTPUT) + "/AssetRules/" + info->name();
        // Removes what an earlier run left behind before the folder is created again. A leftover
        // file could otherwise hide a missing one.
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_);
        AssetDatabase::SetRoot(root_);
        DataErrors::Reset();
    }
    void TearDown() override {
        AssetDatabase::SetRoot("data");
        DataErrors::Reset();
    }
    void Write(const std::string& rel, const std::string& text) { test_support::WriteTestFile(root_, rel, text); }

    World world;
    std::string root_;
};

TEST_F(AssetRulesTest, RequiredFieldsMustBeThereAndPricesCannotBeNegative) {
    struct Case {
        const char* what;
        // JSON text placed after the "rows" key. A null pointer leaves the key out altogether,
        // which is different from giving an empty list.
        const char* rows;
        // Compared as a prefix, so the messages about row fields can stop at "of ", before the
        // name of the row type.
        const char* error;  // empty: loads
    };
    const Case cases[] = {
        {"every field", R"([{"points": 1, "price": 10, "extras": [0, 2], "note": "x"}])", ""},
        {"optional fields left out keep their defaults", R"([{"points": 1, "price": 0}])", ""},
        {"a required field left out", R"([{"points": 1, "price": 1}, {"price": 3}])",
         "t/T.json: /fields/rows/1/points: missing required field 'points' of "},
        {"a required field declared after every one given", R"([{"points": 1}])",
         "t/T.json: /fields/rows/0/price: missing required field 'price' of "},
        {"a required list left out", nullptr, "t/T.json: /fields/rows: missing required field 'rows' of ArPriceTable"},
        {"a negative price", R"([{"points": 1, "price": -1}])",
         "t/T.json: /fields/rows/0/price: -1 is negative; it must be 0 or more"},
        {"a negative number in a list", R"([{"points": 1, "price": 1, "extras": [3, -20]}])",
         "t/T.json: /fields/rows/0/extras/1: -20 is negative; it must be 0 or more"},
        {"the type is still checked first", R"([{"points": 1, "price": "free"}])",
         "t/T.json: /fields/rows/0/price: expected an integer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each pass rewrites the same path. Without clearing, a table loaded by an earlier pass
        // would come from the cache and the new text would never be read.
        Assets::Clear();
        // With rows set, this yields "fields": {"rows": [...]}; with a null pointer it yields
        // "fields": {}, the case in which the required list is missing.
        Write("t/T.json", std::string(R"({"type": "ArPriceTable", "fields": {)") +
                              (c.rows ? std::string(R"("rows": )") + c.rows : std::string()) + "}}");
        LogCapture log;
        std::shared_ptr<PriceTable> table = Assets::Load<PriceTable>("t/T.json");
        // A first character of '\0' means an empty string, which marks the cases that must load.
        if (*c.error == '\0') {
            ASSERT_NE(table, nullptr) << (log.Entries().empty() ? "" : log.Entries().back().text);
            EXPECT_EQ(log.CountLevel(LogLevel::Error), 0);
            // Holds only because failing passes reset DataErrors at their end.
            EXPECT_FALSE(DataErrors::Any());
            continue;
        }
        EXPECT_EQ(table, nullptr);
        // Ends the test unless exactly one error was logged, which also guarantees that the back()
        // calls below have an entry to return.
        ASSERT_EQ(log.CountLevel(LogLevel::Error), 1);
        EXPECT_EQ(log.Entries().back().text.rfind(c.error, 0), 0u) << log.Entries().back().text;
        // The report keeps the same full text as the log line, not a shortened form.
        EXPECT_EQ(DataErrors::First(), log.Entries().back().text);
        // Otherwise a later case would still find this error in First.
        DataErrors::Reset();
    }
    // The last pass used the same path, so the cache is cleared once more before checking the
    // defaults of omitted fields on an object that did load.
    Assets::Clear();
    Write("t/T.json", R"({"type": "ArPriceTable", "fields": {"rows": [{"points": 1, "price": 2}]}})");
    std::shared_ptr<PriceTable> table = Assets::Load<PriceTable>("t/T.json");
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->rows.at(0).note, "none");
    EXPECT_TRUE(table->rows.at(0).extras.empty());
}

// Whichever way a broken file is reached (a scene at once or over frames, a template made at
// run time, a data asset), the first line naming the file and the JSON path is reported.
TEST_F(AssetRulesTest, EveryLoaderReportsTheBrokenFileItFinds) {
    Write("scenes/Good.json",
          R"({"objects": [{"name": "a", "components": [{"type": "ArStall", "fields": {"cost": 3}}]}]})");
    // Differs from Good.json only in the cost, so the negative number alone decides the outcome.
    Write("scenes/Free.json",
          R"({"objects": [{"name": "a", "components": [{"type": "ArStall", "fields": {"cost": -5}}]}]})");
    Write("templates/Bad.json", R"({"objects": [{"components": [{"type": "ArNope"}]}]})");
    Write("t/Bad.json", R"({"type": "ArPriceTable", "fields": {"rows": [{"price": 1}]}})");
    struct Case {
        const char* what;
        // Receives the world because loads spread over frames must step it; the other cases ignore
        // the argument.
        std::function<void(World&)> load;
        const char* error;  // empty: nothing is reported
    };
    // Scenes are given by bare name, and the messages show the resulting path: "World9" becomes
    // scenes/World9.json. That file is deliberately never written.
    const Case cases[] = {
        {"a good scene", [](World&) { SceneManager::LoadScene("Good"); }, ""},
        {"a scene with a negative price", [](World&) { SceneManager::LoadScene("Free"); },
         "scenes/Free.json: /objects/0/components/0/fields/cost: -5 is negative"},
        {"a scene over frames",
         [](World& w) {
             // The call only starts the load. The frames stepped after it let the failure surface
             // before the loop looks at DataErrors.
             SceneManager::LoadSceneAsync("Free", LoadSceneMode::Additive);
             w.StepFrames(3, 0.02f);
         },
         "scenes/Free.json: /objects/0/components/0/fields/cost: -5 is negative"},
        {"a missing scene over frames",
         [](World& w) {
             SceneManager::LoadSceneAsync("World9", LoadSceneMode::Additive);
             w.StepFrames(3, 0.02f);
         },
         "scenes/World9.json: /: no such file"},
        {"a template made at run time", [](World&) { Instantiate(TemplateRef("templates/Bad.json", nullptr)); },
         "templates/Bad.json: /objects/0/components/0/type: unknown component type 'ArNope'"},
        {"a data asset", [](World&) { Assets::Load<PriceTable>("t/Bad.json"); },
         "t/Bad.json: /fields/rows/0/points: missing required field 'points'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Assets::Clear();
        // Resetting at the start of the pass means that whatever First returns below was caused by
        // this load.
        DataErrors::Reset();
        LogCapture log;
        // Return values are ignored here, since the loaders return different things. What they
        // share is the report in DataErrors.
        c.load(world);
        if (*c.error == '\0') {
            EXPECT_FALSE(DataErrors::Any()) << DataErrors::First();
            continue;
        }
        // Must hold before First is compared; otherwise there is no report to look at.
        ASSERT_TRUE(DataErrors::Any());
        EXPECT_EQ(DataErrors::First().rfind(c.error, 0), 0u) << DataErrors::First();
        // The reported line must also have reached the log during this same load, since the
        // capture was created just before it.
        EXPECT_TRUE(log.Contains(DataErrors::First()));
    }
    DataErrors::Reset();
}

}  // namespace
