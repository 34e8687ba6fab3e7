#pragma once

#include <map>
#include <string>
#include <typeinfo>

#include "services/meta/DataBank.h"

namespace OrielGames::Internal::MetaSystems {

namespace detail {
// From the first call on: `save` whenever the application loses focus, `quit` when it quits.
void WhenApplicationLeaves(void (*save)(), void (*quit)());
std::string ReadPreference(const std::string& key, bool& found);
void WritePreference(const std::string& key, const std::string& text);
}  // namespace detail

// The value types a saver keeps, with the type names their preference key carries.
template <class T>
struct SaverTypeName;
template <>
struct SaverTypeName<int> {
    static constexpr const char* value = "System.Int32";
};
template <>
struct SaverTypeName<float> {
    static constexpr const char* value = "System.Single";
};
template <>
struct SaverTypeName<std::string> {
    static constexpr const char* value = "System.String";
};
template <>
struct SaverTypeName<bool> {
    static constexpr const char* value = "System.Boolean";
};

// Keeps every registered key of one value type in one JSON object under one preference
// ("DB_" + type name + "_List"), written when the application loses focus or quits. Only keys
// whose value changed since registration are written.
template <class T>
class DataBankSaver {
public:
    static std::string DataBankSaveKey() { return std::string("DB_") + SaverTypeName<T>::value + "_List"; }

    static void RegisterKeyForPersistence(const std::string& key);
    static void Save();
    static const std::map<std::string, T>& KeysToPersist() { return keysToPersist; }
    static bool IsInitialized() { return initialized; }

    static void OnFocusChanged(bool hasFocus) {
        if (!hasFocus) Save();
    }
    // The application has quit: saved and uninitialised.
    static void OnQuit() {
        Save();
        initialized = false;
    }
    // Uninitialised and empty, without writing. For a new run.
    static void ResetState() {
        initialized = false;
        keysToPersist.clear();
    }

private:
    static void Initialise();
    static void LoadFromSaved();

    static inline bool initialized = false;
    static inline std::map<std::string, T> keysToPersist;
};

template <class T>
void RegisterForPersistence(const ScriptableData<T>& data) {
    DataBankSaver<T>::RegisterKeyForPersistence(data.Key());
}
template <class T>
void RegisterForPersistence(const DataAccessor<T>& data) {
    DataBankSaver<T>::RegisterKeyForPersistence(data.dataKey);
}

}  // namespace OrielGames::Internal::MetaSystems
