/*
 * Sends save records through the codec, the text form and the registry, and checks both what comes
 * back and what is refused. The local record types list their members in a Fields template, and a
 * visitor walks that list to write, read or print them, so its order matters. A record type has to
 * be registered before a save holding it can be encoded, which is why most tests begin by building
 * a RegisterTestTypes. The version test skips the codec and drives the field writer and reader
 * directly on one payload.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/RecordFile.h"
#include "framework/save/GlobalSave.h"
#include "framework/save/SavableObject.h"
#include "framework/save/SaveFields.h"
#include "framework/save/SaveFileCodec.h"
#include "framework/save/SaveRecordRegistry.h"
#include "framework/save/SimpleFloatSave.h"
#include "framework/save/SimpleIntSave.h"

using namespace Brightwell;

namespace {

// The gap between 1 and 7 shows that the value itself is stored: a reader that used positions
// would not bring Sail back. The text form prints the number too, so Hull appears as "part: 1".
enum class Part : std::int32_t { Hull = 1, Sail = 7 };

// A nested value, not a save object: it has Fields but no base class and no registration, and is
// reached only through the record that holds it.
struct Option {
    std::int32_t id = 0;
    std::string name;
    template <class V>
    void Fields(V& v) {
        v("id", id);
        v("name", name);
    }
    // Compares every member, so one that is added here but left out of Fields fails the round trip
    // as soon as a test gives it a value other than its default.
    bool operator==(const Option&) const = default;
};

// Every member kind another subsystem's record may need.
class EveryKindRecord : public ISaveObject {
public:
    std::int32_t i32 = 0;
    std::int64_t i64 = 0;
    float f32 = 0;
    double f64 = 0;
    bool flag = false;
    std::string text;
    Part part = Part::Hull;
    std::vector<std::int32_t> ints;
    std::vector<std::string> texts;
    // std::vector<bool> hands out proxy objects, not bool references, so code that visits the
    // elements of other vectors by reference does not work for it.
    std::vector<bool> flags;
    Option chosen;
    std::vector<Option> options;
    std::vector<std::vector<float>> grid;

    void Flush() override {}
    // Add new members at the end: values are matched by position, and the names given here serve
    // the text form.
    template <class V>
    void Fields(V& v) {
        v("i32", i32);
        v("i64", i64);
        v("f32", f32);
        v("f64", f64);
        v("flag", flag);
        v("text", text);
        v("part", part);
        v("ints", ints);
        v("texts", texts);
        v("flags", flags);
        v("chosen", chosen);
        v("options", options);
        v("grid", grid);
    }
};

// Has everything a record needs except a registration, so that alone can make its encoding fail.
// No test may register it successfully, because two tests depend on its absence.
class UnregisteredRecord : public ISaveObject {
public:
    void Flush() override {}
    template <class V>
    void Fields(V&) {}
};

// One record at two versions of its type.
struct V1 {
    std::int32_t a = 0;
    template <class V>
    void Fields(V& v) {
        v("a", a);
    }
};
struct V2 {
    std::int32_t a = 0;
    // A default that is not empty lets the test tell a member that was left alone from one that
    // was read as an empty list.
    std::vector<std::string> b = {"default"};
    template <class V>
    void Fields(V& v) {
        v("a", a);
        v("b", b);
    }
};

// Can be built in every test, since registering a type again under the same name and tag is
// accepted.
struct RegisterTestTypes {
    RegisterTestTypes() {
        RegisterSaveRecordTypes();
        SaveRecordRegistry::Register<EveryKindRecord>("EveryKindRecord", engine::FourCC("TEVK"));
    }
};

// Uses EXPECT because the ASSERT macros only work in functions returning void. After a failed
// decode the caller gets a default GlobalSave, so it has to check the number of objects before
// indexing.
GlobalSave Decoded(const GlobalSave& in) {
    const SaveEncodeResult e = SaveFileCodec::Encode(in);
    EXPECT_TRUE(e.ok()) << e.error;
    SaveDecodeResult d = SaveFileCodec::Decode(e.bytes);
    EXPECT_TRUE(d.ok()) << d.error;
    return d.ok() ? std::move(*d.save) : GlobalSave{};
}

}  // namespace

TEST(SaveRecord, EveryMemberKindAndTheGlobalMembersRoundTrip) {
    RegisterTestTypes reg;
    auto r = std::make_shared<EveryKindRecord>();
    r->i32 = -5;
    // This is -1099511627776, whose low 32 bits are all zero, so a value cut to 32 bits would come
    // back as 0.
    r->i64 = -(std::int64_t{1} << 40);
    // 1.5 and -0.125 are exact in binary, so the comparisons below need no tolerance.
    r->f32 = 1.5f;
    r->f64 = -0.125;
    r->flag = true;
    r->text = "\xE8\xB4\xA7 coins";
    r->part = Part::Sail;
    r->ints = {3, -1, 0};
    r->texts = {"", "b"};
    r->flags = {true, false, true};
    r->chosen = {9, "mast"};
    r->options = {{1, "a"}, {2, "b"}};
    // The empty middle row has to survive, so each row needs its own length: the three values
    // alone could not tell {1, 2}, {}, {3} from {1, 2}, {3}.
    r->grid = {{1, 2}, {}, {3}};

    GlobalSave in;
    in.buildId = "build-7";
    in.levelId = 3;
    in.AddContainer(11, r);
    // An entry without an object is legal and must keep its hash and its place between the other
    // two.
    in.AddContainer(12, nullptr);
    in.AddContainer(13, std::make_shared<SavableObject>());
    in.gameTime = 160;
    in.lastExitTime = {1'700'000'000'000 + 3'600'000, 3600};
    in.lastFlushTime = 60;
    in.time = 61;
    // The containers were added to saveObjectsList, but the codec works on saveObjects, so the
    // list is copied over before encoding.
    in.saveObjects = in.saveObjectsList;

    const GlobalSave out = Decoded(in);
    EXPECT_EQ(out.buildId, "build-7");
    EXPECT_EQ(out.levelId, 3);
    EXPECT_EQ(out.gameTime, 160);
    EXPECT_EQ(out.lastExitTime, in.lastExitTime);
    EXPECT_EQ(out.lastFlushTime, 60);
    EXPECT_EQ(out.time, 61);
    EXPECT_TRUE(out.saveObjectsList.empty());  // rebuilt by Init, not read
    ASSERT_EQ(out.saveObjects.size(), 3u);
    EXPECT_EQ(out.saveObjects[1]->hash, 12);
    EXPECT_EQ(out.saveObjects[1]->saveObject, nullptr);
    // SavableObject has no members to compare, so the check is that the stored tag led back to the
    // right concrete type.
    EXPECT_NE(dynamic_cast<SavableObject*>(out.saveObjects[2]->saveObject.get()), nullptr);

    // A borrowed pointer: the object belongs to the decoded save and lives as long as that does.
    auto* back = dynamic_cast<EveryKindRecord*>(out.saveObjects[0]->saveObject.get());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->i32, r->i32);
    EXPECT_EQ(back->i64, r->i64);
    EXPECT_EQ(back->f32, r->f32);
    EXPECT_EQ(back->f64, r->f64);
    EXPECT_EQ(back->flag, r->flag);
    EXPECT_EQ(back->text, r->text);
    EXPECT_EQ(back->part, r->part);
    EXPECT_EQ(back->ints, r->ints);
    EXPECT_EQ(back->texts, r->texts);
    EXPECT_EQ(back->flags, r->flags);
    EXPECT_EQ(back->chosen, r->chosen);
    EXPECT_EQ(back->options, r->options);
    EXPECT_EQ(back->grid, r->grid);
}

TEST(SaveRecord, TextFormNamesTheTypeAndItsMembers) {
    RegisterTestTypes reg;
    SimpleIntSave i;
    i.value = 5;
    EXPECT_EQ(i.ToString(), "SimpleIntSave { value: 5 }");
    // A type without members prints its bare name, with no braces.
    EXPECT_EQ(SavableObject().ToString(), "SavableObject");
    EveryKindRecord r;
    r.texts = {"a"};
    r.options = {{1, "x"}};
    EXPECT_EQ(
        r.ToString(),
        "EveryKindRecord { i32: 0, i64: 0, f32: 0, f64: 0, flag: false, text: \"\", part: 1, ints: [], "
        "texts: [\"a\"], flags: [], chosen: { id: 0, name: \"\" }, options: [{ id: 1, name: \"x\" }], grid: [] }");
}

// Members are stored by position: a reader skips members appended by a newer writer and
// leaves members an older writer did not have at their defaults.
TEST(SaveRecord, AppendedMembersReadBothWays) {
    // Takes the record by value because Fields is not const, which also lets the calls below pass
    // temporaries.
    auto encode = [](auto record) {
        engine::RecordWriter w;
        SaveFieldWriter f(w);
        f.Write(record);
        return w.Payload();
    };
    auto decode = [](const std::vector<std::byte>& payload, auto& record) {
        engine::RecordReader r(payload, {kSaveNestedTag});
        SaveFieldReader f(r);
        f.Read(record);
        // Asked after the members have been visited. It must still succeed when the payload holds
        // more than the record read, as when V1 reads what V2 wrote.
        return r.Finish();
    };

    V1 old;
    ASSERT_TRUE(decode(encode(V2{4, {"x", "y"}}), old));
    EXPECT_EQ(old.a, 4);
    V2 newer;
    // The payload holds only 8 for the first member, so the reader runs out before b and leaves it
    // untouched.
    ASSERT_TRUE(decode(encode(V1{8}), newer));
    EXPECT_EQ(newer.a, 8);
    EXPECT_EQ(newer.b, std::vector<std::string>{"default"});
}

TEST(SaveRecord, RecordsThatCannotBeStoredFailTheWriteWithAMessage) {
    RegisterTestTypes reg;
    for (std::shared_ptr<ISaveObject> record : {std::shared_ptr<ISaveObject>(std::make_shared<SimpleFloatSave>()),
                                                std::shared_ptr<ISaveObject>(std::make_shared<UnregisteredRecord>())}) {
        GlobalSave save;
        // A storable record goes first, so the empty bytes below prove that a failure hands back
        // no partial output, and the message has to pick out 42, not 1.
        save.AddContainer(1, std::make_shared<SimpleIntSave>());
        save.AddContainer(42, record);
        save.saveObjects = save.saveObjectsList;
        const SaveEncodeResult e = SaveFileCodec::Encode(save);
        EXPECT_FALSE(e.ok());
        EXPECT_TRUE(e.bytes.empty());
        EXPECT_NE(e.error.find("save object 42"), std::string::npos) << e.error;
        EXPECT_NE(e.error.find("not registered"), std::string::npos) << e.error;
    }
}

TEST(SaveRecord, RegistrationRefusesConflictsAndUnserialisableTypes) {
    RegisterTestTypes reg;
    struct Case {
        const char* what;
        bool (*call)();
        bool accepted;
    };
    // Each refused case has a single cause: the name "Other" and the tag "OTHR" are free, so
    // whatever they are paired with must be the reason. They stay free only because every case
    // using them is refused.
    const Case cases[] = {
        {"the same type again",
         [] { return SaveRecordRegistry::Register<SimpleIntSave>("SimpleIntSave", engine::FourCC("SINT")); }, true},
        {"a float record",
         [] { return SaveRecordRegistry::Register<SimpleFloatSave>("SimpleFloatSave", engine::FourCC("SFLT")); },
         false},
        {"a taken tag",
         [] { return SaveRecordRegistry::Register<UnregisteredRecord>("Other", engine::FourCC("SINT")); }, false},
        {"a taken name",
         [] { return SaveRecordRegistry::Register<UnregisteredRecord>("SimpleIntSave", engine::FourCC("OTHR")); },
         false},
        {"a second name", [] { return SaveRecordRegistry::Register<SimpleIntSave>("Counter", engine::FourCC("CNTR")); },
         false},
        {"a format tag",
         [] { return SaveRecordRegistry::Register<UnregisteredRecord>("Other", engine::FourCC("NEST")); }, false},
        {"an empty name", [] { return SaveRecordRegistry::Register<UnregisteredRecord>("", engine::FourCC("OTHR")); },
         false},
    };
    for (const Case& c : cases) {
        // A new capture for each case starts the count at zero, so a refusal must log exactly one
        // error and an accepted repeat none.
        engine::LogCapture log;
        EXPECT_EQ(c.call(), c.accepted) << c.what;
        EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), c.accepted ? 0 : 1) << c.what;
    }
    EXPECT_FALSE(SaveRecordRegistry::IsRegistered<SimpleFloatSave>());
    EXPECT_FALSE(SaveRecordRegistry::IsRegistered<UnregisteredRecord>());
    // The attempts to reuse this tag, this name and this type must leave the first entry as it
    // was.
    EXPECT_EQ(SaveRecordRegistry::FindByTag(engine::FourCC("SINT"))->name, "SimpleIntSave");
}
