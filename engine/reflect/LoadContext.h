#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class Object;

// JSON pointer of a member or element below `parent` ("/objects/0/name").
std::string JsonPathKey(const std::string& parent, std::string_view key);
// Append "/<key>" (escaped) or "/<index>" to `path`: a reused buffer spares building a string
// for every member read.
void AppendPathKey(std::string& path, std::string_view key);
void AppendPathIndex(std::string& path, size_t index);
std::string JsonPathIndex(const std::string& parent, size_t index);

// Parses JSON without letting an exception out; on failure `what` says where and why.
bool ParseJsonText(std::string_view text, nlohmann::json& out, std::string& what);

// The registered name of a component or data asset type, else its C++ name.
std::string DisplayTypeName(const std::type_info& type);

// State of reading one file: the first error (later ones are usually follow-ups, so only the
// first is kept), the file's local ids, and the references waiting for the whole file.
class LoadContext {
public:
    // `sceneObjects`: the file builds scene objects, so Ref<> fields are allowed.
    LoadContext(std::string file, bool sceneObjects, const LoadContext* outer = nullptr);

    const std::string& File() const { return file_; }
    bool Failed() const { return failed_; }
    // Keeps the first failure only.
    void Fail(const std::string& jsonPath, std::string_view what);
    // "<file>: <json path>: <what is wrong>".
    const std::string& Error() const { return error_; }

    bool AllowsSceneRefs() const { return sceneObjects_; }
    // The file that included this one (a template instance), or null.
    const LoadContext* Outer() const { return outer_; }

    // Local ids: objects and components share one id space per file.
    bool AddId(int64_t id, Object* target, const std::string& jsonPath);
    Object* FindId(int64_t id) const;

    // `assign` gets the target (never null) and returns an error text or "".
    using Assign = std::function<std::string(Object*)>;
    void AddPendingRef(std::string jsonPath, int64_t id, Assign assign);
    // Resolves every pending reference; false (and Failed) on the first that can't be.
    bool ResolveRefs();

private:
    struct IdEntry {
        Object* target;
        size_t pathStart, pathLength;  // in idPaths_
    };
    struct PendingRef {
        std::string path;
        int64_t id;
        Assign assign;
    };
    std::string file_;
    bool sceneObjects_;
    const LoadContext* outer_;
    bool failed_ = false;
    std::string error_;
    std::unordered_map<int64_t, IdEntry> ids_;
    std::string idPaths_;  // every id's path one after another: ids are many, their paths rarely read
    std::vector<PendingRef> pending_;
};

}  // namespace engine
