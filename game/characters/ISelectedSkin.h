#pragma once

#include "engine/reflect/AssetRef.h"

namespace Brightwell::HarborFalcon {

// The store's selected skin, as the player wears it. Answered by the skin store; without it
// (or with an empty template) the player keeps the model its scene has.
class ISelectedSkin {
public:
    static constexpr const char* kCollaboratorName = "ISelectedSkin";
    virtual ~ISelectedSkin() = default;
    virtual engine::TemplateRef SelectedSkinModel() const = 0;
};

}  // namespace Brightwell::HarborFalcon
