#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/EngineModules.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/jobs/Jobs.h"
#include "engine/reflect/AssetDatabase.h"
#include "engine/reflect/ComponentRegistry.h"
#include "framework/tween/Tween.h"
#include "game/characters/PeopleRegistration.h"
#include "game/economy/EconomyRegistry.h"
#include "game/economy/ResourceManager.h"
#include "game/economy/ResourcePileFlightBehavior.h"
#include "game/economy/SimpleEntityStorageBehavior.h"
#include "tests/support/EconomyTest.h"
#include "tests/support/ExpectNear.h"
#include "tests/support/PileLayouts.h"

using namespace Brightwell;
using namespace Brightwell::HarborFalcon;
using engine::Quaternion;
using engine::Vector3;
using test_support::ExpectNear;
using Flights = ResourcePileFlightBehavior;

namespace {

// Exact in binary, so that elapsed times add up without rounding.
constexpr float kDt = 1.0f / 64.0f;

bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool Finite(Quaternion q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

// A carried stack that counts the "nearly done" notices it gets.
class CountingStack : public SimpleEntityStorageBehavior {
public:
    void OnFlightFinished() override {
        ++finished;
        SimpleEntityStorageBehavior::OnFlightFinished();
    }
    int finished = 0;
};

// Runs a test's code in the update pass after the flight service's, that is while its job runs.
class DuringJob : public engine::Component {
public:
    void Update() override {
        if (action) std::exchange(action, nullptr)();
    }
    std::function<void()> action;
};

std::shared_ptr<ResourcePileData> StackData(int floors, float speed) {
    auto d = test_support::StackLayout(floors);
    d->speed = speed;
    return d;
}

class FlightServiceTest : public test_support::EconomyTest {
protected:
    FlightServiceTest() : EconomyTest(21) {}
    void SetUp() override {
        EconomyTest::SetUp();
        flights = world.CreateGameObject("Flights")->AddComponent<Flights>();
        probe = world.CreateGameObject("Probe")->AddComponent<DuringJob>();
    }

    CountingStack* Stack(std::shared_ptr<ResourcePileData> data, Vector3 position = {}) {
        world.BeginBatch();
        engine::GameObject* g = world.CreateGameObject("Stack");
        g->GetTransform()->SetPosition(position);
        auto* stack = g->AddComponent<CountingStack>();
        stack->data = engine::AssetRef<ResourcePileData>("", std::move(data));
        world.EndBatch();
        return stack;
    }
    static ResourceBehavior* ItemAt(Vector3 position) {
        ResourceBehavior* item = ResourceManager::GetResource(ResourceType::Fish_1);
        item->GetTransform()->SetPosition(position);
        item->GetTransform()->SetRotation(Quaternion::Euler(0, 30, 0));
        return item;
    }
    static Vector3 SlotWorld(const StorageBehavior* s, const StorageSlot& slot) {
        return s->GetTransform()->TransformPoint(slot.adjustedLocalPos);
    }

    Flights* flights = nullptr;
    DuringJob* probe = nullptr;
};

}  // namespace

// 5 units at 10 units per second: 0.5 s, half-way at 0.25 s, the notice once past 0.9 of the
// eased progress, the landing in the update after the last step.
TEST_F(FlightServiceTest, AFlightTakesDistanceOverSpeedEasesInAndOutAndLandsInItsSlot) {
    CountingStack* stack = Stack(StackData(4, 10));
    const auto& slot = *stack->Slots()[0];
    const Vector3 target = SlotWorld(stack, slot);
    const Vector3 start = target + Vector3{5, 0, 0};
    ResourceBehavior* item = ItemAt(start);
    ASSERT_TRUE(stack->Store(item));
    ASSERT_EQ(flights->Count(), 1);
    EXPECT_TRUE(flights->Has(&slot));
    EXPECT_FLOAT_EQ(flights->FlightCases()[0].data.key2.w, 0.5f);

    world.StepFrames(16, kDt);
    // Zero control offsets make the curve the straight line; half the eased way is its middle.
    ExpectNear(item->GetTransform()->Position(), (start + target) * 0.5f);
    EXPECT_EQ(stack->finished, 0);

    world.StepFrames(16, kDt);
    // On the slot as drawn now: the notice has squashed the stack meanwhile.
    EXPECT_NE(stack->GetTransform()->LocalScale().y, 1.0f);
    ExpectNear(item->GetTransform()->Position(), SlotWorld(stack, slot));
    EXPECT_EQ(flights->Count(), 1);
    EXPECT_EQ(stack->finished, 1);
    EXPECT_NE(item->GetTransform()->Parent(), stack->GetTransform());

    world.Step(kDt);
    EXPECT_EQ(flights->Count(), 0);
    EXPECT_FALSE(flights->Has(&slot));
    EXPECT_EQ(item->GetTransform()->Parent(), stack->GetTransform());
    ExpectNear(item->GetTransform()->LocalPosition(), slot.adjustedLocalPos);
    EXPECT_FALSE(slot.isStill);
    EXPECT_EQ(stack->finished, 1);
}

// A flight shorter than a frame, or without duration at all (already at the slot, a speed that
// is not positive), lands in the next update even with time standing still, and never gives a
// NaN pose or a notice.
TEST_F(FlightServiceTest, AShortFlightLandsAtTheNextUpdateWithoutNaNOrNotice) {
    struct Row {
        const char* name;
        float speed;
        float offset;  // start distance from the slot
        float timeScale;
        bool logsSpeed;
    };
    const Row rows[] = {
        {"shorter than a frame", 10, 0.1f, 1, false},
        {"already at its slot", 10, 0, 1, false},
        {"already at its slot, time stopped", 10, 0, 0, false},
        {"speed zero", 0, 3, 1, true},
        {"speed not a number", std::numeric_limits<float>::quiet_NaN(), 3, 0, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        world.SetTimeScale(row.timeScale);
        CountingStack* stack = Stack(StackData(2, row.speed));
        const auto& slot = *stack->Slots()[0];
        ResourceBehavior* item = ItemAt(SlotWorld(stack, slot) + Vector3{row.offset, 0, 0});
        engine::LogCapture log;
        ASSERT_TRUE(stack->Store(item));
        EXPECT_EQ(log.ContainsSubstring("has a flight speed that is not positive"), row.logsSpeed);
        ASSERT_EQ(flights->Count(), 1);
        EXPECT_LT(flights->FlightCases()[0].data.key2.w, kDt);

        world.Step(kDt);
        EXPECT_EQ(flights->Count(), 0);
        EXPECT_EQ(item->GetTransform()->Parent(), stack->GetTransform());
        EXPECT_TRUE(Finite(item->GetTransform()->Position()));
        EXPECT_TRUE(Finite(item->GetTransform()->Rotation()));
        EXPECT_EQ(stack->finished, 0);
        stack->Clear();
    }

    // The kernel on its own: no duration is a finished flight, never 0 / 0.
    Flights::FlightData in;
    in.startPosition = {1, 2, 3};
    in.storagePosition = {4, 0, 0};
    in.adjustedLocalPos = {0, 1, 0};
    Flights::ResultData out;
    Flights::ComputeFlight(in, out);
    EXPECT_EQ(out.position.w, 1.0f);
    ExpectNear({out.position.x, out.position.y, out.position.z}, {4, 1, 0});
    EXPECT_TRUE(Finite(out.rotation));
    EXPECT_EQ(Flights::Progress(std::numeric_limits<float>::quiet_NaN(), 1), 0.0f);
    EXPECT_EQ(Flights::Progress(2, 1), 1.0f);
}

// The stack walks and turns while the item is on its way: the item ends on the slot where it
// is now, posed as the slot is now, not where the slot was at the start.
TEST_F(FlightServiceTest, AFlightFollowsItsMovingDestinationAndLandsOnIt) {
    auto data = StackData(4, 10);
    data->key1 = DuoVector3(0, 2, 0);  // a hop, expressed in the stack's frame
    data->key2 = DuoVector3(0, 1, 0);
    CountingStack* stack = Stack(data);
    const auto& slot = *stack->Slots()[0];
    const Vector3 firstTarget = SlotWorld(stack, slot);
    ResourceBehavior* item = ItemAt(firstTarget + Vector3{0, 0, -5});
    ASSERT_TRUE(stack->Store(item));

    engine::Transform* t = stack->GetTransform();
    for (int frame = 1; frame <= 32; ++frame) {
        t->SetPosition({0.1f * static_cast<float>(frame), 0, 0.05f * static_cast<float>(frame)});
        t->SetRotation(Quaternion::Euler(0, 3.0f * static_cast<float>(frame), 0));
        world.Step(kDt);
        ASSERT_TRUE(Finite(item->GetTransform()->Position()));
    }
    // The last step of the flight: exactly on the slot as it is in this frame.
    ASSERT_EQ(flights->Count(), 1);
    ExpectNear(item->GetTransform()->Position(), SlotWorld(stack, slot));
    const Quaternion expected = t->Rotation() * slot.adjustedLocalRotation;
    EXPECT_NEAR(std::fabs(Quaternion::Dot(item->GetTransform()->Rotation(), expected)), 1.0f, 1e-4f);
    EXPECT_GT(Vector3::Distance(item->GetTransform()->Position(), firstTarget), 3.0f);

    t->SetPosition(t->Position() + Vector3{0.1f, 0, 0});
    world.Step(kDt);
    EXPECT_EQ(flights->Count(), 0);
    EXPECT_EQ(item->GetTransform()->Parent(), t);
    ExpectNear(item->GetTransform()->Position(), SlotWorld(stack, slot));
}

TEST_F(FlightServiceTest, ADestinationDestroyedInFlightReturnsItsItemToThePool) {
    CountingStack* stack = Stack(StackData(4, 2));
    const StorageSlotPtr slot = stack->Slots()[0];
    ResourceBehavior* item = ItemAt(SlotWorld(stack, *slot) + Vector3{4, 0, 0});
    ASSERT_TRUE(stack->Store(item));
    world.StepFrames(5, kDt);
    ASSERT_EQ(flights->Count(), 1);

    world.Destroy(stack->GetGameObject());
    world.Step(kDt);  // gone at the end of this frame
    world.Step(kDt);
    EXPECT_EQ(flights->Count(), 0);
    EXPECT_FALSE(flights->Has(slot.get()));
    EXPECT_FALSE(item->GetGameObject()->ActiveSelf());
    const ResourceData* record = ResourceManager::GetRegisteredData(ResourceType::Fish_1);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(item->GetTransform()->Parent(), record->Pool()->ObjectsContainer());
    ExpectNear(item->GetTransform()->LocalScale(), Vector3::One());
    EXPECT_FALSE(slot->HasItem());
}

// Between the update that schedules the job and the late update that completes it, the list
// the job was made from stays as it is: starts wait aside, removals mark. A slot emptied and
// filled again in that window ends with exactly the newest flight.
TEST_F(FlightServiceTest, WhileTheJobRunsNewFlightsWaitAsideAndRemovalsOnlyMark) {
    CountingStack* stack = Stack(StackData(4, 1));
    const auto& slot = *stack->Slots()[0];
    ResourceBehavior* a = ItemAt(SlotWorld(stack, slot) + Vector3{5, 0, 0});
    ResourceBehavior* b = ItemAt({-5, 0, 0});
    ResourceBehavior* c = ItemAt({0, 0, 5});
    ASSERT_TRUE(stack->Store(a));
    world.Step(kDt);
    Vector3 aPose;
    probe->action = [&] {
        ASSERT_TRUE(flights->IsFlying());
        EXPECT_EQ(stack->WithdrawFromTop(), a);
        aPose = a->GetTransform()->Position();
        EXPECT_FALSE(flights->Has(&slot));
        EXPECT_EQ(flights->Count(), 1);  // marked, still listed
        ASSERT_TRUE(stack->Store(b));
        EXPECT_EQ(flights->PendingCount(), 1);
        EXPECT_TRUE(flights->Has(&slot));
        // The second removal must end b's flight, not mark a's once more.
        EXPECT_EQ(stack->WithdrawFromTop(), b);
        EXPECT_FALSE(flights->Has(&slot));
        EXPECT_EQ(flights->PendingCount(), 0);
        ASSERT_TRUE(stack->Store(c));
    };
    world.Step(kDt);
    EXPECT_FALSE(flights->IsFlying());
    EXPECT_EQ(flights->PendingCount(), 0);
    ASSERT_EQ(flights->Count(), 1);
    EXPECT_EQ(flights->FlightCases()[0].item.Get(), c);
    EXPECT_EQ(a->GetTransform()->Position(), aPose);  // not posed from the results after removal
    ExpectNear(b->GetTransform()->Position(), {-5, 0, 0});
    world.StepUntil([&] { return flights->Count() == 0; }, 600, kDt);
    EXPECT_EQ(c->GetTransform()->Parent(), stack->GetTransform());
    EXPECT_EQ(slot.Item(), c);
}

// A cleared storage loses its flights only; the teardown clear, with or without a running job
// and however often it runs, frees the buffers once and has nothing to report.
TEST_F(FlightServiceTest, ClearingAStorageEndsItsFlightsAndTheTeardownClearFreesOnce) {
    CountingStack* one = Stack(StackData(4, 1));
    CountingStack* two = Stack(StackData(4, 1), {3, 0, 0});
    ResourceBehavior* a = ItemAt({5, 0, 5});
    ResourceBehavior* b = ItemAt({-5, 0, 5});
    ASSERT_TRUE(one->Store(a));
    ASSERT_TRUE(two->Store(b));
    world.Step(kDt);
    probe->action = [&] { one->Clear(); };
    world.Step(kDt);
    EXPECT_EQ(flights->Count(), 1);
    EXPECT_EQ(flights->FlightCases()[0].item.Get(), b);
    EXPECT_FALSE(a->GetGameObject()->ActiveSelf());
    ExpectNear(a->GetTransform()->LocalScale(), Vector3::One());

    engine::LogCapture log;
    probe->action = [&] {
        ASSERT_TRUE(flights->IsFlying());
        Flights::Clear();
        EXPECT_FALSE(flights->IsFlying());
    };
    world.Step(kDt);
    EXPECT_TRUE(flights->IsEmpty());
    Flights::Clear();
    Flights::Clear();
    world.Step(kDt);
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_TRUE(flights->IsEmpty());
    EXPECT_FALSE(flights->Has(two->Slots()[0].get()));
}

// On worker threads the job gives bit for bit what it gives inline.
TEST(FlightJobTest, TheJobOnWorkerThreadsPosesItemsAsTheInlineRunDoes) {
    engine::RegisterEngineComponents();
    RegisterEconomyComponents();
    RegisterModelTypes();
    engine::AssetDatabase::SetRoot(HF_SOURCE_DATA);
    auto run = [](bool threaded) {
        Tween::ResetState();
        engine::World w;
        w.CreateGameObject("Tween")->AddComponent<Tween>()->Init(64, 8, 8, false);
        w.CreateGameObject("Flights")->AddComponent<Flights>();
        ResourceManager::Initialise(test_support::AuthoredResources());
        if (threaded) engine::Jobs::Init(3);
        engine::Jobs::SetInline(!threaded);
        engine::Random::InitState(5);
        auto data = StackData(10, 0.5f);
        data->key1 = DuoVector3(-1, 0, -1, 1, 2, 1);
        data->key2 = DuoVector3(-1, 0, -1, 1, 1, 1);
        std::vector<ResourceBehavior*> items;
        for (int s = 0; s < 20; ++s) {
            w.BeginBatch();
            engine::GameObject* g = w.CreateGameObject("Stack");
            g->GetTransform()->SetPosition({static_cast<float>(s), 0, 0});
            g->GetTransform()->SetRotation(Quaternion::Euler(0, 17.0f * static_cast<float>(s), 0));
            auto* stack = g->AddComponent<SimpleEntityStorageBehavior>();
            stack->data = engine::AssetRef<ResourcePileData>("", data);
            w.EndBatch();
            for (int i = 0; i < 10; ++i) {
                ResourceBehavior* item = ResourceManager::GetResource(ResourceType::Fish_1);
                const float x = engine::Random::Range(-9.0f, 9.0f);
                const float z = engine::Random::Range(-9.0f, 9.0f);
                item->GetTransform()->SetPosition({x, 0, z});
                item->GetTransform()->SetRotation(Quaternion::Euler(0, engine::Random::Range(0.0f, 360.0f), 0));
                EXPECT_TRUE(stack->Store(item));
                items.push_back(item);
            }
        }
        w.StepFrames(7, kDt);
        std::vector<float> poses;
        for (ResourceBehavior* item : items) {
            const Vector3 p = item->GetTransform()->Position();
            const Quaternion q = item->GetTransform()->Rotation();
            poses.insert(poses.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
        }
        engine::Jobs::SetInline(false);
        if (threaded) engine::Jobs::Shutdown();
        ResourceManager::Reset();
        Tween::ResetState();
        return poses;
    };
    const std::vector<float> inlined = run(false);
    const std::vector<float> threaded = run(true);
    ASSERT_EQ(inlined.size(), 200u * 7u);
    EXPECT_EQ(inlined, threaded);
}
