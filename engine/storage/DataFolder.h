#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace engine {

// The persistent data folder: preferences, the save file and the analytics log live here.
// Resolution order: command-line option, HARBOR_FALCON_DATA_DIR, $XDG_DATA_HOME/harbor-falcon,
// $HOME/.local/share/harbor-falcon. Empty variables count as unset, and a relative
// XDG_DATA_HOME is ignored, as the XDG base-directory rules ask.
class DataFolder {
public:
    static constexpr const char* kEnvVar = "HARBOR_FALCON_DATA_DIR";
    static constexpr const char* kFolderName = "harbor-falcon";

    // Reads a variable of the environment; tests pass their own table instead of setenv.
    using EnvLookup = std::function<std::optional<std::string>(const char* name)>;

    // The folder the given option and the environment point at (not created). Empty, with
    // an error logged, when neither the option nor any variable names one.
    static std::filesystem::path Resolve(std::optional<std::string> commandLineOption);
    static std::filesystem::path Resolve(std::optional<std::string> commandLineOption, const EnvLookup& env);

    // Uses `path` from now on; it is created on the next Path().
    static void Set(std::filesystem::path path);

    // The folder, created with its parents on first use (resolved from the environment when
    // nothing was set). Empty, with an error logged, when it cannot be created; the next call
    // tries again.
    static std::filesystem::path Path();

    // Forgets the folder, so the next Path() resolves from the environment again.
    static void Reset();
};

}  // namespace engine
