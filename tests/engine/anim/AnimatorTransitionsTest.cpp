#include <gtest/gtest.h>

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

}  // namespace
}  // namespace engine
