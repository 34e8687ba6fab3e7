/*
 * Turns typed values into a checksummed byte buffer and reads them back under the same limits.
 * RecordWriter appends tagged values to a growing payload, patches each record's length when it
 * closes, and its Finish puts the header in front. On the way back, ValidateHeader checks the
 * header and hands out the payload as a view, which RecordReader then walks with a single cursor,
 * pos_, bounded by the innermost open record. Both classes keep their first error and turn later
 * calls into no-ops, so a caller can make a long run of calls and check ok() or Finish once at the
 * end.
 */
#include "engine/storage/RecordFile.h"

#include <fmt/format.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

namespace engine {

namespace {

// Each entry is the CRC of one byte value, worked out bit by bit with the reflected polynomial.
// For i = 128, seven shifts bring the set bit down to 1 and the eighth step XORs the polynomial
// into zero, so table[128] is 0xEDB88320.
constexpr std::array<std::uint32_t, 256> MakeCrcTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t c = i;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[i] = c;
    }
    return table;
}
constexpr std::array<std::uint32_t, 256> kCrcTable = MakeCrcTable();

std::uint16_t GetU16(const std::byte* p) {
    return static_cast<std::uint16_t>(std::to_integer<unsigned>(p[0]) | std::to_integer<unsigned>(p[1]) << 8);
}

// Bytes are combined by shifts, so the result does not depend on the machine's byte order or on p
// being aligned. Each byte is widened to unsigned 32 bits before shifting, which keeps a top byte
// of 0x80 or more out of a signed int's sign bit. The caller must have checked that four bytes are
// there.
std::uint32_t GetU32(const std::byte* p) {
    return std::to_integer<std::uint32_t>(p[0]) | std::to_integer<std::uint32_t>(p[1]) << 8 |
           std::to_integer<std::uint32_t>(p[2]) << 16 | std::to_integer<std::uint32_t>(p[3]) << 24;
}

std::uint64_t GetU64(const std::byte* p) {
    return static_cast<std::uint64_t>(GetU32(p)) | static_cast<std::uint64_t>(GetU32(p + 4)) << 32;
}

// Writes the low `size` bytes of v, lowest first: 0x0102 with size 2 becomes 02 01. Higher bytes
// are dropped silently, so callers pass values that already fit.
void PutLe(std::byte* out, std::uint64_t v, int size) {
    for (int i = 0; i < size; ++i) out[i] = static_cast<std::byte>((v >> (8 * i)) & 0xFF);
}

// A range test, so it relies on the kinds being numbered without gaps from U8 to Record. A kind
// added after Record needs this bound moved, plus a case in ValueKindName and in SkipValue.
bool IsKnownKind(std::byte b) {
    const auto k = std::to_integer<unsigned>(b);
    return k >= static_cast<unsigned>(ValueKind::U8) && k <= static_cast<unsigned>(ValueKind::Record);
}

// Takes the lowest byte first, matching FourCC, so FourCC("PLYR") prints as 'PLYR'. One
// unprintable byte switches the whole tag to hex: tag 1 prints as 0x00000001, which keeps raw
// control bytes out of error messages.
std::string TagText(std::uint32_t tag) {
    std::string s;
    for (int i = 0; i < 4; ++i) {
        const char c = static_cast<char>((tag >> (8 * i)) & 0xFF);
        if (c < 0x20 || c > 0x7E) return fmt::format("0x{:08X}", tag);
        s += c;
    }
    return "'" + s + "'";
}

}  // namespace

const char* ValueKindName(ValueKind kind) {
    switch (kind) {
        case ValueKind::U8: return "u8";
        case ValueKind::I32: return "i32";
        case ValueKind::I64: return "i64";
        case ValueKind::F32: return "f32";
        case ValueKind::F64: return "f64";
        case ValueKind::Bool: return "bool";
        case ValueKind::String: return "string";
        case ValueKind::Bytes: return "bytes";
        case ValueKind::Count: return "count";
        case ValueKind::Record: return "record";
    }
    return "?";
}

