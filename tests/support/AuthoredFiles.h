#pragma once

// The authored data files, for tests that check every file of a kind: paths relative to the data
// folder, sorted so that every run goes through them in the same order.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace test_support {

// Every JSON file below data/`folder` (below data/ itself when the folder is empty).
inline std::vector<std::string> AuthoredJsonFiles(const std::string& folder = "") {
    std::vector<std::string> found;
    const std::filesystem::path root(HF_SOURCE_DATA);
    for (const auto& e : std::filesystem::recursive_directory_iterator(root / folder))
        if (e.is_regular_file() && e.path().extension() == ".json")
            found.push_back(std::filesystem::relative(e.path(), root).generic_string());
    std::sort(found.begin(), found.end());
    return found;
}

// Every data file whose asset type is `type`.
inline std::vector<std::string> AuthoredAssetsOfType(const std::string& type) {
    std::vector<std::string> found;
    for (const std::string& path : AuthoredJsonFiles()) {
        std::ifstream in(std::filesystem::path(HF_SOURCE_DATA) / path);
        const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
        if (j.is_object() && j.value("type", "") == type) found.push_back(path);
    }
    return found;
}

}  // namespace test_support
