#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "engine/EngineModules.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/storage/DataFolder.h"
#include "framework/save/SaveController.h"
#include "framework/tween/Tween.h"
#include "game/characters/PlayerBehavior.h"
#include "game/port/PlayerUpgradeEntranceBehavior.h"
#include "game/port/PurchaseZoneRegistration.h"
#include "game/port/PurchaseZoneServices.h"
#include "game/port/RewardedVideoPurchaseZoneBehaviour.h"
#include "game/port/UpgradeBoothBehavior.h"
#include "game/progression/SimpleUpgrade.h"
#include "game/progression/UpgradeRegistration.h"
#include "game/progression/UpgradesController.h"
#include "tests/support/Collaborators.h"
#include "tests/support/ExactSteps.h"
#include "tests/support/PortFakes.h"
#include "tests/support/TestFolder.h"
#include "tests/support/ZonePlayer.h"

namespace fs = std::filesystem;
using namespace Brightwell;
using namespace Brightwell::HarborFalcon;
using engine::Vector3;
using T = UpgradeType;

namespace {

constexpr float kDt = 1.0f / 16.0f;
const Vector3 kOutside{40, 0, 0};

// A dock's booth with its entrance pad at the origin, and a player that walks about; the
// windows are counted by fakes of them.
class BoothTest : public ::testing::Test {
protected:
    BoothTest() {
        dir = test_support::FreshTestFolder("booth");
        engine::DataFolder::Set(dir);
        engine::Layers::Define(8, "Buying Point");
        engine::RegisterEngineComponents();
        RegisterUpgradeTypes();
        RegisterPurchaseZoneComponents();
        Tween::ResetState();
        world.CreateGameObject("Initialiser")->AddComponent<Tween>()->Init(16, 8, 8, false);
        SaveController::Reset();
        SaveController::Initialise(0, true);
        UpgradesController::ResetState();
        PurchaseZoneServices::ResetState();
        PlayerBehavior::ResetState();
        answeringUpgradesWindow.Answer(upgradesWindow);
        answeringPremiumWindow.Answer(premiumWindow);

        test_support::AddZonePlayer(world, kOutside);
    }
    ~BoothTest() override {
        PlayerBehavior::ResetState();
        PurchaseZoneServices::ResetState();
        UpgradesController::ResetState();
        SaveController::Reset();
        Tween::ResetState();
        engine::Layers::Reset();
        engine::DataFolder::Reset();
    }

    UpgradeBoothBehavior* Booth() {
        world.BeginBatch();
        engine::GameObject* g = world.CreateGameObject("Booth");
        auto* booth = g->AddComponent<UpgradeBoothBehavior>();
        engine::GameObject* door = world.CreateGameObject("Entrance", g->GetTransform());
        door->AddComponent<engine::BoxCollider>()->size = {2, 2, 2};
        booth->entrance = door->AddComponent<PlayerUpgradeEntranceBehavior>();
        auto* captain = world.CreateGameObject("Captain", g->GetTransform())->AddComponent<engine::Animator>();
        engine::AnimatorParameter active;
        active.name = UpgradeBoothBehavior::IS_ACTIVE_PARAMETER;
        active.type = engine::AnimatorParameterType::Bool;
        captain->Parameters().push_back(active);
        booth->captainAnimator = captain;
        booth->warningSignTransform = world.CreateGameObject("Sign", g->GetTransform())->GetTransform();
        world.EndBatch();
        return booth;
    }
    // The premium zone for `type`, as an upgrade zone places it.
    RewardedVideoPurchaseZoneBehaviour* PremiumZone(T type, Vector3 at) {
        world.BeginBatch();
        engine::GameObject* g = world.CreateGameObject("Premium");
        g->SetLayer(8);
        g->GetTransform()->SetPosition(at);
        g->AddComponent<engine::BoxCollider>()->size = {2, 2, 2};
        auto* zone = g->AddComponent<RewardedVideoPurchaseZoneBehaviour>();
        world.EndBatch();
        zone->Initialise(type);
        return zone;
    }
    static void Upgrades(std::vector<std::pair<T, bool>> premiumFirstStage) {
        auto database = std::make_shared<UpgradesDatabase>();
        for (auto [type, premium] : premiumFirstStage) {
            auto u = std::make_shared<SimpleUpgrade>();
            u->upgradeType = type;
            u->upgrades.resize(3);
            u->upgrades[1].price = 100;
            u->upgrades[1].isPremium = premium;
            database->upgrades.emplace_back("mem", u);
        }
        UpgradesController::Initialise(database);
    }
    void WalkTo(Vector3 at, int frames = 1) {
        PlayerBehavior::SetPosition(at);
        world.StepFrames(frames, kDt);
    }

    fs::path dir;
    engine::World world{test_support::ExactFixedSteps()};
    port_test::CountingPlayerUpgradesWindow upgradesWindow;
    port_test::CountingPremiumUpgradeWindow premiumWindow;
    test_support::Answering<IPlayerUpgradesWindow> answeringUpgradesWindow;
    test_support::Answering<IPremiumUpgradeWindow> answeringPremiumWindow;
    const int& upgradesWindows = upgradesWindow.shown;
    const int& premiumWindows = premiumWindow.shown;
};

}  // namespace

