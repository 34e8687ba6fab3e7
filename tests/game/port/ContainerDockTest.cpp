#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/assets/Instantiate.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Text.h"
#include "game/economy/EntityStorageExtractorBehavior.h"
#include "game/economy/ResourcePileData.h"
#include "game/economy/SimpleEntityStorageBehavior.h"
#include "game/port/CarAnimationHelper.h"
#include "game/port/ContainerBehavior.h"
#include "game/port/ContainerRegistration.h"
#include "game/port/ContainerUpgrade.h"
#include "game/port/ContainersPierBehavior.h"
#include "game/progression/LockedByXPIndicatorCanvas.h"
#include "tests/support/PileLayouts.h"
#include "tests/support/PortTestFixture.h"

namespace port_test {
namespace {

using Item = LockedByXPItem;
constexpr int kPlayerLayer = 8;
constexpr int kContainerLevel = 4;  // the second container opens here; the third dock at 3

// World 1's container dock with both container upgrades read from the game's data, two
// drop-off zones, two money stacks, the second container's lock sign and the chef.
class ContainerDock : public PortTest {
protected:
    void SetUp() override {
        engine::Layers::Reset();
        engine::Layers::Define(kPlayerLayer, "Player");
        RegisterContainerTypes();
        ContainersPierBehavior::ResetContainerState();
        ExperienceDatabase* table = ExperienceController::Instance()->Database();
        table->experienceData[kContainerLevel - 1].lockedItem = Item::Container_L1_D1_N2;
        table->Init();

        for (const char* path :
             {"upgrades/world1/PierContainer_L1_D1_N1.json", "upgrades/world1/PierContainer_L1_D1_N2.json"}) {
            auto upgrade = engine::Assets::Load<ContainerUpgrade>(path);
            ASSERT_NE(upgrade, nullptr) << path;
            database->upgrades.emplace_back(path, upgrade);
        }
        UpgradesController::Initialise(database);
        answeringTutorials.Answer(tutorialsFake);

        player = Player({0, 0, -20});
        player->GetGameObject()->SetLayer(kPlayerLayer);
        dock = Dock<ContainersPierBehavior>("Containers", 0);
        dock->SetDockNumber(1);
        dock->SetLockedByXPValues(Item::Dock_L1_D1_N1);
        dock->resourceRelations = {{ResourceType::Fish_1, {ResourceType::Fish_1_Can}},
                                   {ResourceType::Fish_2, {ResourceType::Fish_2_Can}}};
        world.BeginBatch();
        engine::Transform* root = dock->GetTransform();
        dock->moneyStack = world.CreateGameObject("Money 1", root)->AddComponent<MoneyStackBehaviour>();
        dock->secondMoneyStack = world.CreateGameObject("Money 2", root)->AddComponent<MoneyStackBehaviour>();
        dock->firstContainerExtractorBehavior = ExtractorZone(dock, "Drop 1", {0, 0, 5});
        dock->secondContainerExtractorBehavior = ExtractorZone(dock, "Drop 2", {8, 0, 5});
        dock->firstContainerParkPositon = Point(dock, "Park 1", {0, 0, 8});
        dock->seconContainerParkPositon = Point(dock, "Park 2", {8, 0, 8});
        dock->secondContainerLockedByXPIndicator =
            world.CreateGameObject("Container Lock", root)->AddComponent<LockedByXPIndicatorCanvas>();
        GameObject* chef = world.CreateGameObject("Chef", root);
        dock->chefPreviewObject = chef;
        dock->chefAnimator = chef->AddComponent<engine::Animator>();
        dock->chefAnimator->Parameters().push_back({"Sleep", engine::AnimatorParameterType::Trigger});
        dock->chefLockText = world.CreateGameObject("Chef Text", chef->GetTransform())->AddComponent<engine::Text>();
        world.EndBatch();
    }
    void TearDown() override {
        // The authored containers build cleanly and every crane event has its receiver.
        EXPECT_FALSE(log.ContainsSubstring("[Container"));
        EXPECT_FALSE(log.ContainsSubstring("[Animator]"));
        EXPECT_FALSE(log.ContainsSubstring("[Instantiate]"));
        ContainersPierBehavior::ResetContainerState();
        engine::Layers::Reset();
    }

