// The save file's hot paths with 1,000 counter records: a write (flush, encode, temporary
// file, backup link, rename) without syncs, the same with syncs (the durability cost on this
// disk, reported apart), and reading a file back with full validation.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/DataFolder.h"
#include "framework/save/SaveController.h"
#include "framework/save/SaveFileCodec.h"
#include "framework/save/SimpleIntSave.h"
#include "framework/tween/Tween.h"

namespace {

namespace fs = std::filesystem;
using Brightwell::SaveController;

// Sets both how many counters are written and how many the read benchmark demands back. The
// benchmark names spell out 1000, so they have to change with it.
constexpr int kRecords = 1000;

// A loaded save of kRecords counters in a folder of its own.
class SaveBenchWorld {
public:
    // The folder is emptied, created and set before the controller is initialised, so no records
    // from an earlier run are left in it. The exact count in the read benchmark relies on that.
    explicit SaveBenchWorld(bool sync) {
        engine::Log::SetConsoleEnabled(false);
        // The process id keeps concurrent runs apart. Worlds within one process share this path,
        // so only one may be alive at a time.
        dir_ = fs::temp_directory_path() / ("hf-save-bench-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        engine::DataFolder::Set(dir_);
        Brightwell::Tween::ResetState();
        world_.CreateGameObject("Initialiser")->AddComponent<Brightwell::Tween>()->Init(8, 8, 8, false);
        engine::AtomicWriteOptions options;
        options.sync = sync;
        SaveController::SetWriteOptions(options);
        SaveController::Reset();
        SaveController::SetBuildId("bench");
        SaveController::Initialise(0, false);
        for (int i = 0; i < kRecords; ++i)
            SaveController::GetSaveObject<Brightwell::SimpleIntSave>("Variable:counter" + std::to_string(i))->value = i;
        ok_ = SaveController::ForceSave();  // so every timed write also keeps a backup
    }
    // Write options, save state and data folder are process-wide, so they are put back for the
    // next benchmark. world_ is destroyed only after this body has run.
    ~SaveBenchWorld() {
        SaveController::Reset();
        SaveController::SetWriteOptions({});
        Brightwell::Tween::ResetState();
        engine::DataFolder::Reset();
        // With an error_code a failed delete does not throw; an exception leaving a destructor
        // would end the program.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    bool ok() const { return ok_; }
    // Needs a file on disk: file_size throws when the path does not exist, so the benchmarks check
    // ok() first.
    std::size_t FileSize() const { return static_cast<std::size_t>(fs::file_size(SaveController::SavePath())); }

private:
    engine::World world_;
    fs::path dir_;
    bool ok_ = false;
};

void Write(benchmark::State& state, bool sync) {
    SaveBenchWorld w(sync);
    if (!w.ok()) return state.SkipWithError("the first write failed");
    for (auto _ : state)
        if (!SaveController::ForceSave()) return state.SkipWithError("a write failed");
    // The last file's size stands for every pass, as the counters do not change between writes:
    // 200 iterations of a 50,000 byte file would count as 10,000,000 bytes.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * w.FileSize()));
}

void BM_SaveWrite1000(benchmark::State& state) { Write(state, false); }
void BM_SaveWrite1000Synced(benchmark::State& state) { Write(state, true); }

void BM_SaveReadValidate1000(benchmark::State& state) {
    SaveBenchWorld w(false);
    if (!w.ok()) return state.SkipWithError("the write failed");
    const fs::path path = SaveController::SavePath();
    for (auto _ : state) {
        std::optional<std::string> bytes = engine::ReadFile(path, Brightwell::SaveFileCodec::MaxFileBytes());
        if (!bytes) return state.SkipWithError("read failed");
        // The span views the string's memory without copying it, so bytes has to outlive the call.
        Brightwell::SaveDecodeResult d =
            Brightwell::SaveFileCodec::Decode(std::as_bytes(std::span(bytes->data(), bytes->size())));
        // ok() comes first because save is dereferenced right after it. A decode that loses
        // records ends the run instead of passing for a fast one.
        if (!d.ok() || d.save->saveObjects.size() != kRecords) return state.SkipWithError("decode failed");
        benchmark::DoNotOptimize(d.save);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * w.FileSize()));
}

}  // namespace

BENCHMARK(BM_SaveWrite1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveWrite1000Synced)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveReadValidate1000)->Unit(benchmark::kMicrosecond);
