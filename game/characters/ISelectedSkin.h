#pragma once

#include <functional>

#include "engine/reflect/AssetRef.h"
#include "framework/core/Event.h"

namespace Brightwell::HarborFalcon {

// The store's selected skin, as the player wears it. Answered by the skin store; without it
// (or with an empty template) the player keeps the model its scene has.
class ISelectedSkin {
public:
    static constexpr const char* kCollaboratorName = "ISelectedSkin";
    virtual ~ISelectedSkin() = default;
    virtual engine::TemplateRef SelectedSkinModel() const = 0;
    // The model of each newly selected skin, until the connection goes.
    [[nodiscard]] virtual Connection ConnectSkinSelected(std::function<void(const engine::TemplateRef&)> listener) = 0;
};

}  // namespace Brightwell::HarborFalcon
