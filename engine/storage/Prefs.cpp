#include "engine/storage/Prefs.h"

#include <unistd.h>

#include <bit>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <limits>
#include <mutex>
#include <nlohmann/json.hpp>
#include <system_error>
#include <variant>

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/FileWriteQueue.h"

namespace engine {
namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr std::int64_t kDocumentVersion = 1;
// Bad files kept aside are numbered; past this many something else is wrong.
constexpr int kMaxBadCopies = 1000;

bool IsValidUtf8(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        std::size_t len;
        std::uint32_t cp;
        if (c >= 0xC2 && c <= 0xDF) {
            len = 2;
            cp = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            len = 3;
            cp = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            len = 4;
            cp = c & 0x07;
        } else {
            return false;
        }
        if (s.size() - i < len) return false;
        for (std::size_t k = 1; k < len; ++k) {
            const auto cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Overlong forms, surrogates and code points past U+10FFFF.
        if ((len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)) || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += len;
    }
    return true;
}

// Builds the table straight from parse events. Only the one shape we write is accepted, so
// nesting never goes past three levels and memory stays proportional to the values kept.
class PrefsSax {
public:
    PrefsMap values;
    std::string error;

    bool null() { return Unexpected("null"); }
    bool boolean(bool) { return Unexpected("a boolean"); }
    bool number_integer(std::int64_t v) { return Integer(v, static_cast<double>(v)); }
    bool number_unsigned(std::uint64_t v) {
        return Integer(v > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())
                           ? std::numeric_limits<std::int64_t>::max()
                           : static_cast<std::int64_t>(v),
                       static_cast<double>(v));
    }
    bool number_float(double v, const std::string&) {
        if (state_ == State::EntryValue && type_ == Type::Float) return StoreFloat(v);
        return Unexpected("a fractional number");
    }
    bool string(std::string& v) {
        if (state_ != State::EntryValue || type_ != Type::String) return Unexpected("a string");
        if (v.size() > PrefsLimits::kMaxStringBytes)
            return Fail(fmt::format("value of \"{}\" is {} bytes, over the limit", key_, v.size()));
        return Store(std::move(v));
    }
    bool binary(json::binary_t&) { return Unexpected("binary data"); }

    bool start_object(std::size_t) {
        switch (state_) {
            case State::Start: state_ = State::Root; return true;
            case State::ValuesStart: state_ = State::Values; return true;
            case State::EntryStart: state_ = State::EntryType; return true;
            default: return Unexpected("an object");
        }
    }
    bool key(std::string& k) {
        switch (state_) {
            case State::Root:
                if (k == "version" && !seenVersion_) {
                    seenVersion_ = true;
                    state_ = State::Version;
                    return true;
                }
                if (k == "values" && !seenValues_) {
                    seenValues_ = true;
                    state_ = State::ValuesStart;
                    return true;
                }
                return Fail(fmt::format("unexpected or repeated member \"{}\" at the top", k));
            case State::Values:
                if (k.size() > PrefsLimits::kMaxKeyBytes)
                    return Fail(fmt::format("a key of {} bytes is over the limit", k.size()));
                if (values.find(k) != values.end()) return Fail(fmt::format("key \"{}\" appears twice", k));
                key_ = std::move(k);
                state_ = State::EntryStart;
                return true;
            case State::EntryType:
                if (k == "int") type_ = Type::Int;
                else if (k == "float") type_ = Type::Float;
                else if (k == "string") type_ = Type::String;
                else return Fail(fmt::format("key \"{}\" has unknown type \"{}\"", key_, k));
                state_ = State::EntryValue;
                return true;
            case State::EntryEnd: return Fail(fmt::format("key \"{}\" has more than one value", key_));
            default: return Unexpected("a member name");
        }
    }
    bool end_object() {
        switch (state_) {
            case State::Root:
                if (!seenVersion_) return Fail("no version");
                state_ = State::Done;
                return true;
            case State::Values: state_ = State::Root; return true;
            case State::EntryEnd: state_ = State::Values; return true;
            case State::EntryType: return Fail(fmt::format("key \"{}\" has no value", key_));
            default: return Unexpected("the end of an object");
        }
    }
    bool start_array(std::size_t) { return Unexpected("an array"); }
    bool end_array() { return Unexpected("the end of an array"); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) { return Fail(ex.what()); }

private:
    enum class State { Start, Root, Version, ValuesStart, Values, EntryStart, EntryType, EntryValue, EntryEnd, Done };
    enum class Type { Int, Float, String };

