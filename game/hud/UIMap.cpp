/*
 * Builds the map page from pooled tiles, one for each entry of mapDataDummy, and fills each tile
 * with its level's picture, name, progress and lock state. Entries and mapTilesSettings are
 * matched by index: the setting gives the tile's position, its connecting lines and the holder's
 * height. Awake hides all the lines and Init shows those of the tiles it places, so Awake has to
 * run first. Both classes subscribe to their buttons in Awake and unsubscribe in OnDestroy by the
 * stored ids.
 */
#include "game/hud/UIMap.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/ui/RectTransformUtility.h"
#include "framework/audio/AudioController.h"
#include "framework/pool/Pool.h"
#include "framework/pool/PoolManager.h"
#include "framework/tween/cases/TweenExtensions.h"
#include "framework/ui/UIController.h"
#include "game/hud/WorldFollowButtonBehaviour.h"

namespace Brightwell {

namespace {

void SetShown(const engine::Ref<engine::GameObject>& object, bool on) {
    if (engine::GameObject* o = object.Get()) o->SetActive(on);
}

}  // namespace

// --- Tile -----------------------------------------------------------------------------------

void UIMapLevelTile::Awake() {
    // The listeners hold a reference that is resolved on each click, not a bare pointer, so a
    // click after the tile is gone has no effect.
    engine::Ref<UIMapLevelTile> self(this);
    if (engine::Button* b = enterButton.Get())
        enterId_ = b->onClick.AddListener([self] {
            if (UIMapLevelTile* tile = self.Get()) tile->EnterButton();
        });
    if (engine::Button* b = rewardButton.Get())
        rewardId_ = b->onClick.AddListener([self] {
            if (UIMapLevelTile* tile = self.Get()) tile->GetRewardButton();
        });
}

void UIMapLevelTile::OnDestroy() {
    if (engine::Button* b = enterButton.Get(); b && enterId_) b->onClick.RemoveListener(enterId_);
    if (engine::Button* b = rewardButton.Get(); b && rewardId_) b->onClick.RemoveListener(rewardId_);
}

std::string UIMapLevelTile::PercentageText(float completePercentage) {
    // The shortest text that reads back as the number, worked in float as authored: 45.5, 100, 0.
    const float percent = completePercentage * 100.0f;
    // Nothing is rounded or clamped here: 0.25 gives 25% and 1.5 would give 150%.
    return fmt::format("{}%", percent);
}

void UIMapLevelTile::Init(const MapDataDummy& data) {
    if (engine::Image* icon = levelIcon.Get()) icon->SetSprite(data.levelIcon);
    if (engine::Text* name = levelNameText.Get()) name->SetText(data.levelName);
    if (engine::Image* fill = completeFillImage.Get()) fill->SetFillAmount(data.completePercentage);
    if (engine::Text* percent = completePercentageText.Get()) percent->SetText(PercentageText(data.completePercentage));
    SetShown(lockedPart, !data.isUnlocked);
    SetShown(unlockedPart, data.isUnlocked);
    // The level being played is unlocked but cannot be entered again, so its tile shows the
    // unlocked part without this button. A locked level has no button either.
    if (engine::Button* enter = enterButton.Get())
        enter->GetGameObject()->SetActive(data.isUnlocked && !data.isCurrentLevel);
}

void UIMapLevelTile::GetRewardButton() { engine::Log::Info("Get reward button"); }
void UIMapLevelTile::EnterButton() { engine::Log::Info("Enter level button"); }

// --- Map ------------------------------------------------------------------------------------

void UIMap::Awake() {
    for (auto& settings : mapTilesSettings) SetShown(settings.linesObject, false);
    engine::Ref<UIMap> self(this);
    if (engine::Button* b = closeButton.Get())
        closeId_ = b->onClick.AddListener([self] {
            if (UIMap* map = self.Get()) map->CloseMap();
        });
}

void UIMap::OnDestroy() {
    if (engine::Button* b = closeButton.Get(); b && closeId_) b->onClick.RemoveListener(closeId_);
}

void UIMap::Init() {
    // The tiles' pool, named after their template; made once the pool registry has started.
    const std::string poolName = levelTilePrefab.Path();
    // Looks for an existing pool first, so a repeated Init reuses it and does not add another
    // under the same name.
    levelTilesPool = PoolManager::GetPoolByName(poolName);
    if (!levelTilesPool)
        levelTilesPool = PoolManager::AddPool(PoolSettings(poolName, PoolPrefab(levelTilePrefab), 3, true));
    tiles_.clear();
    engine::RectTransform* holder = levelsHolder.Get();
    if (!levelTilesPool || !holder) return;
    for (std::size_t i = 0; i < mapDataDummy.size(); ++i) {
        engine::GameObject* made = levelTilesPool->GetPooledObject(true);
        UIMapLevelTile* tile = made ? made->GetComponent<UIMapLevelTile>() : nullptr;
        // The index still advances past a skipped entry, so later tiles keep their own data and
        // settings.
        if (!tile) continue;
        made->GetTransform()->SetParent(holder->GetTransform(), false);
        made->GetTransform()->SetLocalScale(engine::Vector3::One());
        tile->Init(mapDataDummy[i]);
        // Entries beyond the end of the settings still get a tile, but no position and no lines.
        if (i < mapTilesSettings.size()) {
            // Placed after the parent is set, because an anchored position is relative to the
            // parent.
            if (auto* rect = made->GetComponent<engine::RectTransform>())
                rect->SetAnchoredPosition(mapTilesSettings[i].position);
            SetShown(mapTilesSettings[i].linesObject, true);
        }
        tiles_.emplace_back(tile);
    }
    // The holder takes the height stored with the last entry: three levels use
    // mapTilesSettings[2], and the width stays. With no entries, last - 1 would wrap around to a
    // huge index, hence the check for zero. With more entries than settings the authored height
    // remains.
    const std::size_t last = mapDataDummy.size();
    if (last > 0 && last <= mapTilesSettings.size())
        holder->SetSizeDelta({holder->SizeDelta().x, mapTilesSettings[last - 1].levelsHolderSize});
}

void UIMap::Hide() { DisableCanvas(); }

void UIMap::CloseMap() {
    AudioController::PlaySound(AudioController::Sounds().buttonSound);
    UIController::HidePage<UIMap>();
}

// Includes the tile, which Init looks up by type on each pooled object.
void RegisterMapPageComponents() {
    engine::ComponentRegistry::Register<UIMap>("UIMap");
    engine::ComponentRegistry::Register<UIMapLevelTile>("UIMapLevelTile");
    engine::ComponentRegistry::Register<UILevelSelector>("UILevelSelector");
    engine::ComponentRegistry::Register<WorldFollowButtonBehaviour>("WorldFollowButtonBehaviour");
}

}  // namespace Brightwell
