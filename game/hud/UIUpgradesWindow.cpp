/*
 * Runs the player upgrades window: Init builds one pooled row per upgrade, Show slides the page in
 * and fades the rows in one after another, and UpgradePlayer buys a stage and hands the screen to
 * a camera shot. Other code reaches the page through the Opener registered with Collaborator,
 * which can also ask for a guided opening. A process-wide state holds the current window and the
 * affordability flag, rechecked on each currency change and in OnUpgraded, and announced only when
 * it flips. Deferred callbacks hold Refs, since the page or a row may be gone when they run.
 */
#include "game/hud/UIUpgradesWindow.h"

#include "bridge/kptool/AdManager.h"
#include "bridge/panels/YuansHTPanel.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Transform.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/render/Camera.h"
#include "framework/audio/AudioController.h"
#include "framework/camera/TutorialCamera.h"
#include "framework/core/Collaborator.h"
#include "framework/pool/PoolSettings.h"
#include "framework/tween/Ease.h"
#include "framework/tween/Tween.h"
#include "framework/tween/cases/TweenExtensions.h"
#include "framework/ui/FloatingJoystick.h"
#include "framework/ui/UIController.h"
#include "game/characters/PlayerBehavior.h"
#include "game/hud/PremiumUpgradeWindow.h"
#include "game/hud/UIGame.h"
#include "game/hud/UpgradeWindowSprites.h"
#include "game/port/PurchaseZoneServices.h"
#include "game/progression/IHoverboardPause.h"
#include "game/progression/UpgradesController.h"
#include "game/progression/UpgradesFloatingText.h"

