/*
 * Follows the pop that carries a stack's top item into a hole below it. The slot changes owner as
 * soon as the withdrawal is made, while the item itself shrinks at its old place, moves at
 * half-way and grows back in the new one. The tests check this frame by frame, then with no
 * duration or an overlong frame, and with the popping item withdrawn.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/core/World.h"
#include "framework/tween/Ease.h"
#include "game/economy/ResourceManager.h"
#include "game/economy/ResourcePileScaleBehavior.h"
#include "game/economy/SimpleEntityStorageBehavior.h"
#include "tests/support/EconomyTest.h"
#include "tests/support/ExpectNear.h"
#include "tests/support/PileLayouts.h"

using namespace Brightwell;
using namespace Brightwell::HarborFalcon;
using engine::Vector3;
using test_support::ExpectNear;

namespace {

// A power of two is exact in binary, so adding up frames brings no rounding error.
constexpr float kDt = 1.0f / 64.0f;

class FlightPopTest : public test_support::EconomyTest {
protected:
    FlightPopTest() : EconomyTest(4) {}

    // A stack of four floors holding Fish_1, Fish_2, Fish_3 from the bottom up.
    SimpleEntityStorageBehavior* Stack(float popSeconds) {
        auto d = test_support::StackLayout(4);
        d->scaleDuration = popSeconds;
        // Linear easing makes progress equal to elapsed time over duration, which the
        // frame-by-frame formula relies on.
        d->scaleEasing = Ease::Type::Linear;
        world.BeginBatch();
        auto* stack = world.CreateGameObject("Stack")->AddComponent<SimpleEntityStorageBehavior>();
        stack->data = engine::AssetRef<ResourcePileData>("", d);
        world.EndBatch();
        for (ResourceType t : {ResourceType::Fish_1, ResourceType::Fish_2, ResourceType::Fish_3})
            EXPECT_TRUE(stack->StoreInstant(ResourceManager::GetResource(t)));
        return stack;
    }
};

}  // namespace

// Taking out the bottom item makes the top one pop into the hole: full size, nothing at the
// half-way point where it changes place, full size again at the end.
TEST_F(FlightPopTest, APopShrinksToNothingMovesAtHalfWayAndGrowsBack) {
    SimpleEntityStorageBehavior* stack = Stack(0.4f);
    const auto& slots = stack->Slots();
    ResourceBehavior* top = slots[2]->Item();
    ASSERT_NE(stack->Withdraw(ResourceType::Fish_1), nullptr);
    ResourcePileScaleBehavior* pop = stack->ScaleBehavior();
    ASSERT_NE(pop, nullptr);
    ASSERT_TRUE(pop->Has(slots[0].get()));
    EXPECT_EQ(slots[0]->Item(), top);
    engine::Transform* t = top->GetTransform();
    ExpectNear(t->LocalScale(), Vector3::One());

    // Frame 12 is at 0.469 of the pop, with scale 0.063 in the old place; frame 13 is at 0.508,
    // with scale 0.016 in the new one. Frame 25 ends at 0.391 s, still inside the 0.4 s.
    for (int frame = 1; frame <= 25; ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        world.Step(kDt);
        const float q = static_cast<float>(frame) * kDt / 0.4f;
        const float s = std::fabs(q - 0.5f) * 2.0f;
        ExpectNear(t->LocalScale(), {s, s, s});
        const bool moved = q > 0.5f;
        ExpectNear(t->LocalPosition(), moved ? slots[0]->adjustedLocalPos : slots[2]->adjustedLocalPos);
        // The slot stays marked until its item has really moved there, although it has owned the
        // item since the withdrawal.
        EXPECT_EQ(slots[0]->isStill, !moved);
    }
    // The 26th frame reaches 0.406 s, past the end, so the pop is dropped from the list and the
    // scale is exactly full.
    world.Step(kDt);
    EXPECT_FALSE(pop->Has(slots[0].get()));
    ExpectNear(t->LocalScale(), Vector3::One());
    ExpectNear(t->LocalPosition(), slots[0]->adjustedLocalPos);
}

TEST_F(FlightPopTest, APopWithoutTimeOrOverrunByALongFrameStillEndsInItsSlotAtFullSize) {
    struct Row {
        const char* name;
        float popSeconds;
        float frame;  // 0: look before any frame
    };
    const Row rows[] = {
        {"no duration: placed at once", 0, 0},
        {"one frame longer than the whole pop", 0.1f, 0.25f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SimpleEntityStorageBehavior* stack = Stack(row.popSeconds);
        const auto& slots = stack->Slots();
        ResourceBehavior* top = slots[2]->Item();
        ASSERT_NE(stack->Withdraw(ResourceType::Fish_1), nullptr);
        // A frame of 0.25 s skips both the half-way move and the end of a 0.1 s pop, so both have
        // to be made up in one step.
        if (row.frame > 0) world.Step(row.frame);
        EXPECT_FALSE(stack->ScaleBehavior()->Has(slots[0].get()));
        ExpectNear(top->GetTransform()->LocalPosition(), slots[0]->adjustedLocalPos);
        ExpectNear(top->GetTransform()->LocalScale(), Vector3::One());
        EXPECT_FALSE(slots[0]->isStill);
        stack->Clear();
    }
}

// An item taken out while it pops leaves at full size; the item that closes its hole pops next.
TEST_F(FlightPopTest, AnItemWithdrawnMidPopLeavesAtFullSize) {
    SimpleEntityStorageBehavior* stack = Stack(0.4f);
    const auto& slots = stack->Slots();
    ResourceBehavior* popping = slots[2]->Item();  // Fish_3
    ResourceBehavior* next = slots[1]->Item();     // Fish_2
    ASSERT_NE(stack->Withdraw(ResourceType::Fish_1), nullptr);
    // After 6 frames the pop is at 0.234 and the scale about 0.53, well under the limit checked
    // next.
    world.StepFrames(6, kDt);
    ASSERT_LT(popping->GetTransform()->LocalScale().x, 0.9f);

    EXPECT_EQ(stack->Withdraw(ResourceType::Fish_3), popping);
    ExpectNear(popping->GetTransform()->LocalScale(), Vector3::One());
    ResourcePileScaleBehavior* pop = stack->ScaleBehavior();
    // One entry means the old pop was removed with its item and only the new one, for the same
    // slot, is running.
    ASSERT_EQ(pop->ScaleCases().size(), 1u);
    EXPECT_EQ(pop->ScaleCases()[0].slot, slots[0]);
    EXPECT_EQ(slots[0]->Item(), next);
    // Thirty frames are 0.47 s, longer than the second pop's 0.4 s.
    world.StepFrames(30, kDt);
    EXPECT_TRUE(pop->ScaleCases().empty());
    ExpectNear(next->GetTransform()->LocalPosition(), slots[0]->adjustedLocalPos);
}
