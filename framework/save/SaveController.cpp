#include "framework/save/SaveController.h"

#include <fmt/format.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <mutex>
#include <optional>
#include <set>
#include <span>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/FileWriteQueue.h"
#include "engine/storage/Prefs.h"
#include "framework/save/SaveFileCodec.h"
#include "framework/save/SaveRecordRegistry.h"
#include "framework/tween/Tween.h"

namespace Brightwell {

namespace fs = std::filesystem;
using engine::Log;

namespace {

struct State {
    std::unique_ptr<GlobalSave> globalSave;
    bool isSaveLoaded = false;
    bool isSaveRequired = false;
    fs::path savePath;
    // False while "save" on disk failed validation and could not be set aside: the next write
    // must not rotate it into "save.bak" over a good backup.
    bool keepBackupOnWrite = true;
    std::vector<engine::RoutineHandle> autosaves;
    bool writesBlocked = false;
    // The kinds of write failure reported since the last good write: a full disk is said once,
    // not at every autosave.
    std::set<std::string> reportedFailures;
};

State& S() {
    static State state;
    return state;
}

std::string NotWritten(const fs::path& path, const engine::AtomicWriteFailure& failure) {
    return fmt::format("{} was not written: {} ({} is kept as it was)", path.string(), failure.Kind(),
                       path.filename().string());
}

// Each kind of failure is reported once until a write goes through again; the dirty flag
// stays set, so the next autosave tries again.
bool NotSaved(const std::string& kind, const std::string& line) {
    if (S().reportedFailures.insert(kind).second) Log::ErrorF("[Save Controller]: Game is not saved: {}", line);
    return false;
}

// How the last queued write went, told by the writer thread and taken by the next save.
struct QueuedOutcome {
    std::mutex mutex;
    bool any = false;
    bool ok = false;
    std::string kind;
    std::string line;
};

QueuedOutcome& Outcome() {
    static QueuedOutcome outcome;
    return outcome;
}

// A failure of a write that was queued is reported once per kind and makes the next autosave
// try again, as a failure at once would have.
void TakeQueuedOutcome() {
    State& s = S();
    QueuedOutcome& o = Outcome();
    std::lock_guard lock(o.mutex);
    if (!o.any) return;
    o.any = false;
    if (o.ok) {
        s.reportedFailures.clear();
        return;
    }
    s.isSaveRequired = true;
    NotSaved(o.kind, o.line);
}

std::string& CurrentBuildId() {
    static std::string id;
    return id;
}

engine::AtomicWriteOptions& WriteOptions() {
    static engine::AtomicWriteOptions options;
    return options;
}

std::function<void(std::string_view)>& MomentHook() {
    static std::function<void(std::string_view)> hook;
    return hook;
}

void Moment(std::string_view moment) {
    if (MomentHook()) MomentHook()(moment);
}

enum class FileState { Missing, Good, Bad };

struct ReadAttempt {
    FileState state = FileState::Missing;
    std::unique_ptr<GlobalSave> save;
    std::string bytes;  // the file as read, when Good
    std::string error;
};

ReadAttempt TryRead(const fs::path& path) {
    ReadAttempt a;
    engine::ReadFileError err = engine::ReadFileError::None;
    const std::optional<std::string> bytes = engine::ReadFile(path, SaveFileCodec::MaxFileBytes(), &err);
    if (!bytes) {
        if (err == engine::ReadFileError::Missing) return a;
        a.state = FileState::Bad;
        a.error = err == engine::ReadFileError::TooLarge     ? "the file is too large"
                  : err == engine::ReadFileError::NotRegular ? "it is not a regular file"
                                                             : "the file cannot be read";
        return a;
    }
    SaveDecodeResult r = SaveFileCodec::Decode(std::as_bytes(std::span(bytes->data(), bytes->size())));
    if (!r.ok()) {
        a.state = FileState::Bad;
        a.error = std::move(r.error);
        return a;
    }
    a.state = FileState::Good;
    a.save = std::move(r.save);
    a.bytes = std::move(*bytes);
    return a;
}

// Moves a file to "<save>.<kind>-<n>" with the first n not taken. A hard link refuses an
// existing name atomically, so an earlier file set aside is never overwritten.
std::optional<fs::path> SetAside(const fs::path& file, const fs::path& savePath, std::string_view kind) {
    constexpr int kMaxNames = 1000;
    std::error_code ec;
    for (int n = 1; n <= kMaxNames; ++n) {
        fs::path target = savePath;
        target += fmt::format(".{}-{}", kind, n);
        if (::link(file.c_str(), target.c_str()) == 0) {
            fs::remove(file, ec);
            return target;
        }
        if (errno == EEXIST) continue;
        // No hard links on this file system: check, then rename.
        if (fs::exists(target, ec)) continue;
        fs::rename(file, target, ec);
        if (!ec) return target;
        Log::ErrorF("[Save Controller]: {} cannot be set aside: {}", file.string(), ec.message());
        return std::nullopt;
    }
    Log::ErrorF("[Save Controller]: {} cannot be set aside: every name up to {}-{} is taken", file.string(), kind,
                kMaxNames);
    return std::nullopt;
}

void ResolveSavePath() {
    State& s = S();
    if (!s.savePath.empty()) return;
    const fs::path folder = engine::DataFolder::Path();  // logs when there is none
    if (!folder.empty()) s.savePath = folder / SaveController::kSaveFileName;
}

struct Loaded {
    std::unique_ptr<GlobalSave> save;
    fs::path from;          // the file it came from
    std::string bytes;      // that file's bytes
    bool restored = false;  // it is the backup, and "save" is gone or damaged
};

// Reads "save", falling back to "save.bak" when "save" is damaged or missing. No save when
// neither is usable.
Loaded ReadSaveOrBackup() {
    State& s = S();
    Loaded out;
    if (s.savePath.empty()) return out;
    ReadAttempt a = TryRead(s.savePath);
    if (a.state == FileState::Good) {
        out.save = std::move(a.save);
        out.from = s.savePath;
        out.bytes = std::move(a.bytes);
        return out;
    }
    const fs::path bak = engine::BackupPathFor(s.savePath);
    if (a.state == FileState::Bad) {
        Log::ErrorF("[Save Controller]: {} cannot be read: {}", s.savePath.string(), a.error);
        if (std::optional<fs::path> kept = SetAside(s.savePath, s.savePath, "bad"))
            Log::WarningF("[Save Controller]: The unreadable file is kept as {}", kept->string());
        else s.keepBackupOnWrite = false;
    }

    // A missing "save" beside a good backup is a save lost between the two (a crash right after
    // a restore, a file removed by hand): the backup is the progress, not a fresh start.
    ReadAttempt b = TryRead(bak);
    if (b.state == FileState::Good) {
        if (a.state == FileState::Missing)
            Log::WarningF("[Save Controller]: {} is missing; save is restored from {}", s.savePath.string(),
                          bak.string());
        else Log::WarningF("[Save Controller]: Save is restored from {}", bak.string());
        out.save = std::move(b.save);
        out.from = bak;
        out.bytes = std::move(b.bytes);
        out.restored = true;
        return out;
    }
    if (b.state == FileState::Bad) {
        Log::ErrorF("[Save Controller]: {} cannot be read: {}", bak.string(), b.error);
        if (std::optional<fs::path> kept = SetAside(bak, s.savePath, "bad"))
            Log::WarningF("[Save Controller]: The unreadable file is kept as {}", kept->string());
    }
    return out;
}

// The restored backup becomes "save" at once: until it does, the only copy of the progress is
// the backup, and the next start would find no save; the second write after that would rotate
// a fresh game over it. The bytes are the backup's own, so nothing new goes to disk.
void WriteBack(const Loaded& loaded) {
    State& s = S();
    Moment("restored");
    if (s.writesBlocked) return;
    engine::AtomicWriteOptions options = WriteOptions();
    // "save" is gone or is the damaged file that could not be set aside: nothing to keep.
    options.keepBackup = false;
    engine::AtomicWriteFailure failure;
    if (!engine::WriteFileAtomic(s.savePath, loaded.bytes, options, &failure)) {
        Log::ErrorF("[Save Controller]: The restored save is not written back to {}: {} ({} is kept)",
                    s.savePath.string(), failure.Kind(), loaded.from.string());
        return;
    }
    s.keepBackupOnWrite = true;
    Log::InfoF("[Save Controller]: The restored save is written back to {}", s.savePath.string());
}

void Load(float startTime) {
    State& s = S();
    s.keepBackupOnWrite = true;
    Loaded loaded = ReadSaveOrBackup();
    std::unique_ptr<GlobalSave> save = std::move(loaded.save);
    if (save && save->buildId != CurrentBuildId()) {
        // Another build's progress is dropped, as designed, but its file is kept.
        SetAside(loaded.from, s.savePath, "foreign");
        save.reset();
    }
    if (save && loaded.restored) WriteBack(loaded);
    if (!save) {
        save = std::make_unique<GlobalSave>();
        save->buildId = CurrentBuildId();
    }
    save->Init(startTime);
    s.globalSave = std::move(save);
    Log::Info("[Save Controller]: Save is loaded!");
    s.isSaveLoaded = true;
}

void StartClear(float startTime) {
    State& s = S();
    auto save = std::make_unique<GlobalSave>();
    save->Init(startTime);
    save->buildId = CurrentBuildId();
    s.globalSave = std::move(save);
    // The file on disk was never checked; only a whole one may become the backup.
    s.keepBackupOnWrite = s.savePath.empty() || TryRead(s.savePath).state != FileState::Bad;
    Log::Info("[Save Controller]: Created clear save!");
    s.isSaveLoaded = true;
}

bool Write() {
    State& s = S();
    TakeQueuedOutcome();
    if (s.writesBlocked) {
        Log::Warning("[Save Controller]: Game is not saved: the account is being deleted");
        return false;
    }
    GlobalSave* save = s.isSaveLoaded ? s.globalSave.get() : nullptr;
    if (!save) {
        Log::Error("Save controller has not been initialized");
        return false;
    }
    save->Flush(SaveDateTime::Now());
    // Not const: a queued write takes the bytes.
    SaveEncodeResult encoded = SaveFileCodec::Encode(*save);
    if (!encoded.ok()) return NotSaved("encode: " + encoded.error, encoded.error);
    if (s.savePath.empty()) {
        Log::Error("[Save Controller]: Game is not saved: there is no data folder");
        return false;
    }
    engine::AtomicWriteOptions options = WriteOptions();
    options.keepBackup = s.keepBackupOnWrite;
    // Written off the frame while the game runs; not while the file on disk is bad (the next
    // write decides on the backup from this one's result) or a test stops writes part way.
    if (engine::FileWriteQueue::Queued() && s.keepBackupOnWrite && !options.faultInjector) {
        s.isSaveRequired = false;
        engine::FileWriteQueue::Write([path = s.savePath, bytes = std::move(encoded.bytes), options] {
            engine::AtomicWriteFailure failure;
            const bool ok = engine::WriteFileAtomic(path, std::span<const std::byte>(bytes), options, &failure);
            QueuedOutcome& o = Outcome();
            std::lock_guard lock(o.mutex);
            o.any = true;
            o.ok = ok;
            if (ok) {
                Log::Info("[Save Controller]: Game is saved!");
                return true;
            }
            o.kind = failure.Kind();
            o.line = NotWritten(path, failure);
            return false;
        });
        return true;
    }
    engine::AtomicWriteFailure failure;
    if (!engine::WriteFileAtomic(s.savePath, std::span<const std::byte>(encoded.bytes), options, &failure)) {
        return NotSaved(failure.Kind(), NotWritten(s.savePath, failure));
    }
    s.keepBackupOnWrite = true;
    s.reportedFailures.clear();
    Log::Info("[Save Controller]: Game is saved!");
    s.isSaveRequired = false;
    return true;
}

}  // namespace

GlobalSave* SaveController::LoadedSave() {
    State& s = S();
    if (!s.isSaveLoaded || !s.globalSave) {
        Log::Error("Save controller has not been initialized");
        return nullptr;
    }
    return s.globalSave.get();
}

void SaveController::ThrowTypeError(std::int32_t hash, const ISaveObject& found, const std::type_info& wanted) {
    throw SaveObjectTypeError(fmt::format("[Save Controller]: Save object {} is a {}, not a {}", hash,
                                          SaveRecordRegistry::TypeNameOf(found),
                                          SaveRecordRegistry::TypeNameOf(std::type_index(wanted))));
}

void SaveController::Initialise(float startTime, bool startClear) {
    RegisterSaveRecordTypes();
    ResolveSavePath();
    if (startClear) StartClear(startTime);
    else if (!S().isSaveLoaded) Load(startTime);
    engine::RoutineHandle handle = Tween::InvokeCoroutine(AutoSave());
    if (handle) S().autosaves.push_back(std::move(handle));
}

engine::Routine SaveController::AutoSave() {
    for (;;) {
        co_await engine::Wait::Seconds(kSaveDelay);
        Save();
    }
}

void SaveController::MarkAsSaveIsRequired() { S().isSaveRequired = true; }

void SaveController::BlockWrites() {
    if (S().writesBlocked) return;
    S().writesBlocked = true;
    // A save still on its way must land before whatever the block is for (deleting the files).
    engine::FileWriteQueue::Flush();
    Log::Info("[Save Controller]: Saving is blocked for the rest of this run");
}

bool SaveController::WritesBlocked() { return S().writesBlocked; }

bool SaveController::Save() {
    TakeQueuedOutcome();
    if (!S().isSaveRequired) return true;
    return Write();
}

bool SaveController::ForceSave() { return Write(); }

void SaveController::SaveAllNow() {
    ForceSave();
    engine::Prefs::Save();
    engine::FileWriteQueue::Flush();
}

void SaveController::UpdateTime(float time) {
    if (GlobalSave* save = LoadedSave()) save->SetTime(time);
}

float SaveController::GameTime() {
    GlobalSave* save = LoadedSave();
    return save ? save->GameTime() : 0.0f;
}

SaveDateTime SaveController::LastExitTime() {
    GlobalSave* save = LoadedSave();
    return save ? save->lastExitTime : SaveDateTime{};
}

int SaveController::LevelId() {
    GlobalSave* save = LoadedSave();
    return save ? save->levelId : 0;
}

void SaveController::SetLevelId(int levelId) {
    if (GlobalSave* save = LoadedSave()) save->levelId = levelId;
}

void SaveController::Info() {
    GlobalSave* save = LoadedSave();
    if (!save) return;
    for (const std::shared_ptr<SavedDataContainer>& c : save->saveObjectsList) {
        if (!c) continue;
        Log::InfoF("Hash: {}", c->hash);
        Log::InfoF("Save Object: {}", c->saveObject ? c->saveObject->ToString() : std::string());
    }
}

void SaveController::DevAllowRV() {
    if (GlobalSave* save = LoadedSave()) save->DevSetMaxGameTime();
}

void SaveController::DevDisableRV() {
    if (GlobalSave* save = LoadedSave()) save->DevSetMinTime();
}

void SaveController::SetBuildId(std::string buildId) { CurrentBuildId() = std::move(buildId); }
const std::string& SaveController::BuildId() { return CurrentBuildId(); }

bool SaveController::IsSaveLoaded() { return S().isSaveLoaded; }
bool SaveController::IsSaveRequired() { return S().isSaveRequired; }
GlobalSave* SaveController::Global() { return S().isSaveLoaded ? S().globalSave.get() : nullptr; }
const fs::path& SaveController::SavePath() { return S().savePath; }

void SaveController::SetWriteOptions(engine::AtomicWriteOptions options) { WriteOptions() = std::move(options); }

void SaveController::SetMomentHook(std::function<void(std::string_view moment)> hook) {
    MomentHook() = std::move(hook);
}

namespace {
// What the app or a test chose for this run: the build's id and how files are written.
const bool kSettingsRegistered = engine::ProcessState::Register(
    "SaveController settings",
    [] {
        SaveController::SetBuildId({});
        SaveController::SetWriteOptions({});
    },
    engine::ProcessState::Services);
}  // namespace

void SaveController::Reset() {
    engine::FileWriteQueue::Flush();
    {
        QueuedOutcome& o = Outcome();
        std::lock_guard lock(o.mutex);
        o.any = false;
    }
    State& s = S();
    for (const engine::RoutineHandle& h : s.autosaves)
        if (h.IsRunning()) Tween::StopCustomCoroutine(h);
    s = State{};
}

namespace {
const bool kStateRegistered =
    engine::ProcessState::Register("SaveController", &SaveController::Reset, engine::ProcessState::Services);
}  // namespace

}  // namespace Brightwell
