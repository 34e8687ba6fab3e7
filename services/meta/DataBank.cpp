/*
 * Connects the in-memory data banks to stored preferences in two ways. The SaveData overloads give
 * RegisterData a writer and a reader for one preference per key. DataBankSaver instead gathers the
 * keys of one type in a map: registering a key loads the map if needed, pushes the stored value
 * into the bank and then follows its changes. A hook object in the world has the maps written on
 * focus loss and on quit. Connections, reset functions and leave callbacks sit in shared lists
 * that Reset works through.
 */
#include "services/meta/DataBank.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/core/World.h"
#include "engine/storage/Prefs.h"
#include "services/meta/DataBankSaver.h"
#include "services/meta/SaveData.h"

namespace OrielGames::Internal::MetaSystems {

namespace {

// Function-local, so the list is constructed on first use even when a bank registers during
// another file's static initialisation.
std::vector<void (*)()>& BankResets() {
    static std::vector<void (*)()> resets;
    return resets;
}
std::vector<Brightwell::Connection>& Bindings() {
    static std::vector<Brightwell::Connection> bindings;
    return bindings;
}
using Leaver = std::pair<void (*)(), void (*)()>;  // on focus loss, on quit
std::vector<Leaver>& Leavers() {
    static std::vector<Leaver> leavers;
    return leavers;
}
engine::Ref<engine::GameObject>& LeaveHookObject() {
    static engine::Ref<engine::GameObject> object;
    return object;
}

// Connections are dropped before the bank resets destroy the events they were made on. BankResets
// itself is kept: each bank registers once per process through a static, so a cleared list would
// not be refilled.
void Reset() {
    Bindings().clear();
    for (void (*reset)() : BankResets()) reset();
    DataBankSaver<int>::ResetState();
    DataBankSaver<float>::ResetState();
    DataBankSaver<std::string>::ResetState();
    DataBankSaver<bool>::ResetState();
    Leavers().clear();
    LeaveHookObject() = nullptr;
}
const bool kStateRegistered = engine::ProcessState::Register("DataBank", &Reset);

// Hears the application leave on behalf of the savers, which are no scene objects.
class LeaveHook final : public engine::Component {
public:
    void OnApplicationFocus(bool focused) override {
        if (focused) return;
        for (const Leaver& l : Leavers()) l.first();
    }
    // The hook goes with the world, which is when the application quits.
    void OnDestroy() override {
        for (const Leaver& l : Leavers()) l.second();
    }
};

// The whole text must be a number that fits: "42" gives 42, while "42x" stops before the end and
// gives nullopt, as do an empty text and an out-of-range value.
std::optional<std::int64_t> ParseInt64(const std::string& text) {
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || p != end) return std::nullopt;
    return value;
}

}  // namespace

void detail::RegisterBankReset(void (*reset)()) { BankResets().push_back(reset); }

// --- SaveData -------------------------------------------------------------------------------

void SaveData::Keep(Brightwell::Connection connection) { Bindings().push_back(std::move(connection)); }

void SaveData::RegisterSavedDataBank(const std::string& key, bool defaultValue) {
    RegisterData<bool>(
        key, [key](const bool& v) { engine::Prefs::SetInt(key, v ? 1 : 0); },
        [key, defaultValue] { return engine::Prefs::HasKey(key) ? engine::Prefs::GetInt(key) == 1 : defaultValue; });
}

void SaveData::RegisterSavedDataBank(const std::string& key, std::int32_t defaultValue) {
    RegisterData<std::int32_t>(
        key, [key](const std::int32_t& v) { engine::Prefs::SetInt(key, v); },
        [key, defaultValue] { return engine::Prefs::GetInt(key, defaultValue); });
}

void SaveData::RegisterSavedDataBank(const std::string& key, float defaultValue) {
    RegisterData<float>(
        key, [key](const float& v) { engine::Prefs::SetFloat(key, v); },
        [key, defaultValue] { return engine::Prefs::GetFloat(key, defaultValue); });
}

void SaveData::RegisterSavedDataBank(const std::string& key, const std::string& defaultValue) {
    RegisterData<std::string>(
        key, [key](const std::string& v) { engine::Prefs::SetString(key, v); },
        [key, defaultValue] { return engine::Prefs::GetString(key, defaultValue); });
}

