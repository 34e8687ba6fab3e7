#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBlend.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/VirtualCamera.h"
#include "framework/camera/CameraController.h"
#include "framework/camera/ISeagullOffer.h"
#include "framework/camera/TutorialCamera.h"
#include "framework/core/Collaborator.h"
#include "framework/tween/Tween.h"
#include "game/characters/PlayerBehavior.h"

namespace {

using namespace Brightwell;
using namespace Brightwell::HarborFalcon;
using engine::Vector3;

constexpr float kFrame = 0.03125f;  // exact in binary, so elapsed time adds up exactly
const Vector3 kPlayer{0, 0, 0};

struct Event {
    std::string what;
    float at;
};

class TutorialCameraTest : public ::testing::Test {
protected:
    TutorialCameraTest() {
        Tween::ResetState();
        CameraController::ResetState();
        TutorialCamera::ResetState();
        PlayerBehavior::ResetState();
        world.CreateGameObject("Tween")->AddComponent<Tween>()->Init(32, 8, 8, false);
        player = world.CreateGameObject("Player")->AddComponent<PlayerBehavior>();
        player->GetTransform()->SetPosition(kPlayer);

        world.BeginBatch();
        for (CameraType type : {CameraType::Main, CameraType::Tutorial}) {
            auto* v = world.CreateGameObject(type == CameraType::Main ? "Main" : "Tutorial")
                          ->AddComponent<engine::VirtualCamera>();
            (type == CameraType::Main ? mainCamera : tutorialCamera) = v;
        }
        engine::GameObject* camera = world.CreateGameObject("Main Camera");
        camera->AddComponent<engine::Camera>();
        auto* brain = camera->AddComponent<engine::CameraBrain>();
        brain->SetCustomBlends(std::make_shared<engine::CameraBlenderSettings>());
        auto* rig = camera->AddComponent<CameraController>();
        rig->SetCameraBrain(brain);
        rig->VirtualCameras().emplace_back(CameraType::Main, mainCamera);
        rig->VirtualCameras().emplace_back(CameraType::Tutorial, tutorialCamera);
        world.EndBatch();

        seagull.test = this;
        Collaborator<ISeagullOffer>::Register(&seagull);
    }
    ~TutorialCameraTest() override {
        Collaborator<ISeagullOffer>::Unregister(&seagull);
        TutorialCamera::ResetState();
        CameraController::ResetState();
        PlayerBehavior::ResetState();
        Tween::ResetState();
    }

    void Log(std::string what) { events.push_back({std::move(what), elapsed}); }
    TutorialCamera::Callback Logs(std::string what) {
        return [this, what] { Log(what); };
    }
    // All four callbacks, named after the request.
    void Focus(const std::string& name, Vector3 point, float freeze) {
        TutorialCamera::Focus(point, freeze, Logs(name + " start"), Logs(name + " focused"), Logs(name + " held"),
                              Logs(name + " finished"));
    }
    void Step(float seconds) {
        for (int i = static_cast<int>(std::lround(seconds / kFrame)); i > 0; --i) {
            elapsed += kFrame;  // what happens in this frame happens at its end
            world.Step(kFrame);
            if (onFrame) onFrame();
        }
    }
    void StepUntilIdle() {
        for (int i = 0; i < 2000 && TutorialCamera::IsActive(); ++i) Step(kFrame);
    }
    const Event* Find(const std::string& what) const {
        for (const Event& e : events)
            if (e.what == what) return &e;
        return nullptr;
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (const Event& e : events) out.push_back(e.what);
        return out;
    }
    CameraType Shown() const {
        VirtualCameraCase* c = CameraController::ActiveVirtualCamera();
        return c ? c->GetCameraType() : CameraType::Fishing;
    }
    Vector3 Target() const { return TutorialCamera::TutorialCameraTarget()->GetTransform()->Position(); }

    // The game screen's seagull offer, noted with the events.
    struct Seagull final : ISeagullOffer {
        TutorialCameraTest* test = nullptr;
        void SetSeagullPaused(bool p) override { test->Log(p ? "seagull paused" : "seagull free"); }
    } seagull;
    engine::World world;
    PlayerBehavior* player = nullptr;
    engine::VirtualCamera* mainCamera = nullptr;
    engine::VirtualCamera* tutorialCamera = nullptr;
    std::vector<Event> events;
    float elapsed = 0;
    std::function<void()> onFrame;
};

}  // namespace

