#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/storage/RecordFile.h"
#include "framework/save/GlobalSave.h"

namespace Brightwell {

struct SaveEncodeResult {
    std::vector<std::byte> bytes;  // the whole file; empty on failure
    std::string error;
    bool ok() const { return error.empty(); }
};

struct SaveDecodeResult {
    std::unique_ptr<GlobalSave> save;  // null on failure
    std::string error;
    bool ok() const { return save != nullptr; }
};

// The save file's encoding on the engine's record file:
//
//   GSAV { buildId, levelId, Count n, n x SDCT, Count m, m x i32 (saveObjectsList as positions
//          in saveObjects), gameTime, NEST lastExitTime, lastFlushTime, Time }
//   SDCT { i32 hash, [record of a registered type; absent for a null record] }
//
// Decoding checks the whole file (header, checksum, every record, nothing left over) and
// builds a new GlobalSave; it changes no live state, so a caller applies the result only
// once it is known to be whole.
class SaveFileCodec {
public:
    static constexpr std::uint16_t kFormatVersion = 1;
    static constexpr std::uint16_t kOldestReaderVersion = 1;
    static constexpr std::uint16_t kReaderVersion = 1;
    static constexpr std::uint32_t kGlobalSaveTag = engine::FourCC("GSAV");
    static constexpr std::uint32_t kContainerTag = engine::FourCC("SDCT");

    // Tighter than the engine's defaults: a save is some kilobytes, and these bound what a
    // damaged file can make the reader allocate.
    static engine::RecordLimits Limits();
    // The largest file the loader reads at all.
    static std::size_t MaxFileBytes();

    // Fails (with a message) when a record's type is not registered or a limit is passed.
    static SaveEncodeResult Encode(const GlobalSave& save);
    static SaveDecodeResult Decode(std::span<const std::byte> file);
};

}  // namespace Brightwell
