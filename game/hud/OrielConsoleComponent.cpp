/*
 * Turns developer key presses into calls on the upgrades, currencies, experience and player.
 * Update does nothing unless DeveloperKeys is enabled; it settles the Control flag and the current
 * dock before it handles the keys that depend on them. An upgrade key goes through UpgradeFor,
 * which builds an enum member's name from kind, dock and world, parses it and looks the upgrade
 * up. A combination without an upgrade gives null there, and the key then has no effect.
 */
#include "game/hud/OrielConsoleComponent.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/reflect/EnumNames.h"
#include "engine/ui/Canvas.h"
#include "framework/core/DeveloperKeys.h"
#include "framework/currencies/CurrenciesController.h"
#include "framework/ui/UIController.h"
#include "game/characters/PlayerBehavior.h"
#include "game/hud/CreativesPointerController.h"
#include "game/port/LevelController.h"
#include "game/progression/BaseUpgrade.h"
#include "game/progression/ExperienceController.h"
#include "game/progression/UpgradeType.h"
#include "game/progression/UpgradesController.h"
#include "services/console/OrielConsoleController.h"

namespace Brightwell::HarborFalcon {

namespace {

using engine::KeyCode;
using Kind = OrielConsoleComponent::Kind;

// The upgrade member a kind names at a dock ("" where the dock has no such upgrade). The
// market's waiters are its traders; the food place's sushi station is its converter's bar.
std::string MemberName(Kind kind, std::int32_t pier, std::int32_t world) {
    // Every name shares the world, the dock and a fixed last argument of 1; only the key word
    // changes.
    const auto name = [&](std::string_view k) { return FormatLocationUpgradeName(k, world, pier, 1); };
    // Boat and Worker give a name at any dock, the other kinds only at certain ones. Container at
    // dock 2, for example, gives an empty string, which UpgradeFor turns into null.
    switch (kind) {
        case Kind::Boat: return name("Boat");
        case Kind::Worker: return name("PierWorkers");
        case Kind::Container: return pier == 1 ? name("PierContainer") : "";
        case Kind::Converter: return pier == 2 ? name("MarketConverter") : pier == 3 ? name("FoodPlaceConverter") : "";
        case Kind::Waiter: return pier == 2 ? name("MarketWorkers") : pier == 3 ? name("FoodPlaceWorkers") : "";
        case Kind::Market: return pier == 2 ? name("MarketStall") : "";
        case Kind::Sushi: return pier == 3 ? name("FoodPlace") : "";
    }
    // Reached only by a value outside the enum, since each listed kind returns above.
    return "";
}

// The dock's item of each family: fish, cans, dishes.
ResourceType ItemOf(std::int32_t family, std::int32_t pier) {
    // Rows are families and columns are docks: family 1 at dock 3 is kItems[1][2], Fish_3_Can.
    static constexpr ResourceType kItems[3][3] = {
        {ResourceType::Fish_1, ResourceType::Fish_2, ResourceType::Fish_3},
        {ResourceType::Fish_1_Can, ResourceType::Fish_2_Can, ResourceType::Fish_3_Can},
        {ResourceType::Sushi_1, ResourceType::Sushi_2, ResourceType::Sushi_3},
    };
    // Docks count from 1 and the array from 0. The caller must keep family within 0 to 2 and pier
    // within 1 to 3.
    return kItems[family][pier - 1];
}

}  // namespace

BaseUpgrade* OrielConsoleComponent::UpgradeFor(Kind kind, std::int32_t pier) {
    // SetCurrentPier accepts any number, so the dock is checked before a name is built from it.
    if (pier < 1 || pier > 3) return nullptr;
    // Every level number other than 2 counts as world 1, so level 3 would reach world 1's
    // upgrades.
    const std::int32_t world = LevelController::LevelNumber() == 2 ? 2 : 1;
    const std::string member = MemberName(kind, pier, world);
    if (member.empty()) return nullptr;
    UpgradeType type = UpgradeType::None;
    // A name the enum does not know is treated as a missing upgrade. Renaming an UpgradeType
    // member therefore silently disconnects its key.
    if (!engine::EnumTryParse(member, type)) return nullptr;
    return UpgradesController::GetUpgradeByType(type);
}

void OrielConsoleComponent::Start() {
    // The console's fade of the whole screen goes through a group on the main canvas.
    if (engine::Canvas* canvas = UIController::MainCanvas()) {
        engine::GameObject* main = canvas->GetGameObject();
        // A group already on the canvas is reused, and one is added only when there is none. With
        // no main canvas the reference stays empty and SetMainAlpha does nothing.
        engine::CanvasGroup* group = main->GetComponent<engine::CanvasGroup>();
        mainCanvasGroup = group ? group : main->AddComponent<engine::CanvasGroup>();
    }
}

void OrielConsoleComponent::UpgradeOf(Kind kind, std::int32_t pier) {
    BaseUpgrade* upgrade = UpgradeFor(kind, pier);
    // An upgrade with no further stage is left as it is. No price is read or charged on this path.
    if (!upgrade || !upgrade->NextStage()) return;
    upgrade->UpgradeStage();
}

void OrielConsoleComponent::ResetOf(Kind kind, std::int32_t pier) {
    if (BaseUpgrade* upgrade = UpgradeFor(kind, pier)) upgrade->ResetUpgrade();
}

void OrielConsoleComponent::AddItems(ResourceType type, std::int32_t amount) {
    if (PlayerBehavior* player = PlayerBehavior::Instance()) player->AddItem(type, amount);
}

void OrielConsoleComponent::Add1000Money() { CurrenciesController::Add(Currency::Type::Money, 1000, true); }
void OrielConsoleComponent::Add100000Money() { CurrenciesController::Add(Currency::Type::Money, 100000, true); }
void OrielConsoleComponent::ResetMoney() { CurrenciesController::Set(Currency::Type::Money, 0, true); }
void OrielConsoleComponent::LevelUp() { ExperienceController::SetLevelDev(ExperienceController::CurrentLevel() + 1); }

void OrielConsoleComponent::ResetItems() {
    if (PlayerBehavior* player = PlayerBehavior::Instance()) player->ResetItems();
}

void OrielConsoleComponent::SwitchSkin() {
    if (playerSkins.empty()) return;
    // The index moves before the skin is applied, so with three skins the presses give 1, 2, 0.
    // With a single skin it stays 0 and the same skin is applied again. The index advances even
    // when there is no player to dress.
    currentPlayerSkin =
        currentPlayerSkin + 1 >= static_cast<std::int32_t>(playerSkins.size()) ? 0 : currentPlayerSkin + 1;
    if (PlayerBehavior* player = PlayerBehavior::Instance())
        player->SetGraphics(playerSkins[static_cast<size_t>(currentPlayerSkin)]);
}

void OrielConsoleComponent::ShowPointer() {
    if (CreativesPointerController* pointer = CreativesPointerController::Instance()) pointer->EnablePointer();
}

void OrielConsoleComponent::HidePointer() {
    if (CreativesPointerController* pointer = CreativesPointerController::Instance()) pointer->DisablePointer();
}

void OrielConsoleComponent::SetMainAlpha(float alpha) {
    if (engine::CanvasGroup* group = mainCanvasGroup.Get()) group->SetAlpha(alpha);
}

void OrielConsoleComponent::UpgradeKeys() {
    struct Pair {
        KeyCode up;
        KeyCode reset;
        Kind kind;
    };
    // H is left out: with Control held it is not the market's reset.
    static constexpr Pair kPairs[] = {
        {KeyCode::Q, KeyCode::A, Kind::Boat},      {KeyCode::W, KeyCode::S, Kind::Worker},
        {KeyCode::E, KeyCode::D, Kind::Container}, {KeyCode::R, KeyCode::F, Kind::Converter},
        {KeyCode::T, KeyCode::G, Kind::Waiter},    {KeyCode::Y, KeyCode::None, Kind::Market},
        {KeyCode::U, KeyCode::J, Kind::Sushi},
    };
    // The upgrade is tested before the reset, so if both keys of a pair go down in one frame, the
    // reset has the last word.
    for (const Pair& p : kPairs) {
        if (DeveloperKeys::Down(p.up)) UpgradeOf(p.kind, currentPier);
        // A reset of None marks a pair without a reset key here, so None is never passed to
        // DeveloperKeys as a key.
        if (p.reset != KeyCode::None && DeveloperKeys::Down(p.reset)) ResetOf(p.kind, currentPier);
    }
    // The developer hoverboard belongs to the hoverboard; with Control the key is only logged.
    if (DeveloperKeys::Down(KeyCode::H)) {
        if (control) engine::Log::Info("[Console]: no developer hoverboard to toggle");
        else ResetOf(Kind::Market, currentPier);
    }
}

void OrielConsoleComponent::Update() {
    if (!DeveloperKeys::IsEnabled()) return;
    // The flag carries the state from the frame of the press to the frame of the release. The
    // release is tested second, so a frame with both ends with the flag false.
    if (DeveloperKeys::Down(KeyCode::LeftControl) || DeveloperKeys::Down(KeyCode::RightControl)) control = true;
    if (DeveloperKeys::Up(KeyCode::LeftControl) || DeveloperKeys::Up(KeyCode::RightControl)) control = false;
    if (DeveloperKeys::Down(KeyCode::F1)) currentPier = 1;
    if (DeveloperKeys::Down(KeyCode::F2)) currentPier = 2;
    if (DeveloperKeys::Down(KeyCode::F3)) currentPier = 3;
    // Comes after the dock keys, so F2 and Q pressed in the same frame upgrade dock 2.
    UpgradeKeys();
    // ItemOf indexes its table unchecked, so a dock outside 1 to 3 must be stopped here.
    if (currentPier >= 1 && currentPier <= 3) {
        if (DeveloperKeys::Down(KeyCode::Z)) AddItems(ItemOf(0, currentPier), 5);
        if (DeveloperKeys::Down(KeyCode::X)) AddItems(ItemOf(1, currentPier), 5);
        if (DeveloperKeys::Down(KeyCode::C)) AddItems(ItemOf(2, currentPier), 5);
    }
    if (DeveloperKeys::Down(KeyCode::M)) Add1000Money();
    if (DeveloperKeys::Down(KeyCode::Space)) ResetItems();
    if (DeveloperKeys::Down(KeyCode::N)) SwitchSkin();
    if (DeveloperKeys::Down(KeyCode::I)) {
        // The state is flipped first and then read back, so the alpha follows the new state:
        // switching an active UI off gives 0.
        OrielConsoleController::SetUIActive(!OrielConsoleController::IsUIActive());
        SetMainAlpha(OrielConsoleController::IsUIActive() ? 1.0f : 0.0f);
    }
    // Relies on the digit key codes following Alpha0 in order: n = 3 gives Alpha0 + 3 and sets
    // level 3.
    for (int n = 1; n <= 9; ++n)
        if (DeveloperKeys::Down(static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + n)))
            ExperienceController::SetLevelDev(n);
    // The loop covers levels 1 to 9, which leaves the zero key for level 10.
    if (DeveloperKeys::Down(KeyCode::Alpha0)) ExperienceController::SetLevelDev(10);
}

void RegisterConsoleComponents() {
    // The registered name differs from the class name, so a lookup by name must use this string.
    engine::ComponentRegistry::Register<OrielConsoleComponent>("OrielConsoleController");
}

}  // namespace Brightwell::HarborFalcon
