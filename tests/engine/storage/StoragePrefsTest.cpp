/*
 * Tests a table of typed values kept in one JSON file, from the setters through Save and Load to
 * the strict parser. The table is shared by the whole process, so the fixture resets it around
 * each test, and Reload stands in for a restart by dropping the table and reading the file again.
 * Sets change memory only; Save writes when something changed. The queued tests repeat this with
 * writes done later, where order, failures and blocking matter. The last tests call the parser and
 * serializer directly, without any file.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/FileWriteQueue.h"
#include "engine/storage/Prefs.h"
#include "tests/support/TestFolder.h"

namespace fs = std::filesystem;
using engine::Prefs;

namespace {

// The stream is a temporary, closed at the end of the statement, so the text can be read by the
// next line. Binary mode keeps the bytes as given.
void Spit(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

class StoragePrefs : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = test_support::FreshTestFolder("storage", true);
        // Points the shared table at this test's folder and forgets what an earlier test set.
        Prefs::ResetForTests(dir_);
        file_ = dir_ / Prefs::kFileName;
    }
    void TearDown() override { Prefs::ResetForTests(dir_); }

    // What a restart of the game sees.
    void Reload() {
        // The reset must come first: it drops the values in memory, so what the tests then see can
        // only come from the file.
        Prefs::ResetForTests(dir_);
        Prefs::Load();
    }

    fs::path dir_;
    fs::path file_;
};

TEST_F(StoragePrefs, ValuesSurviveSaveAndReload) {
    // The lowest 32-bit value, which a parser that reads the digits first and negates afterwards
    // in 32 bits would overflow on.
    EXPECT_TRUE(Prefs::SetInt("coins", std::numeric_limits<std::int32_t>::min()));
    EXPECT_TRUE(Prefs::SetFloat("volume", 0.1f));
    EXPECT_TRUE(Prefs::SetFloat("negZero", -0.0f));
    // Text beyond ASCII, quotes and a newline all have to survive the JSON escaping.
    EXPECT_TRUE(Prefs::SetString("name", "港口 \"quoted\"\n"));
    EXPECT_TRUE(Prefs::SetString("", "empty key"));
    ASSERT_TRUE(Prefs::Save());

    Reload();
    EXPECT_EQ(Prefs::GetInt("coins"), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(Prefs::GetFloat("volume"), 0.1f);  // exact, not approximately
    // -0.0f == 0.0f is true, so only the sign bit shows that the sign was kept. The default of
    // 1.0f makes a missing key fail here as well.
    EXPECT_TRUE(std::signbit(Prefs::GetFloat("negZero", 1.0f)));
    EXPECT_EQ(Prefs::GetString("name"), "港口 \"quoted\"\n");
    EXPECT_EQ(Prefs::GetString(""), "empty key");
    EXPECT_TRUE(Prefs::HasKey("coins"));
    EXPECT_FALSE(Prefs::HasKey("never set"));
    EXPECT_EQ(Prefs::GetInt("never set", 7), 7);
}

TEST_F(StoragePrefs, UnsavedChangesAreLostOnReload) {
    Prefs::SetInt("a", 1);
    Reload();
    EXPECT_FALSE(Prefs::HasKey("a"));
}

TEST_F(StoragePrefs, ReadingWithAnotherTypeGivesTheDefault) {
    Prefs::SetInt("i", 5);
    Prefs::SetFloat("f", 2.5f);
    Prefs::SetString("s", "12");
    // No conversion takes place, not even from int 5 to 5.0 or from the text "12" to a number. The
    // defaults differ from the stored values, so a conversion would show.
    EXPECT_EQ(Prefs::GetFloat("i", -1.0f), -1.0f);
    EXPECT_EQ(Prefs::GetString("i", "d"), "d");
    EXPECT_EQ(Prefs::GetInt("f", -1), -1);
    EXPECT_EQ(Prefs::GetInt("s", -1), -1);
    EXPECT_EQ(Prefs::GetFloat("s", -1.0f), -1.0f);
    // Setting with another type replaces the value and its type.
    Prefs::SetFloat("i", 0.5f);
    EXPECT_EQ(Prefs::GetInt("i", -1), -1);
    EXPECT_EQ(Prefs::GetFloat("i"), 0.5f);
}

// Setting what a key already holds leaves nothing to write, so Save does not touch the file;
// anything else (another value, another type, -0 for 0) is written. A marker put in the file
// behind the table's back shows whether Save wrote it.
TEST_F(StoragePrefs, SaveWritesOnlyWhenASetChangedSomething) {
    // The set function runs after a first Save; writes tells whether the second Save must then
    // replace the marker.
    struct Case {
        const char* what;
        std::function<void()> set;
        bool writes;
    };
    const std::vector<Case> cases = {
        {"the same int", [] { Prefs::SetInt("i", 5); }, false},
        {"the same float", [] { Prefs::SetFloat("f", 0.0f); }, false},
        {"the same string", [] { Prefs::SetString("s", "港口"); }, false},
        {"another int", [] { Prefs::SetInt("i", 6); }, true},
        {"-0 for 0", [] { Prefs::SetFloat("f", -0.0f); }, true},
        {"another string", [] { Prefs::SetString("s", "港"); }, true},
        {"the same number as a float", [] { Prefs::SetFloat("i", 5.0f); }, true},
        {"a new key", [] { Prefs::SetInt("new", 0); }, true},
    };
    // The marker is a valid document, so Reload can read it, and its one key is not in the table.
    const std::string marker = R"({"version": 1, "values": {"marker": {"int": 1}}})";
    for (const Case& c : cases) {
        // Each case starts from the same three saved values, because the case before may have
        // changed them or left the marker on disk.
        Prefs::ResetForTests(dir_);
        fs::remove(file_);
        Prefs::SetInt("i", 5);
        Prefs::SetFloat("f", 0.0f);
        Prefs::SetString("s", "港口");
        ASSERT_TRUE(Prefs::Save());
        Spit(file_, marker);
        // Goes through the table and not the file, so the table does not learn about the marker.
        c.set();
        ASSERT_TRUE(Prefs::Save()) << c.what;
        Reload();
        // The two checks are opposites: if Save wrote, the file holds "i" and no marker; if it did
        // not, Reload finds the marker and no "i".
        EXPECT_EQ(Prefs::HasKey("marker"), !c.writes) << c.what;
        EXPECT_EQ(Prefs::HasKey("i"), c.writes) << c.what;
    }
}

TEST_F(StoragePrefs, DeleteKeyAndDeleteAllArePersisted) {
    Prefs::SetInt("a", 1);
    Prefs::SetInt("b", 2);
    Prefs::SetInt("c", 3);
    Prefs::DeleteKey("a");
    EXPECT_FALSE(Prefs::HasKey("a"));
    ASSERT_TRUE(Prefs::Save());
    Reload();
    // Loading would bring "a" back if the deletion had changed memory only.
    EXPECT_FALSE(Prefs::HasKey("a"));
    EXPECT_EQ(Prefs::GetInt("b"), 2);

    // After DeleteAll the table is empty, and that empty state has to be saved as well, or the old
    // values would return with the next load.
    Prefs::DeleteAll();
    EXPECT_FALSE(Prefs::HasKey("b"));
    ASSERT_TRUE(Prefs::Save());
    Reload();
    EXPECT_FALSE(Prefs::HasKey("b"));
    EXPECT_FALSE(Prefs::HasKey("c"));
}

// A damaged file is never overwritten: each one is kept aside under its own number.
TEST_F(StoragePrefs, DamagedFileIsKeptAsideAndReadAsEmpty) {
    // Three kinds of damage: text that is not JSON, a document lacking its last brace, and a file
    // one byte over the size limit.
    const std::string damaged[] = {
        "not json at all",
        R"({"version":1,"values":{"a":{"int":1}})",  // cut short
        std::string(engine::PrefsLimits::kMaxFileBytes + 1, ' '),
    };
    int n = 0;
    for (const std::string& text : damaged) {
        ++n;
        Spit(file_, text);
        engine::LogCapture log;
        Prefs::ResetForTests(dir_);
        EXPECT_FALSE(Prefs::Load());
        EXPECT_FALSE(Prefs::HasKey("a"));
        EXPECT_TRUE(log.ContainsSubstring("is damaged")) << n;
        // The number goes up with each damaged file: the second finds bad-1 taken and becomes
        // bad-2, so earlier copies stay as they were.
        const fs::path aside = dir_ / ("prefs.json.bad-" + std::to_string(n));
        EXPECT_TRUE(log.ContainsSubstring("kept the damaged file as " + aside.string())) << n;
        EXPECT_EQ(test_support::ReadTestFile(aside), text) << n;
        // The damaged file is moved, not copied, which leaves its place free for a new one.
        EXPECT_FALSE(fs::exists(file_));
    }
    // The game carries on and saves a fresh file.
    Prefs::SetInt("a", 9);
    ASSERT_TRUE(Prefs::Save());
    Reload();
    EXPECT_EQ(Prefs::GetInt("a"), 9);
}

// Not read is not damaged. A folder that cannot be looked into (here a symbolic link to
// itself) or a file that is no file at all is reported as what it is: no "damaged" file, no
// claim of a thousand damaged copies, nothing moved, and Save does not write over it.
TEST_F(StoragePrefs, AFileThatCannotBeReadIsNotCalledDamaged) {
    const fs::path loop = dir_ / "loop";
    // The link points to itself, so looking up anything through it fails with "Too many levels of
    // symbolic links".
    fs::create_directory_symlink(loop, loop);
    const fs::path fifo = dir_ / "fifo";
    fs::create_directories(fifo);
    // A plain blocking open of a FIFO for reading waits for a writer, so Load has to find out what
    // the file is without hanging on it.
    ASSERT_EQ(::mkfifo((fifo / Prefs::kFileName).c_str(), 0644), 0);
    struct Case {
        const char* what;
        fs::path folder;
        const char* reason;
    };
    const Case cases[] = {
        {"a folder that cannot be listed", loop, "Too many levels of symbolic links"},
        {"a FIFO in place of the file", fifo, "not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path file = c.folder / Prefs::kFileName;
        Prefs::ResetForTests(c.folder);
        engine::LogCapture log;
        EXPECT_FALSE(Prefs::Load());
        EXPECT_TRUE(log.ContainsSubstring(c.reason));
        EXPECT_TRUE(log.Contains("Prefs: " + file.string() +
                                 " cannot be read; starting with no prefs, and the file is left as it is"));
        EXPECT_FALSE(log.ContainsSubstring("damaged"));
        EXPECT_FALSE(log.ContainsSubstring("aside"));

        log.Clear();
        Prefs::SetInt("a", 1);
        // There is a change to save, yet Save must fail: what the file holds is unknown, and
        // writing would destroy it.
        EXPECT_FALSE(Prefs::Save());
        EXPECT_TRUE(log.ContainsSubstring("could not be read, so it is not overwritten"));
        EXPECT_FALSE(log.ContainsSubstring("damaged"));
    }
    EXPECT_TRUE(fs::is_fifo(fifo / Prefs::kFileName));
    EXPECT_FALSE(fs::exists(fifo / "prefs.json.bad-1"));
}

TEST_F(StoragePrefs, BlockedWritesAreRefusedAndLeaveFileAndTable) {
    Prefs::SetInt("a", 1);
    ASSERT_TRUE(Prefs::Save());
    // Kept to prove later that the refused calls left the file alone byte for byte.
    const std::string before = test_support::ReadTestFile(file_);

    Prefs::SetWriteBlocked(true);
    // Started after the block is set, so it holds just what the refused calls log.
    engine::LogCapture log;
    EXPECT_FALSE(Prefs::SetInt("a", 2));
    EXPECT_FALSE(Prefs::SetFloat("b", 1.0f));
    EXPECT_FALSE(Prefs::SetString("c", "x"));
    EXPECT_FALSE(Prefs::DeleteKey("a"));
    EXPECT_FALSE(Prefs::DeleteAll());
    EXPECT_FALSE(Prefs::Save());
    EXPECT_TRUE(log.Contains("Prefs: writes are blocked; SetInt(\"a\") refused"));
    EXPECT_TRUE(log.Contains("Prefs: writes are blocked; Save() refused"));
    // A refusal is logged once per call, not once for each key that DeleteAll would have removed.
    EXPECT_EQ(log.Count("Prefs: writes are blocked; DeleteAll() refused"), 1);
    // The refused SetInt of 2 and the refused deletes must leave the 1 in memory as well.
    EXPECT_EQ(Prefs::GetInt("a"), 1);
    EXPECT_FALSE(Prefs::HasKey("b"));
    EXPECT_EQ(test_support::ReadTestFile(file_), before);

    Prefs::SetWriteBlocked(false);
    EXPECT_TRUE(Prefs::SetInt("a", 2));
    EXPECT_TRUE(Prefs::Save());
}

// The game queues its writes: a save returns before the file is written.
class StoragePrefsQueued : public StoragePrefs {
protected:
    // The base fixture resets the table first, while writes still go straight to the file.
    void SetUp() override {
        StoragePrefs::SetUp();
        engine::FileWriteQueue::SetQueued(true);
    }
    void TearDown() override {
        // The queue is switched off before the base resets the table, the reverse of SetUp, so the
        // next test does not inherit queued writes.
        engine::FileWriteQueue::SetQueued(false);
        StoragePrefs::TearDown();
    }
};

TEST_F(StoragePrefsQueued, SavesLandInOrderAndAreReadBack) {
    // Every save carries a higher number, so a write that landed late or out of order would leave
    // less than 5 in the file.
    for (int i = 1; i <= 5; ++i) {
        Prefs::SetInt("step", i);
        ASSERT_TRUE(Prefs::Save());
    }
    Reload();  // waits for the queue: the last save is the one on disk
    EXPECT_EQ(Prefs::GetInt("step"), 5);
}

TEST_F(StoragePrefsQueued, AFailedWriteLeavesTheTableUnsavedForTheNextSave) {
    // A folder where the temporary file goes makes the write fail.
    fs::create_directory(dir_ / "prefs.json.tmp");
    Prefs::SetInt("coins", 40);
    {
        // Capturing starts before Save, because the write may fail at any moment after it is
        // handed over.
        engine::LogCapture log;
        EXPECT_TRUE(Prefs::Save());  // handed over; the failure comes later
        // Waits until the queued write has been tried; before that there may be no failure to look
        // for.
        engine::FileWriteQueue::Flush();
        EXPECT_TRUE(log.ContainsSubstring("failed"));
    }
    EXPECT_FALSE(fs::exists(file_));

    fs::remove(dir_ / "prefs.json.tmp");
    // The failed write must have marked the table as unsaved again, otherwise this Save would find
    // nothing to do and the 40 would be lost.
    EXPECT_TRUE(Prefs::Save());  // nothing was set since, yet the table is written
    Reload();
    EXPECT_EQ(Prefs::GetInt("coins"), 40);
}

TEST_F(StoragePrefsQueued, BlockingWritesWaitsForTheQueuedOnes) {
    Prefs::SetInt("a", 1);
    ASSERT_TRUE(Prefs::Save());
    // The block has to wait for the save queued above. If it only refused new ones, that write
    // could still land after the file is removed.
    Prefs::SetWriteBlocked(true);
    // Account deletion removes the file right after blocking: no write may come after it.
    ASSERT_TRUE(fs::exists(file_));
    fs::remove(file_);
    // A write still in the queue would run now and bring the file back, which the next check would
    // catch.
    engine::FileWriteQueue::Flush();
    EXPECT_FALSE(fs::exists(file_));
}

TEST_F(StoragePrefs, SetOverALimitOrWithBadTextIsRefused) {
    engine::LogCapture log;
    // The limits are inclusive: a key of exactly kMaxKeyBytes is accepted on the next line, one
    // byte more is refused.
    EXPECT_FALSE(Prefs::SetInt(std::string(engine::PrefsLimits::kMaxKeyBytes + 1, 'k'), 1));
    EXPECT_TRUE(Prefs::SetInt(std::string(engine::PrefsLimits::kMaxKeyBytes, 'k'), 1));
    EXPECT_FALSE(Prefs::SetString("s", std::string(engine::PrefsLimits::kMaxStringBytes + 1, 'v')));
    // 0xC3 opens a two-byte sequence, but "(" is not a continuation byte.
    EXPECT_FALSE(Prefs::SetString("s", "\xC3("));    // broken UTF-8
    // These bytes would encode U+D800, which UTF-8 does not allow even though the byte pattern
    // looks regular.
    EXPECT_FALSE(Prefs::SetInt("\xED\xA0\x80", 1));  // a surrogate
    // JSON has no number for NaN or infinity, so they are refused when set and not left to fail in
    // Save.
    EXPECT_FALSE(Prefs::SetFloat("f", std::numeric_limits<float>::quiet_NaN()));
    EXPECT_FALSE(Prefs::SetFloat("f", std::numeric_limits<float>::infinity()));
    // Six calls are refused above, each with one error; the key of allowed length adds none.
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 6);
    EXPECT_FALSE(Prefs::HasKey("s"));
    EXPECT_FALSE(Prefs::HasKey("f"));
}

// Each case pairs a document with part of the message it must cause, so a refusal for the wrong
// reason fails too.
struct ParseCase {
    const char* name;
    const char* text;
    const char* reason;  // a piece of the error
};

TEST(StoragePrefsDocument, StrictParserRefusesEveryOtherShape) {
    // The numbers sit just past their range: 2147483648 is one more than the largest 32-bit int,
    // and 1e39 is above the largest float, about 3.4e38. The duplicate key must be refused and not
    // settled by letting the last one win.
    const ParseCase cases[] = {
        {"empty", "", "parse error"},
        {"array", "[]", "unexpected an array"},
        {"no version", R"({"values":{}})", "no version"},
        {"newer version", R"({"version":2,"values":{}})", "unsupported version 2"},
        {"unknown member", R"({"version":1,"extra":0})", "unexpected or repeated member \"extra\""},
        {"duplicate key", R"({"version":1,"values":{"a":{"int":1},"a":{"int":2}}})", "appears twice"},
        {"unknown type", R"({"version":1,"values":{"a":{"long":1}}})", "unknown type \"long\""},
        {"two values", R"({"version":1,"values":{"a":{"int":1,"float":2}}})", "more than one value"},
        {"no value", R"({"version":1,"values":{"a":{}}})", "has no value"},
        {"wrong kind", R"({"version":1,"values":{"a":{"int":"1"}}})", "holds a string"},
        {"fraction as int", R"({"version":1,"values":{"a":{"int":1.5}}})", "holds a fractional number"},
        {"int out of range", R"({"version":1,"values":{"a":{"int":2147483648}}})", "out of range"},
        {"float out of range", R"({"version":1,"values":{"a":{"float":1e39}}})", "out of range"},
        {"nested deeper", R"({"version":1,"values":{"a":{"string":["x"]}}})", "holds an array"},
        {"trailing", R"({"version":1} {})", "parse error"},
    };
    for (const ParseCase& c : cases) {
        // A new string for each case, so that a message from the case before cannot satisfy the
        // check.
        std::string error;
        EXPECT_FALSE(engine::ParsePrefsDocument(c.text, &error)) << c.name;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
    }
}

TEST(StoragePrefsDocument, SerializedDocumentParsesBackEqual) {
    // Values at the edges: the largest int, the largest finite float, the smallest float above
    // zero, and a string with a control byte that JSON requires to be escaped.
    const engine::PrefsMap values = {
        {"i", std::int32_t{2147483647}}, {"f", 3.4028235e38f}, {"tiny", 1e-45f}, {"s", std::string("\x01 tab\t 中文")}};
    const auto back = engine::ParsePrefsDocument(engine::SerializePrefsDocument(values));
    ASSERT_TRUE(back);
    // Compares the types along with the values, so a float that came back as an int would not be
    // equal.
    EXPECT_EQ(*back, values);
    // Whole numbers are accepted as floats, for hand-edited files.
    const auto edited = engine::ParsePrefsDocument(R"({"version":1,"values":{"f":{"float":2}}})");
    ASSERT_TRUE(edited);
    // std::get<float> throws if the 2 was stored as an int, so this checks the type too.
    EXPECT_EQ(std::get<float>(edited->at("f")), 2.0f);
}

}  // namespace