namespace Brightwell::HarborFalcon {

namespace {

// Kept outside the page so that the static queries can answer without a window: Instance() gives
// null and IsUpgradeActive() gives the last known flag.
struct WindowState {
    engine::Ref<UIUpgradesWindow> instance;
    bool isUpgradeActive = false;
};

WindowState& S() {
    static WindowState s;
    return s;
}

// The main screen's top panel gives the camera shot the whole screen.
void FadeTopPanel(bool shown) {
    UIGame* game = UIGame::Instance();
    if (!game) return;
    if (shown) game->ShowTopPanel();
    else game->HideTopPanel();
}

}  // namespace

UIUpgradesWindow* UIUpgradesWindow::Instance() { return S().instance.Get(); }
bool UIUpgradesWindow::IsUpgradeActive() { return S().isUpgradeActive; }

// Assigning a fresh state drops the window and sets the flag to false, so the next affordable
// upgrade is announced as a change.
void UIUpgradesWindow::ResetState() { S() = WindowState{}; }

inline const bool kUpgradesWindowStateRegistered =
    engine::ProcessState::Register("UIUpgradesWindow", &UIUpgradesWindow::ResetState, engine::ProcessState::Services);

void UIUpgradesWindow::Opener::Show() {
    if (window.Get()) UIController::ShowPage<UIUpgradesWindow>();
}

// Has to come before Show, which reads the tutorial flag to decide on the close button and the
// guided start.
void UIUpgradesWindow::Opener::SetTutorial(UpgradeType type) {
    if (UIUpgradesWindow* w = window.Get()) w->SetTutor(type);
}

// opener is a member of the page, so its registered address must not outlive it; the destructor
// therefore unregisters it as well as OnDestroy.
UIUpgradesWindow::~UIUpgradesWindow() { Collaborator<IPlayerUpgradesWindow>::Unregister(&opener); }

void UIUpgradesWindow::OnDestroy() {
    Collaborator<IPlayerUpgradesWindow>::Unregister(&opener);
    CurrenciesController::OnCurrencyAmountChanged.Remove(currencyHandle);
    currencyHandle = 0;
    // A closeClick of zero means that no listener was added.
    if (engine::Button* close = closeButton.Get(); close && closeClick) close->onClick.RemoveListener(closeClick);
    KillTweens();
}

void UIUpgradesWindow::Init() {
    // The page registry initialises every page while it is still hidden (its object inactive).
    S().instance = this;
    opener.window = this;
    Collaborator<IPlayerUpgradesWindow>::Register(&opener);
    RegisterUpgradeWindowSprites();
    // A repeated Init refreshes the instance and the opener above, but must not add a second set
    // of rows or listeners.
    if (initialised) return;
    initialised = true;
    if (engine::Button* close = closeButton.Get()) {
        engine::Ref<UIUpgradesWindow> self(this);
        closeClick = close->onClick.AddListener([self] {
            if (UIUpgradesWindow* page = self.Get()) page->CloseButton();
        });
    }
    if (engine::Image* dim = tutorButtonParent.Get()) dim->GetGameObject()->SetActive(false);

    if (upgradeUIPrefab) {
        PoolPrefab prefab(upgradeUIPrefab);
        upgradesUIPool =
            std::make_unique<Pool>(PoolSettings(prefab.Name(), prefab, 1, true,
                                                containerObject.Get() ? containerObject->GetTransform() : nullptr));
        upgradesUIPool->Initialize();
    }
    upgrades = UpgradesController::GetPlayerUpgrades();
    // Without a prefab there is no pool and no row, yet the upgrades list stays filled, so
    // affordability is still followed.
    for (BaseUpgrade* upgrade : upgrades) {
        engine::GameObject* row = upgradesUIPool ? upgradesUIPool->GetPooledObject(false) : nullptr;
        UpgradeUIPanel* panel = row ? row->GetComponent<UpgradeUIPanel>() : nullptr;
        if (!panel) continue;
        engine::Transform* t = row->GetTransform();
        // The row's local transform is set back to neutral before it is activated under the
        // container.
        t->SetLocalPosition(engine::Vector3::Zero());
        t->SetLocalRotation(engine::Quaternion::Identity());
        t->SetLocalScale(engine::Vector3::One());
        row->SetActive(true);
        panel->Initialise(this, upgrade);
        upgradeUIPanels.emplace_back(panel);
    }
    // Sets the flag from the current balance; the subscription below only reports later changes.
    UpdateAffordability();
    engine::Ref<UIUpgradesWindow> self(this);
    currencyHandle =
        CurrenciesController::OnCurrencyAmountChanged.Add([self](Currency::Type, std::int32_t, std::int32_t) {
            if (UIUpgradesWindow* page = self.Get()) page->UpdateAffordability();
        });
}

void UIUpgradesWindow::UpdateAffordability() {
    bool active = false;
    for (BaseUpgrade* upgrade : upgrades) {
        const BaseUpgradeStage* next = upgrade ? upgrade->NextStage() : nullptr;
        // One affordable next stage is enough, so the search stops there. An upgrade with no next
        // stage is skipped and cannot keep the flag on.
        if (next && CurrenciesController::HasAmount(next->CurrencyType(), next->Price())) {
            active = true;
            break;
        }
    }
    // Currency changes often without changing the answer. With a next stage at 100, going from 40
    // to 90 announces nothing, 90 to 120 announces true, and 120 to 150 is silent again.
    if (active == S().isUpgradeActive) return;
    S().isUpgradeActive = active;
    PurchaseZoneServices::AnnounceUpgradesStatus(active);
}

void UIUpgradesWindow::OnUpgraded() {
    UIUpgradesWindow* window = Instance();
    if (!window) return;
    for (const auto& ref : window->upgradeUIPanels)
        if (UpgradeUIPanel* row = ref.Get()) row->Redraw();
    // Runs after the purchase: the next stage and its price have changed, so the flag may have to
    // change with them.
    window->UpdateAffordability();
}

void UIUpgradesWindow::KillTweens() {
    slide.Kill();
    if (tutorFadeCase) tutorFadeCase->Kill();
    tutorFadeCase.reset();
    for (auto& c : rowCases)
        if (c) c->Kill();
    rowCases.clear();
}

void UIUpgradesWindow::SetHoverboardPaused(bool paused) {
    // With no hoverboard collaborator registered, the request is simply dropped.
    if (IHoverboardPause* hoverboards = Collaborator<IHoverboardPause>::Get()) hoverboards->SetHoverboardPaused(paused);
}

void UIUpgradesWindow::Show() {
    // Opened even when the window has been closed meanwhile.
    Tween::DelayedCall(
        PLACEMENT_AD_DELAY, [] { KPTOOL::AdManager::Instance().OpenAd(KPTOOL::ADNAME::level_fail); }, true);
    if (KPTOOL::YuansHTPanel* ads = KPTOOL::YuansHTPanel::Instance()) ads->SetYuans(true, KPTOOL::YUANSTYPE::DOWN);
    UIController::SetGameUIInputState(false);
    FloatingJoystick::HideAndReset();
    SetHoverboardPaused(true);
    // Stops a slide-out or row delays left from the last closing before the new slide starts on
    // the same panel.
    KillTweens();
    slide.In(fadeImage.Get(), FADE_ALPHA, panelRectTransform.Get(), DEFAULT_POSITION, HIDE_POSITION);
    // A guided opening hides the close button, so the player leaves by buying.
    if (engine::Button* close = closeButton.Get()) close->GetGameObject()->SetActive(!isTutor);
    if (isTutor) {
        engine::Ref<UIUpgradesWindow> self(this);
        // Waits a frame, so the tutorial starts after Redraw below has refreshed the rows.
        Tween::NextFrame([self] {
            if (UIUpgradesWindow* page = self.Get()) page->StartTutorial();
        });
    }
    Redraw(true);
}

void UIUpgradesWindow::Hide() {
    if (KPTOOL::YuansHTPanel* ads = KPTOOL::YuansHTPanel::Instance()) ads->SetYuans(false, KPTOOL::YUANSTYPE::DOWN);
    KillTweens();
    engine::Ref<UIUpgradesWindow> self(this);
    // The canvas is disabled only when the slide has ended, so the closing stays visible.
    slide.Out(fadeImage.Get(), panelRectTransform.Get(), HIDE_POSITION, [self] {
        if (UIUpgradesWindow* page = self.Get()) page->DisableCanvas();
    });
    SetHoverboardPaused(false);
}

void UIUpgradesWindow::CloseButton() { UIController::HidePage<UIUpgradesWindow>(); }

void UIUpgradesWindow::Redraw(bool animation) {
    // Pending fades from an earlier redraw are cancelled first, or a row could be given two.
    for (auto& c : rowCases)
        if (c) c->Kill();
    rowCases.clear();
    for (size_t i = 0; i < upgradeUIPanels.size(); ++i) {
        UpgradeUIPanel* row = upgradeUIPanels[i].Get();
        if (!row) continue;
        row->Redraw();
        engine::CanvasGroup* group = row->CanvasGroup();
        if (!group) continue;
        if (!animation) {
            group->SetAlpha(1.0f);
            continue;
        }
        group->SetAlpha(0.0f);
        engine::Ref<engine::CanvasGroup> fading(group);
        // Each row starts 0.09 s after the one before: row 0 at 0.2 s, row 1 at 0.29 s, row 2 at
        // 0.38 s, each then fading for 0.6 s. A skipped row still uses up its place in the delay.
        rowCases.push_back(Tween::DelayedCall(ROW_FADE_DELAY + ROW_FADE_STAGGER * static_cast<float>(i), [fading] {
            if (engine::CanvasGroup* g = fading.Get())
                TweenExtensions::DOFade(g, 1.0f, ROW_FADE_TIME)->SetEasing(Ease::Type::SineOut);
        }));
    }
}

void UIUpgradesWindow::SetTutor(UpgradeType type) {
    isTutor = true;
    tutorUpgradeType = type;
}

void UIUpgradesWindow::StartTutorial() {
    if (engine::Image* dim = tutorButtonParent.Get()) {
        dim->GetGameObject()->SetActive(true);
        dim->SetAlpha(0.0f);
        tutorFadeCase = TweenExtensions::DOFade(dim, TUTOR_DIM_ALPHA, PanelSlide::TIME);
    }
    UpgradeUIPanel* row = nullptr;
    for (const auto& ref : upgradeUIPanels)
        if (UpgradeUIPanel* r = ref.Get(); r && r->Upgrade() && r->Upgrade()->UpgradeType() == tutorUpgradeType) {
            row = r;
            break;
        }
    // If no row has the requested upgrade type, the dimming stays on, but no button is moved and
    // no money is added.
    if (!row) return;
    // The pointed-at button stays above the dimming.
    engine::RectTransform* button = row->GetBuyButtonRect();
    if (button && tutorButtonParent.Get()) {
        // Moving the button under the dimming image takes it out of its row; tutorPanel remembers
        // the row so that DisableTutorial can call ResetButton on it.
        button->GetTransform()->SetParent(tutorButtonParent->GetTransform(), true);
        engine::Ref<engine::RectTransform> buttonRef(button);
        engine::Ref<engine::RectTransform> arrowRef = tutorArrow;
        // The arrow copies the button's position a frame after the button has changed parent, not
        // during the move.
        Tween::NextFrame([buttonRef, arrowRef] {
            engine::RectTransform* b = buttonRef.Get();
            if (engine::RectTransform* arrow = arrowRef.Get(); arrow && b)
                arrow->SetAnchoredPosition(b->AnchoredPosition());
        });
    }
    tutorPanel = row;
    const std::int32_t price = row->NextPrice();
    const std::int32_t money = CurrenciesController::Get(Currency::Type::Money);
    // Adds only what is missing: with a price of 50 and 20 in the purse it adds 30, and with 50 or
    // more nothing. The button is redrawn afterwards, against the new balance.
    if (money < price) CurrenciesController::Add(Currency::Type::Money, price - money, true);
    row->RedrawButton();
}

void UIUpgradesWindow::DisableTutorial() {
    // UpgradePlayer calls this after each camera shot, so an ordinary purchase must pass through
    // without effect.
    if (!isTutor) return;
    isTutor = false;
    if (UpgradeUIPanel* row = tutorPanel.Get()) row->ResetButton();
    tutorPanel = nullptr;
    if (engine::Image* dim = tutorButtonParent.Get()) dim->GetGameObject()->SetActive(false);
    UIController::HidePage<UIUpgradesWindow>();
}

void UIUpgradesWindow::UpgradePlayer(UpgradeUIPanel& row) {
    BaseUpgrade* upgrade = row.Upgrade();
    if (!upgrade) return;
    upgrade->UpgradeStage();  // the rows redraw: the row's stage is now the bought one
    const AbstractPlayerUpgradeStage* bought = row.UpgradeStage();
    // Copied into a string because the camera callback uses it later. With no stage to read, the
    // text is empty.
    const std::string message = bought ? bought->UpgradeMessage() : std::string();

    // No slide-out: the camera shot takes the screen at once.
    DisableCanvas();
    FadeTopPanel(false);

    engine::Vector3 focus = PlayerBehavior::Position();
    // The shot is aimed 15 units along the camera's view from the player: at (2, 0, 3) with the
    // view along +Z, the focus is (2, 0, 18). Without a main camera it is the player's own
    // position.
    if (engine::Camera* camera = engine::Camera::Main()) focus += camera->GetTransform()->Forward() * FOCUS_DISTANCE;
    engine::Ref<UIUpgradesWindow> self(this);
    TutorialCamera::Focus(
        focus, FOCUS_HOLD, {},
        [message] {
            AudioController::PlaySound(AudioController::Sounds().playerUpgrade);
            PlayerBehavior* player = PlayerBehavior::Instance();
            if (const UpgradesFloatingTextSettings* settings = UpgradesFloatingText::Settings(); settings && player)
                UpgradesFloatingText::SpawnText(message, settings->playerUpgradeSprite, settings->playerUpgradeColor,
                                                player->GetTransform(), TEXT_OFFSET);
            PlayerBehavior::PlayUpgradeParticle();
        },
        [self] {
            // Only this call needs the window. The top panel and the hoverboards are restored even
            // if the page is gone, or they would stay hidden and paused.
            if (UIUpgradesWindow* page = self.Get()) page->DisableTutorial();
            FadeTopPanel(true);
            // The window closed without its Hide: the hoverboard offers come back with the
            // camera rather than waiting for the next opening.
            SetHoverboardPaused(false);
        },
        {}, true);
}

// Covers the row component and the premium window too, so one call registers all three.
void RegisterUpgradeWindowComponents() {
    engine::ComponentRegistry::Register<UIUpgradesWindow>("UIUpgradesWindow");
    engine::ComponentRegistry::Register<UpgradeUIPanel>("UpgradeUIPanel");
    engine::ComponentRegistry::Register<PremiumUpgradeWindow>("PremiumUpgradeWindow");
}

}  // namespace Brightwell::HarborFalcon