// distance / 40, never under 0.4 s; the arrival lands in the frame that reaches that time.
TEST_F(TutorialCameraTest, TheMoveTakesDistanceOver40SecondsAndAtLeast0_4) {
    struct Case {
        float distance;
        float seconds;
    };
    for (const Case& c : {Case{100, 2.5f}, Case{30, 0.75f}, Case{8, 0.4f}, Case{0, 0.4f}}) {
        SCOPED_TRACE(c.distance);
        EXPECT_FLOAT_EQ(TutorialCamera::MoveTime(c.distance), c.seconds);
        events.clear();
        const float start = elapsed;
        const Vector3 point{0, 0, c.distance};
        Focus("A", point, 0);
        EXPECT_EQ(Shown(), CameraType::Tutorial);
        EXPECT_EQ(tutorialCamera->Follow(), TutorialCamera::TutorialCameraTarget()->GetTransform());
        EXPECT_EQ(tutorialCamera->LookAt(), TutorialCamera::TutorialCameraTarget()->GetTransform());
        Step(c.seconds - kFrame);
        EXPECT_EQ(Find("A focused"), nullptr);
        Step(3 * kFrame);
        ASSERT_NE(Find("A focused"), nullptr);
        EXPECT_GE(Find("A focused")->at - start, c.seconds - 1e-4f);
        EXPECT_EQ(Target(), point);
        StepUntilIdle();
        EXPECT_EQ(Shown(), CameraType::Main);
    }
}

// Three requests in one frame: the points in request order without going back in between,
// only the last hold's end reported, then the finishes: last, first, second.
TEST_F(TutorialCameraTest, QueuedRequestsAreShownInOrderAndFinishLastThenOldestFirst) {
    const Vector3 a{0, 0, 40}, b{40, 0, 40}, c{40, 0, 0};
    bool leftTutorialCamera = false;
    onFrame = [&] {
        if (!Find("C held") && Shown() != CameraType::Tutorial) leftTutorialCamera = true;
    };
    Focus("A", a, 0.5f);
    Focus("B", b, 0.5f);
    Focus("C", c, 0.5f);
    StepUntilIdle();
    EXPECT_FALSE(leftTutorialCamera);
    EXPECT_EQ(Names(), (std::vector<std::string>{"seagull paused", "A start", "A focused", "seagull paused", "B start",
                                                 "B focused", "seagull paused", "C start", "C focused", "C held",
                                                 "C finished", "A finished", "B finished", "seagull free"}));
    // Each leg starts where the last one ended: 40 units, 1 s each. A hold and a move begun
    // inside a frame's tween pass already count that frame.
    EXPECT_NEAR(Find("B focused")->at - Find("A focused")->at, 0.5f + 1.0f, 2 * kFrame + 1e-4f);
    EXPECT_NEAR(Find("C focused")->at - Find("B focused")->at, 0.5f + 1.0f, 2 * kFrame + 1e-4f);
    EXPECT_NEAR(Find("C finished")->at - Find("C held")->at, TutorialCamera::RETURN_TIME, kFrame + 1e-4f);
    EXPECT_EQ(Shown(), CameraType::Main);
}

// A request during the return waits for the earlier chain's finish and starts from the
// player; purchases stay paused throughout and come back 1.5 s after the last finish.
TEST_F(TutorialCameraTest, PurchasesResume1_5SecondsAfterTheLastFinish) {
    bool purchasesEverOpen = false;
    onFrame = [&] {
        if (TutorialCamera::IsActive() && !PlayerBehavior::IsPurchasePaused()) purchasesEverOpen = true;
    };
    const Vector3 second{20, 0, 0};
    TutorialCamera::Focus(
        {0, 0, 60}, 0.2f, nullptr, nullptr,
        [&] {
            Log("A held");
            player->GetTransform()->SetPosition({5, 0, 5});
        },
        Logs("A finished"));
    EXPECT_TRUE(PlayerBehavior::IsPurchasePaused());
    Step(2.0f);
    ASSERT_NE(Find("A held"), nullptr);
    Focus("B", second, 0);  // during the return to the main camera
    Step(0.5f);
    EXPECT_EQ(Find("B start"), nullptr);
    onFrame = [&, old = onFrame] {
        old();
        if (Find("B start") && !Find("B start target")) {
            events.push_back({"B start target", elapsed});
            EXPECT_LT((Target() - Vector3{5, 0, 5}).Magnitude(), 20 * kFrame) << "left from the player";
        }
    };
    StepUntilIdle();
    EXPECT_FALSE(purchasesEverOpen);
    ASSERT_NE(Find("B finished"), nullptr);
    const std::vector<std::string> names = Names();
    EXPECT_LT(std::find(names.begin(), names.end(), "A finished"), std::find(names.begin(), names.end(), "B start"));

    EXPECT_TRUE(PlayerBehavior::IsPurchasePaused());
    Step(TutorialCamera::PURCHASE_RESUME_DELAY - 2 * kFrame);
    EXPECT_TRUE(PlayerBehavior::IsPurchasePaused());
    Step(2 * kFrame);
    EXPECT_FALSE(PlayerBehavior::IsPurchasePaused());
    EXPECT_EQ(events.back().what, "seagull free");
}

