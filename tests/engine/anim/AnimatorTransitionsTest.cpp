#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/core/World.h"

namespace engine {
namespace {

using Type = AnimatorParameterType;
using Mode = AnimatorConditionMode;

class AnimatorTransitionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ProcessState::ResetAll();
        world.BeginBatch();
        animator = world.CreateGameObject("Animated")->AddComponent<Animator>();
        animator->SetDefaultState("Idle");
        animator->Parameters() = {{"Go", Type::Trigger}, {"Fast", Type::Bool}};
        animator->States() = {{"Idle", 1, true, {}}, {"Run", 1, true, {}}, {"Walk", 1, true, {}}};
        animator->Transitions() = {{"Idle", "Run", {{"Go", Mode::If, 0}, {"Fast", Mode::If, 0}}, false, 1},
                                   {"Run", "Idle", {{"Fast", Mode::IfNot, 0}}, false, 1}};
        world.EndBatch();
    }

    World world;
    Animator* animator = nullptr;
};

// The transitions' names are looked up once while the lists stay as they are; a machine
// changed after it has run must be followed as changed, even where the old lookups would now
// point at other entries.
TEST_F(AnimatorTransitionsTest, AMachineChangedAfterItRanIsFollowedAsChanged) {
    animator->SetBool("Fast", true);
    animator->SetTrigger("Go");
    world.Step(0.1f);
    ASSERT_TRUE(animator->IsInState("Run"));
    animator->SetBool("Fast", false);
    world.Step(0.1f);
    ASSERT_TRUE(animator->IsInState("Idle"));
    EXPECT_FALSE(animator->GetBool("Go"));  // the trigger was used up by its transition

    // A new parameter in front moves the others; the first transition now goes to another state
    // on a renamed trigger.
    animator->Parameters().insert(animator->Parameters().begin(), {"Start", Type::Trigger});
    animator->Transitions()[0].to = "Walk";
    animator->Transitions()[0].conditions[0].parameter = "Start";
    animator->SetBool("Fast", true);
    animator->SetTrigger("Go");  // no longer asked for
    world.Step(0.1f);
    EXPECT_TRUE(animator->IsInState("Idle"));
    animator->SetTrigger("Start");
    world.Step(0.1f);
    EXPECT_TRUE(animator->IsInState("Walk"));
    EXPECT_FALSE(animator->GetBool("Start"));  // used up, not the parameter now at its old place
    EXPECT_TRUE(animator->GetBool("Fast"));

    // A state removed from under a transition: it is no longer taken.
    animator->States().pop_back();
    animator->Play("Idle");
    animator->SetTrigger("Start");
    world.Step(0.1f);
    EXPECT_TRUE(animator->IsInState("Idle"));
}

// Which transitions may leave a state, by the state's name, over two frames: one from any state
// leaves all but its own target (which plays on rather than starting over), one from a name no
// state has never fires, of several that hold the first in the list wins, and a state entered
// on one frame is left by its own transitions on the next.
TEST_F(AnimatorTransitionsTest, OnlyTheTransitionsOfTheCurrentStatesNameAreTakenInListOrder) {
    struct Case {
        const char* start;
        std::vector<AnimatorTransition> transitions;
        const char* after;
        bool timeRunsOn;  // not entered on the second frame
    };
    const std::vector<Case> cases = {
        {"Idle", {{"", "Run", {{"Fast", Mode::If, 0}}, false, 1}}, "Run", true},
        {"Run", {{"", "Run", {{"Fast", Mode::If, 0}}, false, 1}}, "Run", true},
        {"Idle", {{"Swim", "Run", {{"Fast", Mode::If, 0}}, false, 1}}, "Idle", true},
        {"Idle", {{"Idle", "Walk", {{"Fast", Mode::If, 0}}, false, 1}, {"Idle", "Run", {}, false, 1}}, "Walk", true},
        {"Idle", {{"Run", "Walk", {}, false, 1}, {"", "Run", {{"Fast", Mode::If, 0}}, false, 1}}, "Walk", false},
        {"Walk", {{"Idle", "Run", {}, false, 1}, {"", "Walk", {}, false, 1}}, "Walk", true},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        animator->Transitions() = c.transitions;
        animator->SetBool("Fast", true);
        animator->Play(c.start);
        world.Step(0.1f);
        world.Step(0.1f);
        EXPECT_TRUE(animator->IsInState(c.after)) << "case " << i << ": " << animator->CurrentStateName();
        EXPECT_EQ(animator->StateTime() > 0.15f, c.timeRunsOn) << "case " << i;
    }
}

