#include "game/characters/PersonPose.h"

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/core/World.h"

namespace {

using namespace Brightwell::HarborFalcon;
using Type = engine::AnimatorParameterType;

class PersonActivityReaderTest : public ::testing::Test {
protected:
    void SetUp() override { engine::ProcessState::ResetAll(); }

    engine::Animator* MakeAnimator(const char* name) {
        world.BeginBatch();
        auto* a = world.CreateGameObject(name)->AddComponent<engine::Animator>();
        a->Parameters() = {{"Movement Multiplier", Type::Float}, {"Is Holding", Type::Bool}, {"Sit", Type::Bool}};
        a->States() = {{"Idle", 1, true, {}}, {"Sad Waiting Idle", 1, true, {}}};
        world.EndBatch();
        return a;
    }

    engine::World world;
};

// One reader kept over frames follows whatever the animator becomes: parameters moved, retyped
// or added, states renamed under the one playing, and another animator read in its place.
TEST_F(PersonActivityReaderTest, FollowsTheAnimatorsListsAsTheyChangeBetweenReads) {
    engine::Animator* a = MakeAnimator("A");
    PersonActivityReader reader;
    a->SetFloat("Movement Multiplier", 0.75f);
    a->SetBool("Is Holding", true);
    PersonActivity p = reader.Read(*a);
    EXPECT_EQ(p.movement, 0.75f);
    EXPECT_TRUE(p.holding);
    EXPECT_FALSE(p.sitting);
    EXPECT_EQ(p.mood, PersonActivity::Mood::Calm);

    // A parameter in front moves the others; "Is Holding" becomes a float and no longer counts.
    a->Parameters().insert(a->Parameters().begin(), {"Eat", Type::Bool});
    a->Parameters()[2].type = Type::Float;
    a->OnEnable();  // the values start again from the defaults
    a->SetBool("Sit", true);
    a->SetBool("Eat", true);
    p = reader.Read(*a);
    EXPECT_EQ(p.movement, 0.0f);
    EXPECT_FALSE(p.holding);
    EXPECT_TRUE(p.sitting);
    EXPECT_TRUE(p.eating);

    // The state playing is renamed, then another is played.
    a->States()[0].name = "Work";
    EXPECT_TRUE(reader.Read(*a).working);
    a->Play("Sad Waiting Idle");
    p = reader.Read(*a);
    EXPECT_FALSE(p.working);
    EXPECT_EQ(p.mood, PersonActivity::Mood::Sad);

    // Another animator through the same reader reads as its own.
    engine::Animator* b = MakeAnimator("B");
    b->SetFloat("Movement Multiplier", 1.25f);
    p = reader.Read(*b);
    EXPECT_EQ(p.movement, 1.25f);
    EXPECT_FALSE(p.eating);
    EXPECT_EQ(p.mood, PersonActivity::Mood::Calm);
}

}  // namespace
