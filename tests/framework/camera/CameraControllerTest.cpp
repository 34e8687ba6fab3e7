#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/EngineModules.h"
#include "engine/assets/SceneLoader.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/reflect/AssetDatabase.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBlend.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/VirtualCamera.h"
#include "framework/camera/CameraController.h"
#include "framework/camera/ITutorialCameraPlayer.h"
#include "framework/camera/TutorialCamera.h"
#include "framework/core/Collaborator.h"
#include "framework/tween/Tween.h"

namespace {

using namespace engine;
using Brightwell::CameraController;
using Brightwell::CameraType;
using Brightwell::Collaborator;
using Brightwell::Ease;
using Brightwell::ITutorialCameraPlayer;
using Brightwell::TutorialCamera;
using Brightwell::Tween;
using Brightwell::VirtualCameraCase;

constexpr float kFrame = 0.03125f;  // exact in binary, so tween progress adds up exactly
constexpr const char* kMissingBlends =
    "[Camera Controller]: Camera blender settings are missing! Create one before using the Camera Controller!";

const char* NameOf(CameraType type) {
    switch (type) {
        case CameraType::Main: return "Main";
        case CameraType::Tutorial: return "Tutorial";
        case CameraType::Entrance: return "Entrance";
        case CameraType::Fishing: return "Fishing";
    }
    return "?";
}

class CameraControllerTest : public ::testing::Test {
protected:
    CameraControllerTest() {
        Tween::ResetState();
        CameraController::ResetState();
        TutorialCamera::ResetState();
        world.CreateGameObject("Tween")->AddComponent<Tween>()->Init(32, 8, 8, false);
    }
    ~CameraControllerTest() override {
        CameraController::ResetState();
        TutorialCamera::ResetState();
        Tween::ResetState();
    }

    // The rig as a scene builds it: every field set before start-up. The virtual cameras are
    // authored under a moved parent, so their detaching shows in world positions.
    CameraController* BuildRig(bool withBlends = true, CameraType first = CameraType::Main,
                               std::vector<CameraType> types = {CameraType::Main, CameraType::Tutorial,
                                                                CameraType::Fishing}) {
        world.BeginBatch();
        GameObject* group = world.CreateGameObject("Virtual Cameras");
        group->GetTransform()->SetPosition({100, 0, 0});
        float x = 0;
        for (CameraType type : types) {
            GameObject* g = world.CreateGameObject(NameOf(type), group->GetTransform());
            g->GetTransform()->SetLocalPosition({x++, 0, 0});
            auto* v = g->AddComponent<VirtualCamera>();
            v->SetPriority(10);
            cameras[type] = v;
        }
        GameObject* main = world.CreateGameObject("Main Camera");
        camera = main->AddComponent<Camera>();
        brain = main->AddComponent<CameraBrain>();
        brain->SetDefaultBlend({CameraBlendStyle::Linear, 1.0f, {}});
        if (withBlends) {
            settings = std::make_shared<CameraBlenderSettings>();
            settings->CustomBlends() = {
                {"Main", "Fishing", {CameraBlendStyle::EaseIn, 2.0f, {}}},
                {"Fishing", "Main", {CameraBlendStyle::EaseOut, 2.0f, {}}},
                {"*", "Fishing", {CameraBlendStyle::HardIn, 3.0f, {}}},
            };
            brain->SetCustomBlends(settings);
        }
        auto* c = main->AddComponent<CameraController>();
        c->SetCameraBrain(brain);
        c->SetFirstCamera(first);
        for (CameraType type : types) c->VirtualCameras().emplace_back(type, cameras[type], type == CameraType::Main);
        world.EndBatch();
        return c;
    }

    Transform* MakeTarget(Vector3 position) {
        Transform* t = world.CreateGameObject("Player")->GetTransform();
        t->SetPosition(position);
        return t;
    }

    // The cameras at the active priority.
    std::vector<VirtualCamera*> ShownCameras() const {
        std::vector<VirtualCamera*> shown;
        for (const auto& [type, v] : cameras)
            if (v->Priority() == CameraController::ACTIVE_CAMERA_PRIORITY) shown.push_back(v);
        return shown;
    }

