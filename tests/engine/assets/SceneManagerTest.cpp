/*
 * Loads and unloads small JSON scenes in a real World and checks which objects, scenes and log
 * lines result. Marker components append their hooks to one shared list, so a test can still tell
 * what woke, started or was destroyed once the object is gone. The fixture rewrites the scene
 * files and empties that list before each test. Queued loads and unloads move on as a test steps
 * the world, so the checks before, between and after the steps depend on their order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/assets/SceneManager.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/jobs/Jobs.h"
#include "engine/reflect/AssetDatabase.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/reflect/DataErrors.h"
#include "tests/support/TestFolder.h"

using namespace engine;

namespace {

// Lives outside the markers, so a destroyed marker's last entry can still be read. Entries stand
// in the order the hooks ran.
std::vector<std::string> gEvents;

// Records its lifecycle as "<label>.<hook>" and, in Awake, how many other markers it can find.
class Marker : public Component {
public:
    std::string label;
    bool keep = false;  // DontDestroyOnLoad in Awake
    // -1 means Awake has not run yet; 0 means it ran and found no other marker.
    int othersSeen = -1;
    template <class V>
    void Fields(V& v) {
        // These keys must match the ones WriteScene puts under "fields".
        v("label", label);
        v("keep", keep);
    }
    void Awake() override {
        gEvents.push_back(label + ".Awake");
        othersSeen = static_cast<int>(GetWorld()
                                          ->FindAll([&](GameObject* g) {
                                              // Leaves itself out, so a marker that wakes alone
                                              // counts 0.
                                              return g != GetGameObject() && g->GetComponent<Marker>();
                                          })
                                          .size());
        // Runs inside the load, so the object has already changed scene when LoadScene returns,
        // with no step needed.
        if (keep) GetWorld()->DontDestroyOnLoad(GetGameObject());
    }
    void Start() override { gEvents.push_back(label + ".Start"); }
    void OnDestroy() override { gEvents.push_back(label + ".OnDestroy"); }
};

class SceneManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The scene files name the component by this string, so it must be registered before a
        // load.
        ComponentRegistry::Register<Marker>("SmMarker");
        root_ = test_support::FreshTestFolder("SceneManager").string();
        std::filesystem::create_directories(root_ + "/scenes");
        AssetDatabase::SetRoot(root_);
        // The previous test's world is destroyed after its TearDown; whatever its markers recorded
        // then is dropped here.
        gEvents.clear();
        WriteScene("Alpha", {"a1", "a2"});
        WriteScene("Beta", {"b1"});
        WriteScene("Gamma", {"g1"});
        // Valid JSON, but its component type is not registered, so it fails for its content and
        // not its syntax.
        std::ofstream(root_ + "/scenes/Broken.json") << R"({"objects": [{"components": [{"type": "SmNope"}]}]})";
    }
    // The root is static and would otherwise still point at this test's folder in later tests.
    void TearDown() override { AssetDatabase::SetRoot("data"); }

    // Makes one object per label and uses the label for both the object and its marker, so
    // Find("a1") and the event "a1.Awake" mean the same object. With keepFirst only index 0 gets
    // keep: {"a1", "a2"} keeps a1 and lets a2 go. Labels are pasted in unescaped, so they must not
    // contain quotes or backslashes. An existing scene of that name is overwritten.
    void WriteScene(const std::string& name, const std::vector<std::string>& labels, bool keepFirst = false) {
        std::string text = R"({"objects": [)";
        for (size_t i = 0; i < labels.size(); ++i) {
            if (i) text += ", ";
            text += R"({"name": ")" + labels[i] + R"(", "components": [{"type": "SmMarker", "fields": {"label": ")" +
                    labels[i] + R"(", "keep": )" + (keepFirst && i == 0 ? "true" : "false") + "}}]}";
        }
        // The temporary stream closes at the end of the statement, so the file is complete before
        // anyone loads it.
        std::ofstream(root_ + "/scenes/" + name + ".json") << text << "]}";
    }
    bool Has(const std::string& event) const {
        return std::find(gEvents.begin(), gEvents.end(), event) != gEvents.end();
    }

    World world;
    std::string root_;
};

TEST_F(SceneManagerTest, AdditiveLoadKeepsTheActiveSceneAndUnloadTakesOnlyItsObjects) {
    Scene* alpha = SceneManager::LoadScene("Alpha");
    ASSERT_NE(alpha, nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene(), alpha);
    EXPECT_EQ(alpha->Path(), "scenes/Alpha.json");
    EXPECT_EQ(alpha->RootCount(), 2);

    Scene* beta = SceneManager::LoadScene("Beta", LoadSceneMode::Additive);
    ASSERT_NE(beta, nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene(), alpha);
    EXPECT_EQ(beta->RootCount(), 1);
    EXPECT_EQ(world.Find("b1")->GetScene(), beta);
    EXPECT_EQ(SceneManager::SceneCount(), 2);

    auto op = SceneManager::UnloadSceneAsync("Beta");
    ASSERT_NE(op, nullptr);
    // The unload is only queued here; b1 stays findable until the step below.
    EXPECT_FALSE(op->IsDone());
    EXPECT_NE(world.Find("b1"), nullptr);
    world.Step(1.0f / 60);
    EXPECT_TRUE(op->IsDone());
    EXPECT_TRUE(op->Succeeded());
    EXPECT_EQ(world.Find("b1"), nullptr);
    EXPECT_TRUE(Has("b1.OnDestroy"));
    EXPECT_NE(world.Find("a1"), nullptr);
    EXPECT_EQ(SceneManager::GetSceneByName("Beta"), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene(), alpha);

    LogCapture log;
    // Beta is already gone, so asking again gives no operation and one error.
    EXPECT_EQ(SceneManager::UnloadSceneAsync("Beta"), nullptr);
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 1);
}

TEST_F(SceneManagerTest, SingleLoadReplacesScenesButKeepsDontDestroyOnLoadObjects) {
    // Replaces the Alpha from SetUp, in which no object asks to be kept.
    WriteScene("Alpha", {"a1", "a2"}, /*keepFirst=*/true);
    ASSERT_NE(SceneManager::LoadScene("Alpha"), nullptr);
    ASSERT_NE(SceneManager::LoadScene("Gamma", LoadSceneMode::Additive), nullptr);
    GameObject* kept = world.Find("a1");
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->GetScene(), world.PersistentScene());
    world.Step(1.0f / 60);

    // Drops the events of the first two loads, so the checks below see only what the replacing
    // load caused.
    gEvents.clear();
    Scene* beta = SceneManager::LoadScene("Beta");
    ASSERT_NE(beta, nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene(), beta);
    EXPECT_EQ(SceneManager::SceneCount(), 1);
    EXPECT_EQ(world.Find("a2"), nullptr);
    EXPECT_EQ(world.Find("g1"), nullptr);
    // Compares pointers: the very same object must survive, not a new one of the same name.
    EXPECT_EQ(world.Find("a1"), kept);
    EXPECT_FALSE(Has("a1.OnDestroy"));
    // The old scenes went before the new objects woke: Awake finds only the kept object.
    EXPECT_TRUE(Has("a2.OnDestroy"));
    // The 1 is a1. Had b1 woken while the old scenes were still there, it would have counted a1,
    // a2 and g1, which is 3.
    EXPECT_EQ(world.Find("b1")->GetComponent<Marker>()->othersSeen, 1);
}

