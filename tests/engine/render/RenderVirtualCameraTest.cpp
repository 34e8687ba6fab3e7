/*
 * Drives a world frame by frame and checks which virtual camera the brain picks and where the real
 * camera ends up. Each test changes priorities, enabled states or targets first and then calls
 * Step, because the brain's choice and the camera's transform are read only after a step. The
 * fixture shares one world, one camera and one brain with a one-second linear default blend, which
 * keeps the expected positions simple to work out. The last test needs no world: it samples the
 * blend curves directly as functions of time.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBlend.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/VirtualCamera.h"

namespace {

using namespace engine;

// Fifty frames make a second, so 25 steps are half of the fixture's default blend.
constexpr float kFrame = 0.02f;

class RenderVirtualCameraTest : public ::testing::Test {
protected:
    // The brain sits on the same object as the real camera it moves. A linear blend of one second
    // makes the weight equal to the seconds elapsed.
    RenderVirtualCameraTest() {
        GameObject* g = world.CreateGameObject("Main Camera");
        camera = g->AddComponent<Camera>();
        brain = g->AddComponent<CameraBrain>();
        brain->SetDefaultBlend({CameraBlendStyle::Linear, 1.0f, {}});
    }

    // The new camera is live from the next step, and on equal priority the one enabled last wins,
    // so the order of calls to this helper matters.
    VirtualCamera* Virtual(const char* name, Vector3 position, int priority) {
        GameObject* g = world.CreateGameObject(name);
        g->GetTransform()->SetPosition(position);
        auto* v = g->AddComponent<VirtualCamera>();
        v->SetPriority(priority);
        return v;
    }
    Vector3 CameraPosition() const { return camera->GetTransform()->Position(); }

    World world;
    Camera* camera = nullptr;
    CameraBrain* brain = nullptr;
};

TEST_F(RenderVirtualCameraTest, BrainShowsTheHighestPriorityAndTiesGoToTheLastEnabled) {
    VirtualCamera* low = Virtual("Low", {1, 0, 0}, 5);
    VirtualCamera* high = Virtual("High", {2, 0, 0}, 20);
    world.Step(kFrame);
    EXPECT_EQ(brain->ActiveVirtualCamera(), high);
    EXPECT_FALSE(brain->IsBlending()) << "the first camera is cut to";
    EXPECT_EQ(CameraPosition(), (Vector3{2, 0, 0}));

    VirtualCamera* tie = Virtual("Tie", {3, 0, 0}, 20);
    world.Step(kFrame);
    EXPECT_EQ(brain->ActiveVirtualCamera(), tie);
    // Two ways to leave the contest are covered together: switching off the whole object and
    // disabling just the component. Both cameras of priority 20 drop out, which leaves Low with
    // its 5.
    high->GetGameObject()->SetActive(false);
    tie->SetEnabled(false);
    world.Step(kFrame);
    EXPECT_EQ(brain->ActiveVirtualCamera(), low);
    high->GetGameObject()->SetActive(true);  // enabled again: now the latest of priority 20
    world.Step(kFrame);
    EXPECT_EQ(brain->ActiveVirtualCamera(), high);
    // Tie is still disabled, so Low and High are the two that count.
    EXPECT_EQ(VirtualCamera::ActiveCameras(&world).size(), 2u);
}

TEST_F(RenderVirtualCameraTest, ChangingPriorityBlendsFromTheViewOnScreenByTheCurve) {
    VirtualCamera* a = Virtual("A", {0, 0, 0}, 10);
    VirtualCamera* b = Virtual("B", {10, 0, 0}, 0);
    world.Step(kFrame);
    ASSERT_EQ(brain->ActiveVirtualCamera(), a);

    // Both priorities change before the next step, so the brain sees a single switch from A to B.
    b->SetPriority(100);
    a->SetPriority(0);
    world.Step(kFrame);  // the blend starts on the old view
    EXPECT_TRUE(brain->IsBlending());
    EXPECT_NEAR(CameraPosition().x, 0.0f, 1e-4f);
    world.StepFrames(25, kFrame);  // half of the one-second linear blend
    // 25 frames of 0.02 s are 0.5 s, so the weight is 0.5 and x is half way from 0 to 10.
    EXPECT_NEAR(CameraPosition().x, 5.0f, 1e-3f);
    EXPECT_NEAR(brain->BlendWeight(), 0.5f, 1e-4f);

    // Back to A half way: the next blend starts where the picture is, not at B.
    a->SetPriority(200);
    world.Step(kFrame);
    EXPECT_NEAR(CameraPosition().x, 5.0f, 1e-3f);
    // 51 frames are 1.02 s, a frame more than the blend lasts, so rounding in the summed time
    // cannot leave it just short of its end.
    world.StepFrames(51, kFrame);
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_NEAR(CameraPosition().x, 0.0f, 1e-4f);
}

TEST_F(RenderVirtualCameraTest, CustomBlendsByCameraNameOverrideTheDefault) {
    auto settings = std::make_shared<CameraBlenderSettings>();
    // An entry gives the from name, the to name and the blend; "*" stands for any camera. Fishing
    // to Tutorial matches both the second and the third entry, which is how the order of
    // preference gets tested.
    settings->CustomBlends() = {
        {"Main", "Fishing", {CameraBlendStyle::Cut, 0, {}}},
        {"*", "Tutorial", {CameraBlendStyle::EaseIn, 3.0f, {}}},
        {"Fishing", "*", {CameraBlendStyle::HardOut, 0.5f, {}}},
    };
    brain->SetCustomBlends(settings);
    VirtualCamera* main = Virtual("Main", {0, 0, 0}, 10);
    VirtualCamera* fishing = Virtual("Fishing", {5, 0, 0}, 0);
    VirtualCamera* tutorial = Virtual("Tutorial", {9, 0, 0}, 0);

    EXPECT_EQ(brain->BlendBetween(main, fishing).style, CameraBlendStyle::Cut);
    EXPECT_EQ(brain->BlendBetween(main, tutorial).time, 3.0f);
    EXPECT_EQ(brain->BlendBetween(fishing, tutorial).style, CameraBlendStyle::HardOut) << "exact from beats any-from";
    EXPECT_EQ(brain->BlendBetween(tutorial, main).style, CameraBlendStyle::Linear) << "no entry: the default";

    world.Step(kFrame);
    fishing->SetPriority(100);
    world.Step(kFrame);
    // With the one-second default the camera would still be at x = 0 after this step; the Cut
    // entry puts it at 5 at once.
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_EQ(CameraPosition(), (Vector3{5, 0, 0}));
    tutorial->SetPriority(200);
    world.Step(kFrame);
    EXPECT_TRUE(brain->IsBlending());
    EXPECT_EQ(brain->ActiveBlend().style, CameraBlendStyle::HardOut);
}

TEST_F(RenderVirtualCameraTest, DisabledBrainFreezesTheCameraAndCutsWhenEnabledAgain) {
    VirtualCamera* a = Virtual("A", {0, 0, 0}, 10);
    VirtualCamera* b = Virtual("B", {0, 0, 10}, 0);
    world.Step(kFrame);
    brain->SetEnabled(false);
    b->SetPriority(50);
    // B outranks A during these steps, yet the camera must stay at A's place because the brain is
    // off.
    world.StepFrames(3, kFrame);
    EXPECT_EQ(CameraPosition(), (Vector3{0, 0, 0}));
    camera->GetTransform()->SetPosition({0, 0, 9});  // moved by hand while off
    brain->SetEnabled(true);
    // A blend would start away from B, so being exactly at z = 10 after a single step proves a
    // cut. Neither the old view of A nor the hand-set z = 9 may show through.
    world.Step(kFrame);
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_EQ(brain->ActiveVirtualCamera(), b);
    EXPECT_EQ(CameraPosition(), (Vector3{0, 0, 10}));
    (void)a;
}

TEST_F(RenderVirtualCameraTest, FollowsAndLooksAtTheTargetThenOffsetsAndShakesTheView) {
    GameObject* player = world.CreateGameObject("Player");
    player->GetTransform()->SetPosition({4, 0, 4});
    VirtualCamera* v = Virtual("Follow", {0, 0, 0}, 10);
    v->SetFollow(player->GetTransform());
    v->SetLookAt(player->GetTransform());
    v->SetFollowOffset({0, 10, -10});
    v->SetFieldOfView(40);
    world.Step(kFrame);
    // Target plus follow offset: (4, 0, 4) + (0, 10, -10) = (4, 10, -6).
    EXPECT_EQ(v->GetTransform()->Position(), (Vector3{4, 10, -6}));
    // From (4, 10, -6) to the target the direction is (0, -10, 10). The dot product of two unit
    // vectors is 1 only when they point the same way.
    EXPECT_NEAR(Vector3::Dot(camera->GetTransform()->Forward(), Vector3(0, -1, 1).Normalized()), 1.0f, 1e-5f);
    EXPECT_EQ(camera->FieldOfView(), 40.0f);
    EXPECT_NEAR(camera->WorldToViewportPoint({4, 0, 4}).x, 0.5f, 1e-4f);

    player->GetTransform()->SetPosition({6, 0, 4});
    // One step is enough to catch up with the target, so following has no lag here: x goes from 4
    // straight to 6.
    world.Step(kFrame);
    EXPECT_EQ(CameraPosition(), (Vector3{6, 10, -6}));

    // The offset is in the camera's own axes and leaves the virtual camera's transform alone.
    v->SetOffset({1, 0, -2});
    world.Step(kFrame);
    const Transform* view = camera->GetTransform();
    // The x of 1 runs along the view's right axis and the z of -2 backwards along its forward
    // axis.
    const Vector3 expected = Vector3{6, 10, -6} + view->Right() - view->Forward() * 2;
    EXPECT_NEAR(Vector3::Distance(CameraPosition(), expected), 0.0f, 1e-4f);
    EXPECT_EQ(v->GetTransform()->Position(), (Vector3{6, 10, -6}));

    // Noise: none at gain 0; at gain 2 the view moves, within a few tenths of a metre.
    v->SetOffset({});
    world.Step(kFrame);
    const Vector3 still = CameraPosition();
    world.StepFrames(5, kFrame);
    EXPECT_EQ(CameraPosition(), still);
    v->SetNoiseAmplitudeGain(2.0f);
    float largest = 0.0f;
    // The largest distance over 1.2 s is kept, since the noise may pass close to zero in any
    // single frame.
    for (int i = 0; i < 60; ++i) {
        world.Step(kFrame);
        largest = std::max(largest, Vector3::Distance(CameraPosition(), still));
    }
    EXPECT_GT(largest, 0.05f);
    EXPECT_LT(largest, 0.5f);
    v->SetNoiseAmplitudeGain(0.0f);
    world.Step(kFrame);
    // Back at gain 0 the view returns to where it was, so the shake must not add up in the
    // position from frame to frame.
    EXPECT_NEAR(Vector3::Distance(CameraPosition(), still), 0.0f, 1e-4f);
}

TEST(RenderCameraBlend, EveryNamedCurveRunsFromZeroToOneWithItsShape) {
    struct Case {
        CameraBlendStyle style;
        float atTenth;  // weight after a tenth of the time, +-0.02
    };
    // The values can be worked out at t = 0.1: HardIn is 0.1 cubed = 0.001, HardOut is 1 - 0.9
    // cubed = 0.271, and EaseInOut is 3 * 0.01 - 2 * 0.001 = 0.028.
    const Case cases[] = {
        {CameraBlendStyle::Linear, 0.1f},    {CameraBlendStyle::EaseInOut, 0.028f}, {CameraBlendStyle::EaseIn, 0.019f},
        {CameraBlendStyle::EaseOut, 0.109f}, {CameraBlendStyle::HardIn, 0.001f},    {CameraBlendStyle::HardOut, 0.271f},
    };
    for (const Case& c : cases) {
        CameraBlendDefinition d{c.style, 2.0f, {}};
        EXPECT_EQ(d.Weight(0), 0.0f) << static_cast<int>(c.style);
        EXPECT_NEAR(d.Weight(2.0f), 1.0f, 1e-6f) << static_cast<int>(c.style);
        EXPECT_EQ(d.Weight(5.0f), d.Weight(2.0f)) << "holds after the end";
        EXPECT_NEAR(d.Weight(0.2f), c.atTenth, 0.02f) << static_cast<int>(c.style);
        float last = 0.0f;
        // Twenty samples 0.1 s apart cover the full two seconds; the weight may stand still but
        // never fall.
        for (int i = 1; i <= 20; ++i) {
            const float w = d.Weight(0.1f * i);
            EXPECT_GE(w, last) << static_cast<int>(c.style);
            last = w;
        }
    }
    EXPECT_TRUE((CameraBlendDefinition{CameraBlendStyle::Cut, 2.0f, {}}).IsCut());
    EXPECT_TRUE((CameraBlendDefinition{CameraBlendStyle::Linear, 0.0f, {}}).IsCut());
    // A blend without length is complete from the start, so its weight is 1 even at time 0.
    EXPECT_EQ((CameraBlendDefinition{CameraBlendStyle::Linear, 0.0f, {}}).Weight(0), 1.0f);

    // A custom curve is read over 0..1 and clamped; without keys it is a straight line.
    CameraBlendDefinition custom{CameraBlendStyle::Custom, 1.0f, AnimationCurve::Linear(0, 0, 0.5f, 2.0f)};
    // The curve climbs from 0 to 2 within 0.5, a slope of 4, so 0.25 gives 1 and 0.1 gives 0.4.
    EXPECT_NEAR(custom.Weight(0.25f), 1.0f, 1e-5f);
    EXPECT_NEAR(custom.Weight(0.1f), 0.4f, 1e-5f);
    CameraBlendDefinition empty{CameraBlendStyle::Custom, 1.0f, {}};
    EXPECT_NEAR(empty.Weight(0.3f), 0.3f, 1e-6f);
}

}  // namespace