    bool Fail(std::string why) {
        if (error.empty()) error = std::move(why);
        return false;
    }
    bool Unexpected(std::string_view what) {
        if (state_ == State::EntryValue) return Fail(fmt::format("key \"{}\" holds {}, not its type", key_, what));
        return Fail(fmt::format("unexpected {}", what));
    }
    bool Integer(std::int64_t v, double asDouble) {
        if (state_ == State::Version) {
            if (v != kDocumentVersion) return Fail(fmt::format("unsupported version {}", v));
            state_ = State::Root;
            return true;
        }
        if (state_ == State::EntryValue && type_ == Type::Int) {
            if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
                return Fail(fmt::format("int \"{}\" is out of range", key_));
            return Store(static_cast<std::int32_t>(v));
        }
        // A whole number is a fine float (hand-edited files write 1 for 1.0).
        if (state_ == State::EntryValue && type_ == Type::Float) return StoreFloat(asDouble);
        return Unexpected("a number");
    }
    bool StoreFloat(double v) {
        // Converting a double outside float's range is undefined, so it is checked first.
        if (!std::isfinite(v) || std::fabs(v) > static_cast<double>(std::numeric_limits<float>::max()))
            return Fail(fmt::format("float \"{}\" is out of range", key_));
        return Store(static_cast<float>(v));
    }
    bool Store(PrefValue v) {
        values.emplace(std::move(key_), std::move(v));
        key_.clear();
        state_ = State::EntryEnd;
        return true;
    }

    State state_ = State::Start;
    Type type_ = Type::Int;
    std::string key_;
    bool seenVersion_ = false;
    bool seenValues_ = false;
};

struct PrefsState {
    std::mutex mutex;
    std::mutex saveOrder;
    std::uint64_t snapshots = 0;  // tables handed to the writer so far
    PrefsMap values;
    fs::path folderOverride;
    bool loaded = false;
    bool dirty = false;
    bool writeBlocked = false;
    // A damaged file could not be moved aside; Save must not overwrite it.
    bool damagedFileInPlace = false;
    // The file could not be read at all (not damaged as far as anyone knows): Save leaves it.
    bool unreadFileInPlace = false;
};

PrefsState& GetState() {
    static PrefsState s;
    return s;
}

fs::path FilePathLocked(const PrefsState& s) {
    if (!s.folderOverride.empty()) return s.folderOverride / Prefs::kFileName;
    fs::path folder = DataFolder::Path();
    if (folder.empty()) return {};
    return folder / Prefs::kFileName;
}

// Renames a bad prefs file to the first free prefs.json.bad-<n>. A hard link refuses a taken
// name atomically, and any other failure is the folder's, not a sign of more damaged copies:
// it is reported as it is and the search stops.
bool KeepAside(const fs::path& file) {
    std::error_code ec;
    for (int n = 1; n <= kMaxBadCopies; ++n) {
        fs::path aside = file;
        aside += fmt::format(".bad-{}", n);
        if (::link(file.c_str(), aside.c_str()) == 0) {
            if (::unlink(file.c_str()) != 0) {
                const int err = errno;
                ::unlink(aside.c_str());
                Log::ErrorF("Prefs: cannot move {} aside: {}", file.string(), std::generic_category().message(err));
                return false;
            }
            Log::WarningF("Prefs: kept the damaged file as {}", aside.string());
            return true;
        }
        if (errno == EEXIST) continue;
        // No hard links on this file system: check the name, then rename.
        const bool taken = fs::exists(aside, ec);
        if (ec) {
            Log::ErrorF("Prefs: cannot move {} aside: {}", file.string(), ec.message());
            return false;
        }
        if (taken) continue;
        fs::rename(file, aside, ec);
        if (ec) {
            Log::ErrorF("Prefs: cannot move {} aside: {}", file.string(), ec.message());
            return false;
        }
        Log::WarningF("Prefs: kept the damaged file as {}", aside.string());
        return true;
    }
    Log::ErrorF("Prefs: cannot move {} aside: {} damaged copies are there already", file.string(), kMaxBadCopies);
    return false;
}

