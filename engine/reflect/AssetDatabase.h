#pragma once

#include <string>
#include <string_view>

namespace engine {

// The data folder every path in data is relative to. Paths are checked before use: a data file
// must never reach outside the folder, so absolute paths and ".." components are refused.
class AssetDatabase {
public:
    // Changing the root drops every cached asset and template.
    static void SetRoot(std::string folder);
    static const std::string& Root();

    // Empty when the path is acceptable, otherwise why not.
    static std::string CheckPath(std::string_view path);
    static std::string FullPath(std::string_view path);
    // Reads a whole file below the root; false with a reason (no log).
    static bool ReadText(std::string_view path, std::string& out, std::string& error);
    static bool Exists(std::string_view path);
};

}  // namespace engine
