/*
 * Follows money through a stack: added or restored amounts are spread over layers of pooled bills,
 * a pick-up hands the bills to a burst and shows a text, and the boosted amount reaches the
 * currency counter half a second later or when the screen's icons land. Sound, analytics reports,
 * trigger zone and save key are checked along the way. Time moves only when a test steps the
 * world, so delays are exact in frames of 0.05 s. The services are static, so the fixture sets
 * them up in order before any stack exists and resets them afterwards.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/EngineModules.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Prefs.h"
#include "framework/audio/AudioController.h"
#include "framework/audio/AudioSettings.h"
#include "framework/core/Collaborator.h"
#include "framework/currencies/CurrenciesController.h"
#include "framework/currencies/CurrencyRegistration.h"
#include "framework/pool/Pool.h"
#include "framework/prefs/PrefsSettings.h"
#include "framework/save/SaveController.h"
#include "framework/save/StringHash.h"
#include "framework/tween/Tween.h"
#include "game/economy/IMoneyRewardAnimation.h"
#include "game/economy/MoneyStackBehaviour.h"
#include "game/economy/MoneyStackCredit.h"
#include "game/economy/MoneyStackExplosionBehavior.h"
#include "game/economy/MoneyStackRegistration.h"
#include "game/progression/IFloatingTexts.h"
#include "kits/oriel/OrielKit.h"
#include "kits/oriel/OrielKitStandIn.h"
#include "services/analytics/AnalyticsController.h"
#include "tests/support/MoneyCurrency.h"
#include "tests/support/TestFolder.h"
#include "tests/support/TestSave.h"

namespace fs = std::filesystem;
using namespace Brightwell;
using namespace Brightwell::HarborFalcon;
using engine::GameObject;
using engine::LogCapture;
using engine::Vector3;

namespace {

constexpr float kFrame = 0.05f;

// A game scene with the money currency and its floor bills, a save in the test's own folder,
// and the analytics kit ready at once. A fake of the HUD's floating texts records what a
// pick-up shows, and the real sound service plays its sound.
class MoneyStackTest : public ::testing::Test {
protected:
    MoneyStackTest() {
        dir = test_support::FreshTestFolder("moneystack");
        engine::DataFolder::Set(dir);
        engine::RegisterEngineComponents();
        RegisterCurrencyTypes();
        RegisterMoneyStackTypes();
        // A fixed seed makes whatever the bursts draw at random the same in each run.
        engine::Random::InitState(3);
        Tween::ResetState();
        world.CreateGameObject("Initialiser")->AddComponent<Tween>()->Init(64, 8, 8, false);
        world.SetClock(std::make_shared<engine::FixedWallClock>(1'700'000'000'000, 0));
        // The save has to be open before the currency starts and before a stack is given its key,
        // since both read their amounts from it.
        test_support::StartTestSave();
        CurrenciesController::ResetState();
        MoneyStackBehaviour::ResetState();
        AnalyticsController::ResetState();
        AnalyticsController::RegisterTypes();  // the stacks' reports reach analytics through its subscription
        kits::oriel::OrielKitConfig config;
        config.analyticsEnabled = false;
        config.initialization = kits::AnswerScript::NowWith(kits::AnswerOutcome::Success);
        kit = std::make_shared<kits::oriel::OrielKitStandIn>(config);
        kits::oriel::OrielKit::InstallAll(kit);

        billTemplate = world.CreateGameObject("Bill");
        // The template is only there to be copied; inactive, it is not a bill lying in the scene.
        billTemplate->SetActive(false);
        test_support::StartMoneyCurrency(world);
        auto pool = std::make_shared<Pool>(PoolSettings("Bill", PoolPrefab(billTemplate), 0, true));
        pool->Initialize();
        // Replaces the storage pool of a currency that has to be started by now, and comes before
        // the first stack, because stacks take their bills from here.
        CurrenciesController::GetCurrency(Currency::Type::Money)->storagePool = pool;

        floatingTexts.test = this;
        Collaborator<IFloatingTexts>::Register(&floatingTexts);

        // The pick-up sound is the sound settings' "moneyPickup" clip, long enough that each one
        // heard keeps a source of its own.
        engine::Prefs::ResetForTests(dir);
        prefs = std::make_unique<PrefsSettings>();
        prefs->Init();
        // Ten seconds of samples outlast the 0.8 s that the sound test steps through, so a source
        // started there is still playing when it is counted.
        engine::AudioClip::Add(std::make_shared<engine::AudioClip>(
            "pickup", 1, std::vector<float>(10 * engine::AudioClip::kSampleRate, 0.1f)));
        audioSettings.sounds.moneyPickup = "pickup";
        auto audio = std::make_unique<AudioController>();
        audio->Init(&audioSettings, world.CreateGameObject("Audio"));
        AudioController::SetInstance(std::move(audio));
    }
    ~MoneyStackTest() override {
        // The world is a member and is destroyed only after this body, so the services are reset
        // while the objects they work with still exist.
        AudioController::ResetState();
        PrefsSettings::ResetState();
        engine::Prefs::ResetForTests({});
        engine::AudioClip::ClearCache();
        MoneyStackBehaviour::ResetState();
        CurrenciesController::ResetState();
        AnalyticsController::ResetState();
        kits::oriel::OrielKit::Uninstall();
        SaveController::Reset();
        SaveController::SetWriteOptions({});
        Tween::ResetState();
        engine::DataFolder::Reset();
    }

    // Layer capacities as given, and a footprint of nx by nz bills.
    static std::shared_ptr<MoneyStackData> Layout(std::vector<std::int32_t> layers, int nx = 3, int nz = 4) {
        auto d = std::make_shared<MoneyStackData>();
        d->size = {static_cast<float>(nx), 1, static_cast<float>(nz)};
        // A bill covers one unit square, so the footprint holds exactly nx * nz slots, and each
        // layer lies 0.1 above the one below.
        d->moneyItemSize = {1, 0.1f, 1};
        d->layerValues = std::move(layers);
        return d;
    }
    // The save key is made from the name, so stacks in one test need different names or they would
    // share one saved amount. A negative saved amount leaves the save untouched; zero is written
    // like any other.
    MoneyStackBehaviour* Stack(std::shared_ptr<MoneyStackData> layout, const std::string& name = "Pier",
                               std::int32_t saved = -1) {
        GameObject* g = world.CreateGameObject(name);
        auto* stack = g->AddComponent<MoneyStackBehaviour>();
        stack->analyticsSourceID = name + " Money";
        stack->Init(engine::AssetRef<MoneyStackData>("layout", std::move(layout)));
        const std::int32_t key = MoneyStackBehaviour::GetMoneyStackHash(name, 1, 1, 1);
        // Has to be in the save before Init(key), which reads it and lays out the bills.
        if (saved >= 0) SaveController::GetSaveObject<SimpleIntSave>(key)->value = saved;
        stack->Init(key);
        return stack;
    }
    static std::vector<int> BillsPerLayer(const MoneyStackBehaviour& s) {
        std::vector<int> bills;
        for (const auto& layer : s.Layers()) bills.push_back(static_cast<int>(layer->GetItems().size()));
        return bills;
    }
    void Step(float seconds) {
        // The margin keeps float rounding from adding a frame: 0.45 s is 9 frames, even if the
        // nine summed steps end slightly below 0.45.
        for (float t = 0; t < seconds - 1e-4f; t += kFrame) world.Step(kFrame);
    }
    // Picks the money reports out of everything the kit has recorded, in the order they arrived.
    std::vector<kits::oriel::OrielKitCall> MoneyEvents() const {
        std::vector<kits::oriel::OrielKitCall> out;
        for (const auto& c : kit->Calls())
            if (c.method == "ResourceEvent") out.push_back(c);
        return out;
    }
    static std::int32_t Money() { return CurrenciesController::Get(Currency::Type::Money); }

    // The pick-up sounds heard so far.
    static int PickupSounds() {
        // Counts sources still playing, not sounds started, so the result is right only while no
        // clip has run out.
        int heard = 0;
        for (const auto& source : AudioController::ActiveSounds())
            if (const engine::AudioSource* s = source.Get(); s && s->IsPlaying() && s->Clip() == "pickup") ++heard;
        return heard;
    }

    // The HUD's floating texts: what a pick-up shows.
    struct FloatingTexts final : IFloatingTexts {
        MoneyStackTest* test = nullptr;
        void SpawnFloatingText(std::int32_t style, const std::string& text, Vector3) override {
            test->texts.push_back(text);
            test->styles.push_back(style);
        }
    } floatingTexts;
    engine::World world;
    fs::path dir;
    std::shared_ptr<kits::oriel::OrielKitStandIn> kit;
    GameObject* billTemplate = nullptr;
    std::vector<std::string> texts;
    std::vector<std::int32_t> styles;
    std::unique_ptr<PrefsSettings> prefs;
    AudioSettings audioSettings;
};

struct LayerCase {
    // Serves as the trace text and as the stack's name, and through it as the save key, so each
    // row needs its own.
    const char* name;
    std::vector<std::int32_t> amounts;  // added one after the other, or the saved amount alone
    std::vector<int> bills;             // shown per layer, bottom first
};

}  // namespace

// Capacities 120, 120, 240 on a 3 x 4 grid: a bill of layer 0 or 1 is 10, one of layer 2 is 20.
TEST_F(MoneyStackTest, AddedMoneyShowsOneBillPerStartedSlotAndAFullLayerOpensTheNext) {
    // A started slot shows a whole bill: 55 / 10 = 5.5 gives 6. In the second row 55 + 70 = 125
    // fills layer 0 with 120 and leaves 5, one bill on layer 1. After 240 the lower two layers are
    // full, and 70 / 20 = 3.5 gives 4 bills on layer 2.
    const std::vector<LayerCase> cases = {
        {"55 shows 6 bills", {55}, {6}},
        {"70 more fills layer 0 and shows 1 bill on layer 1", {55, 70}, {12, 1}},
        {"exactly 120 opens an empty layer on top", {120}, {12, 0}},
        {"in two parts that end exactly on the capacity", {100, 20}, {12, 0}},
        {"a bill of layer 2 stands for 20", {240, 70}, {12, 12, 4}},
        {"money beyond the last authored layer stays in it", {480, 1000}, {12, 12, 12}},
    };
    for (const LayerCase& c : cases) {
        SCOPED_TRACE(c.name);
        MoneyStackBehaviour* stack = Stack(Layout({120, 120, 240}), c.name);
        std::int32_t total = 0;
        for (std::int32_t a : c.amounts) {
            stack->AddMoney(a);
            total += a;
        }
        EXPECT_EQ(BillsPerLayer(*stack), c.bills);
        EXPECT_EQ(stack->Amount(), total);
        // Money that no bill shows still has to be in a layer: in the last row the top layer holds
        // 240 + 1000 = 1240 behind its 12 bills.
        std::int32_t inLayers = 0;
        for (const auto& layer : stack->Layers()) inLayers += layer->Amount();
        EXPECT_EQ(inLayers, total);
    }
}

TEST_F(MoneyStackTest, ARestoredStackIsLaidOutWithoutAnEmptyLayerOnTop) {
    // Differs from adding money live at the exact capacities: a restored 120 gives {12}, where an
    // added 120 gives {12, 0}.
    const std::vector<LayerCase> cases = {
        {"nothing saved: one empty layer", {0}, {0}},
        {"55", {55}, {6}},
        {"exactly 120: the full layer 0 and no layer 1", {120}, {12}},
        {"125", {125}, {12, 1}},
        {"exactly two layers", {240}, {12, 12}},
        {"all three and more", {2000}, {12, 12, 12}},
    };
    for (const LayerCase& c : cases) {
        SCOPED_TRACE(c.name);
        MoneyStackBehaviour* stack = Stack(Layout({120, 120, 240}), c.name, c.amounts[0]);
        EXPECT_EQ(BillsPerLayer(*stack), c.bills);
        EXPECT_EQ(stack->Amount(), c.amounts[0]);
    }
    // The next addition to an exactly full restored layer opens the next one.
    MoneyStackBehaviour* stack = Stack(Layout({120, 120, 240}), "Next", 120);
    // Layer 0 has no room left, so all 5 go to the layer opened now and show as one bill there.
    stack->AddMoney(5);
    EXPECT_EQ(BillsPerLayer(*stack), (std::vector<int>{12, 1}));
}

// Slots fill along x first, then z, one bill height per layer, each bill parented to the stack.
TEST_F(MoneyStackTest, BillsComeFromTheCurrencysPoolAndSitInTheirSlots) {
    // 130 fills layer 0 with 120 and leaves 10, one bill, for layer 1.
    MoneyStackBehaviour* stack = Stack(Layout({120, 120}), "Pier", 130);
    const auto& layer0 = *stack->Layers()[0];
    const auto& layer1 = *stack->Layers()[1];
    EXPECT_FLOAT_EQ(layer0.SlotCost(), 10.0f);
    const std::vector<GameObject*> bills = layer0.GetItems();
    ASSERT_EQ(bills.size(), 12u);
    auto at = [](const GameObject* g) { return g->GetTransform()->LocalPosition(); };
    EXPECT_EQ(bills[0]->GetTransform()->Parent(), stack->GetTransform());
    EXPECT_TRUE(bills[0]->ActiveSelf());
    // The grid is centred on the stack: 3 bills along x sit at -1, 0 and 1, and 4 along z at -1.5,
    // -0.5, 0.5 and 1.5. The height is the middle of a bill 0.1 thick, so 0.05 on layer 0 and 0.15
    // on layer 1.
    EXPECT_NEAR(at(bills[0]).x, -1.0f, 1e-5f);
    EXPECT_NEAR(at(bills[0]).y, 0.05f, 1e-5f);
    EXPECT_NEAR(at(bills[0]).z, -1.5f, 1e-5f);
    EXPECT_NEAR(at(bills[1]).x, 0.0f, 1e-5f);   // along x first
    EXPECT_NEAR(at(bills[3]).z, -0.5f, 1e-5f);  // then the next row
    EXPECT_NEAR(at(layer1.GetItems()[0]).y, 0.15f, 1e-5f);
    Pool* pool = CurrenciesController::GetCurrency(Currency::Type::Money)->storagePool.get();
    // 12 bills and 1 more, with no spares: the pool grows only as bills are asked for.
    EXPECT_EQ(pool->PooledObjects().size(), 13u);
}

TEST_F(MoneyStackTest, APickUpCreditsTheBoostedAmountHalfASecondLaterAndClearsTheStack) {
    MoneyStackBehaviour* stack = Stack(Layout({120, 120, 240}), "Pier", 7);
    MoneyStackBehaviour::SetBoostIncomeMultiplier(1.5f);
    int pickedUp = 0;
    stack->OnMoneyPickedUp += [&] { ++pickedUp; };
    // Copied before the pick-up, because the layer gives its bills away and the test still has to
    // follow this one.
    const std::vector<GameObject*> bills = stack->Layers()[0]->GetItems();
    ASSERT_EQ(bills.size(), 1u);

    stack->PickMoney(false);
    EXPECT_EQ(texts, (std::vector<std::string>{"+10"}));  // 7 x 1.5 = 10.5, truncated
    EXPECT_EQ(styles[0], GetLegacyHash("Money"));
    EXPECT_EQ(stack->Amount(), 0);
    EXPECT_EQ(pickedUp, 1);
    EXPECT_TRUE(bills[0]->ActiveSelf());  // handed to the burst, in the air
    EXPECT_EQ(stack->Explosion()->InFlight(), 1);
    // One empty layer remains, the same state as a stack with nothing saved, so money can be added
    // again at once.
    EXPECT_EQ(BillsPerLayer(*stack), (std::vector<int>{0}));
    EXPECT_EQ(Money(), 0);
    // Nine frames end just before the half second, and the two after them reach 0.55 s, so the
    // credit is pinned between the two checks.
    Step(0.45f);
    EXPECT_EQ(Money(), 0);
    Step(0.1f);
    EXPECT_FALSE(bills[0]->ActiveSelf());  // the burst is over: back in the pool
    EXPECT_EQ(Money(), 10);
    EXPECT_EQ(MoneyStackCredit::Pending(), 0);
}

TEST_F(MoneyStackTest, NothingHappensForAnEmptyStackOrASecondRequestWhileAPickUpRuns) {
    MoneyStackBehaviour* empty = Stack(Layout({120}), "Empty");
    empty->PickMoney(false);
    // Also covers the 1.5 s after which a pick-up would be reported, so a late report of nothing
    // would show.
    Step(2.0f);
    EXPECT_TRUE(texts.empty());
    EXPECT_EQ(PickupSounds(), 0);
    EXPECT_TRUE(MoneyEvents().empty());

    // Three layers of 10 bills: the pick-up waits a frame after each layer.
    MoneyStackBehaviour* stack = Stack(Layout({100, 100, 100}, 5, 2), "Big", 300);
    stack->PickMoney(false);
    // The tenth burst at the end of the first layer made the pick-up wait for a frame, so it is
    // still running when the next two requests arrive. Both have to be dropped, or the 300 would
    // be shown or paid twice.
    EXPECT_TRUE(stack->IsPickingUpMoney());
    stack->PickMoney(true);
    stack->OnTriggerEnter(nullptr);
    // Long enough for three waiting frames and the half second to the credit, 0.65 s together.
    Step(1.0f);
    EXPECT_EQ(texts, (std::vector<std::string>{"+300"}));
    EXPECT_EQ(Money(), 300);
}

// A pick-up spreads its bursts over frames: one frame each time the burst count reaches a
// multiple of 10 at a layer's end.
TEST_F(MoneyStackTest, LargeStacksAreCollectedOverFramesLayerByLayer) {
    struct Case {
        const char* name;
        std::vector<std::int32_t> layers;
        int nx, nz;
        std::int32_t saved;
        // Frames until the floating text appears, which ends the collecting; the counter itself
        // changes half a second later.
        int framesToCredit;
    };
    // The top layer goes first, and the count runs on through the layers. 300 gives 10, 20 and 30
    // at the three ends and so three waits; 150 gives 5 and then 15, and a single layer of 250
    // gives 25, so neither waits.
    const std::vector<Case> cases = {
        {"25 bills in one layer credit in the same frame", {250}, 5, 5, 250, 0},
        {"three layers of 10 bills credit three frames later", {100, 100, 100}, 5, 2, 300, 3},
        {"two full layers of 10 wait after each", {100, 100}, 5, 2, 200, 2},
        {"5 bills over 10 never reach a multiple of 10: no wait", {100, 100}, 5, 2, 150, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The list belongs to the fixture and would still hold the previous row's text, which
        // would end the loop below at once.
        texts.clear();
        MoneyStackBehaviour* stack = Stack(Layout(c.layers, c.nx, c.nz), c.name, c.saved);
        stack->PickMoney(false);
        int frames = 0;
        // The limit turns a pick-up that never finishes into a failed check instead of an endless
        // loop.
        while (texts.empty() && frames < 10) {
            world.Step(kFrame);
            ++frames;
        }
        EXPECT_EQ(frames, c.framesToCredit);
        EXPECT_EQ(stack->BillCount(), 0);
    }
}

TEST_F(MoneyStackTest, PickUpsLessThanTwoSecondsApartAreReportedTogetherPerStack) {
    MoneyStackBehaviour* a = Stack(Layout({120}), "PierA", 20);
    MoneyStackBehaviour* b = Stack(Layout({120}), "PierB", 5);
    a->PickMoney(false);
    b->PickMoney(false);
    Step(1.0f);
    a->AddMoney(30);
    // Comes 1 s after the first pick-up, before its report is due, and starts the wait of 1.5 s
    // again: A now reports at 2.5 s instead of 1.5 s.
    a->PickMoney(false);
    // Stops at 2.4 s, after B's report at 1.5 s and just before A's. The next 0.2 s pass 2.5 s and
    // bring A's single report of 20 + 30 = 50.
    Step(1.4f);
    const size_t onlyB = MoneyEvents().size();
    EXPECT_EQ(onlyB, 1u);  // B's own report, 1.5 s after its pick-up
    Step(0.2f);
    const auto events = MoneyEvents();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].args, (std::vector<std::string>{"source", "Money", "5", "PierB Money", "0"}));
    EXPECT_EQ(events[1].args, (std::vector<std::string>{"source", "Money", "50", "PierA Money", "0"}));
    // The sum is cleared once it has been reported, so the next report does not count it again.
    EXPECT_EQ(a->TempPickedAmount(), 0);
}

TEST_F(MoneyStackTest, ThePickUpSoundPlaysAtMostOnceIn0_4Seconds) {
    MoneyStackBehaviour* stack = Stack(Layout({120}), "Pier", 10);
    stack->PickMoney(false);
    // Only 0.3 s after the first sound, so the next pick-up is silent. The third comes 0.8 s after
    // the first sound and is heard again.
    Step(0.3f);
    stack->AddMoney(10);
    stack->PickMoney(false);
    EXPECT_EQ(PickupSounds(), 1);
    Step(0.5f);
    stack->AddMoney(10);
    stack->PickMoney(false);
    EXPECT_EQ(PickupSounds(), 2);
    // The limit concerns the sound alone: the silent pick-up still shows its text.
    EXPECT_EQ(texts.size(), 3u);
}

// The first dock's guide step listens to every trigger entry, of any stack.
TEST_F(MoneyStackTest, EveryTriggerEntryIsAnnouncedWithItsStack) {
    MoneyStackBehaviour* a = Stack(Layout({120}), "PierA");
    MoneyStackBehaviour* b = Stack(Layout({120}), "PierB");
    std::vector<MoneyStackBehaviour*> entered;
    Connection listening =
        MoneyStackBehaviour::OnPlayerEntered.Connect([&](MoneyStackBehaviour& s) { entered.push_back(&s); });
    // Both stacks are empty here, so an entry is announced whether or not there is anything to
    // collect. Leaving the zone is not announced, but coming back is.
    a->OnTriggerEnter(nullptr);
    a->OnTriggerExit(nullptr);
    a->OnTriggerEnter(nullptr);
    b->OnTriggerEnter(nullptr);
    EXPECT_EQ(entered, (std::vector<MoneyStackBehaviour*>{a, a, b}));
}

TEST_F(MoneyStackTest, APlayerStandingOnTheStackCollectsNewMoneyInTheNextFrame) {
    MoneyStackBehaviour* stack = Stack(Layout({120}), "Pier");
    stack->OnTriggerEnter(nullptr);
    EXPECT_TRUE(stack->IsPlayerInZone());
    world.Step(kFrame);
    // The amount is there as soon as the call returns, but collecting waits for the stack's own
    // frame, which is why 40 is still read before the step.
    stack->AddMoney(40, {3, 0, 3});  // a customer pays
    EXPECT_EQ(stack->Amount(), 40);
    world.Step(kFrame);
    EXPECT_EQ(stack->Amount(), 0);
    EXPECT_EQ(texts, (std::vector<std::string>{"+40"}));
    stack->OnTriggerExit(nullptr);
    // With the player gone from the zone, added money has to stay, however many frames pass.
    stack->AddMoney(40);
    Step(0.5f);
    EXPECT_EQ(stack->Amount(), 40);
}

TEST_F(MoneyStackTest, TheCollectAllButtonCreditsWhenTheScreensIconsLand) {
    struct Flight final : IMoneyRewardAnimation {
        std::function<void()> landed;
        std::int32_t count = 0;
        void PlayMoneyRewardAnimation(std::function<void()> done, std::int32_t n) override {
            landed = std::move(done);
            count = n;
        }
    } flight;
    Collaborator<IMoneyRewardAnimation>::Register(&flight);
    // References, because the fake fills both fields only when PickMoney calls it; copies taken
    // here would stay empty.
    std::function<void()>& landed = flight.landed;
    const std::int32_t& count = flight.count;
    MoneyStackBehaviour* stack = Stack(Layout({120}), "Pier", 60);
    stack->PickMoney(true);
    EXPECT_EQ(count, 60);
    // Twice the half second of a normal pick-up: here only the landing pays, not the time.
    Step(1.0f);
    EXPECT_EQ(Money(), 0);
    ASSERT_TRUE(landed);
    landed();
    EXPECT_EQ(Money(), 60);
    landed();  // a completion that runs twice credits once
    EXPECT_EQ(Money(), 60);
}

TEST_F(MoneyStackTest, TheSaveKeyIsTheHashOfTheStacksPlace) {
    // The hashed text is what ties a saved amount to its stack. If its format changed, existing
    // saves would no longer be found under the new key. The middle argument differs from the
    // others to show that it lands after the D.
    EXPECT_EQ(MoneyStackBehaviour::GetMoneyStackHash("Pier 2", 1, 2, 1), GetLegacyHash("Pier 2_L1_D2_N1:moneyStack"));
    EXPECT_EQ(MoneyStackBehaviour::GetFishingMoneyStackHash(2), GetLegacyHash("fishing_L2_D1_N1:moneyStack"));
    MoneyStackBehaviour* stack = Stack(Layout({120}), "Pier");
    stack->AddMoney(33);
    // Read without saving first: adding money updates the stack's save object directly, so any
    // later save holds the right amount.
    EXPECT_EQ(
        SaveController::GetSaveObject<SimpleIntSave>(MoneyStackBehaviour::GetMoneyStackHash("Pier", 1, 1, 1))->value,
        33);
}

// Bad layout data is logged; the amount stays exact even when no bill can be shown.
TEST_F(MoneyStackTest, WithoutBillsOrLayerValuesTheAmountStaysExact) {
    // Without a storage pool no bill can be made, which together with the empty layout leaves the
    // stack nothing to show.
    CurrenciesController::GetCurrency(Currency::Type::Money)->storagePool = nullptr;
    LogCapture log;
    MoneyStackBehaviour* stack = Stack(Layout({}), "Bare");
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 1);  // the empty layer values
    stack->AddMoney(500);
    stack->AddMoney(700);
    EXPECT_EQ(stack->Amount(), 1200);
    EXPECT_EQ(stack->BillCount(), 0);
    // Two additions found no bill, but the error is logged for the first only, so a busy stack
    // does not flood the log.
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 2);  // no bill, once
    // The credit comes from the amount and not from the bills, so a stack that shows nothing still
    // pays in full.
    stack->PickMoney(false);
    Step(0.6f);
    EXPECT_EQ(Money(), 1200);
}
