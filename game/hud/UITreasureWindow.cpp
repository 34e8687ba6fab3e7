/*
 * Takes the chest window from offer to payout. Show presents the offer, a rewarded video is passed
 * to TreasureChestBehaviour, and the two reward panel methods choose a panel and start the chest
 * animation. The animation's event comes back through the UI relay to OnChestOpened, which fades
 * the chest out and the chosen panel in. Hide pays only if that panel had begun to appear.
 * currentRewardPanel and rewardShown carry this state between steps, and callbacks that may run
 * later hold a Ref to the window and test it before use.
 */
#include "game/hud/UITreasureWindow.h"

#include "engine/core/ProcessState.h"
#include "engine/core/Transform.h"
#include "engine/reflect/ComponentRegistry.h"
#include "framework/currencies/CurrenciesHelper.h"
#include "framework/store/StoreProduct.h"
#include "framework/tween/cases/TweenExtensions.h"
#include "framework/ui/FloatingJoystick.h"
#include "framework/ui/UIController.h"
#include "game/hud/TreasureChestBehaviour.h"
#include "game/hud/UIGame.h"
#include "kits/oriel/OrielKit.h"
#include "services/ads/AdsManager.h"

using Brightwell::Ease;
using Brightwell::TweenExtensions;
using Brightwell::UIController;
using Brightwell::HarborFalcon::TreasureChestBehaviour;

namespace {

// Both events are static, so their subscribers are not tied to one relay's lifetime; this callback
// empties the two together.
const bool kStateRegistered = engine::ProcessState::Register(
    "TreasureCallbacks",
    [] {
        TreasureUICallbacksReceiver::OnChestOpened.Clear();
        TreasureWorldCallbacksReceiver::OnChestOpened.Clear();
    },
    engine::ProcessState::Services);

constexpr const char* kOpenedEvent = "OnChestOpenedEvent";
// A name listed here gets a handler that does nothing, so the animation can send it without
// raising OnChestOpened.
constexpr const char* kQuietEvents[] = {"OnChestPlaced", "OnChestCracked", "OnChestShining"};

void SetActive(engine::GameObject* object, bool on) {
    if (object) object->SetActive(on);
}
// Switches the component's whole game object, not just the component. Like the overload above, it
// accepts null, so callers can pass an unassigned Ref's Get() directly.
void SetActive(engine::Component* component, bool on) {
    if (component) component->GetGameObject()->SetActive(on);
}

}  // namespace

// Both relays listen the same way; only the event they raise differs.
template <class Relay>
void ListenToTheChest(Relay& relay) {
    // OnChestOpened is static per relay type: any UI relay reaches all UI subscribers, while world
    // relays raise a separate event.
    relay.RegisterMessageHandler(kOpenedEvent, [](const std::string&) { Relay::OnChestOpened.Raise(); });
    for (const char* name : kQuietEvents) relay.RegisterMessageHandler(name, [](const std::string&) {});
}

void TreasureUICallbacksReceiver::Awake() { ListenToTheChest(*this); }

void TreasureWorldCallbacksReceiver::Awake() { ListenToTheChest(*this); }

void UITreasureWindow::Awake() {
    if (!Canvas()) CacheComponents();
    engine::Ref<UITreasureWindow> self(this);
    auto bind = [&](engine::Button* button, void (UITreasureWindow::*handler)()) {
        if (!button) return;
        // The click handler keeps a Ref rather than a raw pointer, so a click after the window is
        // gone does nothing.
        clickIds.push_back(button->onClick.AddListener([self, handler] {
            if (UITreasureWindow* window = self.Get()) (window->*handler)();
        }));
    };
    bind(videoButton.Get(), &UITreasureWindow::OpenTreasureChest);
    bind(closeButtonBig.Get(), &UITreasureWindow::CloseButton);
    bind(closeButtonCross.Get(), &UITreasureWindow::CloseButton);
}

void UITreasureWindow::OnDestroy() {
    KillTweens();
    openedConnection.Disconnect();
}

// Finished tweens stay in the list too, until this clears it. Show and Hide call it before adding
// their own, so that an old fade or scale does not compete with a new one on the same object.
void UITreasureWindow::KillTweens() {
    for (auto& tween : tweens)
        if (tween) tween->Kill();
    tweens.clear();
}

void UITreasureWindow::SetCloseButtons(bool shown) {
    SetActive(closeButtonBig.Get(), shown);
    SetActive(closeButtonCross.Get(), shown);
}

