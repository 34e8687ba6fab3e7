/*
 * Keeps the process-wide list of enabled text meshes, filled on enable and emptied on disable.
 */
#include "engine/render/TextMesh.h"

#include "engine/core/EnabledSet.h"

namespace engine {

const std::vector<TextMesh*>& TextMesh::Enabled() { return EnabledSet<TextMesh>::Items(); }
void TextMesh::OnEnable() { EnabledSet<TextMesh>::Add(this); }
void TextMesh::OnDisable() { EnabledSet<TextMesh>::Remove(this); }

}  // namespace engine