    World world;
    std::map<CameraType, VirtualCamera*> cameras;
    Camera* camera = nullptr;
    CameraBrain* brain = nullptr;
    std::shared_ptr<CameraBlenderSettings> settings;
};

TEST_F(CameraControllerTest, StartUpRegistersDetachesShowsTheFirstCameraAndKeepsTheBrainOff) {
    LogCapture log;
    CameraController* c = BuildRig(true, CameraType::Fishing);

    EXPECT_EQ(CameraController::Instance(), c);
    EXPECT_EQ(CameraController::MainCamera(), camera);
    EXPECT_EQ(CameraController::BlendSettings(), settings.get());
    EXPECT_FALSE(brain->Enabled()) << "off until the main target is set";
    for (auto [type, v] : cameras) {
        SCOPED_TRACE(NameOf(type));
        ASSERT_EQ(CameraController::GetCamera(type)->GetVirtualCamera(), v);
        EXPECT_TRUE(CameraController::GetCamera(type)->IsInitialised());
        EXPECT_EQ(v->GetTransform()->Parent(), nullptr);
        EXPECT_EQ(v->Priority(), type == CameraType::Fishing ? 100 : 0);
    }
    EXPECT_EQ(cameras[CameraType::Tutorial]->GetTransform()->Position(), (Vector3{101, 0, 0})) << "world pose kept";
    EXPECT_EQ(CameraController::ActiveVirtualCamera()->GetCameraType(), CameraType::Fishing);

    // The tutorial camera service was started with the rig's Tutorial camera and its target.
    EXPECT_EQ(TutorialCamera::TutorialVirtualCamera(), cameras[CameraType::Tutorial]);
    GameObject* target = TutorialCamera::TutorialCameraTarget();
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->Name(), "[TUTORIAL CAMERA TARGET]");
    EXPECT_EQ(target->GetTransform()->Position(), (Vector3{0, 0, 0}));
    EXPECT_EQ(target->GetTransform()->LocalScale(), (Vector3{1, 1, 1}));
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 0);
    EXPECT_EQ(log.CountLevel(LogLevel::Warning), 0);
}

TEST_F(CameraControllerTest, MissingBlendSettingsLogTheExactErrorAndTheRigStillWorks) {
    {
        LogCapture log;
        BuildRig(false);
        EXPECT_EQ(log.Count(kMissingBlends), 1);
        EXPECT_EQ(CameraController::BlendSettings(), nullptr);
        EXPECT_EQ(ShownCameras(), std::vector<VirtualCamera*>{cameras[CameraType::Main]});
    }
    CameraController::ResetState();
    LogCapture log;
    BuildRig(true);
    EXPECT_FALSE(log.Contains(kMissingBlends));
}

TEST_F(CameraControllerTest, EnablingTheCameraAlreadyShownChangesNoPriority) {
    BuildRig();
    cameras[CameraType::Fishing]->SetPriority(42);  // someone else's priority: must survive
    CameraController::EnableCamera(CameraType::Main);
    EXPECT_EQ(cameras[CameraType::Main]->Priority(), 100);
    EXPECT_EQ(cameras[CameraType::Fishing]->Priority(), 42);
    EXPECT_EQ(cameras[CameraType::Tutorial]->Priority(), 0);
}

TEST_F(CameraControllerTest, MainFishingMainShowsExactlyOneCameraAtEveryStep) {
    BuildRig();
    CameraController::SetMainTarget(MakeTarget({0, 0, 0}));
    world.Step(kFrame);
    for (CameraType type : {CameraType::Fishing, CameraType::Main, CameraType::Tutorial, CameraType::Main}) {
        SCOPED_TRACE(NameOf(type));
        CameraController::EnableCamera(type);
        EXPECT_EQ(ShownCameras(), std::vector<VirtualCamera*>{cameras[type]});
        for (auto [other, v] : cameras) {
            if (other != type) {
                EXPECT_EQ(v->Priority(), CameraController::UNACTIVE_CAMERA_PRIORITY);
            }
        }
        EXPECT_EQ(CameraController::ActiveVirtualCamera()->GetCameraType(), type);
        world.Step(kFrame);
        EXPECT_EQ(ShownCameras(), std::vector<VirtualCamera*>{cameras[type]});
        EXPECT_EQ(brain->ActiveVirtualCamera(), cameras[type]);
    }
}

