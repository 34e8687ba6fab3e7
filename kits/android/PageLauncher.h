#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kits {

// Opens the kit's web pages (user agreement, privacy policy) in the desktop's browser.
// Only http and https addresses and existing local files are opened, and the opener is
// started directly with an argument vector (no shell), so a page name from a configuration
// file cannot run anything. A missing opener is logged and nothing happens.
class PageLauncher {
public:
    // Starts argv[0] with argv; 0 on success, else an errno value.
    using Spawner = std::function<int(const std::vector<std::string>& argv)>;

    explicit PageLauncher(std::string opener = "xdg-open");

    // The target as it is handed to the opener: the address itself, or the file's absolute
    // path (relative paths resolve below `baseFolder`). Nullopt, with the reason logged, for
    // anything else.
    static std::optional<std::string> Resolve(std::string_view target, const std::filesystem::path& baseFolder);

    bool Open(std::string_view target, const std::filesystem::path& baseFolder);

    void SetSpawner(Spawner spawner) { spawner_ = std::move(spawner); }
    const std::string& Opener() const { return opener_; }

    // posix_spawnp without a shell; the child is reaped in the background.
    static int SpawnDetached(const std::vector<std::string>& argv);

private:
    std::string opener_;
    Spawner spawner_;
};

}  // namespace kits
