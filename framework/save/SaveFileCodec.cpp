/*
 * Turns a GlobalSave into the bytes of a record file and back. Encode walks saveObjects in order
 * and notes each container's index, then stores the live list as those indexes. Decode checks the
 * header and reads the same fields in the same order, so the two must change together. Both use
 * the registry to link a record's C++ type, its tag and the functions that write, create and read
 * it, so record types must be registered before either runs.
 */
#include "framework/save/SaveFileCodec.h"

#include <fmt/format.h>

#include <limits>
#include <unordered_map>

#include "framework/save/SaveRecordRegistry.h"

namespace Brightwell {

namespace {

// Encode clamps sizes to this so that the cast to 32 bits cannot wrap: without it 2^32 + 1 entries
// would be counted as 1.
constexpr std::uint32_t kAnyCount = std::numeric_limits<std::uint32_t>::max();

}  // namespace

engine::RecordLimits SaveFileCodec::Limits() {
    engine::RecordLimits l;
    // That is 8 MiB of payload, 64 KiB for a string and 262,144 for a count. Encode and Decode
    // share these limits, so lowering one can also make existing files unreadable.
    l.maxPayloadBytes = 8u << 20;
    l.maxStringBytes = 64u << 10;
    l.maxBytesLength = 1u << 20;
    l.maxCount = 1u << 18;
    l.maxRecords = 1u << 20;
    l.maxDepth = 16;
    // A NaN that slipped into one record must not stop every later save of all the others.
    l.allowNonFinite = true;
    return l;
}

std::size_t SaveFileCodec::MaxFileBytes() { return engine::kRecordHeaderSize + Limits().maxPayloadBytes; }

SaveEncodeResult SaveFileCodec::Encode(const GlobalSave& save) {
    SaveEncodeResult result;
    engine::RecordWriter w(Limits());
    SaveFieldWriter fields(w);

    w.BeginRecord(kGlobalSaveTag);
    w.WriteString(save.buildId);
    w.WriteI32(save.levelId);

    std::unordered_map<const SavedDataContainer*, std::int32_t> position;
    w.WriteCount(static_cast<std::uint32_t>(std::min<std::size_t>(save.saveObjects.size(), kAnyCount)));
    for (std::size_t i = 0; i < save.saveObjects.size() && w.ok(); ++i) {
        const SavedDataContainer* c = save.saveObjects[i].get();
        // Without a container there is no hash to store, so the whole save fails. The early return
        // leaves bytes empty.
        if (!c) {
            result.error = fmt::format("save object {} is missing its container", i);
            return result;
        }
        // emplace keeps the first index when a container occurs twice: one at 0 and 3 is referred
        // to as 0.
        position.emplace(c, static_cast<std::int32_t>(i));
        w.BeginRecord(kContainerTag);
        w.WriteI32(c->hash);
        // For a null record only the hash is written; Decode recognises this by the container
        // record ending there.
        if (ISaveObject* record = c->saveObject.get()) {
            // typeid on the dereferenced pointer gives the dynamic type, and the match is exact: a
            // class derived from a registered one needs its own registration.
            const SaveRecordType* type = SaveRecordRegistry::FindByType(typeid(*record));
            if (!type) {
                result.error = fmt::format("save object {} is a {}, which is not registered for the save file", c->hash,
                                           SaveRecordRegistry::TypeNameOf(*record));
                return result;
            }
            w.BeginRecord(type->tag);
            type->write(*record, fields);
            w.EndRecord();
        }
        w.EndRecord();
    }

    // The live list holds the same containers; store where each one sits in saveObjects.
    w.WriteCount(static_cast<std::uint32_t>(std::min<std::size_t>(save.saveObjectsList.size(), kAnyCount)));
    for (const std::shared_ptr<SavedDataContainer>& c : save.saveObjectsList) {
        if (!w.ok()) break;
        auto it = position.find(c.get());
        if (it == position.end()) {
            result.error = "the registry holds a container that is not among the saved objects";
            return result;
        }
        w.WriteI32(it->second);
    }

    w.WriteF32(save.gameTime);
    fields.Write(save.lastExitTime);
    w.WriteF32(save.lastFlushTime);
    w.WriteF32(save.time);
    w.EndRecord();

    result.bytes = w.Finish(kFormatVersion, kOldestReaderVersion);
    // Tested after Finish so that an error from any earlier write also clears the bytes.
    if (!w.ok()) {
        result.bytes.clear();
        result.error = w.error();
    }
    return result;
}

SaveDecodeResult SaveFileCodec::Decode(std::span<const std::byte> file) {
    SaveDecodeResult result;
    const engine::RecordLimits limits = Limits();
    const engine::HeaderCheck check = engine::ValidateHeader(file, kReaderVersion, limits);
    if (!check.ok) {
        result.error = check.error;
        return result;
    }

    std::vector<std::uint32_t> allowed = SaveRecordRegistry::Tags();
    allowed.push_back(kGlobalSaveTag);
    allowed.push_back(kContainerTag);
    allowed.push_back(kSaveNestedTag);
    engine::RecordReader r(check.payload, std::move(allowed), limits);
    SaveFieldReader fields(r);

    auto save = std::make_unique<GlobalSave>();
    if (r.BeginRecord(kGlobalSaveTag)) {
        save->buildId = r.ReadString();
        save->levelId = r.ReadI32();

        const std::uint32_t n = r.ReadCount(kAnyCount);
        for (std::uint32_t i = 0; i < n && r.ok(); ++i) {
            if (!r.BeginRecord(kContainerTag)) break;
            auto c = std::make_shared<SavedDataContainer>();
            c->hash = r.ReadI32();
            // Nothing after the hash means a null record, and saveObject stays null.
            if (r.ok() && !r.AtEnd()) {
                const std::optional<std::uint32_t> tag = r.BeginRecord();
                const SaveRecordType* type = tag ? SaveRecordRegistry::FindByTag(*tag) : nullptr;
                // The allow-list also holds the format's own tags, so a tag the reader lets
                // through may still belong to no record type.
                if (tag && !type) r.Fail(fmt::format("save object {} is not a save record", c->hash));
                if (type) {
                    c->saveObject = type->create();
                    type->read(*c->saveObject, fields);
                    r.EndRecord();
                }
            }
            r.EndRecord();
            save->saveObjects.push_back(std::move(c));
        }

        // saveObjectsList is rebuilt from saveObjects on load; its positions are only checked.
        const std::uint32_t m = r.ReadCount(kAnyCount);
        for (std::uint32_t i = 0; i < m && r.ok(); ++i) {
            const std::int32_t at = r.ReadI32();
            // The sign is tested before the cast, which would turn -1 into a huge position. With n
            // = 3, positions 0 to 2 pass and 3 fails.
            if (r.ok() && (at < 0 || static_cast<std::uint32_t>(at) >= n))
                r.Fail(fmt::format("saveObjectsList refers to position {} of {}", at, n));
        }

        save->gameTime = r.ReadF32();
        fields.Read(save->lastExitTime);
        save->lastFlushTime = r.ReadF32();
        save->time = r.ReadF32();
        r.EndRecord();
    }
    // The loops above may stop early and leave save half filled; it is handed over only once
    // Finish succeeds, and is otherwise destroyed here.
    if (!r.Finish()) {
        result.error = r.error();
        return result;
    }
    result.save = std::move(save);
    return result;
}

}  // namespace Brightwell
