#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/EngineModules.h"
#include "engine/assets/SceneLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/storage/DataFolder.h"
#include "engine/ui/Text.h"
#include "framework/currencies/CurrenciesController.h"
#include "framework/currencies/CurrencyRegistration.h"
#include "framework/save/SaveController.h"
#include "framework/tween/Tween.h"
#include "game/characters/PlayerBehavior.h"
#include "game/characters/PlayerRegistration.h"
#include "game/economy/EconomyRegistry.h"
#include "game/port/IShipPartChoice.h"
#include "game/port/MultiUpgradePurchaseZoneBehavior.h"
#include "game/port/PlayerUpgradeEntranceBehavior.h"
#include "game/port/PurchaseZoneAnimHelper.h"
#include "game/port/PurchaseZoneBehavior.h"
#include "game/port/PurchaseZoneRegistration.h"
#include "game/port/PurchaseZoneServices.h"
#include "game/port/RewardedVideoPurchaseZoneBehaviour.h"
#include "game/port/UpgradeBoothBehavior.h"
#include "game/port/UpgradePurchaseZoneBehavior.h"
#include "game/progression/ExperienceController.h"
#include "game/progression/SimpleMultiChoiceUpgrade.h"
#include "game/progression/SimpleUpgrade.h"
#include "game/progression/UpgradeRegistration.h"
#include "game/progression/UpgradesController.h"
#include "game/progression/UpgradesProgression.h"
#include "tests/support/Collaborators.h"
#include "tests/support/ExactSteps.h"
#include "tests/support/MoneyCurrency.h"
#include "tests/support/TestFolder.h"
#include "tests/support/TestSave.h"
#include "tests/support/ZonePlayer.h"

namespace fs = std::filesystem;
using namespace Brightwell;
using namespace Brightwell::HarborFalcon;
using engine::Vector3;
using T = UpgradeType;

namespace {

// Frames of 1/16 s over fixed steps of 1/64 s: every time is exact in binary.
constexpr float kDt = 1.0f / 16.0f;
constexpr int kZoneLayer = 8;
constexpr T A = T::PierWorkers_L1_D1_N1;
constexpr T B = T::PierContainer_L1_D1_N1;
constexpr T Boat = T::Boat_L1_D1_N1;
const Vector3 kOutside{30, 0, 0};

// A game scene with the save in the test's own folder, money, two upgrades (A and B) whose
// stage prices each test sets, and a player that walks in and out of zones. The scene can be
// torn down and started again over the same folder, as a restart of the game does.
class PurchaseZoneTest : public ::testing::Test {
protected:
    PurchaseZoneTest() {
        dir = test_support::FreshTestFolder("purchase-zones");
        engine::DataFolder::Set(dir);
        engine::Layers::Define(kZoneLayer, "Buying Point");
        engine::RegisterEngineComponents();
        RegisterCurrencyTypes();
        RegisterUpgradeTypes();
        RegisterPurchaseZoneComponents();
        SaveController::SetBuildId("test");
        test_support::UseFastSaveWrites();
        for (T t : {A, B}) {
            auto u = std::make_shared<SimpleUpgrade>();
            u->upgradeType = t;
            u->upgrades.resize(4);
            upgrades.push_back(u);
        }
        auto boat = std::make_shared<SimpleMultiChoiceUpgrade>();
        boat->upgradeType = Boat;
        boat->upgrades.resize(3);
        boat->upgrades[1].price = 1;
        boat->upgrades[2].price = 1000;
        upgrades.push_back(boat);
        Start();
    }
    ~PurchaseZoneTest() override {
        Stop();
        SaveController::SetWriteOptions({});
        engine::Layers::Reset();
        engine::DataFolder::Reset();
    }

