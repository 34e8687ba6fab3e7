// Runs the record reader over arbitrary bytes: once over the bytes as a whole file (header
// check first) and once over them as a bare payload, so the fuzzer need not forge a checksum
// to reach the reader. A payload that reads through cleanly must re-encode to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <span>
#include <vector>

#include "engine/storage/RecordFile.h"

namespace {

using engine::RecordReader;
using engine::RecordWriter;
using engine::ValueKind;

engine::RecordLimits FuzzLimits() {
    engine::RecordLimits l;
    // Small limits reach the limit checks with short inputs.
    l.maxStringBytes = 64;
    l.maxBytesLength = 256;
    l.maxCount = 1000;
    l.maxRecords = 64;
    l.maxDepth = 4;
    return l;
}

void Walk(std::span<const std::byte> payload) {
    const engine::RecordLimits limits = FuzzLimits();
    RecordReader r(payload, {0u, 1u, engine::FourCC("PLYR"), engine::FourCC("ITEM")}, limits);
    RecordWriter w(limits);
    while (r.ok()) {
        if (r.AtEnd()) {
            if (r.Depth() == 0) break;
            r.EndRecord();
            w.EndRecord();
            continue;
        }
        const std::optional<ValueKind> kind = r.PeekKind();
        if (!kind) {
            r.SkipValue();  // an unknown kind: must fail cleanly
            break;
        }
        switch (*kind) {
            case ValueKind::U8: w.WriteU8(r.ReadU8()); break;
            case ValueKind::I32: w.WriteI32(r.ReadI32()); break;
            case ValueKind::I64: w.WriteI64(r.ReadI64()); break;
            case ValueKind::F32: w.WriteF32(r.ReadF32()); break;
            case ValueKind::F64: w.WriteF64(r.ReadF64()); break;
            case ValueKind::Bool: w.WriteBool(r.ReadBool()); break;
            case ValueKind::String: w.WriteString(r.ReadString()); break;
            case ValueKind::Bytes: w.WriteBytes(r.ReadBytes()); break;
            case ValueKind::Count: w.WriteCount(r.ReadCount(std::numeric_limits<std::uint32_t>::max())); break;
            case ValueKind::Record:
                if (std::optional<std::uint32_t> tag = r.BeginRecord()) w.BeginRecord(*tag);
                break;
        }
    }
    if (!r.Finish()) return;
    // Floats go through bit for bit (signed zeros included), so the comparison is exact.
    if (!w.ok() || w.Depth() != 0) std::abort();
    const std::vector<std::byte>& again = w.Payload();
    if (again.size() != payload.size() || !std::equal(again.begin(), again.end(), payload.begin())) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::byte> bytes(reinterpret_cast<const std::byte*>(data), size);
    const engine::HeaderCheck check = engine::ValidateHeader(bytes, 3, FuzzLimits());
    if (check.ok) Walk(check.payload);
    Walk(bytes);
    return 0;
}
