/*
 * Exercises the machine that turns fish from an input pile into cans in an output pile, one fish
 * at a time, with time driven by hand through world steps. Machine builds and wires a converter in
 * code and initialises it; the tests then fill the piles, step the world and compare counts,
 * scales, bar and lever with the elapsed time. The first step after filling normally only takes a
 * fish, and its conversion time runs from the next one. Other tests load the authored templates or
 * drive the bounce helper without a hand-built machine.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Instantiate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/reflect/Assets.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/economy/ChaoticPilePositionsData.h"
#include "game/economy/EntityStorageExtractorBehavior.h"
#include "game/economy/ResourceManager.h"
#include "game/economy/ResourcePileBehavior.h"
#include "game/economy/ResourcePileChaoticBehavior.h"
#include "game/economy/ResourcePileChaoticQueueBehavior.h"
#include "game/economy/ResourcePileExtractorBehavior.h"
#include "game/port/ConverterBehavior.h"
#include "game/port/ConverterRegistration.h"
#include "game/port/ConverterUpgrade.h"
#include "tests/support/EconomyTest.h"
#include "tests/support/PileLayouts.h"

using namespace Brightwell;
using namespace Brightwell::HarborFalcon;
using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;
using test_support::ColumnPositions;

namespace {

// A 2 s conversion takes 8 of these frames, so Frames(4) after the fish is taken stops half way
// through it.
constexpr float kFrame = 0.25f;  // exact in binary, so conversion times land on frames

// The cap has to stay above the longest step used here, 5 s; a lower one would cut that frame
// short and fewer fish would be finished in it.
engine::WorldSettings LongFrames() {
    engine::WorldSettings s;
    s.maximumDeltaTime = 10.0f;  // a long frame stays long
    return s;
}

class ConverterTest : public test_support::EconomyTest {
protected:
    ConverterTest() : EconomyTest(5, LongFrames()) {}
    void SetUp() override {
        EconomyTest::SetUp();
        RegisterConverterTypes();
    }
    void TearDown() override {
        EconomyTest::TearDown();
        engine::Assets::Clear();
    }

    // A machine built by hand: an input column, a chaotic output of `outCapacity` places, a
    // lever, the progress display and the full sign.
    ConverterBehavior* Machine(float duration, int inCapacity = 8, int outCapacity = 20, int perResult = 1) {
        // The converter is given the address of this one fixture member, so a second machine
        // shares it with the first. Tests that build several machines destroy one before making
        // the next.
        stage.ingredientConvertDuration = duration;
        // The batch stays open until the references are set, and Init comes only after it is
        // closed.
        world.BeginBatch();
        GameObject* root = world.CreateGameObject("Converter");
        auto* c = root->AddComponent<ConverterBehavior>();
        c->ingridientsPerResult = perResult;
        auto* in =
            world.CreateGameObject("Input", root->GetTransform())->AddComponent<ResourcePileChaoticQueueBehavior>();
        in->positionData = engine::AssetRef<ChaoticPilePositionsData>("", ColumnPositions(inCapacity));
        in->isFish = true;
        auto* out = world.CreateGameObject("Output", root->GetTransform())->AddComponent<ResourcePileChaoticBehavior>();
        // The number of positions is the pile's capacity: with three of them the machine stops
        // after its third can.
        out->positionData = engine::AssetRef<ChaoticPilePositionsData>("", ColumnPositions(outCapacity));
        c->inStorage = in;
        c->outStorage = out;
        c->lever = world.CreateGameObject("Lever", root->GetTransform())->GetTransform();
        GameObject* middle = world.CreateGameObject("Middle", root->GetTransform());
        middle->GetTransform()->SetPosition({3, 1, 0});
        c->middlePoint = middle->GetTransform();
        GameObject* place = world.CreateGameObject("Extractor Position", root->GetTransform());
        // The zone is created at a different place on purpose, so that finding it here shows that
        // Init moved it.
        place->GetTransform()->SetPosition({-4, 0, 2});
        c->extractorPosition = place->GetTransform();
        GameObject* display = world.CreateGameObject("Display", root->GetTransform());
        c->canvas = display->AddComponent<engine::Canvas>();
        c->canvasGroup = display->AddComponent<engine::CanvasGroup>();
        c->fillbar = world.CreateGameObject("Bar", display->GetTransform())->AddComponent<engine::Image>();
        GameObject* sign = world.CreateGameObject("Full Sign", root->GetTransform());
        c->fullIndicator.indicatorCanvas = sign->AddComponent<engine::Canvas>();
        c->fullIndicator.text = world.CreateGameObject("Text", sign->GetTransform())->AddComponent<engine::Text>();
        // Hidden at the start, so a sign that is on later was switched on by the converter.
        c->fullIndicator.indicatorCanvas->SetEnabled(false);
        c->converterCounter = engine::AssetRef<IntVariable>("", counter);
        // Has no parent, so it is not destroyed along with the machine. The next call to Machine
        // makes a new one and points zone at that.
        GameObject* zoneObject = world.CreateGameObject("Drop Off");
        zoneObject->AddComponent<engine::BoxCollider>();
        zone = zoneObject->AddComponent<EntityStorageExtractorBehavior>();
        world.EndBatch();
        c->Init(zone, ResourceType::Fish_1, ResourceType::Fish_1_Can, &stage);
        return c;
    }

    // ASSERT_TRUE leaves only this helper, not the test that called it, so a pile too small for
    // count would let the test go on with fewer fish.
    static void AddFish(ConverterBehavior* c, int count, ResourceType type = ResourceType::Fish_1) {
        for (int i = 0; i < count; ++i) ASSERT_TRUE(c->inStorage->StoreInstant(ResourceManager::GetResource(type)));
    }
    static void AddCans(ConverterBehavior* c, int count, ResourceType type = ResourceType::Fish_1_Can) {
        for (int i = 0; i < count; ++i) ASSERT_TRUE(c->outStorage->StoreInstant(ResourceManager::GetResource(type)));
    }
    // Compares whole rotations, since different Euler angles can describe the same one. Half a
    // degree of tolerance absorbs rounding.
    static bool LeverIs(const ConverterBehavior* c, float angle) {
        return Quaternion::Angle(c->lever->LocalRotation(), Quaternion::Euler(angle, 0, 0)) < 0.5f;
    }
    void Frames(int n) { world.StepFrames(n, kFrame); }

    ConverterUpgradeStage stage;
    // Shared with the converter, so a test reads what the machine wrote. It counts cans and not
    // fish: with two fish per can it is 1 after the first pair.
    std::shared_ptr<IntVariable> counter = std::make_shared<IntVariable>();
    // Null until Machine has run in the test.
    EntityStorageExtractorBehavior* zone = nullptr;
};

}  // namespace

TEST_F(ConverterTest, InitFeedsTheDropOffZoneIntoTheInputAndMovesItToItsPlace) {
    ConverterBehavior* c = Machine(2.0f);
    ASSERT_EQ(zone->DestinationStorages().size(), 1u);
    EXPECT_EQ(zone->DestinationStorages()[0].Get(), c->inStorage.Get());
    EXPECT_EQ(zone->GetTransform()->Position(), (Vector3{-4, 0, 2}));
    EXPECT_EQ(c->PlayerExtractor(), zone);
    EXPECT_FALSE(c->canvas->Enabled());
    EXPECT_EQ(c->inStorage->RequiredResource(), ResourceType::Fish_1);
    EXPECT_EQ(c->outStorage->RequiredResource(), ResourceType::Fish_1_Can);
    EXPECT_EQ(c->outType, ResourceType::Fish_1_Can);
    EXPECT_FLOAT_EQ(c->IngridientConversionDuration(), 2.0f);
    EXPECT_EQ(c->UpgradeStage(), &stage);
}

// Conversion time 2 s, five fish, room for three cans: cans at 2, 4 and 6 s, then the machine
// waits with two fish until a can is taken away.
TEST_F(ConverterTest, AFullOutputPausesTheMachineUntilACanIsTaken) {
    ConverterBehavior* c = Machine(2.0f, 8, 3);
    AddFish(c, 5);
    // This step takes the first fish but does not advance it, so start is the moment its
    // conversion begins.
    world.Step(kFrame);
    ASSERT_TRUE(c->IsConverting());
    const double start = engine::Time::TimeAsDouble();
    EXPECT_TRUE(c->canvas->Enabled());
    std::vector<double> cansAt;
    int seen = 0;
    // Forty frames are 10 s, enough for all five fish at 2 s each, so a list of only three times
    // shows that the machine really stopped.
    for (int i = 0; i < 40; ++i) {
        world.Step(kFrame);
        if (c->OutStorageCount() != seen) {
            seen = c->OutStorageCount();
            cansAt.push_back(engine::Time::TimeAsDouble() - start);
        }
    }
    // Exact comparison works because the times are sums of quarter seconds: 2.0 is 8 frames.
    EXPECT_EQ(cansAt, (std::vector<double>{2.0, 4.0, 6.0}));
    EXPECT_EQ(counter->Value(), 3);
    EXPECT_FALSE(c->IsConverting());
    // Five fish less three converted. The machine takes no fish while the output has no room, so
    // both are still in the pile and none is held inside.
    EXPECT_EQ(c->InStorageCount(), 2);
    EXPECT_EQ(c->WithdrawnIngridient(), nullptr);
    EXPECT_TRUE(LeverIs(c, 0));
    EXPECT_FALSE(c->canvas->Enabled());
    EXPECT_FLOAT_EQ(c->canvasGroup->Alpha(), 0.0f);
    EXPECT_FALSE(c->fullIndicator.IsActive());  // the output is full, not the input

    ResourceBehavior* taken = c->outStorage->WithdrawFromTop();
    ASSERT_NE(taken, nullptr);
    taken->ReturnToPool();
    world.Step(kFrame);
    EXPECT_TRUE(c->IsConverting());
    // One of the two fish was taken in the very frame that followed the free place.
    EXPECT_EQ(c->InStorageCount(), 1);
    // The lever is looked at half a second later, to give it time to come down.
    Frames(2);
    EXPECT_TRUE(LeverIs(c, ConverterBehavior::LEVER_DOWN_ANGLE));
}

// A 5 s frame with 2 s per fish: two fish done in that frame, the third half shrunk.
TEST_F(ConverterTest, ALongFrameFinishesSeveralFishAndLeavesTheNextPartlyDone) {
    ConverterBehavior* c = Machine(2.0f);
    AddFish(c, 5);
    world.Step(kFrame);
    // The time left over from one fish goes to the next: 5 s is 2 + 2 + 1, so the third has had 1
    // s of its 2 s. Its scale and the bar both run from 1 to 0 and stand at 1 - 1/2 = 0.5.
    world.Step(5.0f);
    EXPECT_EQ(c->OutStorageCount(), 2);
    // Five less two finished and one in the machine.
    EXPECT_EQ(c->InStorageCount(), 2);
    ResourceBehavior* third = c->WithdrawnIngridient();
    ASSERT_NE(third, nullptr);
    EXPECT_NEAR(third->GetTransform()->LocalScale().x, 0.5f, 1e-4f);
    EXPECT_NEAR(c->fillbar->FillAmount(), 0.5f, 1e-4f);
}

TEST_F(ConverterTest, ARushMakesEveryFishQuickAndItsEndBringsBackTheStageTimeForTheFishInProgress) {
    ConverterBehavior* c = Machine(2.0f, 12);
    AddFish(c, 10);
    world.Step(kFrame);
    Frames(4);  // the first fish is half done
    c->SetCustomConversionSpeed(0.02f);
    EXPECT_FLOAT_EQ(c->IngridientConversionDuration(), 0.02f);
    // At 0.02 s a fish, ten need at most 0.2 s, which fits in this one 0.25 s frame even with the
    // first already half done.
    world.Step(kFrame);
    EXPECT_EQ(c->OutStorageCount(), 10);

    // Small frames, so that a rushed fish can be caught half way.
    constexpr float small = 1.0f / 64;
    AddFish(c, 1);
    // The first small step takes the fish and the second advances it by 1/64 s, about 0.0156 s.
    // That is still under the rushed 0.02 s, so the fish is in progress when the rush ends.
    world.Step(small);
    world.Step(small);
    ASSERT_NE(c->WithdrawnIngridient(), nullptr);
    // One small step back is the moment the fish was taken.
    const double start = engine::Time::TimeAsDouble() - small;
    c->RestoreOriginalConversionSpeed();
    EXPECT_FLOAT_EQ(c->IngridientConversionDuration(), 2.0f);
    // The seconds already spent are kept, not the share of the work done: about 78% of the rushed
    // time was over, yet the can comes exactly 2 s after the fish was taken. The limit of 400
    // steps is 6.25 s, so a stuck machine fails here and does not hang the test.
    ASSERT_TRUE(world.StepUntil([&] { return c->OutStorageCount() == 11; }, 400, small));
    EXPECT_DOUBLE_EQ(engine::Time::TimeAsDouble() - start, 2.0);
}

// The full sign shows while the input is full, whatever the output holds.
TEST_F(ConverterTest, TheFullSignFollowsTheInputOnly) {
    struct Case {
        int fish;
        bool expectSign;
    };
    // The input has four places, so 4 is full and 3 is the nearest case that is not.
    for (const Case& k : std::vector<Case>{{4, true}, {3, false}, {0, false}}) {
        SCOPED_TRACE(k.fish);
        ConverterBehavior* c = Machine(2.0f, 4, 1);
        AddCans(c, 1);  // a full output keeps the fish in the input
        AddFish(c, k.fish);
        // Half a second is enough for the sign to finish fading in, which the alpha check below
        // relies on.
        Frames(2);
        EXPECT_EQ(c->fullIndicator.IsActive(), k.expectSign);
        EXPECT_EQ(c->fullIndicator.indicatorCanvas->Enabled(), k.expectSign);
        if (k.expectSign) {
            EXPECT_FLOAT_EQ(c->fullIndicator.text->Alpha(), 1.0f);  // faded in
        }
        world.DestroyImmediate(c->GetGameObject());
    }
}

TEST_F(ConverterTest, TheFullSignFadesOutOnceAFishLeavesTheInput) {
    ConverterBehavior* c = Machine(2.0f, 4, 1);
    AddCans(c, 1);
    AddFish(c, 4);
    Frames(2);
    ASSERT_TRUE(c->fullIndicator.IsActive());
    // Taken by hand, because the full output keeps the machine from taking one itself.
    c->inStorage->WithdrawFromTop()->ReturnToPool();
    world.Step(kFrame);
    EXPECT_FALSE(c->fullIndicator.IsActive());
    // The sign counts as inactive from the next frame, but its canvas stays on for the fade, so it
    // is checked only after these two frames.
    Frames(2);
    EXPECT_FALSE(c->fullIndicator.indicatorCanvas->Enabled());
}

// Two fish a can: the bar runs from full to half over the first fish and on to empty over
// the second; one can and one count per pair.
TEST_F(ConverterTest, SeveralFishPerCanShareTheBarAndMakeOneCan) {
    // The 2 s are for one fish, so a can takes 4 s or 16 frames, and one fish is worth half the
    // bar.
    ConverterBehavior* c = Machine(2.0f, 8, 20, 2);
    AddFish(c, 4);
    world.Step(kFrame);
    Frames(4);
    // Half of the first fish is a quarter of the pair: 1 - 0.25 = 0.75.
    EXPECT_NEAR(c->fillbar->FillAmount(), 0.75f, 1e-4f);
    Frames(4);
    EXPECT_EQ(c->OutStorageCount(), 0);
    // The first fish is used up, but it is only counted towards the pair; no can appears yet.
    EXPECT_EQ(c->IngridientsCollected(), 1);
    Frames(4);
    // One and a half of two fish are done: 1 - 0.75 = 0.25.
    EXPECT_NEAR(c->fillbar->FillAmount(), 0.25f, 1e-4f);
    Frames(4);
    EXPECT_EQ(c->OutStorageCount(), 1);
    // Finishing the pair sets the count back to 0, so the next can needs two fresh fish.
    EXPECT_EQ(c->IngridientsCollected(), 0);
    EXPECT_EQ(counter->Value(), 1);
    Frames(16);
    EXPECT_EQ(c->OutStorageCount(), 2);
    EXPECT_EQ(counter->Value(), 2);
}

// A fish that needs no time is done as soon as it is taken and the next one follows in the same
// frame, so the first step already empties the input. The negative time must behave as zero and
// not run the conversion backwards.
TEST_F(ConverterTest, ATimeOfZeroOrLessFinishesEveryFishInTheFrameItIsTaken) {
    for (float duration : {0.0f, -0.5f}) {
        SCOPED_TRACE(duration);
        ConverterBehavior* c = Machine(duration, 8, 20);
        AddFish(c, 5);
        world.Step(kFrame);
        EXPECT_EQ(c->OutStorageCount(), 5);
        EXPECT_EQ(c->InStorageCount(), 0);
        world.DestroyImmediate(c->GetGameObject());
    }
}

TEST_F(ConverterTest, BadSetUpIsLoggedAndFallsBackToWorkingValues) {
    // Has to exist before Machine is called, since the first message is logged in there.
    engine::LogCapture log;
    // The time of 0 lets a single step show the ratio: three fish giving three cans means that 0
    // fish per can was taken as 1.
    ConverterBehavior* c = Machine(0.0f, 8, 20, 0);
    EXPECT_TRUE(log.ContainsSubstring("makes one item from 0 ingredients"));
    AddFish(c, 3);
    world.Step(kFrame);
    EXPECT_EQ(c->OutStorageCount(), 3);  // one fish a can

    // Initialising the same machine again without a stage must drop the old one; the time then
    // comes from the default and not from the 0 s used before.
    c->Init(zone, ResourceType::Fish_1, ResourceType::Fish_1_Can, nullptr);
    EXPECT_TRUE(log.ContainsSubstring("was given no upgrade stage"));
    EXPECT_EQ(c->UpgradeStage(), nullptr);
    EXPECT_FLOAT_EQ(c->IngridientConversionDuration(), ConverterUpgradeStage::DEFAULT_CONVERT_DURATION);
}

TEST_F(ConverterTest, UpdateResourcesReplacesTheCansOneForOne) {
    ConverterBehavior* c = Machine(2.0f);
    AddCans(c, 7);
    c->UpdateResources(ResourceType::Fish_2, ResourceType::Fish_2_Can);
    EXPECT_EQ(c->OutStorageCount(), 7);
    EXPECT_EQ(c->outStorage->CountType(ResourceType::Fish_2_Can), 7);
    // The types the piles ask for change together with the cans already lying there, so later fish
    // and cans match the new kind.
    EXPECT_EQ(c->inStorage->RequiredResource(), ResourceType::Fish_2);
    EXPECT_EQ(c->outStorage->RequiredResource(), ResourceType::Fish_2_Can);
}

// A swap changes the fish in the machine only when it is of the swapped type; the old one goes
// back to its pool at full size.
TEST_F(ConverterTest, SwapResourcesReplacesTheFishInTheMachineOnlyForItsOwnType) {
    struct Case {
        ResourceType from, to;
        bool machineFishChanges;
    };
    for (const Case& k : std::vector<Case>{{ResourceType::Fish_1, ResourceType::Fish_2, true},
                                           {ResourceType::Fish_1_Can, ResourceType::Fish_2_Can, false}}) {
        SCOPED_TRACE(engine::EnumToString(k.from));
        ConverterBehavior* c = Machine(2.0f);
        AddFish(c, 3);
        AddCans(c, 2);
        world.Step(kFrame);
        // Leaves the fish at half size, so that a new fish starting at full scale would fail the
        // comparison below.
        Frames(4);
        ResourceBehavior* before = c->WithdrawnIngridient();
        ASSERT_NE(before, nullptr);
        const Vector3 scale = before->GetTransform()->LocalScale();
        // The new type goes first and the replaced one second, the reverse of the order in Case.
        // Both have the same type, so the compiler would not notice a mix-up.
        c->SwapResources(k.to, k.from);
        ResourceBehavior* after = c->WithdrawnIngridient();
        ASSERT_NE(after, nullptr);
        EXPECT_EQ(after != before, k.machineFishChanges);
        if (k.machineFishChanges) {
            EXPECT_EQ(after->Type(), k.to);
            // The new fish takes over the shrunken scale, so the conversion goes on from where it
            // was and does not visibly jump.
            EXPECT_EQ(after->GetTransform()->LocalScale(), scale);
            EXPECT_FALSE(before->GetGameObject()->ActiveSelf());
            // Pooled objects are used again, so a fish returned at half size would come out half
            // size the next time.
            EXPECT_EQ(before->GetTransform()->LocalScale(), Vector3::One());
            // Three fish less the one in the machine; the waiting ones are swapped too.
            EXPECT_EQ(c->inStorage->CountType(k.to), 2);
        } else {
            // Swapping cans leaves the fish in the machine alone and changes only the two in the
            // output.
            EXPECT_EQ(c->outStorage->CountType(k.to), 2);
        }
        world.DestroyImmediate(c->GetGameObject());
    }
}

TEST_F(ConverterTest, ClearEmptiesBothPilesAndGivesTheFishInTheMachineBack) {
    ConverterBehavior* c = Machine(2.0f);
    AddFish(c, 3);
    AddCans(c, 2);
    world.Step(kFrame);
    // The pointer is kept because Clear makes the converter forget it. The fish is switched off
    // and not destroyed, so it can still be inspected afterwards.
    ResourceBehavior* inMachine = c->WithdrawnIngridient();
    ASSERT_NE(inMachine, nullptr);
    // Shrinks the fish by 0.25 / 2 = 1/8; without this step it would still be full size and the
    // scale check below would prove nothing.
    world.Step(kFrame);
    c->Clear();
    EXPECT_FALSE(c->IsConverting());
    EXPECT_EQ(c->InStorageCount(), 0);
    EXPECT_EQ(c->OutStorageCount(), 0);
    EXPECT_EQ(c->WithdrawnIngridient(), nullptr);
    EXPECT_FALSE(inMachine->GetGameObject()->ActiveSelf());
    EXPECT_EQ(inMachine->GetTransform()->LocalScale(), Vector3::One());
    // Five seconds would be enough for two cans, so an empty output shows that no conversion is
    // still running.
    Frames(20);
    EXPECT_EQ(c->OutStorageCount(), 0);
}

TEST_F(ConverterTest, SwitchedOffMidFishTheMachineStartsOverWhenSwitchedOnAgain) {
    ConverterBehavior* c = Machine(2.0f);
    AddFish(c, 3);
    world.Step(kFrame);
    ResourceBehavior* inMachine = c->WithdrawnIngridient();
    ASSERT_NE(inMachine, nullptr);
    // Switching off gives the fish in progress back to its pool and puts the lever and display at
    // rest. That fish makes no can and does not return to the input.
    c->GetGameObject()->SetActive(false);
    EXPECT_FALSE(c->IsConverting());
    EXPECT_FALSE(inMachine->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(LeverIs(c, 0));
    EXPECT_FALSE(c->canvas->Enabled());
    c->GetGameObject()->SetActive(true);
    world.Step(kFrame);
    EXPECT_TRUE(c->IsConverting());
    // Three fish less the one lost on switching off and the one taken now.
    EXPECT_EQ(c->InStorageCount(), 1);
    // Four seconds for the two fish that are left, both from the start, hence two cans and not
    // three.
    Frames(16);
    EXPECT_EQ(c->OutStorageCount(), 2);
}

TEST_F(ConverterTest, FillOutStorageTakesOnlyWhatFits) {
    ConverterBehavior* c = Machine(2.0f, 8, 5);
    c->FillOutStorage(12);
    EXPECT_EQ(c->OutStorageCount(), 5);
    EXPECT_EQ(c->outStorage->CountType(ResourceType::Fish_1_Can), 5);
    // A negative amount adds nothing and must not take cans away either.
    c->FillOutStorage(-3);
    EXPECT_EQ(c->OutStorageCount(), 5);
}

// The authored machines of both worlds: every stage brings its own template, faster and with a
// bigger output than the one before, and its references are all resolved.
TEST_F(ConverterTest, EveryAuthoredStageBringsAWorkingMachine) {
    for (const char* path :
         {"upgrades/world1/MarketConverter_L1_D2_N1.json", "upgrades/world2/MarketConverter_L2_D2_N1.json"}) {
        SCOPED_TRACE(path);
        // Set up before the upgrade is loaded, so that complaints from loading it are caught and
        // fail the check on the number of entries.
        engine::LogCapture log;
        auto upgrade = engine::Assets::Load<ConverterUpgrade>(path);
        ASSERT_NE(upgrade, nullptr);
        ASSERT_EQ(upgrade->upgrades.size(), 3u);
        EXPECT_EQ(log.Entries().size(), 0u);
        // Starting values that the first stage is sure to beat. They are set again for the second
        // path, so the two worlds are not compared with each other.
        float previousTime = 1e9f;
        int previousCapacity = 0;
        // By reference, because Init below receives the address of the stage.
        for (ConverterUpgradeStage& s : upgrade->upgrades) {
            GameObject* g = engine::Instantiate(s.Prefab());
            ASSERT_NE(g, nullptr);
            auto* c = g->GetComponent<ConverterBehavior>();
            ASSERT_NE(c, nullptr);
            for (bool set :
                 {c->inStorage.Get() != nullptr, c->outStorage.Get() != nullptr, c->outExtractor.Get() != nullptr,
                  c->lever.Get() != nullptr, c->middlePoint.Get() != nullptr, c->extractorPosition.Get() != nullptr,
                  c->canvas.Get() != nullptr, c->canvasGroup.Get() != nullptr, c->fillbar.Get() != nullptr,
                  c->dustSpit.Get() != nullptr, c->spawnAnimation.Get() != nullptr,
                  c->fullIndicator.text.Get() != nullptr, c->converterCounter.Get() != nullptr})
                EXPECT_TRUE(set);
            // Machine is not called in this test, so zone is null here: the authored machines are
            // set up without a drop-off zone.
            c->Init(zone, ResourceType::Fish_1, ResourceType::Fish_1_Can, &s);
            EXPECT_EQ(c->outExtractor->SourceStorage(), c->outStorage.Get());
            // Strictly greater, so a stage that only repeats the capacity of the one before fails;
            // the same holds for the time.
            EXPECT_GT(c->outStorage->Capacity(), previousCapacity);
            EXPECT_LT(s.IngredientConvertDuration(), previousTime);
            previousCapacity = c->outStorage->Capacity();
            previousTime = s.IngredientConvertDuration();
            c->FillOutStorage(3);
            EXPECT_EQ(c->OutStorageCount(), 3);
            world.DestroyImmediate(g);
        }
    }
}

TEST_F(ConverterTest, TheSpawnAnimationRunsOnceAndSwitchesItselfOff) {
    GameObject* g = engine::Instantiate(engine::TemplateRef::Load("templates/market/Converter_1.json"));
    ASSERT_NE(g, nullptr);
    auto* c = g->GetComponent<ConverterBehavior>();
    ASSERT_NE(c, nullptr);
    // The template has to carry the animation switched off, or finding it enabled after the call
    // would show nothing.
    ASSERT_FALSE(c->spawnAnimation->Enabled());
    c->PlaySpawnAnimation();
    EXPECT_TRUE(c->spawnAnimation->Enabled());
    EXPECT_TRUE(c->spawnAnimation->IsPlaying());
    // One second, by which the animation has ended and disabled its own component.
    Frames(4);
    EXPECT_FALSE(c->spawnAnimation->Enabled());
}

// Bounces that come while one still runs go deeper, up to the authored limit; a bounce after a
// pause starts at depth 1 again and the body always comes back to its rest scale.
TEST_F(ConverterTest, ABounceOnARunningBounceGoesDeeperUpToTheLimit) {
    GameObject* body = world.CreateGameObject("Body");
    // A rest scale other than one tells a return to the body's own scale from a reset to (1, 1,
    // 1). It is set before Activate is called.
    body->GetTransform()->SetLocalScale({2, 2, 2});
    ConverterBounce bounce;
    bounce.transform = body->GetTransform();
    bounce.bounceDuration = 0.5f;
    bounce.maxBounceDepth = 1.1f;
    bounce.Activate();
    std::vector<float> depths;
    for (int i = 0; i < 4; ++i) {
        bounce.Bounce();
        depths.push_back(bounce.BounceDepth());
        // An eighth of the bounce's 0.5 s, so the next call always meets a bounce that is still
        // running.
        world.Step(0.0625f);
    }
    ASSERT_EQ(depths.size(), 4u);
    EXPECT_FLOAT_EQ(depths[0], 1.0f);
    // A bounce on a running one adds 0.05: 1, 1.05, 1.1. The fourth would be 1.15 and is held at
    // the limit of 1.1.
    EXPECT_FLOAT_EQ(depths[1], 1.05f);
    EXPECT_FLOAT_EQ(depths[2], 1.1f);
    EXPECT_FLOAT_EQ(depths[3], 1.1f);
    // Twelve steps are 0.75 s, longer than one bounce, so the last one has ended and the depth may
    // start again from 1.
    world.StepFrames(12, 0.0625f);
    EXPECT_EQ(body->GetTransform()->LocalScale(), (Vector3{2, 2, 2}));
    bounce.Bounce();
    EXPECT_FLOAT_EQ(bounce.BounceDepth(), 1.0f);
    // Called while a bounce is running: the body must be at its rest scale right after it, with no
    // further frame.
    bounce.Clear();
    EXPECT_EQ(body->GetTransform()->LocalScale(), (Vector3{2, 2, 2}));
}
