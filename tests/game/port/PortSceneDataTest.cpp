/*
 * Checks the port's scene components in two ways. The first test loads a JSON scene held in a
 * string, finds the harbor in the fixture's world and follows references from it to the piers,
 * their visuals and the dock parts, comparing what arrives with the text. The second builds a
 * gangway and a dock part in code, then steps time to watch the gangway slide out and back and the
 * part change its navigation area. The scene text and the expected values in the first test depend
 * on each other, so an edit to an id, name, position or list there has to be matched in the
 * checks.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/assets/SceneLoader.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshModifier.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/render/ParticleSystem.h"
#include "game/economy/MoneyStackRegistration.h"
#include "game/port/BridgeBehavior.h"
#include "game/port/ContainersPierBehavior.h"
#include "game/port/DockPartBehavior.h"
#include "game/port/MarketPierBehavior.h"
#include "game/port/NextLevelZone.h"
#include "game/port/PierVisualsTier.h"
#include "tests/support/PortTestFixture.h"

namespace port_test {
namespace {

// Every authored field of the port's components, as a level scene writes them.
constexpr const char* kScene = R"({"objects": [
  {"id": 1, "name": "Harbor", "components": [{"type": "HarborBehavior", "fields": {
      "piers": [{"ref": 10}, {"ref": 30}],
      "fishingController": {"ref": 2},
      "pierUnlockZone": {"ref": 3},
      "pierUnlockZoneSprite": "dock_unlock", "worldUnlockZoneSprite": "world_unlock",
      "fishingUnderwaterObject": {"ref": 4},
      "tutorialRequiredToShowTravelPoint": 3, "levelRequiredToShowTravelPoint": 8,
      "worldUnlockXpItem": "Level2",
      "nextWorldTravelPoint": {"ref": 5}}}]},
  {"id": 2, "name": "Fishing"},
  {"id": 3, "name": "Unlock Zone", "active": false, "components": [
      {"type": "BoxCollider"},
      {"type": "PierUnlockZone", "fields": {"canvasGroup": {"ref": 6}, "iconImage": {"ref": 7}}}],
   "children": [{"id": 6, "name": "Sign", "components": [{"type": "CanvasGroup"}],
                 "children": [{"id": 7, "name": "Icon", "components": [{"type": "Image"}]}]}]},
  {"id": 4, "name": "Underwater"},
  {"id": 5, "name": "Travel", "components": [{"type": "LockedByXpIndicatorTravel"}]},
  {"id": 10, "name": "Containers Dock", "components": [{"type": "ContainersPierBehavior", "fields": {
      "moneyStack": {"ref": 11},
      "moneyStackData": null,
      "hoverboardRVPoints": [{"ref": 12}],
      "workersWaitingPoints": [{"point": {"ref": 12}}, {"point": {"ref": 13}}],
      "isTutorialEnabled": false,
      "shipUpgradePoint": null, "workersUpgradePoint": null,
      "closedSign": {"ref": 14}, "landObject": {"ref": 15}, "environmentObject": {"ref": 16},
      "navigationColliders": [{"ref": 17}],
      "pierUnlockInteractiveZonePoint": {"ref": 13},
      "shipSpawnPosition": {"ref": 12}, "shipDockPositon": {"ref": 13},
      "moneyRVSpawnPoints": [{"ref": 12}],
      "workerManager": {"ref": 18},
      "lockedByLevelIndicator": {"ref": 19},
      "workersRush": {"ref": 18},
      "resourceRelations": [{"fishResource": "Fish_1", "connectedRespources": ["Fish_1_Can"]}],
      "upgradeBooth": null,
      "pierVisuals": {"ref": 20}}}],
   "children": [
      {"id": 11, "name": "Money", "components": [{"type": "MoneyStackBehaviour"}]},
      {"id": 12, "name": "Point A", "position": [1, 0, 2]},
      {"id": 13, "name": "Point B", "position": [3, 0, 4]},
      {"id": 14, "name": "Closed Sign"}, {"id": 15, "name": "Land"}, {"id": 16, "name": "Environment"},
      {"id": 17, "name": "Walkway", "components": [{"type": "NavMeshSource"}]},
      {"id": 18, "name": "Workers"},
      {"id": 19, "name": "Level Sign", "components": [{"type": "LockedByXpIndicatorSign"}]},
      {"id": 20, "name": "Visuals", "components": [{"type": "PierVisualsTier", "fields": {
          "visualsLevel": 2, "dockParts": [{"ref": 21}], "shineParticle": {"ref": 22}}}],
       "children": [
          {"id": 21, "name": "Part", "components": [{"type": "NavMeshModifier"},
              {"type": "DockPartBehavior", "fields": {"navMeshModifier": {"ref": 21}}}]},
          {"id": 22, "name": "Shine", "components": [{"type": "ParticleSystem"}]}]}]},
  {"id": 30, "name": "Market Dock", "components": [{"type": "MarketPierBehavior", "fields": {
      "marketplaceBehavior": {"ref": 31}}}],
   "children": [{"id": 31, "name": "Market Place"}]},
  {"id": 40, "name": "Gangway", "components": [{"type": "BridgeBehavior", "fields": {
      "navMeshColliders": [{"ref": 17}]}}]},
  {"id": 41, "name": "Next Level", "components": [{"type": "Animator"},
      {"type": "NextLevelZone", "fields": {"purchasePoint": null, "animator": {"ref": 41}}}]}
]})";

// Gives these tests their own suite name; the world and the Step helper they use come from the
// base fixture.
class PortSceneData : public PortTest {};

TEST_F(PortSceneData, EveryAuthoredFieldReadsFromTheSceneFile) {
    // The scene names its component types by string, so the money stack types are registered
    // before the text is loaded.
    RegisterMoneyStackTypes();
    const auto result = engine::SceneLoader::LoadFromText(kScene, "port.json");
    ASSERT_TRUE(result.ok) << result.error;

    auto* harbor = world.FindObjectOfType<HarborBehavior>();
    // ASSERT is used where later lines dereference or index the result, so a failed load stops the
    // test instead of crashing it; EXPECT lets the remaining fields still be checked.
    ASSERT_NE(harbor, nullptr);
    ASSERT_EQ(harbor->piers.size(), 2u);
    // The piers list holds refs 10 and 30 in that order, and the cast gives null for another pier
    // type, so this checks both the order and the concrete types.
    auto* dock = dynamic_cast<ContainersPierBehavior*>(harbor->GetPier(0));
    auto* market = dynamic_cast<MarketPierBehavior*>(harbor->GetPier(1));
    ASSERT_NE(dock, nullptr);
    ASSERT_NE(market, nullptr);
    EXPECT_EQ(harbor->fishingController->Name(), "Fishing");
    // The zone's object is authored inactive, and its reference must resolve all the same. The
    // icon it points to sits two levels below it.
    ASSERT_NE(harbor->pierUnlockZone.Get(), nullptr);
    EXPECT_NE(harbor->pierUnlockZone->iconImage.Get(), nullptr);
    EXPECT_EQ(harbor->worldUnlockZoneSprite, "world_unlock");
    EXPECT_EQ(harbor->levelRequiredToShowTravelPoint, 8);
    // The scene holds the text "Level2", which has to arrive as the enum value.
    EXPECT_EQ(harbor->worldUnlockXpItem, LockedByXPItem::Level2);
    EXPECT_NE(harbor->nextWorldTravelPoint.Get(), nullptr);

    EXPECT_NE(dock->MoneyPile(), nullptr);
    ASSERT_EQ(dock->workersWaitingPoints.size(), 2u);
    // Entry 1 refers to object 13, Point B at (3, 0, 4), while entry 0 refers to Point A at (1, 0,
    // 2), so swapped entries would show. The parent dock has no authored position, so the local
    // numbers are also the expected world position.
    EXPECT_EQ(dock->workersWaitingPoints[1].point->Position(), (Vector3{3, 0, 4}));
    EXPECT_FALSE(dock->isTutorialEnabled);
    EXPECT_EQ(dock->navigationColliders.size(), 1u);
    EXPECT_EQ(dock->PierUnlockInteractiveZonePoint()->Position(), (Vector3{3, 0, 4}));
    // The spawn position refers to Point A and the dock position to Point B, so reading one field
    // into the other would give (1, 0, 2) and fail.
    EXPECT_EQ(dock->ShipDockPosition(), (Vector3{3, 0, 4}));
    EXPECT_EQ(dock->WorkersManager()->Name(), "Workers");
    EXPECT_NE(dock->LockedByLevelIndicator(), nullptr);
    ASSERT_EQ(dock->resourceRelations.size(), 1u);
    // Resource names inside a nested list must also turn into enum values.
    EXPECT_EQ(dock->resourceRelations[0].connectedRespources, (std::vector<ResourceType>{ResourceType::Fish_1_Can}));
    ASSERT_NE(dock->pierVisuals.Get(), nullptr);
    EXPECT_EQ(dock->pierVisuals->VisualsLevel(), 2);
    ASSERT_EQ(dock->pierVisuals->dockParts.size(), 1u);
    // Ref 21 names an object, not a component. It serves both the tier's dockParts and the part's
    // own navMeshModifier, so the field's type decides which component on that object is picked.
    EXPECT_NE(dock->pierVisuals->dockParts[0]->navMeshModifier.Get(), nullptr);
    EXPECT_EQ(market->Marketplace()->Name(), "Market Place");
    // The collider, object 17, lives under the containers dock, so this reference crosses from one
    // root object's tree into another's.
    EXPECT_EQ(world.FindObjectOfType<BridgeBehavior>()->navMeshColliders.size(), 1u);
    EXPECT_NE(world.FindObjectOfType<NextLevelZone>()->animator.Get(), nullptr);
}

// The small dock helpers: the gangway slides out from 1.5 units behind, the parts take the
// named navigation areas.
TEST_F(PortSceneData, TheGangwaySlidesBetweenItsTwoPositionsAndThePartsSwitchArea) {
    // The gangway's position and the part's modifier are both set before the batch ends, so the
    // objects are complete when it closes.
    world.BeginBatch();
    GameObject* g = world.CreateGameObject("Gangway");
    g->GetTransform()->SetPosition({2, 0, 5});
    auto* bridge = g->AddComponent<BridgeBehavior>();
    GameObject* p = world.CreateGameObject("Part");
    auto* part = p->AddComponent<DockPartBehavior>();
    part->navMeshModifier = p->AddComponent<engine::NavMeshModifier>();
    world.EndBatch();
    // The closed position lies 1.5 behind the placed one on z: 5 - 1.5 = 3.5, with x and y
    // unchanged.
    EXPECT_EQ(bridge->ClosedPos(), (Vector3{2, 0, 3.5f}));

    bridge->Hide(false);
    // After 0.25 s the slide is still running and the object must stay active to be seen; after
    // 0.55 s in total it has finished and switched the object off.
    Step(0.25f);
    EXPECT_TRUE(g->ActiveSelf());
    Step(0.3f);
    EXPECT_FALSE(g->ActiveSelf());
    EXPECT_EQ(g->GetTransform()->Position(), (Vector3{2, 0, 3.5f}));
    // Only the x scale shrinks to 0; y and z keep their size.
    EXPECT_EQ(g->GetTransform()->LocalScale(), (Vector3{0, 1, 1}));
    bridge->Show(false);
    // Show starts from the closed position rather than jumping to the open one, so nothing has
    // moved before time is stepped.
    EXPECT_EQ(g->GetTransform()->Position(), (Vector3{2, 0, 3.5f}));
    // The same 0.55 s that completed the hide is enough to bring back both position and full
    // scale.
    Step(0.55f);
    EXPECT_EQ(g->GetTransform()->Position(), (Vector3{2, 0, 5}));
    EXPECT_EQ(g->GetTransform()->LocalScale(), Vector3::One());

    part->MakeNotWalkable();
    // The expected area is looked up by name, so the check doesn't depend on the area's number.
    // Blocking the part first means the walkable check that follows sees a real change.
    EXPECT_EQ(part->navMeshModifier->area, engine::NavMesh::GetAreaFromName("Not Walkable"));
    part->MakeWalkable();
    EXPECT_EQ(part->navMeshModifier->area, engine::NavMesh::GetAreaFromName("Walkable"));
}

}  // namespace
}  // namespace port_test
