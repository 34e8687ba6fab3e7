/*
 * Opens the treasure window when the player stops beside an armed chest, then chooses, holds and
 * pays out the reward. Entering the trigger starts a position watch, and Update shows the window
 * on the first frame without movement and records this chest as the active one. The static hooks
 * then act on that chest: OnChestOpened chooses the reward and stores it, the Apply methods pay it
 * and clear it, and HideChest removes the chest. The pending reward and the active chest are
 * shared by all chests, so one opening is handled at a time.
 */
#include "game/hud/TreasureChestBehaviour.h"

#include "engine/core/ProcessState.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/reflect/ComponentRegistry.h"
#include "framework/currencies/CurrenciesController.h"
#include "framework/store/StoreController.h"
#include "framework/ui/FloatingJoystick.h"
#include "framework/ui/UIController.h"
#include "game/characters/PlayerBehavior.h"
#include "game/hud/UIGame.h"
#include "game/hud/UITreasureWindow.h"
#include "game/port/LevelController.h"
#include "services/analytics/AnalyticsController.h"

namespace Brightwell::HarborFalcon {

namespace {
const bool kStateRegistered =
    engine::ProcessState::Register("TreasureChestBehaviour", &TreasureChestBehaviour::ResetState);

UITreasureWindow* Window() { return UIController::GetPage<UITreasureWindow>(); }
}  // namespace

// These statics outlive any single chest, so they are cleared together. Otherwise a reward left
// unpaid could be granted later.
void TreasureChestBehaviour::ResetState() {
    activeChest = nullptr;
    currentMoneyReward = 0;
    currentSkinReward = nullptr;
}

TreasureReward TreasureChestBehaviour::ChooseReward(float draw, float moneyChance, std::int32_t unlockedSkins,
                                                    std::int32_t lockedSkins) {
    // The order of the tests matters. With no locked skin the answer is money even when only one
    // skin is unlocked, and the draw counts only after both special cases.
    if (lockedSkins <= 0) return TreasureReward::Money;
    if (unlockedSkins <= 1) return TreasureReward::Skin;
    // The bound is inclusive: with a chance of 0.5, a draw of 0.5 gives money and 0.51 gives a
    // skin.
    return draw <= moneyChance ? TreasureReward::Money : TreasureReward::Skin;
}

void TreasureChestBehaviour::Start() {
    if (!armOnStart) return;
    Init();
    Activate();
}

void TreasureChestBehaviour::Init() {
    // Starts from the disarmed state, so the trigger stays off until Activate. Calling Init after
    // Activate would disarm the chest again.
    Deactivate();
    if (engine::GameObject* shine = shineParticle.Get()) shine->SetActive(true);
}

void TreasureChestBehaviour::Activate() {
    if (engine::Collider* trigger = colliderRef.Get()) trigger->SetEnabled(true);
    SetTrigger(ACTIVATE_HASH);
    if (engine::GameObject* ring = particleRing.Get()) ring->SetActive(true);
    isArmed = true;
}

void TreasureChestBehaviour::Deactivate() {
    if (engine::Collider* trigger = colliderRef.Get()) trigger->SetEnabled(false);
    if (engine::GameObject* ring = particleRing.Get()) ring->SetActive(false);
    isArmed = false;
    // Disabling the collider alone would not stop a watch already begun, and Update could still
    // open the window.
    watchingStillness = false;
}

void TreasureChestBehaviour::Detach() {
    // The object is unparented and switched off, not destroyed, so references to the chest stay
    // usable.
    GetTransform()->SetParent(nullptr);
    GetGameObject()->SetActive(false);
}

void TreasureChestBehaviour::Disable() {
    // A chest that is already hidden, by itself or through a parent, keeps its place in the
    // hierarchy.
    if (GetGameObject()->ActiveInHierarchy()) Detach();
}

void TreasureChestBehaviour::SetTrigger(const char* name) {
    if (engine::Animator* animator = animatorRef.Get()) animator->SetTrigger(name);
}

void TreasureChestBehaviour::KillHideTweens() {
    for (auto& tween : hideTweens)
        if (tween) tween->Kill();
    hideTweens.clear();
}

void TreasureChestBehaviour::OnTriggerEnter(engine::Collider* other) {
    if (!other || !other->GetComponent<PlayerBehavior>()) return;
    UITreasureWindow* window = Window();
    // While the window is up, walking into a trigger does not start a watch.
    if (window && window->IsPageDisplayed()) return;
    watchingStillness = true;
    // The entry position is the first one compared, so a player who is already still opens the
    // window on the next Update.
    lastPlayerPosition = PlayerBehavior::Position();
}

void TreasureChestBehaviour::OnTriggerExit(engine::Collider* other) {
    if (!other || !other->GetComponent<PlayerBehavior>()) return;
    watchingStillness = false;
}

void TreasureChestBehaviour::Update() {
    if (!watchingStillness) return;
    const engine::Vector3 at = PlayerBehavior::Position();
    // Each moving frame becomes the new reference, so the test is between consecutive frames and
    // not against the entry point.
    if (!PlayerBehavior::IsSamePosition(at, lastPlayerPosition)) {
        lastPlayerPosition = at;
        return;
    }
    // The watch ends before the window opens, so one entry leads to at most one opening. The
    // player has to enter the trigger again for another.
    watchingStillness = false;
    UITreasureWindow* window = Window();
    if (!window || window->IsPageDisplayed()) return;
    // Set before the page is shown, so the window's hooks already find this chest.
    activeChest = this;
    UIController::ShowPage<UITreasureWindow>();
    FloatingJoystick::HideAndReset();
}

std::int32_t TreasureChestBehaviour::CalculateMoneyReward() { return LevelController::GetRVMoneyAmount(); }

void TreasureChestBehaviour::OnChestOpened() {
    TreasureChestBehaviour* chest = activeChest.Get();
    if (chest) chest->SetTrigger(OPEN_HASH);
    const float draw = engine::Random::Value();
    // Without an active chest the chance is 1, which favours money.
    const float chance = chest ? chest->moneyRewardChance : 1.0f;
    const std::int32_t unlocked = StoreController::GetAmountOfUnlockedProductsByType(StoreProductType::PlayerSkin);
    const std::int32_t locked = StoreController::GetAmountOfLockedProductsByType(StoreProductType::PlayerSkin);
    StoreProduct* skin = nullptr;
    if (ChooseReward(draw, chance, unlocked, locked) == TreasureReward::Skin)
        skin = StoreController::GetRandomLockedProductByType(StoreProductType::PlayerSkin);
    UITreasureWindow* window = Window();
    if (skin) {
        // Only remembered here. The unlock happens in ApplySkinReward, so showing the reward panel
        // does not yet give the skin.
        currentSkinReward = skin;
        if (window) window->OpenTreasureSkinRewardPanel(skin);
        if (UIGame* screen = UIGame::Instance()) screen->ShowStoreButton();
    } else {
        // Money, and also when the store could not name a locked skin after all.
        currentMoneyReward = CalculateMoneyReward();
        if (window) window->OpenTreasureMoneyRewardPanel(currentMoneyReward);
    }
    if (chest) {
        if (engine::GameObject* shine = chest->shineParticle.Get()) shine->SetActive(false);
        // The trigger goes off as soon as the reward is chosen, so the same chest cannot be opened
        // again while its window is showing.
        chest->Deactivate();
    }
}

void TreasureChestBehaviour::HideChest() {
    TreasureChestBehaviour* chest = activeChest.Get();
    if (!chest) return;
    chest->KillHideTweens();
    if (engine::GameObject* shine = chest->shineParticle.Get()) shine->SetActive(false);
    chest->Deactivate();
    chest->Detach();
}

void TreasureChestBehaviour::ApplyMoneyReward() {
    if (currentMoneyReward <= 0) return;
    CurrenciesController::Add(Currency::Type::Money, currentMoneyReward, true);
    AnalyticsController::OnMoneyPicked(Currency::Type::Money, static_cast<float>(currentMoneyReward), kAnalyticsItem,
                                       "0");
    // Clearing the amount makes a second call do nothing, so the reward and its analytics event go
    // out once.
    currentMoneyReward = 0;
}

void TreasureChestBehaviour::ApplySkinReward() {
    if (!currentSkinReward) return;
    StoreController::UnlockProduct(currentSkinReward);
    // Cleared after the unlock for the same reason: a repeated call finds nothing to grant.
    currentSkinReward = nullptr;
}

void TreasureChestBehaviour::OnDestroy() {
    KillHideTweens();
    if (activeChest.Get() == this) activeChest = nullptr;
}

}  // namespace Brightwell::HarborFalcon
