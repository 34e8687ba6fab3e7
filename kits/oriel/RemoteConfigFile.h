#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kits::oriel {

using RemoteVariables = std::map<std::string, std::int32_t, std::less<>>;

// The remote-configuration file of the desktop stand-in: one flat JSON object of integer
// variables, {"I_FIRST_IS": 60, "I_BOAT_A_LEVELTWO": 40}. It comes from outside the game, so
// it is read defensively and without building a tree: a document that is not such an object
// (bad JSON, another top-level value, nesting deeper than kMaxDepth, over the limits) is
// refused whole; within a good object, a member that is not a 32-bit integer is skipped with
// a warning, and a repeated key keeps its last value.
struct RemoteConfigFile {
    static constexpr std::size_t kMaxBytes = 1u << 20;
    static constexpr std::size_t kMaxVariables = 4096;
    static constexpr std::size_t kMaxKeyBytes = 256;
    static constexpr int kMaxDepth = 32;

    struct Result {
        RemoteVariables variables;
        std::vector<std::string> warnings;  // the skipped members
    };

    // Nullopt when the document is refused; `error` (optional) gets the reason.
    static std::optional<Result> Parse(std::string_view text, std::string* error = nullptr);

    // Reads and parses the file, logging every warning and a refusal (with the file's name).
    // An empty path or a missing file is no remote configuration: an empty table, no log.
    static RemoteVariables Load(const std::filesystem::path& path);
};

}  // namespace kits::oriel