TEST_F(SceneManagerTest, AsyncLoadIsNotDoneInTheFirstFrameAndDoneLater) {
    ASSERT_NE(SceneManager::LoadScene("Alpha"), nullptr);
    auto op = SceneManager::LoadSceneAsync("Beta", LoadSceneMode::Single);
    ASSERT_NE(op, nullptr);
    EXPECT_FALSE(op->IsDone());
    EXPECT_FLOAT_EQ(op->Progress(), 0);

    world.Step(1.0f / 60);
    EXPECT_FALSE(op->IsDone());
    // After one step the load stands at 0.9 while the old scene is untouched and no new object
    // exists; 1 comes with IsDone.
    EXPECT_FLOAT_EQ(op->Progress(), 0.9f);
    EXPECT_EQ(world.Find("b1"), nullptr);
    EXPECT_NE(world.Find("a1"), nullptr);

    // The number of frames a load takes is not fixed here, so the test steps until it is done.
    ASSERT_TRUE(world.StepUntil([&] { return op->IsDone(); }, 5));
    EXPECT_TRUE(op->Succeeded());
    EXPECT_FLOAT_EQ(op->Progress(), 1);
    ASSERT_NE(op->GetScene(), nullptr);
    EXPECT_EQ(op->GetScene()->Name(), "Beta");
    EXPECT_EQ(SceneManager::GetActiveScene(), op->GetScene());
    EXPECT_NE(world.Find("b1"), nullptr);
    EXPECT_EQ(world.Find("a1"), nullptr);
    EXPECT_TRUE(Has("b1.Start"));  // made at the start of a frame, so it already ran
}

