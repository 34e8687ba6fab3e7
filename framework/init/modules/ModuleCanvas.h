#pragma once

#include "engine/core/GameObject.h"
#include "engine/reflect/AssetRef.h"

namespace Brightwell {

// A module's canvas template instantiated below the initialiser's object and reset to the
// parent's pose (the template's own root pose is for editing only). nullptr, with the error
// logged by the engine, when it can't be built.
engine::GameObject* InstantiateModuleCanvas(const engine::TemplateRef& canvas, engine::GameObject* parent);

}  // namespace Brightwell
