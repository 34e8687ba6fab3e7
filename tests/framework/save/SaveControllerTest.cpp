/*
 * Runs SaveController through whole lives of a game: start, change records, save and start again,
 * with files damaged or writes cut off in between. Records change in memory until ForceSave, or
 * Save after MarkAsSaveIsRequired, encodes them into "save" and keeps the file before it as
 * "save.bak". Restart drops the static controller and initialises it from those files, as a new
 * process would. Damage is made by editing encoded bytes, and a kill by a fault injector that
 * stops the atomic write after a chosen step. Controller, write options, queue, tween and data
 * folder are static, so the fixture resets them for each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/FileWriteQueue.h"
#include "engine/storage/RecordFile.h"
#include "framework/save/SavableObject.h"
#include "framework/save/SaveController.h"
#include "framework/save/SaveFileCodec.h"
#include "framework/save/SaveRecordRegistry.h"
#include "framework/save/SimpleFloatSave.h"
#include "framework/save/SimpleIntSave.h"
#include "framework/tween/Tween.h"
#include "tests/support/TestFolder.h"
#include "tests/support/TestSave.h"

namespace fs = std::filesystem;
using namespace Brightwell;
using engine::LogCapture;
using engine::LogLevel;

namespace {

// The build id the fixture sets. A file that carries another one, such as "build-0", counts as
// foreign and is not loaded.
constexpr const char* kBuild = "build-1";
constexpr const char* kSaved = "[Save Controller]: Game is saved!";
constexpr const char* kLoaded = "[Save Controller]: Save is loaded!";
constexpr const char* kNotInitialised = "Save controller has not been initialized";

// Binary mode keeps the bytes as they are on disk. A missing file gives an empty string and no
// error, so a test that cares about the difference asks fs::exists.
std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Spit(const fs::path& p, const std::string& bytes) {
    // The stream closes when the function returns, so the file is complete for the next reader.
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::string ToString(const std::vector<std::byte>& b) { return {reinterpret_cast<const char*>(b.data()), b.size()}; }

// A whole file holding one counter.
std::string GoodFile(std::int32_t counter, const std::string& build = kBuild) {
    // Registered here as well, because tests build files before they initialise the controller.
    RegisterSaveRecordTypes();
    GlobalSave save;
    save.buildId = build;
    auto record = std::make_shared<SimpleIntSave>();
    record->value = counter;
    save.AddContainer(GetLegacyHash("counter"), record);
    // CounterIn looks for records in saveObjects, so the list that received the container is
    // copied there before encoding.
    save.saveObjects = save.saveObjectsList;
    return ToString(SaveFileCodec::Encode(save).bytes);
}

// The counter of a file, or nullopt when it does not decode.
std::optional<std::int32_t> CounterIn(const fs::path& p) {
    // Goes through the codec and not the controller, so looking at a file leaves the running
    // game's state alone.
    const std::string bytes = Slurp(p);
    SaveDecodeResult d = SaveFileCodec::Decode(std::as_bytes(std::span(bytes.data(), bytes.size())));
    if (!d.ok()) return std::nullopt;
    // The hash is compared as well as the type, since a file may hold other SimpleIntSave records.
    for (const auto& c : d.save->saveObjects)
        if (auto* r = dynamic_cast<SimpleIntSave*>(c->saveObject.get()); r && c->hash == GetLegacyHash("counter"))
            return r->value;
    // The file is whole but has no counter; 0 is also what a new counter holds.
    return 0;
}

// The world of a running game: the tween runner (which hosts the autosave), an injected wall
// clock and a data folder of the test's own.
class SaveControllerTest : public ::testing::Test {
protected:
    // Sets up everything around the controller but does not initialise it, so a test can put files
    // in place first or look at the state before Initialise.
    SaveControllerTest() {
        dir = test_support::FreshTestFolder("save", true);
        engine::DataFolder::Set(dir);
        Tween::ResetState();
        world.CreateGameObject("Initialiser")->AddComponent<Tween>()->Init(8, 8, 8, false);
        world.SetClock(clock);
        SaveController::Reset();
        // Survives Reset: a fresh save made after one still carries this id, so it is set once for
        // each test.
        SaveController::SetBuildId(kBuild);
        // Tests that stop a write at one of its sync steps put other options in place first.
        test_support::UseFastSaveWrites();
    }
    ~SaveControllerTest() override {
        // Switching the queue off waits for writes still under way, so it has to happen before the
        // data folder is let go.
        engine::FileWriteQueue::SetQueued(false);
        SaveController::Reset();
        SaveController::SetWriteOptions({});
        Tween::ResetState();
        engine::DataFolder::Reset();
    }

    // A new run of the game on the same data folder.
    void Restart(float startTime = 0) {
        // Nothing is saved on the way: whatever did not reach the file is lost, as in a kill.
        SaveController::Reset();
        SaveController::Initialise(startTime, false);
    }
    // Makes the record with value 0 when the key is new, and gives null before Initialise.
    std::shared_ptr<SimpleIntSave> Counter() { return SaveController::GetSaveObject<SimpleIntSave>("counter"); }
    fs::path File(const char* name) const { return dir / name; }

    engine::World world;
    std::shared_ptr<engine::FixedWallClock> clock = std::make_shared<engine::FixedWallClock>(1'700'000'000'000, 3600);
    fs::path dir;
};

}  // namespace

TEST_F(SaveControllerTest, FirstStartWritesAFileTheNextStartReadsInRegistrationOrder) {
    {
        LogCapture log;
        SaveController::Initialise(0, false);
        EXPECT_TRUE(log.Contains(kLoaded));
        // A missing file is a normal first start, not an error.
        EXPECT_EQ(log.CountLevel(LogLevel::Error), 0);
    }
    // Asking for an unknown key makes its record, so b, c, a is the order of registration. It is
    // not alphabetical, so a save that sorted its keys by name would fail below.
    SaveController::GetSaveObject<SimpleIntSave>("b")->value = 2;
    SaveController::GetSaveObject<SavableObject>("c");
    SaveController::GetSaveObject<SimpleIntSave>("a")->value = 1;
    EXPECT_FALSE(SaveController::IsSaveRequired());  // new records are not dirty
    EXPECT_FALSE(fs::exists(File("save")));
    // Save would write nothing here, because the new records have not set the dirty flag.
    ASSERT_TRUE(SaveController::ForceSave());

    Restart();
    const GlobalSave* save = SaveController::Global();
    ASSERT_NE(save, nullptr);
    EXPECT_EQ(save->buildId, kBuild);
    std::vector<std::int32_t> keys;
    for (const auto& c : save->saveObjectsList) keys.push_back(c->hash);
    EXPECT_EQ(keys, (std::vector<std::int32_t>{GetLegacyHash("b"), GetLegacyHash("c"), GetLegacyHash("a")}));
    auto a = SaveController::GetSaveObject<SimpleIntSave>("a");
    EXPECT_EQ(a->value, 1);
    EXPECT_EQ(SaveController::GetSaveObject<SimpleIntSave>("b")->value, 2);
    // The text key and its hash lead to the same record, and the count of 3 below shows that
    // lookups of known keys add nothing.
    EXPECT_EQ(a, SaveController::GetSaveObject<SimpleIntSave>(GetLegacyHash("a")));  // one record per key
    EXPECT_EQ(save->saveObjectsList.size(), 3u);
}

TEST_F(SaveControllerTest, GameTimeAndLastExitTimeCarryAcrossRuns) {
    SaveController::Initialise(0, false);
    SaveController::UpdateTime(100);
    ASSERT_TRUE(SaveController::ForceSave());
    // Local time is UTC plus the clock's offset: 3600 s are 3'600'000 ms.
    EXPECT_EQ(SaveController::LastExitTime().localMs, 1'700'000'000'000 + 3'600'000);

    clock->AdvanceMs(5000);
    Restart(5);  // the engine clock of the new run starts elsewhere
    // Game time grows by the difference to the start time, not by the engine clock itself: the
    // first run went from 0 to 100, this one from 5 to 65, and 100 + 60 gives 160.
    SaveController::UpdateTime(65);
    EXPECT_FLOAT_EQ(SaveController::GameTime(), 160);
    EXPECT_EQ(SaveController::LastExitTime().utcOffsetSeconds, 3600);
    // Still the moment of the first run's save, although the clock is 5000 ms further on. The next
    // save replaces it with 1'700'000'005'000.
    EXPECT_EQ(SaveController::LastExitTime().UtcMs(), 1'700'000'000'000);
    ASSERT_TRUE(SaveController::ForceSave());
    EXPECT_FLOAT_EQ(SaveController::Global()->gameTime, 160);

    Restart(0);
    EXPECT_FLOAT_EQ(SaveController::GameTime(), 160);
    EXPECT_EQ(SaveController::LastExitTime().UtcMs(), 1'700'000'005'000);

    SaveController::DevAllowRV();
    // The two calls put a fixed value in place of the 160 and do not add to it.
    EXPECT_FLOAT_EQ(SaveController::GameTime(), 10000);
    SaveController::DevDisableRV();
    EXPECT_FLOAT_EQ(SaveController::GameTime(), -10000);
}

namespace {

// The states a file can be in at a start. Truncated, Garbage, BadChecksum and UnknownType count as
// damaged and are set aside as save.bad-N; ForeignBuild is whole but belongs to another build and
// is set aside as save.foreign-N.
enum class Content { Missing, Good, Truncated, Garbage, BadChecksum, UnknownType, ForeignBuild };

std::string Make(Content c, std::int32_t counter) {
    std::string good = GoodFile(counter);
    switch (c) {
        case Content::Missing: return {};
        case Content::Good: return good;
        case Content::Truncated: return good.substr(0, good.size() - 7);
        case Content::Garbage: return std::string(64, '\x5A') + "not a save file";
        // One flipped bit in the payload; the checksum in the header stays as it was, so the two
        // no longer agree.
        case Content::BadChecksum: good.back() ^= 0x01; return good;
        case Content::UnknownType: {
            // A record type this build never registered, in an otherwise whole file.
            good.replace(good.find("SINT"), 4, "ZZZZ");
            const auto payload = std::as_bytes(std::span(good.data() + engine::kRecordHeaderSize,
                                                         good.size() - engine::kRecordHeaderSize));
            const std::uint32_t crc = engine::Crc32(payload);
            // The checksum sits in bytes 12 to 15 of the header, lowest byte first: 0x11223344 is
            // stored as 44 33 22 11.
            for (int i = 0; i < 4; ++i) good[12 + i] = static_cast<char>((crc >> (8 * i)) & 0xFF);
            return good;
        }
        case Content::ForeignBuild: return GoodFile(counter, "build-0");
    }
    return {};
}

// One start on a given pair of files. The save is built with 5 and the backup with 7, so the
// expected counter tells which one was used: 5, 7, or 0 for neither.
struct DamageCase {
    const char* what;
    Content save;
    Content bak;
    std::int32_t expected;              // the counter after load; 0 is a fresh save
    std::vector<std::string> setAside;  // "save.bad-1" holds the damaged save, then the backup
    bool error;
    bool earlierBadFile = false;  // save.bad-1 exists from an earlier run
};

}  // namespace

TEST_F(SaveControllerTest, DamagedFilesFallBackToTheBackupOrAFreshSaveAndAreKeptAside) {
    // A damaged save falls back to the backup, but a foreign one starts a fresh game even beside a
    // good backup, and without an error. A number already in use is not taken again: with
    // save.bad-1 left from an earlier run, the new file becomes save.bad-2.
    const DamageCase cases[] = {
        {"truncated save, good backup", Content::Truncated, Content::Good, 7, {"save.bad-1"}, true},
        {"garbage save, good backup", Content::Garbage, Content::Good, 7, {"save.bad-1"}, true},
        {"unknown record type, good backup", Content::UnknownType, Content::Good, 7, {"save.bad-1"}, true},
        {"bad checksum, no backup", Content::BadChecksum, Content::Missing, 0, {"save.bad-2"}, true, true},
        {"both damaged", Content::Truncated, Content::Garbage, 0, {"save.bad-1", "save.bad-2"}, true},
        {"damaged save, foreign backup",
         Content::Garbage,
         Content::ForeignBuild,
         0,
         {"save.bad-1", "save.foreign-1"},
         true},
        {"foreign build", Content::ForeignBuild, Content::Good, 0, {"save.foreign-1"}, false},
        {"good save, damaged backup", Content::Good, Content::Garbage, 5, {}, false},
        // A save lost between two starts (a kill right after a restore): the backup is the game.
        {"missing save, good backup", Content::Missing, Content::Good, 7, {}, false},
        {"missing save, damaged backup", Content::Missing, Content::Truncated, 0, {"save.bad-1"}, true},
    };
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.what);
        SaveController::Reset();
        fs::remove_all(dir);
        fs::create_directories(dir);
        const std::string saveBytes = Make(c.save, 5), bakBytes = Make(c.bak, 7);
        if (c.save != Content::Missing) Spit(File("save"), saveBytes);
        if (c.bak != Content::Missing) Spit(File("save.bak"), bakBytes);
        if (c.earlierBadFile) Spit(File("save.bad-1"), "older");

        LogCapture log;
        SaveController::Initialise(0, false);
        EXPECT_TRUE(log.Contains(kLoaded));
        EXPECT_EQ(log.CountLevel(LogLevel::Error) > 0, c.error);
        EXPECT_EQ(Counter()->value, c.expected);
        EXPECT_EQ(SaveController::Global()->buildId, kBuild);
        // A restored backup is "save" again before the game goes on, byte for byte, and
        // the backup stays.
        const bool restored = c.expected == 7;
        // The log line shows that the write-back happened during the start; no save call has been
        // made yet.
        if (restored) {
            EXPECT_EQ(Slurp(File("save")), bakBytes);
            EXPECT_EQ(Slurp(File("save.bak")), bakBytes);
            EXPECT_TRUE(log.Contains("[Save Controller]: The restored save is written back to " +
                                     File("save").string()));
        } else if (c.save != Content::Good) {
            // The unusable save has been moved away, and a fresh game writes nothing by itself.
            EXPECT_FALSE(fs::exists(File("save")));
        }

        std::vector<std::string> aside;
        for (const auto& e : fs::directory_iterator(dir)) {
            const std::string name = e.path().filename().string();
            if (name.starts_with("save.bad-") || name.starts_with("save.foreign-")) aside.push_back(name);
        }
        // directory_iterator promises no order, so the names are sorted before they are compared.
        std::sort(aside.begin(), aside.end());
        std::vector<std::string> expectedAside = c.setAside;
        // The older file is not part of setAside; put in front, it keeps the expected names
        // sorted.
        if (c.earlierBadFile) expectedAside.insert(expectedAside.begin(), "save.bad-1");
        EXPECT_EQ(aside, expectedAside);
        // The first name belongs to the save only if the save itself was set aside. With a missing
        // save it would be the backup, which is checked further down.
        if (!c.setAside.empty() && c.save != Content::Good && c.save != Content::Missing) {
            EXPECT_EQ(Slurp(File(c.setAside[0].c_str())), saveBytes);
        }
        if (c.earlierBadFile) {
            EXPECT_EQ(Slurp(File("save.bad-1")), "older");
        }
        if (c.save == Content::Missing && c.bak == Content::Truncated) {
            EXPECT_EQ(Slurp(File("save.bad-1")), bakBytes);
        }

        // The next write never rotates a file that failed validation over a good backup.
        Counter()->value = 9;
        ASSERT_TRUE(SaveController::ForceSave());
        EXPECT_EQ(CounterIn(File("save")), 9);
        if (fs::exists(File("save.bak"))) {
            const std::optional<std::int32_t> bak = CounterIn(File("save.bak"));
            EXPECT_TRUE(bak.has_value());
            // The backup must still hold 7 here. After a restore, "save" is a copy of it, so
            // rotating changes nothing; after a foreign save was moved away, there was no file to
            // rotate.
            if (c.bak == Content::Good && c.save != Content::Good) {
                EXPECT_EQ(bak, 7);
            }
        }
    }
}

// The reproduction of a lost game: progress saved twice, "save" cut short, a start that
// restores the backup and dies before anything else is written, then two more starts that
// play and save. The progress of the backup must survive all of it.
TEST_F(SaveControllerTest, AGameKilledRightAfterARestoreKeepsTheRestoredProgress) {
    Restart();
    Counter()->value = 6;
    ASSERT_TRUE(SaveController::ForceSave());
    Counter()->value = 7;
    ASSERT_TRUE(SaveController::ForceSave());
    // "save" now holds 7 and "save.bak" 6, because the second write kept the first file as backup.
    // Cut to 100 bytes, "save" does not decode, so 6 is the newest progress left.
    const std::string good = Slurp(File("save"));
    Spit(File("save"), good.substr(0, 100));

    Restart();
    EXPECT_EQ(Counter()->value, 6);  // from save.bak
    // Killed here: no autosave, no focus loss, nothing more is written.
    Restart();
    // The start before this one wrote the backup's content back to "save", so the value holds
    // without another save call.
    EXPECT_EQ(Counter()->value, 6);
    Counter()->value = 8;
    ASSERT_TRUE(SaveController::ForceSave());
    Restart();
    EXPECT_EQ(Counter()->value, 8);
    ASSERT_TRUE(SaveController::ForceSave());
    // The write of 8 left the 6 as backup; saving once more without a change rotates the 8 there,
    // so the restored progress has been replaced by a newer good file.
    EXPECT_EQ(CounterIn(File("save.bak")), 8);
}

// The moment hook sees the restore before the backup is written back, and a write-back
// stopped at any of its steps (a kill at each of them) still leaves the next start with the
// restored progress, never a fresh game.
TEST_F(SaveControllerTest, AKillDuringTheWriteBackOfARestoreLosesNothing) {
    // BackupKept, a step of the ordinary write, is not in this list: here save.bak is the source
    // and has to stay where it is.
    const engine::AtomicStep steps[] = {engine::AtomicStep::TempWritten, engine::AtomicStep::TempSynced,
                                        engine::AtomicStep::Renamed, engine::AtomicStep::FolderSynced};
    for (engine::AtomicStep killedAfter : steps) {
        SCOPED_TRACE(engine::AtomicStepName(killedAfter));
        SaveController::Reset();
        fs::remove_all(dir);
        fs::create_directories(dir);
        // A damaged save forces the restore whose write-back is then stopped.
        Spit(File("save"), Make(Content::Garbage, 0));
        Spit(File("save.bak"), GoodFile(7));

        std::vector<std::string> moments;
        SaveController::SetMomentHook([&](std::string_view m) {
            moments.emplace_back(m);
            EXPECT_FALSE(fs::exists(File("save"))) << "written back before the hook";
        });
        engine::AtomicWriteOptions kill;
        // Returning false stops the write right after that step; true lets it go on.
        kill.faultInjector = [&](engine::AtomicStep s) { return s != killedAfter; };
        SaveController::SetWriteOptions(kill);
        SaveController::Initialise(0, false);
        EXPECT_EQ(moments, std::vector<std::string>{"restored"});
        // The failed write-back does not cost the running game its restored values, which are
        // already in memory.
        EXPECT_EQ(Counter()->value, 7);

        // The hook refers to moments, which ends with this pass of the loop, so it is taken out
        // before that and before the second start.
        SaveController::SetMomentHook({});
        SaveController::SetWriteOptions({});
        LogCapture log;
        Restart();
        EXPECT_EQ(Counter()->value, 7);
        // Whole at each of the four steps: if the rename had happened, the second start reads
        // "save" as it is, and if not, it restores from the backup once more.
        EXPECT_EQ(CounterIn(File("save")), 7);
        EXPECT_EQ(CounterIn(File("save.bak")), 7);
    }
}

TEST_F(SaveControllerTest, AKillAtAnyPointOfTheWriteLeavesAWholeFile) {
    struct Case {
        engine::AtomicStep killedAfter;
        std::int32_t expected;
    };
    // The rename is the dividing line. Stopped before it, the next start finds the old progress of
    // 1; stopped at it or later, the new file with 2 is already in place.
    const Case cases[] = {
        {engine::AtomicStep::TempWritten, 1},  {engine::AtomicStep::TempSynced, 1},
        {engine::AtomicStep::BackupKept, 1},   {engine::AtomicStep::Renamed, 2},
        {engine::AtomicStep::FolderSynced, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::AtomicStepName(c.killedAfter));
        fs::remove_all(dir);
        fs::create_directories(dir);
        SaveController::SetWriteOptions({});  // synced, so every step happens
        Restart();
        Counter()->value = 1;
        ASSERT_TRUE(SaveController::ForceSave());
        Counter()->value = 2;
        engine::AtomicWriteOptions kill;
        kill.faultInjector = [&](engine::AtomicStep s) { return s != c.killedAfter; };
        SaveController::SetWriteOptions(kill);
        SaveController::MarkAsSaveIsRequired();
        // False even in the last two cases, where the new file is in place: a write that did not
        // run to its end counts as failed, and the flag stays set for another try.
        EXPECT_FALSE(SaveController::Save());
        EXPECT_TRUE(SaveController::IsSaveRequired());

        SaveController::SetWriteOptions({});
        LogCapture log;
        Restart();
        // None of these stops leaves a file behind that the next start would report as damaged.
        EXPECT_EQ(log.CountLevel(LogLevel::Error), 0);
        EXPECT_EQ(Counter()->value, c.expected);
    }
}

TEST_F(SaveControllerTest, LookupsBeforeInitialiseFailAndAWrongTypeThrows) {
    {
        LogCapture log;
        EXPECT_EQ(Counter(), nullptr);
        EXPECT_FALSE(SaveController::ForceSave());
        EXPECT_EQ(SaveController::GameTime(), 0);
        // One line for each of the three calls, which answer with null, false and 0 instead of
        // throwing.
        EXPECT_EQ(log.Count(kNotInitialised), 3);
    }
    SaveController::Initialise(0, false);
    Counter()->value = 3;
    // A plain SavableObject is refused too, so the type asked for has to be the type stored.
    EXPECT_THROW(SaveController::GetSaveObject<SavableObject>("counter"), SaveObjectTypeError);
    try {
        SaveController::GetSaveObject<SimpleFloatSave>("counter");
        ADD_FAILURE() << "no exception";
    } catch (const SaveObjectTypeError& e) {
        // The number is the hash of "counter"; the message names records by hash and not by their
        // text key.
        EXPECT_STREQ(e.what(),
                     "[Save Controller]: Save object -656468134 is a SimpleIntSave, not a "
                     "Brightwell::SimpleFloatSave");
    }
    // The refused lookups have not replaced or reset the record.
    EXPECT_EQ(Counter()->value, 3);

    // A null record under a key reads as null, whatever type is asked for.
    SaveController::Global()->AddContainer(77, nullptr);
    EXPECT_EQ(SaveController::GetSaveObject<SavableObject>(77), nullptr);
}

TEST_F(SaveControllerTest, SaveWritesOnlyWhenDirtyAndForceSaveAlways) {
    SaveController::Initialise(0, false);
    Counter()->value = 1;
    LogCapture log;
    EXPECT_TRUE(SaveController::Save());
    EXPECT_FALSE(fs::exists(File("save")));  // a change alone does not reach the file

    SaveController::MarkAsSaveIsRequired();
    EXPECT_TRUE(SaveController::Save());
    // A successful write clears the flag, so the plain Save further down has nothing to do.
    EXPECT_FALSE(SaveController::IsSaveRequired());
    EXPECT_EQ(CounterIn(File("save")), 1);

    Counter()->value = 2;
    // True means that nothing failed, not that a file was written: the disk still holds 1.
    EXPECT_TRUE(SaveController::Save());
    EXPECT_EQ(CounterIn(File("save")), 1);
    EXPECT_TRUE(SaveController::ForceSave());
    EXPECT_EQ(CounterIn(File("save")), 2);
    // Four save calls but two writes; a skipped Save logs nothing.
    EXPECT_EQ(log.Count(kSaved), 2);
}

TEST_F(SaveControllerTest, AFailedWriteLogsKeepsTheDirtyFlagAndTheOldFile) {
    SaveController::Initialise(0, false);
    Counter()->value = 1;
    ASSERT_TRUE(SaveController::ForceSave());
    const std::string before = Slurp(File("save"));

    // arrange makes the next write fail and undo takes the cause away. They are plain function
    // pointers, so the lambdas capture nothing and get the folder as an argument.
    struct Case {
        const char* what;
        void (*arrange)(const fs::path& dir);
        void (*undo)(const fs::path& dir);
    };
    // The first case adds a record that cannot be stored; its undo removes the last container,
    // which is the one just added. The second puts a folder where the temporary file belongs, and
    // the "x" inside keeps a plain remove from clearing it.
    const Case cases[] = {
        {"a record that cannot be stored",
         [](const fs::path&) { SaveController::GetSaveObject<SimpleFloatSave>("float")->value = 1; },
         [](const fs::path&) { SaveController::Global()->saveObjectsList.pop_back(); }},
        {"a temporary file that cannot be created",
         [](const fs::path& d) { fs::create_directories(d / "save.tmp" / "x"); },
         [](const fs::path& d) { fs::remove_all(d / "save.tmp"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.arrange(dir);
        Counter()->value = 2;
        SaveController::MarkAsSaveIsRequired();
        LogCapture log;
        EXPECT_FALSE(SaveController::Save());
        EXPECT_TRUE(SaveController::IsSaveRequired());
        EXPECT_TRUE(log.ContainsSubstring("[Save Controller]: Game is not saved: "));
        EXPECT_FALSE(log.Contains(kSaved));
        EXPECT_EQ(Slurp(File("save")), before);
        c.undo(dir);
        // No new mark is needed: the flag kept by the failed attempt is what makes this Save
        // write.
        EXPECT_TRUE(SaveController::Save());
        EXPECT_FALSE(SaveController::IsSaveRequired());
        EXPECT_EQ(CounterIn(File("save")), 2);
        // Writes the first content again, because the next case compares the file with before,
        // byte for byte.
        Counter()->value = 1;
        ASSERT_TRUE(SaveController::ForceSave());
        ASSERT_EQ(Slurp(File("save")).size(), before.size());
    }
}

// A disk that stays full must not fill the log: each kind of failure is reported once, a new
// kind is reported when it comes, and after a good write the next failure is news again.
TEST_F(SaveControllerTest, AWriteThatKeepsFailingIsReportedOncePerKind) {
    SaveController::Initialise(0, false);
    Counter()->value = 1;
    ASSERT_TRUE(SaveController::ForceSave());
    const fs::path tmp = File("save.tmp");
    const fs::path bakTmp = File("save.bak.tmp");

    struct Step {
        const char* what;
        std::function<void()> arrange;
        int attempts;
        int reported;  // error lines over the attempts
    };
    // The steps build on each other, so their order matters. The second leaves the folder of the
    // first in place and expects silence; the third trades it for a block on the backup's
    // temporary file, a new kind; the fourth has a good write in between, after which the first
    // kind is reported again.
    const Step steps[] = {
        {"the temporary file cannot be created", [&] { fs::create_directories(tmp / "x"); }, 3, 1},
        {"still the same", [] {}, 2, 0},
        {"the backup cannot be made instead",
         [&] {
             fs::remove_all(tmp);
             fs::create_directories(bakTmp / "x");
         },
         3, 1},
        {"fixed, then the first kind again",
         [&] {
             fs::remove_all(bakTmp);
             // A failed ASSERT leaves only this lambda, and the step would go on without the
             // blocking folder.
             ASSERT_TRUE(SaveController::ForceSave());
             fs::create_directories(tmp / "x");
         },
         2, 1},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.arrange();
        // Read after arrange, because the last step writes a good save of its own.
        const std::string onDisk = Slurp(File("save"));
        LogCapture log;
        for (int i = 0; i < step.attempts; ++i) {
            // The values stay in memory while the writes fail. The last step makes two attempts,
            // 10 and 11, so 11 is what the Save after the loop puts on disk.
            Counter()->value = 10 + i;
            SaveController::MarkAsSaveIsRequired();
            EXPECT_FALSE(SaveController::Save());
            EXPECT_TRUE(SaveController::IsSaveRequired());
        }
        EXPECT_EQ(log.CountLevel(LogLevel::Error), step.reported);
        EXPECT_EQ(log.CountLevel(LogLevel::Warning), 0);
        if (step.reported > 0) {
            EXPECT_TRUE(log.ContainsSubstring("[Save Controller]: Game is not saved: "));
        }
        EXPECT_EQ(Slurp(File("save")), onDisk);  // the last good save stays
    }
    fs::remove_all(tmp);
    EXPECT_TRUE(SaveController::Save());
    EXPECT_EQ(CounterIn(File("save")), 11);
}

// While the game runs, writes go to the writer thread: a save returns at once, and a failure
// is told by the next save, which tries again.
TEST_F(SaveControllerTest, AQueuedWriteThatFailsIsReportedAndRetriedByTheNextSave) {
    SaveController::Initialise(0, false);
    engine::FileWriteQueue::SetQueued(true);
    Counter()->value = 1;
    ASSERT_TRUE(SaveController::ForceSave());
    // Waits for the writer thread; before this the file may not be there yet.
    engine::FileWriteQueue::Flush();
    EXPECT_EQ(CounterIn(File("save")), 1);

    fs::create_directories(File("save.tmp") / "x");
    Counter()->value = 2;
    SaveController::MarkAsSaveIsRequired();
    {
        LogCapture log;
        EXPECT_TRUE(SaveController::Save());  // handed over
        // Here a clear flag means that the write was handed over, not that it is on disk.
        EXPECT_FALSE(SaveController::IsSaveRequired());
        engine::FileWriteQueue::Flush();
        // Nothing has been marked since, so this Save has work only because the earlier write
        // failed.
        EXPECT_TRUE(SaveController::Save());  // learns of the failure and queues the save again
        engine::FileWriteQueue::Flush();
        // "Is a directory" is the system's own text for the error, so this check depends on a
        // platform with that wording. The second failed write adds no line, as no later save has
        // asked about it.
        EXPECT_EQ(log.Count("[Save Controller]: Game is not saved: " + File("save").string() +
                            " was not written: create " + File("save.tmp").string() +
                            ": Is a directory (save is kept as it was)"),
                  1);
    }
    EXPECT_EQ(CounterIn(File("save")), 1);

    fs::remove_all(File("save.tmp"));
    // Again without a new mark: the failure of the second write is enough to queue the save once
    // more, and this time nothing blocks it.
    EXPECT_TRUE(SaveController::Save());
    engine::FileWriteQueue::SetQueued(false);  // waits for the queue, as the game's exit does
    EXPECT_EQ(CounterIn(File("save")), 2);
}

TEST_F(SaveControllerTest, AutosaveRunsEvery30SecondsOfGameTime) {
    SaveController::Initialise(0, false);
    SaveController::MarkAsSaveIsRequired();
    LogCapture log;
    world.StepFrames(119, 0.25f);  // 29.75 s
    EXPECT_EQ(log.Count(kSaved), 0);
    // Brings the game time to 30.25 s, just past the first interval.
    world.StepFrames(2, 0.25f);
    EXPECT_EQ(log.Count(kSaved), 1);

    SaveController::MarkAsSaveIsRequired();
    world.SetTimeScale(0);  // a paused game does not count towards the next autosave
    // 400 frames of 0.25 s would be 100 s, enough for three autosaves if they counted.
    world.StepFrames(400, 0.25f);
    EXPECT_EQ(log.Count(kSaved), 1);
    world.SetTimeScale(1);
    // Another 30 s of game time completes the interval, whatever the pause lasted.
    world.StepFrames(120, 0.25f);
    EXPECT_EQ(log.Count(kSaved), 2);
    world.StepFrames(120, 0.25f);  // nothing marked dirty since
    EXPECT_EQ(log.Count(kSaved), 2);
}

TEST_F(SaveControllerTest, InfoListsEveryRecordAndAClearStartKeepsTheOldFileAsBackup) {
    Spit(File("save"), GoodFile(7));
    LogCapture log;
    // The second argument asks for a clear save: the 7 in the file is not loaded, but the file
    // stays on disk.
    SaveController::Initialise(0, true);
    EXPECT_TRUE(log.Contains("[Save Controller]: Created clear save!"));
    EXPECT_EQ(Counter()->value, 0);
    Counter()->value = 5;
    SaveController::GetSaveObject<SavableObject>("store");
    SaveController::Info();
    // The place of the first line gives the base for the checks below: each record takes two
    // lines, and the records follow in the order they were asked for. The next number,
    // -1436241877, is the hash of "store".
    const int at = log.IndexOf("Hash: " + std::to_string(GetLegacyHash("counter")));
    ASSERT_GE(at, 0);
    EXPECT_EQ(log.IndexOf("Save Object: SimpleIntSave { value: 5 }", at), at + 1);
    EXPECT_EQ(log.IndexOf("Hash: -1436241877", at), at + 2);
    EXPECT_EQ(log.IndexOf("Save Object: SavableObject", at), at + 3);

    // The first write of the new game moves the old file to the backup, so the 7 can still be
    // found there until the next write rotates the 5 in.
    ASSERT_TRUE(SaveController::ForceSave());
    EXPECT_EQ(CounterIn(File("save")), 5);
    EXPECT_EQ(CounterIn(File("save.bak")), 7);
}