TEST_F(CameraControllerTest, SetMainTargetPointsEveryCameraAtItAndCutsThere) {
    BuildRig();
    camera->GetTransform()->SetPosition({-50, 20, -50});
    Transform* player = MakeTarget({3, 0, 7});
    CameraController::SetMainTarget(player);

    EXPECT_EQ(CameraController::MainTarget(), player);
    for (auto [type, v] : cameras) {
        SCOPED_TRACE(NameOf(type));
        EXPECT_EQ(v->Follow(), player);
        EXPECT_EQ(v->LookAt(), player);
    }
    EXPECT_TRUE(brain->Enabled());
    EXPECT_EQ(camera->GetTransform()->Position(), (Vector3{3, 0, 7})) << "the camera jumps to the target";

    world.Step(kFrame);
    VirtualCamera* main = cameras[CameraType::Main];
    EXPECT_FALSE(brain->IsBlending()) << "no blend from where the camera was before";
    EXPECT_EQ(camera->GetTransform()->Position(), Vector3(3, 0, 7) + main->FollowOffset());
}

TEST_F(CameraControllerTest, ASecondShakeWhileTheFirstFadesInStartsAgainFromZero) {
    BuildRig();
    VirtualCameraCase* main = CameraController::GetCamera(CameraType::Main);
    VirtualCamera* v = cameras[CameraType::Main];
    main->Shake(1.0f, 1.0f, 0.5f, 2.0f);
    world.StepFrames(16, kFrame);  // half of the fade-in
    EXPECT_NEAR(v->NoiseAmplitudeGain(), 1.0f, 1e-4f);
    const auto first = main->ShakeTweenCase();

    main->Shake(1.0f, 1.0f, 0.5f, 10.0f);
    EXPECT_TRUE(first->isKilling);
    EXPECT_NE(main->ShakeTweenCase(), first);
    world.Step(kFrame);
    EXPECT_NEAR(v->NoiseAmplitudeGain(), 10.0f * kFrame, 1e-4f) << "from 0, not from the first shake's gain";

    // Past the moment the first fade-in would have ended: nothing of the first shake is left.
    world.StepFrames(17, kFrame);
    EXPECT_NEAR(v->NoiseAmplitudeGain(), 10.0f * 18 * kFrame, 1e-3f);
    world.StepFrames(14, kFrame);  // fade-in done
    EXPECT_FLOAT_EQ(v->NoiseAmplitudeGain(), 10.0f);
    world.StepFrames(8, kFrame);  // half of the hold
    EXPECT_FLOAT_EQ(v->NoiseAmplitudeGain(), 10.0f);
    world.StepFrames(16, kFrame);  // into the fade-out
    EXPECT_LT(v->NoiseAmplitudeGain(), 10.0f);
    EXPECT_GT(v->NoiseAmplitudeGain(), 0.0f);
    world.StepFrames(32, kFrame);
    EXPECT_FLOAT_EQ(v->NoiseAmplitudeGain(), 0.0f);
    EXPECT_TRUE(main->ShakeTweenCase()->isCompleted);
}

TEST_F(CameraControllerTest, ShakeWithoutAHoldFadesStraightOut) {
    BuildRig();
    VirtualCameraCase* main = CameraController::GetCamera(CameraType::Main);
    main->Shake(0.25f, 0.5f, 0.0f, 3.0f);
    world.StepFrames(8, kFrame);  // the fade-in ends and the fade-out takes over in the same frame
    EXPECT_NEAR(cameras[CameraType::Main]->NoiseAmplitudeGain(), 3.0f, 0.2f);
    ASSERT_NE(main->ShakeTweenCase(), nullptr) << "the fade-out is the running step";
    EXPECT_FALSE(main->ShakeTweenCase()->isCompleted);
    world.StepFrames(16, kFrame);
    EXPECT_FLOAT_EQ(cameras[CameraType::Main]->NoiseAmplitudeGain(), 0.0f);
}

struct SlideCase {
    Ease::Type ease;
    bool overshoots;  // the ease passes 1 before the end, so the clamp holds the goal early
};

class CameraExtraOffsetTest : public CameraControllerTest, public ::testing::WithParamInterface<SlideCase> {};