    // The player carries `count` fish of the type.
    void Carry(int count, ResourceType fish = ResourceType::Fish_1) {
        if (!carried) {
            world.BeginBatch();
            carried =
                world.CreateGameObject("Carried", player->GetTransform())->AddComponent<SimpleEntityStorageBehavior>();
            carried->data = engine::AssetRef<ResourcePileData>("", test_support::StackLayout(10));
            player->storage = carried;
            world.EndBatch();
        }
        for (int i = 0; i < count; ++i) ASSERT_TRUE(carried->StoreInstant(ResourceManager::GetResource(fish)));
    }
    // The player walks into the zone and stays until the stack is empty.
    void DropInto(EntityStorageExtractorBehavior* zone) {
        zone->OnTriggerEnter(collider);
        for (int frame = 0; frame < 200 && !carried->IsEmpty(); ++frame) world.Step(kFrame);
        zone->OnTriggerExit(collider);
    }
    int Price(ResourceType fish) const { return ResourceManager::GetResourceData(fish)->Price(); }
    std::string Text(const ContainerBehavior* c) const { return c->UIIndicator().capacity->GetText(); }

    engine::LogCapture log;
    std::shared_ptr<UpgradesDatabase> database = std::make_shared<UpgradesDatabase>();
    PlayerBehavior* player = nullptr;
    ContainersPierBehavior* dock = nullptr;
    SimpleEntityStorageBehavior* carried = nullptr;
    PierData pierData;
    std::vector<int> tutorials;
    RecordingDockTutorials tutorialsFake{tutorials};
    test_support::Answering<IDockTutorials> answeringTutorials;
};

// Each zone pays into its own container's stack, at the dock fish's price of the moment.
TEST_F(ContainerDock, EveryFishDeliveredPaysItsPriceIntoThatContainersStack) {
    ExperienceController::SetLevelDev(kContainerLevel);
    dock->Init(pierData, true);
    ContainerBehavior* first = dock->FirstContainer();
    ContainerBehavior* second = dock->SecondContainer();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(Text(first), "0/20");
    EXPECT_EQ(first->MoneyStack(), dock->MoneyPile());
    EXPECT_EQ(second->MoneyStack(), dock->SecondMoneyStack());
    const int fish1 = Price(ResourceType::Fish_1);
    ASSERT_GT(fish1, 0);

    Carry(3);
    DropInto(dock->SecondContainerExtractor());
    EXPECT_EQ(second->Count(), 3);
    EXPECT_EQ(dock->SecondMoneyStack()->Amount(), 3 * fish1);
    EXPECT_EQ(dock->MoneyPile()->Amount(), 0);
    EXPECT_EQ(first->Count(), 0);

    // A new fish turns the fish lying in a container into it and pays its own price.
    dock->OnBasicResourceChanged(ResourceType::Fish_2);
    EXPECT_EQ(second->Pile()->CountType(ResourceType::Fish_2), 3);
    Carry(2, ResourceType::Fish_2);
    DropInto(dock->FirstContainerExtractor());
    EXPECT_EQ(first->Count(), 2);
    EXPECT_EQ(dock->MoneyPile()->Amount(), 2 * Price(ResourceType::Fish_2));
    EXPECT_EQ(dock->SecondMoneyStack()->Amount(), 3 * fish1);
    world.Step(kFrame);  // the text is laid out a frame on
    EXPECT_EQ(Text(first), "2/20");
}

// Full: the crane takes it, the delivery runs for the stage's time, the crane brings it back
// empty and the zone takes fish again.
TEST_F(ContainerDock, AFullContainerGoesForTheStagesDeliveringTimeAndComesBackEmpty) {
    dock->Init(pierData, true);
    ContainerBehavior* c = dock->FirstContainer();
    ASSERT_NE(c, nullptr);
    const float delivering = dock->FirstContainerUpgrade()->GetCurrentStage()->DeliveringTime();
    EXPECT_FLOAT_EQ(c->DeliveringTime(), delivering);
    int departed = 0, gone = 0, arrived = 0;
    c->OnDeparted.Add([&] { ++departed; });
    c->OnGone.Add([&] { ++gone; });
    c->OnArrived.Add([&] { ++arrived; });
    engine::Transform* body = c->containerTransform.Get();
    engine::Transform* crane = c->craneTransform.Get();
    EXPECT_FALSE(c->IsCraneShown());

    c->FillStorage(ResourceType::Fish_1, 20);
    EXPECT_EQ(departed, 1);
    EXPECT_FALSE(c->IsAvailable());
    EXPECT_TRUE(c->IsCraneShown());
    EXPECT_TRUE(c->craneAnimator->IsInState(ContainerBehavior::TAKE_STATE));
    EXPECT_FALSE(dock->HasAvailableExtractor(nullptr));  // the second is locked, the first full

    Step(2.1f);  // the crane has it and flies off
    EXPECT_EQ(body->Parent(), crane);
    EXPECT_FALSE(c->IsCraneShown());
    EXPECT_TRUE(c->UIIndicator().IsDelivering());
    Step(delivering - 2.0f);  // just before the bar is full (it starts after a 0.2 s move)
    EXPECT_EQ(gone, 0);
    EXPECT_EQ(c->Count(), 20);

    Step(0.5f);
    EXPECT_EQ(gone, 1);
    EXPECT_EQ(c->Count(), 0);
    EXPECT_TRUE(c->IsCraneShown());
    EXPECT_TRUE(c->craneAnimator->IsInState(ContainerBehavior::PLACE_STATE));
    EXPECT_EQ(arrived, 0);

    Step(2.1f);
    EXPECT_EQ(arrived, 1);
    EXPECT_TRUE(c->IsAvailable());
    EXPECT_FALSE(c->IsCraneShown());
    EXPECT_EQ(body->Parent(), c->GetTransform());
    EXPECT_EQ(body->LocalPosition(), Vector3::Zero());
    EXPECT_TRUE(c->Extractor()->IsAvailableAndNotFull());
    EXPECT_TRUE(dock->HasAvailableExtractor(nullptr));
    EXPECT_EQ(Text(c), "0/20");
    EXPECT_FALSE(c->UIIndicator().IsDelivering());
}

// Locked: only the first container takes fish; at its level the second arrives on the crane.
// The chef previews the third dock until that opens.
TEST_F(ContainerDock, TheSecondContainerStaysLockedUntilItsLevel) {
    dock->Init(pierData, true);
    EXPECT_EQ(dock->SecondContainer(), nullptr);
    EXPECT_FALSE(dock->IsSecondContainerAvailable());
    EXPECT_TRUE(dock->secondContainerLockedByXPIndicator->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(dock->SecondContainerExtractor()->GetGameObject()->ActiveSelf());
    EXPECT_EQ(LockedByXpIndicatorBase::GetIndicator(Item::Container_L1_D1_N2),
              dock->secondContainerLockedByXPIndicator.Get());
    for (int i = 0; i < 8; ++i) EXPECT_EQ(dock->GetBestTargetExtractor(nullptr), dock->FirstContainerExtractor());
    EXPECT_TRUE(dock->IsChefShown());
    EXPECT_EQ(dock->chefLockText->GetText(), "3");

    ExperienceController::SetLevelDev(3);
    EXPECT_FALSE(dock->IsChefShown());
    Step(1.0f);
    EXPECT_EQ(dock->SecondContainer(), nullptr);

    ExperienceController::SetLevelDev(kContainerLevel);
    Step(1.0f);  // the sign fades out, then the container comes in on the crane
    ContainerBehavior* second = dock->SecondContainer();
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(dock->IsSecondContainerAvailable());
    EXPECT_FALSE(dock->secondContainerLockedByXPIndicator->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(dock->SecondContainerExtractor()->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(second->IsAvailable());
    Step(2.1f);
    EXPECT_TRUE(second->IsAvailable());
    EXPECT_EQ(second->GetTransform()->Position(), (Vector3{8, 0, 8}));
    dock->FirstContainer()->FillStorage(ResourceType::Fish_1, 20);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(dock->GetBestTargetExtractor(nullptr), dock->SecondContainerExtractor());
}

// An upgrade swaps the container for the next stage's, with the fish it held.
TEST_F(ContainerDock, AContainerUpgradeSwapsTheTemplateAndKeepsTheFish) {
    dock->Init(pierData, true);
    ContainerBehavior* old = dock->FirstContainer();
    ASSERT_NE(old, nullptr);
    old->FillStorage(ResourceType::Fish_1, 12);
    std::vector<Vector3> texts;
    int reported = 0;
    FakeFloatingTexts floating;
    floating.container = [&](const ContainerUpgrade&, Vector3 at) { texts.push_back(at); };
    test_support::Answering<IPortFloatingTexts> answering(floating);
    Connection report =
        ContainersPierBehavior::OnAnyContainerUpgraded.Connect([&](const ContainerUpgrade&) { ++reported; });

    dock->FirstContainerUpgrade()->UpgradeStage();
    ContainerBehavior* fresh = dock->FirstContainer();
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, old);
    EXPECT_EQ(fresh->GetGameObject()->Name(), "Container_Medium(Clone)");
    EXPECT_EQ(fresh->Pile()->Capacity(), 30);
    EXPECT_EQ(fresh->Count(), 12);
    EXPECT_FLOAT_EQ(fresh->DeliveringTime(), dock->FirstContainerUpgrade()->GetCurrentStage()->DeliveringTime());
    EXPECT_EQ(fresh->GetTransform()->Position(), (Vector3{0, 0, 8}));
    ASSERT_EQ(dock->FirstContainerExtractor()->DestinationStorages().size(), 1u);
    EXPECT_EQ(dock->FirstContainerExtractor()->DestinationStorages()[0].Get(), fresh->Pile());
    EXPECT_EQ(texts, (std::vector<Vector3>{Vector3{0, 10, 5}}));
    EXPECT_EQ(reported, 1);

    engine::Ref<ContainerBehavior> gone(old);
    world.Step(kFrame);
    EXPECT_EQ(gone.Get(), nullptr);
    EXPECT_EQ(Text(fresh), "12/30");
    // Only the new container is paid for a delivery.
    Carry(1);
    DropInto(dock->FirstContainerExtractor());
    EXPECT_EQ(fresh->Count(), 13);
    EXPECT_EQ(dock->MoneyPile()->Amount(), Price(ResourceType::Fish_1));
}

// Every stage of the authored upgrades brings its own container, empty and counting from 0.
TEST_F(ContainerDock, EachAuthoredStageBringsItsContainerWithItsCapacityAndTime) {
    dock->Init(pierData, true);
    struct Stage {
        int capacity;
        float deliveringTime;
    };
    // The premium container holds as much as the large one and delivers as fast as the small.
    const std::vector<Stage> stages = {{20, 4}, {30, 5}, {40, 6}, {40, 4}};
    for (ContainerUpgrade* upgrade : {dock->FirstContainerUpgrade(), dock->SecondContainerUpgrade()}) {
        ASSERT_NE(upgrade, nullptr);
        ASSERT_LE(upgrade->UpgradesCount(), static_cast<int>(stages.size()));
        for (int level = 0; level < upgrade->UpgradesCount(); ++level) {
            SCOPED_TRACE(engine::EnumToString(upgrade->upgradeType) + " " + std::to_string(level));
            upgrade->SetUpgradeLevel(level);
            GameObject* g = engine::Instantiate(upgrade->GetCurrentStage()->Prefab());
            ASSERT_NE(g, nullptr);
            auto* c = g->GetComponent<ContainerBehavior>();
            ASSERT_NE(c, nullptr);
            c->Initialize(dock, upgrade);
            const Stage& expected = stages[static_cast<size_t>(level)];
            EXPECT_EQ(c->Pile()->Capacity(), expected.capacity);
            EXPECT_EQ(Text(c), "0/" + std::to_string(expected.capacity));
            EXPECT_FLOAT_EQ(c->DeliveringTime(), expected.deliveringTime);
            world.Destroy(g);
        }
    }
}

// Opened while the second container is locked: only the first comes in, after the dock grew,
// and the tutorial starts once it is there.
TEST_F(ContainerDock, OpeningBringsOnlyTheFirstContainerWhileTheSecondIsLocked) {
    dock->Init(pierData, false);
    EXPECT_EQ(dock->FirstContainer(), nullptr);
    EXPECT_FALSE(dock->FirstContainerExtractor()->GetGameObject()->ActiveSelf());

    dock->SimpleOpen();
    Step(3.5f);
    EXPECT_EQ(dock->FirstContainer(), nullptr);
    EXPECT_TRUE(tutorials.empty());
    Step(0.2f);
    ContainerBehavior* first = dock->FirstContainer();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(dock->SecondContainer(), nullptr);
    EXPECT_TRUE(dock->FirstContainerExtractor()->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(dock->SecondContainerExtractor()->GetGameObject()->ActiveSelf());
    EXPECT_EQ(tutorials, (std::vector<int>{ContainersPierBehavior::TUTORIAL_ID}));
    EXPECT_TRUE(first->IsCraneShown());
    Step(2.1f);
    EXPECT_TRUE(first->IsAvailable());
    EXPECT_EQ(first->GetTransform()->Position(), (Vector3{0, 0, 8}));
}

// The crane comes down to its hook point by the contact event and goes back up after it.
TEST(CarAnimationHelperLift, TheCraneIsAtItsHookPointAtTheContactEvent) {
    struct Case {
        float time, length, contact, lift;
    };
    for (const Case& c : {Case{0, 2, 0.8f, 10}, Case{0.4f, 2, 0.8f, 5}, Case{0.8f, 2, 0.8f, 0}, Case{1.4f, 2, 0.8f, 5},
                          Case{2, 2, 0.8f, 10}, Case{1, 0, 0.5f, 0}, Case{1, 2, 5, 5}})
        EXPECT_NEAR(CarAnimationHelper::LiftAt(c.time, c.length, c.contact, 10), c.lift, 1e-4f)
            << c.time << " " << c.contact;
}

}  // namespace
}  // namespace port_test
