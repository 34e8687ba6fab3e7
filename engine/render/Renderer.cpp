/*
 * Keeps the process-wide list of enabled renderers, adding each on enable and removing it on
 * disable.
 */
#include "engine/render/Renderer.h"

#include "engine/core/EnabledSet.h"

namespace engine {

const std::vector<Renderer*>& Renderer::Enabled() { return EnabledSet<Renderer>::Items(); }
void Renderer::OnEnable() { EnabledSet<Renderer>::Add(this); }
void Renderer::OnDisable() { EnabledSet<Renderer>::Remove(this); }

}  // namespace engine
