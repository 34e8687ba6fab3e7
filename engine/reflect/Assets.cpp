#include "engine/reflect/Assets.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <exception>
#include <iterator>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <utility>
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
    // Taken by the main thread when it changes the maps above, and by readers ahead to look.
    std::mutex guard;
    ParsedAhead::Readers* ahead = nullptr;  // the running load's read-ahead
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

bool IsCached(const std::string& path) {
    Cache& cache = TheCache();
    std::lock_guard<std::mutex> lock(cache.guard);
    return cache.assets.count(path) || cache.templates.count(path);
}

}  // namespace

// The read-ahead of one load, while the main thread builds: readers take paths from the queue,
// read and parse them and queue the paths each names (first, so the files come in about the
// order a build asks for them); the main thread takes a finished document, waits for one a
// reader has in hand, or reads the file itself when nobody has started on it. Readers touch
// only the data folder's files and this object (under its lock).
class ParsedAhead::Readers {
public:
    // What a load asking for a file is to do.
    enum class Answer { Took, ReadIt, ReadItAndQueue };

    explicit Readers(const nlohmann::json& document) { QueueNamedBy(document); }

    ~Readers() {
        std::vector<std::thread> threads;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stopping_ = true;
            threads.swap(threads_);
            // What nobody asked for is freed on the readers' threads, not the loader's.
            try {
                for (auto& [path, slot] : slots_)
                    if (slot.state == State::Ready && !threads.empty()) {
                        unasked_.push_back(std::move(slot.parsed.document));
                        slot.state = State::Spent;
                    }
            } catch (const std::exception&) {
                // the rest goes with the slots
            }
        }
        work_.notify_all();
        for (std::thread& t : threads) t.join();
    }

    Readers(const Readers&) = delete;
    Readers& operator=(const Readers&) = delete;

    // Main thread. Took: `ok`, `out` and `why` hold the document read ahead (or why it could not be
    // had). Otherwise the caller reads the file itself; ReadItAndQueue asks it to hand the
    // document to QueueNamedBy, as a reader would have.
    Answer Take(const std::string& path, nlohmann::json& out, std::string& why, bool& ok) {
        std::unique_lock<std::mutex> lock(mutex_);
        auto [it, added] = slots_.try_emplace(path);
        Slot& slot = it->second;
        if (added) {
            slot.state = State::Spent;  // asked for, not named: a second ask reads again too
            return Answer::ReadIt;
        }
        if (slot.state == State::Queued) {
            slot.state = State::Spent;
            return Answer::ReadItAndQueue;
        }
        done_.wait(lock, [&] { return slot.state != State::Reading; });
        if (slot.state != State::Ready) return Answer::ReadIt;
        slot.state = State::Spent;
        ok = slot.parsed.ok;
        if (ok) out = std::move(slot.parsed.document);
        else why = std::move(slot.parsed.why);
        slot.parsed = Parsed();
        return Answer::Took;
    }

    // Main thread: the paths a document names, to be read.
    void QueueNamedBy(const nlohmann::json& document) {
        std::vector<std::string> named;
        CollectPaths(document, named, 0);
        KeepReadable(named);
        {
            std::lock_guard<std::mutex> lock(mutex_);
            Queue(named);
        }
        StartReaders();
    }

    void Settle() {
        std::unique_lock<std::mutex> lock(mutex_);
        done_.wait(lock, [&] {
            if (threads_.empty()) return true;
            for (const auto& [path, slot] : slots_)
                if (slot.state == State::Queued || slot.state == State::Reading) return false;
            return true;
        });
    }

    // Main thread, when the caches are cleared: nothing read ahead so far is handed out.
    void Forget() {
        std::lock_guard<std::mutex> lock(mutex_);
        queue_.clear();
        for (auto& [path, slot] : slots_) {
            if (slot.state != State::Reading) slot.state = State::Spent;
            else slot.state = State::Dropped;
            slot.parsed = Parsed();
        }
    }

