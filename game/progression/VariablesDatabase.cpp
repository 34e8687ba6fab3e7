/*
 * Keeps the counter list free of dead entries and duplicates, and starts each remaining counter's
 * saving when the scene starts.
 */
#include "game/progression/VariablesDatabase.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace Brightwell::HarborFalcon {

void VariablesDatabase::ValidateVariables() {
    std::erase_if(variables, [](const engine::AssetRef<AbstractVariable>& v) { return !v; });
}

void VariablesDatabase::TryAddVariable(std::shared_ptr<AbstractVariable> variable) {
    ValidateVariables();
    if (!variable) return;
    // Compares the asset objects themselves, not their paths.
    const bool listed =
        std::any_of(variables.begin(), variables.end(),
                    [&](const engine::AssetRef<AbstractVariable>& v) { return v.Get() == variable.get(); });
    if (listed) return;
    // Taken before the next line moves the pointer away.
    std::string path = variable->Path();
    variables.emplace_back(std::move(path), std::move(variable));
}

void VariablesController::Start() {
    VariablesDatabase* db = database.Get();
    if (!db) {
        engine::Log::ErrorF("[Variables]: '{}' has no variables database!", GetGameObject()->Name());
        return;
    }
    // Must run before the loop, which dereferences each entry without a null check.
    db->ValidateVariables();
    for (const engine::AssetRef<AbstractVariable>& v : db->Variables()) v->InitSave();
}

}  // namespace Brightwell::HarborFalcon