    // The game starting over the data folder: save, money, upgrades, player.
    void Start() {
        world = std::make_unique<engine::World>(test_support::ExactFixedSteps());
        Tween::ResetState();
        world->CreateGameObject("Initialiser")->AddComponent<Tween>()->Init(16, 8, 8, false);
        SaveController::Reset();
        SaveController::Initialise(0, false);
        CurrenciesController::ResetState();
        UpgradesController::ResetState();
        UpgradesProgression::ResetState();
        ExperienceController::ResetState();
        PurchaseZoneServices::ResetState();
        PlayerBehavior::ResetState();

        test_support::StartMoneyCurrency(*world);

        auto database = std::make_shared<UpgradesDatabase>();
        for (const auto& u : upgrades) database->upgrades.emplace_back("mem", u);
        UpgradesController::Initialise(database);

        player = test_support::AddZonePlayer(*world, kOutside);
        // Every money taken, by frame (setting the balance reports no difference).
        CurrenciesController::OnCurrencyAmountChanged.Add([this](Currency::Type, std::int32_t,
                                                                 std::int32_t difference) {
            if (difference < 0) payments.push_back({world->FrameCount(), -difference});
        });
    }
    void Stop() {
        world.reset();
        PlayerBehavior::ResetState();
        PurchaseZoneServices::ResetState();
        ExperienceController::ResetState();
        UpgradesProgression::ResetState();
        UpgradesController::ResetState();
        CurrenciesController::ResetState();
        SaveController::Reset();
        Tween::ResetState();
        payments.clear();
    }
    void Restart() {
        ASSERT_TRUE(SaveController::ForceSave());
        Stop();
        Start();
    }

    static void SetPrices(T t, std::vector<std::int32_t> prices) {
        auto* u = dynamic_cast<SimpleUpgrade*>(UpgradesController::GetUpgradeByType(t));
        ASSERT_NE(u, nullptr);
        u->upgrades.resize(prices.size());
        for (size_t i = 0; i < prices.size(); ++i) u->upgrades[i].price = prices[i];
    }
    static void SetMoney(std::int32_t amount) { CurrenciesController::Set(Currency::Type::Money, amount, false); }
    static std::int32_t Money() { return CurrenciesController::Get(Currency::Type::Money); }

    // A 2 x 2 pad at `at` on the purchase-zone layer, with a price text.
    template <class Zone>
    Zone* MakeZone(Vector3 at) {
        world->BeginBatch();
        engine::GameObject* g = world->CreateGameObject("Zone");
        g->SetLayer(kZoneLayer);
        g->GetTransform()->SetPosition(at);
        auto* box = g->AddComponent<engine::BoxCollider>();
        box->size = {2, 2, 2};
        auto* zone = g->AddComponent<Zone>();
        zone->trigger = box;
        zone->amountText = world->CreateGameObject("Price", g->GetTransform())->AddComponent<engine::Text>();
        world->EndBatch();
        return zone;
    }
    // An upgrade zone set up for its type and offered, as the progression does.
    UpgradePurchaseZoneBehavior* UpgradeZone(T type, Vector3 at = {}) {
        auto* zone = MakeZone<UpgradePurchaseZoneBehavior>(at);
        zone->Initialise(type);
        zone->ActivateFromProgress();
        return zone;
    }
    // A plain zone with a price, offered.
    PurchaseZoneBehavior* PriceZone(std::int32_t hash, std::int32_t price, Vector3 at = {}) {
        auto* zone = MakeZone<PurchaseZoneBehavior>(at);
        zone->InitEmpty(hash, price);
        zone->isBuyingPointActivated = true;
        zone->Show(true);
        return zone;
    }

    void WalkTo(Vector3 at) {
        player->GetTransform()->SetPosition(at);
        world->Step(kDt);
    }
    // Walks in and stands until the zone is armed (the frame that pays first has run).
    // (An upgrade zone completing in that frame disarms as it withdraws.)
    void StandArmed(PurchaseZoneBehavior* zone, Vector3 at = {}) {
        WalkTo(at);
        ASSERT_TRUE(world->StepUntil([zone] { return zone->isPurchaseActive || !zone->IsPlayerInPurchaseZone(); }, 64,
                                     kDt));
    }
    std::vector<std::int32_t> AmountsFrom(size_t first) const {
        std::vector<std::int32_t> out;
        for (size_t i = first; i < payments.size(); ++i) out.push_back(payments[i].amount);
        return out;
    }

