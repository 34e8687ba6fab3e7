/*
 * Deletes the save and preference files once per run, then asks the application to quit. Erase
 * sets a flag, runs the registered hooks, empties and blocks the preferences, and removes what
 * FilesToErase lists in the preferences folder and the data folder. Hooks, extra names and the
 * flag share one state behind a mutex; a hook added after Erase has copied the list does not run.
 */
#include "kits/android/LocalAccountEraser.h"

#include <algorithm>
#include <mutex>
#include <system_error>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Prefs.h"

namespace kits {
namespace fs = std::filesystem;

namespace {

struct EraserState {
    std::mutex mutex;
    std::vector<std::pair<int, LocalAccountEraser::Hook>> hooks;
    std::vector<std::string> extraNames;
    int nextId = 0;
    bool erased = false;
};

EraserState& State() {
    static EraserState s;
    return s;
}

bool Matches(const std::string& name, const std::vector<std::string>& extra) {
    static const char* const kExact[] = {"save",       "save.bak",       "save.tmp",
                                         "prefs.json", "prefs.json.bak", "prefs.json.tmp"};
    static const char* const kPrefixes[] = {"save.bad-", "save.foreign-", "prefs.json.bad-"};
    for (const char* e : kExact)
        if (name == e) return true;
    // The text after the prefix must not be empty: "save.bad-1" matches, "save.bad-" alone does
    // not.
    for (const char* p : kPrefixes)
        if (name.rfind(p, 0) == 0 && name.size() > std::char_traits<char>::length(p)) return true;
    return std::find(extra.begin(), extra.end(), name) != extra.end();
}

}  // namespace

int LocalAccountEraser::AddBeforeEraseHook(Hook hook) {
    EraserState& s = State();
    std::lock_guard lock(s.mutex);
    // Ids count up from 1, so a caller can keep 0 for no hook.
    const int id = ++s.nextId;
    s.hooks.emplace_back(id, std::move(hook));
    return id;
}

void LocalAccountEraser::RemoveBeforeEraseHook(int id) {
    EraserState& s = State();
    std::lock_guard lock(s.mutex);
    std::erase_if(s.hooks, [id](const auto& h) { return h.first == id; });
}

void LocalAccountEraser::AddFileName(std::string name) {
    EraserState& s = State();
    std::lock_guard lock(s.mutex);
    // Names are compared with bare file names, so one with a slash could not match; an empty one
    // is dropped too.
    if (name.empty() || name.find('/') != std::string::npos) return;
    if (std::find(s.extraNames.begin(), s.extraNames.end(), name) == s.extraNames.end())
        s.extraNames.push_back(std::move(name));
}

bool LocalAccountEraser::HasErased() {
    EraserState& s = State();
    std::lock_guard lock(s.mutex);
    return s.erased;
}

std::vector<fs::path> LocalAccountEraser::FilesToErase(const fs::path& folder) {
    std::vector<std::string> extra;
    {
        EraserState& s = State();
        std::lock_guard lock(s.mutex);
        // Copied so the lock is not held while the disk is read.
        extra = s.extraNames;
    }
    std::vector<fs::path> out;
    std::error_code ec;
    if (folder.empty() || !fs::is_directory(folder, ec)) return out;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeEc;
        // is_regular_file follows links and is_symlink does not, so a link with a missing target
        // is listed too; removing it deletes the link, not what it points to.
        if (!it->is_regular_file(typeEc) && !it->is_symlink(typeEc)) continue;
        if (Matches(it->path().filename().string(), extra)) out.push_back(it->path());
    }
    std::sort(out.begin(), out.end());
    return out;
}

bool LocalAccountEraser::Erase() {
    std::vector<Hook> hooks;
    {
        EraserState& s = State();
        std::lock_guard lock(s.mutex);
        if (s.erased) {
            engine::Log::Warning("Kit: account deletion is already done in this run; ignored");
            return false;
        }
        // Set before any work, under the same lock as the test, so a second call, from a hook or
        // another thread, returns false at once.
        s.erased = true;
        // Copied so the hooks run without the lock: a hook that calls AddBeforeEraseHook or
        // HasErased would otherwise lock the mutex twice.
        for (auto& h : s.hooks) hooks.push_back(h.second);
    }
    engine::Log::Info("Kit: deleting the local account: save file and preferences");
    for (Hook& h : hooks)
        if (h) h();

    // Empty the table first (a blocked table refuses even that), then block it for the rest
    // of the run so nothing writes the file again before the game has quit.
    engine::Prefs::SetWriteBlocked(false);
    engine::Prefs::DeleteAll();
    engine::Prefs::SetWriteBlocked(true);

    std::vector<fs::path> folders;
    const fs::path prefsFolder = engine::Prefs::FilePath().parent_path();
    if (!prefsFolder.empty()) folders.push_back(prefsFolder);
    const fs::path dataFolder = engine::DataFolder::Path();
    if (!dataFolder.empty() && std::find(folders.begin(), folders.end(), dataFolder) == folders.end())
        folders.push_back(dataFolder);
    int deleted = 0;
    for (const fs::path& folder : folders)
        for (const fs::path& file : FilesToErase(folder)) {
            std::error_code ec;
            // A file already gone gives false with no error, so it is neither counted nor logged.
            if (fs::remove(file, ec)) ++deleted;
            else if (ec) engine::Log::ErrorF("Kit: cannot delete {}: {}", file.string(), ec.message());
        }
    engine::Log::InfoF("Kit: account deleted ({} files)", deleted);
    engine::Application::RequestQuit("account deleted");
    return true;
}

void LocalAccountEraser::ResetForTests() {
    EraserState& s = State();
    std::lock_guard lock(s.mutex);
    // Hooks and extra names stay registered; only the flag is cleared, so Erase can run again.
    s.erased = false;
}

namespace {
const bool kStateRegistered = engine::ProcessState::Register("LocalAccountEraser", &LocalAccountEraser::ResetForTests,
                                                             engine::ProcessState::Platform);
}  // namespace

}  // namespace kits
