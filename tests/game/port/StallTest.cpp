#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Instantiate.h"
#include "engine/physics/BoxCollider.h"
#include "game/characters/ResourceIndicator.h"
#include "game/economy/EntityStorageExtractorBehavior.h"
#include "game/economy/ResourceData.h"
#include "game/port/MarketPlaceBehavior.h"
#include "game/port/StallBehavior.h"
#include "game/port/StallCase.h"
#include "game/port/StallRegistration.h"
#include "game/port/StallUpgrade.h"
#include "game/progression/LockedByXPIndicatorCanvas.h"
#include "tests/support/PortTestFixture.h"

namespace port_test {
namespace {

using Item = LockedByXPItem;
using Type = StallCase::StallType;
constexpr int kSecondCanStallLevel = 6;

// World 1's market with its three stall places, the stall upgrades read from the game's data
// and the authored stall templates. The market sells the first fish's cans.
class StallTest : public PortTest {
protected:
    void SetUp() override {
        RegisterStallTypes();
        StallCase::ResetState();
        ExperienceDatabase* table = ExperienceController::Instance()->Database();
        table->experienceData[kSecondCanStallLevel - 1].lockedItem = Item::MarketTable_L1_D2_N2;
        table->Init();

        for (const char* path :
             {"upgrades/world1/MarketStallRaw_L1_D2_N1.json", "upgrades/world1/MarketStall_L1_D2_N1.json",
              "upgrades/world1/MarketStall_L1_D2_N2.json"}) {
            auto upgrade = engine::Assets::Load<StallUpgrade>(path);
            ASSERT_NE(upgrade, nullptr) << path;
            database->upgrades.emplace_back(path, upgrade);
        }
        UpgradesController::Initialise(database);

        world.BeginBatch();
        market = world.CreateGameObject("Market")->AddComponent<MarketPlaceBehavior>();
        market->SetDockNumber(2);
        market->stalls = {Slot(Type::RawFish, "MarketStallRaw", 1, Item::None, 0),
                          Slot(Type::FishCan, "MarketStall", 1, Item::None, 10),
                          Slot(Type::FishCan, "MarketStall", 2, Item::MarketTable_L1_D2_N2, 20)};
        world.EndBatch();
        market->UpdateResource(ResourceManager::GetResourceData(ResourceType::Fish_1_Can));
    }
    void TearDown() override {
        // The authored stalls build cleanly.
        for (const char* prefix : {"[Stall", "[Instantiate]", "[Chaotic Pile]", "[Resource Pile]", "[Perks]"})
            EXPECT_FALSE(log.ContainsSubstring(prefix)) << prefix;
        StallCase::ResetState();
    }

    StallCase Slot(Type type, const std::string& kind, int number, Item lock, float x) {
        StallCase slot;
        slot.stallType = type;
        slot.stallUpgBaseName = kind;
        slot.stallNumber = number;
        slot.lockedByXPItem = lock;
        GameObject* at = world.CreateGameObject(kind + std::to_string(number) + " Place", market->GetTransform());
        at->GetTransform()->SetPosition({x, 0, 10});
        slot.stallPosition = at->GetTransform();
        GameObject* zone = world.CreateGameObject(kind + std::to_string(number) + " Drop", market->GetTransform());
        zone->AddComponent<engine::BoxCollider>()->size = {1, 1, 1};
        slot.productIntoStallExtractor = zone->AddComponent<EntityStorageExtractorBehavior>();
        return slot;
    }
    StallBehavior* Spawn(std::size_t index) {
        StallCase& slot = market->stalls[index];
        slot.Init(market);
        slot.SpawnStall();
        return slot.Stall();
    }
    static std::string Badge(const StallBehavior* stall) { return stall->indicator->AmountText(); }