// A negative hold keeps the point until Unfreeze; a pause stops the move where it is.
TEST_F(TutorialCameraTest, ANegativeHoldWaitsForUnfreezeAndAPauseStopsTheMove) {
    const Vector3 point{0, 0, 80};  // 2 s away
    Focus("A", point, -1);
    Step(1.0f);
    TutorialCamera::Pause();
    const Vector3 stopped = Target();
    EXPECT_GT(stopped.z, 0.0f);
    Step(3.0f);
    EXPECT_EQ(Target(), stopped);
    EXPECT_EQ(Find("A focused"), nullptr);
    TutorialCamera::Resume();
    Step(1.0f + 2 * kFrame);
    ASSERT_NE(Find("A focused"), nullptr);
    EXPECT_EQ(Target(), point);

    Step(10.0f);
    EXPECT_EQ(Shown(), CameraType::Tutorial);
    EXPECT_EQ(Find("A held"), nullptr);
    EXPECT_TRUE(PlayerBehavior::IsPurchasePaused());
    TutorialCamera::Unfreeze();
    TutorialCamera::Unfreeze();  // the second one finds it released
    ASSERT_NE(Find("A held"), nullptr);
    EXPECT_EQ(Shown(), CameraType::Main);
    StepUntilIdle();
    EXPECT_EQ(Names(), (std::vector<std::string>{"seagull paused", "A start", "A focused", "A held", "A finished",
                                                 "seagull free"}));
}

// A hold released while it still waits behind another request (a page that closes before the
// camera got to it) ends as soon as it arrives, instead of holding the camera for good.
TEST_F(TutorialCameraTest, AHoldReleasedWhileWaitingEndsOnArrival) {
    Focus("A", {0, 0, 20}, 1.0f);
    Focus("B", {0, 0, 40}, -1);
    Step(0.2f);
    TutorialCamera::Unfreeze();
    StepUntilIdle();
    ASSERT_NE(Find("B held"), nullptr) << "the hold was never let go";
    EXPECT_EQ(Shown(), CameraType::Main);
    EXPECT_FALSE(TutorialCamera::IsActive());
}

// Two holds, each let go by its own caller: a second release of the first (a part chosen twice,
// a late callback) must not end the second while it still keeps input and purchases paused.
// Table: when the stray second release comes, relative to the second hold.
TEST_F(TutorialCameraTest, AHoldReleasedTwiceLeavesAnotherHoldInPlace) {
    struct Case {
        const char* when;
        float before;  // seconds the second hold has run when the stray release comes
        bool viaLastHold;
    };
    for (const Case& c : {Case{"while the second waits behind a timed shot", 0.2f, false},
                          Case{"while the second moves", 0.2f, true}, Case{"while the second holds", 3.0f, true}}) {
        SCOPED_TRACE(c.when);
        TutorialCamera::ResetState();
        TutorialCamera::Initialise();
        Collaborator<ISeagullOffer>::Register(&seagull);
        events.clear();
        Step(kFrame);
        const TutorialCamera::FocusHandle first =
            TutorialCamera::Focus({0, 0, 20}, -1, nullptr, nullptr, Logs("A held"), nullptr);
        if (!c.viaLastHold) TutorialCamera::Focus({0, 0, 30}, 1.0f);  // a timed shot in between
        const TutorialCamera::FocusHandle second =
            TutorialCamera::Focus({0, 0, 40}, -1, nullptr, nullptr, Logs("B held"), nullptr);
        ASSERT_NE(first, second);
        Step(1.0f);
        TutorialCamera::Unfreeze(first);
        Step(c.before);
        TutorialCamera::Unfreeze(first);  // released twice
        Step(5.0f);
        EXPECT_EQ(Find("B held"), nullptr) << "the second hold was let go by the first's release";
        EXPECT_TRUE(TutorialCamera::IsActive());
        EXPECT_EQ(Shown(), CameraType::Tutorial);
        EXPECT_TRUE(PlayerBehavior::IsPurchasePaused()) << "purchases came back under a hold";
        TutorialCamera::Unfreeze(second);
        StepUntilIdle();
        EXPECT_NE(Find("B held"), nullptr);
        EXPECT_EQ(Shown(), CameraType::Main);
    }
}