    struct Payment {
        int64_t frame;
        std::int32_t amount;
    };

    fs::path dir;
    std::vector<std::shared_ptr<BaseUpgrade>> upgrades;
    std::unique_ptr<engine::World> world;
    PlayerBehavior* player = nullptr;
    std::vector<Payment> payments;
};

}  // namespace

// Each frame pays max(1, ceil(price / 50)), capped by what is left and by the money; money
// at or below 0 pays nothing and leaves the point idle.
TEST_F(PurchaseZoneTest, PaysASliceOfThePricePerFrameCappedByWhatIsLeftAndTheMoney) {
    struct Case {
        const char* name;
        std::int32_t price;
        std::int32_t money;
        int slices;          // payments made
        std::int32_t slice;  // every payment but the last
        std::int32_t last;   // the last payment
        bool bought;
    };
    const Case cases[] = {
        {"101: 3 a frame, the last 2", 101, 1000, 34, 3, 2, true},
        {"120: 3 a frame, exact", 120, 1000, 40, 3, 3, true},
        {"49: 1 a frame", 49, 1000, 49, 1, 1, true},
        {"5010: 101 a frame, the last 61", 5010, 6000, 50, 101, 61, true},
        {"two coins left of a 10 slice", 500, 2, 1, 2, 2, false},
        {"no money", 500, 0, 0, 0, 0, false},
        {"money below zero", 500, -5, 0, 0, 0, false},
    };
    int hash = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PurchaseZoneBehavior* zone = PriceZone(hash++, c.price);
        int bought = 0;
        zone->OnBought.Add([&bought] { ++bought; });
        SetMoney(c.money);
        const size_t first = payments.size();
        StandArmed(zone);
        world->StepFrames(60, kDt);

        const std::vector<std::int32_t> amounts = AmountsFrom(first);
        ASSERT_EQ(static_cast<int>(amounts.size()), c.slices);
        for (int i = 0; i + 1 < c.slices; ++i) EXPECT_EQ(amounts[static_cast<size_t>(i)], c.slice) << i;
        if (c.slices > 0) {
            EXPECT_EQ(amounts.back(), c.last);
        }
        // One payment per frame, on consecutive frames.
        for (size_t i = first + 1; i < payments.size(); ++i) EXPECT_EQ(payments[i].frame, payments[i - 1].frame + 1);
        EXPECT_EQ(bought, c.bought ? 1 : 0);
        EXPECT_EQ(zone->IsBought(), c.bought);
        if (!c.bought) {
            EXPECT_EQ(zone->AmountSpent(), c.money > 0 ? c.money : 0);
            EXPECT_EQ(Money(), c.money > 0 ? 0 : c.money);
            EXPECT_FALSE(zone->IsSpending());  // idle without money
        }
        WalkTo(kOutside);
        zone->GetGameObject()->SetActive(false);
    }
}

// Standing still arms a point only once more than 0.5 s of real time have passed since the
// entry; running through it never arms it.
TEST_F(PurchaseZoneTest, ArmsOnlyAfterHalfASecondOfStandingStill) {
    SetMoney(1000);
    PurchaseZoneBehavior* zone = PriceZone(1, 500);
    WalkTo({});
    ASSERT_EQ(player->BuyingPoints(), std::vector<BuyingPoint*>{zone});
    const double entered = zone->PlayerEnteredTime;
    for (int i = 0; i < 12; ++i) {
        world->Step(kDt);
        const bool due = engine::Time::UnscaledTime() - entered > 0.5;
        EXPECT_EQ(zone->isPurchaseActive, due) << engine::Time::UnscaledTime();
        EXPECT_EQ(zone->AmountSpent() > 0, due);
    }
    EXPECT_TRUE(zone->isPurchaseActive);

    // A player who keeps running is never armed: the stick stays held (the frames' own
    // running step is off so the hold is not released).
    WalkTo(kOutside);
    PurchaseZoneBehavior* other = PriceZone(2, 500, {0, 0, 10});
    player->SetInputActive(false);
    player->RunningStep(true, {0, 0, 1}, 0.0f);
    ASSERT_TRUE(player->IsRunning());
    WalkTo({0, 0, 10});
    world->StepFrames(20, kDt);
    EXPECT_FALSE(other->isPurchaseActive);
    EXPECT_EQ(other->AmountSpent(), 0);
}