TEST_P(CameraExtraOffsetTest, TheSlideStaysBetweenStartAndGoalAndEndsOnTheGoal) {
    BuildRig();
    VirtualCameraCase* main = CameraController::GetCamera(CameraType::Main);
    main->SetCameraOffset({0, 0, -1});
    main->SetExtraCameraOffset({1, 0, 0});
    const Vector3 goal{3, -2, 0};
    int completions = 0;
    main->SetExtraOffset(goal, 1.0f, GetParam().ease, [&] { ++completions; });

    bool heldGoalEarly = false;
    for (int frame = 1; frame <= 32; ++frame) {
        world.Step(kFrame);
        const Vector3 e = main->ExtraCameraOffset();
        ASSERT_GE(e.x, 1.0f - 1e-5f) << frame;
        ASSERT_LE(e.x, 3.0f + 1e-5f) << frame;
        ASSERT_LE(e.y, 0.0f + 1e-5f) << frame;
        ASSERT_GE(e.y, -2.0f - 1e-5f) << frame;
        ASSERT_EQ(e.z, 0.0f);
        if (frame < 32 && e == goal) heldGoalEarly = true;
        // The active camera with smart offsets shows both offsets; the brain reads it late.
        EXPECT_EQ(cameras[CameraType::Main]->Offset(), Vector3(0, 0, -1) + e) << frame;
    }
    EXPECT_EQ(main->ExtraCameraOffset(), goal);
    EXPECT_EQ(heldGoalEarly, GetParam().overshoots);
    world.Step(kFrame);
    EXPECT_EQ(completions, 1);
}

INSTANTIATE_TEST_SUITE_P(Eases, CameraExtraOffsetTest,
                         ::testing::Values(SlideCase{Ease::Type::Linear, false}, SlideCase{Ease::Type::BackOut, true},
                                           SlideCase{Ease::Type::ElasticOut, true},
                                           SlideCase{Ease::Type::BackIn, false}));

TEST_F(CameraControllerTest, ASecondSlideStartsWhereTheFirstIsAndDropsItsCallback) {
    BuildRig();
    VirtualCameraCase* main = CameraController::GetCamera(CameraType::Main);
    int firstDone = 0;
    int secondDone = 0;
    main->SetExtraOffset({4, 0, 0}, 1.0f, Ease::Type::Linear, [&] { ++firstDone; });
    world.StepFrames(8, kFrame);
    ASSERT_FLOAT_EQ(main->ExtraCameraOffset().x, 1.0f);
    main->SetExtraOffset({0, 0, 0}, 0.5f, Ease::Type::Linear, [&] { ++secondDone; });
    world.Step(kFrame);
    EXPECT_FLOAT_EQ(main->ExtraCameraOffset().x, 1.0f - 1.0f * kFrame / 0.5f) << "no jump back to the first start";
    world.StepFrames(40, kFrame);
    EXPECT_EQ(main->ExtraCameraOffset(), (Vector3{0, 0, 0}));
    EXPECT_EQ(firstDone, 0);
    EXPECT_EQ(secondDone, 1);
}

TEST_F(CameraControllerTest, OnlyTheActiveSmartCameraGetsItsOffsets) {
    BuildRig();
    for (CameraType type : {CameraType::Main, CameraType::Tutorial}) {  // Main is smart, Tutorial is not
        VirtualCameraCase* c = CameraController::GetCamera(type);
        c->SetCameraOffset({0, 1, 0});
        c->SetExtraCameraOffset({0, 0, 2});
    }
    world.Step(kFrame);
    EXPECT_EQ(cameras[CameraType::Main]->Offset(), (Vector3{0, 1, 2}));
    EXPECT_EQ(cameras[CameraType::Tutorial]->Offset(), (Vector3{0, 0, 0}));

    cameras[CameraType::Main]->SetOffset({});
    CameraController::EnableCamera(CameraType::Tutorial);
    world.Step(kFrame);
    EXPECT_EQ(cameras[CameraType::Main]->Offset(), (Vector3{0, 0, 0})) << "not active any more";
    EXPECT_EQ(cameras[CameraType::Tutorial]->Offset(), (Vector3{0, 0, 0})) << "not smart";
}