bool LoadLocked(PrefsState& s) {
    s.values.clear();
    s.loaded = true;
    s.dirty = false;
    s.damagedFileInPlace = false;
    s.unreadFileInPlace = false;
    const fs::path file = FilePathLocked(s);
    if (file.empty()) return false;

    ReadFileError readError = ReadFileError::None;
    std::optional<std::string> text = ReadFile(file, PrefsLimits::kMaxFileBytes, &readError);
    if (readError == ReadFileError::Missing) return true;
    if (!text && readError != ReadFileError::TooLarge) {
        // Not read is not damaged: the folder or the file refused (ReadFile logged why), and
        // what is in it may be good. It is neither moved nor overwritten.
        Log::ErrorF("Prefs: {} cannot be read; starting with no prefs, and the file is left as it is", file.string());
        s.unreadFileInPlace = true;
        return false;
    }
    std::string why;
    std::optional<PrefsMap> parsed;
    if (text) parsed = ParsePrefsDocument(*text, &why);
    else why = "too large";
    if (parsed) {
        s.values = std::move(*parsed);
        return true;
    }
    Log::ErrorF("Prefs: {} is damaged ({}); starting with no prefs", file.string(), why);
    if (!KeepAside(file)) s.damagedFileInPlace = true;
    return false;
}

void EnsureLoaded(PrefsState& s) {
    if (!s.loaded) LoadLocked(s);
}

bool CheckKey(std::string_view call, std::string_view key) {
    if (key.size() > PrefsLimits::kMaxKeyBytes) {
        Log::ErrorF("Prefs: {}: a key of {} bytes is over the limit of {}; refused", call, key.size(),
                    PrefsLimits::kMaxKeyBytes);
        return false;
    }
    if (!IsValidUtf8(key)) {
        Log::ErrorF("Prefs: {}: the key is not valid UTF-8; refused", call);
        return false;
    }
    return true;
}

bool CheckWritable(const PrefsState& s, std::string_view call, std::string_view key) {
    if (!s.writeBlocked) return true;
    Log::WarningF("Prefs: writes are blocked; {}(\"{}\") refused", call, key);
    return false;
}

// The same type and the same bits (so -0 is not taken for 0: the file would differ).
bool SameValue(const PrefValue& a, const PrefValue& b) {
    if (a.index() != b.index()) return false;
    if (const float* f = std::get_if<float>(&a))
        return std::bit_cast<std::uint32_t>(*f) == std::bit_cast<std::uint32_t>(std::get<float>(b));
    return a == b;
}

bool SetValue(std::string_view call, std::string_view key, PrefValue value) {
    PrefsState& s = GetState();
    std::lock_guard lock(s.mutex);
    if (!CheckWritable(s, call, key) || !CheckKey(call, key)) return false;
    EnsureLoaded(s);
    auto it = s.values.find(key);
    if (it == s.values.end()) {
        s.values.emplace(std::string(key), std::move(value));
    } else {
        // Setting what is already there changes nothing, so the next Save has nothing to write:
        // the game sets and saves the same flags many times, and each write waits for the disk.
        if (SameValue(it->second, value)) return true;
        it->second = std::move(value);
    }
    s.dirty = true;
    return true;
}