    engine::LogCapture log;
    std::shared_ptr<UpgradesDatabase> database = std::make_shared<UpgradesDatabase>();
    MarketPlaceBehavior* market = nullptr;
};

// A bought stage swaps the stall for the next model with the same stock, which grows in and
// only then takes deliveries; the stage's text rises above it.
TEST_F(StallTest, ABoughtStageReplacesTheStallAndCarriesItsStockOver) {
    std::vector<Vector3> texts;
    FakeFloatingTexts floating;
    floating.stall = [&](const StallUpgrade&, Vector3 at) { texts.push_back(at); };
    test_support::Answering<IPortFloatingTexts> answering(floating);
    StallCase& slot = market->stalls[1];
    UpgradesController::UpgradeOnce(UpgradesController::GetUpgradeByType(UpgradeType::MarketStall_L1_D2_N1));
    StallBehavior* old = Spawn(1);
    ASSERT_NE(old, nullptr);
    engine::Ref<StallBehavior> oldLife(old);
    EXPECT_EQ(slot.StallUpgradeType(), UpgradeType::MarketStall_L1_D2_N1);
    EXPECT_EQ(old->GetTransform()->Position(), (Vector3{10, 0, 10}));
    EXPECT_EQ(old->GetTransform()->Parent(), market->GetTransform());
    EXPECT_TRUE(old->IsUnlocked());
    EXPECT_TRUE(old->IsReceiving());
    EXPECT_EQ(old->RequiredResource(), ResourceType::Fish_1_Can);
    EXPECT_EQ(old->StorageCapacity(), 20);
    old->FillStorage(14);
    EXPECT_EQ(Badge(old), "14/20");
    // The drop-off zone of the place moved to the stall and took the authored trigger size.
    EXPECT_EQ(slot.ProductIntoStallExtractor()->GetTransform()->Position(), old->extractorPosition->Position());
    EXPECT_EQ(slot.ProductIntoStallExtractor()->Trigger()->size,
              old->extractorPosition->GetGameObject()->GetComponent<engine::BoxCollider>()->size);

    slot.StallUpgrade()->UpgradeStage();
    StallBehavior* fresh = slot.Stall();
    ASSERT_NE(fresh, nullptr);
    ASSERT_NE(fresh, old);
    EXPECT_EQ(fresh->StorageCapacity(), 30);
    EXPECT_EQ(fresh->StorageCount(), 14);
    EXPECT_EQ(fresh->storage->CountType(ResourceType::Fish_1_Can), 14);
    EXPECT_EQ(Badge(fresh), "14/30");
    EXPECT_EQ(fresh->stallHolder->LocalScale(), Vector3::Zero());
    EXPECT_FALSE(fresh->IsReceiving());
    EXPECT_TRUE(slot.ProductIntoStallExtractor()->IsFull());  // nowhere to put items yet
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0], fresh->StallPosition() + Vector3(0, StallCase::UPGRADE_TEXT_HEIGHT, 0));

    Step(0.1f);
    EXPECT_FALSE(fresh->IsReceiving());
    Step(0.15f);
    EXPECT_TRUE(fresh->IsReceiving());
    EXPECT_EQ(fresh->stallHolder->LocalScale(), Vector3::One());
    EXPECT_FALSE(slot.ProductIntoStallExtractor()->IsFull());
    EXPECT_EQ(oldLife, nullptr);  // the old model is gone
}

// Can stalls count what customers take into the place's counter; the raw-fish stall does not.
TEST_F(StallTest, OnlyCanStallsCountTheGoodsHandedOut) {
    using Counter = engine::AssetRef<IntVariable>;
    market->stalls[1].fishCansSoldVariable = Counter("cans sold", std::make_shared<IntVariable>());
    market->stalls[0].fishCansSoldVariable = Counter("raw sold", std::make_shared<IntVariable>());
    StallBehavior* raw = Spawn(0);
    StallBehavior* cans = Spawn(1);
    ASSERT_NE(raw, nullptr);
    ASSERT_NE(cans, nullptr);
    EXPECT_EQ(cans->MarketCustomerExtractor()->Variable(), market->stalls[1].fishCansSoldVariable.Get());
    EXPECT_EQ(raw->MarketCustomerExtractor()->Variable(), nullptr);
    EXPECT_TRUE(log.ContainsSubstring("has no goods to sell"));  // no dock, so no raw fish
    log.Clear();
}