// Two zones armed in the same frame are paid in registration order; the first completing
// inside its payment leaves the list by itself, and the second is still paid in that frame.
TEST_F(PurchaseZoneTest, TwoArmedZonesArePaidInOrderAndACompletedOneLeavesByIdentity) {
    SetPrices(A, {0, 1, 1000});
    SetPrices(B, {0, 100, 1000});
    SetMoney(1000);
    UpgradePurchaseZoneBehavior* a = UpgradeZone(A);
    UpgradePurchaseZoneBehavior* b = UpgradeZone(B);
    WalkTo({});
    ASSERT_EQ(player->BuyingPoints(), (std::vector<BuyingPoint*>{a, b}));
    ASSERT_TRUE(world->StepUntil([&] { return !payments.empty(); }, 64, kDt));

    ASSERT_EQ(payments.size(), 2u);
    EXPECT_EQ(payments[0].amount, 1);  // A first, and complete
    EXPECT_EQ(payments[1].amount, 2);  // then B in the same frame
    EXPECT_EQ(payments[0].frame, payments[1].frame);
    EXPECT_EQ(UpgradesController::GetUpgradeByType(A)->UpgradeLevel(), 1);
    EXPECT_EQ(player->BuyingPoints(), std::vector<BuyingPoint*>{b});
    EXPECT_EQ(b->AmountSpent(), 2);
    EXPECT_TRUE(b->IsSpending());

    world->Step(kDt);
    EXPECT_EQ(AmountsFrom(2), std::vector<std::int32_t>{2});  // only B from now on
    EXPECT_EQ(a->Save()->value, 0);                           // the completed zone's record is cleared
}

// A zone costing nothing completes in the first frame the player stands armed in it, money
// or not, and takes no money.
TEST_F(PurchaseZoneTest, AFreeStageCompletesInTheFirstArmedFrameWithOrWithoutMoney) {
    for (std::int32_t money : {0, 100}) {
        SCOPED_TRACE(money);
        const std::int32_t level = UpgradesController::GetUpgradeByType(A)->UpgradeLevel();
        SetPrices(A, {0, 0, 0, 0});
        SetMoney(money);
        UpgradePurchaseZoneBehavior* zone = UpgradeZone(A, {0, 0, 10.0f * static_cast<float>(level)});
        int bought = 0;
        zone->OnBought.Add([&bought] { ++bought; });
        payments.clear();
        WalkTo(zone->GetTransform()->Position());
        const double entered = zone->PlayerEnteredTime;
        ASSERT_TRUE(world->StepUntil([&] { return bought > 0; }, 64, kDt));
        EXPECT_GT(engine::Time::UnscaledTime() - entered, 0.5);
        EXPECT_LE(engine::Time::UnscaledTime() - entered, 0.5 + kDt);  // the first armed frame
        EXPECT_EQ(UpgradesController::GetUpgradeByType(A)->UpgradeLevel(), level + 1);
        EXPECT_EQ(Money(), money);
        EXPECT_TRUE(payments.empty());
        WalkTo(kOutside);
    }
}

