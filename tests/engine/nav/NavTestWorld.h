#pragma once

// Walkable boxes and a world whose navigation builds land on a known frame, for the engine's
// navigation tests.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshSource.h"

namespace nav_test {

inline constexpr float kDt = 1.0f / 60.0f;
inline constexpr int kWater = 4;  // an area id of the tests' own

inline engine::NavMeshSource* AddBox(engine::World& w, const char* name, engine::Vector3 center, engine::Vector3 size,
                                     int area) {
    engine::GameObject* g = w.CreateGameObject(name);
    g->GetTransform()->SetPosition(center);
    auto* s = g->AddComponent<engine::NavMeshSource>();
    s->shape = engine::NavSourceShape::Box;
    s->size = size;
    s->area = area;
    return s;
}

// A slab whose top face is at y = 0.
inline engine::NavMeshSource* AddFloor(engine::World& w, const char* name, engine::Vector3 center, float sx, float sz,
                                       int area = 0) {
    return AddBox(w, name, {center.x, -0.5f, center.z}, {sx, 1, sz}, area);
}

// Builds land at the start of the second frame after the request, on every machine.
class NavTest : public ::testing::Test {
protected:
    void SetUp() override { engine::NavMesh::SetDelivery(engine::NavBuildDelivery::FixedFrames, 0); }
    void TearDown() override { engine::NavMesh::SetDelivery(engine::NavBuildDelivery::WhenReady, 0); }

    // Requested now, the build starts at the end of the next frame and lands at the start of
    // the one after.
    void BuildNow() {
        engine::NavMesh::Build();
        world.StepFrames(2, kDt);
        ASSERT_TRUE(engine::NavMesh::IsBuilt());
    }

    engine::World world;
};

}  // namespace nav_test
