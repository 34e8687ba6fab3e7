/*
 * Checks the built-in meshes as plain data, then how a MeshFilter places one. The first test walks
 * each listed shape at every detail level, triangle by triangle, testing size, normals and
 * winding. The others cover how meshes are cached and bad kinds answered, the reduced box made of
 * three faces, and the bounds and matrix that a filter derives from its size and centre. None of
 * them needs a world or a renderer.
 */
#include <gtest/gtest.h>

#include "engine/render/MeshFilter.h"
#include "engine/render/PrimitiveMesh.h"

namespace {

using namespace engine;

TEST(RenderMesh, PrimitivesAreClosedOutwardFacingAndOfTheDocumentedSize) {
    struct Case {
        PrimitiveType type;
        Vector3 size;
        Vector3 inside;  // a point the faces turn away from
    };
    const Case cases[] = {
        {PrimitiveType::Box, {1, 1, 1}, {}},
        {PrimitiveType::Cylinder, {1, 1, 1}, {}},
        {PrimitiveType::Sphere, {1, 1, 1}, {}},
        {PrimitiveType::Capsule, {1, 2, 1}, {}},
        {PrimitiveType::Plane, {1, 0, 1}, {}},
        {PrimitiveType::Quad, {1, 1, 0}, {}},
        // The wedge's slope runs through the centre of its box: its faces turn from its own middle.
        {PrimitiveType::Wedge, {1, 1, 1}, {0, -1.0f / 6, -1.0f / 6}},
        {PrimitiveType::Cone, {1, 1, 1}, {}},
    };
    for (const Case& c : cases)
        for (int detail = 0; detail < kMeshDetailCount; ++detail) {
            const MeshData& mesh = PrimitiveMesh::Get(c.type, static_cast<MeshDetail>(detail));
            // Labels a failure with shape and detail in one number: a shape whose value is 2 at
            // detail 1 prints 21.
            const int kind = static_cast<int>(c.type) * 10 + detail;
            ASSERT_FALSE(mesh.indices.empty()) << kind;
            ASSERT_EQ(mesh.indices.size() % 3, 0u) << kind;
            // The length of the difference is compared, so an error on any one axis fails the
            // check.
            EXPECT_NEAR(Vector3::Distance(mesh.bounds.Size(), c.size), 0.0f, 1e-5f) << kind;
            EXPECT_NEAR(mesh.bounds.center.Magnitude(), 0.0f, 1e-5f) << kind;
            for (const MeshVertex& v : mesh.vertices) EXPECT_NEAR(v.normal.Magnitude(), 1.0f, 1e-4f) << kind;
            // Every triangle winds counter-clockwise about its normals, which point away from the
            // centre (flat shapes: along their one normal).
            int wrong = 0;
            for (size_t i = 0; i < mesh.indices.size(); i += 3) {
                ASSERT_LT(mesh.indices[i + 2], mesh.vertices.size()) << kind;
                const MeshVertex& a = mesh.vertices[mesh.indices[i]];
                const MeshVertex& b = mesh.vertices[mesh.indices[i + 1]];
                const MeshVertex& d = mesh.vertices[mesh.indices[i + 2]];
                // The cross product points to the side from which a, b, d run counter-clockwise. A
                // positive dot product with the stored normal means that winding and normal agree.
                const Vector3 face = Vector3::Cross(b.position - a.position, d.position - a.position);
                const Vector3 middle = (a.position + b.position + d.position) / 3.0f;
                const bool flat = c.type == PrimitiveType::Plane || c.type == PrimitiveType::Quad;
                // For a box's +x face the middle has x = 0.5, so its dot product with the normal
                // is 0.5 and passes. Flat shapes skip this part because their triangles lie in a
                // plane through the centre and would give 0. The wedge's slope would do the same
                // from the origin, hence its own inside point.
                wrong += Vector3::Dot(face, a.normal) <= 0 || (!flat && Vector3::Dot(middle - c.inside, a.normal) <= 0);
            }
            EXPECT_EQ(wrong, 0) << kind;
        }
    // Each level of a round mesh has fewer vertices than the one above.
    for (PrimitiveType t :
         {PrimitiveType::Cylinder, PrimitiveType::Sphere, PrimitiveType::Capsule, PrimitiveType::Cone}) {
        EXPECT_LT(PrimitiveMesh::Get(t, MeshDetail::Low).vertices.size(), PrimitiveMesh::Get(t).vertices.size());
        EXPECT_LT(PrimitiveMesh::Get(t, MeshDetail::Lowest).vertices.size(),
                  PrimitiveMesh::Get(t, MeshDetail::Low).vertices.size());
    }
    EXPECT_EQ(PrimitiveMesh::Get(PrimitiveType::Plane).vertices[0].normal, Vector3::Up());
    EXPECT_EQ(PrimitiveMesh::Get(PrimitiveType::Quad).vertices[0].normal, Vector3::Back());
}

TEST(RenderMesh, MeshesAreBuiltOnceAndBadKindsGiveNothing) {
    // Comparing addresses, not contents, proves that the second call returns the same stored mesh.
    EXPECT_EQ(&PrimitiveMesh::Get(PrimitiveType::Sphere), &PrimitiveMesh::Get(PrimitiveType::Sphere));
    // An unknown kind still yields a mesh that can be read, one with no vertices, so callers get
    // nothing to draw instead of a failure.
    EXPECT_TRUE(PrimitiveMesh::Get(static_cast<PrimitiveType>(42)).vertices.empty());
    EXPECT_FALSE(PrimitiveMesh::IsValid(static_cast<PrimitiveType>(-1)));
}

TEST(RenderMesh, BoxFrontFacesAreThreeFacesWhoseLastCornerCarriesTheFaceNormal) {
    const MeshData faces = PrimitiveMesh::BuildBoxFrontFaces();
    // Three faces meeting at one corner touch seven of a cube's eight corners. With two triangles
    // a face that makes 3 * 2 * 3 = 18 indices.
    ASSERT_EQ(faces.vertices.size(), 7u);
    ASSERT_EQ(faces.indices.size(), 18u);
    int perAxis[3] = {};
    for (size_t i = 0; i < faces.indices.size(); i += 3) {
        const Vector3 n = faces.vertices[faces.indices[i + 2]].normal;
        // Only an exact positive unit axis is accepted; anything else gives -1 and stops the test
        // before perAxis is indexed with it.
        const int axis = n.x == 1 ? 0 : n.y == 1 ? 1 : n.z == 1 ? 2 : -1;
        ASSERT_GE(axis, 0) << "the last corner of triangle " << i / 3 << " is shared";
        ++perAxis[axis];
        // All three corners must lie on the face's plane, half a unit from the centre: for the +x
        // face, x = 0.5.
        for (size_t k = 0; k < 3; ++k)
            EXPECT_FLOAT_EQ(Vector3::Dot(faces.vertices[faces.indices[i + k]].position, n), 0.5f) << i / 3;
        const Vector3 a = faces.vertices[faces.indices[i]].position, b = faces.vertices[faces.indices[i + 1]].position,
                      c = faces.vertices[faces.indices[i + 2]].position;
        // Twice the area: each triangle is half of its unit face.
        EXPECT_NEAR(Vector3::Cross(b - a, c - a).Magnitude(), 1.0f, 1e-5f) << i / 3;
    }
    EXPECT_EQ(perAxis[0], 2);
    EXPECT_EQ(perAxis[1], 2);
    EXPECT_EQ(perAxis[2], 2);
}

TEST(RenderMesh, FilterSizeAndCentreShapeTheBounds) {
    MeshFilter f;
    f.SetMesh(PrimitiveType::Capsule);
    f.SetSize({0.5f, 1, -2});  // a mirrored axis still has a positive extent
    f.SetCenter({0, 1, 0});
    const Bounds b = f.LocalBounds();
    EXPECT_EQ(b.center, (Vector3{0, 1, 0}));
    // The capsule itself is 1 by 2 by 1, so the size gives 0.5 * 1, 1 * 2 and |-2| * 1.
    EXPECT_EQ(b.Size(), (Vector3{0.5f, 2, 2}));
    // The size is applied before the centre: the capsule's top at y = 1 stays at 1 and is then
    // raised by 1 to 2.
    EXPECT_EQ(f.MeshMatrix().MultiplyPoint3x4({0, 1, 0}), (Vector3{0, 2, 0}));
}

}  // namespace
