#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/reflect/AssetRef.h"
#include "engine/reflect/DataAsset.h"
#include "game/progression/IntVariable.h"

namespace Brightwell::HarborFalcon {

// Every counter of the game. Entries whose asset is gone are cleaned out before use.
class VariablesDatabase : public engine::DataAsset {
public:
    const std::vector<engine::AssetRef<AbstractVariable>>& Variables() const { return variables; }

    // Cleans the list and appends the counter unless it is listed already.
    void TryAddVariable(std::shared_ptr<AbstractVariable> variable);
    // Removes, in order, every entry whose asset no longer exists.
    void ValidateVariables();

    template <class V>
    void Fields(V& v) {
        v("variables", variables);
    }

    std::vector<engine::AssetRef<AbstractVariable>> variables;
};

// In the game scene: binds every listed counter to its save record when the scene starts.
class VariablesController final : public engine::Component {
public:
    void Start() override;

    template <class V>
    void Fields(V& v) {
        v("database", database);
    }

    engine::AssetRef<VariablesDatabase> database;
};

}  // namespace Brightwell::HarborFalcon
