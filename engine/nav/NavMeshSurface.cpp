/*
 * Pushes the component's settings to NavMesh ahead of each build or update it requests, so edits
 * made since OnEnable are passed on before the request.
 */
#include "engine/nav/NavMeshSurface.h"

namespace engine {

void NavMeshSurface::OnEnable() {
    NavMesh::SetBuildSettings(settings);
    if (buildOnEnable) NavMesh::Build();
}

NavBuildHandle NavMeshSurface::BuildNavMesh(std::function<void()> done) {
    NavMesh::SetBuildSettings(settings);
    return NavMesh::Build(std::move(done));
}

NavBuildHandle NavMeshSurface::UpdateNavMesh(std::function<void()> done) {
    NavMesh::SetBuildSettings(settings);
    return NavMesh::Update(std::move(done));
}

}  // namespace engine