private:
    enum class State {
        Queued,
        Reading,
        Ready,
        Spent,    // taken, or to be read by whoever asks
        Dropped,  // in a reader's hand when the caches were cleared: its result is thrown away
    };
    struct Slot {
        State state = State::Queued;
        Parsed parsed;
    };

    // Before the lock: what is worth reading at all. The lock is held only for the queue's own
    // bookkeeping, since the loader takes it for every file it asks for.
    static void KeepReadable(std::vector<std::string>& named) {
        std::erase_if(named, [](const std::string& p) { return !AssetDatabase::CheckPath(p).empty() || IsCached(p); });
    }

    // Under the lock. New paths go to the front, in the order named.
    void Queue(std::vector<std::string>& named) {
        std::vector<std::string> fresh;
        for (std::string& p : named) {
            if (slots_.count(p)) continue;
            slots_.emplace(p, Slot());
            fresh.push_back(std::move(p));
        }
        queue_.insert(queue_.begin(), std::make_move_iterator(fresh.begin()), std::make_move_iterator(fresh.end()));
        if (!fresh.empty()) work_.notify_all();
    }

    // Main thread, never under the lock (a thread takes a while to start): every reader there will
    // be, as soon as there is something to read; they wait for work between files.
    void StartReaders() {
        if (started_) return;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (queue_.empty()) return;
        }
        started_ = true;
        const int hardware = static_cast<int>(std::thread::hardware_concurrency());
        const int limit = std::min(std::max(hardware - 1, 0), kMaxReaders);
        for (int i = 0; i < limit; ++i) {
            try {
                std::thread reader([this] { Work(); });
                std::lock_guard<std::mutex> lock(mutex_);
                threads_.push_back(std::move(reader));
            } catch (const std::exception&) {
                return;  // no more threads to be had: the rest is done by those there are, or asked for
            }
        }
    }

    void Work() noexcept {
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            work_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
            if (stopping_) {
                while (!unasked_.empty()) {
                    nlohmann::json document = std::move(unasked_.back());
                    unasked_.pop_back();
                    lock.unlock();
                    document = nullptr;
                    lock.lock();
                }
                return;
            }
            std::string path = std::move(queue_.front());
            queue_.pop_front();
            Slot& slot = slots_.find(path)->second;  // every queued path has its slot
            if (slot.state != State::Queued) continue;
            slot.state = State::Reading;
            lock.unlock();

            Parsed parsed;
            std::vector<std::string> named;
            bool read = false;
            try {
                parsed.ok = ReadAndParse(path, parsed.document, parsed.why);
                if (parsed.ok) {
                    CollectPaths(parsed.document, named, 0);
                    KeepReadable(named);
                }
                read = true;
            } catch (...) {
                // read when asked for, as if never read ahead
            }

            lock.lock();
            const bool dropped = slot.state == State::Dropped;
            slot.state = read && !dropped ? State::Ready : State::Spent;
            if (slot.state == State::Ready) slot.parsed = std::move(parsed);
            done_.notify_all();
            if (slot.state != State::Ready) continue;
            try {
                Queue(named);
            } catch (...) {
                // what is not queued is read when asked for
            }
        }
    }

    std::mutex mutex_;
    std::condition_variable work_;  // a path was queued, or the readers are to stop
    std::condition_variable done_;  // a reader finished a file
    std::deque<std::string> queue_;
    std::unordered_map<std::string, Slot> slots_;  // every path named or asked for; nodes stay put
    std::vector<std::thread> threads_;
    std::vector<nlohmann::json> unasked_;  // read ahead, never asked for: freed as the readers stop
    bool stopping_ = false;
    bool started_ = false;  // main thread only
};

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
    {
        std::lock_guard<std::mutex> lock(cache.guard);
        cache.assets.emplace(path, asset);
    }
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
    if (data) {
        std::lock_guard<std::mutex> lock(cache.guard);
        cache.templates.emplace(path, data);
    } else {
        DataErrors::Report(error);
    }
    return data;
}

void Assets::Clear() {
    Cache& cache = TheCache();
    {
        std::lock_guard<std::mutex> lock(cache.guard);
        cache.assets.clear();
        cache.templates.clear();
    }
    if (cache.ahead) cache.ahead->Forget();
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

ParsedAhead::ParsedAhead(const nlohmann::json& document) {
    Cache& cache = TheCache();
    // A load inside a load (an Awake loading a scene), or a queued scene's build, uses the running
    // read-ahead.
    if (cache.ahead || Jobs::IsInline()) return;
    readers_ = std::make_unique<Readers>(document);
    cache.ahead = readers_.get();
}

void ParsedAhead::Settle() {
    if (readers_) readers_->Settle();
}

ParsedAhead::~ParsedAhead() {
    if (!readers_) return;
    TheCache().ahead = nullptr;
    readers_.reset();
}

bool ReadJsonFile(std::string_view pathView, nlohmann::json& out, std::string& why) {
    ParsedAhead::Readers* ahead = TheCache().ahead;
    if (!ahead) return ReadAndParse(pathView, out, why);
    const std::string path(pathView);
    bool ok = false;
    switch (ahead->Take(path, out, why, ok)) {
        case ParsedAhead::Readers::Answer::Took: return ok;
        case ParsedAhead::Readers::Answer::ReadIt: return ReadAndParse(path, out, why);
        case ParsedAhead::Readers::Answer::ReadItAndQueue:
            ok = ReadAndParse(path, out, why);
            if (ok) ahead->QueueNamedBy(out);
            return ok;
    }
    return false;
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
