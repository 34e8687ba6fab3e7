#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/reflect/AssetRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIPage.h"

namespace Brightwell {

class Pool;

// One level on the map, authored (no game code feeds the map yet).
struct MapDataDummy {
    std::string levelName;
    std::string levelIcon;  // sprite name
    bool isUnlocked = false;
    float completePercentage = 0;  // 0..1
    bool isCurrentLevel = false;

    template <class V>
    void Fields(V& v) {
        v("levelName", levelName);
        v("levelIcon", levelIcon);
        v("isUnlocked", isUnlocked);
        v("completePercentage", completePercentage);
        v("isCurrentLevel", isCurrentLevel);
    }
};

// Where the n-th tile sits, the path drawn up to it, and how tall the map is when it is last.
struct MapTileSettings {
    engine::Vector2 position{0, 0};
    engine::Ref<engine::GameObject> linesObject;
    float levelsHolderSize = 0;

    template <class V>
    void Fields(V& v) {
        v("position", position);
        v("linesObject", linesObject);
        v("levelsHolderSize", levelsHolderSize);
    }
};

// A level's tile: picture, name, how far it is played, locked or open, the way in.
class UIMapLevelTile final : public engine::Component {
public:
    engine::Ref<engine::Image> levelIcon;
    engine::Ref<engine::Text> levelNameText;
    engine::Ref<engine::Button> enterButton;
    engine::Ref<engine::Button> rewardButton;
    engine::Ref<engine::Image> completeFillImage;
    engine::Ref<engine::Text> completePercentageText;
    engine::Ref<engine::GameObject> lockedPart;
    engine::Ref<engine::GameObject> unlockedPart;

    template <class V>
    void Fields(V& v) {
        v("levelIcon", levelIcon);
        v("levelNameText", levelNameText);
        v("enterButton", enterButton);
        v("rewardButton", rewardButton);
        v("completeFillImage", completeFillImage);
        v("completePercentageText", completePercentageText);
        v("lockedPart", lockedPart);
        v("unlockedPart", unlockedPart);
    }

    void Awake() override;
    void OnDestroy() override;

    void Init(const MapDataDummy& mapData);
    void GetRewardButton();
    void EnterButton();
    // "45.5%" for 0.455.
    static std::string PercentageText(float completePercentage);

private:
    int enterId_ = 0, rewardId_ = 0;
};

// The map of the levels: one tile per authored level at its authored place, the path drawn up
// to each, the scroll content as tall as the last tile needs. Opened by the main screen's map
// button.
class UIMap final : public UIPage {
public:
    std::vector<MapDataDummy> mapDataDummy;
    std::vector<MapTileSettings> mapTilesSettings;
    engine::Ref<engine::RectTransform> levelsHolder;
    engine::TemplateRef levelTilePrefab;
    engine::Ref<engine::Button> closeButton;

    template <class V>
    void Fields(V& v) {
        UIPage::Fields(v);
        v("mapDataDummy", mapDataDummy);
        v("mapTilesSettings", mapTilesSettings);
        v("levelsHolder", levelsHolder);
        v("levelTilePrefab", levelTilePrefab);
        v("closeButton", closeButton);
    }

    void Awake() override;
    void OnDestroy() override;

    void Init() override;
    void Show() override {}
    void Hide() override;
    void CloseMap();

    const std::vector<engine::Ref<UIMapLevelTile>>& Tiles() const { return tiles_; }

private:
    Pool* levelTilesPool = nullptr;
    std::vector<engine::Ref<UIMapLevelTile>> tiles_;
    int closeId_ = 0;
};

// A level selector page, kept for the pages' authored setup; it does nothing but close.
class UILevelSelector final : public UIPage {
public:
    engine::Ref<engine::GameObject> gridScrollView;

    template <class V>
    void Fields(V& v) {
        UIPage::Fields(v);
        v("gridScrollView", gridScrollView);
    }

    void Init() override {}
    void Show() override {}
    void Hide() override { DisableCanvas(); }
    void InitGrid() {}
    void CloseButton() {}
};

}  // namespace Brightwell

class WorldFollowButtonBehaviour;

namespace Brightwell {
void RegisterMapPageComponents();
}  // namespace Brightwell
