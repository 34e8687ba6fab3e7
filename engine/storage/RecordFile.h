#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A binary container for files the game must be able to read back after a crash or an
// upgrade (the save file). Layout, little-endian:
//
//   header (16 bytes): "HFSV", u16 format version, u16 oldest reader version,
//                      u32 payload length, u32 CRC-32 of the payload
//   payload:           a sequence of tagged values
//
// Every value starts with its kind byte, so a reader that expects an int never takes a
// string's bytes for one. Records group values: kind, u32 type tag, u32 length of the
// contents, then the contents. A reader skips what it does not read of a record, so newer
// writers can append fields; a file that older readers cannot understand raises its oldest
// reader version instead.

inline constexpr std::array<char, 4> kRecordMagic = {'H', 'F', 'S', 'V'};
inline constexpr std::size_t kRecordHeaderSize = 16;

// A readable type tag from four characters: FourCC("PLYR").
constexpr std::uint32_t FourCC(const char (&s)[5]) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(s[0])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(s[1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(s[2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(s[3])) << 24;
}

enum class ValueKind : std::uint8_t {
    U8 = 1,
    I32 = 2,
    I64 = 3,
    F32 = 4,
    F64 = 5,
    Bool = 6,
    String = 7,
    Bytes = 8,
    Count = 9,  // a u32 element count that precedes a list
    Record = 10,
};

const char* ValueKindName(ValueKind kind);

// Bounds that hold for writing and reading alike, so a writer never produces a file its
// reader refuses, and a damaged file can never make the reader allocate more than these.
struct RecordLimits {
    std::uint32_t maxPayloadBytes = 64u << 20;
    std::uint32_t maxStringBytes = 1u << 20;
    std::uint32_t maxBytesLength = 16u << 20;
    std::uint32_t maxCount = 1u << 20;    // largest value of a Count
    std::uint32_t maxRecords = 1u << 20;  // records in one payload, nested ones included
    std::uint32_t maxDepth = 16;          // records open at once
    bool allowNonFinite = false;          // NaN and infinity in F32/F64
};

struct RecordHeader {
    std::uint16_t formatVersion = 0;
    std::uint16_t oldestReaderVersion = 0;
    std::uint32_t payloadLength = 0;
    std::uint32_t checksum = 0;
};

struct HeaderCheck {
    bool ok = false;
    std::string error;
    RecordHeader header;
    std::span<const std::byte> payload;  // into the checked bytes; empty unless ok
};

// Checks a whole file: magic, that a reader of `readerVersion` may read it, that the payload
// length is within the limit and matches the bytes present, and the checksum.
HeaderCheck ValidateHeader(std::span<const std::byte> bytes, std::uint16_t readerVersion,
                           const RecordLimits& limits = {});

// CRC-32 (IEEE 802.3, the zlib one).
std::uint32_t Crc32(std::span<const std::byte> bytes);

// Serialises to memory. The first misuse (EndRecord with no record open, a value over a
// limit) makes the writer fail: later calls do nothing and Finish returns nothing.
class RecordWriter {
public:
    explicit RecordWriter(const RecordLimits& limits = {});

    void WriteU8(std::uint8_t v);
    void WriteI32(std::int32_t v);
    void WriteI64(std::int64_t v);
    void WriteF32(float v);
    void WriteF64(double v);
    void WriteBool(bool v);
    void WriteString(std::string_view v);
    void WriteBytes(std::span<const std::byte> v);
    void WriteCount(std::uint32_t v);

    void BeginRecord(std::uint32_t typeTag);
    void EndRecord();

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    std::size_t Depth() const { return open_.size(); }
    const std::vector<std::byte>& Payload() const { return payload_; }

    // Header plus payload. Empty (and the writer failed) while a record is still open.
    std::vector<std::byte> Finish(std::uint16_t formatVersion, std::uint16_t oldestReaderVersion);

private:
    bool Start(ValueKind kind, std::size_t size);
    void Fail(std::string message);
    void PutU32(std::uint32_t v);
    void PutRaw(const void* data, std::size_t size);

    RecordLimits limits_;
    std::vector<std::byte> payload_;
    std::vector<std::size_t> open_;  // offsets of the open records' length fields
    std::uint32_t records_ = 0;
    std::string error_;
};

// Reads a payload (see ValidateHeader for the file around it). It never reads outside the
// buffer or outside the open record, refuses every length and count over its limits, and
// opens only records whose type tag is in the allow-list. The first error sticks: from then
// on reads return zero or empty, and ok() is false. Nothing throws.
class RecordReader {
public:
    RecordReader(std::span<const std::byte> payload, std::vector<std::uint32_t> allowedTags,
                 const RecordLimits& limits = {});

    std::uint8_t ReadU8();
    std::int32_t ReadI32();
    std::int64_t ReadI64();
    float ReadF32();
    double ReadF64();
    bool ReadBool();
    std::string ReadString();
    std::vector<std::byte> ReadBytes();
    // A count of at most `max` (and of the limit). It also cannot exceed the bytes left in the
    // open record, since every element takes at least one, so a caller may reserve it.
    std::uint32_t ReadCount(std::uint32_t max);

    // Opens the next value as a record and returns its type tag (nullopt on error).
    std::optional<std::uint32_t> BeginRecord();
    // Opens the next value as a record of this type; any other type is an error.
    bool BeginRecord(std::uint32_t expectedTag);
    // Closes the open record, skipping whatever of it was not read.
    void EndRecord();
    // Skips the next value, a whole record included (its tag must still be allowed).
    void SkipValue();

    // Nothing is left in the open record (or, with none open, in the payload).
    bool AtEnd() const;
    // The kind of the next value; nullopt at the end, after an error or on an unknown kind.
    std::optional<ValueKind> PeekKind() const;
    // Checks the whole payload was read with every record closed.
    bool Finish();

    // Lets the caller reject content the reader cannot judge (a value out of its range).
    void Fail(std::string message);

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    std::size_t Offset() const { return pos_; }
    std::size_t Depth() const { return ends_.size(); }

private:
    const std::byte* Take(ValueKind kind, std::size_t size);
    std::size_t Limit() const { return ends_.empty() ? data_.size() : ends_.back(); }
    std::optional<std::uint32_t> OpenRecord(std::optional<std::uint32_t> expected);
    std::uint32_t ReadLength(ValueKind kind, std::uint32_t max);

    std::span<const std::byte> data_;
    std::vector<std::uint32_t> allowed_;
    RecordLimits limits_;
    std::size_t pos_ = 0;
    std::vector<std::size_t> ends_;  // end offsets of the open records
    std::uint32_t records_ = 0;
    std::string error_;
};

}  // namespace engine
