#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/assets/Instantiate.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "game/economy/ResourceType.h"

namespace Brightwell::HarborFalcon {

class BaseUpgrade;

// The scene's developer console: desk keys that buy or reset a dock's upgrades for free, hand
// out items and money, set the level, switch skins and hide the screen for recordings. The
// switches the game reads without a console are OrielConsoleController's. Every key goes
// through DeveloperKeys, so nothing here acts in a player's game.
class OrielConsoleComponent final : public engine::Component {
public:
    // The upgrade kinds the keys reach, one per dock.
    enum class Kind { Boat, Worker, Container, Converter, Waiter, Market, Sushi };

    // Authored: the skins N cycles through.
    std::vector<engine::TemplateRef> playerSkins;

    void Start() override;
    void Update() override;

    // For the authored debug menu as well as the keys.
    void UpgradeOf(Kind kind, std::int32_t pier);
    void ResetOf(Kind kind, std::int32_t pier);
    void AddItems(ResourceType type, std::int32_t amount);
    static void Add1000Money();
    static void Add100000Money();
    static void ResetMoney();
    static void LevelUp();
    void ResetItems();
    void SwitchSkin();
    void ShowUI() { SetMainAlpha(1.0f); }
    void HideUI() { SetMainAlpha(0.0f); }
    // The creatives pointer's finger (when the scene has one).
    void ShowPointer();
    void HidePointer();

    // The upgrade a kind stands for at a dock of the loaded world; null when that dock has none.
    static BaseUpgrade* UpgradeFor(Kind kind, std::int32_t pier);

    std::int32_t CurrentPier() const { return currentPier; }
    void SetCurrentPier(std::int32_t pier) { currentPier = pier; }
    std::int32_t CurrentPlayerSkin() const { return currentPlayerSkin; }
    bool Control() const { return control; }

    template <class V>
    void Fields(V& v) {
        v("playerSkins", playerSkins);
    }

private:
    void SetMainAlpha(float alpha);
    void UpgradeKeys();

    engine::Ref<engine::CanvasGroup> mainCanvasGroup;
    std::int32_t currentPlayerSkin = 0;
    std::int32_t currentPier = 1;
    bool control = false;
};

void RegisterConsoleComponents();

}  // namespace Brightwell::HarborFalcon
