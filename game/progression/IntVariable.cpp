/*
 * Keeps a counter's value in its save record once bound and in the object itself until then.
 */
#include "game/progression/IntVariable.h"

#include "framework/save/SaveController.h"

namespace Brightwell::HarborFalcon {

VariablesDatabase* AbstractVariable::database = nullptr;

int32_t IntVariable::Value() const { return save ? save->value : value; }

void IntVariable::SetValue(int32_t v) {
    if (save) save->value = v;
    else value = v;
    InvokeOnValueChanged();
}

void IntVariable::BindIfUnbound() {
    if (!IsBound() && SaveController::IsSaveLoaded()) InitSave();
}

// A value set before binding stays behind in the object; from here on reads take the record's.
void IntVariable::InitSave() { save = SaveController::GetSaveObject<SimpleIntSave>(SaveName(uniqueName)); }

}  // namespace Brightwell::HarborFalcon
