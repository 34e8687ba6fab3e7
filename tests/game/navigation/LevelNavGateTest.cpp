/*
 * Runs the static NavMeshInitialiser gate through one level: agents that ask early are held,
 * ActivateAgents releases them, and one that asks later is released on the spot. A release appends
 * the agent's label to g_calls, so the whole order can be compared at once. The gate and g_calls
 * both outlive a test, which is why SetUp resets them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "game/navigation/INavMeshAgent.h"
#include "game/navigation/NavMeshInitialiser.h"

using namespace Brightwell::HarborFalcon;

namespace {

std::vector<std::string> g_calls;

class NamedAgent : public engine::Component, public INavMeshAgent {
public:
    std::string label;
    std::function<void()> onUpdated;  // what the agent does when released
    // The label is recorded before the callback runs, so an agent released from inside the
    // callback is listed after its releaser.
    void OnNavMeshUpdated() override {
        g_calls.push_back(label);
        if (onUpdated) onUpdated();
    }
};

class LevelNavGateTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_calls.clear();
        NavMeshInitialiser::Initialise();
    }
    // Runs before the world member is destroyed, so the static gate drops its list while the
    // agents still exist.
    void TearDown() override { NavMeshInitialiser::Initialise(); }

    NamedAgent* Agent(const std::string& label) {
        NamedAgent* a = world.CreateGameObject(label)->AddComponent<NamedAgent>();
        a->label = label;
        return a;
    }

    engine::World world;
};

TEST_F(LevelNavGateTest, EarlyAgentsGoOnceInArrivalOrderAndOneArrivingDuringThePassGoesAtOnce) {
    NamedAgent* first = Agent("first");
    NamedAgent* second = Agent("second");
    NamedAgent* spawned = Agent("spawned");
    // The first agent's release spawns another (a worker's customer, say) before the second runs.
    first->onUpdated = [spawned] { NavMeshInitialiser::InvokeOrSubscribe(spawned); };

    NavMeshInitialiser::InvokeOrSubscribe(first);
    NavMeshInitialiser::InvokeOrSubscribe(second);
    EXPECT_TRUE(g_calls.empty()) << "nobody moves before the mesh exists";
    EXPECT_EQ(NavMeshInitialiser::WaitingCount(), 2u);

    NavMeshInitialiser::ActivateAgents();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"first", "spawned", "second"}));
    EXPECT_TRUE(NavMeshInitialiser::IsNavMeshCalculated());
    // The two are first and second; spawned found the gate open and was never listed.
    EXPECT_EQ(NavMeshInitialiser::ListedCount(), 2u) << "the list stays until the next load";

    NamedAgent* late = Agent("late");
    NavMeshInitialiser::InvokeOrSubscribe(late);
    EXPECT_EQ(g_calls.back(), "late");
    EXPECT_EQ(g_calls.size(), 4u);

    // The next load closes the gate with an empty list.
    NavMeshInitialiser::Initialise();
    EXPECT_FALSE(NavMeshInitialiser::IsNavMeshCalculated());
    EXPECT_EQ(NavMeshInitialiser::ListedCount(), 0u);
    NavMeshInitialiser::InvokeOrSubscribe(late);
    // Still 4: an earlier release does not let late through the closed gate.
    EXPECT_EQ(g_calls.size(), 4u);
}

}  // namespace
