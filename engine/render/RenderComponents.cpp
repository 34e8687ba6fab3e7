/*
 * Enters each type below in its registry under a text name. Scene files use these strings and not
 * the C++ class names, so changing a string breaks the files that use it.
 */
#include "engine/render/RenderComponents.h"

#include "engine/reflect/ComponentRegistry.h"
#include "engine/reflect/DataAssetRegistry.h"
#include "engine/render/CameraBlend.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/VirtualCamera.h"

namespace engine {

void RegisterRenderComponents() {
    ComponentRegistry::Register<MeshFilter>("MeshFilter");
    ComponentRegistry::Register<Light>("Light");
    ComponentRegistry::Register<LineRenderer>("LineRenderer");
    ComponentRegistry::Register<TrailRenderer>("TrailRenderer");
    ComponentRegistry::Register<VirtualCamera>("VirtualCamera");
    ComponentRegistry::Register<CameraBrain>("CameraBrain");
    // Data assets have their own registry, separate from the components above.
    DataAssetRegistry::Register<CameraBlenderSettings>("CameraBlenderSettings");
}

}  // namespace engine
