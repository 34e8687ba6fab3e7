/*
 * Follows a road from curve to textured mesh: a GeneratedPath is sampled into evenly spaced
 * points, PathMeshGenerator2D widens them into a strip of triangles, and the generator component
 * applies the mesh and scales the texture to the number of points. The path and mesh functions are
 * tested on plain values without a world; only the last test builds scene objects. Lengths such as
 * 4.5 and 29.5 end halfway between two points, so rounding cannot change the expected counts.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "framework/path/GeneratedPath.h"
#include "framework/path/PathController.h"
#include "framework/path/PathMeshGenerator2D.h"
#include "tests/support/ExpectNear.h"

using namespace Brightwell;
using engine::Vector2;
using engine::Vector3;
using test_support::ExpectNear;

namespace {

// A straight path along x of the given length, its controls on the line.
GeneratedPath Straight(float length) {
    GeneratedPath p;
    p.points = {{0, 0, 0}, {length / 3, 0, 0}, {2 * length / 3, 0, 0}, {length, 0, 0}};
    return p;
}

TEST(PathGeneratorTest, SamplingPlacesPointsOneSpacingApartAlongTheCurve) {
    const std::vector<Vector3> points = Straight(4.5f).CalculateEvenlySpacedPoints(1.0f);
    // Points fall at 0, 1, 2, 3 and 4; the remaining 0.5 is shorter than one spacing and gets no
    // point of its own.
    ASSERT_EQ(points.size(), 5u);
    for (int i = 0; i < 5; ++i)
        ExpectNear(points[static_cast<std::size_t>(i)], Vector3{static_cast<float>(i), 0, 0}, 1e-3f);

    // A curve: every step between neighbours is the spacing (the chord is a little shorter).
    GeneratedPath bend;
    bend.Initialize({0, 0, 0});
    EXPECT_EQ(bend.NumSegments(), 1);
    const std::vector<Vector3> curve = bend.CalculateEvenlySpacedPoints(0.25f, 2.0f);
    ASSERT_GT(curve.size(), 5u);
    for (std::size_t i = 1; i < curve.size(); ++i) {
        const float step = Vector3::Distance(curve[i - 1], curve[i]);
        // The upper bound allows for rounding. The lower one, 0.2, catches points that bunch up,
        // which a bare maximum would let through.
        EXPECT_LE(step, 0.25f + 1e-3f);
        EXPECT_GT(step, 0.2f);
    }
}

TEST(PathGeneratorTest, SpacingsThatCannotWalkAndEmptyPathsGiveAtMostTheFirstAnchor) {
    // A step of zero or less would never reach the end of the curve, so sampling stops after the
    // first anchor instead of looping for ever.
    EXPECT_EQ(Straight(4).CalculateEvenlySpacedPoints(0.0f).size(), 1u);
    EXPECT_EQ(Straight(4).CalculateEvenlySpacedPoints(-2.0f).size(), 1u);
    EXPECT_EQ(Straight(4.5f).CalculateEvenlySpacedPoints(1.0f, 0.0f).size(), 5u);  // still walks each segment
    EXPECT_TRUE(GeneratedPath{}.CalculateEvenlySpacedPoints(1.0f).empty());
}

TEST(PathGeneratorTest, AClosedPathWrapsItsLastSegmentToTheFirstAnchor) {
    GeneratedPath p = Straight(3);
    // Six points now: anchors at indices 0 and 3, each followed by two controls. While the path is
    // open the last two lead nowhere and do not count as a segment.
    p.points.insert(p.points.end(), {{3, 1, 0}, {0, 1, 0}});
    EXPECT_EQ(p.NumSegments(), 1);
    p.isClosed = true;  // the two extra controls lead back to the start
    EXPECT_EQ(p.NumSegments(), 2);
    Vector3 last[4];
    // Segment 1 takes points 3, 4 and 5, and its closing anchor would be index 6, which wraps
    // round to 0.
    p.GetPointsInSegment(1, last);
    EXPECT_EQ(last[3], p[0]);
}

TEST(PathGeneratorTest, TheRoadIsAStripAcrossTheSampledPoints) {
    const std::vector<Vector3> points = {{0, 0, 5}, {1, 0, 5}, {2, 0, 5}};
    // Each point gives a left and a right vertex at half the width, here 1, so point i owns
    // vertices 2i and 2i + 1.
    const auto open = PathMeshGenerator2D::CreateRoadMesh(points, false, 2.0f);
    ASSERT_EQ(open.vertices.size(), 6u);
    // Left of +x is +y; z is dropped to the road's plane.
    ExpectNear(open.vertices[0], Vector3{0, 1, 0});
    ExpectNear(open.vertices[1], Vector3{0, -1, 0});
    ExpectNear(open.vertices[4], Vector3{2, 1, 0});
    // The first coordinate runs across the road, 0 on the left and 1 on the right. The second
    // climbs from 0 to 1 at the middle point and falls back to 0, so both ends of the road have
    // the same value.
    EXPECT_EQ(open.uvs, (std::vector<Vector2>{{0, 0}, {1, 0}, {0, 1}, {1, 1}, {0, 0}, {1, 0}}));
    // Step i makes the triangles (2i, 2i+2, 2i+1) and (2i+1, 2i+2, 2i+3). Three points have two
    // steps when open, hence 12 indices.
    EXPECT_EQ(open.triangles, (std::vector<std::int32_t>{0, 2, 1, 1, 2, 3, 2, 4, 3, 3, 4, 5}));

    const auto closed = PathMeshGenerator2D::CreateRoadMesh(points, true, 2.0f);
    // Closing adds a third step from the last point to the first. Its indices 6 and 7 wrap to 0
    // and 1, so no vertices are duplicated at the join.
    ASSERT_EQ(closed.triangles.size(), 18u);
    EXPECT_EQ(std::vector<std::int32_t>(closed.triangles.end() - 6, closed.triangles.end()),
              (std::vector<std::int32_t>{4, 0, 5, 5, 0, 1}));

    EXPECT_TRUE(PathMeshGenerator2D::CreateRoadMesh({{1, 1, 1}}, false, 1).vertices.empty());
    // Two points in one place have no direction: the strip collapses instead of failing.
    const auto still = PathMeshGenerator2D::CreateRoadMesh({{1, 1, 0}, {1, 1, 0}}, false, 1);
    ExpectNear(still.vertices[0], Vector3{1, 1, 0});
}

TEST(PathGeneratorTest, TheGeneratorFindsItsMeshPartsAndTilesTheTextureAlongTheRoad) {
    engine::World world;
    engine::GameObject* road = world.CreateGameObject("Road");
    auto* filter = road->AddComponent<engine::MeshFilter>();
    auto* renderer = road->AddComponent<engine::MeshRenderer>();
    // Added after the filter and the renderer, because the references are already expected to be
    // filled in when this call returns.
    auto* generator = road->AddComponent<PathMeshGenerator2D>();
    EXPECT_EQ(generator->meshFilter.Get(), filter);
    EXPECT_EQ(generator->meshRenderer.Get(), renderer);

    engine::LogCapture log;
    generator->GeneratePathMesh(Straight(29.5f));  // 30 points
    EXPECT_TRUE(log.Contains("Please assign material to MeshGenerator's MeshRenderer component."));
    // A missing material is only logged; the mesh is built all the same, with 30 x 2 vertices and
    // 29 steps of 6 indices.
    EXPECT_EQ(generator->Mesh().vertices.size(), 60u);
    EXPECT_EQ(generator->path.meshTriangles.size(), 6u * 29);

    auto material = std::make_shared<engine::Material>();
    renderer->SetSharedMaterial(material);
    // Works on the path kept from the previous call, so a material assigned later gets its scale
    // without passing the path again.
    generator->UpdateRoad();
    // 30 x 0.05 = 1.5 rounds to the even 2; 50 points give 2.5, also 2.
    EXPECT_EQ(material->GetVector(PathMeshGenerator2D::kTextureScale), (engine::Vector4{1, 2, 0, 0}));
    generator->GeneratePathMesh(Straight(49.5f));
    EXPECT_EQ(material->GetVector(PathMeshGenerator2D::kTextureScale), (engine::Vector4{1, 2, 0, 0}));
    generator->textureTiling = 2;
    generator->UpdateRoad();
    // 50 points x 2 x 0.05 = 5, which also shows that the 50-point path replaced the 30-point one,
    // as that would give 3.
    EXPECT_EQ(material->GetVector(PathMeshGenerator2D::kTextureScale), (engine::Vector4{1, 5, 0, 0}));

    auto* controller = world.CreateGameObject("Path")->AddComponent<PathController>();
    controller->Reset();
    // Reset leaves a path that can be used at once: four points, which is one segment.
    EXPECT_EQ(controller->path.NumPoints(), 4);
}

}  // namespace
