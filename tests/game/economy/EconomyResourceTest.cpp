/*
 * Exercises resource items on their way out of the pools and back: how ResourceManager looks up
 * records and hands out items, and how fish, boxes, an animator and a sushi box behave once in
 * use. The tests share a fixture whose world moves when a test steps it, so timing is checked by
 * counting frames. Chance is controlled by searching for a seed whose first draws have the wanted
 * values and setting it right before the call under test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "game/economy/BoxResourceBehavior.h"
#include "game/economy/FishResourceBehavior.h"
#include "game/economy/ResourceManager.h"
#include "game/economy/ResourcePileChaoticBehavior.h"
#include "game/economy/ShushiBoxResourceBehavior.h"
#include "tests/support/EconomyTest.h"

using namespace Brightwell;
using namespace Brightwell::HarborFalcon;
using engine::Vector3;

namespace {

// Frame length in seconds. The box test counts in it: 20 frames are 0.4 s, 26 frames 0.52 s.
constexpr float kDt = 0.02f;

class ResourceTest : public test_support::EconomyTest {
protected:
    ResourceTest() : EconomyTest(1) {}

    // The first seed whose shared stream satisfies the predicate from its first draw on.
    template <class F>
    static uint32_t SeedWhere(F&& pred) {
        // The search ends only on a match, so the predicate must be one that some seed can
        // satisfy. A new generator per seed makes the predicate see the stream from its first
        // draw.
        for (uint32_t s = 1;; ++s) {
            engine::RandomGenerator g(s);
            if (pred(g)) return s;
        }
    }
};

}  // namespace

TEST_F(ResourceTest, EachTypeHasItsOwnGrowingPoolNamedAfterIt) {
    ResourceData* cans = ResourceManager::GetRegisteredData(ResourceType::Fish_2_Can);
    ASSERT_NE(cans, nullptr);
    ASSERT_NE(cans->Pool(), nullptr);
    EXPECT_EQ(cans->Pool()->Name(), "Resource Fish_2_Can");
    EXPECT_EQ(cans->Pool()->Size(), 0);
    EXPECT_TRUE(cans->Pool()->AutoSizeIncrement());
    EXPECT_EQ(cans->Pool()->ObjectsContainer(), nullptr);

    // Loading one type fills that type's pool up to its PoolSize and must leave the pool of cans
    // empty, which shows that the pools do not share objects.
    ResourceManager::LoadResources({ResourceType::Fish_1});
    const ResourceData* fish = ResourceManager::GetResourceData(ResourceType::Fish_1);
    ASSERT_NE(fish, nullptr);
    EXPECT_EQ(static_cast<int>(fish->Pool()->PooledObjects().size()), fish->PoolSize());
    EXPECT_TRUE(cans->Pool()->PooledObjects().empty());

    // The pool starts at size 0, so these three items exist only because it may grow on demand.
    std::vector<ResourceBehavior*> items = ResourceManager::GetResources(ResourceType::Fish_2_Can, 3);
    ASSERT_EQ(items.size(), 3u);
    for (ResourceBehavior* i : items) {
        EXPECT_EQ(i->Type(), ResourceType::Fish_2_Can);
        EXPECT_TRUE(i->GetGameObject()->ActiveSelf());
    }
    items[0]->ReturnToPool();
    EXPECT_EQ(ResourceManager::GetResource(ResourceType::Fish_2_Can), items[0]);  // a freed item is handed out again

    // The Ref compares equal to nullptr once its object is destroyed, which a raw pointer could
    // not tell. The step gives the destruction a frame to take effect.
    engine::Ref<ResourceBehavior> kept(items[1]);
    ResourceManager::Clear();
    world.Step(kDt);
    EXPECT_EQ(kept, nullptr);
    EXPECT_TRUE(cans->Pool()->PooledObjects().empty());
    EXPECT_NE(ResourceManager::GetResource(ResourceType::Fish_2_Can), nullptr);  // records and pools stay
}

TEST_F(ResourceTest, LookupsAndTheDishTest) {
    const ResourceData* box = ResourceManager::GetResourceData(ResourceType::Box);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Type(), ResourceType::Box);
    EXPECT_EQ(ResourceManager::GetIcon(ResourceType::Fish_3), "Icons/Fish_3");
    // None has no record, and lookups answer that with null or an empty string instead of failing.
    EXPECT_EQ(ResourceManager::GetResourceData(ResourceType::None), nullptr);
    EXPECT_EQ(ResourceManager::GetIcon(ResourceType::None), "");
    {
        engine::LogCapture log;
        EXPECT_EQ(ResourceManager::GetResource(ResourceType::None), nullptr);
        EXPECT_TRUE(ResourceManager::GetResources(ResourceType::None, 2).empty());
        // Three items were asked for in all, one and then two, but two messages are expected: the
        // report is not repeated for every item of a request.
        EXPECT_EQ(log.Count("[Resource Manager]: Resource None is not registered!"), 2);
    }
    const std::pair<ResourceType, bool> dishes[] = {
        {ResourceType::Sushi_1, true},     {ResourceType::Sushi_3, true},      {ResourceType::Pizza_1, true},
        {ResourceType::Pizza_3, true},     {ResourceType::Fish_Fillet, false}, {ResourceType::Box, false},
        {ResourceType::Fish_6_Can, false}, {ResourceType::Fish_1, false},      {ResourceType::None, false},
    };
    for (auto [type, dish] : dishes) EXPECT_EQ(ResourceManager::IsSushi(type), dish) << engine::EnumToString(type);
}

TEST_F(ResourceTest, ASecondRecordOfATypeIsReportedAndLeftOut) {
    // The two records differ in price so that the price tells which one was kept: 3 means the
    // first, 99 the second.
    auto db = std::make_shared<ResourceDatabase>();
    db->resources.resize(2);
    db->resources[0].type = ResourceType::Fish_1;
    db->resources[0].price = 3;
    db->resources[1].type = ResourceType::Fish_1;
    db->resources[1].price = 99;
    // The capture has to be open before Initialise, because the duplicate is reported while the
    // records are being registered.
    engine::LogCapture log;
    ResourceManager::Initialise(db);
    EXPECT_TRUE(log.ContainsSubstring("Resource Fish_1 is listed twice"));
    ASSERT_NE(ResourceManager::GetRegisteredData(ResourceType::Fish_1), nullptr);
    EXPECT_EQ(ResourceManager::GetRegisteredData(ResourceType::Fish_1)->Price(), 3);
    EXPECT_EQ(ResourceManager::GetResourceData(ResourceType::Fish_1)->Price(), 3);
}

TEST_F(ResourceTest, AFishSlapsOnLandingAndFlexesOrJumpsByItsMarkers) {
    auto* fish = dynamic_cast<FishResourceBehavior*>(ResourceManager::GetResource(ResourceType::Fish_1));
    ASSERT_NE(fish, nullptr);
    ASSERT_NE(fish->animation.Get(), nullptr);
    // Moves the clock on by one second, so that a jump time left at zero would fall below now and
    // fail the check.
    world.StepFrames(10, 0.1f);
    const float now = static_cast<float>(engine::Time::TimeAsDouble());
    fish->OnStored();
    EXPECT_TRUE(fish->animation->IsPlaying("Slap"));
    EXPECT_GE(fish->NextTimeJump(), now);
    EXPECT_LE(fish->NextTimeJump(), now + 1);

    // TryJump draws first for the flex and, if that fails, again for the jump, each succeeding
    // above 0.9. Draws of 0.95 flex; 0.3 then 0.95 jump; 0.3 then 0.4 do nothing. The predicates
    // draw in the same order because && evaluates left to right and stops at the first false.
    const uint32_t flexes = SeedWhere([](engine::RandomGenerator& g) { return g.Value() > 0.9f; });
    const uint32_t jumps = SeedWhere([](engine::RandomGenerator& g) { return g.Value() <= 0.9f && g.Value() > 0.9f; });
    const uint32_t nothing =
        SeedWhere([](engine::RandomGenerator& g) { return g.Value() <= 0.9f && g.Value() <= 0.9f; });

    // The seed is set anew before each attempt, since the attempt before it has used up draws from
    // the shared stream.
    engine::Random::InitState(flexes);
    EXPECT_FALSE(fish->TryJump());  // flexing is its answer this time
    EXPECT_TRUE(fish->animation->IsPlaying("flex"));
    engine::Random::InitState(jumps);
    EXPECT_TRUE(fish->TryJump());
    EXPECT_TRUE(fish->animation->IsPlaying("Fish_Jump"));
    engine::Random::InitState(nothing);
    // The jump clip from the previous attempt may still be running; without this stop the last
    // check could not tell an old clip from a new one.
    fish->animation->Stop();
    EXPECT_FALSE(fish->TryJump());
    EXPECT_FALSE(fish->animation->IsPlaying());

    // Turned over: the top marker above the bottom one.
    fish->top->SetLocalPosition({0, 0.1f, 0});
    engine::Random::InitState(flexes);
    // With the same seed TryJump returned false. TryFlex reports whether a flex began, while
    // TryJump returns true only for a jump.
    EXPECT_TRUE(fish->TryFlex());
    EXPECT_TRUE(fish->animation->IsPlaying("flex reversed"));
    engine::Random::InitState(jumps);
    EXPECT_TRUE(fish->TryJump());
    EXPECT_TRUE(fish->animation->IsPlaying("Fish_Jump_Reversed"));
}

TEST_F(ResourceTest, AFullBoxClosesHalfASecondLaterAndEmptiesOnlyWhenTheAnimationEnds) {
    auto* box = dynamic_cast<BoxResourceBehavior*>(ResourceManager::GetResource(ResourceType::Box));
    ASSERT_NE(box, nullptr);
    ASSERT_NE(box->storage.Get(), nullptr);
    ASSERT_NE(box->animator.Get(), nullptr);
    world.StepFrames(2, kDt);  // the inner grid is built two frames after creation
    StorageBehavior* inner = box->storage.Get();
    ASSERT_GT(inner->Capacity(), 0);
    int closed = 0;
    // The handler runs inside the box's own update, so its check sees the inner storage at the
    // moment of the event, which the checks after the steps cannot.
    box->OnBoxClosed += [&] {
        ++closed;
        EXPECT_EQ(inner->Count(), inner->Capacity());  // raised before the inner storage is cleared
    };
    const int capacity = inner->Capacity();
    // Store does not return whether the item was accepted: it is false for the items that leave
    // room and true for the one that fills the box.
    for (int i = 0; i < capacity - 1; ++i)
        EXPECT_FALSE(box->Store(ResourceManager::GetResource(ResourceType::Fish_1_Can)));
    EXPECT_FALSE(box->IsFull());
    EXPECT_TRUE(box->Store(ResourceManager::GetResource(ResourceType::Fish_1_Can)));
    EXPECT_TRUE(box->IsFull());

    world.StepFrames(20, kDt);  // 0.4 s
    EXPECT_TRUE(box->animator->IsInState("Open"));
    // Twenty-five frames would be nominally 0.5 s, where rounding decides which side of the delay
    // the box is on; the 26th is clearly past it.
    world.StepFrames(6, kDt);  // 0.52 s: the close was asked for
    EXPECT_TRUE(box->animator->IsInState("Close"));
    EXPECT_EQ(closed, 0);
    EXPECT_EQ(inner->Count(), capacity);

    const float length = box->animator->StateLength("Close");
    // With a length of zero the close would end as soon as it began, and the checks above that the
    // box is still full would prove nothing.
    ASSERT_GT(length, 0);
    world.StepUntil([&] { return closed > 0; }, 100, kDt);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(inner->Count(), 0);
    // More frames after the event show that it is not raised a second time and that the animator
    // settles in its closed state.
    world.StepFrames(30, kDt);
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(box->animator->IsInState("Closed"));

    box->Shrink();
    world.StepFrames(20, kDt);
    EXPECT_NEAR(box->GetTransform()->LocalScale().x, 0.6f, 1e-4f);
    box->Clear();
    EXPECT_FALSE(box->GetGameObject()->ActiveSelf());

    // Back from the pool the box starts open again.
    auto* again = dynamic_cast<BoxResourceBehavior*>(ResourceManager::GetResource(ResourceType::Box));
    // Being the same object matters: the animator was left in Closed, so finding it in Open shows
    // that reuse resets it.
    EXPECT_EQ(again, box);
    EXPECT_TRUE(box->animator->IsInState("Open"));
}

TEST_F(ResourceTest, AnAnimatorFiresItsEventsOnceAtTheirClipTimesAndTakesTriggersOnce) {
    struct Listener : engine::Component {};
    world.BeginBatch();
    engine::GameObject* g = world.CreateGameObject("Animated");
    auto* animator = g->AddComponent<engine::Animator>();
    animator->SetDefaultState("Idle");
    animator->Parameters() = {{"Go", engine::AnimatorParameterType::Trigger},
                              {"Fast", engine::AnimatorParameterType::Bool}};
    // Run lasts 0.5 s and loops, with events at its start and middle. Stop lasts 0.25 s, does not
    // loop, and has its event exactly at its end, the place where an event is easiest to miss or
    // to fire twice.
    animator->States() = {{"Idle", 0, false, {}},
                          {"Run", 0.5f, true, {{0.0f, "Step", "left"}, {0.25f, "Step", "right"}}},
                          {"Stop", 0.25f, false, {{0.25f, "Stopped", ""}}}};
    // The empty source name leaves the second transition open to whatever state is current, so it
    // needs no entry of its own for Run.
    animator->Transitions() = {{"Idle", "Run", {{"Go", engine::AnimatorConditionMode::If, 0}}, false, 1},
                               {"", "Stop", {{"Fast", engine::AnimatorConditionMode::IfNot, 0}}, true, 1}};
    world.EndBatch();
    std::vector<std::string> calls;
    auto* listener = g->AddComponent<Listener>();  // any component of the object can answer
    listener->RegisterMessageHandler("Step", [&](const std::string& side) { calls.push_back(side); });
    listener->RegisterMessageHandler("Stopped", [&](const std::string&) { calls.push_back("stopped"); });
    // While Fast is false the transition to Stop applies, so it has to be true before the first
    // step or the animator would not stay in Idle.
    animator->SetBool("Fast", true);

    const float dt = 0.125f;  // exact in binary: event times are hit exactly
    world.StepFrames(3, dt);
    EXPECT_TRUE(animator->IsInState("Idle"));
    animator->SetTrigger("Go");
    world.Step(dt);  // enters Run and plays its first step
    EXPECT_TRUE(animator->IsInState("Run"));
    world.StepFrames(7, dt);  // 1 s of Run: two whole loops
    // The events fall at 0, 0.25, 0.5, 0.75 and 1 s. The last one opens the third loop, which
    // makes five calls and not four.
    EXPECT_EQ(calls, (std::vector<std::string>{"left", "right", "left", "right", "left"}));
    EXPECT_TRUE(animator->IsInState("Run"));  // the trigger was used up
    calls.clear();
    animator->SetBool("Fast", false);
    // Five frames are 0.625 s, long enough to run past the end of Stop. Only the last call and the
    // number of "stopped" are checked, so Run may still add steps before the change.
    world.StepFrames(5, dt);
    EXPECT_TRUE(animator->IsInState("Stop"));
    EXPECT_EQ(calls.back(), "stopped");
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "stopped"), 1);

    engine::LogCapture log;
    animator->SetTrigger("Missing");
    EXPECT_TRUE(log.ContainsSubstring("Parameter 'Missing' does not exist"));
    // Switching the object off and on returns the animator to its default state at once; no frame
    // is stepped in between.
    g->SetActive(false);
    g->SetActive(true);
    EXPECT_TRUE(animator->IsInState("Idle"));
    EXPECT_TRUE(animator->GetBool("Fast") == false);
}

TEST_F(ResourceTest, ASushiBoxEmptiesItsPileTheFrameAfterItGoesBackToItsPool) {
    auto positions = std::make_shared<ChaoticPilePositionsData>();
    positions->resourcePositions = {{{0, 0.1f, 0}, {}}, {{0, 0.2f, 0}, {}}};
    world.BeginBatch();
    engine::GameObject* g = world.CreateGameObject("SushiBox");
    auto* box = g->AddComponent<ShushiBoxResourceBehavior>();
    box->type = ResourceType::Sushi_1;
    // The pile sits on a child of the box, so switching the box off takes the pile out of the
    // active hierarchy too, and the emptying must work regardless.
    engine::GameObject* inner = world.CreateGameObject("Inner", g->GetTransform());
    auto* pile = inner->AddComponent<ResourcePileChaoticBehavior>();
    pile->positionData = engine::AssetRef<ChaoticPilePositionsData>("", positions);
    box->storage = pile;
    world.EndBatch();

    ResourceBehavior* piece = ResourceManager::GetResource(ResourceType::Fish_Fillet);
    box->AddSushi(piece);
    EXPECT_EQ(pile->Count(), 1);
    // Deactivating stands for the return to the pool. The count is still 1 straight afterwards, so
    // code that runs in the same frame finds the pile filled.
    g->SetActive(false);
    EXPECT_EQ(pile->Count(), 1);
    world.Step(kDt);
    EXPECT_EQ(pile->Count(), 0);
    // The piece is released as well as forgotten: it is inactive and has no parent, so it will not
    // travel with the box when that is used again.
    EXPECT_FALSE(piece->GetGameObject()->ActiveSelf());
    EXPECT_EQ(piece->GetTransform()->Parent(), nullptr);
}
