#pragma once

#include <vector>

#include "framework/save/ISaveObject.h"
#include "game/economy/ResourceType.h"

namespace Brightwell::HarborFalcon {

// The item types a grid pile holds, for a pile that keeps its contents across runs. No pile of
// the game is given one: a level starts with its piles as its stations fill them.
class ResourcePileSave : public ISaveObject {
public:
    std::vector<ResourceType> storedResources;      // the stored form
    std::vector<ResourceType> storedResourcesList;  // the working form

    // The working list from the stored one.
    void Init() { storedResourcesList = storedResources; }
    void Flush() override { storedResources = storedResourcesList; }

    void AddResource(ResourceType type) { storedResourcesList.push_back(type); }
    // The last one of the type; nothing when there is none.
    void RemoveResource(ResourceType type);

    template <class V>
    void Fields(V& v) {
        v("storedResources", storedResources);
    }
};

void RegisterResourcePileSave();

}  // namespace Brightwell::HarborFalcon
