// The fishing spot's arithmetic and its request draw, with small databases that show the
// faults: too few kinds to ask for, a boot that must never be asked for.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/ProcessState.h"
#include "engine/core/Random.h"
#include "engine/reflect/AssetDatabase.h"
#include "engine/reflect/Assets.h"
#include "game/fishing/FishesDatabase.h"
#include "game/fishing/FishingController.h"
#include "game/fishing/FishingCustomerBehavior.h"
#include "game/fishing/FishingRV.h"
#include "game/fishing/FishingRequest.h"
#include "game/progression/FishingRodUpgrade.h"
#include "game/progression/UpgradesDatabase.h"
#include "game/session/GameRegistry.h"

namespace {

using namespace Brightwell::HarborFalcon;
using namespace Brightwell::HarborFalcon::Fishing;

FishesDatabase Database(const std::vector<std::pair<FishType, bool>>& kinds) {
    FishesDatabase database;
    for (const auto& [type, requestable] : kinds) {
        FishCase entry;
        entry.type = type;
        entry.canBeRequested = requestable;
        database.fishes.push_back(entry);
    }
    return database;
}

class FishingRules : public ::testing::Test {
protected:
    void SetUp() override { engine::AssetDatabase::SetRoot(HF_SOURCE_DATA); }
    void TearDown() override { engine::ProcessState::ResetAll(); }
};

// With fewer requestable kinds than a request has kinds, the draw still ends: no kind at all
// gives an empty request (which no spot activates); a single kind takes the whole request.
TEST_F(FishingRules, TheDrawEndsWithTooFewKindsToAskFor) {
    const FishesDatabase none = Database({{FishType::Boot, false}});
    const FishesDatabase one = Database({{FishType::Fish2, true}, {FishType::Boot, false}});
    for (unsigned seed = 0; seed < 200; ++seed) {
        engine::Random::InitState(seed);
        const FishingRequest empty(3, 1000, none);
        EXPECT_TRUE(empty.IsEmpty());
        EXPECT_EQ(empty.FishAmount(), 0);
        EXPECT_EQ(empty.RewardPerFish(), 0);
        const FishingRequest single(3, 1000, one);
        ASSERT_EQ(single.Fish().size(), 1u) << "seed " << seed;
        EXPECT_EQ(single.Fish()[0].first, FishType::Fish2);
        EXPECT_EQ(single.Fish()[0].second, 3);
        EXPECT_EQ(single.FishAmount(), 3);
    }
}

// Over many draws of the authored database: the counts add up, two kinds are different, the
// boot is never asked for, and both shapes (one kind, 1 + 2 or 2 + 1) turn up.
TEST_F(FishingRules, ARequestOfTheAuthoredFishIsOneKindOrASplitOfTwo) {
    RegisterGame();
    const auto database = engine::Assets::Load<FishesDatabase>("fishing/FishesDatabase.json");
    ASSERT_NE(database, nullptr);
    ASSERT_EQ(database->Fishes().size(), 6u) << "every kind but None has an entry";
    int single = 0, split = 0;
    for (unsigned seed = 0; seed < 400; ++seed) {
        engine::Random::InitState(seed);
        const FishingRequest request(3, 900, *database);
        int total = 0;
        std::set<FishType> kinds;
        for (const auto& [kind, count] : request.Fish()) {
            EXPECT_NE(kind, FishType::Boot);
            EXPECT_NE(kind, FishType::None);
            EXPECT_GE(count, 1);
            kinds.insert(kind);
            total += count;
        }
        EXPECT_EQ(total, 3);
        EXPECT_EQ(kinds.size(), request.Fish().size()) << "a kind twice";
        (request.Fish().size() == 1 ? single : split)++;
        const FishingRequest lone(1, 900, *database);
        EXPECT_EQ(lone.Fish().size(), 1u) << "one fish is one kind";
    }
    EXPECT_GT(single, 120);
    EXPECT_GT(split, 120);
}

TEST_F(FishingRules, NormalRewardsAreFiftiesOfAFifthToATenthOfTheSharedAmount) {
    struct Case {
        std::int32_t shared;
        float r;
        std::int32_t reward;
    } cases[] = {
        {0, 0.15f, 500},       // nothing to share: the floor
        {10000, 0.1f, 1000},   // the low end
        {10000, 0.2f, 2000},   // the high end
        {8200, 0.125f, 1000},  // 20.5 fifties: the half goes to the even neighbour
        {8600, 0.125f, 1100},  // 21.5 fifties: up to 22
        {100, 0.1f, 500},      // 10 rounds to 0 fifties: the floor
    };
    for (const Case& c : cases)
        EXPECT_EQ(FishingController::RewardFor(c.shared, c.r), c.reward) << c.shared << " x " << c.r;
    // The offer's basis: 1.3 to 1.7 of the highest price, in fifties, with no floor.
    EXPECT_EQ(FishingController::RVRewardFor(1000, 1.3f), 1300);
    EXPECT_EQ(FishingController::RVRewardFor(1000, 1.7f), 1700);
    EXPECT_EQ(FishingController::RVRewardFor(0, 1.5f), 0);
    // The free first offer pays half: 2,600 to 3,400 becomes 1,300 to 1,700 in steps of 25.
    EXPECT_EQ(FishingRV::OfferAmount(2650, true), 1325);
    EXPECT_EQ(FishingRV::OfferAmount(2650, false), 2650);
}

// A customer pays all of the reward for a complete catch and the reward per fish otherwise,
// in ten steps and a remainder.
TEST_F(FishingRules, TheCustomerPaysPerFishInTenStepsAndTheRest) {
    const FishingRequest request({{FishType::Fish1, 2}, {FishType::Fish3, 1}}, 1000);
    EXPECT_EQ(FishingCustomerBehavior::PaymentFor(request, 3), 1000);
    EXPECT_EQ(FishingCustomerBehavior::PaymentFor(request, 2), 666);
    EXPECT_EQ(FishingCustomerBehavior::PaymentFor(request, 0), 0);
    EXPECT_EQ(FishingCustomerBehavior::PaymentStep(1234), 123);
    EXPECT_EQ(1234 - 10 * FishingCustomerBehavior::PaymentStep(1234), 4);
}

// The rod's stages count as hooks: the value truncated. The authored rod starts a trip with
// more than one hook at every stage, and never fewer than the stage before.
TEST_F(FishingRules, RodStagesCountAsWholeHooks) {
    FishingRodStage stage;
    for (const auto& [value, hooks] : std::vector<std::pair<float, int>>{{3.9f, 3}, {4.0f, 4}, {0.5f, 0}}) {
        stage.value = value;
        EXPECT_EQ(stage.HooksAmount(), hooks) << value;
    }
    RegisterGame();
    const auto rod = engine::Assets::Load<FishingRodUpgrade>("upgrades/player/PlayerFishing.json");
    ASSERT_NE(rod, nullptr) << "the rod upgrade is not a rod upgrade";
    int before = 0;
    for (int i = 0; i < rod->UpgradesCount(); ++i) {
        const auto* s = dynamic_cast<const FishingRodStage*>(rod->StageAt(i));
        ASSERT_NE(s, nullptr);
        EXPECT_GE(s->HooksAmount(), std::max(2, before)) << "stage " << i;
        EXPECT_TRUE(static_cast<bool>(s->Prefab())) << "stage " << i << " holds no rod";
        EXPECT_GT(s->FishCatchingDuration(), 0.0f);
        before = s->HooksAmount();
    }
}

TEST_F(FishingRules, CountsDropAKindWhenItsLastFishIsTaken) {
    FishCounts counts{{FishType::Fish1, 2}, {FishType::Fish3, 1}};
    EXPECT_TRUE(TakeOne(counts, FishType::Fish3));
    EXPECT_FALSE(Contains(counts, FishType::Fish3));
    EXPECT_FALSE(TakeOne(counts, FishType::Fish3)) << "a kind not asked for is not taken";
    EXPECT_TRUE(TakeOne(counts, FishType::Fish1));
    EXPECT_EQ(CountOf(counts, FishType::Fish1), 1);
}

}  // namespace
