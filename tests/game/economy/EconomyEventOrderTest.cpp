/*
 * Pins down the exact sequence of events that three kinds of storage raise for eight operations. A
 * table gives the expected sequence for each pair of kind and operation. For each row the test
 * makes a fresh storage with room for two, brings it to its starting count, attaches listeners,
 * runs the operation and compares the log. The storage listeners and the flight service write to
 * the same list, so the start of a flight is ordered against the storage's own events.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/reflect/EnumNames.h"
#include "game/economy/ResourceManager.h"
#include "game/economy/ResourcePileBehavior.h"
#include "game/economy/ResourcePileChaoticBehavior.h"
#include "game/economy/ResourcePileFlightBehavior.h"
#include "game/economy/SimpleEntityStorageBehavior.h"
#include "tests/support/EconomyTest.h"

using namespace Brightwell;
using namespace Brightwell::HarborFalcon;
using engine::Vector3;

namespace {

using Events = std::vector<std::string>;

// A flight service that notes when a flight starts and lands the item right away.
class NotingFlights : public ResourcePileFlightBehavior {
public:
    // The note is written before the base call, so "Fly" comes ahead of whatever the storage
    // raises when the item lands.
    void Fly(StorageBehavior* storage, const StorageSlotPtr& slot) override {
        if (events) events->push_back("Fly");
        ResourcePileFlightBehavior::Fly(storage, slot);
    }
    // Not owned. It points at the fixture's list, and while it is null flights go unrecorded.
    Events* events = nullptr;
};

enum class Kind { Grid, Carried, Chaotic };
enum class Op { Store, StoreInstant, StoreInstantArray, Withdraw, WithdrawFromTop, Fill, Clear, Swap };

// The comparison is exact, so a missing, extra or reordered event fails the row. An empty list
// means that the operation must raise nothing.
struct Row {
    Kind kind;
    Op op;
    Events expected;
};

const char* Name(Kind k) { return k == Kind::Grid ? "grid" : k == Kind::Carried ? "carried" : "chaotic"; }
const char* Name(Op o) {
    switch (o) {
        case Op::Store: return "Store";
        case Op::StoreInstant: return "StoreInstant";
        case Op::StoreInstantArray: return "StoreInstant(array)";
        case Op::Withdraw: return "Withdraw";
        case Op::WithdrawFromTop: return "WithdrawFromTop";
        case Op::Fill: return "Fill";
        case Op::Clear: return "Clear";
        case Op::Swap: return "SwapResources";
    }
    return "?";
}

class EventOrderTest : public test_support::EconomyTest {
protected:
    EventOrderTest() : EconomyTest(5) {}
    void SetUp() override {
        EconomyTest::SetUp();
        world.CreateGameObject("Flights")->AddComponent<NotingFlights>()->events = &events;
    }

    // A storage of every kind with room for two items.
    StorageBehavior* Make(Kind kind) {
        // The grid comes to 1 / 0.5 = 2 cells by 1 by 1, so two items. The chaotic pile gets its
        // two places from the two positions listed below.
        auto data = std::make_shared<ResourcePileData>();
        data->dimensions = {1, 0.5f, 0.5f};
        data->resourceDimensions = {0.5f, 0.5f, 0.5f};
        // The batch stays open until the data and positions are assigned, so the component is
        // complete when the batch closes.
        world.BeginBatch();
        engine::GameObject* g = world.CreateGameObject(Name(kind));
        StorageBehavior* s = nullptr;
        switch (kind) {
            case Kind::Grid: s = g->AddComponent<ResourcePileBehavior>(); break;
            case Kind::Carried: s = g->AddComponent<SimpleEntityStorageBehavior>(); break;
            case Kind::Chaotic: {
                auto* pile = g->AddComponent<ResourcePileChaoticBehavior>();
                auto positions = std::make_shared<ChaoticPilePositionsData>();
                positions->resourcePositions = {{{0, 0.1f, 0}, {}}, {{0, 0.3f, 0}, {}}};
                pile->positionData = engine::AssetRef<ChaoticPilePositionsData>("", positions);
                s = pile;
                break;
            }
        }
        s->data = engine::AssetRef<ResourcePileData>("", data);
        world.EndBatch();
        // The world is not stepped in this test, so a grid that waits for later frames to build
        // itself would still have no slots. It is built by hand instead.
        if (auto* grid = dynamic_cast<ResourcePileBehavior*>(s)) grid->BuildGrid();
        return s;
    }

    // Handlers are added, not replaced, so calling this twice on one storage would log each event
    // twice. They capture the fixture, which holds the list they write to.
    void Listen(StorageBehavior* s) {
        s->OnFilled += [this] { events.push_back("Filled"); };
        s->OnEmptied += [this] { events.push_back("Emptied"); };
        s->OnItemStored += [this](ResourceType t) { events.push_back("Stored " + engine::EnumToString(t)); };
        s->OnItemWithdrawn += [this](ResourceType t) { events.push_back("Withdrawn " + engine::EnumToString(t)); };
        s->OnCountChanged += [this](int n) { events.push_back("Count " + std::to_string(n)); };
    }

    static ResourceBehavior* Item() { return ResourceManager::GetResource(ResourceType::Fish_1); }

    Events events;
};

}  // namespace

// Every kind keeps its own order of events per operation; callers (zones, stations, the
// player) rely on it. Stores start from one held item so that they fill the storage, and
// withdrawals from one held item so that they empty it.
TEST_F(EventOrderTest, EachStorageKindRaisesItsEventsInItsOwnOrder) {
    // Grid piles report the item before the count, carried storage the count before the item for
    // single items, and chaotic piles report no items at all. The grid's Fill row shows
    // item-by-item work: each of the two items gives Stored and Count, Filled comes just before
    // the second Stored, and a closing Count 2 follows. Clear is silent on the grid but gives
    // Count 0 on the other two.
    const Row rows[] = {
        {Kind::Grid, Op::Store, {"Fly", "Filled", "Stored Fish_1", "Count 2"}},
        {Kind::Grid, Op::StoreInstant, {"Filled", "Stored Fish_1", "Count 2"}},
        {Kind::Grid, Op::StoreInstantArray, {"Stored Fish_1", "Stored Fish_1", "Filled", "Count 2"}},
        {Kind::Grid, Op::Withdraw, {"Emptied", "Withdrawn Fish_1", "Count 0"}},
        {Kind::Grid, Op::WithdrawFromTop, {"Emptied", "Withdrawn Fish_1", "Count 0"}},
        {Kind::Grid, Op::Fill, {"Stored Fish_1", "Count 1", "Filled", "Stored Fish_1", "Count 2", "Count 2"}},
        {Kind::Grid, Op::Clear, {}},
        {Kind::Grid, Op::Swap, {}},
        {Kind::Carried, Op::Store, {"Fly", "Filled", "Count 2", "Stored Fish_1"}},
        {Kind::Carried, Op::StoreInstant, {"Filled", "Count 2", "Stored Fish_1"}},
        {Kind::Carried, Op::StoreInstantArray, {"Stored Fish_1", "Stored Fish_1", "Filled", "Count 2"}},
        {Kind::Carried, Op::Withdraw, {"Emptied", "Count 0", "Withdrawn Fish_1"}},
        {Kind::Carried, Op::WithdrawFromTop, {"Emptied", "Count 0", "Withdrawn Fish_1"}},
        {Kind::Carried, Op::Fill, {}},
        {Kind::Carried, Op::Clear, {"Count 0"}},
        {Kind::Carried, Op::Swap, {}},
        {Kind::Chaotic, Op::Store, {"Fly", "Count 2", "Filled"}},
        {Kind::Chaotic, Op::StoreInstant, {"Count 2", "Filled"}},
        {Kind::Chaotic, Op::StoreInstantArray, {"Count 2", "Filled"}},
        {Kind::Chaotic, Op::Withdraw, {"Count 0", "Emptied"}},
        {Kind::Chaotic, Op::WithdrawFromTop, {"Count 0", "Emptied"}},
        {Kind::Chaotic, Op::Fill, {"Count 2", "Filled"}},
        {Kind::Chaotic, Op::Clear, {"Count 0"}},
        {Kind::Chaotic, Op::Swap, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(Name(row.kind)) + " " + Name(row.op));
        StorageBehavior* s = Make(row.kind);
        // The array store brings two items and Fill tops up to capacity, so from empty both show
        // the events of a whole batch of two.
        const bool startsEmpty = row.op == Op::StoreInstantArray || row.op == Op::Fill;
        if (!startsEmpty) {
            // Stored before Listen is called, so the setup leaves no storage events in the log.
            ASSERT_TRUE(s->StoreInstant(Item()));
        }
        // Needed from the second row on: the closing Clear of the previous row runs with its
        // listeners still attached, and carried and chaotic storage then log a Count 0.
        events.clear();
        Listen(s);
        switch (row.op) {
            case Op::Store: EXPECT_TRUE(s->Store(Item())); break;
            case Op::StoreInstant: EXPECT_TRUE(s->StoreInstant(Item())); break;
            case Op::StoreInstantArray: s->StoreInstant(std::vector<ResourceBehavior*>{Item(), Item()}); break;
            case Op::Withdraw: EXPECT_NE(s->Withdraw(ResourceType::Fish_1), nullptr); break;
            case Op::WithdrawFromTop: EXPECT_NE(s->WithdrawFromTop(), nullptr); break;
            case Op::Fill: s->Fill(ResourceType::Fish_1); break;
            case Op::Clear: s->Clear(); break;
            // The new type comes first and the type to replace second, so the held Fish_1 becomes
            // a Fish_2. The count stays at one and no kind raises an event.
            case Op::Swap: s->SwapResources(ResourceType::Fish_2, ResourceType::Fish_1); break;
        }
        EXPECT_EQ(events, row.expected);
        // A withdrawal that finds nothing raises nothing.
        events.clear();
        // No row stores a Fish_6, so this search fails whatever the operation left behind.
        EXPECT_EQ(s->Withdraw(ResourceType::Fish_6), nullptr);
        EXPECT_TRUE(events.empty());
        s->Clear();  // its items go back to the pool before the storage goes
        world.DestroyImmediate(s->GetGameObject());
    }
}