TEST_F(CameraControllerTest, SetCustomBlendChangesOnlyTheEntryBetweenTheTwoCameras) {
    BuildRig();
    CameraController::SetCustomBlend(CameraType::Main, CameraType::Fishing, {CameraBlendStyle::Cut, 0.0f, {}});
    EXPECT_EQ(settings->CustomBlends()[0].blend.style, CameraBlendStyle::Cut);
    EXPECT_EQ(settings->CustomBlends()[1].blend.style, CameraBlendStyle::EaseOut);
    EXPECT_EQ(settings->CustomBlends()[2].blend.style, CameraBlendStyle::HardIn) << "any-camera entries stay";

    CameraController::SetMainTarget(MakeTarget({0, 0, 0}));
    world.Step(kFrame);
    CameraController::EnableCamera(CameraType::Fishing);
    world.Step(kFrame);
    EXPECT_FALSE(brain->IsBlending()) << "the brain uses the changed entry";
}

// The player the game registers: a focus starts from the player's position and pauses its
// purchases, which resume PURCHASE_RESUME_DELAY after the finish. With none registered the
// focus starts from the origin and nothing is paused.
TEST_F(CameraControllerTest, TheTutorialCameraStartsFromTheInstalledPlayerAndPausesItsPurchases) {
    struct Case {
        const char* name;
        bool installed;
        Vector3 start;
    };
    // Put back whatever the process had registered, however the test ends.
    struct Restore {
        ITutorialCameraPlayer* player = Collaborator<ITutorialCameraPlayer>::Find();
        ~Restore() { Collaborator<ITutorialCameraPlayer>::Register(player); }
    } restore;
    struct FakePlayer final : ITutorialCameraPlayer {
        int pauses = 0;
        std::vector<float> resumes;
        Vector3 Position() const override { return {5, 0, 5}; }
        void PausePurchase() override { ++pauses; }
        void UnpausePurchase(float delay) override { resumes.push_back(delay); }
    };
    BuildRig();
    for (const Case& c : {Case{"no player", false, {0, 0, 0}}, Case{"a player", true, {5, 0, 5}}}) {
        SCOPED_TRACE(c.name);
        FakePlayer player;
        const int& pauses = player.pauses;
        const std::vector<float>& resumes = player.resumes;
        Collaborator<ITutorialCameraPlayer>::Register(c.installed ? &player : nullptr);

        TutorialCamera::Focus({0, 0, 40}, 0);
        EXPECT_EQ(TutorialCamera::TutorialCameraTarget()->GetTransform()->Position(), c.start);
        EXPECT_EQ(pauses, c.installed ? 1 : 0);
        EXPECT_TRUE(resumes.empty());
        for (int i = 0; i < 400 && TutorialCamera::IsActive(); ++i) world.Step(kFrame);
        EXPECT_FALSE(TutorialCamera::IsActive());
        EXPECT_EQ(pauses, c.installed ? 1 : 0);
        EXPECT_EQ(resumes,
                  c.installed ? std::vector<float>{TutorialCamera::PURCHASE_RESUME_DELAY} : std::vector<float>{});
    }
}

TEST_F(CameraControllerTest, BadRigDataIsLoggedAndSkipped) {
    LogCapture log;
    world.BeginBatch();
    GameObject* main = world.CreateGameObject("Main Camera");
    brain = main->AddComponent<CameraBrain>();
    brain->SetCustomBlends(std::make_shared<CameraBlenderSettings>());
    VirtualCamera* first = world.CreateGameObject("Main A")->AddComponent<VirtualCamera>();
    VirtualCamera* second = world.CreateGameObject("Main B")->AddComponent<VirtualCamera>();
    auto* c = main->AddComponent<CameraController>();
    c->SetCameraBrain(brain);
    c->VirtualCameras().emplace_back(CameraType::Fishing, nullptr);
    c->VirtualCameras().emplace_back(CameraType::Main, first);
    c->VirtualCameras().emplace_back(CameraType::Main, second);
    world.EndBatch();

    EXPECT_TRUE(log.Contains("[Camera Controller]: The Fishing camera (entry 0) has no virtual camera!"));
    EXPECT_TRUE(log.Contains("[Camera Controller]: The Main camera is registered twice; entry 2 is ignored!"));
    EXPECT_EQ(CameraController::GetCamera(CameraType::Main)->GetVirtualCamera(), first);
    EXPECT_EQ(first->Priority(), 100);
    EXPECT_EQ(second->Priority(), 0);

    EXPECT_EQ(CameraController::GetCamera(CameraType::Entrance), nullptr);
    EXPECT_TRUE(log.Contains("[Camera Controller]: There is no Entrance camera!"));
    CameraController::EnableCamera(CameraType::Fishing);
    EXPECT_EQ(CameraController::ActiveVirtualCamera()->GetVirtualCamera(), first) << "nothing changed";
    EXPECT_EQ(first->Priority(), 100);
    EXPECT_TRUE(
        log.Contains("[Tutorial Camera]: The camera rig has no Tutorial camera; focus requests will not move it."));
}

