/*
 * Removal from the working list searches from the back, and a separate function registers the save
 * type under its name and four-letter code.
 */
#include "game/economy/ResourcePileSave.h"

#include <algorithm>

#include "engine/storage/RecordFile.h"
#include "framework/save/SaveRecordRegistry.h"

namespace Brightwell::HarborFalcon {

void ResourcePileSave::RemoveResource(ResourceType type) {
    const auto last = std::find(storedResourcesList.rbegin(), storedResourcesList.rend(), type);
    // A reverse iterator's base lies one element further on, hence the step first: removing Box
    // from {Box, Fish_1, Box} leaves {Box, Fish_1}.
    if (last != storedResourcesList.rend()) storedResourcesList.erase(std::next(last).base());
}

void RegisterResourcePileSave() {
    SaveRecordRegistry::Register<ResourcePileSave>("ResourcePileSave", engine::FourCC("RPIL"));
}

}  // namespace Brightwell::HarborFalcon