// A price lowered to or below what was already paid completes the purchase at the next armed
// frame; the payment is kept, not forfeited, and no more money is taken.
TEST_F(PurchaseZoneTest, APriceLoweredToOrBelowThePaymentCompletesThePurchase) {
    for (std::int32_t lowered : {10, 20}) {
        SCOPED_TRACE(lowered);
        SetPrices(A, {0, 200, 200, 200, 200});
        UpgradesController::GetUpgradeByType(A)->SetUpgradeLevel(0);
        SetMoney(1000);
        UpgradePurchaseZoneBehavior* zone = UpgradeZone(A, {0, 0, static_cast<float>(lowered)});
        StandArmed(zone, zone->GetTransform()->Position());
        world->StepFrames(4, kDt);
        WalkTo(kOutside);
        ASSERT_EQ(zone->AmountSpent(), 20);  // 5 slices of 4

        SetPrices(A, {0, lowered, 200, 200, 200});
        UpgradesProgression::RedrawPrices();
        EXPECT_EQ(zone->AmountSpent(), 20);
        EXPECT_EQ(zone->amountText->GetText(), "0");
        const std::int32_t money = Money();
        StandArmed(zone, zone->GetTransform()->Position());
        EXPECT_EQ(UpgradesController::GetUpgradeByType(A)->UpgradeLevel(), 1);
        EXPECT_EQ(Money(), money);
        EXPECT_EQ(zone->Save()->value, 0);
        WalkTo(kOutside);
        zone->GetGameObject()->SetActive(false);
    }
}

// A half-paid zone keeps its payment over a restart of the game (a new scene over the same
// data folder) and shows the rest of the price; the completed purchase clears it.
TEST_F(PurchaseZoneTest, APartialPaymentSurvivesARestart) {
    SetPrices(A, {0, 200, 300});
    SetMoney(1000);
    UpgradePurchaseZoneBehavior* zone = UpgradeZone(A);
    StandArmed(zone);
    world->StepFrames(9, kDt);
    WalkTo(kOutside);
    ASSERT_EQ(zone->AmountSpent(), 40);

    Restart();
    SetPrices(A, {0, 200, 300});
    zone = UpgradeZone(A);
    EXPECT_EQ(zone->AmountSpent(), 40);
    EXPECT_EQ(zone->AmountLeft(), 160);
    EXPECT_EQ(zone->amountText->GetText(), "160");
    EXPECT_EQ(Money(), 960);

    StandArmed(zone);
    ASSERT_TRUE(world->StepUntil([] { return UpgradesController::GetUpgradeByType(A)->UpgradeLevel() == 1; }, 64, kDt));
    EXPECT_EQ(Money(), 800);
    WalkTo(kOutside);
    Restart();
    SetPrices(A, {0, 200, 300});
    zone = UpgradeZone(A);
    EXPECT_EQ(zone->AmountSpent(), 0);
    EXPECT_EQ(zone->cost, 300);
    EXPECT_EQ(UpgradesController::GetUpgradeByType(A)->UpgradeLevel(), 1);
}

// A zone that shows up under the standing player takes nothing until the player has left it
// and come back.
TEST_F(PurchaseZoneTest, AZoneRespawnedUnderThePlayerWaitsForAFreshEntry) {
    SetPrices(A, {0, 1, 100, 100});
    SetMoney(1000);
    UpgradePurchaseZoneBehavior* zone = MakeZone<UpgradePurchaseZoneBehavior>({});
    zone->Initialise(A);
    WalkTo({});
    zone->ActivateFromProgress();
    world->StepFrames(20, kDt);
    EXPECT_TRUE(zone->IsPlayerInPurchaseZone());
    EXPECT_TRUE(player->BuyingPoints().empty());
    EXPECT_TRUE(payments.empty());

    WalkTo(kOutside);
    StandArmed(zone);
    EXPECT_EQ(UpgradesController::GetUpgradeByType(A)->UpgradeLevel(), 1);
}

