/*
 * Picks the folder for persistent data from an option or the environment, and creates it the first
 * time it is asked for. One mutex-guarded state holds the choice: Set and Reset replace it, while
 * Path fills it in if needed, creates the folder and remembers that it did. Resolve touches none
 * of that state, so Path can call it with the lock held.
 */
#include "engine/storage/DataFolder.h"

#include <cstdlib>
#include <mutex>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

struct State {
    std::mutex mutex;
    fs::path path;
    bool chosen = false;   // path was set or resolved
    bool created = false;  // path exists as a folder
};

State& GetState() {
    static State s;
    return s;
}

std::optional<std::string> NonEmpty(const DataFolder::EnvLookup& env, const char* name) {
    std::optional<std::string> v = env(name);
    if (v && v->empty()) return std::nullopt;
    return v;
}

}  // namespace

fs::path DataFolder::Resolve(std::optional<std::string> commandLineOption) {
    return Resolve(std::move(commandLineOption), [](const char* name) -> std::optional<std::string> {
        const char* v = std::getenv(name);
        if (!v) return std::nullopt;
        return std::string(v);
    });
}

fs::path DataFolder::Resolve(std::optional<std::string> commandLineOption, const EnvLookup& env) {
    // The option and kEnvVar name the folder itself: nothing is appended, and a relative path is
    // accepted.
    if (commandLineOption && !commandLineOption->empty()) return fs::path(*commandLineOption);
    if (auto dir = NonEmpty(env, kEnvVar)) return fs::path(*dir);
    if (auto xdg = NonEmpty(env, "XDG_DATA_HOME")) {
        fs::path p(*xdg);
        // /data gives /data/harbor-falcon, while a relative value such as data falls through to
        // HOME.
        if (p.is_absolute()) return p / kFolderName;
        Log::WarningF("DataFolder: XDG_DATA_HOME is not absolute ({}); ignored", *xdg);
    }
    if (auto home = NonEmpty(env, "HOME")) return fs::path(*home) / ".local" / "share" / kFolderName;
    Log::ErrorF("DataFolder: no data folder: pass one, or set {}, XDG_DATA_HOME or HOME", kEnvVar);
    return {};
}

void DataFolder::Set(fs::path path) {
    State& s = GetState();
    std::lock_guard lock(s.mutex);
    s.path = std::move(path);
    s.chosen = true;
    // The new path may not exist even if the old one did, so the next Path() has to create it.
    s.created = false;
}

fs::path DataFolder::Path() {
    State& s = GetState();
    std::lock_guard lock(s.mutex);
    if (!s.chosen) {
        s.path = Resolve(std::nullopt);
        // An empty result counts as chosen too, so the environment is not read again until Reset.
        s.chosen = true;
    }
    if (s.created) return s.path;
    if (s.path.empty()) {
        Log::Error("DataFolder: no data folder is set");
        return {};
    }
    std::error_code ec;
    fs::create_directories(s.path, ec);
    if (ec || !fs::is_directory(s.path, ec)) {
        Log::ErrorF("DataFolder: cannot create {}: {}", s.path.string(),
                    ec ? ec.message() : std::string("a file of that name is in the way"));
        return {};
    }
    s.created = true;
    return s.path;
}

void DataFolder::Reset() {
    State& s = GetState();
    std::lock_guard lock(s.mutex);
    s.path.clear();
    s.chosen = false;
    s.created = false;
}

namespace {
const bool kStateRegistered =
    engine::ProcessState::Register("DataFolder", &DataFolder::Reset, engine::ProcessState::Platform);
}  // namespace

}  // namespace engine
