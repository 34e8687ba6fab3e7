#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/nav/NavMeshSurface.h"
#include "game/port/LevelData.h"
#include "game/port/LevelSave.h"

namespace Brightwell::HarborFalcon {

class HarborBehavior;
class PlayerBehavior;

// The root of a level scene: its port and its navigation surface. It announces itself to the
// level controller when it starts; the controller then initialises it with the player.
class LevelBehaviour final : public engine::Component {
public:
    // Authored.
    engine::Ref<HarborBehavior> harborBehavior;
    engine::Ref<engine::NavMeshSurface> navMeshSurface;

    void Start() override;

    // Takes the level's save record, sets the port up, and puts the player (agent off) at the
    // port's spawn point with the tutorial camera's target on it.
    void Initialise(PlayerBehavior* player, std::int32_t levelNumber, const LevelData& levelData);
    void ActivateTutorials();
    // The mesh is built: the player's agent, then the docks' navigation parts.
    void OnNavMeshInitialised();
    void Unload();
    void OnPierOpened();

    HarborBehavior* Harbor() const { return harborBehavior.Get(); }
    engine::NavMeshSurface* NavMeshSurface() const { return navMeshSurface.Get(); }
    const LevelData* GetLevelData() const { return levelData; }
    std::int32_t LevelNumber() const { return levelNumber; }
    PlayerBehavior* PlayerBehaviour() const { return playerBehaviour.Get(); }
    LevelSave* GetLevelSave() const { return levelSave.get(); }

    template <class V>
    void Fields(V& v) {
        v("harborBehavior", harborBehavior);
        v("navMeshSurface", navMeshSurface);
    }

private:
    const LevelData* levelData = nullptr;
    std::int32_t levelNumber = 0;
    engine::Ref<PlayerBehavior> playerBehaviour;
    std::shared_ptr<LevelSave> levelSave;
};

}  // namespace Brightwell::HarborFalcon