// Starting from all ones makes leading zero bytes count towards the result. With the final
// inversion, an empty input gives 0.
std::uint32_t Crc32(std::span<const std::byte> bytes) {
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::byte b : bytes) c = kCrcTable[(c ^ std::to_integer<std::uint32_t>(b)) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

// The checks run from cheap to costly, and each relies on the ones before it: the fields are read
// only once 16 bytes are known to exist, and the checksum is computed only over a payload whose
// length is within the limit and matches. The returned payload points into `bytes`, so that buffer
// must outlive it.
HeaderCheck ValidateHeader(std::span<const std::byte> bytes, std::uint16_t readerVersion, const RecordLimits& limits) {
    HeaderCheck r;
    // Returns a copy of r with ok still false and the payload empty. Header fields parsed before
    // the failure stay filled in, so a caller can still see the versions of a refused file.
    auto fail = [&](std::string why) {
        r.error = std::move(why);
        return r;
    };
    if (bytes.size() < kRecordHeaderSize)
        return fail(fmt::format("truncated header: {} bytes, need {}", bytes.size(), kRecordHeaderSize));
    if (std::memcmp(bytes.data(), kRecordMagic.data(), kRecordMagic.size()) != 0) return fail("bad magic");
    const std::byte* p = bytes.data();
    r.header.formatVersion = GetU16(p + 4);
    r.header.oldestReaderVersion = GetU16(p + 6);
    r.header.payloadLength = GetU32(p + 8);
    r.header.checksum = GetU32(p + 12);
    const RecordHeader& h = r.header;
    // The oldest reader version decides, not the format version. A version 2 reader accepts a file
    // of format 5 whose oldest reader is 2, and refuses one whose oldest reader is 3.
    if (h.oldestReaderVersion > readerVersion)
        return fail(fmt::format("needs a reader of version {} or newer; this one is version {}", h.oldestReaderVersion,
                                readerVersion));
    if (h.oldestReaderVersion > h.formatVersion)
        return fail(fmt::format("format version {} is older than its oldest reader version {}", h.formatVersion,
                                h.oldestReaderVersion));
    if (h.payloadLength > limits.maxPayloadBytes)
        return fail(fmt::format("payload length {} is over the limit of {}", h.payloadLength, limits.maxPayloadBytes));
    const std::size_t present = bytes.size() - kRecordHeaderSize;
    // The match must be exact, so extra bytes after the payload are refused just like a cut-off
    // file.
    if (h.payloadLength != present)
        return fail(fmt::format("payload length {} but {} bytes follow the header", h.payloadLength, present));
    const std::span<const std::byte> payload = bytes.subspan(kRecordHeaderSize);
    const std::uint32_t crc = Crc32(payload);
    if (crc != h.checksum)
        return fail(fmt::format("checksum mismatch: header says {:08X}, payload is {:08X}", h.checksum, crc));
    r.ok = true;
    r.payload = payload;
    return r;
}

// ---- RecordWriter ----

RecordWriter::RecordWriter(const RecordLimits& limits) : limits_(limits) {}

// Keeps the first message only, since later failures are usually consequences of it. A non-empty
// error_ is what makes ok() false, so a message must never be empty.
void RecordWriter::Fail(std::string message) {
    if (error_.empty()) error_ = std::move(message);
}

// Checks room for the kind byte and the `size` bytes after it before appending anything, so a
// refused value leaves no partial bytes behind. With a limit of 10 and 5 bytes written, an I32 (1
// + 4) just fits. On true, the caller must append exactly `size` bytes.
bool RecordWriter::Start(ValueKind kind, std::size_t size) {
    if (!ok()) return false;
    if (payload_.size() + 1 + size > limits_.maxPayloadBytes) {
        Fail(fmt::format("writing a {} would pass the payload limit of {}", ValueKindName(kind),
                         limits_.maxPayloadBytes));
        return false;
    }
    payload_.push_back(static_cast<std::byte>(kind));
    return true;
}

void RecordWriter::PutU32(std::uint32_t v) {
    std::byte b[4];
    PutLe(b, v, 4);
    payload_.insert(payload_.end(), b, b + 4);
}

void RecordWriter::PutRaw(const void* data, std::size_t size) {
    const auto* p = static_cast<const std::byte*>(data);
    payload_.insert(payload_.end(), p, p + size);
}

void RecordWriter::WriteU8(std::uint8_t v) {
    if (Start(ValueKind::U8, 1)) payload_.push_back(static_cast<std::byte>(v));
}

void RecordWriter::WriteI32(std::int32_t v) {
    if (!Start(ValueKind::I32, 4)) return;
    PutU32(static_cast<std::uint32_t>(v));
}

void RecordWriter::WriteI64(std::int64_t v) {
    if (!Start(ValueKind::I64, 8)) return;
    std::byte b[8];
    PutLe(b, static_cast<std::uint64_t>(v), 8);
    PutRaw(b, 8);
}

void RecordWriter::WriteF32(float v) {
    // Checked before Start, so a refused value adds nothing to the payload. ReadF32 applies the
    // same rule with the same limit.
    if (!limits_.allowNonFinite && !std::isfinite(v)) return Fail(fmt::format("f32 {} is not finite", v));
    if (!Start(ValueKind::F32, 4)) return;
    PutU32(std::bit_cast<std::uint32_t>(v));
}

void RecordWriter::WriteF64(double v) {
    if (!limits_.allowNonFinite && !std::isfinite(v)) return Fail(fmt::format("f64 {} is not finite", v));
    if (!Start(ValueKind::F64, 8)) return;
    std::byte b[8];
    PutLe(b, std::bit_cast<std::uint64_t>(v), 8);
    PutRaw(b, 8);
}

void RecordWriter::WriteBool(bool v) {
    if (Start(ValueKind::Bool, 1)) payload_.push_back(static_cast<std::byte>(v ? 1 : 0));
}

// The length is compared with a 32-bit limit first, so the later cast to u32 cannot lose bits. The
// stored length counts bytes, with no terminator, and embedded zero bytes are kept.
void RecordWriter::WriteString(std::string_view v) {
    if (v.size() > limits_.maxStringBytes)
        return Fail(fmt::format("string of {} bytes is over the limit of {}", v.size(), limits_.maxStringBytes));
    if (!Start(ValueKind::String, 4 + v.size())) return;
    PutU32(static_cast<std::uint32_t>(v.size()));
    PutRaw(v.data(), v.size());
}

void RecordWriter::WriteBytes(std::span<const std::byte> v) {
    if (v.size() > limits_.maxBytesLength)
        return Fail(fmt::format("bytes of {} are over the limit of {}", v.size(), limits_.maxBytesLength));
    if (!Start(ValueKind::Bytes, 4 + v.size())) return;
    PutU32(static_cast<std::uint32_t>(v.size()));
    PutRaw(v.data(), v.size());
}

void RecordWriter::WriteCount(std::uint32_t v) {
    if (v > limits_.maxCount) return Fail(fmt::format("count {} is over the limit of {}", v, limits_.maxCount));
    if (!Start(ValueKind::Count, 4)) return;
    PutU32(v);
}

// Every check comes before the first byte is written. Start reserves 8 bytes for the tag and the
// length field; the contents are charged to the payload limit by their own calls as they are
// written.
void RecordWriter::BeginRecord(std::uint32_t typeTag) {
    if (!ok()) return;
    if (open_.size() >= limits_.maxDepth)
        return Fail(fmt::format("record {} would nest deeper than {}", TagText(typeTag), limits_.maxDepth));
    if (records_ >= limits_.maxRecords) return Fail(fmt::format("more than {} records", limits_.maxRecords));
    if (!Start(ValueKind::Record, 8)) return;
    PutU32(typeTag);
    // Stored as an offset because payload_ may reallocate as it grows, which would leave a pointer
    // dangling. In an empty payload the kind is at 0, the tag at 1 to 4 and the length field at 5,
    // so 5 is pushed.
    open_.push_back(payload_.size());
    PutU32(0);  // patched by EndRecord
    ++records_;
}

// Closes the innermost record by filling in its length, which counts only the bytes after the
// length field. For a first record holding one I32, the field is at 5 and the payload is 14 bytes
// long, so the length is 14 - (5 + 4) = 5. A nested record's own kind, tag and length count as
// contents of the outer one.
void RecordWriter::EndRecord() {
    if (!ok()) return;
    if (open_.empty()) return Fail("EndRecord with no record open");
    const std::size_t at = open_.back();
    open_.pop_back();
    // Start() kept the whole payload under maxPayloadBytes, a u32, so the length fits.
    PutLe(payload_.data() + at, static_cast<std::uint32_t>(payload_.size() - (at + 4)), 4);
}

// Copies the payload behind a new header and leaves the writer's own payload in place. An empty
// result can only mean failure, because a success holds at least the 16 header bytes even when no
// value was written.
std::vector<std::byte> RecordWriter::Finish(std::uint16_t formatVersion, std::uint16_t oldestReaderVersion) {
    if (!open_.empty()) Fail(fmt::format("Finish with {} records still open", open_.size()));
    if (oldestReaderVersion > formatVersion)
        Fail(fmt::format("oldest reader version {} is newer than the format version {}", oldestReaderVersion,
                         formatVersion));
    if (!ok()) return {};
    std::vector<std::byte> out(kRecordHeaderSize);
    std::memcpy(out.data(), kRecordMagic.data(), kRecordMagic.size());
    PutLe(out.data() + 4, formatVersion, 2);
    PutLe(out.data() + 6, oldestReaderVersion, 2);
    PutLe(out.data() + 8, static_cast<std::uint32_t>(payload_.size()), 4);
    PutLe(out.data() + 12, Crc32(payload_), 4);
    out.insert(out.end(), payload_.begin(), payload_.end());
    return out;
}

// ---- RecordReader ----

RecordReader::RecordReader(std::span<const std::byte> payload, std::vector<std::uint32_t> allowedTags,
                           const RecordLimits& limits)
    : data_(payload), allowed_(std::move(allowedTags)), limits_(limits) {
    // OpenRecord looks tags up with a binary search, which needs sorted input; callers may pass
    // them in any order.
    std::sort(allowed_.begin(), allowed_.end());
}

void RecordReader::Fail(std::string message) {
    if (error_.empty()) error_ = std::move(message);
}

// The gate the typed reads, lengths and record headers pass through: it checks the kind and that
// `size` bytes fit before the current limit, then moves pos_ past both and returns a pointer to
// the bytes after the kind. On failure it returns null and leaves pos_ where it was. The pointer
// refers to the caller's buffer, which must stay alive while the reader is used.
const std::byte* RecordReader::Take(ValueKind kind, std::size_t size) {
    if (!ok()) return nullptr;
    const std::size_t limit = Limit();
    if (pos_ >= limit) {
        Fail(fmt::format("expected {} at offset {}, found the end of the {}", ValueKindName(kind), pos_,
                         ends_.empty() ? "payload" : "record"));
        return nullptr;
    }
    const std::byte found = data_[pos_];
    if (found != static_cast<std::byte>(kind)) {
        Fail(fmt::format("expected {} at offset {}, found {}", ValueKindName(kind), pos_,
                         IsKnownKind(found) ? ValueKindName(static_cast<ValueKind>(found))
                                            : fmt::format("unknown kind {}", std::to_integer<int>(found))));
        return nullptr;
    }
    // The subtraction cannot wrap because pos_ < limit was checked above. With 5 bytes left, an
    // I32 leaves 5 - 1 = 4 for its value and passes; with 4 left it is refused.
    if (limit - pos_ - 1 < size) {
        Fail(fmt::format("{} at offset {} runs past the end", ValueKindName(kind), pos_));
        return nullptr;
    }
    const std::byte* p = data_.data() + pos_ + 1;
    pos_ += 1 + size;
    return p;
}

// Reads the kind and length prefix only, leaving pos_ at the first content byte; the caller must
// step over the contents. Zero means either an empty value or a failure, so callers that go on to
// use the data check ok().
std::uint32_t RecordReader::ReadLength(ValueKind kind, std::uint32_t max) {
    const std::size_t at = pos_;
    const std::byte* p = Take(kind, 4);
    if (!p) return 0;
    const std::uint32_t len = GetU32(p);
    if (len > max) {
        Fail(fmt::format("{} at offset {} has length {}, over the limit of {}", ValueKindName(kind), at, len, max));
        return 0;
    }
    // Comparing with the bytes left, instead of adding len to pos_, cannot overflow. It also comes
    // before callers allocate, so a false length costs no memory.
    if (len > Limit() - pos_) {
        Fail(fmt::format("{} at offset {} has length {}, past the end", ValueKindName(kind), at, len));
        return 0;
    }
    return len;
}

std::uint8_t RecordReader::ReadU8() {
    const std::byte* p = Take(ValueKind::U8, 1);
    return p ? std::to_integer<std::uint8_t>(p[0]) : 0;
}

std::int32_t RecordReader::ReadI32() {
    const std::byte* p = Take(ValueKind::I32, 4);
    // The cast restores the sign from the two's complement bits: FF FF FF FF reads as -1.
    return p ? static_cast<std::int32_t>(GetU32(p)) : 0;
}

std::int64_t RecordReader::ReadI64() {
    const std::byte* p = Take(ValueKind::I64, 8);
    return p ? static_cast<std::int64_t>(GetU64(p)) : 0;
}

float RecordReader::ReadF32() {
    // The offset is taken before Take moves pos_, so the message points at the value's kind byte.
    const std::size_t at = pos_;
    const std::byte* p = Take(ValueKind::F32, 4);
    if (!p) return 0.0f;
    const float v = std::bit_cast<float>(GetU32(p));
    if (!limits_.allowNonFinite && !std::isfinite(v)) {
        Fail(fmt::format("f32 at offset {} is not finite", at));
        return 0.0f;
    }
    return v;
}

double RecordReader::ReadF64() {
    const std::size_t at = pos_;
    const std::byte* p = Take(ValueKind::F64, 8);
    if (!p) return 0.0;
    const double v = std::bit_cast<double>(GetU64(p));
    if (!limits_.allowNonFinite && !std::isfinite(v)) {
        Fail(fmt::format("f64 at offset {} is not finite", at));
        return 0.0;
    }
    return v;
}

bool RecordReader::ReadBool() {
    const std::size_t at = pos_;
    const std::byte* p = Take(ValueKind::Bool, 1);
    if (!p) return false;
    const auto v = std::to_integer<unsigned>(p[0]);
    // Only the two byte values WriteBool produces are accepted, so a damaged byte is reported and
    // not read as true.
    if (v > 1) {
        Fail(fmt::format("bool at offset {} holds {}", at, v));
        return false;
    }
    return v == 1;
}

std::string RecordReader::ReadString() {
    const std::uint32_t len = ReadLength(ValueKind::String, limits_.maxStringBytes);
    if (!ok()) return {};
    std::string s(reinterpret_cast<const char*>(data_.data() + pos_), len);
    pos_ += len;
    return s;
}

std::vector<std::byte> RecordReader::ReadBytes() {
    const std::uint32_t len = ReadLength(ValueKind::Bytes, limits_.maxBytesLength);
    if (!ok()) return {};
    std::vector<std::byte> v(data_.begin() + static_cast<std::ptrdiff_t>(pos_),
                             data_.begin() + static_cast<std::ptrdiff_t>(pos_ + len));
    pos_ += len;
    return v;
}

// The tighter of the caller's bound and the general limit applies. Even a count within both is
// refused when it exceeds the bytes left: a count of 5 with 3 bytes remaining cannot be followed
// by five values.
std::uint32_t RecordReader::ReadCount(std::uint32_t max) {
    const std::size_t at = pos_;
    const std::byte* p = Take(ValueKind::Count, 4);
    if (!p) return 0;
    const std::uint32_t v = GetU32(p);
    const std::uint32_t bound = std::min(max, limits_.maxCount);
    if (v > bound) {
        Fail(fmt::format("count at offset {} is {}, over the limit of {}", at, v, bound));
        return 0;
    }
    if (v > Limit() - pos_) {
        Fail(fmt::format("count at offset {} is {}, more than the bytes left", at, v));
        return 0;
    }
    return v;
}

// Shared by both BeginRecord forms and SkipValue. The allow-list is checked before the expected
// tag, so an expected tag that is missing from the list still fails. After success, pos_ is at the
// first content byte and Limit() is this record's end.
std::optional<std::uint32_t> RecordReader::OpenRecord(std::optional<std::uint32_t> expected) {
    const std::size_t at = pos_;
    const std::byte* p = Take(ValueKind::Record, 8);
    if (!p) return std::nullopt;
    const std::uint32_t tag = GetU32(p);
    const std::uint32_t len = GetU32(p + 4);
    if (!std::binary_search(allowed_.begin(), allowed_.end(), tag)) {
        Fail(fmt::format("record at offset {} has unknown type {}", at, TagText(tag)));
        return std::nullopt;
    }
    if (expected && tag != *expected) {
        Fail(fmt::format("expected record {} at offset {}, found {}", TagText(*expected), at, TagText(tag)));
        return std::nullopt;
    }
    if (ends_.size() >= limits_.maxDepth) {
        Fail(fmt::format("record at offset {} nests deeper than {}", at, limits_.maxDepth));
        return std::nullopt;
    }
    if (records_ >= limits_.maxRecords) {
        Fail(fmt::format("more than {} records", limits_.maxRecords));
        return std::nullopt;
    }
    // Since the contents must fit in what is left of the enclosing record, a nested end never lies
    // past an outer one. That is why checking only the innermost end is enough everywhere else.
    if (len > Limit() - pos_) {
        Fail(fmt::format("record at offset {} has length {}, past the end", at, len));
        return std::nullopt;
    }
    ++records_;
    ends_.push_back(pos_ + len);
    return tag;
}

std::optional<std::uint32_t> RecordReader::BeginRecord() { return OpenRecord(std::nullopt); }

bool RecordReader::BeginRecord(std::uint32_t expectedTag) { return OpenRecord(expectedTag).has_value(); }

void RecordReader::EndRecord() {
    if (!ok()) return;
    if (ends_.empty()) return Fail("EndRecord with no record open");
    // Jumps to the stored end wherever reading stopped, which is how fields appended by a newer
    // writer are passed over.
    pos_ = ends_.back();
    ends_.pop_back();
}

void RecordReader::SkipValue() {
    if (!ok()) return;
    if (pos_ >= Limit()) return Fail(fmt::format("nothing to skip at offset {}", pos_));
    const std::byte b = data_[pos_];
    if (!IsKnownKind(b)) return Fail(fmt::format("unknown kind {} at offset {}", std::to_integer<int>(b), pos_));
    // The typed reads do the checking; strings and bytes are stepped over without a copy.
    switch (static_cast<ValueKind>(b)) {
        case ValueKind::U8: ReadU8(); break;
        case ValueKind::I32: ReadI32(); break;
        case ValueKind::I64: ReadI64(); break;
        case ValueKind::F32: ReadF32(); break;
        case ValueKind::F64: ReadF64(); break;
        case ValueKind::Bool: ReadBool(); break;
        case ValueKind::Count: ReadCount(limits_.maxCount); break;
        // The right side is evaluated before pos_ is read for the addition, so the length is added
        // to the position after the prefix. On failure it adds 0.
        case ValueKind::String: pos_ += ReadLength(ValueKind::String, limits_.maxStringBytes); break;
        case ValueKind::Bytes: pos_ += ReadLength(ValueKind::Bytes, limits_.maxBytesLength); break;
        case ValueKind::Record:
            // Only the outer record's tag, depth and length are checked. Its contents are jumped
            // over unseen, so nested records inside it are neither validated nor counted towards
            // maxRecords.
            if (OpenRecord(std::nullopt)) EndRecord();
            break;
    }
}

// Looks at the position only, not at ok(). A failed read can leave pos_ unchanged, so a loop that
// runs until AtEnd must also stop when ok() turns false.
bool RecordReader::AtEnd() const { return pos_ >= Limit(); }

std::optional<ValueKind> RecordReader::PeekKind() const {
    if (!ok() || pos_ >= Limit() || !IsKnownKind(data_[pos_])) return std::nullopt;
    return static_cast<ValueKind>(data_[pos_]);
}

// Leftover bytes outside records are an error here, whereas unread bytes inside a record were
// already skipped by EndRecord. An earlier error is returned as is, without adding a second
// message.
bool RecordReader::Finish() {
    if (!ok()) return false;
    if (!ends_.empty()) Fail(fmt::format("{} records left open", ends_.size()));
    else if (pos_ != data_.size()) Fail(fmt::format("{} bytes left unread", data_.size() - pos_));
    return ok();
}

}  // namespace engine
