/*
 * Feeds scene text to SceneLoader, and templates or live objects to Instantiate, and checks the
 * objects that come out or the error that is logged. Probe and Other go by the names SlProbe and
 * SlOther in JSON; Probe also records in Awake what it saw, which shows whether fields and
 * references were in place by then. A load either returns root objects, which land in the
 * fixture's World, or an error, and then leaves nothing in that World. Template files are written
 * under the asset root before use, and a parsed one stays cached until Assets::Clear.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/EngineModules.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/SceneLoader.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/jobs/Jobs.h"
#include "engine/reflect/AssetDatabase.h"
#include "engine/reflect/Assets.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/reflect/DataErrors.h"
#include "engine/reflect/EnumNames.h"
#include "tests/support/TestFolder.h"

using namespace engine;

namespace {

// The gap between the values leaves numbers such as 2 that convert to the type but are no member;
// the loader must refuse those, while 1 is read as Small.
enum class Size { Small = 1, Large = 5 };

// A record nested in a component, both alone and in a list. A key left out keeps the default here:
// {"hp": 3} leaves speed at 1.
struct Stats {
    int32_t hp = 10;
    float speed = 1;
    template <class V>
    void Fields(V& v) {
        v("hp", hp);
        v("speed", speed);
    }
};

// Counts the Awake calls of all probes together, so a failed load can be shown to have woken none.
// SetUp sets it to 0 for each test.
int gAwakeCalls = 0;

class Probe : public Component {
public:
    // Not 0, so a field missing from the file can be told from one that was cleared.
    int32_t count = 7;
    int64_t big = 0;
    uint32_t mask = 0;
    float speed = 1.5f;
    double precise = 0;
    bool flag = false;
    std::string label = "default";
    Size size = Size::Small;
    Vector2 v2;
    Vector3 v3;
    Vector4 v4;
    Color color;
    Quaternion rot;
    // Starts out filled, so that a list from the file can be seen to replace these elements rather
    // than add to them.
    std::vector<int32_t> list{1, 2, 3};
    // A vector<bool> packs its elements and gives out proxies instead of bool references, so its
    // elements can't be read through a plain reference like those of the other lists.
    std::vector<bool> bits;
    Stats stat;
    std::vector<Stats> stats;
    Ref<GameObject> target;
    Ref<Probe> peer;
    std::vector<Ref<Probe>> peers;

    // What Awake saw.
    int32_t awakeCount = -1;
    // The three awake values are left out of Fields, so neither a file nor a copy of the fields
    // sets them; only Awake does.
    bool awakeSawTarget = false;
    int32_t awakePeerCount = -1;

    // The names given here are the keys a scene file may use under "fields"; another key fails the
    // load with its path.
    template <class V>
    void Fields(V& v) {
        v("count", count);
        v("big", big);
        v("mask", mask);
        v("speed", speed);
        v("precise", precise);
        v("flag", flag);
        v("label", label);
        v("size", size);
        v("v2", v2);
        v("v3", v3);
        v("v4", v4);
        v("color", color);
        v("rot", rot);
        v("list", list);
        v("bits", bits);
        v("stat", stat);
        v("stats", stats);
        v("target", target);
        v("peer", peer);
        v("peers", peers);
    }
    void Awake() override {
        ++gAwakeCalls;
        awakeCount = count;
        awakeSawTarget = target != nullptr;
        // The peer's count tells whether that other probe had been filled in by now; -1 stands for
        // no peer.
        awakePeerCount = peer ? peer->count : -1;
    }
};

// Holds a reference to a component, and serves as the wrong kind of target where a Probe is asked
// for.
class Other : public Component {
public:
    Ref<Probe> probe;
    template <class V>
    void Fields(V& v) {
        v("probe", probe);
    }
};

// Not registered: Instantiate of a live object warns and leaves it out.
class Unlisted : public Component {};

}  // namespace

// Stands at global scope, so the unnamed namespace is closed above and opened again below; Size
// can still be named from here. The strings are matched with their case: "large" is refused.
ENGINE_ENUM_NAMES(Size, {Size::Small, "Small"}, {Size::Large, "Large"})

namespace {

class SceneLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterEngineComponents();
        ComponentRegistry::Register<Probe>("SlProbe");
        ComponentRegistry::Register<Other>("SlOther");
        root_ = test_support::FreshTestFolder("SceneLoader").string();
        // Template paths are resolved below this root, so it must be the folder Write fills.
        AssetDatabase::SetRoot(root_);
        gAwakeCalls = 0;
    }
    void TearDown() override { AssetDatabase::SetRoot("data"); }

    // Writing over a template that is already cached changes nothing for later loads until
    // Assets::Clear.
    void Write(const std::string& rel, const std::string& text) { test_support::WriteTestFile(root_, rel, text); }

    World world;
    std::string root_;
};

// Object A sets fields to values unlike their defaults and leaves count out; object B uses the
// other spellings, an enum by number and a colour without alpha.
TEST_F(SceneLoaderTest, ReadsEveryFieldTypeAndKeepsDefaultsOfMissingFields) {
    auto r = SceneLoader::LoadFromText(R"({"objects": [
        {"name": "A", "tag": "Player", "layer": 3, "active": true,
         "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2],
         "components": [{"type": "SlProbe", "fields": {
            "big": -9000000000, "mask": 4000000000, "speed": 2.5, "precise": 0.125, "flag": true,
            "label": "hi", "size": "Large", "v2": [1, 2], "v3": [1, 2, 3], "v4": [1, 2, 3, 4],
            "color": "#FF000080", "rot": [0, 0, 0.7071068, 0.7071068], "list": [4],
            "bits": [true, false], "stat": {"hp": 3}, "stats": [{"speed": 4}, {}]}}]},
        {"name": "B", "components": [{"type": "SlProbe", "fields": {"size": 1, "color": [0, 0.5, 1]}}]}
    ]})",
                                       "a.json");
    ASSERT_TRUE(r.ok) << r.error;
    ASSERT_EQ(r.roots.size(), 2u);
    GameObject* a = r.roots[0];
    EXPECT_EQ(a->Name(), "A");
    EXPECT_EQ(a->Tag(), "Player");
    EXPECT_EQ(a->Layer(), 3);
    EXPECT_EQ(a->GetTransform()->LocalPosition(), Vector3(1, 2, 3));
    EXPECT_NEAR(a->GetTransform()->LocalEulerAngles().y, 90, 1e-3);
    EXPECT_EQ(a->GetTransform()->LocalScale(), Vector3(2, 2, 2));

    auto* p = a->GetComponent<Probe>();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->count, 7);  // missing: default kept
    // Neither this number nor the mask below fits an int32_t, which ends near 2.1 billion either
    // way, so a reader that went through 32 signed bits would spoil both.
    EXPECT_EQ(p->big, -9000000000LL);
    EXPECT_EQ(p->mask, 4000000000u);
    EXPECT_FLOAT_EQ(p->speed, 2.5f);
    EXPECT_DOUBLE_EQ(p->precise, 0.125);
    EXPECT_TRUE(p->flag);
    EXPECT_EQ(p->label, "hi");
    EXPECT_EQ(p->size, Size::Large);
    EXPECT_EQ(p->v2, Vector2(1, 2));
    EXPECT_EQ(p->v3, Vector3(1, 2, 3));
    EXPECT_EQ(p->v4, Vector4(1, 2, 3, 4));
    EXPECT_FLOAT_EQ(p->color.r, 1);
    // The last two hex digits are alpha: 80 is 128 of 255.
    EXPECT_FLOAT_EQ(p->color.a, 128.0f / 255.0f);
    EXPECT_NEAR(p->rot.z, 0.7071068f, 1e-6);
    EXPECT_EQ(p->list, std::vector<int32_t>{4});  // replaced, not merged
    EXPECT_EQ(p->bits, (std::vector<bool>{true, false}));
    EXPECT_EQ(p->stat.hp, 3);
    EXPECT_FLOAT_EQ(p->stat.speed, 1);
    ASSERT_EQ(p->stats.size(), 2u);
    // Each new element starts from the defaults of Stats, so {"speed": 4} still has hp 10.
    EXPECT_FLOAT_EQ(p->stats[0].speed, 4);
    EXPECT_EQ(p->stats[0].hp, 10);

    auto* q = r.roots[1]->GetComponent<Probe>();
    EXPECT_EQ(q->size, Size::Small);  // by value
    EXPECT_EQ(q->color, Color(0, 0.5f, 1, 1));
    EXPECT_EQ(q->list, (std::vector<int32_t>{1, 2, 3}));
}

// A scene text that must be refused and the error it must give. For a fault in the text as a whole
// the path is just /.
struct BadFile {
    const char* what;
    const char* text;
    const char* path;     // the JSON path the error must name
    const char* message;  // part of the error text
};

// The path leads to the faulty value itself: in stats [{}, {"hp": true}] it ends in /stats/1/hp.
// Keys are written as in a JSON Pointer, with ~ as ~0 and / as ~1, so a/b~c becomes a~1b~0c.
// Objects and components share one set of ids, so an id used on both is a duplicate. A reference
// must also fit its field: an id that exists but leads to no SlProbe is refused for a field that
// wants one.
const BadFile kBadFiles[] = {
    {"malformed JSON", R"({"objects": [{"name": "A"},)", "/", "malformed JSON"},
    {"top level not an object", R"([1])", "/", "objects"},
    {"unknown component type",
     R"({"objects": [{"name": "A"}, {"components": [{"type": "SlProbe"}, {"type": "Nope"}]}]})",
     "/objects/1/components/1/type", "unknown component type 'Nope'"},
    {"field of wrong type", R"({"objects": [{"components": [{"type": "SlProbe", "fields": {"count": "three"}}]}]})",
     "/objects/0/components/0/fields/count", "expected an integer"},
    {"vector of wrong size", R"({"objects": [{"components": [{"type": "SlProbe", "fields": {"v3": [1, 2]}}]}]})",
     "/objects/0/components/0/fields/v3", "3 numbers"},
    {"integer out of range", R"({"objects": [{"components": [{"type": "SlProbe", "fields": {"count": 3000000000}}]}]})",
     "/objects/0/components/0/fields/count", "out of range"},
    {"enum name of wrong case", R"({"objects": [{"components": [{"type": "SlProbe", "fields": {"size": "large"}}]}]})",
     "/objects/0/components/0/fields/size", "'large' is not a member"},
    {"enum number not a member", R"({"objects": [{"components": [{"type": "SlProbe", "fields": {"size": 2}}]}]})",
     "/objects/0/components/0/fields/size", "2 is not a value"},
    {"bad element deep in a list",
     R"({"objects": [{"components": [{"type": "SlProbe", "fields": {"stats": [{}, {"hp": true}]}}]}]})",
     "/objects/0/components/0/fields/stats/1/hp", "expected an integer"},
    {"unknown field", R"({"objects": [{"components": [{"type": "SlProbe", "fields": {"cuont": 1}}]}]})",
     "/objects/0/components/0/fields/cuont", "unknown field 'cuont' for SlProbe"},
    {"unknown field beside seventeen known ones",
     R"({"objects": [{"components": [{"type": "SlProbe", "fields": {
        "count": 1, "big": 2, "mask": 3, "speed": 4, "precise": 5, "flag": true, "label": "l", "size": 1,
        "v2": [1, 2], "v3": [1, 2, 3], "v4": [1, 2, 3, 4], "color": "#FFFFFF", "rot": [0, 0, 0], "list": [],
        "bits": [], "stat": {}, "stats": [], "zoom": 1}}]}]})",
     "/objects/0/components/0/fields/zoom", "unknown field 'zoom' for SlProbe"},
    {"dangling reference",
     R"({"objects": [{"id": 1}, {"components": [{"type": "SlProbe", "fields": {"target": {"ref": 9}}}]}]})",
     "/objects/1/components/0/fields/target", "no object or component has id 9"},
    {"reference to a component of another type",
     R"({"objects": [{"components": [{"type": "SlOther", "id": 4}, {"type": "SlProbe", "fields": {"peer": {"ref": 4}}}]}]})",
     "/objects/0/components/1/fields/peer", "not a SlProbe"},
    {"reference to an object without that component",
     R"({"objects": [{"id": 2}, {"components": [{"type": "SlOther", "fields": {"probe": {"ref": 2}}}]}]})",
     "/objects/1/components/0/fields/probe", "has no SlProbe component"},
    {"duplicate id", R"({"objects": [{"id": 1}, {"children": [{"id": 1}]}]})", "/objects/1/children/0/id",
     "duplicate id 1"},
    {"duplicate id names its first use",
     R"({"objects": [{"id": 1}, {"id": 2, "components": [{"type": "SlProbe", "id": 3}]}, {"children": [{"id": 3}]}]})",
     "/objects/2/children/0/id", "duplicate id 3 (first used at /objects/1/components/0/id)"},
    {"duplicate id between object and component",
     R"({"objects": [{"id": 1, "components": [{"type": "SlProbe", "id": 1}]}]})", "/objects/0/components/0/id",
     "duplicate id 1"},
    {"template path with ..", R"({"objects": [{"name": "A"}, {"template": "templates/../../secret.json"}]})",
     "/objects/1/template", "'..'"},
    {"absolute template path", R"({"objects": [{"template": "/etc/passwd"}]})", "/objects/0/template", "absolute"},
    {"missing template", R"({"objects": [{"template": "templates/None.json"}]})", "/objects/0/template",
     "templates/None.json: /: no such file"},
    {"transform as a component", R"({"objects": [{"components": [{"type": "Transform"}]}]})",
     "/objects/0/components/0/type", "built in"},
    {"unknown key on an object", R"({"objects": [{"name": "A", "positon": [0, 0, 0]}]})", "/objects/0/positon",
     "unknown key 'positon'"},
    {"layer out of range", R"({"objects": [{"layer": 32}]})", "/objects/0/layer", "0..31"},
    {"key with / and ~ escaped in the path",
     R"({"objects": [{"components": [{"type": "SlProbe", "fields": {"a/b~c": 1}}]}]})",
     "/objects/0/components/0/fields/a~1b~0c", "unknown field 'a/b~c'"},
    {"unknown field with a long name",
     R"({"objects": [{"components": [{"type": "SlProbe", "fields": {"a_field_name_much_longer_than_any_a_record_declares_so_far_0123456789": 1}}]}]})",
     "/objects/0/components/0/fields/a_field_name_much_longer_than_any_a_record_declares_so_far_0123456789",
     "unknown field 'a_field_name_much_longer_than_any_a_record_declares_so_far_0123456789'"},
    {"bad element past the ninth",
     R"({"objects": [{"components": [{"type": "SlProbe", "fields": {"list": [0, 1, 2, 3, 4, 5, 6, 7, 8, 9, "x"]}}]}]})",
     "/objects/0/components/0/fields/list/10", "expected an integer"},
};

TEST_F(SceneLoaderTest, BadFilesLogOneErrorNamingFileAndPathAndCreateNothing) {
    for (const BadFile& bad : kBadFiles) {
        SCOPED_TRACE(bad.what);
        LogCapture log;
        auto r = SceneLoader::LoadFromText(bad.text, "scenes/Bad.json");
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.roots.empty());
        // Nothing may stay behind even when the fault lies in a later object, after sound ones
        // have been read.
        EXPECT_EQ(world.ObjectCount(), 0u);
        EXPECT_EQ(gAwakeCalls, 0);
        ASSERT_EQ(log.CountLevel(LogLevel::Error), 1);
        const std::string& line = log.Entries().back().text;
        EXPECT_EQ(line, r.error);
        // rfind from position 0 tests only whether the line starts with this text. The colon after
        // the path keeps a longer path from passing for a shorter one.
        EXPECT_EQ(line.rfind(std::string("scenes/Bad.json: ") + bad.path + ": ", 0), 0u) << line;
        EXPECT_NE(line.find(bad.message), std::string::npos) << line;
    }
}

// First refers to ids that appear only later in the text, so its references can't be resolved
// while the objects are read one by one.
TEST_F(SceneLoaderTest, ReferencesResolveForwardsAcrossTheFileBeforeAwake) {
    auto r = SceneLoader::LoadFromText(R"({"objects": [
        {"name": "First", "components": [{"type": "SlProbe", "fields": {
            "count": 1, "target": {"ref": 30}, "peer": {"ref": 21}, "peers": [{"ref": 20}, null, {"ref": 22}]}}]},
        {"id": 20, "name": "Second", "components": [{"type": "SlProbe", "id": 21, "fields": {"count": 2}}],
         "children": [{"id": 30, "name": "Child", "components": [{"type": "SlProbe", "id": 22, "fields": {"count": 3}}]}]}
    ]})",
                                       "refs.json");
    ASSERT_TRUE(r.ok) << r.error;
    auto* first = r.roots[0]->GetComponent<Probe>();
    auto* second = r.roots[1]->GetComponent<Probe>();
    GameObject* child = r.roots[1]->GetTransform()->GetChild(0)->GetGameObject();
    EXPECT_EQ(first->target.Get(), child);
    EXPECT_EQ(first->peer.Get(), second);
    ASSERT_EQ(first->peers.size(), 3u);
    EXPECT_EQ(first->peers[0].Get(), second);  // an object id resolves to its component
    EXPECT_EQ(first->peers[1], nullptr);
    EXPECT_EQ(first->peers[2].Get(), child->GetComponent<Probe>());

    // Awake ran after everything was read: it saw its own fields, its reference, and the
    // fields of a component declared later in the file.
    EXPECT_EQ(gAwakeCalls, 3);
    EXPECT_EQ(first->awakeCount, 1);
    EXPECT_TRUE(first->awakeSawTarget);
    // Second's count is 2 in the file and 7 by default, so 2 shows that its fields were filled
    // before First woke.
    EXPECT_EQ(first->awakePeerCount, 2);
}

TEST_F(SceneLoaderTest, TemplateInstanceInPlaceTakesOverridesAndKeepsItsOwnIds) {
    // Id 1 is used in the template and again in the scene without a clash, as each file has its
    // own ids. The inner {"ref": 2} must lead each instance to its own Lid.
    Write("templates/Crate.json", R"({"objects": [
        {"id": 1, "name": "Crate", "position": [1, 1, 1],
         "components": [{"type": "SlProbe", "fields": {"count": 5, "target": {"ref": 2}}}],
         "children": [{"id": 2, "name": "Lid"}]}
    ]})");
    // An entry for a component type the template already has changes only the fields it names:
    // label becomes left and count stays 5. A second entry of that type adds a component, and so
    // does a type the template lacks, SlOther here.
    auto r = SceneLoader::LoadFromText(R"({"objects": [
        {"id": 1, "template": "templates/Crate.json", "name": "Left", "position": [-3, 0, 0],
         "components": [{"type": "SlProbe", "fields": {"label": "left"}}, {"type": "SlOther", "fields": {"probe": {"ref": 1}}}],
         "children": [{"name": "Sticker"}]},
        {"id": 5, "template": "templates/Crate.json", "components": [
            {"type": "SlProbe", "fields": {"peers": [{"ref": 5}]}}, {"type": "SlProbe", "fields": {"label": "added"}}]}
    ]})",
                                       "scene.json");
    ASSERT_TRUE(r.ok) << r.error;
    ASSERT_EQ(r.roots.size(), 2u);
    GameObject* left = r.roots[0];
    EXPECT_EQ(left->Name(), "Left");
    EXPECT_EQ(left->GetTransform()->LocalPosition(), Vector3(-3, 0, 0));
    EXPECT_EQ(left->GetComponents<Probe>().size(), 1u);  // overridden, not added
    auto* probe = left->GetComponent<Probe>();
    EXPECT_EQ(probe->count, 5);
    EXPECT_EQ(probe->label, "left");
    EXPECT_EQ(probe->target.Get(), left->GetTransform()->Find("Lid")->GetGameObject());
    EXPECT_EQ(left->GetComponent<Other>()->probe.Get(), probe);  // id 1 of the scene is the instance
    EXPECT_NE(left->GetTransform()->Find("Sticker"), nullptr);

    GameObject* plain = r.roots[1];
    EXPECT_EQ(plain->Name(), "Crate");
    EXPECT_EQ(plain->GetTransform()->LocalPosition(), Vector3(1, 1, 1));
    auto probes = plain->GetComponents<Probe>();
    ASSERT_EQ(probes.size(), 2u);  // the second entry of a type adds a component
    EXPECT_EQ(probes[0]->target.Get(), plain->GetTransform()->Find("Lid")->GetGameObject());
    // Id 5 names the instance; with two probes on it, the reference takes the first.
    EXPECT_EQ(probes[0]->peers.at(0).Get(), probes[0]);
    EXPECT_EQ(probes[1]->label, "added");
    // Two instances, but the file was parsed into one cached template.
    EXPECT_EQ(Assets::CachedTemplateCount(), 1u);
}

TEST_F(SceneLoaderTest, ErrorsInsideTemplatesNameBothFilesAndSelfInclusionIsRefused) {
    Write("templates/Broken.json",
          R"({"objects": [{"components": [{"type": "SlProbe", "fields": {"speed": "fast"}}]}]})");
    // Includes itself through a child, which would recurse without end if it were simply followed.
    Write("templates/Loop.json", R"({"objects": [{"children": [{"template": "templates/Loop.json"}]}]})");
    Write("templates/Two.json", R"({"objects": [{}, {}]})");
    struct Case {
        const char* text;
        const char* expected;
    } cases[] = {
        {R"({"objects": [{"name": "ok"}, {"template": "templates/Broken.json"}]})",
         "s.json: /objects/1/template: templates/Broken.json: /objects/0/components/0/fields/speed: expected a number"},
        {R"({"objects": [{"template": "templates/Loop.json"}]})",
         "s.json: /objects/0/template: templates/Loop.json: /objects/0/children/0/template: 'templates/Loop.json' "
         "contains itself"},
        {R"({"objects": [{"template": "templates/Two.json"}]})",
         "s.json: /objects/0/template: templates/Two.json: /objects: a template has exactly one root object"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        EXPECT_FALSE(SceneLoader::LoadFromText(c.text, "s.json").ok);
        // One line at error level, though two files are involved: it starts at the scene and ends
        // with the template's own message.
        EXPECT_EQ(log.CountLevel(LogLevel::Error), 1);
        EXPECT_TRUE(log.Contains(c.expected)) << (log.Entries().empty() ? "" : log.Entries().back().text);
        EXPECT_EQ(world.ObjectCount(), 0u);
    }
}

// The templates a scene names are read ahead on other threads (the job pool when it runs, else
// threads of the loader's own, or on the caller in inline mode); what the load makes and reports
// must not depend on it.
TEST_F(SceneLoaderTest, TemplatesReadAheadBuildAndFailAsReadInTurn) {
    // The text breaks off, so it can't be parsed. Inner includes Bad and Mid includes Leaf, so
    // both success and failure are tried one level below the templates the scene names.
    Write("templates/Bad.json", R"({"objects": [{"name": "B"},)");
    Write("templates/Inner.json",
          R"({"objects": [{"name": "Inner", "children": [{"template": "templates/Bad.json"}]}]})");
    Write("templates/Leaf.json",
          R"({"objects": [{"name": "Leaf", "components": [{"type": "SlProbe", "fields": {"count": 4}}]}]})");
    Write("templates/Mid.json", R"({"objects": [{"name": "Mid", "children": [{"template": "templates/Leaf.json"}]}]})");
    struct Case {
        const char* what;
        const char* scene;
        const char* error;  // the start of the one error line, or "" when the load succeeds
    } cases[] = {
        {"nested two deep", R"({"objects": [{"template": "templates/Mid.json"}, {"template": "templates/Leaf.json"}]})",
         ""},
        {"missing", R"({"objects": [{"template": "templates/Mid.json"}, {"template": "templates/Gone.json"}]})",
         "s.json: /objects/1/template: templates/Gone.json: /: no such file"},
        {"malformed one level down",
         R"({"objects": [{"name": "A", "children": [{"template": "templates/Inner.json"}]}]})",
         "s.json: /objects/0/children/0/template: templates/Inner.json: /objects/0/children/0/template: "
         "templates/Bad.json: /: malformed JSON: "},
    };
    // The order matters: the first mode needs the job pool not yet started, and inline mode must
    // be switched off again before the pool is used.
    enum class Mode { OwnThreads, Inline, JobPool };
    for (Mode mode : {Mode::OwnThreads, Mode::Inline, Mode::JobPool}) {
        if (mode == Mode::Inline) Jobs::SetInline(true);
        if (mode == Mode::JobPool) Jobs::SetInline(false), Jobs::Init(2);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + " in mode " + std::to_string(static_cast<int>(mode)));
            // Without this the second case would find Mid already cached, and the later modes
            // would not read the good templates from their files again.
            Assets::Clear();
            LogCapture log;
            const int errorsBefore = DataErrors::Count();
            auto r = SceneLoader::LoadFromText(c.scene, "s.json");
            if (*c.error == '\0') {
                ASSERT_TRUE(r.ok) << r.error;
                ASSERT_EQ(r.roots.size(), 2u);
                GameObject* leaf = r.roots[0]->GetTransform()->Find("Leaf")->GetGameObject();
                EXPECT_EQ(leaf->GetComponent<Probe>()->count, 4);
                EXPECT_EQ(r.roots[1]->Name(), "Leaf");
                // Mid and Leaf, each held once although Leaf is used twice.
                EXPECT_EQ(Assets::CachedTemplateCount(), 2u);
                // Removed at once, so the object count below is 0 for loads that succeed as well,
                // and the next case starts with an empty world.
                world.DestroyImmediate(r.roots[0]);
                world.DestroyImmediate(r.roots[1]);
            } else {
                EXPECT_FALSE(r.ok);
                EXPECT_EQ(log.CountLevel(LogLevel::Error), 1);
                // Only the start is compared; the table leaves open what follows "malformed JSON:
                // ".
                EXPECT_EQ(r.error.rfind(c.error, 0), 0u) << r.error;
                EXPECT_EQ(DataErrors::Count(), errorsBefore + 2);  // the template's own line and the scene's
            }
            EXPECT_EQ(world.ObjectCount(), 0u);
        }
    }
    // The pool and the inline flag are static state that outlives this test, so neither is left
    // switched on for the tests that follow.
    Jobs::Shutdown();
    Jobs::SetInline(false);
}

TEST_F(SceneLoaderTest, ATemplateReadAheadButNotBuiltIsNeitherKeptNorReported) {
    // Malformed, so a report would show if merely reading it ahead had an effect on the outcome.
    Write("templates/Later.json", R"({"objects": [{"name": "Early"},)");
    const int errorsBefore = DataErrors::Count();
    // The first object fails, so the second is never built and its template never asked for.
    auto r =
        SceneLoader::LoadFromText(R"({"objects": [{"nmae": "A"}, {"template": "templates/Later.json"}]})", "s.json");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, "s.json: /objects/0/nmae: unknown key 'nmae' in an object");
    // One more, for the scene itself. A broken template that is really asked for adds two, as in
    // the test above.
    EXPECT_EQ(DataErrors::Count(), errorsBefore + 1);
    EXPECT_EQ(Assets::CachedTemplateCount(), 0u);

    // Mended since: the text read ahead back then is gone with that load.
    Write("templates/Later.json", R"({"objects": [{"name": "Mended"}]})");
    // Works only when nothing of the failed load was kept: the broken text would fail again here.
    GameObject* later = Instantiate(TemplateRef::Load("templates/Later.json"));
    ASSERT_NE(later, nullptr);
    EXPECT_EQ(later->Name(), "Mended(Clone)");
}

TEST_F(SceneLoaderTest, InstantiateTemplateMakesIndependentCopiesWithTheirOwnRefs) {
    Write("templates/Boat.json", R"({"objects": [
        {"name": "Boat", "position": [0, 0, 5],
         "components": [{"type": "SlProbe", "fields": {"target": {"ref": 2}}}],
         "children": [{"id": 2, "name": "Mast"}]}
    ]})");
    TemplateRef boat = TemplateRef::Load("templates/Boat.json");
    ASSERT_TRUE(boat);
    GameObject* holder = world.CreateGameObject("Holder");
    holder->GetTransform()->SetLocalPosition({10, 0, 0});

    GameObject* a = Instantiate(boat);
    // The parent at x 10 doesn't change the template's local position (0, 0, 5), which gives the
    // world position (10, 0, 5) checked below.
    GameObject* b = Instantiate(boat, holder->GetTransform());
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->Name(), "Boat(Clone)");
    // Each copy must point at its own Mast, not at one shared by both.
    EXPECT_EQ(a->GetComponent<Probe>()->target.Get(), a->GetTransform()->Find("Mast")->GetGameObject());
    EXPECT_EQ(b->GetComponent<Probe>()->target.Get(), b->GetTransform()->Find("Mast")->GetGameObject());
    EXPECT_EQ(b->GetTransform()->Parent(), holder->GetTransform());
    EXPECT_EQ(b->GetTransform()->Position(), Vector3(10, 0, 5));
    // One probe in each copy; loading the template wakes nothing.
    EXPECT_EQ(gAwakeCalls, 2);
    EXPECT_TRUE(a->GetComponent<Probe>()->awakeSawTarget);

    // Parsed once: later changes to the file are not seen until the cache is cleared.
    Write("templates/Boat.json", R"({"objects": [{"name": "Raft"}]})");
    EXPECT_EQ(Instantiate(TemplateRef::Load("templates/Boat.json"))->Name(), "Boat(Clone)");
    Assets::Clear();
    EXPECT_EQ(Instantiate(TemplateRef::Load("templates/Boat.json"))->Name(), "Raft(Clone)");
}

TEST_F(SceneLoaderTest, InstantiateLiveObjectCopiesFieldsAndRemapsInnerRefs) {
    // Sets up the kinds of reference a copy must handle: from Root and Child out to Outside, from
    // Root down to Child and back up, and from a probe to itself.
    auto r = SceneLoader::LoadFromText(R"({"objects": [
        {"id": 1, "name": "Outside"},
        {"name": "Root", "position": [1, 0, 0], "components": [
            {"type": "SlProbe", "id": 10, "fields": {"target": {"ref": 1}, "peer": {"ref": 11}, "peers": [{"ref": 10}]}}],
         "children": [{"name": "Child", "active": false, "components": [
            {"type": "SlProbe", "id": 11, "enabled": false, "fields": {"target": {"ref": 1}, "peer": {"ref": 10}}},
            {"type": "SlOther", "fields": {"probe": {"ref": 11}}}]}]}
    ]})",
                                       "live.json");
    ASSERT_TRUE(r.ok) << r.error;
    GameObject* outside = r.roots[0];
    GameObject* root = r.roots[1];
    root->AddComponent<Unlisted>();
    auto* rootProbe = root->GetComponent<Probe>();
    rootProbe->count = 42;  // a value changed at run time is what gets copied
    rootProbe->stats = {Stats{1, 2}};
    GameObject* child = root->GetTransform()->GetChild(0)->GetGameObject();

    // Opened after the load, so the warning it catches comes from Instantiate.
    LogCapture log;
    GameObject* copy = Instantiate(root);
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(log.ContainsSubstring("is not a registered component"));
    EXPECT_EQ(copy->Name(), "Root(Clone)");
    EXPECT_EQ(copy->GetTransform()->Position(), Vector3(1, 0, 0));
    EXPECT_EQ(copy->GetComponent<Unlisted>(), nullptr);
    auto* copyProbe = copy->GetComponent<Probe>();
    ASSERT_NE(copyProbe, nullptr);
    EXPECT_NE(copyProbe, rootProbe);
    EXPECT_EQ(copyProbe->count, 42);
    ASSERT_EQ(copyProbe->stats.size(), 1u);
    EXPECT_EQ(copyProbe->stats[0].hp, 1);
    // The original woke with the default count 7, before 42 was set, so 42 can come only from the
    // copy's own Awake.
    EXPECT_EQ(copyProbe->awakeCount, 42);  // Awake ran after the copy of the fields

    GameObject* copyChild = copy->GetTransform()->GetChild(0)->GetGameObject();
    ASSERT_NE(copyChild, child);
    // The active and enabled flags are not among Probe's Fields, yet they must be carried over
    // too.
    EXPECT_FALSE(copyChild->ActiveSelf());
    auto* copyChildProbe = copyChild->GetComponent<Probe>();
    EXPECT_FALSE(copyChildProbe->Enabled());
    EXPECT_EQ(copyProbe->target.Get(), outside);       // outside the copied tree: kept
    EXPECT_EQ(copyProbe->peer.Get(), copyChildProbe);  // inside: remapped
    EXPECT_EQ(copyProbe->peers[0].Get(), copyProbe);
    EXPECT_EQ(copyChildProbe->peer.Get(), copyProbe);
    EXPECT_EQ(copyChild->GetComponent<Other>()->probe.Get(), copyChildProbe);
    EXPECT_EQ(child->GetComponent<Other>()->probe.Get(), child->GetComponent<Probe>());  // original untouched

    // The typed form hands back the copy's matching component.
    Probe* third = Instantiate(child->GetComponent<Probe>(), copy->GetTransform());
    ASSERT_NE(third, nullptr);
    // Cloning a component clones its whole object, here Child, and places it below copy.
    EXPECT_EQ(third->GetGameObject()->Name(), "Child(Clone)");
    // Only Child's tree is copied here, so Root counts as outside: the reference stays on the
    // original Root's probe, although the new object sits below the copy.
    EXPECT_EQ(third->peer.Get(), rootProbe);  // pointed outside the copied tree
}

}  // namespace
