/*
 * Holds what the reading of one file shares: JSON path building, parsing, type names for messages,
 * and the LoadContext itself. While the file is read, AddId records each object or component under
 * its id and AddPendingRef queues references, which may point forward to ids not yet seen.
 * ResolveRefs then looks up each queued id and runs its assign callback, so it has to come after
 * the last AddId. The first Fail sticks, and it stops the resolving too.
 */
#include "engine/reflect/LoadContext.h"

#include <cxxabi.h>

#include <cstdlib>
#include <cstring>
#include <memory>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/reflect/DataAssetRegistry.h"

namespace engine {

// Escapes as JSON Pointer demands, so a slash within a key can't pass for a separator: key "a/b~c"
// is appended as "/a~1b~0c".
void AppendPathKey(std::string& path, std::string_view key) {
    const char* run = key.data();
    const char* const end = run + key.size();
    const char* c = run;
    while (c != end && *c != '~' && *c != '/') ++c;
    // The usual key needs no escape: one append with its slash.
    if (c == end && key.size() < 64) {
        char slashed[65];
        slashed[0] = '/';
        std::memcpy(slashed + 1, key.data(), key.size());
        path.append(slashed, key.size() + 1);
        return;
    }
    path += '/';
    // run marks the start of the stretch not yet copied; each escaped character flushes it and
    // moves run just past itself.
    for (c = run; c != end; ++c) {
        if (*c != '~' && *c != '/') continue;
        path.append(run, c);
        path += *c == '~' ? "~0" : "~1";
        run = c + 1;
    }
    path.append(run, end);
}

// Digits are written backwards from the buffer's end, lowest first. The do-while makes index 0
// yield "/0" instead of a bare slash, and 24 characters hold the 20 digits of the largest 64-bit
// value.
void AppendPathIndex(std::string& path, size_t index) {
    path += '/';
    char digits[24];
    char* first = digits + sizeof digits;
    do {
        *--first = static_cast<char>('0' + index % 10);
        index /= 10;
    } while (index != 0);
    path.append(first, digits + sizeof digits);
}

std::string JsonPathKey(const std::string& parent, std::string_view key) {
    std::string out;
    out.reserve(parent.size() + key.size() + 1);
    out.append(parent);
    AppendPathKey(out, key);
    return out;
}

std::string JsonPathIndex(const std::string& parent, size_t index) {
    std::string out;
    out.reserve(parent.size() + 8);
    out.append(parent);
    AppendPathIndex(out, index);
    return out;
}

// On failure out is set to null, so no earlier content survives in it.
bool ParseJsonText(std::string_view text, nlohmann::json& out, std::string& what) {
    try {
        out = nlohmann::json::parse(text.begin(), text.end());
        return true;
    } catch (const nlohmann::json::exception& e) {
        // Drop the library's "[json.exception.parse_error.101] " prefix.
        std::string_view msg = e.what();
        if (!msg.empty() && msg.front() == '[')
            if (size_t close = msg.find("] "); close != std::string_view::npos) msg.remove_prefix(close + 2);
        what = fmt::format("malformed JSON: {}", msg);
    } catch (const std::exception& e) {
        what = fmt::format("can't parse: {}", e.what());
    }
    out = nullptr;
    return false;
}

std::string DisplayTypeName(const std::type_info& type) {
    if (type == typeid(GameObject)) return "GameObject";
    if (type == typeid(Transform)) return "Transform";
    if (const auto* e = ComponentRegistry::Find(std::type_index(type))) return e->name;
    if (const auto* e = DataAssetRegistry::Find(std::type_index(type))) return e->name;
    int status = 0;
    // __cxa_demangle returns a malloc'd buffer, hence std::free as the deleter; if it fails, the
    // raw type.name() is used.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

LoadContext::LoadContext(std::string file, bool sceneObjects, const LoadContext* outer)
    : file_(std::move(file)), sceneObjects_(sceneObjects), outer_(outer) {}

// An empty path means the document's root and is printed as "/".
void LoadContext::Fail(const std::string& jsonPath, std::string_view what) {
    if (failed_) return;
    failed_ = true;
    error_ = fmt::format("{}: {}: {}", file_, jsonPath.empty() ? "/" : jsonPath, what);
}

bool LoadContext::AddId(int64_t id, Object* target, const std::string& jsonPath) {
    // The entry stores an offset and length, as appending to idPaths_ may move its text. If the
    // first path is "/objects/0/id", it takes start 0 and length 13, and the next id starts at 13.
    // A duplicate leaves the first entry in place and appends nothing.
    auto [it, added] = ids_.try_emplace(id, IdEntry{target, idPaths_.size(), jsonPath.size()});
    if (!added) {
        const std::string_view first(idPaths_.data() + it->second.pathStart, it->second.pathLength);
        Fail(jsonPath, fmt::format("duplicate id {} (first used at {})", id, first));
        return false;
    }
    idPaths_ += jsonPath;
    return true;
}

Object* LoadContext::FindId(int64_t id) const {
    auto it = ids_.find(id);
    return it == ids_.end() ? nullptr : it->second.target;
}

// ReadRef's callback holds the address of the field itself, so the record must not move or be
// freed before ResolveRefs. That is why ReadValue sizes a vector before reading its elements.
void LoadContext::AddPendingRef(std::string jsonPath, int64_t id, Assign assign) {
    pending_.push_back({std::move(jsonPath), id, std::move(assign)});
}

// Runs in the order the references were added; those before a failing one have already been
// assigned. The queue is emptied even on failure, which drops the field addresses held by the
// callbacks.
bool LoadContext::ResolveRefs() {
    for (const PendingRef& p : pending_) {
        if (failed_) break;
        Object* target = FindId(p.id);
        if (!target) {
            Fail(p.path, fmt::format("dangling reference: no object or component has id {}", p.id));
            break;
        }
        if (std::string error = p.assign(target); !error.empty()) {
            Fail(p.path, fmt::format("reference to id {}: {}", p.id, error));
            break;
        }
    }
    pending_.clear();
    return !failed_;
}

}  // namespace engine
