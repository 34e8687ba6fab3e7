/*
 * Checks the NavMeshInitialiser gate by counting releases per agent, where a double release would
 * show as 2. The agents queue through InvokeOrSubscribe, ActivateAgents releases them, and
 * Initialise closes the gate again for the next load. The gate is static while the world belongs
 * to one test, so SetUp has to drop whatever the test before left behind.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "game/navigation/NavMeshInitialiser.h"

using namespace Brightwell::HarborFalcon;

namespace {

class Walker : public engine::Component, public INavMeshAgent {
public:
    int released = 0;
    std::function<void()> onRelease;
    void OnNavMeshUpdated() override {
        ++released;
        if (onRelease) onRelease();
    }
};

struct NavMeshGateTest : ::testing::Test {
    void SetUp() override { NavMeshInitialiser::Initialise(); }
    Walker* Make() { return world.CreateGameObject("walker")->AddComponent<Walker>(); }
    engine::World world;
};

TEST_F(NavMeshGateTest, EveryAgentIsReleasedExactlyOnceWhicheverSideOfTheBuildItArrives) {
    Walker* early = Make();
    NavMeshInitialiser::InvokeOrSubscribe(early);
    EXPECT_EQ(early->released, 0) << "waits while the mesh is being built";
    NavMeshInitialiser::ActivateAgents();
    EXPECT_EQ(early->released, 1);
    Walker* late = Make();
    NavMeshInitialiser::InvokeOrSubscribe(late);
    EXPECT_EQ(late->released, 1) << "released at once after the build";
    // The early agent has been through one pass already, so this pass must not count it again.
    NavMeshInitialiser::ActivateAgents();  // a stray second opening
    EXPECT_EQ(early->released, 1);
    EXPECT_EQ(late->released, 1);
}

TEST_F(NavMeshGateTest, ReleasesInArrivalOrderAndServesAgentsSpawnedDuringTheRelease) {
    std::vector<int> order;
    Walker* a = Make();
    Walker* b = Make();
    Walker* spawned = Make();
    a->onRelease = [&] {
        order.push_back(1);
        NavMeshInitialiser::InvokeOrSubscribe(spawned);
    };
    b->onRelease = [&] { order.push_back(2); };
    spawned->onRelease = [&] { order.push_back(3); };
    NavMeshInitialiser::InvokeOrSubscribe(a);
    NavMeshInitialiser::InvokeOrSubscribe(b);
    NavMeshInitialiser::ActivateAgents();
    // Agent a's callback subscribes spawned while the gate is open, so 3 is pushed inside that
    // call, before the pass reaches b.
    EXPECT_EQ(order, (std::vector<int>{1, 3, 2}));
    EXPECT_EQ(spawned->released, 1);
}

TEST_F(NavMeshGateTest, AnAgentDestroyedWhileWaitingIsSkippedAndANewLoadClosesTheGate) {
    Walker* gone = Make();
    Walker* kept = Make();
    NavMeshInitialiser::InvokeOrSubscribe(gone);
    NavMeshInitialiser::InvokeOrSubscribe(kept);
    // Destroyed at once, so the agent is gone before the pass runs while its subscription was made
    // earlier; a call through that entry would reach a dead object.
    world.DestroyImmediate(gone->GetGameObject());
    NavMeshInitialiser::ActivateAgents();
    EXPECT_EQ(kept->released, 1);
    NavMeshInitialiser::Initialise();
    EXPECT_FALSE(NavMeshInitialiser::IsNavMeshCalculated());
    NavMeshInitialiser::InvokeOrSubscribe(kept);
    EXPECT_EQ(kept->released, 1) << "waits again for the next level's mesh";
    // Only kept counts: Initialise emptied the list, so neither of the earlier subscriptions is
    // left.
    EXPECT_EQ(NavMeshInitialiser::WaitingCount(), 1u);
}

}  // namespace