// Every authored field of the zones, the premium zone, the booth and the player reads from a
// scene file, references included.
TEST_F(PurchaseZoneTest, EveryAuthoredFieldReadsFromASceneFile) {
    RegisterEconomyComponents();
    RegisterPlayerTypes();
    auto r = engine::SceneLoader::LoadFromText(R"({"objects": [
        {"id": 1, "name": "Boat Zone", "layer": 8, "components": [
            {"type": "BoxCollider", "id": 2, "fields": {"size": [4, 1, 4]}},
            {"type": "Animator", "id": 3},
            {"type": "MultiUpgradePurchaseZoneBehavior", "fields": {
                "amountText": {"ref": 11}, "currencyRenderer": {"ref": 12}, "lockObject": {"ref": 13},
                "trigger": {"ref": 2}, "animator": {"ref": 3}, "fillImage": {"ref": 14},
                "moneyRVPosition": {"ref": 15}, "showPreview": false, "previewSpriteRenderer": {"ref": 16},
                "previewObject": {"ref": 17}, "previewShowingDistance": 15, "starsCanvas": {"ref": 18},
                "starsAmountText": {"ref": 19}}}],
         "children": [
            {"id": 10, "name": "Pad", "components": [
                {"type": "Canvas"}, {"type": "Text", "id": 11}, {"type": "Image", "id": 12},
                {"type": "PurchaseZoneAnimHelper", "fields": {"purchaseZone": {"ref": 1}}}]},
            {"id": 13, "name": "Padlock"},
            {"id": 20, "name": "Fill", "components": [{"type": "Image", "id": 14}]},
            {"id": 15, "name": "Money Can"},
            {"id": 17, "name": "Preview", "children": [
                {"id": 21, "name": "Picture", "components": [{"type": "SpriteRenderer", "id": 16}]}]},
            {"id": 18, "name": "Stars", "components": [{"type": "Text", "id": 19}]}]},
        {"id": 30, "name": "Premium Zone", "components": [
            {"type": "BoxCollider"}, {"type": "Animator", "id": 31}, {"type": "SpriteRenderer", "id": 32},
            {"type": "RewardedVideoPurchaseZoneBehaviour", "fields": {
                "previewAnimator": {"ref": 31}, "previewSpriteRenderer": {"ref": 32}}}]},
        {"id": 40, "name": "Booth", "components": [
            {"type": "Animator", "id": 41},
            {"type": "UpgradeBoothBehavior", "fields": {"mainAnimator": {"ref": 41}, "captainAnimator": {"ref": 43},
                "warningSignTransform": {"ref": 44}, "entrance": {"ref": 45}}}],
         "children": [
            {"name": "Captain", "components": [{"type": "Animator", "id": 43}]},
            {"id": 44, "name": "Sign"},
            {"name": "Entrance", "components": [{"type": "BoxCollider"},
                {"type": "PlayerUpgradeEntranceBehavior", "id": 45}]}]},
        {"name": "Plain Zone", "components": [{"type": "PurchaseZoneBehavior", "fields": {"cost": 75}}]},
        {"name": "Hero", "tag": "Player", "components": [
            {"type": "NavMeshAgent", "id": 51, "enabled": false, "fields": {"speed": 7, "acceleration": 30}},
            {"type": "PlayerBehavior", "fields": {"agent": {"ref": 51}, "storage": null}}]}
    ]})",
                                               "zones.json");
    ASSERT_TRUE(r.ok) << r.error;
    ASSERT_EQ(r.roots.size(), 5u);

    auto* boat = r.roots[0]->GetComponent<MultiUpgradePurchaseZoneBehavior>();
    ASSERT_NE(boat, nullptr);
    EXPECT_EQ(boat->trigger.Get(), r.roots[0]->GetComponent<engine::BoxCollider>());
    EXPECT_EQ(boat->animator.Get(), r.roots[0]->GetComponent<engine::Animator>());
    EXPECT_NE(boat->amountText.Get(), nullptr);
    EXPECT_NE(boat->currencyRenderer.Get(), nullptr);
    EXPECT_EQ(boat->lockObject->Name(), "Padlock");
    EXPECT_NE(boat->fillImage.Get(), nullptr);
    EXPECT_EQ(boat->moneyRVPosition->GetGameObject()->Name(), "Money Can");
    EXPECT_FALSE(boat->showPreview);
    EXPECT_EQ(boat->previewSpriteRenderer->GetGameObject()->Name(), "Picture");
    EXPECT_EQ(boat->previewObject->Name(), "Preview");
    EXPECT_FLOAT_EQ(boat->ShowingDistance(), 15.0f);
    EXPECT_EQ(boat->starsCanvas->Name(), "Stars");
    EXPECT_NE(boat->starsAmountText.Get(), nullptr);
    EXPECT_FALSE(boat->previewObject->ActiveSelf());  // hidden until the player comes near
    auto* relay = r.roots[0]->GetTransform()->Find("Pad")->GetGameObject()->GetComponent<PurchaseZoneAnimHelper>();
    ASSERT_NE(relay, nullptr);
    EXPECT_EQ(relay->purchaseZone.Get(), boat);

    auto* premium = r.roots[1]->GetComponent<RewardedVideoPurchaseZoneBehaviour>();
    ASSERT_NE(premium, nullptr);
    EXPECT_NE(premium->previewAnimator.Get(), nullptr);
    EXPECT_NE(premium->previewSpriteRenderer.Get(), nullptr);

    auto* booth = r.roots[2]->GetComponent<UpgradeBoothBehavior>();
    ASSERT_NE(booth, nullptr);
    EXPECT_FALSE(booth->mainAnimator->Enabled());  // off until the dock opens
    EXPECT_NE(booth->captainAnimator.Get(), nullptr);
    EXPECT_EQ(booth->warningSignTransform->GetGameObject()->Name(), "Sign");
    EXPECT_NE(booth->Entrance(), nullptr);

    EXPECT_EQ(r.roots[3]->GetComponent<PurchaseZoneBehavior>()->cost, 75);
    auto* hero = r.roots[4]->GetComponent<PlayerBehavior>();
    ASSERT_NE(hero, nullptr);
    EXPECT_FLOAT_EQ(hero->MaxSpeed(), 7.0f);
    EXPECT_FLOAT_EQ(hero->Acceleration(), 30.0f);
}

