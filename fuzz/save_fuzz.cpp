// Feeds arbitrary bytes to the save loader's validate-and-decode path: once as a whole file
// and once as a payload under a correct header, so the fuzzer need not forge a checksum to
// reach the record decoder. A file that decodes must re-encode, and the re-encoding must be
// a fixed point (decode and encode again give the same bytes). Every record type of the game
// is registered, so a real save (fuzz/seeds/save_fuzz) decodes all the way.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/RecordFile.h"
#include "framework/save/SaveFileCodec.h"
#include "framework/save/SaveRecordRegistry.h"
#include "game/session/GameRegistry.h"

namespace {

using namespace Brightwell;

enum class Kind : std::int32_t { A = 0, B = 1 };

struct Nested {
    std::int32_t id = 0;
    std::vector<std::string> names;
    template <class V>
    void Fields(V& v) {
        v("id", id);
        v("names", names);
    }
};

// Reaches every member kind the decoder knows, as other subsystems' records will.
class FuzzRecord : public ISaveObject {
public:
    std::int64_t i64 = 0;
    double f64 = 0;
    float f32 = 0;
    bool flag = false;
    std::string text;
    Kind kind = Kind::A;
    std::vector<std::int32_t> ints;
    std::vector<bool> flags;
    Nested nested;
    std::vector<Nested> list;
    std::vector<std::vector<double>> grid;

    void Flush() override {}
    template <class V>
    void Fields(V& v) {
        v("i64", i64);
        v("f64", f64);
        v("f32", f32);
        v("flag", flag);
        v("text", text);
        v("kind", kind);
        v("ints", ints);
        v("flags", flags);
        v("nested", nested);
        v("list", list);
        v("grid", grid);
    }
};

void Check(std::span<const std::byte> file) {
    SaveDecodeResult first = SaveFileCodec::Decode(file);
    if (!first.ok()) return;
    for (const auto& c : first.save->saveObjects)
        if (c->saveObject) (void)c->saveObject->ToString();
    const SaveEncodeResult once = SaveFileCodec::Encode(*first.save);
    if (!once.ok()) std::abort();
    SaveDecodeResult second = SaveFileCodec::Decode(once.bytes);
    if (!second.ok()) std::abort();
    const SaveEncodeResult twice = SaveFileCodec::Encode(*second.save);
    if (!twice.ok() || twice.bytes != once.bytes) std::abort();
}

void PutLe(std::byte* out, std::uint32_t v, int size) {
    for (int i = 0; i < size; ++i) out[i] = static_cast<std::byte>((v >> (8 * i)) & 0xFF);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = [] {
        engine::Log::SetConsoleEnabled(false);
        RegisterSaveRecordTypes();
        HarborFalcon::RegisterGame();
        SaveRecordRegistry::Register<FuzzRecord>("FuzzRecord", engine::FourCC("FUZZ"));
        return true;
    }();
    (void)ready;

    const std::span<const std::byte> bytes(reinterpret_cast<const std::byte*>(data), size);
    Check(bytes);

    std::vector<std::byte> file(engine::kRecordHeaderSize + size);
    std::memcpy(file.data(), engine::kRecordMagic.data(), engine::kRecordMagic.size());
    PutLe(file.data() + 4, SaveFileCodec::kFormatVersion, 2);
    PutLe(file.data() + 6, SaveFileCodec::kOldestReaderVersion, 2);
    PutLe(file.data() + 8, static_cast<std::uint32_t>(size), 4);
    PutLe(file.data() + 12, engine::Crc32(bytes), 4);
    if (size > 0) std::memcpy(file.data() + engine::kRecordHeaderSize, data, size);
    Check(file);
    return 0;
}
