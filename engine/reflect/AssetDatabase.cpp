/*
 * Turns the paths used in data into file paths below one root folder, and reads or tests the files
 * there. ReadText and Exists both send the path through CheckPath first and only then join it to
 * the root with FullPath, which does no checking itself. The root is one process-wide string;
 * changing it clears the asset caches, whose keys are paths relative to it.
 */
#include "engine/reflect/AssetDatabase.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/reflect/Assets.h"

namespace engine {

namespace {
std::string& RootStorage() {
    static std::string root = "data";
    return root;
}
}  // namespace

void AssetDatabase::SetRoot(std::string folder) {
    RootStorage() = std::move(folder);
    Assets::Clear();
}

const std::string& AssetDatabase::Root() { return RootStorage(); }

std::string AssetDatabase::CheckPath(std::string_view path) {
    if (path.empty()) return "empty path";
    if (path.front() == '/') return "absolute paths are not allowed in data";
    for (char c : path) {
        if (c == '\\') return "use '/' in data paths";
        if (c == '\0') return "path contains a NUL byte";
    }
    size_t start = 0;
    // Takes the parts between slashes: "a/../b" is refused at its second part, "a//b" at an empty
    // one. The <= lets the empty part after a final slash, as in "a/", be seen.
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string_view part =
            path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (part == "..") return "'..' is not allowed in data paths";
        if (part.empty()) return "empty path component";
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return {};
}

std::string AssetDatabase::FullPath(std::string_view path) {
    const std::string& root = Root();
    // With an empty root the path stays relative to the working directory, and back() below needs
    // a non-empty string.
    if (root.empty()) return std::string(path);
    std::string out = root;
    if (out.back() != '/') out += '/';
    out += path;
    return out;
}

bool AssetDatabase::ReadText(std::string_view path, std::string& out, std::string& error) {
    if (std::string why = CheckPath(path); !why.empty()) {
        error = why;
        return false;
    }
    std::string full = FullPath(path);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(full, ec)) {
        error = "no such file";
        return false;
    }
    std::ifstream in(full, std::ios::binary);
    if (!in) {
        error = "can't open the file";
        return false;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) {
        error = "can't read the file";
        return false;
    }
    // Written only on success, so a failed read leaves the caller's text as it was.
    out = std::move(ss).str();
    return true;
}

bool AssetDatabase::Exists(std::string_view path) {
    if (!CheckPath(path).empty()) return false;
    std::error_code ec;
    return std::filesystem::is_regular_file(FullPath(path), ec);
}

}  // namespace engine