// A condition tests its parameter by the parameter's type: an int is compared as a number with
// the threshold, a bool or trigger is set or clear, and a parameter of no such name never holds.
TEST_F(AnimatorTransitionsTest, EachConditionTestsItsParameterAsTyped) {
    struct Case {
        AnimatorCondition condition;
        float speed;
        int32_t count;
        bool fast;
        bool leaves;
    };
    const Case cases[] = {
        {{"Speed", Mode::Greater, 0.5f}, 0.6f, 0, false, true},
        {{"Speed", Mode::Greater, 0.5f}, 0.5f, 0, false, false},
        {{"Speed", Mode::Less, 0.5f}, 0.4f, 0, false, true},
        {{"Speed", Mode::Less, 0.5f}, 0.5f, 0, false, false},
        {{"Speed", Mode::Equals, 0.25f}, 0.25f, 0, false, true},
        {{"Count", Mode::Equals, 3}, 0, 3, false, true},
        {{"Count", Mode::Equals, 3}, 3, 2, false, false},
        {{"Count", Mode::NotEqual, 3}, 0, 2, false, true},
        {{"Count", Mode::NotEqual, 3}, 0, 3, false, false},
        {{"Count", Mode::Greater, 2.5f}, 0, 3, false, true},
        {{"Count", Mode::Less, 2.5f}, 0, 3, false, false},
        {{"Fast", Mode::If, 0}, 0, 0, true, true},
        {{"Fast", Mode::IfNot, 0}, 0, 0, true, false},
        {{"Fast", Mode::IfNot, 0}, 0, 0, false, true},
        {{"Missing", Mode::IfNot, 0}, 0, 0, false, false},
    };
    animator->Parameters() = {{"Speed", Type::Float}, {"Count", Type::Int}, {"Fast", Type::Bool}};
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        animator->Transitions() = {{"Idle", "Run", {c.condition}, false, 1}};
        animator->Play("Idle");
        animator->SetFloat("Speed", c.speed);
        animator->SetInteger("Count", c.count);
        animator->SetBool("Fast", c.fast);
        world.Step(0.1f);
        EXPECT_EQ(animator->IsInState("Run"), c.leaves) << "case " << i;
    }
}

// A transition with an exit time waits for the state's normalised time; its exit time and
// thresholds changed after it ran are followed as changed.
TEST_F(AnimatorTransitionsTest, AnExitTimeWaitsAndChangedThresholdsAreFollowed) {
    animator->Parameters() = {{"Speed", Type::Float}};
    animator->Transitions() = {{"Idle", "Run", {{"Speed", Mode::Greater, 1}}, true, 0.5f}};
    animator->SetFloat("Speed", 2);
    world.Step(0.3f);
    world.Step(0.3f);
    EXPECT_TRUE(animator->IsInState("Idle")) << "0.3 of the state has played";
    world.Step(0.1f);
    EXPECT_TRUE(animator->IsInState("Run")) << "0.6 of the state has played";

    animator->Play("Idle");
    animator->Transitions()[0].conditions[0].threshold = 5;
    animator->Transitions()[0].exitTime = 0;
    world.Step(0.1f);
    EXPECT_TRUE(animator->IsInState("Idle")) << "2 is not above the new threshold";
    animator->SetFloat("Speed", 6);
    world.Step(0.1f);
    EXPECT_TRUE(animator->IsInState("Run"));

    // A parameter retyped: the condition now reads the int.
    animator->Play("Idle");
    animator->Parameters()[0].type = Type::Int;
    animator->SetInteger("Speed", 4);
    world.Step(0.1f);
    EXPECT_TRUE(animator->IsInState("Idle")) << "4 is not above 5";
    animator->SetInteger("Speed", 7);
    world.Step(0.1f);
    EXPECT_TRUE(animator->IsInState("Run"));
}

}  // namespace
}  // namespace engine
