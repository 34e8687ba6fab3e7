#pragma once

// A flat walkable floor, its navigation mesh built and delivered: for tests whose characters
// walk by themselves.
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshSource.h"

namespace test_support {

// A `side` x `side` floor centred on the origin, its top at y 0. Fails the test when the mesh
// is not built within three frames of `frame` seconds.
inline void BuildNavFloor(engine::World& world, float side, float frame) {
    engine::GameObject* floor = world.CreateGameObject("Floor");
    floor->GetTransform()->SetPosition({0, -0.5f, 0});
    floor->AddComponent<engine::NavMeshSource>()->size = {side, 1, side};
    engine::NavMesh::Build();
    world.StepFrames(3, frame);
    ASSERT_TRUE(engine::NavMesh::IsBuilt());
}

}  // namespace test_support
