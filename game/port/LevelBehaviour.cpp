/*
 * Connects a level scene's port, player and save record to the load run by the level controller.
 * Start only hands the controller a pointer; the player and the record are missing here until
 * Initialise has run. The player's agent goes off in Initialise and comes back in
 * OnNavMeshInitialised, after the mesh is built.
 */
#include "game/port/LevelBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "framework/camera/TutorialCamera.h"
#include "framework/save/SaveController.h"
#include "game/characters/PlayerBehavior.h"
#include "game/port/HarborBehavior.h"
#include "game/port/LevelController.h"

namespace Brightwell::HarborFalcon {

void LevelBehaviour::Start() { LevelController::OnLevelBehaviourCreated(this); }

void LevelBehaviour::Initialise(PlayerBehavior* player, std::int32_t number, const LevelData& data) {
    playerBehaviour = player;
    levelNumber = number;
    levelData = &data;

    levelSave = SaveController::GetSaveObject<LevelSave>(data.levelSceneName);
    HarborBehavior* harbor = harborBehavior.Get();
    // Without a port or a record the error is logged and the load still goes on: the player is
    // placed below either way, at the zero vector when there is no port.
    if (harbor && levelSave) {
        harbor->Init(number, data, *levelSave);
    } else {
        engine::Log::ErrorF("[Level]: Level {} has no {}; the port is not set up", data.levelSceneName,
                            harbor ? "save record" : "port");
    }

    if (!player) return;
    // Off before the move, because this level's mesh is not built yet.
    player->DisableAgent();
    const engine::Vector3 spawn = harbor ? harbor->PlayerSpawnPosition() : engine::Vector3{};
    player->GetTransform()->SetPosition(spawn);
    if (engine::GameObject* target = TutorialCamera::TutorialCameraTarget()) target->GetTransform()->SetPosition(spawn);
}

void LevelBehaviour::ActivateTutorials() {
    if (HarborBehavior* harbor = harborBehavior.Get()) harbor->ActivatePiersTutorials();
}

void LevelBehaviour::OnNavMeshInitialised() {
    if (PlayerBehavior* player = playerBehaviour.Get()) player->EnableAgent();
    if (HarborBehavior* harbor = harborBehavior.Get()) harbor->EnableNavMeshComponents();
}

void LevelBehaviour::Unload() {
    if (HarborBehavior* harbor = harborBehavior.Get()) harbor->Clear();
}

void LevelBehaviour::OnPierOpened() {
    if (levelSave) ++levelSave->openedPier;
}

}  // namespace Brightwell::HarborFalcon