void UITreasureWindow::Show() {
    KillTweens();
    UIController::SetGameUIInputState(false);
    Brightwell::FloatingJoystick::HideAndReset();
    EnableCanvas();
    // These three are reset before anything is shown: a leftover rewardShown with its panel would
    // make the next Hide pay again.
    videoRequested = false;
    rewardShown = false;
    currentRewardPanel = nullptr;
    SetActive(panelRectTransform.Get(), true);
    SetActive(openTreasurePanel.Get(), true);
    SetActive(rewardPanel.Get(), false);
    SetActive(treasureMoneyRewardPanel.Get(), false);
    SetActive(treasureSkinRewardPanel.Get(), false);
    // The offer can be closed: that removes the chest with nothing given.
    SetActive(closeButtonCross.Get(), true);
    SetActive(closeButtonBig.Get(), false);
    if (engine::Image* dim = fadeImage.Get()) {
        dim->SetAlpha(0);
        Keep(TweenExtensions::DOFade(dim, FADE_ALPHA, 0.4f));
    }
    if (engine::RectTransform* panel = panelRectTransform.Get()) {
        panel->GetTransform()->SetLocalScale(engine::Vector3::Zero());
        // Grows from zero to 1.1 in 0.3 s, then settles to 1.0 in 0.1 s.
        Keep(TweenExtensions::DOPushScale(panel->GetTransform(), 1.1f, 1.0f, 0.3f, 0.1f, Ease::Type::SineIn,
                                          Ease::Type::SineIn));
    }
}

void UITreasureWindow::OpenTreasureChest() {
    // videoRequested blocks a second request and also CloseButton, so the offer cannot be closed
    // by its button while the video's answer is pending.
    if (!IsPageDisplayed() || videoRequested) return;
    videoRequested = true;
    engine::Ref<UITreasureWindow> self(this);
    Brightwell::AdsManager::RewardedVideoName = REWARD_NAME;
    Brightwell::AdsManager::ShowRewardBasedVideo(
        [self](bool rewarded) {
            UITreasureWindow* window = self.Get();
            if (!window) return;
            // Cleared before the page check, so a window hidden in the meantime does not keep its
            // buttons blocked.
            window->videoRequested = false;
            if (!window->IsPageDisplayed()) return;
            // Without a reward the page is just hidden; unlike CloseButton, this path does not
            // call HideChest.
            if (rewarded) TreasureChestBehaviour::OnChestOpened();
            else UIController::HidePage<UITreasureWindow>();
        },
        true);
}

// Serves both the offer and the finished reward. HideChest runs before Hide pays, so the Apply
// calls must still work after the chest is hidden.
void UITreasureWindow::CloseButton() {
    if (!IsPageDisplayed() || videoRequested) return;
    TreasureChestBehaviour::HideChest();
    UIController::HidePage<UITreasureWindow>();
}

void UITreasureWindow::OpenTreasureMoneyRewardPanel(std::int32_t moneyAmount) {
    // Must be set before PlayChestOpenAnimation, which can run OnChestOpened at once when there is
    // no animator.
    currentRewardPanel = treasureMoneyRewardPanel.Get();
    if (engine::Image* image = rewardImage.Get()) image->SetSprite(moneyRewardSprite);
    if (engine::Text* text = moneyRewardText.Get()) text->SetText(Brightwell::CurrenciesHelper::Format(moneyAmount));
    PlayChestOpenAnimation();
}

void UITreasureWindow::OpenTreasureSkinRewardPanel(Brightwell::StoreProduct* skin) {
    currentRewardPanel = treasureSkinRewardPanel.Get();
    // A null skin or another kind of product fails the cast: picture and text stay as they were,
    // but the panel still opens.
    if (const auto* look = dynamic_cast<const Brightwell::PlayerSkinProduct*>(skin)) {
        if (engine::Image* image = rewardImage.Get()) image->SetSprite(look->unlockedIcon);
        if (engine::Text* text = skinDescriptionText.Get()) text->SetText(look->description);
    }
    PlayChestOpenAnimation();
}

void UITreasureWindow::PlayChestOpenAnimation() {
    SetActive(openTreasurePanel.Get(), false);
    SetActive(rewardPanel.Get(), true);
    // Dropping the old connection first keeps a repeated call from handling one event twice. The
    // new one must be in place before the trigger is set.
    openedConnection.Disconnect();
    engine::Ref<UITreasureWindow> self(this);
    openedConnection = TreasureUICallbacksReceiver::OnChestOpened.Connect([self] {
        if (UITreasureWindow* window = self.Get()) window->OnChestOpened();
    });
    SetActive(rewardImage.Get(), false);
    SetActive(rewardShineImage.Get(), false);
    if (engine::Image* chest = chestRawImage.Get()) {
        chest->GetGameObject()->SetActive(true);
        // The previous opening faded this picture to zero, so its alpha has to be restored.
        chest->SetAlpha(1);
    }
    // The buttons return only after the reward panel has faded in, so a click cannot close the
    // window before the reward counts as shown.
    SetCloseButtons(false);
    if (engine::Animator* animator = chestAnimator.Get()) animator->SetTrigger(OPEN_TRIGGER);
    else OnChestOpened();  // no animation authored: straight to the reward
}

