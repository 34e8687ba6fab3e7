#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/EngineModules.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/core/World.h"
#include "engine/reflect/AssetDatabase.h"
#include "engine/reflect/AssetRef.h"
#include "engine/reflect/Assets.h"
#include "game/characters/PersonFigure.h"
#include "game/characters/PersonPose.h"
#include "game/characters/WorkerRegistration.h"
#include "tests/support/PortTestFixture.h"

namespace {

using namespace Brightwell::HarborFalcon;

class PersonFigureTest : public port_test::PortTest {
protected:
    void SetUp() override { RegisterWorkerComponents(); }

    // The dock worker's authored template, with its animator and figure.
    engine::GameObject* Worker() {
        engine::GameObject* g = engine::Instantiate(engine::TemplateRef::Load("templates/workers/DockWorker.json"));
        EXPECT_NE(g, nullptr);
        return g;
    }

    // The widest leg swing over three seconds at a movement, read from the posed leg joint.
    float WidestSwing(engine::GameObject* worker, float movement) {
        auto* animator = worker->GetComponentInChildren<engine::Animator>();
        auto* figure = worker->GetComponentInChildren<PersonFigure>();
        animator->SetTrigger("Moving");
        float widest = 0;
        for (int i = 0; i < 180; ++i) {
            animator->SetFloat("Movement Multiplier", movement);
            world.Step(1.0f / 60.0f);
            float pitch = figure->Bone(PersonBone::LegL)->LocalEulerAngles().x;
            if (pitch > 180.0f) pitch -= 360.0f;
            widest = std::max(widest, std::fabs(pitch));
        }
        return widest;
    }
};

// Walking through the animator: the legs swing wider the faster the worker goes, standing
// still they hang straight, and a run caps the swing rather than folding the legs.
TEST_F(PersonFigureTest, TheLimbSwingGrowsWithSpeed) {
    engine::GameObject* worker = Worker();
    ASSERT_NE(worker, nullptr);
    ASSERT_NE(worker->GetComponentInChildren<PersonFigure>()->Bone(PersonBone::LegL), nullptr);
    float previous = -6.0f;  // the first case only has to hang straight
    for (float movement : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f, 1.5f}) {
        SCOPED_TRACE(movement);
        const float swing = WidestSwing(worker, movement);
        if (movement == 0.0f) {
            EXPECT_LT(swing, 1.0f) << "standing still, the legs hang straight";
        }
        EXPECT_GT(swing, previous + 5.0f) << "a quicker walk swings wider";
        EXPECT_LT(swing, 70.0f);
        previous = swing;
    }
    // Far beyond a run, the swing stays what a fast run has.
    EXPECT_NEAR(WidestSwing(worker, 5.0f), StrideSwing(5.0f), 1.0f);
    EXPECT_EQ(StrideSwing(5.0f), StrideSwing(1.6f));
}

// What the animator says is what the figure shows: carrying raises both arms forward to the
// stack, waving raises one arm, and the idle-end event of the waving clip still reaches the
// worker's handler.
TEST_F(PersonFigureTest, CarryingAndWaitingPosesFollowTheAnimator) {
    engine::GameObject* worker = Worker();
    ASSERT_NE(worker, nullptr);
    auto* animator = worker->GetComponentInChildren<engine::Animator>();
    auto* figure = worker->GetComponentInChildren<PersonFigure>();
    auto pitch = [&](PersonBone b) {
        float x = figure->Bone(b)->LocalEulerAngles().x;
        return x > 180.0f ? x - 360.0f : x;
    };
    world.StepFrames(5, 1.0f / 60.0f);
    EXPECT_GT(pitch(PersonBone::ArmL), -20.0f) << "empty-handed, the arms hang";

    animator->SetBool("Is Holding", true);
    world.StepFrames(5, 1.0f / 60.0f);
    EXPECT_TRUE(figure->Activity().holding);
    EXPECT_LT(pitch(PersonBone::ArmL), -60.0f);
    EXPECT_LT(pitch(PersonBone::ArmR), -60.0f);

    animator->SetBool("Is Holding", false);
    animator->SetTrigger("Waving 1");
    world.StepFrames(5, 1.0f / 60.0f);
    ASSERT_EQ(animator->CurrentStateName(), "Waving 1");
    EXPECT_EQ(figure->Activity().mood, PersonActivity::Mood::Waving);
    EXPECT_GT(std::fabs(figure->Pose().armR.z), 100.0f) << "one arm up";
    // The clip runs out into the waiting idle as authored: the figure did not hold it.
    world.StepFrames(100, 1.0f / 60.0f);
    EXPECT_EQ(animator->CurrentStateName(), "Waiting Idle");
}

// A template copied from a built person keeps one figure, not two.
TEST_F(PersonFigureTest, ACopyOfAPersonHasOneFigure) {
    engine::GameObject* worker = Worker();
    ASSERT_NE(worker, nullptr);
    engine::GameObject* copy = engine::Instantiate(worker);
    ASSERT_NE(copy, nullptr);
    world.Step(1.0f / 60.0f);
    auto* model = copy->GetComponentInChildren<PersonFigure>()->GetTransform();
    int figures = 0;
    for (int i = 0; i < model->ChildCount(); ++i)
        if (model->GetChild(i)->GetGameObject()->Name() == PersonFigure::FIGURE_NAME) ++figures;
    EXPECT_EQ(figures, 1);
}

// A joint keeps what the pose says even when something else turned it since the last frame:
// the figure leaves alone only a joint that still holds exactly the rotation it was given.
TEST_F(PersonFigureTest, AJointTurnedFromOutsideIsPosedAgainOnTheNextFrame) {
    engine::GameObject* worker = Worker();
    auto* figure = worker->GetComponentInChildren<PersonFigure>();
    world.Step(1.0f / 60.0f);
    for (PersonBone bone : {PersonBone::Head, PersonBone::LegL, PersonBone::ArmR}) {
        engine::Transform* joint = figure->Bone(bone);
        world.Step(1.0f / 60.0f);
        const engine::Quaternion posed = joint->LocalRotation();
        joint->SetLocalEulerAngles({30, 40, 50});
        world.Step(1.0f / 60.0f);
        const PersonPose& pose = figure->Pose();
        const engine::Vector3 wanted = bone == PersonBone::Head   ? pose.head
                                       : bone == PersonBone::LegL ? pose.legL
                                                                  : pose.armR;
        EXPECT_EQ(joint->LocalRotation(), engine::Quaternion::Euler(wanted)) << static_cast<int>(bone);
        if (bone == PersonBone::Head) {
            EXPECT_EQ(joint->LocalRotation(), posed);  // a head at rest holds still
        }
    }
}

}  // namespace
