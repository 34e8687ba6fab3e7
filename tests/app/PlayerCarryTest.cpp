#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/reflect/Assets.h"
#include "engine/reflect/EnumNames.h"
#include "engine/storage/DataFolder.h"
#include "engine/ui/Screen.h"
#include "framework/currencies/CurrenciesController.h"
#include "framework/ui/FloatingJoystick.h"
#include "game/characters/PlayerBehavior.h"
#include "game/economy/EntityStorageExtractorBehavior.h"
#include "game/economy/ResourceManager.h"
#include "game/economy/ResourcePileBehavior.h"
#include "game/economy/ResourcePileExtractorBehavior.h"
#include "game/economy/SimpleEntityStorageBehavior.h"
#include "game/port/LevelController.h"
#include "game/port/UpgradePurchaseZoneBehavior.h"
#include "game/progression/BaseUpgrade.h"
#include "game/progression/UpgradeType.h"
#include "game/progression/UpgradesController.h"
#include "tests/support/HeadlessGame.h"
#include "tests/support/PileLayouts.h"

// The carry loop of the first level as a person plays it, steered by a thumb only: walk into a
// pick-up zone, leave with a stack as tall as the capacity stage allows, unload it into a station
// and then pay for the first stage on offer.
namespace {

namespace fs = std::filesystem;
using Brightwell::CurrenciesController;
using Brightwell::Currency;
using Brightwell::FloatingJoystick;
using Brightwell::HarborFalcon::AbstractStorage;
using Brightwell::HarborFalcon::BaseUpgrade;
using Brightwell::HarborFalcon::EntityStorageExtractorBehavior;
using Brightwell::HarborFalcon::LevelController;
using Brightwell::HarborFalcon::PlayerBehavior;
using Brightwell::HarborFalcon::ResourceManager;
using Brightwell::HarborFalcon::ResourcePileBehavior;
using Brightwell::HarborFalcon::ResourcePileData;
using Brightwell::HarborFalcon::ResourcePileExtractorBehavior;
using Brightwell::HarborFalcon::ResourceType;
using Brightwell::HarborFalcon::SimpleEntityStorageBehavior;
using Brightwell::HarborFalcon::UpgradePurchaseZoneBehavior;
using Brightwell::HarborFalcon::UpgradesController;
using Brightwell::HarborFalcon::UpgradeType;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

// On the open quay west of the first dock, clear of every authored zone.
const Vector3 kPickUpAt{-4, 0, -10};
const Vector3 kDropOffAt{-12, 0, -12};
constexpr int kHeldFish = 20;

class PlayerCarryTest : public test_support::HeadlessGameTest {
protected:
    void TearDown() override {
        // Items go back to their pools while the pools still exist.
        if (SimpleEntityStorageBehavior* stack = PlayerBehavior::Storage()) stack->Clear();
        HeadlessGameTest::TearDown();
    }

    // The player's carried stack. The authored player may come without one; then it gets the
    // stack the dock workers carry, on a layout of its own so the capacity stage grows only it.
    SimpleEntityStorageBehavior* CarriedStack() {
        PlayerBehavior* player = PlayerBehavior::Instance();
        if (SimpleEntityStorageBehavior* stack = player->storage.Get()) return stack;
        std::shared_ptr<ResourcePileData> authored = engine::Assets::Load<ResourcePileData>("piles/PlayerStack.json");
        if (!authored) return nullptr;
        World().BeginBatch();
        GameObject* g = World().CreateGameObject("Stack", player->GetTransform());
        g->GetTransform()->SetLocalPosition({0, 1.0f, 0.45f});
        auto* stack = g->AddComponent<SimpleEntityStorageBehavior>();
        stack->data = engine::AssetRef<ResourcePileData>("", std::make_shared<ResourcePileData>(*authored));
        stack->entity = ::EntityType::Player;
        World().EndBatch();
        stack->SetMovementTarget(player->GetTransform());
        player->storage = stack;
        player->normalPileData = stack->DataRef();
        player->RecalculateStack();
        return stack;
    }

    // A grid pile of four cells a floor, holding `fill` fish.
    ResourcePileBehavior* Pile(const std::string& name, Vector3 at, int floors, int fill) {
        auto d = test_support::GridLayout(floors);
        World().BeginBatch();
        GameObject* g = World().CreateGameObject(name);
        g->GetTransform()->SetPosition(at);
        auto* pile = g->AddComponent<ResourcePileBehavior>();
        pile->data = engine::AssetRef<ResourcePileData>("", d);
        World().EndBatch();
        pile->BuildGrid();
        for (int i = 0; i < fill; ++i)
            EXPECT_TRUE(pile->StoreInstant(ResourceManager::GetResource(ResourceType::Fish_1)));
        return pile;
    }
    template <class Zone>
    Zone* MakeZone(const std::string& name, Vector3 at) {
        World().BeginBatch();
        GameObject* g = World().CreateGameObject(name);
        g->GetTransform()->SetPosition(at);
        auto* box = g->AddComponent<engine::BoxCollider>();
        box->isTrigger = true;
        box->center = {0, 0.5f, 0};
        box->size = {2.6f, 1, 2.6f};
        auto* zone = g->AddComponent<Zone>();
        zone->supportedEntities = ::EntityType::Player;
        World().EndBatch();
        return zone;
    }