void UITreasureWindow::OnChestOpened() {
    // One opening is handled once; later events are ignored until PlayChestOpenAnimation connects
    // again.
    openedConnection.Disconnect();
    engine::Ref<UITreasureWindow> self(this);
    if (engine::Image* chest = chestRawImage.Get()) {
        // The chest takes 1 s to fade and the panel another 0.4 s, so the close buttons appear
        // about 1.4 s after this point.
        auto fade = TweenExtensions::DOFade(chest, 0.0f, 1.0f);
        fade->SetEasing(Ease::Type::CubicIn);
        fade->OnComplete([self] {
            UITreasureWindow* window = self.Get();
            engine::CanvasGroup* panel = window ? window->currentRewardPanel.Get() : nullptr;
            if (!panel) return;
            panel->SetAlpha(0);
            panel->GetGameObject()->SetActive(true);
            // Set as the panel starts to fade in, not when it finishes: hiding the window from
            // here on pays the reward, hiding it earlier does not.
            window->rewardShown = true;
            auto in = TweenExtensions::DOFade(panel, 1.0f, 0.4f);
            in->OnComplete([self] {
                if (UITreasureWindow* w = self.Get()) w->SetCloseButtons(true);
            });
            window->Keep(in);
        });
        Keep(fade);
    }
    for (engine::Image* image : {rewardImage.Get(), rewardShineImage.Get()}) {
        if (!image) continue;
        image->GetTransform()->SetLocalScale(engine::Vector3::Zero());
        image->GetGameObject()->SetActive(true);
        Keep(TweenExtensions::DOPushScale(image->GetTransform(), 1.0f, 1.0f, 0.3f, 0.1f));
    }
    if (engine::RectTransform* rect = rewardImage ? rewardImage->GetComponent<engine::RectTransform>() : nullptr) {
        // The authored position is read before the shift and is the tween's target. With home at
        // (0, 40), the picture starts at (0, -60) and rises 100 units in 0.4 s.
        const engine::Vector2 home = rect->AnchoredPosition();
        rect->SetAnchoredPosition(home + engine::Vector2{0, -100});
        Keep(TweenExtensions::DOAnchoredPosition(rect, home, 0.4f));
    }
    kits::oriel::OrielKit::Analytics().RewardedSuggested(REWARD_NAME, "Default");
}

void UITreasureWindow::Hide() {
    KillTweens();
    openedConnection.Disconnect();
    if (engine::Image* chest = chestRawImage.Get()) chest->GetGameObject()->SetActive(false);
    if (engine::Image* dim = fadeImage.Get()) Keep(TweenExtensions::DOFade(dim, 0.0f, 0.3f));
    engine::Ref<UITreasureWindow> self(this);
    if (engine::RectTransform* panel = panelRectTransform.Get()) {
        // The opening in reverse: up to 1.1 in 0.1 s, then down to zero in 0.3 s. The canvas stays
        // enabled until that ends, or the closing would not be seen.
        auto out = TweenExtensions::DOPushScale(panel->GetTransform(), 1.1f, 0.0f, 0.1f, 0.3f, Ease::Type::SineIn,
                                                Ease::Type::SineIn);
        out->OnComplete([self] {
            if (UITreasureWindow* window = self.Get()) window->DisableCanvas();
        });
        Keep(out);
    } else {
        DisableCanvas();
    }
    // The reward is paid as the window goes.
    engine::CanvasGroup* shown = rewardShown ? currentRewardPanel.Get() : nullptr;
    // The panel's identity tells which reward is due. Money is applied through the callback given
    // to the icon animation, a skin directly.
    if (shown && shown == treasureMoneyRewardPanel.Get()) {
        Brightwell::HarborFalcon::UIGame::PlayMoneyRewardAnimation([] { TreasureChestBehaviour::ApplyMoneyReward(); },
                                                                   MONEY_ICONS);
    } else if (shown && shown == treasureSkinRewardPanel.Get()) {
        TreasureChestBehaviour::ApplySkinReward();
    }
    // Cleared after the payment, so a second Hide finds no panel and pays nothing.
    currentRewardPanel = nullptr;
    rewardShown = false;
}

namespace Brightwell::HarborFalcon {

// The two relays and the chest behaviour are registered along with the window, each under its own
// class name.
void RegisterTreasureComponents() {
    engine::ComponentRegistry::Register<TreasureChestBehaviour>("TreasureChestBehaviour");
    engine::ComponentRegistry::Register<UITreasureWindow>("UITreasureWindow");
    engine::ComponentRegistry::Register<TreasureUICallbacksReceiver>("TreasureUICallbacksReceiver");
    engine::ComponentRegistry::Register<TreasureWorldCallbacksReceiver>("TreasureWorldCallbacksReceiver");
}

}  // namespace Brightwell::HarborFalcon