TEST_F(CameraControllerTest, AfterTheRigIsGoneCallsAreLoggedAndRunningTweensAreHarmless) {
    BuildRig();
    CameraController::GetCamera(CameraType::Main)->Shake(0.5f, 0.5f, 0.5f, 1.0f);
    CameraController::GetCamera(CameraType::Main)->SetExtraOffset({1, 1, 1}, 1.0f, Ease::Type::Linear);
    world.Step(kFrame);
    world.DestroyImmediate(CameraController::Instance()->GetGameObject());
    world.DestroyImmediate(cameras[CameraType::Main]->GetGameObject());

    EXPECT_EQ(CameraController::Instance(), nullptr);
    EXPECT_EQ(CameraController::ActiveVirtualCamera(), nullptr);
    EXPECT_EQ(CameraController::MainCamera(), nullptr);
    LogCapture log;
    CameraController::EnableCamera(CameraType::Main);
    CameraController::SetMainTarget(nullptr);
    EXPECT_EQ(CameraController::GetCamera(CameraType::Main), nullptr);
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 3);
    world.StepFrames(64, kFrame);  // the orphaned tweens run out without touching anything
}

class CameraSceneTest : public CameraControllerTest {
protected:
    void SetUp() override {
        RegisterEngineComponents();
        Brightwell::RegisterCameraComponents();
        root_ = std::string(HF_TEST_OUTPUT) + "/CameraScene/" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_ + "/cameras");
        AssetDatabase::SetRoot(root_);
    }
    void TearDown() override { AssetDatabase::SetRoot("data"); }

    std::string root_;
};

TEST_F(CameraSceneTest, ASceneFileBuildsAWorkingRig) {
    std::ofstream(root_ + "/cameras/Blends.json") << R"({"type": "CameraBlenderSettings", "fields": {"customBlends": [
              {"from": "CM Main", "to": "CM Fishing", "blend": {"style": "Cut", "time": 0}}]}})";
    LogCapture log;
    auto r = SceneLoader::LoadFromText(R"({"objects": [
        {"id": 1, "name": "Rig", "position": [0, 5, 0], "children": [
            {"id": 2, "name": "CM Main", "components": [{"type": "VirtualCamera", "id": 3}]},
            {"id": 4, "name": "CM Fishing", "components": [{"type": "VirtualCamera", "id": 5}]}]},
        {"id": 6, "name": "Main Camera", "components": [
            {"type": "Camera"},
            {"type": "CameraBrain", "id": 7, "fields": {"customBlends": {"asset": "cameras/Blends.json"}}},
            {"type": "CameraController", "fields": {
                "cameraBrain": {"ref": 7}, "firstCamera": "Fishing",
                "virtualCameras": [
                    {"cameraType": "Main", "virtualCamera": {"ref": 3}, "smartOffset": true},
                    {"cameraType": "Fishing", "virtualCamera": {"ref": 4}}]}}]}]})",
                                       "scenes/Rig.json");
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_FALSE(log.Contains(kMissingBlends));
    CameraController* c = CameraController::Instance();
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(c->VirtualCameras().size(), 2u);
    EXPECT_TRUE(c->VirtualCameras()[0].SmartOffset());
    EXPECT_FALSE(c->VirtualCameras()[1].SmartOffset());
    VirtualCamera* fishing = CameraController::GetCamera(CameraType::Fishing)->GetVirtualCamera();
    ASSERT_NE(fishing, nullptr);
    EXPECT_EQ(fishing->GetGameObject()->Name(), "CM Fishing");
    EXPECT_EQ(fishing->Priority(), 100);
    EXPECT_EQ(fishing->GetTransform()->Parent(), nullptr);
    EXPECT_EQ(fishing->GetTransform()->Position(), (Vector3{0, 5, 0}));
    ASSERT_NE(CameraController::BlendSettings(), nullptr);
    EXPECT_EQ(CameraController::BlendSettings()->CustomBlends().size(), 1u);
    EXPECT_FALSE(c->GetCameraBrain()->Enabled());
}

}  // namespace