TEST_F(SceneManagerTest, FailedLoadsLeaveTheLoadedScenesAlone) {
    Scene* alpha = SceneManager::LoadScene("Alpha");
    ASSERT_NE(alpha, nullptr);
    {
        LogCapture log;
        // A load in the default mode replaces the loaded scenes, so a failure has to be found
        // before Alpha is given up.
        EXPECT_EQ(SceneManager::LoadScene("Broken"), nullptr);
        EXPECT_EQ(SceneManager::LoadScene("Missing"), nullptr);
        EXPECT_EQ(SceneManager::LoadScene("../Alpha"), nullptr);
        // One error for each of the three names, none silent and none reported twice.
        EXPECT_EQ(log.CountLevel(LogLevel::Error), 3);
        EXPECT_TRUE(log.Contains("scenes/Broken.json: /objects/0/components/0/type: unknown component type 'SmNope'"));
        EXPECT_TRUE(log.Contains("scenes/Missing.json: /: no such file"));
    }
    // The first capture ended with its block, so the count below covers the queued load alone.
    LogCapture log;
    auto op = SceneManager::LoadSceneAsync("Broken");
    world.StepFrames(3, 1.0f / 60);
    EXPECT_TRUE(op->IsDone());
    EXPECT_FALSE(op->Succeeded());
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 1);
    EXPECT_EQ(SceneManager::GetActiveScene(), alpha);
    EXPECT_EQ(SceneManager::SceneCount(), 1);
    EXPECT_NE(world.Find("a1"), nullptr);
    EXPECT_FALSE(Has("a1.OnDestroy"));
}

// A queued load reads its scene a frame before it builds it (and the files it names from then on);
// a scene that cannot be had fails with the line a load in place gives, once, when its turn comes.
TEST_F(SceneManagerTest, AnAsyncLoadThatCannotReadItsSceneReportsAsALoadInPlaceWhenItsTurnComes) {
    // The array and the object are never closed, so this one fails in the parser, unlike Broken.
    std::ofstream(root_ + "/scenes/Malformed.json") << R"({"objects": [)";
    const int scenes = SceneManager::SceneCount();
    // Both job settings must give the same log lines and the same timing of the error.
    for (bool inlineJobs : {false, true}) {
        for (const char* name : {"Missing", "Malformed", "Broken", "../Alpha"}) {
            SCOPED_TRACE(std::string(name) + (inlineJobs ? " inline" : ""));
            Jobs::SetInline(inlineJobs);
            std::string line;
            {
                LogCapture inPlace;
                EXPECT_EQ(SceneManager::LoadScene(name), nullptr);
                ASSERT_EQ(inPlace.CountLevel(LogLevel::Error), 1);
                // The load in place supplies the expected text, so the test does not repeat the
                // wording. The ASSERT above makes back() valid.
                line = inPlace.Entries().back().text;
            }
            LogCapture log;
            // Taken after the load in place, so the difference of 1 belongs to the queued load
            // alone.
            const int errorsBefore = DataErrors::Count();
            auto op = SceneManager::LoadSceneAsync(name);
            // Queuing must not report anything yet; the error is due when the load's turn comes.
            EXPECT_EQ(log.CountLevel(LogLevel::Error), 0);
            ASSERT_TRUE(world.StepUntil([&] { return op->IsDone(); }, 5));
            EXPECT_FALSE(op->Succeeded());
            EXPECT_EQ(log.CountLevel(LogLevel::Error), 1);
            EXPECT_TRUE(log.Contains(line)) << line;
            EXPECT_EQ(DataErrors::Count(), errorsBefore + 1);
            EXPECT_EQ(SceneManager::SceneCount(), scenes);
        }
    }
    Jobs::SetInline(false);
}

}  // namespace