// A boat zone hands the paid stage over to the part choice: its record keeps the bought flag
// (so nothing more is paid) until the choice comes; the choice clears it and installs the
// chosen part before OnShipPartInstalled is raised. A second answer changes nothing.
TEST_F(PurchaseZoneTest, ABoatZoneKeepsItsPaymentUntilThePartIsChosen) {
    // The part choice keeps the zone's answer for later.
    struct HeldChoice final : IShipPartChoice {
        std::function<void(std::int32_t)> answer;
        void StartShipPartChoice(IMultiChoiceUpgrade&, std::function<void(std::int32_t)> a) override { answer = a; }
    } choice;
    test_support::Answering<IShipPartChoice> answering(choice);
    std::function<void(std::int32_t)>& answer = choice.answer;
    BaseUpgrade* boat = UpgradesController::GetUpgradeByType(Boat);
    SetMoney(100);
    auto* zone = MakeZone<MultiUpgradePurchaseZoneBehavior>({});
    zone->Initialise(Boat);
    zone->ActivateFromProgress();
    std::vector<std::int32_t> installedAt;
    zone->OnShipPartInstalled.Add([&] { installedAt.push_back(boat->UpgradeLevel()); });

    StandArmed(zone);
    ASSERT_TRUE(answer);
    EXPECT_TRUE(zone->IsBought());
    EXPECT_TRUE(player->BuyingPoints().empty());
    EXPECT_EQ(boat->UpgradeLevel(), 0);
    world->StepFrames(10, kDt);
    EXPECT_EQ(Money(), 99);

    answer(2);
    EXPECT_FALSE(zone->IsBought());
    EXPECT_EQ(zone->Save()->value, 0);
    EXPECT_EQ(boat->UpgradeLevel(), 1);
    EXPECT_EQ(zone->MultiChoiceUpgrade()->GetChoice(0), 2);
    EXPECT_EQ(installedAt, std::vector<std::int32_t>{1});
    answer(0);
    EXPECT_EQ(boat->UpgradeLevel(), 1);
    EXPECT_EQ(installedAt.size(), 1u);
}
