#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/render/Camera.h"

namespace {

using namespace engine;

void ExpectNear(Vector3 a, Vector3 b, float tolerance, const char* what) {
    EXPECT_NEAR(a.x, b.x, tolerance) << what;
    EXPECT_NEAR(a.y, b.y, tolerance) << what;
    EXPECT_NEAR(a.z, b.z, tolerance) << what;
}

class RenderCameraTest : public ::testing::Test {
protected:
    RenderCameraTest() {
        GameObject* g = world.CreateGameObject("Main Camera");
        g->SetTag("MainCamera");
        camera = g->AddComponent<Camera>();
        camera->SetPixelSize(540, 960);
    }
    World world;
    Camera* camera = nullptr;
};

TEST_F(RenderCameraTest, WorldToScreenPutsTheViewsAxesWhereThePlayerSeesThem) {
    camera->SetFieldOfView(60);
    // Straight ahead is the middle of the screen; right is right, up is up (origin bottom-left).
    ExpectNear(camera->WorldToScreenPoint({0, 0, 10}), {270, 480, 10}, 1e-3f, "ahead");
    const Vector3 right = camera->WorldToScreenPoint({1, 0, 10});
    const Vector3 up = camera->WorldToScreenPoint({0, 1, 10});
    EXPECT_GT(right.x, 270);
    EXPECT_NEAR(right.y, 480, 1e-3f);
    EXPECT_GT(up.y, 480);
    // The top edge of a 60 degree view at 10 m is tan(30) * 10 above the axis.
    EXPECT_NEAR(camera->WorldToViewportPoint({0, std::tan(30 * kDeg2Rad) * 10, 10}).y, 1.0f, 1e-4f);
    // z is the distance along the forward axis, negative behind.
    EXPECT_NEAR(camera->WorldToScreenPoint({3, 2, 7}).z, 7, 1e-4f);
    EXPECT_NEAR(camera->WorldToScreenPoint({0, 0, -4}).z, -4, 1e-4f);

    // A turned and moved camera: a point ahead of it along its own forward is in the middle.
    camera->GetTransform()->SetPositionAndRotation({5, 10, -10}, Quaternion::Euler(40, 30, 0));
    const Vector3 ahead = camera->GetTransform()->Position() + camera->GetTransform()->Forward() * 12;
    ExpectNear(camera->WorldToScreenPoint(ahead), {270, 480, 12}, 1e-2f, "turned");
}

TEST_F(RenderCameraTest, ScreenPointsAndRaysTurnBackIntoTheWorldPoints) {
    struct Case {
        const char* what;
        bool orthographic;
        Vector3 position;
        Vector3 euler;
    };
    const Case cases[] = {
        {"perspective at the origin", false, {0, 0, 0}, {0, 0, 0}},
        {"perspective looking down", false, {2, 12, -9}, {50, -20, 0}},
        {"orthographic", true, {0, 5, 0}, {90, 0, 0}},
    };
    const Vector3 points[] = {{0, 0, 8}, {1.5f, -2, 6}, {-3, 1, 20}};
    for (const Case& c : cases) {
        camera->SetOrthographic(c.orthographic);
        camera->GetTransform()->SetPositionAndRotation(c.position, Quaternion::Euler(c.euler));
        for (Vector3 local : points) {
            const Vector3 world = camera->GetTransform()->TransformPoint(local);
            const Vector3 screen = camera->WorldToScreenPoint(world);
            ExpectNear(camera->ScreenToWorldPoint(screen), world, 1e-3f, c.what);
            // The ray through the screen point passes through the world point, from the near plane.
            const Ray ray = camera->ScreenPointToRay(screen);
            EXPECT_NEAR(ray.direction.Magnitude(), 1.0f, 1e-5f) << c.what;
            const float along = Vector3::Dot(world - ray.origin, ray.direction);
            ExpectNear(ray.GetPoint(along), world, 1e-3f, c.what);
            EXPECT_NEAR(camera->WorldToViewportPoint(ray.origin).z, camera->NearClipPlane(), 1e-3f) << c.what;
        }
    }
}

TEST_F(RenderCameraTest, ProjectionFollowsTheTargetsShapeAndTheClipPlanes) {
    camera->SetNearClipPlane(0.5f);
    camera->SetFarClipPlane(50);
    const Matrix4x4 vp = camera->ViewProjectionMatrix();
    auto ndcZ = [&](float d) {
        const Vector4 c = vp * Vector4{0, 0, d, 1};
        return c.z / c.w;
    };
    EXPECT_NEAR(ndcZ(0.5f), -1.0f, 1e-4f);
    EXPECT_NEAR(ndcZ(50), 1.0f, 1e-3f);

    // A landscape target sees wider; the same point moves towards the middle.
    const float portrait = camera->WorldToViewportPoint({2, 0, 10}).x;
    camera->SetPixelSize(960, 540);
    EXPECT_NEAR(camera->Aspect(), 960.0f / 540.0f, 1e-6f);
    EXPECT_LT(camera->WorldToViewportPoint({2, 0, 10}).x, portrait);
    // Sizes below one pixel are refused rather than dividing by zero.
    camera->SetPixelSize(0, -3);
    EXPECT_EQ(camera->PixelWidth(), 1);
    EXPECT_EQ(camera->PixelHeight(), 1);
}

}  // namespace

namespace {

TEST(CameraMainTest, IsTheCurrentWorldsEnabledMainCameraInCreationOrder) {
    World world;
    auto camera = [&world](const char* tag) {
        GameObject* g = world.CreateGameObject(tag);
        g->SetTag(tag);
        return g->AddComponent<Camera>();
    };
    EXPECT_EQ(Camera::Main(), nullptr);
    camera("Untagged");
    Camera* first = camera("MainCamera");
    Camera* second = camera("MainCamera");
    EXPECT_EQ(Camera::Main(), first);
    // Switched off and on again it still comes first: creation order, not the order of enabling.
    first->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), second);
    first->SetEnabled(true);
    EXPECT_EQ(Camera::Main(), first);
    first->GetGameObject()->SetActive(false);
    second->GetGameObject()->SetActive(false);
    EXPECT_EQ(Camera::Main(), nullptr);
    second->GetGameObject()->SetActive(true);
    {
        // A second world made current has cameras of its own; the first world's are not its.
        World inner;
        EXPECT_EQ(Camera::Main(), nullptr);
        GameObject* g = inner.CreateGameObject("Main Camera");
        g->SetTag("MainCamera");
        Camera* innerCamera = g->AddComponent<Camera>();
        EXPECT_EQ(Camera::Main(), innerCamera);
    }
    EXPECT_EQ(Camera::Main(), second);
    world.Destroy(second->GetGameObject());  // goes at the end of the frame: already not the main one
    EXPECT_EQ(Camera::Main(), nullptr);
}

}  // namespace
