#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/reflect/DataAsset.h"
#include "framework/core/Delegate.h"
#include "framework/save/SimpleIntSave.h"

namespace Brightwell::HarborFalcon {

class VariablesDatabase;

// A named counter asset. Its name is part of its save record's name, so it is unique among
// counters.
class AbstractVariable : public engine::DataAsset {
public:
    const std::string& UniqueName() const { return uniqueName; }
    // Binds the counter to its save record.
    virtual void InitSave() = 0;

    template <class V>
    void Fields(V& v) {
        v("uniqueName", uniqueName);
    }

    std::string uniqueName;

    // The database authoring tools add counters to; nothing sets it at run time.
    static VariablesDatabase* database;
};

template <class T>
class GenericVariable : public AbstractVariable {
public:
    using VariableCallback = Delegate<void(T)>;

    virtual T Value() const { return value; }
    virtual void SetValue(T v) { value = v; }

    VariableCallback OnValueChanged;

protected:
    void InvokeOnValueChanged() {
        if (OnValueChanged) OnValueChanged(Value());
    }

    T value{};
};

// The game's counters: ships departed, items converted, dishes sold... Its value lives in the
// save record "Variable:<uniqueName>", so it survives restarts.
class IntVariable : public GenericVariable<int32_t> {
public:
    static constexpr const char* kSavePrefix = "Variable:";

    // The record's value; before the counter is bound, the value it keeps meanwhile.
    int32_t Value() const override;
    // Writes the record, then raises OnValueChanged, even when the value did not change.
    void SetValue(int32_t v) override;
    void Increment() { SetValue(Value() + 1); }
    // Binds to "Variable:" + uniqueName; a new record starts at 0.
    void InitSave() override;
    bool IsBound() const { return save != nullptr; }
    // Binds now when no counters database did and the save file is there to bind to.
    void BindIfUnbound();
    static std::string SaveName(const std::string& uniqueName) { return kSavePrefix + uniqueName; }

    template <class V>
    void Fields(V& v) {
        AbstractVariable::Fields(v);
    }

private:
    std::shared_ptr<SimpleIntSave> save;
};

}  // namespace Brightwell::HarborFalcon