// Walking over the pad never opens the window; standing on it for 0.2 s opens it once per
// visit, and a new visit opens it again.
TEST_F(BoothTest, TheEntranceOpensTheWindowAfterStandingStillOncePerVisit) {
    UpgradeBoothBehavior* booth = Booth();
    int entered = 0;
    booth->Entrance()->OnEntered.Add([&entered] { ++entered; });

    for (int i = 0; i < 16; ++i) WalkTo({-0.9f + 0.1f * static_cast<float>(i), 0, 0});
    EXPECT_EQ(upgradesWindows, 0);
    EXPECT_TRUE(booth->Entrance()->IsWatching());

    // Standing from here: four frames of 1/16 s reach 0.2 s, the next frame opens.
    world.StepFrames(4, kDt);
    EXPECT_EQ(upgradesWindows, 0);
    world.Step(kDt);
    EXPECT_EQ(upgradesWindows, 1);
    EXPECT_EQ(entered, 1);
    world.StepFrames(32, kDt);
    EXPECT_EQ(upgradesWindows, 1);

    WalkTo(kOutside, 2);
    WalkTo({}, 8);
    EXPECT_EQ(upgradesWindows, 2);
    EXPECT_EQ(entered, 2);
}

// The captain wakes while the player is within 10 units of the entrance, 10 included.
TEST_F(BoothTest, TheCaptainFollowsThePlayersDistanceToTheEntrance) {
    UpgradeBoothBehavior* booth = Booth();
    const engine::Animator* captain = booth->captainAnimator.Get();
    const struct {
        float distance;
        bool close;
    } steps[] = {{12.0f, false}, {10.0f, true}, {3.0f, true}, {10.5f, false}, {9.99f, true}};
    for (const auto& s : steps) {
        SCOPED_TRACE(s.distance);
        WalkTo({0, 0, s.distance});
        EXPECT_EQ(booth->IsPlayerClose(), s.close);
        EXPECT_EQ(captain->GetBool(UpgradeBoothBehavior::IS_ACTIVE_PARAMETER), s.close);
    }
}

// The warning sign pops up while a player upgrade is affordable and goes away when none is;
// the same news twice changes nothing.
TEST_F(BoothTest, TheWarningSignFollowsTheAffordabilityNews) {
    UpgradeBoothBehavior* booth = Booth();
    engine::Transform* sign = booth->warningSignTransform.Get();
    EXPECT_EQ(sign->LocalScale(), Vector3::Zero());
    PurchaseZoneServices::OnUpgradesStatusChanged(true);
    world.StepFrames(8, kDt);
    EXPECT_EQ(sign->LocalScale(), Vector3::One());
    PurchaseZoneServices::OnUpgradesStatusChanged(true);
    world.Step(kDt);
    EXPECT_EQ(sign->LocalScale(), Vector3::One());
    EXPECT_TRUE(booth->IsWarningSignEnabled());
    PurchaseZoneServices::OnUpgradesStatusChanged(false);
    world.StepFrames(8, kDt);
    EXPECT_EQ(sign->LocalScale(), Vector3::Zero());
}

// A booth that appears (its dock opening) while an upgrade is affordable raises its sign at once.
TEST_F(BoothTest, ABoothAppearingWhileAnUpgradeIsAffordableRaisesItsSign) {
    UpgradeBoothBehavior* booth = Booth();
    booth->Hide();
    PurchaseZoneServices::AnnounceUpgradesStatus(true);
    booth->Spawn();
    world.StepFrames(8, kDt);
    EXPECT_TRUE(booth->IsWarningSignEnabled());
    EXPECT_EQ(booth->warningSignTransform->LocalScale(), Vector3::One());
}

// A premium zone opens the premium window when the player stops in it, once per entry; one
// placed under the standing player waits for a fresh entry, and one whose upgrade's next stage
// is not premium keeps its collider off and never opens.
TEST_F(BoothTest, APremiumZoneOpensItsWindowOncePerEntryAndOnlyForAPremiumStage) {
    Upgrades({{T::PierWorkers_L1_D1_N1, true}, {T::PierContainer_L1_D1_N1, false}});

    WalkTo({}, 2);
    RewardedVideoPurchaseZoneBehaviour* premium = PremiumZone(T::PierWorkers_L1_D1_N1, {});
    EXPECT_TRUE(premium->IsPlayerStanding());
    EXPECT_TRUE(premium->Collider()->Enabled());
    world.StepFrames(16, kDt);
    EXPECT_EQ(premiumWindows, 0);

    WalkTo(kOutside, 2);
    WalkTo({}, 4);
    EXPECT_EQ(premiumWindows, 1);
    world.StepFrames(16, kDt);
    EXPECT_EQ(premiumWindows, 1);

    RewardedVideoPurchaseZoneBehaviour* plain = PremiumZone(T::PierContainer_L1_D1_N1, {0, 0, 20});
    EXPECT_FALSE(plain->Collider()->Enabled());
    WalkTo({0, 0, 20}, 16);
    EXPECT_EQ(premiumWindows, 1);

    // Sold: the zone shrinks away in 0.2 s and goes back to its pool.
    premium->OnUpgradePurchased();
    EXPECT_FALSE(premium->Collider()->Enabled());
    world.StepFrames(5, kDt);
    EXPECT_FALSE(premium->GetGameObject()->ActiveSelf());
}
