#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "services/meta/DataBank.h"

namespace OrielGames::Internal::MetaSystems {

// Ties one data-bank value to the stored preference of the same key: the stored value (or the
// default) is loaded at once and every later change is written. A binding lasts for the run.
class SaveData {
public:
    static void RegisterSavedDataBank(const std::string& key, bool defaultValue);
    static void RegisterSavedDataBank(const std::string& key, std::int32_t defaultValue);
    static void RegisterSavedDataBank(const std::string& key, float defaultValue);
    static void RegisterSavedDataBank(const std::string& key, const std::string& defaultValue);
    static void RegisterSavedDataBank(const std::string& key, std::int64_t defaultValue);

    template <class T, class D>
    static void RegisterSavedDataBank(const ScriptableData<T>& data, const D& defaultValue) {
        RegisterSavedDataBank(data.Key(), static_cast<T>(defaultValue));
    }
    template <class T, class D>
    static void RegisterSavedDataBank(const DataAccessor<T>& data, const D& defaultValue) {
        RegisterSavedDataBank(data.dataKey, static_cast<T>(defaultValue));
    }

    // The writer hears every change of the value, then the value is set from the reader.
    template <class T>
    static void RegisterData(const std::string& key, std::function<void(const T&)> writer,
                             const std::function<T()>& reader) {
        Keep(DataBank<T>::OnValueChange(key,
                                        [writer = std::move(writer)](const std::string&, const T& v) { writer(v); }));
        DataBank<T>::SetValue(key, reader());
    }

private:
    static void Keep(Brightwell::Connection connection);
};

}  // namespace OrielGames::Internal::MetaSystems