    // The zones on offer: switched on by the progression, not yet bought.
    std::vector<UpgradePurchaseZoneBehavior*> OnOffer() {
        std::vector<UpgradePurchaseZoneBehavior*> zones;
        World().FindAll([&](GameObject* o) {
            for (auto* z : o->GetComponents<UpgradePurchaseZoneBehavior>())
                if (z->IsBuyingPointActivated() && !z->IsFinished()) zones.push_back(z);
            return false;
        });
        return zones;
    }
};

TEST_F(PlayerCarryTest, PicksUpAStackAsTallAsTheCapacityStageCarriesItToAStationAndPays) {
    Start(21);
    SimpleEntityStorageBehavior* stack = CarriedStack();
    ASSERT_NE(stack, nullptr);
    // The first capacity stage adds no rows: the worker-sized stack of ten.
    EXPECT_EQ(stack->Capacity(), 10);

    // Set-up: the capacity upgrade at its third stage (two extra rows of 0.7 on a 3.0 stack of
    // 0.3 cells: 4.4 / 0.3 gives fourteen whole floors).
    BaseUpgrade* capacity = UpgradesController::GetUpgradeByType(UpgradeType::PlayerCapacity);
    ASSERT_NE(capacity, nullptr);
    UpgradesController::UpgradeOnce(capacity);
    UpgradesController::UpgradeOnce(capacity);
    capacity->InvokeOnUpgraded();
    Frames(2);  // an empty stack takes its new layout on its next frame
    ASSERT_EQ(stack->Capacity(), 14);
    // The fourteen floors stand 4.4 high: the top cell's middle is half a cell below that.
    ASSERT_FALSE(stack->Slots().empty());
    EXPECT_NEAR(stack->Slots().back()->initialLocalPos.y, 4.4f - 0.5f * 4.4f / 14.0f, 1e-3f);

    ResourcePileBehavior* hold = Pile("Test Hold", kPickUpAt + Vector3{0, 0, -2.5f}, 5, kHeldFish);
    auto* pickUp = MakeZone<ResourcePileExtractorBehavior>("Test Pick-Up", kPickUpAt);
    pickUp->sourceStorage = hold;
    ResourcePileBehavior* station = Pile("Test Station", kDropOffAt + Vector3{0, 0, -2.5f}, 6, 0);
    auto* dropOff = MakeZone<EntityStorageExtractorBehavior>("Test Drop-Off", kDropOffAt);
    dropOff->SetDestinationStorages(
        std::make_shared<EntityStorageExtractorBehavior::StorageList>(1, engine::Ref<AbstractStorage>(station)));
    Frames(2);

    // Standing in the pick-up zone the stack fills up to its limit and no further.
    WalkTo(kPickUpAt);
    for (int i = 0; i < 60 * 5 && !stack->IsFull(); ++i) Frames(1);
    Frames(60);
    EXPECT_EQ(stack->Count(), 14);
    EXPECT_TRUE(PlayerBehavior::IsFull());
    EXPECT_EQ(hold->Count(), kHeldFish - 14);
    EXPECT_TRUE(PlayerBehavior::Instance()->IsCarrying());

    // Carried across the quay and unloaded into the station.
    WalkTo(kDropOffAt);
    for (int i = 0; i < 60 * 5 && !stack->IsEmpty(); ++i) Frames(1);
    Frames(30);
    EXPECT_TRUE(stack->IsEmpty());
    EXPECT_EQ(station->Count(), 14);
    EXPECT_EQ(hold->Count(), kHeldFish - 14) << "nothing more came from the hold on the way";
    EXPECT_FALSE(PlayerBehavior::Instance()->IsCarrying());

    // Then into the first zone on offer. A free stage completes in the first armed frame; a
    // priced one is paid from a purse filled for it.
    const std::vector<UpgradePurchaseZoneBehavior*> offer = OnOffer();
    ASSERT_FALSE(offer.empty()) << "the first dock offers a stage";
    UpgradePurchaseZoneBehavior* zone = offer.front();
    const int level = zone->NextLevel();
    const int cost = zone->AmountLeft();
    RecordProperty("first_zone_on_offer", engine::EnumToString(zone->Type()));
    RecordProperty("first_zone_cost", cost);
    CurrenciesController::Set(Currency::Type::Money, cost);
    WalkTo(zone->GetTransform()->Position());
    int frames = 0;
    for (; frames < 60 * 10 && zone->NextLevel() == level && !zone->IsFinished(); ++frames) Frames(1);
    EXPECT_TRUE(zone->NextLevel() > level || zone->IsFinished()) << "the stage on offer was not bought";
    // Arming takes half a second of standing still; nothing to pay then ends it on that frame.
    if (cost == 0) {
        EXPECT_LE(frames, 40);
    }
    EXPECT_EQ(CurrenciesController::Get(Currency::Type::Money), 0);
}

}  // namespace
