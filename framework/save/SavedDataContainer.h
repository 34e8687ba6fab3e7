#pragma once

#include <cstdint>
#include <memory>
#include <utility>

#include "framework/save/ISaveObject.h"

namespace Brightwell {

// One registered record under its key (the legacy hash of its name).
class SavedDataContainer {
public:
    SavedDataContainer() = default;
    SavedDataContainer(std::int32_t hash, std::shared_ptr<ISaveObject> saveObject)
        : hash(hash), saveObject(std::move(saveObject)) {}

    std::int32_t Hash() const { return hash; }
    const std::shared_ptr<ISaveObject>& SaveObject() const { return saveObject; }
    void UpdateSaveObject(std::shared_ptr<ISaveObject> record) { saveObject = std::move(record); }

    std::int32_t hash = 0;
    std::shared_ptr<ISaveObject> saveObject;
};

}  // namespace Brightwell
