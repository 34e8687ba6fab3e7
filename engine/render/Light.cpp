/*
 * Keeps the shared list of lights current as they are enabled and disabled.
 */
#include "engine/render/Light.h"

#include "engine/core/EnabledSet.h"

namespace engine {

const std::vector<Light*>& Light::Enabled() { return EnabledSet<Light>::Items(); }
void Light::OnEnable() { EnabledSet<Light>::Add(this); }
void Light::OnDisable() { EnabledSet<Light>::Remove(this); }

}  // namespace engine