template <class T>
std::optional<T> GetValue(std::string_view key) {
    PrefsState& s = GetState();
    std::lock_guard lock(s.mutex);
    EnsureLoaded(s);
    auto it = s.values.find(key);
    if (it == s.values.end()) return std::nullopt;
    if (const T* v = std::get_if<T>(&it->second)) return *v;
    return std::nullopt;
}

}  // namespace

std::optional<PrefsMap> ParsePrefsDocument(std::string_view text, std::string* error) {
    auto failed = [&](std::string why) {
        if (error) *error = std::move(why);
        return std::optional<PrefsMap>();
    };
    if (text.size() > PrefsLimits::kMaxFileBytes) return failed(fmt::format("{} bytes is over the limit", text.size()));
    PrefsSax sax;
    bool ok = false;
    try {
        ok = json::sax_parse(text.begin(), text.end(), &sax);
    } catch (const std::exception& e) {
        // The parser reports through the handler; this only catches running out of memory.
        return failed(e.what());
    }
    if (!ok) return failed(sax.error.empty() ? std::string("not a prefs document") : sax.error);
    return std::move(sax.values);
}

std::string SerializePrefsDocument(const PrefsMap& values) {
    // Ordered, so the version comes first for whoever opens the file; keys are sorted by the map.
    using Doc = nlohmann::ordered_json;
    Doc entries = Doc::object();
    for (const auto& [key, value] : values) {
        Doc entry = Doc::object();
        if (const auto* i = std::get_if<std::int32_t>(&value)) entry["int"] = *i;
        else if (const auto* f = std::get_if<float>(&value)) entry["float"] = static_cast<double>(*f);
        else entry["string"] = std::get<std::string>(value);
        entries[key] = std::move(entry);
    }
    Doc doc = Doc::object();
    doc["version"] = kDocumentVersion;
    doc["values"] = std::move(entries);
    // Every stored string was checked to be UTF-8, so `replace` never actually triggers; it
    // only keeps dump from throwing.
    return doc.dump(2, ' ', false, Doc::error_handler_t::replace) + "\n";
}

bool Prefs::SetString(std::string_view key, std::string_view value) {
    if (value.size() > PrefsLimits::kMaxStringBytes) {
        Log::ErrorF("Prefs: SetString(\"{}\"): a value of {} bytes is over the limit of {}; refused", key.substr(0, 64),
                    value.size(), PrefsLimits::kMaxStringBytes);
        return false;
    }
    if (!IsValidUtf8(value)) {
        Log::ErrorF("Prefs: SetString(\"{}\"): the value is not valid UTF-8; refused", key.substr(0, 64));
        return false;
    }
    return SetValue("SetString", key, std::string(value));
}

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
    std::optional<std::string> v = GetValue<std::string>(key);
    return v ? std::move(*v) : std::string(defaultValue);
}

bool Prefs::SetInt(std::string_view key, std::int32_t value) { return SetValue("SetInt", key, value); }

std::int32_t Prefs::GetInt(std::string_view key, std::int32_t defaultValue) {
    return GetValue<std::int32_t>(key).value_or(defaultValue);
}

bool Prefs::SetFloat(std::string_view key, float value) {
    if (!std::isfinite(value)) {
        // JSON has no NaN or infinity; storing one would damage the whole file.
        Log::ErrorF("Prefs: SetFloat(\"{}\"): {} cannot be stored; refused", key.substr(0, 64), value);
        return false;
    }
    return SetValue("SetFloat", key, value);
}

float Prefs::GetFloat(std::string_view key, float defaultValue) { return GetValue<float>(key).value_or(defaultValue); }

bool Prefs::HasKey(std::string_view key) {
    PrefsState& s = GetState();
    std::lock_guard lock(s.mutex);
    EnsureLoaded(s);
    return s.values.find(key) != s.values.end();
}

