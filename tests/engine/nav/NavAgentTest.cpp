/*
 * Walks agents over small test floors and checks where they end up, how fast they get there and
 * how they react when the mesh changes under them. A typical test adds sources, builds the mesh,
 * adds agents, sets destinations and then steps the world, since paths are worked out and followed
 * during steps and not in the call that asks for them. Waiting loops have a frame limit, so an
 * agent that gets stuck fails the test instead of hanging it. Positions are mostly compared on the
 * ground plane because the mesh can lie a little above the floor.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshSource.h"
#include "tests/engine/nav/NavTestWorld.h"

using namespace engine;
using namespace nav_test;

namespace {

// The position is set before the component is added, because an agent is placed on the mesh as it
// is enabled and would otherwise be placed from the object's initial position.
NavMeshAgent* AddAgent(World& w, const std::string& name, Vector3 at) {
    GameObject* g = w.CreateGameObject(name);
    g->GetTransform()->SetPosition(at);
    return g->AddComponent<NavMeshAgent>();
}

Vector3 Pos(const NavMeshAgent* a) { return a->GetTransform()->Position(); }

// Drops the height, so a small gap between mesh and floor doesn't count as distance from the goal.
float Flat(Vector3 a, Vector3 b) { return Vector3::Distance({a.x, 0, a.z}, {b.x, 0, b.z}); }

// The search radius of 0.2 allows for the height of the mesh above the floor, yet is too small to
// reach past the edge of the holes tested here.
bool OnMesh(Vector3 p) {
    NavMeshHit hit;
    return NavMesh::SamplePosition(p, 0.2f, NavAreas::AllAreas, hit);
}

class NavAgentTest : public nav_test::NavTest {};

TEST_F(NavAgentTest, AgentReachesItsDestinationAsTheRemainingDistanceFallsToZero) {
    AddFloor(world, "Quay", {0, 0, 0}, 30, 30);
    BuildNow();
    NavMeshAgent* agent = AddAgent(world, "Sailor", {-6, 0.3f, -6});
    ASSERT_TRUE(agent->IsOnNavMesh());
    EXPECT_NEAR(Pos(agent).y, 0.0f, 0.15f);  // enabling put it on the floor

    ASSERT_TRUE(agent->SetDestination({6, 1.0f, 6}));
    EXPECT_NEAR(agent->Destination().y, 0.0f, 0.15f);  // the nearest point of the mesh
    EXPECT_TRUE(agent->PathPending());
    // Until the path has been worked out, the remaining distance is the straight line to the
    // destination; after the first step it is measured along the path.
    EXPECT_NEAR(agent->RemainingDistance(), Vector3::Distance(Pos(agent), agent->Destination()), 1e-3f);
    world.Step(kDt);
    EXPECT_FALSE(agent->PathPending());
    EXPECT_TRUE(agent->HasPath());
    EXPECT_EQ(agent->PathStatus(), NavMeshPathStatus::Complete);
    const float start = agent->RemainingDistance();
    // From (-6, -6) to (6, 6) the diagonal is 12 * sqrt(2), about 16.97. The tolerance leaves room
    // for the first step of walking.
    EXPECT_NEAR(start, 12.0f * std::sqrt(2.0f), 0.5f);

    float last = start;
    int frames = 0;
    while (agent->RemainingDistance() > 0 && frames < 600) {
        world.Step(kDt);
        ++frames;
        // The distance may not grow from one frame to the next, apart from rounding.
        EXPECT_LE(agent->RemainingDistance(), last + 1e-3f);
        last = agent->RemainingDistance();
    }
    EXPECT_EQ(agent->RemainingDistance(), 0.0f);
    // 17 m at 3.5 m/s, plus speeding up and braking.
    EXPECT_GT(frames, 290);
    // The lower limit shows that the agent doesn't exceed its speed, the upper one that it doesn't
    // creep or circle near the goal.
    EXPECT_LT(frames, 420);
    EXPECT_LT(Flat(Pos(agent), {6, 0, 6}), 0.01f);
    EXPECT_LT(agent->Velocity().Magnitude(), 1e-3f);
    // Facing the way it walked.
    EXPECT_GT(Vector3::Dot(agent->GetTransform()->Forward(), Vector3{1, 0, 1}.Normalized()), 0.9f);
    // Ten more frames show that an agent that has arrived stays put and doesn't drift.
    world.StepFrames(10, kDt);
    EXPECT_LT(Flat(Pos(agent), {6, 0, 6}), 0.01f);
}

TEST_F(NavAgentTest, StoppingStoppedAndSteeredAgents) {
    AddFloor(world, "Quay", {0, 0, 0}, 30, 30);
    // The size is the full extent, so the wall spans x from -0.5 to 0.5 and z from -5 to 5. Agents
    // A and B walk at z = -10 and z = 10, clear of both ends.
    AddBox(world, "Wall", {0, 1, 0}, {1, 2, 10}, NavAreas::NotWalkable);
    BuildNow();

    // Stopping distance: it halts short of the point.
    NavMeshAgent* a = AddAgent(world, "A", {-8, 0, -10});
    a->stoppingDistance = 2;
    a->SetDestination({8, 0, -10});
    ASSERT_TRUE(world.StepUntil(
        [&] { return !a->PathPending() && a->Velocity().Magnitude() < 1e-3f && a->RemainingDistance() < 2.01f; }, 600,
        kDt));
    // The agent must halt near its stopping distance of 2, not well inside it. The remaining
    // distance then still counts the stretch to the real destination, which the next check
    // compares with the actual gap.
    EXPECT_GT(a->RemainingDistance(), 1.5f);
    EXPECT_NEAR(Flat(Pos(a), {8, 0, -10}), a->RemainingDistance(), 0.05f);

    // isStopped brakes and keeps the path; clearing it walks on.
    NavMeshAgent* b = AddAgent(world, "B", {-8, 0, 10});
    b->SetDestination({8, 0, 10});
    world.StepFrames(60, kDt);
    b->isStopped = true;
    world.StepFrames(60, kDt);
    // Taken after 60 frames of braking, so the comparison ten frames later sees a standing agent
    // and not the end of its slowing down.
    const Vector3 held = Pos(b);
    world.StepFrames(10, kDt);
    EXPECT_LT(Flat(Pos(b), held), 1e-3f);
    EXPECT_TRUE(b->HasPath());
    EXPECT_GT(b->RemainingDistance(), 5.0f);
    b->isStopped = false;
    EXPECT_TRUE(world.StepUntil([&] { return b->RemainingDistance() == 0; }, 600, kDt));
    EXPECT_LT(Flat(Pos(b), {8, 0, 10}), 0.01f);

    // A steered character slides along the wall instead of entering it.
    NavMeshAgent* player = AddAgent(world, "Player", {-2, 0, 0});
    // Move acts at once, without a world step. Unhindered, 60 moves would add 6 to x and 1.2 to z,
    // ending at x = 4 beyond the wall. Held by the wall, x stays about an agent radius short of it
    // while z still gains more than 0.8.
    for (int i = 0; i < 60; ++i) player->Move({0.1f, 0, 0.02f});
    const Vector3 p = Pos(player);
    EXPECT_LT(p.x, -0.5f - 0.45f);
    EXPECT_GT(p.z, 0.8f);
    EXPECT_NEAR(p.y, 0.0f, 0.15f);
    EXPECT_TRUE(OnMesh(p));

    // Warp puts it elsewhere and drops the path.
    b->SetDestination({-8, 0, 10});
    // The target lies 2 above the floor; the warp brings the agent down to the mesh beneath it.
    ASSERT_TRUE(b->Warp({5, 2, 5}));
    EXPECT_FALSE(b->HasPath());
    EXPECT_LT(Flat(Pos(b), {5, 0, 5}), 0.01f);
    EXPECT_NEAR(Pos(b).y, 0.0f, 0.15f);

    // Moving the object by hand: the agent follows and walks on to its destination from there.
    a->ResetPath();
    // With the earlier stopping distance of 2 the agent would halt short, and the wait for a
    // remaining distance of exactly 0 below would run out.
    a->stoppingDistance = 0;
    a->SetDestination({-8, 0, -12});
    world.Step(kDt);
    // The jump goes to the far side of the wall, so the old path is of no use and a new one from
    // (8, -4) is needed to reach (-8, -12).
    a->GetTransform()->SetPosition({8, 0, -4});
    world.Step(kDt);
    EXPECT_LT(Flat(Pos(a), {8, 0, -4}), 0.2f);
    EXPECT_TRUE(world.StepUntil([&] { return a->RemainingDistance() == 0; }, 900, kDt));
    EXPECT_LT(Flat(Pos(a), {-8, 0, -12}), 0.01f);
}

TEST_F(NavAgentTest, WithoutAutoBrakingTheLastStretchIsWalkedAtFullSpeed) {
    AddFloor(world, "Quay", {0, 0, 0}, 30, 30);
    BuildNow();
    NavMeshAgent* braking = AddAgent(world, "Braking", {-5, 0, -5});
    NavMeshAgent* hard = AddAgent(world, "Hard", {-5, 0, 5});
    hard->autoBraking = false;
    braking->SetDestination({5, 0, -5});
    hard->SetDestination({5, 0, 5});
    // -1 means not arrived yet. Each agent's first frame of arrival is kept, and the loop ends
    // once both have one.
    int brakingFrames = -1, hardFrames = -1;
    for (int f = 0; f < 600 && (brakingFrames < 0 || hardFrames < 0); ++f) {
        world.Step(kDt);
        if (brakingFrames < 0 && braking->RemainingDistance() == 0 && !braking->PathPending()) brakingFrames = f;
        if (hardFrames < 0 && hard->RemainingDistance() == 0 && !hard->PathPending()) hardFrames = f;
    }
    ASSERT_GT(hardFrames, 0);
    // Requires a lead of more than ten frames, so that a chance difference of a frame or two can't
    // pass for the effect of braking.
    EXPECT_LT(hardFrames + 10, brakingFrames);
    EXPECT_LT(Flat(Pos(hard), {5, 0, 5}), 0.01f);
    EXPECT_LT(Flat(Pos(braking), {5, 0, -5}), 0.01f);
    world.StepFrames(5, kDt);
    EXPECT_LT(Flat(Pos(hard), {5, 0, 5}), 0.01f);  // stopped hard, no overshoot
}

TEST_F(NavAgentTest, DisabledOrUnplacedAgentsIgnoreDestinationsWithALog) {
    AddFloor(world, "Quay", {0, 0, 0}, 10, 10);
    // No build has run yet, so the agent can't be placed when it is added and has to wait.
    NavMeshAgent* early = AddAgent(world, "Early", {1, 0.5f, 1});
    EXPECT_FALSE(early->IsOnNavMesh());
    LogCapture log;
    EXPECT_FALSE(early->SetDestination({2, 0, 2}));
    EXPECT_TRUE(log.Contains("NavMeshAgent 'Early': SetDestination ignored: the agent is not on the navigation mesh"));
    BuildNow();
    // Waiting for the first build: put on the mesh as it lands.
    EXPECT_TRUE(early->IsOnNavMesh());
    EXPECT_NEAR(Pos(early).y, 0.0f, 0.15f);

    early->SetEnabled(false);
    EXPECT_FALSE(early->SetDestination({2, 0, 2}));
    EXPECT_TRUE(log.Contains("NavMeshAgent 'Early': SetDestination ignored: the agent is disabled"));
    // Disabling takes the agent off the mesh, and enabling it again puts it back without another
    // build.
    EXPECT_FALSE(early->IsOnNavMesh());
    early->SetEnabled(true);
    EXPECT_TRUE(early->IsOnNavMesh());
    // The floor reaches only 5 from the origin, so (40, 40) has no mesh near it. The refused call
    // must not leave a path behind.
    EXPECT_FALSE(early->SetDestination({40, 0, 40}));
    EXPECT_TRUE(
        log.Contains("NavMeshAgent 'Early': SetDestination ignored: no navigation mesh near (40.00, 0.00, 40.00)"));
    EXPECT_FALSE(early->HasPath());
}

TEST_F(NavAgentTest, WaterIsExcludedByTheMaskForOneAgentAndAllowedForAnother) {
    AddFloor(world, "Quay", {0, 0, 0}, 30, 30);
    AddFloor(world, "Inlet", {0, 0, -4}, 4, 22, kWater);  // z from -15 to 7
    BuildNow();
    NavMeshAgent* walker = AddAgent(world, "Worker", {-6, 0, -6});
    NavMeshAgent* flyer = AddAgent(world, "Player", {-6, 0, -8});
    // The mask has one bit for each area id. The walker gets the bit for floor alone, the flyer
    // also the one for water.
    walker->areaMask = 1 << NavAreas::Walkable;
    flyer->areaMask = (1 << NavAreas::Walkable) | (1 << kWater);
    walker->SetDestination({6, 0, -6});
    flyer->SetDestination({6, 0, -8});
    world.Step(kDt);
    NavMeshPath path;
    ASSERT_TRUE(walker->GetPath(path));
    // The inlet reaches the south edge of the floor, so the way on foot leads past its north end
    // at z = 7: from z = -6 that is at least 13 up and 13 back. The flyer's straight line is 12.
    EXPECT_GT(path.Length(), 20.0f);  // round the head of the inlet
    ASSERT_TRUE(flyer->GetPath(path));
    EXPECT_LT(path.Length(), 12.5f);

    bool flyerCrossed = false;
    int walkerFrames = -1, flyerFrames = -1;
    for (int f = 0; f < 1200 && (walkerFrames < 0 || flyerFrames < 0); ++f) {
        world.Step(kDt);
        const Vector3 w = Pos(walker), p = Pos(flyer);
        // Never over the water: its x stays out of the inlet while beside it.
        if (w.z < 6.9f) {
            // The water ends at x = -2 and 2 and at z = 7. The limits of 1.95 and 6.9 leave a
            // little slack for an agent that follows the edge exactly.
            EXPECT_FALSE(std::fabs(w.x) < 1.95f) << "frame " << f << " at " << w.x << ", " << w.z;
        }
        // Being near x = 0 with z below 0 can only mean crossing the water itself, as the way
        // round passes at z above 7.
        flyerCrossed = flyerCrossed || (std::fabs(p.x) < 1.0f && p.z < 0);
        if (walkerFrames < 0 && walker->RemainingDistance() == 0) walkerFrames = f;
        if (flyerFrames < 0 && flyer->RemainingDistance() == 0) flyerFrames = f;
    }
    EXPECT_TRUE(flyerCrossed);
    ASSERT_GE(walkerFrames, 0);
    ASSERT_GE(flyerFrames, 0);
    EXPECT_LT(flyerFrames, walkerFrames);
    EXPECT_LT(Flat(Pos(walker), {6, 0, -6}), 0.01f);

    // A destination on the water is, for the walker, the nearest point of floor it may walk.
    ASSERT_TRUE(walker->SetDestination({0.5f, 0, -12}));
    // From x = 0.5 the east bank at 2 is nearer than the west bank at -2. Water is an area and not
    // an obstacle, so the floor begins right at the bank with no agent radius taken off.
    EXPECT_NEAR(walker->Destination().x, 2.0f, 0.3f);
    EXPECT_NEAR(walker->Destination().z, -12.0f, 0.3f);
    ASSERT_TRUE(flyer->SetDestination({0.5f, 0, -12}));
    EXPECT_NEAR(flyer->Destination().x, 0.5f, 0.01f);
}

TEST_F(NavAgentTest, CarvingObstacleSwitchedOnAndOffChangesThePaths) {
    AddFloor(world, "Quay", {0, 0, 0}, 30, 30);
    BuildNow();
    GameObject* chair = world.CreateGameObject("Chair");
    auto* obstacle = chair->AddComponent<NavMeshObstacle>();
    obstacle->size = {2, 1, 8};
    obstacle->carve = true;
    world.StepFrames(2, kDt);  // noticed at the end of a frame, carved at the start of the next
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({-5, 0, 0}, {5, 0, 0}, NavAreas::AllAreas, path));
    // The obstacle covers x from -1 to 1 and z from -4 to 4, so even cutting its corners the
    // detour is about 13.3, against 10 in a straight line.
    EXPECT_GT(path.Length(), 12.0f);
    EXPECT_FALSE(OnMesh({0, 0, 0}));

    obstacle->carve = false;
    world.StepFrames(2, kDt);
    ASSERT_TRUE(NavMesh::CalculatePath({-5, 0, 0}, {5, 0, 0}, NavAreas::AllAreas, path));
    EXPECT_NEAR(path.Length(), 10.0f, 0.05f);

    // Moving a carving obstacle carves at the new place.
    obstacle->carve = true;
    // Carving is switched on and the object moved before the next step, so just the new place may
    // be cut; the origin has to stay walkable.
    chair->GetTransform()->SetPosition({6, 0, 6});
    world.StepFrames(2, kDt);
    EXPECT_TRUE(OnMesh({0, 0, 0}));
    EXPECT_FALSE(OnMesh({6, 0, 6}));
    // Deactivating the whole object fills the hole as well, though carve itself is still true.
    chair->SetActive(false);
    world.StepFrames(2, kDt);
    EXPECT_TRUE(OnMesh({6, 0, 6}));
}

TEST_F(NavAgentTest, RebuildWhileAgentsMoveKeepsEveryAgentOnTheMeshAndOnItsWay) {
    NavMeshBuildSettings s;
    s.tileSize = 40;  // 10 m tiles, so the changes below leave some tiles alone
    NavMesh::SetBuildSettings(s);
    AddFloor(world, "Quay", {0, 0, 0}, 60, 40);
    BuildNow();
    std::vector<NavMeshAgent*> agents;
    std::vector<Vector3> targets;
    for (int i = 0; i < 8; ++i) {
        const float z = -14.0f + 4.0f * static_cast<float>(i);
        agents.push_back(AddAgent(world, "Worker " + std::to_string(i), {-25, 0, z}));
        // Each target has the opposite z of its start, so the eight routes cross in the middle and
        // the agents have to avoid each other while the mesh changes.
        targets.push_back({25, 0, -z});
        agents.back()->SetDestination(targets.back());
    }
    // Gets the agents well under way, so the rebuild meets paths that are already being followed.
    world.StepFrames(90, kDt);

    // A ship docks: a pier appears (new floor), crates land on the quay, a chair carves a hole.
    AddFloor(world, "Pier", {0, 0, 24}, 10, 10);
    AddBox(world, "Crates", {5, 1, 0}, {2, 2, 14}, NavAreas::NotWalkable);
    GameObject* chair = world.CreateGameObject("Chair");
    chair->GetTransform()->SetPosition({-5, 0, 0});
    auto* obstacle = chair->AddComponent<NavMeshObstacle>();
    obstacle->size = {2, 1, 14};
    obstacle->carve = true;
    // Asked for in the same frame as the new obstacle, so that both changes can go into one build.
    // The count is read right after, before that build can land.
    NavBuildHandle docked = NavMesh::Update();
    const int builds = NavMesh::BuildCount();

    int frames = 0;
    auto allThere = [&] {
        for (size_t i = 0; i < agents.size(); ++i)
            if (agents[i]->RemainingDistance() > 0 || Flat(Pos(agents[i]), targets[i]) > 0.01f) return false;
        return true;
    };
    while (!allThere() && frames < 1500) {
        world.Step(kDt);
        ++frames;
        for (NavMeshAgent* a : agents) {
            ASSERT_TRUE(a->IsOnNavMesh()) << a->GetGameObject()->Name();
            EXPECT_TRUE(OnMesh(Pos(a))) << a->GetGameObject()->Name() << " frame " << frames;
            // Until the build lands the old mesh is still valid and agents may cross that ground.
            // Afterwards nobody may stand in the crates at x from 4 to 6 or in the hole at x from
            // -6 to -4, both with z from -7 to 7.
            if (docked.IsDone()) {
                const Vector3 p = Pos(a);
                EXPECT_FALSE(std::fabs(p.x - 5) < 1.0f && std::fabs(p.z) < 7.0f) << a->GetGameObject()->Name();
                EXPECT_FALSE(std::fabs(p.x + 5) < 1.0f && std::fabs(p.z) < 7.0f) << a->GetGameObject()->Name();
            }
        }
    }
    EXPECT_TRUE(docked.IsDone());
    EXPECT_EQ(NavMesh::BuildCount(), builds + 1);  // the update and the carve went into one build
    // Some tiles far from the pier, the crates and the chair must be kept as they were.
    EXPECT_GT(NavMesh::LastBuild().tilesUnchanged, 0);
    EXPECT_TRUE(allThere()) << "after " << frames << " frames";
    EXPECT_TRUE(OnMesh({0, 0, 24}));  // the pier is walkable now
}

TEST_F(NavAgentTest, ANewGridReplacesTheWholeMeshUnderWalkingAgents) {
    AddFloor(world, "Quay", {0, 0, 0}, 30, 30);
    BuildNow();
    EXPECT_EQ(NavMesh::TileCount(), 4);
    NavMeshAgent* a = AddAgent(world, "A", {-10, 0, 0});
    a->SetDestination({10, 0, 3});
    world.StepFrames(30, kDt);
    NavMeshBuildSettings s;
    s.tileSize = 40;
    NavMesh::SetBuildSettings(s);
    NavMesh::Build();
    world.StepFrames(2, kDt);
    // The floor runs from -15 to 15. Tiles of 10 starting at multiples of 10 need four along each
    // axis, so 16 replace the 4 of the default grid, and no old tile can be carried over.
    EXPECT_EQ(NavMesh::TileCount(), 16);
    EXPECT_TRUE(a->IsOnNavMesh());
    EXPECT_TRUE(world.StepUntil([&] { return a->RemainingDistance() == 0; }, 600, kDt));
    EXPECT_LT(Flat(Pos(a), {10, 0, 3}), 0.01f);
}

// Two runs of the same scene: the build lands on the same frame and the agents walk the same.
TEST_F(NavAgentTest, TwoRunsMatchFrameForFrame) {
    // Landing after a fixed number of frames takes the speed of the build thread out of the
    // result; otherwise the two runs could start walking on different frames.
    NavMesh::SetDelivery(NavBuildDelivery::FixedFrames, 3);
    auto run = [](std::vector<Vector3>& out) -> int64_t {
        // Each run has its own world, so no frame count, agent or mesh is carried from the first
        // into the second.
        World w;
        AddFloor(w, "Quay", {0, 0, 0}, 40, 40);
        AddBox(w, "Crates", {0, 1, 0}, {2, 2, 10}, NavAreas::NotWalkable);
        std::vector<NavMeshAgent*> agents;
        for (int i = 0; i < 5; ++i) agents.push_back(AddAgent(w, "W" + std::to_string(i), {-10, 0, -4.0f + 2.0f * i}));
        int64_t landed = -1;
        // The agents exist before the build but get their destinations when it lands, because a
        // destination set without a mesh is refused.
        NavMesh::Build([&] {
            landed = w.FrameCount();
            for (int i = 0; i < 5; ++i) agents[static_cast<size_t>(i)]->SetDestination({10, 0, 4.0f - 2.0f * i});
        });
        w.StepFrames(200, kDt);
        for (NavMeshAgent* a : agents) out.push_back(Pos(a));
        return landed;
    };
    std::vector<Vector3> first, second;
    // The build starts at the end of frame 1, takes three frames and lands in the one after, 1 + 3
    // + 1 = 5. A callback that didn't run would give -1.
    EXPECT_EQ(run(first), 5);
    EXPECT_EQ(run(second), 5);
    // The positions are compared exactly, without a tolerance, so the smallest difference between
    // the runs fails.
    EXPECT_EQ(first, second);
}

}  // namespace