// A stall locked until level 6 hides its sign below level 5, shows it from 5, and opens with
// the push when the level-6 unlock arrives.
TEST_F(StallTest, ALockedStallShowsItsSignOneLevelEarlyAndOpensOnItsLevel) {
    ExperienceController::SetLevelDev(4);
    StallBehavior* stall = Spawn(2);
    ASSERT_NE(stall, nullptr);
    StallCase& slot = market->stalls[2];
    LockedByXPIndicatorCanvas* sign = stall->lockedByXPIndicator.Get();
    ASSERT_NE(sign, nullptr);
    EXPECT_FALSE(stall->IsUnlocked());
    EXPECT_FALSE(sign->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(stall->visuals->ActiveSelf());
    EXPECT_FALSE(slot.ProductIntoStallExtractor()->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(stall->indicator->IsShowing());

    ExperienceController::SetLevelDev(5);
    EXPECT_TRUE(sign->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(stall->IsUnlocked());

    EXPECT_EQ(sign->levelNumberText->GetText(), "6");

    // The sign fades out, then the stall opens: out past full size, then back to 1.
    ExperienceController::SetLevelDev(kSecondCanStallLevel);
    float largest = 0;
    for (int frame = 0; frame < 40; ++frame) {
        world.Step(kFrame);
        if (stall->IsUnlocked()) largest = std::max(largest, stall->visuals->GetTransform()->LocalScale().x);
    }
    EXPECT_TRUE(stall->IsUnlocked());
    EXPECT_GT(largest, 1.1f);
    EXPECT_EQ(stall->visuals->GetTransform()->LocalScale(), Vector3::One());
    EXPECT_FALSE(sign->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(stall->visuals->ActiveSelf());
    EXPECT_TRUE(slot.ProductIntoStallExtractor()->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(stall->indicator->IsShowing());
}

// A stall opened by an earlier level is open at once and its sign, if any, stays away.
TEST_F(StallTest, AStallWhoseLevelIsReachedOpensAtOnce) {
    ExperienceController::SetLevelDev(kSecondCanStallLevel);
    StallBehavior* stall = Spawn(2);
    ASSERT_NE(stall, nullptr);
    EXPECT_TRUE(stall->IsUnlocked());
    EXPECT_FALSE(stall->lockedByXPIndicator->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(stall->visuals->ActiveSelf());
    EXPECT_TRUE(market->stalls[2].ProductIntoStallExtractor()->GetGameObject()->ActiveSelf());
}

// The market's new can: the stock is remade of it one for one and the badge takes its icon.
TEST_F(StallTest, NewGoodsReplaceTheStockAndTheBadgeIcon) {
    StallBehavior* stall = Spawn(1);
    ASSERT_NE(stall, nullptr);
    stall->FillStorage(5);
    stall->FillStorage(50);  // no more than the room
    EXPECT_EQ(stall->StorageCount(), 12);
    stall->storage->WithdrawFromTop()->GetGameObject()->SetActive(false);
    EXPECT_EQ(Badge(stall), "11/12");
    EXPECT_EQ(stall->Icon(), ResourceManager::GetResourceData(ResourceType::Fish_1_Can)->MinimalisticIcon());

    const ResourceData* next = ResourceManager::GetResourceData(ResourceType::Fish_2_Can);
    market->UpdateResource(next);
    EXPECT_EQ(stall->RequiredResource(), ResourceType::Fish_2_Can);
    EXPECT_EQ(stall->storage->RequiredResource(), ResourceType::Fish_2_Can);
    EXPECT_EQ(stall->storage->CountType(ResourceType::Fish_2_Can), 11);
    EXPECT_EQ(stall->storage->CountType(ResourceType::Fish_1_Can), 0);
    EXPECT_EQ(Badge(stall), "11/12");
    EXPECT_EQ(stall->Icon(), next->MinimalisticIcon());
    EXPECT_NE(stall->Icon(), ResourceManager::GetResourceData(ResourceType::Fish_1_Can)->MinimalisticIcon());
}

// The development override wins over whatever the market sells.
TEST_F(StallTest, TheDevelopmentOverrideChoosesTheGoodsType) {
    StallBehavior* stall = Spawn(1);
    ASSERT_NE(stall, nullptr);
    stall->overrideRequiredResource = true;
    stall->devRequiredResource = ResourceType::Fish_3_Can;
    stall->SetRequiredResource(ResourceType::Fish_1_Can);
    EXPECT_EQ(stall->RequiredResource(), ResourceType::Fish_3_Can);
    EXPECT_EQ(stall->storage->RequiredResource(), ResourceType::Fish_3_Can);
}

// Spots are handed out once each; when all are taken the newcomer shares one, and only a
// release at the very spot frees it.
TEST_F(StallTest, CustomerSpotsAreTakenOnceAndFreedOnlyAtTheirExactPosition) {
    StallBehavior* stall = Spawn(1);
    ASSERT_NE(stall, nullptr);
    const int spots = static_cast<int>(stall->customerPositions.size());
    ASSERT_GE(spots, 2);
    std::vector<Vector3> taken;
    for (int i = 0; i < spots; ++i) {
        const Vector3 at = stall->GetCustomerPosition();
        for (const Vector3& other : taken) EXPECT_NE(at, other);
        taken.push_back(at);
    }
    EXPECT_EQ(stall->GetAmountOfOcupiedPositions(), spots);
    const Vector3 shared = stall->GetCustomerPosition();
    EXPECT_NE(std::find(taken.begin(), taken.end(), shared), taken.end());
    EXPECT_EQ(stall->GetAmountOfOcupiedPositions(), spots);

    struct Case {
        Vector3 offset;
        int occupiedAfter;
    };
    for (const Case& c : {Case{{0.001f, 0, 0}, spots}, Case{{0, 0, 0.001f}, spots}, Case{{0, 0, 0}, spots - 1}}) {
        stall->OnPositionReleased(taken[0] + c.offset);
        EXPECT_EQ(stall->GetAmountOfOcupiedPositions(), c.occupiedAfter) << c.offset.x << " " << c.offset.z;
    }
    EXPECT_EQ(stall->GetCustomerPosition(), taken[0]);  // the freed spot is the only free one
}

// Bad data: a place name that is no upgrade of this world, and a stage without a template.
TEST_F(StallTest, BadPlacesAndStagesBuildNoStall) {
    StallCase unknown = Slot(Type::FishCan, "MarketStallNowhere", 1, Item::None, 30);
    EXPECT_ANY_THROW(unknown.Init(market));

    struct Case {
        const char* prefab;  // empty: the stage names no template
        const char* error;
    };
    for (const Case& c : {Case{"", "[Stall]: Market has no stall template for MarketStall_L1_D2_N2"},
                          Case{"templates/port/Crates.json",
                               "[Stall]: The template templates/port/Crates.json has no StallBehavior"}}) {
        SCOPED_TRACE(c.error);
        auto bare = std::make_shared<StallUpgrade>();
        bare->upgradeType = UpgradeType::MarketStall_L1_D2_N2;
        bare->upgrades.resize(1);
        if (*c.prefab) bare->upgrades[0].prefab = engine::TemplateRef::Load(c.prefab);
        auto db = std::make_shared<UpgradesDatabase>();
        db->upgrades.emplace_back("bare", bare);
        UpgradesController::ResetState();
        UpgradesController::Initialise(db);
        StallCase& slot = market->stalls[2];
        slot.Init(market);
        slot.SpawnStall();
        EXPECT_EQ(slot.Stall(), nullptr);
        EXPECT_TRUE(log.Contains(c.error));
        log.Clear();
    }
}

// Every authored stall upgrade of both worlds: each stage brings a stall whose model holds
// more than the one before, with spots for its customers and sane order bounds.
TEST_F(StallTest, EveryAuthoredStallStageBuildsABiggerStall) {
    for (const char* path :
         {"upgrades/world1/MarketStallRaw_L1_D2_N1.json", "upgrades/world1/MarketStall_L1_D2_N1.json",
          "upgrades/world1/MarketStall_L1_D2_N2.json", "upgrades/world2/MarketStallRaw_L2_D2_N1.json",
          "upgrades/world2/MarketStall_L2_D2_N1.json", "upgrades/world2/MarketStall_L2_D2_N2.json"}) {
        SCOPED_TRACE(path);
        auto upgrade = engine::Assets::Load<StallUpgrade>(path);
        ASSERT_NE(upgrade, nullptr);
        ASSERT_FALSE(upgrade->upgrades.empty());
        int previous = 0;
        for (const StallUpgradeStage& stage : upgrade->upgrades) {
            GameObject* g = engine::Instantiate(stage.Prefab(), market->GetTransform());
            ASSERT_NE(g, nullptr);
            auto* stall = g->GetComponentInChildren<StallBehavior>(true);
            ASSERT_NE(stall, nullptr);
            EXPECT_GT(stall->StorageCapacity(), previous);
            previous = stall->StorageCapacity();
            EXPECT_FALSE(stall->customerPositions.empty());
            EXPECT_GE(stall->minMaxOrderSize.firstValue, 1);
            EXPECT_LE(stall->minMaxOrderSize.firstValue, stall->minMaxOrderSize.secondValue);
            EXPECT_LE(stall->minMaxOrderSize.secondValue, stall->StorageCapacity());
            EXPECT_EQ(stall->MarketCustomerExtractor()->SourceStorage(), stall->storage.Get());
            world.DestroyImmediate(g);
        }
    }
}

}  // namespace
}  // namespace port_test
