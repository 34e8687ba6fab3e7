#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshBuildSettings.h"

namespace engine {

// A level's handle on its navigation mesh: carries the build settings (applied when it is
// enabled) and starts builds. The mesh itself belongs to the World and takes the sources of every
// loaded scene.
class NavMeshSurface : public Component {
public:
    NavMeshBuildSettings settings;
    bool buildOnEnable = false;

    template <class V>
    void Fields(V& v) {
        v("settings", settings);
        v("buildOnEnable", buildOnEnable);
    }

    void OnEnable() override;

    // Every tile from scratch.
    NavBuildHandle BuildNavMesh(std::function<void()> done = {});
    // The tiles whose sources changed.
    NavBuildHandle UpdateNavMesh(std::function<void()> done = {});
};

}  // namespace engine
