/*
 * Looks kinds up by scanning the authored list from the front; both getters go through Find, so a
 * kind without an entry gives an empty value, not a null dereference.
 */
#include "game/fishing/FishesDatabase.h"

namespace Brightwell::HarborFalcon::Fishing {

const FishCase* FishesDatabase::Find(FishType type) const {
    for (const FishCase& fish : fishes)
        if (fish.type == type) return &fish;
    return nullptr;
}

engine::TemplateRef FishesDatabase::GetPreviewPrefab(FishType type) const {
    const FishCase* fish = Find(type);
    return fish ? fish->previewPrefab : engine::TemplateRef{};
}

std::string FishesDatabase::GetIcon(FishType type) const {
    const FishCase* fish = Find(type);
    return fish ? fish->icon : std::string{};
}

}  // namespace Brightwell::HarborFalcon::Fishing
