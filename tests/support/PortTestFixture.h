/*
 * Builds a small port in code for each test, without loading an authored scene. The constructor
 * resets the process-wide state and starts the services, then the helpers add a player, docks,
 * zones and a harbor to one shared world. A test makes its docks first, since the harbor takes
 * them as a list and sizes the level data to match, and then moves time on in fixed frames. The
 * helpers return raw pointers to objects that belong to the world.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/core/World.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/BoxCollider.h"
#include "engine/reflect/AssetDatabase.h"
#include "engine/storage/DataFolder.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "framework/camera/TutorialCamera.h"
#include "framework/particles/ParticlesController.h"
#include "framework/pool/PoolManager.h"
#include "framework/save/SaveController.h"
#include "framework/tween/Tween.h"
#include "game/characters/PlayerBehavior.h"
#include "game/economy/EntityStorageExtractorBehavior.h"
#include "game/economy/ResourceManager.h"
#include "game/port/HarborBehavior.h"
#include "game/port/PierBehavior.h"
#include "game/port/PierUnlockZone.h"
#include "game/port/PortRegistration.h"
#include "game/progression/ExperienceController.h"
#include "game/progression/LockedByXpIndicatorBase.h"
#include "game/progression/ProgressionRegistration.h"
#include "game/progression/UpgradeRegistration.h"
#include "game/progression/UpgradesController.h"
#include "tests/support/AuthoredResources.h"
#include "tests/support/Collaborators.h"
#include "tests/support/ExperienceTable.h"
#include "tests/support/FixedNavDelivery.h"
#include "tests/support/PortFakes.h"
#include "tests/support/PortTypes.h"
#include "tests/support/TestFolder.h"

namespace port_test {

using namespace Brightwell;
using namespace Brightwell::HarborFalcon;
using engine::GameObject;
using engine::Vector3;

// A game scene with its save in the test's own folder, the authored item records, and an
// experience table that opens dock 1 at level 1, dock 2 at level 2, dock 3 at level 3 and the
// next world at level 5.
class PortTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 0.05f;

    // The order matters. The reset comes first because it would undo the set-up below it, the data
    // folder is chosen before the save service starts, and the asset root and types are in place
    // before authored records are loaded.
    PortTest() {
        engine::ProcessState::ResetAll();
        // True puts the suite's name in the path, so tests of the same name in two suites do not
        // empty each other's folder.
        dir = test_support::FreshTestFolder("port", true);
        engine::DataFolder::Set(dir);
        engine::AssetDatabase::SetRoot(HF_SOURCE_DATA);
        test_support::RegisterPortLevelTypes();
        world.CreateGameObject("Initialiser")->AddComponent<Tween>()->Init(64, 8, 8, false);
        // True starts from an empty save instead of loading a file.
        SaveController::Initialise(0, true);
        ResourceManager::Initialise(test_support::AuthoredResources());

        // Index i belongs to level i + 1: Level2 sits at index 4, so it opens at level 5, whose
        // entry in the list is 40 points.
        auto db = test_support::ExperienceTable({0, 10, 20, 30, 40, 50});
        db->experienceData[0].lockedItem = LockedByXPItem::Dock_L1_D1_N1;
        db->experienceData[1].lockedItem = LockedByXPItem::Dock_L1_D2_N1;
        db->experienceData[2].lockedItem = LockedByXPItem::Dock_L1_D3_N1;
        db->experienceData[4].lockedItem = LockedByXPItem::Level2;
        db->worldExperienceData = {{1, 6}};
        test_support::StartExperience(world, db);
    }
    // This body runs before the members are destroyed, so the world still exists during the reset.
    ~PortTest() override { engine::ProcessState::ResetAll(); }

    void Step(float seconds) {
        // Runs whole frames, rounding up: 0.12 seconds takes three. The small margin absorbs float
        // error, so 0.1 seconds takes two frames and not a third. Zero seconds takes none.
        for (float t = 0; t < seconds - 1e-4f; t += kFrame) world.Step(kFrame);
    }

    // The player, with the collider that the zones see.
    PlayerBehavior* Player(Vector3 at = {}) {
        world.BeginBatch();
        GameObject* g = world.CreateGameObject("Player");
        g->GetTransform()->SetPosition(at);
        // Kept in the fixture so a test can reach the player's box; a second call replaces the
        // pointer with the new player's.
        collider = g->AddComponent<engine::BoxCollider>();
        auto* player = g->AddComponent<PlayerBehavior>();
        world.EndBatch();
        return player;
    }

    // An inactive unlock pad with its sign and icon.
    PierUnlockZone* UnlockZone() {
        world.BeginBatch();
        GameObject* g = world.CreateGameObject("Unlock Zone");
        auto* box = g->AddComponent<engine::BoxCollider>();
        // The box is off as well as the object, so activating the object alone does not turn the
        // collider on.
        box->SetEnabled(false);
        auto* zone = g->AddComponent<PierUnlockZone>();
        GameObject* sign = world.CreateGameObject("Sign", g->GetTransform());
        zone->canvasGroup = sign->AddComponent<engine::CanvasGroup>();
        zone->iconImage = world.CreateGameObject("Icon", sign->GetTransform())->AddComponent<engine::Image>();
        // Switched off inside the batch, so the pad is already inactive when the batch ends.
        g->SetActive(false);
        world.EndBatch();
        return zone;
    }

    // A dock at x with its level sign and the point where its unlock pad goes (2 units in front).
    template <class T>
    T* Dock(const std::string& name, float x) {
        // T needs the dock fields set below, and must derive from PierBehavior to go into
        // Harbor(). They are all filled before the batch ends.
        world.BeginBatch();
        GameObject* g = world.CreateGameObject(name);
        g->GetTransform()->SetPosition({x, 0, 0});
        T* dock = g->AddComponent<T>();
        dock->lockedByLevelIndicator =
            world.CreateGameObject(name + " Sign", g->GetTransform())->AddComponent<LockedByXpIndicatorSign>();
        GameObject* point = world.CreateGameObject(name + " Unlock Point", g->GetTransform());
        // A world position, not an offset from the dock: with x = 10 the point lands at (10, 0,
        // 2), though its parent already stands at x = 10.
        point->GetTransform()->SetPosition({x, 0, 2});
        dock->pierUnlockInteractiveZonePoint = point->GetTransform();
        dock->landObject = world.CreateGameObject(name + " Land", g->GetTransform());
        dock->environmentObject = world.CreateGameObject(name + " Environment", g->GetTransform());
        world.EndBatch();
        return dock;
    }

    // A pad below `parent` where carriers drop or take items: a trigger box two units wide.
    EntityStorageExtractorBehavior* ExtractorZone(engine::Component* parent, const std::string& name, Vector3 at) {
        GameObject* g = world.CreateGameObject(name, parent->GetTransform());
        g->GetTransform()->SetPosition(at);
        // The box is added and sized before the extractor joins the same object. There is no batch
        // here, so a caller that needs one opens it around the call.
        g->AddComponent<engine::BoxCollider>()->size = {2, 2, 2};
        return g->AddComponent<EntityStorageExtractorBehavior>();
    }
    // A named place below `parent`.
    engine::Transform* Point(engine::Component* parent, const std::string& name, Vector3 at) {
        GameObject* g = world.CreateGameObject(name, parent->GetTransform());
        g->GetTransform()->SetPosition(at);
        return g->GetTransform();
    }

    // The order of the docks counts: entry i of the harbor's piers goes with entry i of piersData.
    // The harbor is not given levelData or levelSave here; that is left to the test.
    HarborBehavior* Harbor(const std::vector<PierBehavior*>& docks) {
        HarborBehavior* harbor = world.CreateGameObject("Harbor")->AddComponent<HarborBehavior>();
        for (PierBehavior* d : docks) harbor->piers.emplace_back(d);
        harbor->pierUnlockZone = UnlockZone();
        harbor->pierUnlockZoneSprite = "dock_icon";
        harbor->worldUnlockZoneSprite = "world_icon";
        levelData.levelID = 1;
        levelData.levelSceneName = "Level 1";
        // One default entry for each dock, two docks giving two. Assigning discards earlier
        // entries, so a test changes them after this call.
        levelData.piersData.assign(docks.size(), PierData{});
        return harbor;
    }

    // An authored upgrade, listed in `database` for UpgradesController::Initialise.
    template <class T>
    static T* LoadUpgrade(UpgradesDatabase& database, const char* path) {
        // A failed load marks the test as failed but does not stop it, so callers can get null and
        // the database gains no entry. On success the database entry holds the upgrade, and the
        // returned pointer owns nothing.
        auto upgrade = engine::Assets::Load<T>(path);
        EXPECT_NE(upgrade, nullptr) << path;
        if (!upgrade) return nullptr;
        database.upgrades.emplace_back(path, upgrade);
        return upgrade.get();
    }

    // Declared first and so destroyed last, after the nav delivery and the level data below it.
    engine::World world;
    test_support::FixedNavDelivery navDelivery;  // rebuilds land on a fixed frame, whatever the machine
    std::filesystem::path dir;
    // Null until Player() is called; the component belongs to the world.
    engine::BoxCollider* collider = nullptr;
    LevelData levelData;
    // Starts with its default values; none of the helpers above fill it.
    LevelSave levelSave;
};

}  // namespace port_test
