/*
 * Writes record files and reads them back, then feeds damaged headers, malformed payloads and
 * misused writers through the same calls and checks how each is refused. A file goes from
 * RecordWriter through Finish to ValidateHeader, which yields the payload that RecordReader walks;
 * reads must follow the writes in order and kind. Refusals are matched by a fragment of the error
 * text, so a case that fails for a different reason does not pass unnoticed. Table cases get a
 * fresh file, reader or writer, since errors and damage would otherwise carry over.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <limits>

#include "engine/storage/RecordFile.h"

using engine::FourCC;
using engine::RecordLimits;
using engine::RecordReader;
using engine::RecordWriter;

namespace {

constexpr std::uint32_t kPlayer = FourCC("PLYR");
constexpr std::uint32_t kItem = FourCC("ITEM");
// Readers built with this list refuse other record tags, which is what the 'EVIL' case relies on.
const std::vector<std::uint32_t> kAllowed = {kPlayer, kItem};

std::vector<std::byte> Bytes(std::initializer_list<int> values) {
    std::vector<std::byte> out;
    for (int v : values) out.push_back(static_cast<std::byte>(v));
    return out;
}

// Hand-assembled payloads, for inputs no writer would produce.
struct Raw {
    std::vector<std::byte> b;
    Raw& U8(int v) {
        b.push_back(static_cast<std::byte>(v));
        return *this;
    }
    // Appends the low byte first, as the format stores it: 0x7FC00000 becomes 00 00 C0 7F.
    Raw& U32(std::uint32_t v) {
        for (int i = 0; i < 4; ++i) U8(static_cast<int>((v >> (8 * i)) & 0xFF));
        return *this;
    }
    Raw& Kind(engine::ValueKind k) { return U8(static_cast<int>(k)); }
};

// Gives format version 3 with oldest reader 2. The header cases depend on both numbers, so
// changing them here changes which check those cases reach.
std::vector<std::byte> SampleFile() {
    RecordWriter w;
    w.BeginRecord(kPlayer);
    w.WriteString("captain");
    w.WriteI32(-7);
    w.EndRecord();
    return w.Finish(3, 2);
}

TEST(StorageRecordFile, WriteThenReadRoundTrip) {
    const std::vector<std::byte> blob = Bytes({0, 255, 7});
    RecordWriter w;
    w.BeginRecord(kPlayer);
    // The values sit where a narrowing or sign mistake shows: 200 would turn negative as a signed
    // byte, and -1234567890123 does not fit in 32 bits.
    w.WriteU8(200);
    w.WriteI32(std::numeric_limits<std::int32_t>::min());
    w.WriteI64(-1234567890123LL);
    w.WriteF32(0.1f);
    w.WriteF64(-2.5e300);
    w.WriteBool(true);
    w.WriteString("渔港");
    w.WriteBytes(blob);
    w.WriteCount(2);
    for (int i = 0; i < 2; ++i) {
        w.BeginRecord(kItem);
        w.WriteI32(i * 10);
        w.EndRecord();
    }
    w.EndRecord();
    // Written after the outer record is closed, so this also covers a bare value at the top level.
    w.WriteString("");
    const std::vector<std::byte> file = w.Finish(2, 1);
    ASSERT_TRUE(w.ok()) << w.error();

    const engine::HeaderCheck check = engine::ValidateHeader(file, 1);
    ASSERT_TRUE(check.ok) << check.error;
    EXPECT_EQ(check.header.formatVersion, 2);
    EXPECT_EQ(check.header.oldestReaderVersion, 1);

    RecordReader r(check.payload, kAllowed);
    EXPECT_EQ(r.BeginRecord(), kPlayer);
    EXPECT_EQ(r.ReadU8(), 200);
    EXPECT_EQ(r.ReadI32(), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(r.ReadI64(), -1234567890123LL);
    EXPECT_EQ(r.ReadF32(), 0.1f);
    EXPECT_EQ(r.ReadF64(), -2.5e300);
    EXPECT_TRUE(r.ReadBool());
    EXPECT_EQ(r.ReadString(), "渔港");
    EXPECT_EQ(r.ReadBytes(), blob);
    const std::uint32_t count = r.ReadCount(10);
    // Fatal, because the loop below trusts the count and a wrong one would only add a trail of
    // misleading failures.
    ASSERT_EQ(count, 2u);
    for (std::uint32_t i = 0; i < count; ++i) {
        EXPECT_TRUE(r.BeginRecord(kItem));
        EXPECT_EQ(r.ReadI32(), static_cast<std::int32_t>(i * 10));
        // Inside a record the end means that record's end: this holds after the first item
        // although the second one still follows.
        EXPECT_TRUE(r.AtEnd());
        r.EndRecord();
    }
    EXPECT_TRUE(r.AtEnd());
    r.EndRecord();
    EXPECT_EQ(r.ReadString(), "");
    EXPECT_TRUE(r.Finish()) << r.error();
}

// A newer writer appends fields; an older reader reads what it knows and skips the rest.
TEST(StorageRecordFile, EndRecordSkipsFieldsTheReaderDoesNotKnow) {
    RecordWriter w;
    w.BeginRecord(kPlayer);
    w.WriteI32(1);
    w.WriteString("added later");
    // A nested record among the unread fields shows that skipping must cover whole records too,
    // not only plain values.
    w.BeginRecord(kItem);
    w.EndRecord();
    w.EndRecord();
    w.BeginRecord(kItem);
    w.WriteI32(2);
    w.EndRecord();
    // Payload gives the records without a file header, so no ValidateHeader call comes first.
    RecordReader r(w.Payload(), kAllowed);
    ASSERT_TRUE(r.BeginRecord(kPlayer));
    EXPECT_EQ(r.ReadI32(), 1);
    r.EndRecord();
    // Succeeds only if EndRecord landed exactly behind the first record; stopping early would
    // leave the reader on the string or the nested item.
    ASSERT_TRUE(r.BeginRecord(kItem));
    EXPECT_EQ(r.ReadI32(), 2);
    r.EndRecord();
    EXPECT_TRUE(r.Finish()) << r.error();
}

struct HeaderCase {
    const char* name;
    // Edits a valid sample in place, so the damage is the one thing wrong with it.
    std::function<void(std::vector<std::byte>&)> damage;
    const char* reason;
};

TEST(StorageRecordFile, ValidateHeaderRefusesDamagedFiles) {
    // Overwrites four existing bytes, low byte first. The vector is not grown, so at + 4 must not
    // exceed its size.
    auto setU32 = [](std::vector<std::byte>& f, std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) f[at + i] = static_cast<std::byte>((v >> (8 * i)) & 0xFF);
    };
    // The edits rely on the header layout: magic at 0, format version at 4, oldest reader at 6,
    // payload length at 8. Both versions become 9 in one case, because raising only the oldest
    // reader would also put it above the format version 3. The file's whole size is too long as a
    // payload length, since it counts the header as well.
    const HeaderCase cases[] = {
        {"empty", [](auto& f) { f.clear(); }, "truncated header"},
        {"truncated header", [](auto& f) { f.resize(10); }, "truncated header"},
        {"bad magic", [](auto& f) { f[0] = std::byte{'X'}; }, "bad magic"},
        {"newer oldest reader", [](auto& f) { f[4] = f[6] = std::byte{9}; }, "needs a reader of version 9"},
        {"oldest reader above format", [](auto& f) { f[4] = std::byte{1}; }, "older than its oldest reader"},
        {"huge length field", [&](auto& f) { setU32(f, 8, 0xFFFFFFFFu); }, "over the limit"},
        {"length past the end", [&](auto& f) { setU32(f, 8, static_cast<std::uint32_t>(f.size())); },
         "bytes follow the header"},
        {"truncated payload", [](auto& f) { f.pop_back(); }, "bytes follow the header"},
        {"trailing bytes", [](auto& f) { f.push_back(std::byte{0}); }, "bytes follow the header"},
        {"bad checksum", [](auto& f) { f.back() ^= std::byte{1}; }, "checksum mismatch"},
    };
    // The undamaged sample must pass first, or the refusals below would prove nothing. Reader
    // version 2 is enough for format 3 because the oldest reader is 2.
    ASSERT_TRUE(engine::ValidateHeader(SampleFile(), 2).ok);
    for (const HeaderCase& c : cases) {
        std::vector<std::byte> file = SampleFile();
        c.damage(file);
        const engine::HeaderCheck check = engine::ValidateHeader(file, 2);
        EXPECT_FALSE(check.ok) << c.name;
        EXPECT_TRUE(check.payload.empty()) << c.name;
        EXPECT_NE(check.error.find(c.reason), std::string::npos) << c.name << ": " << check.error;
    }
}

struct ReaderCase {
    const char* name;
    std::vector<std::byte> payload;
    std::function<void(RecordReader&)> read;
    const char* reason;
};

TEST(StorageRecordFile, ReaderFailsCleanlyOnBadPayloads) {
    using K = engine::ValueKind;
    // Tight limits let a few bytes exceed them. A string length of 9 with no characters behind it
    // must be reported as over the limit of 8, not as running past the end.
    RecordLimits small;
    small.maxStringBytes = 8;
    small.maxDepth = 2;
    small.maxRecords = 2;
    auto beginAny = [](RecordReader& r) { r.BeginRecord(); };
    auto readString = [](RecordReader& r) { r.ReadString(); };
    // A record header takes 9 bytes: kind 1, tag 4, length 4. The lengths 18, 9 and 0 therefore
    // nest correctly, and only the third level breaks the depth limit of 2.
    std::vector<std::byte> deep =
        Raw{}.Kind(K::Record).U32(kItem).U32(18).Kind(K::Record).U32(kItem).U32(9).Kind(K::Record).U32(kItem).U32(0).b;
    // Three empty siblings never nest, so the record count is the only limit they exceed.
    std::vector<std::byte> three =
        Raw{}.Kind(K::Record).U32(kItem).U32(0).Kind(K::Record).U32(kItem).U32(0).Kind(K::Record).U32(kItem).U32(0).b;
    const ReaderCase cases[] = {
        {"unknown tag", Raw{}.Kind(K::Record).U32(FourCC("EVIL")).U32(0).b, beginAny, "unknown type 'EVIL'"},
        {"unexpected tag", Raw{}.Kind(K::Record).U32(kItem).U32(0).b, [](RecordReader& r) { r.BeginRecord(kPlayer); },
         "expected record 'PLYR'"},
        {"record length past the end", Raw{}.Kind(K::Record).U32(kItem).U32(1000).b, beginAny, "past the end"},
        {"truncated record header", Raw{}.Kind(K::Record).U32(kItem).b, beginAny, "runs past the end"},
        {"string length past the end", Raw{}.Kind(K::String).U32(5).U8('a').b, readString, "past the end"},
        {"huge string length", Raw{}.Kind(K::String).U32(0xFFFFFFFFu).b, readString, "over the limit of 8"},
        {"string over the limit", Raw{}.Kind(K::String).U32(9).b, readString, "over the limit of 8"},
        {"string past its record", Raw{}.Kind(K::Record).U32(kItem).U32(5).Kind(K::String).U32(2).U8('a').U8('b').b,
         [](RecordReader& r) {
             // The record's 5 bytes hold just the string's kind and length. Its two characters are
             // in the payload but outside the record, so checking against the payload's end alone
             // would miss this.
             r.BeginRecord();
             r.ReadString();
         },
         "past the end"},
        {"huge count", Raw{}.Kind(K::Count).U32(0xFFFFFFFFu).b, [](RecordReader& r) { r.ReadCount(0xFFFFFFFFu); },
         "over the limit"},
        {"count beyond the bytes left", Raw{}.Kind(K::Count).U32(3).U8(0).b, [](RecordReader& r) { r.ReadCount(100); },
         "more than the bytes left"},
        {"too deep", deep,
         [](RecordReader& r) {
             r.BeginRecord();
             r.BeginRecord();
             r.BeginRecord();
         },
         "deeper than 2"},
        {"too many records", three,
         [](RecordReader& r) {
             for (int i = 0; i < 3; ++i) {
                 // Each record is closed before the next opens, which shows that the limit counts
                 // records opened in total, not those open at once.
                 r.BeginRecord();
                 r.EndRecord();
             }
         },
         "more than 2 records"},
        {"wrong kind", Raw{}.Kind(K::String).U32(0).b, [](RecordReader& r) { r.ReadI32(); },
         "expected i32 at offset 0, found string"},
        {"unknown kind", Raw{}.U8(0xEE).b, [](RecordReader& r) { r.SkipValue(); }, "unknown kind 238"},
        {"bad bool", Raw{}.Kind(K::Bool).U8(2).b, [](RecordReader& r) { r.ReadBool(); }, "holds 2"},
        {"nan", Raw{}.Kind(K::F32).U32(0x7FC00000u).b, [](RecordReader& r) { r.ReadF32(); }, "not finite"},
        {"read past the payload", {}, [](RecordReader& r) { r.ReadU8(); }, "found the end of the payload"},
        {"end with none open", {}, [](RecordReader& r) { r.EndRecord(); }, "no record open"},
        {"record left open", Raw{}.Kind(K::Record).U32(kItem).U32(0).b,
         [](RecordReader& r) {
             r.BeginRecord();
             r.Finish();
         },
         "left open"},
        {"bytes left unread", Raw{}.Kind(K::U8).U8(1).b, [](RecordReader& r) { r.Finish(); }, "left unread"},
    };
    for (const ReaderCase& c : cases) {
        RecordReader r(c.payload, kAllowed, small);
        c.read(r);
        EXPECT_FALSE(r.ok()) << c.name;
        EXPECT_NE(r.error().find(c.reason), std::string::npos) << c.name << ": " << r.error();
    }
}

TEST(StorageRecordFile, FirstReaderErrorSticksAndLaterReadsAreEmpty) {
    using K = engine::ValueKind;
    // The second value is a valid i32 of 42. A reader that carried on after the bad bool could
    // return it, so the 0 expected below shows that reading has stopped.
    const std::vector<std::byte> payload = Raw{}.Kind(K::Bool).U8(5).Kind(K::I32).U32(42).b;
    RecordReader r(payload, kAllowed);
    EXPECT_FALSE(r.ReadBool());
    const std::string first = r.error();
    EXPECT_EQ(r.ReadI32(), 0);
    EXPECT_EQ(r.ReadString(), "");
    EXPECT_FALSE(r.BeginRecord());
    EXPECT_FALSE(r.PeekKind());
    EXPECT_EQ(r.error(), first);
}

TEST(StorageRecordFile, WriterRefusesWhatTheReaderWouldRefuse) {
    RecordLimits small;
    small.maxStringBytes = 4;
    small.maxDepth = 1;
    const std::function<void(RecordWriter&)> misuses[] = {
        [](RecordWriter& w) { w.WriteString("12345"); },
        [](RecordWriter& w) {
            w.BeginRecord(kItem);
            w.BeginRecord(kItem);
        },
        [](RecordWriter& w) { w.EndRecord(); },
        [](RecordWriter& w) { w.WriteF64(std::numeric_limits<double>::infinity()); },
        [](RecordWriter& w) { w.BeginRecord(kItem); },  // still open at Finish
    };
    int i = 0;
    for (const auto& misuse : misuses) {
        RecordWriter w(small);
        misuse(w);
        // Finish has to run before ok is checked: the record left open in the last case only
        // becomes an error there.
        EXPECT_TRUE(w.Finish(1, 1).empty()) << i;
        EXPECT_FALSE(w.ok()) << i;
        ++i;
    }
}

TEST(StorageRecordFile, Crc32MatchesTheStandardCheckValue) {
    const char* text = "123456789";
    // The explicit length of 9 keeps the string's terminating zero out of the checksum.
    EXPECT_EQ(engine::Crc32(std::as_bytes(std::span(text, 9))), 0xCBF43926u);
}

}  // namespace
