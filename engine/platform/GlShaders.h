#pragma once

namespace engine::gl_shaders {

// Lit, instanced meshes: one directional light with a shadow map, ambient, a highlight by
// glossiness and emission. With uOutline set, the same meshes are pushed out along their
// normals and drawn flat in the outline colour (drawn from behind: a silhouette).
//
// The sources start after the #version line: the back end prefixes it, and for box batches
// also "#define BOX_FACES" (see kMeshVertex).
extern const char* const kVersion;
extern const char* const kBoxFacesDefine;
extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
// Depth only, from the light.
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
// Camera-facing particles and ribbons, soft at their edges.
extern const char* const kBillboardVertex;
extern const char* const kBillboardFragment;

}  // namespace engine::gl_shaders
