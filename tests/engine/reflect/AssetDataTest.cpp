/*
 * Writes small JSON files into a fresh folder, loads them and checks the resulting objects, the
 * asset cache and the logged errors. The fixture first registers the types and points the static
 * AssetDatabase at that folder, because the JSON names types by their registered names and paths
 * are relative to the root. A load goes from the path to the "type" key, then through that type's
 * Fields method, loading referenced assets on the way. Failures show up as null or a false result
 * plus one error, which a LogCapture created before the load picks up.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/Instantiate.h"
#include "engine/assets/SceneLoader.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/reflect/AssetDatabase.h"
#include "engine/reflect/Assets.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/reflect/DataAssetRegistry.h"
#include "tests/support/TestFolder.h"

using namespace engine;

namespace {

// The default level of 1 differs from the levels in the JSON files, so a value such as 2 or 9 can
// only have come from a file.
class Settings : public DataAsset {
public:
    int32_t level = 1;
    template <class V>
    void Fields(V& v) {
        v("level", level);
    }
};

class BoatSettings : public Settings {
public:
    std::string hull = "wood";
    AssetRef<Settings> fallback;
    TemplateRef boat;
    template <class V>
    void Fields(V& v) {
        // Visits the inherited members first. Without this call "level" would never be bound, and
        // the 3 in settings/Boat.json could not reach the object.
        Settings::Fields(v);
        v("hull", hull);
        v("fallback", fallback);
        v("boat", boat);
    }
};

// Has no Fields method of its own and still registers and loads, as s/Other.json shows with a bare
// "type" key.
class Unrelated : public DataAsset {};

// A data asset belongs to no scene, so a reference to a scene object has nothing to resolve
// against. a/Ref.json uses this type to show that such a field is refused.
class WithRef : public DataAsset {
public:
    Ref<GameObject> object;
    template <class V>
    void Fields(V& v) {
        v("object", object);
    }
};

class Configured : public Component {
public:
    AssetRef<Settings> settings;
    template <class V>
    void Fields(V& v) {
        v("settings", settings);
    }
};

class AssetDataTest : public ::testing::Test {
protected:
    // Runs before each test and so repeats the same registrations in one process. That works
    // because registering the same type under the same name again is accepted.
    void SetUp() override {
        DataAssetRegistry::Register<Settings>("AdSettings");
        DataAssetRegistry::Register<BoatSettings>("AdBoatSettings");
        DataAssetRegistry::Register<Unrelated>("AdUnrelated");
        DataAssetRegistry::Register<WithRef>("AdWithRef");
        ComponentRegistry::Register<Configured>("AdConfigured");
        root_ = test_support::FreshTestFolder("AssetData").string();
        AssetDatabase::SetRoot(root_);
    }
    // The root is static state that outlives the fixture, so it is put back for whichever test
    // runs next.
    void TearDown() override { AssetDatabase::SetRoot("data"); }

    void Write(const std::string& rel, const std::string& text) { test_support::WriteTestFile(root_, rel, text); }

    // Instantiate and LoadFromText are called without a world argument. This member keeps one
    // alive for the whole test body.
    World world;
    std::string root_;
};

TEST_F(AssetDataTest, LoadsPolymorphicallyThroughOneCacheEntry) {
    Write("settings/Base.json", R"({"type": "AdSettings", "fields": {"level": 2}})");
    Write("settings/Boat.json", R"({"type": "AdBoatSettings", "fields": {
        "level": 3, "hull": "steel", "fallback": {"asset": "settings/Base.json"}, "boat": {"template": "templates/Boat.json"}}})");
    Write("templates/Boat.json", R"({"objects": [{"name": "Boat"}]})");

    std::shared_ptr<Settings> asBase = Assets::Load<Settings>("settings/Boat.json");
    ASSERT_NE(asBase, nullptr);
    // The load above asked for Settings, so a successful cast proves that the file's "type" key,
    // not the template argument, decides which class is created.
    auto boat = std::dynamic_pointer_cast<BoatSettings>(asBase);
    ASSERT_NE(boat, nullptr);
    // The name is the file name without folder and extension: settings/Boat.json gives "Boat".
    EXPECT_EQ(boat->Name(), "Boat");
    EXPECT_EQ(boat->Path(), "settings/Boat.json");
    EXPECT_EQ(boat->level, 3);
    EXPECT_EQ(boat->hull, "steel");
    EXPECT_EQ(boat->fallback.Path(), "settings/Base.json");
    ASSERT_TRUE(boat->fallback);
    EXPECT_EQ(boat->fallback->level, 2);
    EXPECT_EQ(boat->fallback.Get(), Assets::Load<Settings>("settings/Base.json").get());  // shared
    EXPECT_EQ(Assets::Load<BoatSettings>("settings/Boat.json"), boat);
    // The two entries are Boat.json and Base.json, the latter brought in by the fallback field.
    // Loading Boat.json as Settings and again as BoatSettings adds no second entry, and the
    // template is not counted. An exact count also needs a cache that was empty when the test
    // began.
    EXPECT_EQ(Assets::CachedAssetCount(), 2u);

    GameObject* made = Instantiate(boat->boat);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->Name(), "Boat(Clone)");

    // A base-typed file is not the derived type, nor an unrelated one.
    LogCapture log;
    // Both files are already cached as valid objects, so these two failures come from the
    // requested type alone.
    EXPECT_EQ(Assets::Load<BoatSettings>("settings/Base.json"), nullptr);
    EXPECT_EQ(Assets::Load<Unrelated>("settings/Boat.json"), nullptr);
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 2);
    EXPECT_TRUE(log.Contains("settings/Base.json: /type: is a AdSettings, expected a AdBoatSettings"));

    Assets::Clear();
    // boat->fallback still points to the object it was loaded with. A different address from the
    // new load therefore shows that Clear dropped the cache entry and the file was read again.
    EXPECT_NE(Assets::Load<Settings>("settings/Base.json").get(), boat->fallback.Get());
}

TEST_F(AssetDataTest, BadAssetsFailWithOneErrorAndAreNotCached) {
    // Loading Cycle1 starts Cycle2, which asks for Cycle1 while that is still loading. Each level
    // puts its own path and field in front of the message, which is why the expected text names
    // three files.
    Write("a/Cycle1.json", R"({"type": "AdBoatSettings", "fields": {"fallback": {"asset": "a/Cycle2.json"}}})");
    Write("a/Cycle2.json", R"({"type": "AdBoatSettings", "fields": {"fallback": {"asset": "a/Cycle1.json"}}})");
    Write("a/Unknown.json", R"({"type": "Nope"})");
    Write("a/Extra.json", R"({"type": "AdSettings", "levels": 2})");
    // A fractional number is refused for an integer field, not rounded or cut to 2.
    Write("a/Wrong.json", R"({"type": "AdSettings", "fields": {"level": 2.5}})");
    Write("a/Ref.json", R"({"type": "AdWithRef", "fields": {"object": {"ref": 1}}})");
    Write("a/Outside.json", R"({"type": "AdBoatSettings", "fields": {"fallback": {"asset": "../Base.json"}}})");
    Write("a/Malformed.json", R"({"type": )");
    struct Case {
        const char* path;
        const char* error;
    } cases[] = {
        {"a/Cycle1.json",
         "a/Cycle1.json: /fields/fallback: a/Cycle2.json: /fields/fallback: a/Cycle1.json: /: the asset refers back to "
         "itself"},
        {"a/Unknown.json", "a/Unknown.json: /type: unknown data asset type 'Nope'"},
        {"a/Extra.json", "a/Extra.json: /levels: unknown key 'levels' in a data asset"},
        {"a/Wrong.json", "a/Wrong.json: /fields/level: expected an integer"},
        {"a/Ref.json",
         "a/Ref.json: /fields/object: references to scene objects can only appear in scenes and templates"},
        {"a/Outside.json", "a/Outside.json: /fields/fallback: '../Base.json': '..' is not allowed in data paths"},
        {"a/Missing.json", "a/Missing.json: /: no such file"},
        {"/etc/passwd", "/etc/passwd: /: absolute paths are not allowed in data"},
        {"a/Malformed.json", "a/Malformed.json: /: malformed JSON: parse error at line 1"},
    };
    for (const Case& c : cases) {
        // Created inside the loop so that the count below covers a single load.
        LogCapture log;
        EXPECT_EQ(Assets::Load<Settings>(c.path), nullptr) << c.path;
        // Nested failures are logged once as well: the cycle passes through three levels but
        // produces one line.
        EXPECT_EQ(log.CountLevel(LogLevel::Error), 1) << c.path;
        // Stops the test here when nothing was logged, since back() on an empty list is undefined.
        ASSERT_FALSE(log.Entries().empty());
        EXPECT_EQ(log.Entries().back().text.rfind(c.error, 0), 0u) << log.Entries().back().text;
    }
    // Also covers a/Cycle2.json, which was reached only through another file.
    EXPECT_EQ(Assets::CachedAssetCount(), 0u);
}

TEST_F(AssetDataTest, PathsMayNotLeaveTheDataFolder) {
    // CheckPath returns an error text, and an empty one means the path is accepted. "a/../b.json"
    // is refused even though it would end up inside the folder again.
    for (const char* bad : {"", "/abs.json", "../x.json", "a/../b.json", "a/..", "a//b.json", "a\\b.json"})
        EXPECT_FALSE(AssetDatabase::CheckPath(bad).empty()) << bad;
    // Dots are judged by whole path segment: "..b.json" is an ordinary file name, and a leading
    // "./" is allowed.
    for (const char* good : {"x.json", "scenes/Level_1.json", "a/b/c.json", "a/..b.json", "./x.json"})
        EXPECT_TRUE(AssetDatabase::CheckPath(good).empty()) << good;
}

TEST_F(AssetDataTest, ComponentFieldsLoadAssetsAndCheckTheirType) {
    Write("s/Base.json", R"({"type": "AdSettings", "fields": {"level": 9}})");
    Write("s/Other.json", R"({"type": "AdUnrelated"})");
    // The second argument is a label for messages, not a file to open. It reappears as "bad.json:"
    // at the start of the error expected below.
    auto r = SceneLoader::LoadFromText(
        R"({"objects": [{"components": [{"type": "AdConfigured", "fields": {"settings": {"asset": "s/Base.json"}}}]}]})",
        "ok.json");
    // Has to stop on failure, because the next line indexes roots and follows pointers.
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.roots[0]->GetComponent<Configured>()->settings->level, 9);

    LogCapture log;
    r = SceneLoader::LoadFromText(
        R"({"objects": [{"components": [{"type": "AdConfigured", "fields": {"settings": {"asset": "s/Other.json"}}}]}]})",
        "bad.json");
    EXPECT_FALSE(r.ok);
    // s/Other.json is valid in itself. The mismatch is found at the field that refers to it, so
    // the message starts with the scene and its JSON path.
    EXPECT_TRUE(log.Contains(
        "bad.json: /objects/0/components/0/fields/settings: s/Other.json is a AdUnrelated, expected a AdSettings"));
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 1);
}

}  // namespace
