#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "engine/reflect/DataAsset.h"
#include "framework/core/Event.h"

namespace OrielGames::Internal::MetaSystems {

namespace detail {
// Each value type's bank registers how to empty itself, so a new run starts with no values.
void RegisterBankReset(void (*reset)());
}  // namespace detail

// The meta systems' small pieces of state: one value of T per string key, with a change
// notification per key (raised when a value is set that differs from the one held). Main
// thread only.
template <class T>
class DataBank {
public:
    using Listener = std::function<void(const std::string& key, const T& value)>;

    static bool TryGetValue(const std::string& key, T& out) {
        auto& values = Values();
        auto it = values.find(key);
        if (it == values.end()) return false;
        out = it->second;
        return true;
    }
    static T GetValue(const std::string& key, const T& otherwise = T{}) {
        T value;
        return TryGetValue(key, value) ? value : otherwise;
    }
    static void SetValue(const std::string& key, const T& value) {
        auto& values = Values();
        auto it = values.find(key);
        if (it != values.end() && it->second == value) return;
        values[key] = value;
        if (auto e = Changes().find(key); e != Changes().end()) e->second->Raise(key, value);
    }
    // The key's changes until the connection goes.
    [[nodiscard]] static Brightwell::Connection OnValueChange(const std::string& key, Listener listener) {
        auto& slot = Changes()[key];
        if (!slot) slot = std::make_unique<Brightwell::Event<const std::string&, const T&>>();
        return slot->Connect(std::move(listener));
    }

private:
    static std::map<std::string, T>& Values() {
        static std::map<std::string, T> values;
        Registered();
        return values;
    }
    static std::map<std::string, std::unique_ptr<Brightwell::Event<const std::string&, const T&>>>& Changes() {
        static std::map<std::string, std::unique_ptr<Brightwell::Event<const std::string&, const T&>>> changes;
        Registered();
        return changes;
    }
    static void Registered() {
        static const bool once = (detail::RegisterBankReset(&Reset), true);
        (void)once;
    }
    static void Reset() {
        Values().clear();
        Changes().clear();
    }
};

// Named events that carry a T: raised by name, heard by name.
template <class T>
class EventBank {
public:
    static void Invoke(const std::string& name, const T& value) {
        if (auto it = Events().find(name); it != Events().end()) it->second->Raise(value);
    }
    [[nodiscard]] static Brightwell::Connection OnInvoked(const std::string& name, std::function<void(const T&)> fn) {
        auto& slot = Events()[name];
        if (!slot) slot = std::make_unique<Brightwell::Event<const T&>>();
        return slot->Connect(std::move(fn));
    }

private:
    static std::map<std::string, std::unique_ptr<Brightwell::Event<const T&>>>& Events() {
        static std::map<std::string, std::unique_ptr<Brightwell::Event<const T&>>> events;
        static const bool once = (detail::RegisterBankReset([] { Events().clear(); }), true);
        (void)once;
        return events;
    }
};

// A field that names a data-bank key.
template <class T>
class DataAccessor {
public:
    std::string dataKey;

    T Value() const { return DataBank<T>::GetValue(dataKey); }
    void SetValue(const T& value) const { DataBank<T>::SetValue(dataKey, value); }
    bool TryGetValue(T& out) const { return DataBank<T>::TryGetValue(dataKey, out); }
    [[nodiscard]] Brightwell::Connection OnValueChange(std::function<void(const T&)> fn) const {
        return DataBank<T>::OnValueChange(dataKey, [fn = std::move(fn)](const std::string&, const T& v) { fn(v); });
    }

    template <class V>
    void Fields(V& v) {
        v("dataKey", dataKey);
    }
};

// A data-bank value authored as a data asset: its key is the asset's name.
template <class T>
class ScriptableData : public engine::DataAsset {
public:
    const std::string& Key() const { return Name(); }
    T Value() const { return DataBank<T>::GetValue(Key()); }
    void SetValue(const T& value) const { DataBank<T>::SetValue(Key(), value); }
    [[nodiscard]] Brightwell::Connection OnValueChange(std::function<void(const T&)> fn) const {
        return DataBank<T>::OnValueChange(Key(), [fn = std::move(fn)](const std::string&, const T& v) { fn(v); });
    }
};

class IntScriptableData final : public ScriptableData<int> {
public:
    void Add(int amount) const { SetValue(Value() + amount); }
};
class BoolScriptableData final : public ScriptableData<bool> {};
class FloatScriptableData final : public ScriptableData<float> {};
class StringScriptableData final : public ScriptableData<std::string> {};

// An event authored as a data asset: raised and heard under the asset's name.
template <class T>
class ScriptableEvent : public engine::DataAsset {
public:
    void Invoke(const T& value) const { EventBank<T>::Invoke(Name(), value); }
    [[nodiscard]] Brightwell::Connection OnInvoked(std::function<void(const T&)> fn) const {
        return EventBank<T>::OnInvoked(Name(), std::move(fn));
    }
};

class IntScriptableEvent final : public ScriptableEvent<int> {};

}  // namespace OrielGames::Internal::MetaSystems
