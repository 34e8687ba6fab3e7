/*
 * Fills one bonus row and animates its appearance. Init must run before Show: it stores the item,
 * unlocks a skin if the bonus is one, and leaves the panel and shine at zero alpha. Show then
 * starts the fades, and Update turns and pulses the shine while its object is active in the
 * hierarchy. The two tween handles are shared state, dropped when the row is prepared again or
 * disabled.
 */
#include "game/hud/UnlockedXPItemBehUI.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "framework/store/StoreController.h"
#include "framework/store/StoreProduct.h"
#include "framework/tween/cases/TweenExtensions.h"
#include "game/hud/UIGame.h"

namespace Brightwell::HarborFalcon {

// The handles are reset after the kill, so a second call finds them null and does nothing.
void UnlockedXPItemBehUI::KillTweens() {
    if (groupCase) groupCase->Kill();
    if (shineCase) shineCase->Kill();
    groupCase.reset();
    shineCase.reset();
}

bool UnlockedXPItemBehUI::Init(const UnlockedXPItemData& item) {
    KillTweens();
    data = item;
    isShown = false;
    unlockedSkin = -1;
    if (item.IsSkin()) {
        if (StoreController::GetAmountOfLockedProductsByType(StoreProductType::PlayerSkin) <= 0) {
            GetGameObject()->SetActive(false);
            return false;
        }
        // Unlocked now, not when the panel closes: the new look is the player's at once.
        StoreProduct* skin = StoreController::GetRandomLockedProductByType(StoreProductType::PlayerSkin);
        if (!skin) {
            GetGameObject()->SetActive(false);
            return false;
        }
        StoreController::UnlockProduct(skin);
        unlockedSkin = skin->id;
        const auto* look = dynamic_cast<const PlayerSkinProduct*>(skin);
        // A product that is not a PlayerSkinProduct has no unlocked icon to offer, so the item's
        // own icon stands in.
        if (engine::Image* icon = iconImage.Get()) icon->SetSprite(look ? look->unlockedIcon : item.icon);
        if (engine::Text* text = descriptionText.Get()) text->SetText(NEW_SKIN_TEXT);
        if (UIGame* screen = UIGame::Instance()) screen->ShowStoreButton();  // where to wear it
    } else {
        if (engine::Image* icon = iconImage.Get()) icon->SetSprite(item.icon);
        if (engine::Text* text = descriptionText.Get()) text->SetText(item.description);
    }
    if (engine::CanvasGroup* group = panelCanvasGroup.Get()) group->SetAlpha(0.0f);
    if (engine::Image* shine = shineImage.Get()) {
        shine->SetAlpha(0.0f);
        shine->GetGameObject()->SetActive(false);
    }
    return true;
}

void UnlockedXPItemBehUI::Show() {
    isShown = true;
    if (engine::CanvasGroup* group = panelCanvasGroup.Get())
        groupCase = TweenExtensions::DOFade(group, 1.0f, SHOW_TIME);
    if (data.highlight)
        if (engine::Image* shine = shineImage.Get()) {
            shine->GetGameObject()->SetActive(true);
            shineCase = TweenExtensions::DOFade(shine, SHINE_ALPHA, SHOW_TIME);
        }
}

void UnlockedXPItemBehUI::Update() {
    engine::Image* shine = shineImage.Get();
    if (!shine || !shine->GetGameObject()->ActiveInHierarchy()) return;
    const float dt = engine::Time::DeltaTime();
    // The remainder keeps the angle below one full turn: 359.9 plus 0.32 degrees (20 per second
    // over 0.016 s) becomes 0.22.
    angle = std::fmod(angle + SHINE_TURN_SPEED * dt, 360.0f);
    engine::Transform* t = shine->GetTransform();
    t->SetLocalRotation(engine::Quaternion::Euler(0, 0, angle));
    t->SetLocalScale(engine::Vector3::One() * scaleAnimationCurve.Evaluate(state));
    // The curve's position runs in seconds and wraps past 1, so the pulse repeats once a second.
    state += dt;
    if (state > 1.0f) state -= 1.0f;
}

void UnlockedXPItemBehUI::OnDisable() { KillTweens(); }

}  // namespace Brightwell::HarborFalcon