bool Prefs::DeleteKey(std::string_view key) {
    PrefsState& s = GetState();
    std::lock_guard lock(s.mutex);
    if (!CheckWritable(s, "DeleteKey", key)) return false;
    EnsureLoaded(s);
    auto it = s.values.find(key);
    if (it != s.values.end()) {
        s.values.erase(it);
        s.dirty = true;
    }
    return true;
}

bool Prefs::DeleteAll() {
    PrefsState& s = GetState();
    std::lock_guard lock(s.mutex);
    if (s.writeBlocked) {
        Log::Warning("Prefs: writes are blocked; DeleteAll() refused");
        return false;
    }
    EnsureLoaded(s);
    if (!s.values.empty()) s.dirty = true;
    s.values.clear();
    return true;
}

bool Prefs::Save() {
    PrefsState& s = GetState();
    // Held until the write is handed over, so two saves reach the file in the order they took
    // their snapshots.
    std::lock_guard order(s.saveOrder);
    std::unique_lock lock(s.mutex);
    if (s.writeBlocked) {
        Log::Warning("Prefs: writes are blocked; Save() refused");
        return false;
    }
    EnsureLoaded(s);
    if (!s.dirty) return true;
    const fs::path file = FilePathLocked(s);
    if (file.empty()) return false;
    if (s.unreadFileInPlace) {
        Log::ErrorF("Prefs: Save() refused: {} could not be read, so it is not overwritten", file.string());
        return false;
    }
    if (s.damagedFileInPlace) {
        if (!KeepAside(file)) {
            Log::ErrorF("Prefs: Save() refused: it would overwrite the damaged {}", file.string());
            return false;
        }
        s.damagedFileInPlace = false;
    }
    std::string text = SerializePrefsDocument(s.values);
    if (text.size() > PrefsLimits::kMaxFileBytes) {
        // A file this large would be refused when read back, losing everything in it.
        Log::ErrorF("Prefs: Save() refused: {} bytes is over the file limit of {}", text.size(),
                    PrefsLimits::kMaxFileBytes);
        return false;
    }
    s.dirty = false;
    const std::uint64_t snapshot = ++s.snapshots;
    lock.unlock();
    // A failed write leaves the table dirty again, so the next Save tries again, unless a later
    // snapshot (which holds these changes too) is on its way.
    return FileWriteQueue::Write([file, text = std::move(text), snapshot] {
        if (WriteFileAtomic(file, text)) return true;
        PrefsState& s = GetState();
        std::lock_guard lock(s.mutex);
        if (s.snapshots == snapshot) s.dirty = true;
        return false;
    });
}

bool Prefs::Load() {
    // What was saved must be on disk before it is read back.
    FileWriteQueue::Flush();
    PrefsState& s = GetState();
    std::lock_guard lock(s.mutex);
    return LoadLocked(s);
}

void Prefs::SetWriteBlocked(bool blocked) {
    PrefsState& s = GetState();
    {
        std::lock_guard lock(s.mutex);
        s.writeBlocked = blocked;
    }
    // Nothing saved before the block may land after it (account deletion removes the file next).
    if (blocked) FileWriteQueue::Flush();
}

bool Prefs::WriteBlocked() {
    PrefsState& s = GetState();
    std::lock_guard lock(s.mutex);
    return s.writeBlocked;
}

fs::path Prefs::FilePath() {
    PrefsState& s = GetState();
    std::lock_guard lock(s.mutex);
    return FilePathLocked(s);
}

void Prefs::ResetForTests(const fs::path& folder) {
    FileWriteQueue::Flush();
    PrefsState& s = GetState();
    std::lock_guard lock(s.mutex);
    s.values.clear();
    s.folderOverride = folder;
    s.loaded = false;
    s.dirty = false;
    s.writeBlocked = false;
    s.damagedFileInPlace = false;
    s.unreadFileInPlace = false;
}

namespace {
const bool kStateRegistered = engine::ProcessState::Register(
    "Prefs", [] { Prefs::ResetForTests({}); }, engine::ProcessState::Platform);
}  // namespace

}  // namespace engine
