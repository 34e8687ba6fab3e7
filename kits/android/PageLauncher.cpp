/*
 * Turns a page name into an address or an absolute file path and starts an external program on it.
 * Open first calls Resolve, which refuses unsuitable targets, and then passes the opener and the
 * result to a replaceable spawner, SpawnDetached by default. Errors travel back as errno values
 * and end up in the log and in a false result.
 */
#include "kits/android/PageLauncher.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <thread>

#include "engine/core/Log.h"

extern char** environ;

namespace kits {
namespace fs = std::filesystem;

namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

bool HasControlOrSpace(std::string_view text) {
    // Read as unsigned, since with a signed char the bytes of UTF-8 letters would be negative and
    // count as control characters.
    for (unsigned char c : text)
        if (c <= 0x20 || c == 0x7f) return true;
    return false;
}

}  // namespace

PageLauncher::PageLauncher(std::string opener) : opener_(std::move(opener)), spawner_(&PageLauncher::SpawnDetached) {}

std::optional<std::string> PageLauncher::Resolve(std::string_view target, const fs::path& baseFolder) {
    if (target.empty()) {
        engine::Log::Warning("Kit: no page to open");
        return std::nullopt;
    }
    if (StartsWithNoCase(target, "http://") || StartsWithNoCase(target, "https://")) {
        const size_t hostStart = target.find("://") + 3;
        if (hostStart >= target.size() || HasControlOrSpace(target)) {
            engine::Log::WarningF("Kit: '{}' is not a web address; not opened", target);
            return std::nullopt;
        }
        return std::string(target);
    }
    // Another scheme must not fall through to the file branch, and a zero byte would cut the path
    // short once it is passed as a C string.
    if (target.find("://") != std::string_view::npos || target.find('\0') != std::string_view::npos) {
        engine::Log::WarningF("Kit: only http, https and local files are opened; '{}' is not", target);
        return std::nullopt;
    }
    fs::path file(target);
    if (file.is_relative()) file = baseFolder / file;
    std::error_code ec;
    fs::path absolute = fs::absolute(file, ec);
    // A folder fails this test as well as a missing file.
    if (ec || !fs::is_regular_file(absolute, ec)) {
        engine::Log::WarningF("Kit: page file {} does not exist; not opened", file.string());
        return std::nullopt;
    }
    // An absolute path never starts with '-', so the opener cannot take it for an option.
    return absolute.lexically_normal().string();
}

bool PageLauncher::Open(std::string_view target, const fs::path& baseFolder) {
    std::optional<std::string> resolved = Resolve(target, baseFolder);
    if (!resolved) return false;
    // An empty spawner is reported as ENOSYS instead of being called, which would throw.
    const int error = spawner_ ? spawner_({opener_, *resolved}) : ENOSYS;
    if (error != 0) {
        engine::Log::WarningF("Kit: cannot start {} to open {}: {}; nothing opened", opener_, *resolved,
                              std::generic_category().message(error));
        return false;
    }
    engine::Log::InfoF("Kit: opened {}", *resolved);
    return true;
}

int PageLauncher::SpawnDetached(const std::vector<std::string>& argv) {
    if (argv.empty()) return EINVAL;
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    // The pointers borrow the strings of `argv`, which outlive the spawn call; the list has to end
    // with a null pointer.
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    // Searches PATH for the program and returns the error number directly, not through errno.
    const int rc = posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ);
    if (rc != 0) return rc;
    // The opener hands the page to the browser and ends; reap it so it leaves no zombie.
    std::thread([pid] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    // Zero means that the program started; its exit status is not examined.
    return 0;
}

}  // namespace kits
