#include "engine/reflect/Assets.h"

#include <algorithm>
#include <exception>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/jobs/Jobs.h"
#include "engine/reflect/AssetDatabase.h"
#include "engine/reflect/AssetRef.h"
#include "engine/reflect/DataAssetRegistry.h"
#include "engine/reflect/DataErrors.h"
#include "engine/reflect/FieldReader.h"
#include "engine/reflect/LoadContext.h"
#include "engine/reflect/TemplateData.h"

namespace engine {

namespace {

// A file read and parsed ahead: the document, or why it could not be had.
struct Parsed {
    bool ok = false;
    nlohmann::json document;
    std::string why;
};

struct Cache {
    std::unordered_map<std::string, std::shared_ptr<DataAsset>> assets;
    std::unordered_map<std::string, std::shared_ptr<const TemplateData>> templates;
    std::unordered_set<std::string> loading;  // assets being read now: a cycle otherwise recurses forever
    std::unordered_map<std::string, Parsed> ahead;
};

Cache& TheCache() {
    static Cache cache;
    return cache;
}

std::string Stem(std::string_view path) {
    size_t slash = path.rfind('/');
    std::string_view file = slash == std::string_view::npos ? path : path.substr(slash + 1);
    size_t dot = file.rfind('.');
    return std::string(dot == std::string_view::npos || dot == 0 ? file : file.substr(0, dot));
}

class LoadingGuard {
public:
    explicit LoadingGuard(const std::string& path) : path_(path) { TheCache().loading.insert(path_); }
    ~LoadingGuard() { TheCache().loading.erase(path_); }
    LoadingGuard(const LoadingGuard&) = delete;
    LoadingGuard& operator=(const LoadingGuard&) = delete;

private:
    std::string path_;
};

}  // namespace

std::shared_ptr<DataAsset> Assets::LoadUntyped(std::string_view pathView, std::string& error) {
    std::shared_ptr<DataAsset> asset = Read(pathView, error);
    if (!asset) DataErrors::Report(error);
    return asset;
}

std::shared_ptr<DataAsset> Assets::Read(std::string_view pathView, std::string& error) {
    const std::string path(pathView);
    if (std::string why = AssetDatabase::CheckPath(path); !why.empty()) {
        error = fmt::format("{}: /: {}", path, why);
        return nullptr;
    }
    Cache& cache = TheCache();
    if (auto it = cache.assets.find(path); it != cache.assets.end()) return it->second;
    if (cache.loading.count(path)) {
        error = fmt::format("{}: /: the asset refers back to itself", path);
        return nullptr;
    }
    LoadingGuard guard(path);

    std::string why;
    nlohmann::json doc;
    if (!ReadJsonFile(path, doc, why)) {
        error = fmt::format("{}: /: {}", path, why);
        return nullptr;
    }
    LoadContext ctx(path, false);
    const nlohmann::json* type = nullptr;
    const nlohmann::json* fields = nullptr;
    if (!doc.is_object()) {
        ctx.Fail("", "expected an object {\"type\": ..., \"fields\": {...}}");
    } else {
        for (auto it = doc.begin(); it != doc.end() && !ctx.Failed(); ++it) {
            if (it.key() == "type") type = &*it;
            else if (it.key() == "fields") fields = &*it;
            else ctx.Fail(JsonPathKey("", it.key()), fmt::format("unknown key '{}' in a data asset", it.key()));
        }
        if (!ctx.Failed() && !type) ctx.Fail("/type", "missing data asset type");
        else if (!ctx.Failed() && !type->is_string()) ctx.Fail("/type", "expected a type name");
        else if (!ctx.Failed() && fields && !fields->is_object()) ctx.Fail("/fields", "expected an object of fields");
    }
    const DataAssetRegistry::Entry* entry = nullptr;
    if (!ctx.Failed()) {
        entry = DataAssetRegistry::Find(type->get_ref<const std::string&>());
        if (!entry) ctx.Fail("/type", fmt::format("unknown data asset type '{}'", type->get_ref<const std::string&>()));
    }
    std::shared_ptr<DataAsset> asset;
    if (!ctx.Failed()) {
        asset = entry->create();
        asset->name_ = Stem(path);
        asset->path_ = path;
        if (fields) {
            const std::string fieldsPath = "/fields";
            const DataAsset& made = *asset;
            FieldReader reader(*fields, fieldsPath, ctx, entry->name, typeid(made));
            entry->read(*asset, reader);
            reader.Finish();
        }
    }
    if (ctx.Failed()) {
        error = ctx.Error();
        return nullptr;
    }
    cache.assets.emplace(path, asset);
    return asset;
}

std::shared_ptr<const TemplateData> Assets::LoadTemplate(std::string_view pathView, std::string& error) {
    const std::string path(pathView);
    if (std::string why = AssetDatabase::CheckPath(path); !why.empty()) {
        error = fmt::format("{}: /: {}", path, why);
        DataErrors::Report(error);
        return nullptr;
    }
    Cache& cache = TheCache();
    if (auto it = cache.templates.find(path); it != cache.templates.end()) return it->second;
    std::shared_ptr<const TemplateData> data = TemplateData::Read(path, error);
    if (data) cache.templates.emplace(path, data);
    else DataErrors::Report(error);
    return data;
}

void Assets::Clear() {
    Cache& cache = TheCache();
    cache.assets.clear();
    cache.templates.clear();
    cache.ahead.clear();
}

namespace {
const bool kStateRegistered = engine::ProcessState::Register("Assets", &Assets::Clear, engine::ProcessState::Platform);
}  // namespace

size_t Assets::CachedAssetCount() { return TheCache().assets.size(); }
size_t Assets::CachedTemplateCount() { return TheCache().templates.size(); }

std::string Assets::WrongTypeMessage(std::string_view path, const DataAsset& asset, const std::type_info& wanted) {
    return fmt::format("{}: /type: is a {}, expected a {}", path, DisplayTypeName(typeid(asset)),
                       DisplayTypeName(wanted));
}

void Assets::LogError(const std::string& line) {
    Log::Error(line);
    DataErrors::Report(line);
}

namespace {

// Deep enough for any authored file; the scan only finds work to do ahead, so what lies deeper
// is simply read when asked for.
constexpr int kMaxScanDepth = 128;
// Reading is mostly parsing; more threads than this gain little on the game's files.
constexpr int kMaxReaders = 8;

void CollectPaths(const nlohmann::json& j, std::vector<std::string>& out, int depth) {
    if (depth > kMaxScanDepth) return;
    if (j.is_object()) {
        if (auto it = j.find("template"); it != j.end() && it->is_string())
            out.push_back(it->get_ref<const std::string&>());
        if (j.size() == 1)
            if (auto it = j.find("asset"); it != j.end() && it->is_string())
                out.push_back(it->get_ref<const std::string&>());
    }
    if (j.is_object() || j.is_array())
        for (const nlohmann::json& v : j) CollectPaths(v, out, depth + 1);
}

// A data file's text, parsed.
bool ReadAndParse(std::string_view path, nlohmann::json& out, std::string& why) {
    std::string text;
    return AssetDatabase::ReadText(path, text, why) && ParseJsonText(text, out, why);
}

struct AheadSlot {
    bool done = false;
    Parsed parsed;
    std::vector<std::string> named;  // the paths the document names
};

// Runs on worker threads: touches nothing shared but the data folder's files.
void ReadAhead(const std::string& path, AheadSlot& slot) noexcept {
    try {
        slot.parsed.ok = ReadAndParse(path, slot.parsed.document, slot.parsed.why);
        if (slot.parsed.ok) CollectPaths(slot.parsed.document, slot.named, 0);
        slot.done = true;
    } catch (...) {
        slot.done = false;  // read when asked for, as if never read ahead
    }
}

}  // namespace

ParsedAhead::ParsedAhead(const nlohmann::json& document) {
    Cache& cache = TheCache();
    std::vector<std::string> named;
    CollectPaths(document, named, 0);
    std::unordered_set<std::string> seen;
    // Level by level: the files found in one round are read in the next.
    while (!named.empty()) {
        std::vector<std::string> batch;
        for (std::string& p : named) {
            if (!seen.insert(p).second || !AssetDatabase::CheckPath(p).empty()) continue;
            if (cache.assets.count(p) || cache.templates.count(p) || cache.ahead.count(p)) continue;
            batch.push_back(std::move(p));
        }
        named.clear();
        std::vector<AheadSlot> slots(batch.size());
        Jobs::ForEachOnThreads(static_cast<int>(batch.size()), kMaxReaders,
                               [&](int i) { ReadAhead(batch[i], slots[i]); });
        for (size_t i = 0; i < batch.size(); ++i) {
            if (!slots[i].done) continue;
            for (std::string& p : slots[i].named) named.push_back(std::move(p));
            cache.ahead.emplace(batch[i], std::move(slots[i].parsed));
            paths_.push_back(std::move(batch[i]));
        }
    }
}

ParsedAhead::~ParsedAhead() {
    Cache& cache = TheCache();
    for (const std::string& p : paths_) cache.ahead.erase(p);
}

bool ReadJsonFile(std::string_view path, nlohmann::json& out, std::string& why) {
    Cache& cache = TheCache();
    if (!cache.ahead.empty()) {
        if (auto it = cache.ahead.find(std::string(path)); it != cache.ahead.end()) {
            Parsed parsed = std::move(it->second);
            cache.ahead.erase(it);
            if (parsed.ok) out = std::move(parsed.document);
            else why = std::move(parsed.why);
            return parsed.ok;
        }
    }
    return ReadAndParse(path, out, why);
}

TemplateRef TemplateRef::Load(std::string_view path) {
    std::string error;
    auto data = Assets::LoadTemplate(path, error);
    if (!data) {
        Log::Error(error);
        return {};
    }
    return TemplateRef(std::string(path), std::move(data));
}

}  // namespace engine
