/*
 * Builds a small playable port for the ship tests and lets them drive it frame by frame. Start
 * resets the static services, creates a world with the pools, the upgrade manager and the choice
 * page, loads one boat and links a dock, a mooring, a spawn point and a purchase zone around it.
 * Stop tears that down, and Restart saves first and then does both, so progress passes from one
 * run to the next through the save folder. Tests call Start before using the helpers, which look
 * up the ship, hull and hold through the dock and advance time in fixed frames.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Instantiate.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/core/World.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/BoxCollider.h"
#include "engine/reflect/AssetDatabase.h"
#include "engine/reflect/Assets.h"
#include "engine/storage/DataFolder.h"
#include "engine/ui/Text.h"
#include "framework/camera/TutorialCamera.h"
#include "framework/pool/PoolManager.h"
#include "framework/save/SaveController.h"
#include "framework/tween/Tween.h"
#include "game/economy/ResourceManager.h"
#include "game/economy/StorageBehavior.h"
#include "game/hud/ShipUpgradeUI.h"
#include "game/port/LevelController.h"
#include "game/port/MarketPierBehavior.h"
#include "game/port/MultiUpgradePurchaseZoneBehavior.h"
#include "game/port/PierBehavior.h"
#include "game/port/PortRegistration.h"
#include "game/port/PurchaseZoneRegistration.h"
#include "game/port/PurchaseZoneServices.h"
#include "game/port/ShipBehavior.h"
#include "game/port/ShipBodyBehavior.h"
#include "game/port/ShipRegistration.h"
#include "game/port/ShipUpgrade.h"
#include "game/port/ShipUpgradeManager.h"
#include "game/progression/ExperienceController.h"
#include "game/progression/ProgressionRegistration.h"
#include "game/progression/UpgradeRegistration.h"
#include "game/progression/UpgradesController.h"
#include "game/progression/UpgradesDatabase.h"
#include "game/progression/UpgradesProgression.h"
#include "tests/support/AuthoredResources.h"
#include "tests/support/FixedNavDelivery.h"
#include "tests/support/PortTypes.h"
#include "tests/support/TestFolder.h"
#include "tests/support/TestSave.h"

namespace ship_test {

using namespace Brightwell;
using namespace Brightwell::HarborFalcon;
using engine::GameObject;
using engine::Vector3;

// An instance's name without the "(Clone)" its template copy gets.
inline std::string NameOf(const engine::Component* c) {
    // A null component gives an empty name, so a test can compare the name of a part or hull that
    // may not be there.
    if (!c) return "";
    std::string name = c->GetGameObject()->Name();
    const std::string suffix = "(Clone)";
    // The length is checked first, because the subtraction is unsigned and would wrap for a
    // shorter name. For "Cabin(Clone)" the comparison starts at 12 - 7 = 5, and the name is cut to
    // its first 5 characters.
    if (name.size() >= suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
        name.resize(name.size() - suffix.size());
    return name;
}

// A port of one dock (dock number `dockNumber` of world 1) built from the authored boat, ship
// and page data, with the save in the test's own folder. The game can be closed and started
// again over the same folder: Restart keeps only what the save file holds.
class ShipTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 0.02f;
    static constexpr float kSpawnDistance = 80.0f;  // 2 s each way at the ships' speed

    // Runs once per test, while Start may run several times. The fresh folder is therefore made
    // here: made in Start, it would lose the save that Restart depends on.
    ShipTest() {
        engine::ProcessState::ResetAll();
        dir = test_support::FreshTestFolder("ships", true);
        engine::DataFolder::Set(dir);
        engine::AssetDatabase::SetRoot(HF_SOURCE_DATA);
        test_support::RegisterPortLevelTypes();
        RegisterPurchaseZoneComponents();
        RegisterShipComponents();
        RegisterShipUIComponents();
        SaveController::SetBuildId("test");
        test_support::UseFastSaveWrites();
    }
    ~ShipTest() override {
        Stop();
        engine::ProcessState::ResetAll();
    }

    // Start calls this to begin from a known state and Stop to leave none behind. A service with
    // static state that the port comes to use belongs in this list, or its state would carry over
    // a Restart.
    static void ResetStatics() {
        PierBehavior::ResetState();
        PurchaseZoneServices::ResetState();
        ShipUpgradeManager::ResetState();
        UpgradesController::ResetState();
        UpgradesProgression::ResetState();
        ExperienceController::ResetState();
        TutorialCamera::ResetState();
        ResourceManager::Reset();
        PoolManager::ResetState();
        SaveController::Reset();
        Tween::ResetState();
        // The empty function replaces the one Start installs, which holds a pointer to this
        // fixture and must not outlive it.
        BaseUpgrade::SetExperienceGrant({});
    }

    // The game starting over the data folder, with the dock of `boatFile` open.
    void Start(const std::string& boatFile, std::int32_t dockNumber) {
        ResetStatics();
        ShipUpgradeManager::RegisterPartChoice();
        world = std::make_unique<engine::World>();
        world->CreateGameObject("Initialiser")->AddComponent<Tween>()->Init(64, 8, 8, false);
        SaveController::Initialise(0, false);
        ResourceManager::Initialise(test_support::AuthoredResources());
        // Must come after ResetStatics, which clears the grant. Tests compare the list with the
        // exact amounts, so a second grant for one purchase would show up as an extra entry.
        BaseUpgrade::SetExperienceGrant([this](std::int32_t points) { experience.push_back(points); });

        world->CreateGameObject("Pools")->AddComponent<PoolManager>()->Initialise();
        // The pool is registered under the pier's own name for it before the dock is initialised.
        PoolManager::AddPool(PoolSettings(PierBehavior::SHIP_POOL_NAME,
                                          PoolPrefab(engine::TemplateRef::Load("templates/ships/Ship.json")), 1, true));
        world->CreateGameObject("Ship Upgrades")->AddComponent<ShipUpgradeManager>();
        page = engine::Instantiate(engine::TemplateRef::Load("templates/ships/ShipUpgradeUI.json"))
                   ->GetComponent<ShipUpgradeUI>();
        ShipUpgradeManager::SetUpgradeUI(page);

        boat = engine::Assets::Load<ShipUpgrade>(boatFile);
        ASSERT_NE(boat, nullptr);
        auto database = std::make_shared<UpgradesDatabase>();
        // The database holds this one boat, so the upgrade services work on the very object that
        // tests edit through the boat member.
        database->upgrades.emplace_back(boatFile, boat);
        UpgradesController::Initialise(database);

        ShipUpgradeManager::Initialise();  // as a level load does
        // The dock, its two positions and its zone are created and linked inside the batch; the
        // dock number, Init and the zone's activation follow once the links are in place.
        world->BeginBatch();
        GameObject* g = world->CreateGameObject("Dock");
        dock = g->AddComponent<MarketPierBehavior>();
        GameObject* mooring = world->CreateGameObject("Mooring", g->GetTransform());
        dock->shipDockPositon = mooring->GetTransform();
        GameObject* sea = world->CreateGameObject("Sea", g->GetTransform());
        // The ship sails along x between the mooring at 0 and this point at 80, so tests read its
        // x position as the distance from the dock.
        sea->GetTransform()->SetPosition({kSpawnDistance, 0, 0});
        dock->shipSpawnPosition = sea->GetTransform();
        GameObject* zoneObject = world->CreateGameObject("Boat Zone", g->GetTransform());
        zoneObject->GetTransform()->SetPosition({-6, 0, 0});
        auto* box = zoneObject->AddComponent<engine::BoxCollider>();
        zone = zoneObject->AddComponent<MultiUpgradePurchaseZoneBehavior>();
        zone->trigger = box;
        zone->amountText = world->CreateGameObject("Price", zoneObject->GetTransform())->AddComponent<engine::Text>();
        dock->shipUpgradePoint = zone;
        world->EndBatch();
        dock->SetDockNumber(dockNumber);
        dock->Init(pierData, true);
        // After a Restart, a zone that was paid for but not chosen for reads as bought as soon as
        // Start returns; the choice page opens again on the next frame stepped.
        zone->ActivateFromProgress();
    }
    void Stop() {
        // The world goes first, so its components are torn down while the static services still
        // have their state. The pointers cleared below refer to objects it owned.
        world.reset();
        ResetStatics();
        experience.clear();
        dock = nullptr;
        zone = nullptr;
        page = nullptr;
    }
    // Closing the game (the save is written as it is) and starting it again.
    void Restart(const std::string& boatFile, std::int32_t dockNumber) {
        // Saving must precede Stop, which resets the save controller. Ship, hull and collider
        // pointers a test took earlier are dead after this call and have to be fetched again.
        ASSERT_TRUE(SaveController::ForceSave());
        Stop();
        Start(boatFile, dockNumber);
    }

    void Step(float seconds) {
        // The margin absorbs float rounding: 0.1 s is 5 frames, and a sum landing just under 0.1
        // would otherwise add a sixth. A time between frames rounds up, so 0.25 s runs 13 frames.
        for (float t = 0; t < seconds - 1e-4f; t += kFrame) world->Step(kFrame);
    }
    bool StepUntil(const std::function<bool()>& done, float maxSeconds) {
        // The extra frame makes up for the cast rounding down: 2 s allows 101 frames. The result
        // tells whether the condition was met, so callers assert on it.
        return world->StepUntil(done, static_cast<int>(maxSeconds / kFrame) + 1, kFrame);
    }

    ShipBehavior* Ship() const {
        engine::GameObject* s = dock ? dock->Ship() : nullptr;
        return s ? s->GetComponent<ShipBehavior>() : nullptr;
    }
    // Looked up afresh on each call, because choosing a hull option replaces the hull. It is null
    // while a ship has no hull yet, as on the second dock before its first purchase.
    ShipBodyBehavior* Hull() const { return Ship() ? Ship()->ShipBody() : nullptr; }
    StorageBehavior* Hold() const { return Ship() ? Ship()->Hold() : nullptr; }
    // What the player does from the quay: every fish taken out of the hold.
    void EmptyHold() {
        StorageBehavior* hold = Hold();
        ASSERT_NE(hold, nullptr);
        while (!hold->IsEmpty()) {
            // Withdrawing is what empties the hold and ends the loop; the item then belongs to
            // nobody here, so its object is destroyed.
            ResourceBehavior* item = hold->WithdrawFromTop();
            ASSERT_NE(item, nullptr);
            world->Destroy(item->GetGameObject());
        }
    }
    // A visitor with a trigger collider, as the player or a worker reaches the hull's trigger.
    engine::Collider* Visitor(const std::string& name) {
        // Tests hand this collider straight to the hull's OnTriggerEnter and OnTriggerExit, so the
        // visitor needs no position or movement.
        return world->CreateGameObject(name)->AddComponent<engine::BoxCollider>();
    }

    std::filesystem::path dir;
    std::unique_ptr<engine::World> world;
    test_support::FixedNavDelivery navDelivery;  // rebuilds land on a fixed frame, whatever the machine
    std::shared_ptr<ShipUpgrade> boat;
    // The world owns the objects behind these three pointers; they are valid from Start until
    // Stop.
    MarketPierBehavior* dock = nullptr;
    MultiUpgradePurchaseZoneBehavior* zone = nullptr;
    ShipUpgradeUI* page = nullptr;
    PierData pierData;
    std::vector<std::int32_t> experience;
};

}  // namespace ship_test