void SaveData::RegisterSavedDataBank(const std::string& key, std::int64_t defaultValue) {
    RegisterData<std::int64_t>(
        key, [key](const std::int64_t& v) { engine::Prefs::SetString(key, std::to_string(v)); },
        [key, defaultValue] {
            // A text that is no number reads as the default.
            const std::string text = engine::Prefs::GetString(key, std::to_string(defaultValue));
            return ParseInt64(text).value_or(defaultValue);
        });
}

// --- DataBankSaver --------------------------------------------------------------------------

void detail::WhenApplicationLeaves(void (*save)(), void (*quit)()) {
    std::vector<Leaver>& leavers = Leavers();
    const Leaver leaver{save, quit};
    // A saver that initialises again after a quit finds its pair already listed, so it is not
    // saved twice per event.
    if (std::find(leavers.begin(), leavers.end(), leaver) == leavers.end()) leavers.push_back(leaver);
    // One hook serves every saver. Without a current world the pair just stays listed, and a later
    // call that finds a world creates the hook for all of them.
    if (LeaveHookObject() || !engine::World::Current()) return;
    engine::GameObject* object = engine::World::Current()->CreateGameObject("DataBankSaver");
    // The hook must outlive scene changes: its OnDestroy runs the quit callbacks, which would save
    // and uninitialise the savers in the middle of a run.
    engine::World::Current()->DontDestroyOnLoad(object);
    object->AddComponent<LeaveHook>();
    LeaveHookObject() = object;
}

std::string detail::ReadPreference(const std::string& key, bool& found) {
    found = engine::Prefs::HasKey(key);
    return found ? engine::Prefs::GetString(key) : std::string();
}

void detail::WritePreference(const std::string& key, const std::string& text) {
    engine::Prefs::SetString(key, text);
    engine::Prefs::Save();
}

template <class T>
void DataBankSaver<T>::Initialise() {
    detail::WhenApplicationLeaves(&DataBankSaver<T>::Save, &DataBankSaver<T>::OnQuit);
    LoadFromSaved();
    initialized = true;
}

template <class T>
void DataBankSaver<T>::LoadFromSaved() {
    bool found = false;
    const std::string text = detail::ReadPreference(DataBankSaveKey(), found);
    // With no stored preference the map stays as it is; a stored one replaces it whole.
    if (!found) return;
    std::map<std::string, T> loaded;
    // A text that is no such map leaves the map empty.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_object()) {
        for (const auto& [key, value] : j.items()) {
            // Entries are checked one by one, and one of the wrong kind is skipped without losing
            // the rest. For int, {"a":3,"b":"x","c":2.5} loads only a; the float saver would take
            // a and c.
            if constexpr (std::is_same_v<T, std::string>) {
                if (value.is_string()) loaded[key] = value.template get<std::string>();
            } else if constexpr (std::is_same_v<T, int>) {
                if (value.is_number_integer()) loaded[key] = value.template get<int>();
            } else if constexpr (std::is_same_v<T, bool>) {
                if (value.is_boolean()) loaded[key] = value.template get<bool>();
            } else {
                if (value.is_number()) loaded[key] = value.template get<T>();
            }
        }
    }
    keysToPersist = std::move(loaded);
}

template <class T>
void DataBankSaver<T>::RegisterKeyForPersistence(const std::string& key) {
    if (!initialized) Initialise();
    // The stored value goes in before the saver subscribes, so restoring does not pass through its
    // own listener. Listeners already connected to the key are notified if the value differs.
    if (auto it = keysToPersist.find(key); it != keysToPersist.end()) DataBank<T>::SetValue(key, it->second);
    static std::vector<Brightwell::Connection>& connections = Bindings();
    // The connection is stored because the subscription lasts only as long as it does. The lambda
    // needs no capture, since keysToPersist is static.
    connections.push_back(DataBank<T>::OnValueChange(key, [](const std::string& k, const T& value) {
        keysToPersist[k] = value;
    }));
}

template <class T>
void DataBankSaver<T>::Save() {
    // Before initialisation the map may not hold the stored entries, and writing it would
    // overwrite them.
    if (!initialized) return;
    // Starts as an object so that an empty map is written as {} and not as null.
    nlohmann::json j = nlohmann::json::object();
    for (const auto& [key, value] : keysToPersist) j[key] = value;
    detail::WritePreference(DataBankSaveKey(), j.dump());
}

// The member templates are defined in this file, so other files can link only against the types
// instantiated here. A further type needs a line here, a SaverTypeName and a ResetState call in
// Reset.
template class DataBankSaver<int>;
template class DataBankSaver<float>;
template class DataBankSaver<std::string>;
template class DataBankSaver<bool>;

}  // namespace OrielGames::Internal::MetaSystems
