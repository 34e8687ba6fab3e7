/*
 * Runs the in-game screen: it fades in from black, opens the other pages, keeps the drop, fishing
 * and collect-all buttons in step with the game, flies reward icons and sends the seagull offer
 * across at intervals. Awake publishes the page and its two collaborators, Init binds buttons and
 * events, and Update retries the player subscription and checks the seagull's timer. The static
 * entry points reach the page through Instance(), which can be null. Delayed callbacks hold a Ref
 * and check it when they fire, since the page may be gone by then. Running tweens sit in members,
 * so that a new one can replace the old and OnDestroy can stop them.
 */
#include "game/hud/UIGame.h"

#include <algorithm>
#include <string>

#include <fmt/format.h>

#include "bridge/kptool/AdManager.h"
#include "bridge/panels/VideoIcons.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/reflect/ComponentRegistry.h"
#include "framework/audio/AudioController.h"
#include "framework/camera/ISeagullOffer.h"
#include "framework/camera/TutorialCamera.h"
#include "framework/core/Collaborator.h"
#include "framework/core/DeveloperKeys.h"
#include "framework/currencies/CurrenciesController.h"
#include "framework/currencies/CurrenciesUIController.h"
#include "framework/currencies/CurrencyUI.h"
#include "framework/tween/Tween.h"
#include "framework/tween/cases/TweenExtensions.h"
#include "framework/ui/CurrencyCloud.h"
#include "framework/ui/UIController.h"
#include "game/characters/PlayerBehavior.h"
#include "game/economy/MoneyStackBehaviour.h"
#include "game/hud/SettingsPanelUI.h"
#include "game/hud/UIIAPShop.h"
#include "game/hud/UIIAPShopEvents.h"
#include "game/hud/UIRewardWindow.h"
#include "game/hud/VideoPreviewController.h"
#include "game/hud/WorkersRushBehavior.h"
#include "game/port/IFishing.h"
#include "game/port/LevelController.h"
#include "game/progression/ExperienceController.h"
#include "services/analytics/AnalyticsController.h"
#include "services/console/OrielConsoleController.h"
#include "services/meta/IWeeklyPass.h"

namespace Brightwell::HarborFalcon {

namespace {
// Set in Awake and cleared in OnDestroy, but only by the page that still holds it. Callers get
// null outside that span.
engine::Ref<UIGame> g_instance;
Connection g_levelLoaded;

// The collect-all button's pick-ups pay through the screen's icon flight.
class RewardAnimation final : public IMoneyRewardAnimation {
public:
    // The count goes on to the clamping in UIGame, so -1 asks for the default number of icons here
    // as well.
    void PlayMoneyRewardAnimation(std::function<void()> onComplete, std::int32_t count) override {
        UIGame::PlayMoneyRewardAnimation(std::move(onComplete), count);
    }
};
// Lives as long as the program, so the address that Awake registers stays valid whichever page
// comes or goes.
RewardAnimation g_rewardAnimation;

// The tutorial camera, a level-up and fishing hold the seagull back through this.
class SeagullOffer final : public ISeagullOffer {
public:
    void SetSeagullPaused(bool paused) override { UIGame::SetSeagulPaused(paused); }
};
SeagullOffer g_seagullOffer;

// Initialised at namespace scope, so ResetState is registered without a page having to exist. The
// value itself is of no interest; Awake names it only to count as a use.
const bool kStateRegistered = engine::ProcessState::Register("UIGame", &UIGame::ResetState);

void PlayButtonSound() { AudioController::PlaySound(AudioController::Sounds().buttonSound); }

// Takes the member by reference, so it ends up empty and a second call does nothing. A tween that
// has already completed is just released, not killed.
void KillCase(std::shared_ptr<TweenCase>& c) {
    if (c && !c->isCompleted) c->Kill();
    c.reset();
}

// A page of a later part of the game, by its registered type name: shown once it is in the
// game scene, until then only said.
void ShowPageNamed(const char* typeName, const char* what) {
    // The sound comes before the lookup, so a tap is heard even when there is no page to show.
    PlayButtonSound();
    // Two things must hold: the name is a registered type, and the controller's pages include one
    // of that type. If either fails, control falls through to the log line and no page is shown.
    if (const engine::ComponentRegistry::Entry* entry = engine::ComponentRegistry::Find(typeName)) {
        const auto& pages = UIController::PagesLink();
        if (pages.find(entry->type) != pages.end()) {
            UIController::ShowPage(entry->type);
            return;
        }
    }
    engine::Log::InfoF("[UIGame]: {} ({}) is not built yet", what, typeName);
}

void BindClick(engine::Button* button, engine::Ref<UIGame> self, void (UIGame::*handler)()) {
    if (!button) return;
    // Each call adds one more listener, so binding the same button twice would run the handler
    // twice per tap; BindButtons guards against that. The Ref is copied into the listener and
    // checked on every click.
    button->onClick.AddListener([self, handler] {
        if (UIGame* page = self.Get()) (page->*handler)();
    });
}

// Some fields hold a component and others the GameObject, hence the two overloads. Both return
// null when the field is unset, and BindClick skips a null button.
engine::Button* ButtonOn(engine::Component* component) {
    return component ? component->GetComponent<engine::Button>() : nullptr;
}
engine::Button* ButtonOn(engine::GameObject* object) {
    return object ? object->GetComponent<engine::Button>() : nullptr;
}

void PlayRewardAnimation(Currency::Type type, std::int32_t cloud, int icons, std::function<void()> onComplete) {
    CurrenciesUIController* counters = CurrenciesController::UIController();
    CurrencyUI* counter = counters ? counters->GetCurrencyUI(type) : nullptr;
    UIGame* page = UIGame::Instance();
    engine::RectTransform* source = page ? page->GetGameObject()->GetComponent<engine::RectTransform>() : nullptr;
    engine::RectTransform* target =
        counter && counter->icon ? counter->icon->GetGameObject()->GetComponent<engine::RectTransform>() : nullptr;
    // The callback may carry the payout itself, as in OpenSeagullPanel, where it adds the money.
    // With no counter icon to fly to or no such cloud, it runs at once, so the reward does not
    // depend on the animation being possible.
    if (!target || !CurrencyCloud::GetCloud(cloud)) {
        if (onComplete) onComplete();
        return;
    }
    CurrencyCloud::SpawnCurrency(cloud, source, target, icons, "", std::move(onComplete));
}
}  // namespace

UIGame* UIGame::Instance() { return g_instance.Get(); }

engine::RectTransform* UIGame::FlyingTextParent() {
    UIGame* page = Instance();
    return page ? page->flyingTextParent.Get() : nullptr;
}

engine::RectTransform* UIGame::FlyingTarget() {
    UIGame* page = Instance();
    return page ? page->flyingTarget.Get() : nullptr;
}

void UIGame::PlayMoneyRewardAnimation(std::function<void()> onComplete, int objectsAmount) {
    // The number is a count of icons, not a sum of money. Exactly -1 means the default; anything
    // else is held between 1 and the default, so 0 and -2 both give 1 and a very large count gives
    // the default.
    const int icons = objectsAmount == -1 ? DEFAULT_REWARD_ICONS : std::clamp(objectsAmount, 1, DEFAULT_REWARD_ICONS);
    PlayRewardAnimation(Currency::Type::Money, CURRENCY_CLOUD_MONEY_HASH, icons, std::move(onComplete));
}

void UIGame::PlayGemRewardAnimation(int elementsAmount, std::function<void()> onComplete) {
    // The count is passed on as given, without the clamping or the special -1 of the money
    // version.
    PlayRewardAnimation(Currency::Type::Gems, GEMS_CLOUD_MONEY_HASH, elementsAmount, std::move(onComplete));
}

engine::Image* UIGame::FadeImage() {
    UIGame* page = Instance();
    return page ? page->fadeImage.Get() : nullptr;
}

void UIGame::Awake() {
    g_instance = this;
    Collaborator<IMoneyRewardAnimation>::Register(&g_rewardAnimation);
    Collaborator<ISeagullOffer>::Register(&g_seagullOffer);
    (void)kStateRegistered;

    // Despite its name this holds the time the next flight is due, not the time of the last one.
    // Update compares it with the current time.
    seagullLastActivationTime = engine::Time::TimeAsDouble() + SEAGULL_FIRST_COOLDOWN_TIME;
    isSeagulPaused = false;
    // The game comes up out of black.
    if (engine::Image* fade = fadeImage.Get()) {
        fade->GetGameObject()->SetActive(true);
        fade->SetAlpha(1.0f);
        engine::Ref<engine::GameObject> fadeObject(fade->GetGameObject());
        fadeImageCase = TweenExtensions::DOFade(fade, 0.0f, FADE_TIME);
        fadeImageCase->OnComplete([fadeObject] {
            if (engine::GameObject* o = fadeObject.Get()) o->SetActive(false);
        });
    }
    // The home positions are read before any slide has moved the buttons. SlideIn uses them as its
    // end points, so reading them later could record a place on the way in.
    if (engine::RectTransform* b = storeButton.Get()) defaultStoreButtonPosition = b->AnchoredPosition();
    if (engine::RectTransform* b = mapButton.Get()) defaultMapButtonPosition = b->AnchoredPosition();
    if (engine::RectTransform* b = iapButtonRectTransform.Get()) defaultIAPButtonPosition = b->AnchoredPosition();
}

void UIGame::Start() {
    // The collect-all button: labelled, bound, off, then evaluated once.
    UpdateCoinText();
    if (engine::Button* b = shouQianButton.Get()) b->GetGameObject()->SetActive(false);
    ShouQianActive();
    // The rush button: labelled and off until a rush is set up.
    if (engine::Text* label = daGongRenText.Get()) label->SetText(WORKERS_RUSH_TEXT);
    if (engine::GameObject* icon = daGongRenVideoIcon.Get())
        icon->SetActive(!KPTOOL::IsAdVidieoManager::AdCoinText().empty());
    if (engine::GameObject* button = DaGongRen()) button->SetActive(false);
}

void UIGame::OnDestroy() {
    // The storage, the counters and the experience events can outlive this page, so what it
    // attached to them is taken off by hand.
    UnsubscribeFromPlayer();
    KillCase(seagullMovementTweenCase);
    KillCase(seagullStartCase);
    KillCase(fishingScaleTween);
    KillCase(topPanelFadeCase);
    KillCase(hideCase);
    KillCase(fadeImageCase);
    KillCase(storeButtonCase);
    KillCase(mapButtonCase);
    KillCase(iapButtonCase);
    KillCase(shouQianCooldownCase);
    // A handle of 0 means that no listener was attached. The counter is looked up again here
    // because it may have gone away since the binding.
    if (gemIconHandle) {
        CurrenciesUIController* counters = CurrenciesController::UIController();
        if (CurrencyUI* gems = counters ? counters->GetCurrencyUI(Currency::Type::Gems) : nullptr)
            gems->OnCurrencyIconClicked.Remove(gemIconHandle);
        gemIconHandle = 0;
    }
    if (shouQianExperienceHandle) ExperienceController::OnExperienceGained.Remove(shouQianExperienceHandle);
    if (shouQianLevelHandle) ExperienceController::OnLevelIncreased.Remove(shouQianLevelHandle);
    shouQianExperienceHandle = shouQianLevelHandle = 0;
    dailyRewardConnection.Disconnect();
    // What follows is shared between pages and belongs to the current one. If page B has run Awake
    // before page A is destroyed, the instance is already B, so A stops here and leaves B's
    // registrations and level listener in place.
    if (g_instance.Get() != this) return;
    g_instance = nullptr;
    Collaborator<IMoneyRewardAnimation>::Unregister(&g_rewardAnimation);
    Collaborator<ISeagullOffer>::Unregister(&g_seagullOffer);
    g_levelLoaded.Disconnect();
}

void UIGame::Init() {
    if (ExperienceUIController* bar = experienceUIController.Get()) bar->Init(ExperienceController::Instance());
    // One listener whichever page was set up last, as there is one game page.
    g_levelLoaded = LevelController::OnGameLevelLoaded.Connect([] {
        if (UIGame* page = Instance()) page->OnLevelLoaded();
    });

    BindButtons();
    // The object and the flag are set together, because the show and hide functions decide by the
    // flag and not by whether the object is active.
    if (engine::GameObject* fishing = fishingButtonObject.Get()) fishing->SetActive(false);
    isFishingButtonActive = false;
    SubscribeToPlayer();
    // Keeps a repeated Init from connecting a second time while the first connection still stands.
    if (!dailyRewardConnection.Connected()) {
        engine::Ref<UIGame> self(this);
        dailyRewardConnection = IAPShop::UIIAPShopEvents::OnDailyRewardStateChanged.Connect([self](bool state) {
            UIGame* page = self.Get();
            if (engine::GameObject* marker = page ? page->iapRewardObject.Get() : nullptr) marker->SetActive(state);
        });
    }
    // The seagull's still picture stands in while its video cannot play.
    seagullVideoPreview = VideoPreviewController::GetPreview(SEAGULL_VIDEO_HASH);
    // Exactly one of the two pictures is meant to be on. A missing preview counts the same as an
    // inactive one and gives the still picture.
    const bool video = seagullVideoPreview && seagullVideoPreview->IsActive();
    if (engine::Image* raw = seagullRawImage.Get()) raw->GetGameObject()->SetActive(video);
    if (engine::Image* still = seagullDefaultImage.Get()) still->GetGameObject()->SetActive(!video);
}

void UIGame::BindButtons() {
    // Init may run more than once, while each listener below must be added just once.
    if (buttonsBound) return;
    buttonsBound = true;
    engine::Ref<UIGame> self(this);
    BindClick(ButtonOn(iapButtonRectTransform.Get()), self, &UIGame::IAPButton);
    BindClick(ButtonOn(storeButton.Get()), self, &UIGame::StoreButton);
    BindClick(ButtonOn(mapButton.Get()), self, &UIGame::MapButton);
    BindClick(settingsButton.Get(), self, &UIGame::ShowSettingsButton);
    BindClick(ButtonOn(dropButton.Get()), self, &UIGame::DropButton);
    BindClick(ButtonOn(fishingButtonObject.Get()), self, &UIGame::OnFishingButtonClicked);
    BindClick(ButtonOn(seagullButtonRectTrasnform.Get()), self, &UIGame::OnSeagullButtonClicked);
    BindClick(shouQianButton.Get(), self, &UIGame::ShouQianClick);
    BindClick(daGongRenButton.Get(), self, &UIGame::DaGongRenClick);

    // A tap on the gem counter's icon opens the shop at its gem packs.
    CurrenciesUIController* counters = CurrenciesController::UIController();
    if (CurrencyUI* gems = counters ? counters->GetCurrencyUI(Currency::Type::Gems) : nullptr)
        gemIconHandle = gems->OnCurrencyIconClicked.Add([self] {
            UIGame* page = self.Get();
            if (!page) return;
            page->IAPButton();
            // The gem icon opens the shop at its gem packs.
            if (auto* shop = UIController::GetPage<IAPShop::UIIAPShop>()) shop->ScrollDown();
        });
    // The experience bar's fill re-evaluates the collect-all button as the level grows.
    auto reevaluate = [self] {
        if (UIGame* page = self.Get()) page->ShouQianActiveEX();
    };
    shouQianExperienceHandle = ExperienceController::OnExperienceGained.Add(reevaluate);
    shouQianLevelHandle = ExperienceController::OnLevelIncreased.Add(reevaluate);
}

void UIGame::SubscribeToPlayer() {
    SimpleEntityStorageBehavior* stack = PlayerBehavior::Storage();
    // Runs every frame from Update, so the usual case has to end here: no player yet, or the same
    // storage as before. Only a new storage goes on to move the listeners over.
    if (!stack || subscribedStorage.Get() == stack) return;
    // Has to come before the new storage is stored, since it removes the old handles from the
    // storage they were taken from.
    UnsubscribeFromPlayer();
    subscribedStorage = stack;
    engine::Ref<UIGame> self(this);
    storageEmptiedHandle = stack->OnEmptied.Add([self] {
        if (UIGame* page = self.Get()) page->SetDropButtonState(false);
    });
    // A cleared stack tells only its count, so 0 hides the button as an emptied one does.
    storageCountHandle = stack->OnCountChanged.Add([self](int count) {
        if (UIGame* page = self.Get()) page->SetDropButtonState(count > 0);
    });
    // The events report only later changes, so the button is set once from what the player is
    // carrying right now.
    SetDropButtonState(stack->Count() > 0);
}

void UIGame::UnsubscribeFromPlayer() {
    // If the old storage has been destroyed, the Ref gives null and there is nothing to detach
    // from; the handles are still reset so that they are not used on another storage.
    if (StorageBehavior* stack = subscribedStorage.Get()) {
        stack->OnEmptied.Remove(storageEmptiedHandle);
        stack->OnCountChanged.Remove(storageCountHandle);
    }
    subscribedStorage = nullptr;
    storageEmptiedHandle = storageCountHandle = 0;
}

// Cancels a hide that is still waiting. Without this, a page shown again within HIDE_DELAY would
// be switched off by the earlier call.
void UIGame::Show() { KillCase(hideCase); }

void UIGame::Hide() {
    // The top panel's fades use this value as their duration, so a panel hidden along with the
    // page has faded out by about the time the canvas is disabled.
    HiddenPageDelay = HIDE_DELAY;
    KillCase(hideCase);
    // The delay needs the tween runner; without one nothing would ever close the page.
    if (!Tween::Instance()) {
        DisableCanvas();
        return;
    }
    engine::Ref<UIGame> self(this);
    hideCase = Tween::DelayedCall(HIDE_DELAY, [self] {
        if (UIGame* page = self.Get()) page->DisableCanvas();
    });
}

void UIGame::Unload() {
    // Comes before the base class unloads, so no flight, pending start or video preview is left
    // running for a page that is going away.
    DisableSeagullButton();
    UIPage::Unload();
}

void UIGame::OnLevelLoaded() {
    if (ExperienceUIController* bar = experienceUIController.Get()) bar->UpdateUI(true);
}

// --- Top panel and page buttons ---------------------------------------------------------------

void UIGame::HideTopPanel() {
    // Hiding and showing share one tween member, so a fade in the other direction is stopped first
    // and the two never pull at the same alpha.
    KillCase(topPanelFadeCase);
    if (engine::CanvasGroup* group = topCanvasGroup.Get())
        topPanelFadeCase = TweenExtensions::DOFade(group, 0.0f, HiddenPageDelay);
}

void UIGame::ShowTopPanel() {
    KillCase(topPanelFadeCase);
    if (engine::CanvasGroup* group = topCanvasGroup.Get())
        topPanelFadeCase = TweenExtensions::DOFade(group, 1.0f, HiddenPageDelay);
}

void UIGame::IAPButton() { ShowPageNamed("UIIAPShop", "The shop page"); }
void UIGame::StoreButton() { ShowPageNamed("UIStore", "The skin store page"); }
void UIGame::MapButton() { ShowPageNamed("UIMap", "The map page"); }

void UIGame::ShowSettingsButton() {
    UIController::ShowPage<SettingsPanelUI>();
    PlayButtonSound();
}

void UIGame::SlideIn(engine::RectTransform* button, engine::Vector2 home, float hiddenX) {
    if (!button) return;
    // Moved out to hiddenX before it is activated, so it is not seen at its home position first.
    // Only x is animated in effect, as y is already that of the home position.
    button->SetAnchoredPosition({hiddenX, home.y});
    button->GetGameObject()->SetActive(true);
    // Picks the member that keeps this button's tween. Any button other than the store and map
    // ones uses the shop's, so a fourth sliding button would need a member and a branch of its
    // own.
    std::shared_ptr<TweenCase>& slide = button == storeButton.Get() ? storeButtonCase
                                        : button == mapButton.Get() ? mapButtonCase
                                                                    : iapButtonCase;
    KillCase(slide);
    slide = TweenExtensions::DOAnchoredPosition(button, home, BUTTON_SLIDE_TIME);
    slide->SetEasing(Ease::Type::BackOut);
}

void UIGame::ShowStoreButton() { SlideIn(storeButton.Get(), defaultStoreButtonPosition, STORE_BUTTON_HIDDEN_X); }
void UIGame::ShowMapButton() { SlideIn(mapButton.Get(), defaultMapButtonPosition, STORE_BUTTON_HIDDEN_X); }
void UIGame::ShowIAPButton() { SlideIn(iapButtonRectTransform.Get(), defaultIAPButtonPosition, IAP_BUTTON_HIDDEN_X); }

void UIGame::HideStoreButton() {
    if (engine::RectTransform* b = storeButton.Get()) b->GetGameObject()->SetActive(false);
}
void UIGame::HideMapButton() {
    if (engine::RectTransform* b = mapButton.Get()) b->GetGameObject()->SetActive(false);
}
void UIGame::HideIAPButton() {
    if (engine::RectTransform* b = iapButtonRectTransform.Get()) b->GetGameObject()->SetActive(false);
}

// --- Drop button ---------------------------------------------------------------------------------

void UIGame::DropButton() {
    if (SimpleEntityStorageBehavior* stack = PlayerBehavior::Storage()) stack->Clear();
    // Clearing the stack also reports a count of 0, but without a player there is no storage to
    // report it, so the state is set here as well.
    SetDropButtonState(false);
    PlayButtonSound();
}

void UIGame::SetDropButtonState(bool state) {
    if (engine::GameObject* b = dropButton.Get()) b->SetActive(state);
}

// --- Fishing button ------------------------------------------------------------------------------

void UIGame::ShowFishingButton() {
    engine::GameObject* button = fishingButtonObject.Get();
    // Besides a missing or already shown button, a past tap also ends it here:
    // OnFishingButtonClicked sets isFishingPreviewed, and while that holds the button does not
    // come back.
    if (!button || isFishingButtonActive || isFishingPreviewed) return;
    isFishingButtonActive = true;
    button->SetActive(true);
    KillCase(fishingScaleTween);
    engine::Transform* t = button->GetTransform();
    // The button starts at nothing and grows to full size in 0.3 seconds. When that is done the
    // callback puts the pulse between 1.0 and 0.8 in the same member, so hiding the button stops
    // whichever of the two is running.
    t->SetLocalScale(engine::Vector3::Zero());
    engine::Ref<UIGame> self(this);
    fishingScaleTween = TweenExtensions::DOScale(t, 1.0f, 0.3f)->SetEasing(Ease::Type::BackOut);
    fishingScaleTween->OnComplete([self] {
        UIGame* page = self.Get();
        engine::GameObject* b = page ? page->fishingButtonObject.Get() : nullptr;
        if (!b) return;
        // A pulse for as long as the button is up.
        page->fishingScaleTween = TweenExtensions::DOPingPongScale(b->GetTransform(), 1.0f, 0.8f, 1.0f,
                                                                   Ease::Type::SineOut, Ease::Type::SineIn);
    });
}

void UIGame::HideFishingButton() {
    engine::GameObject* button = fishingButtonObject.Get();
    if (!button || !isFishingButtonActive) return;
    // Cleared before the shrinking starts. During those 0.2 seconds the object is still active,
    // but a tap is ignored and ShowFishingButton may already bring the button back, replacing the
    // shrink with its own tween.
    isFishingButtonActive = false;
    KillCase(fishingScaleTween);
    engine::Ref<engine::GameObject> object(button);
    fishingScaleTween = TweenExtensions::DOScale(button->GetTransform(), 0.0f, 0.2f)->SetEasing(Ease::Type::BackIn);
    fishingScaleTween->OnComplete([object] {
        if (engine::GameObject* o = object.Get()) o->SetActive(false);
    });
}

void UIGame::DisableFishingButton() {
    engine::GameObject* button = fishingButtonObject.Get();
    if (!button || !isFishingButtonActive) return;
    isFishingButtonActive = false;
    // Switches the button off in the same frame, without the shrink of HideFishingButton; the
    // pulse has to be stopped since nothing else would end it.
    KillCase(fishingScaleTween);
    button->SetActive(false);
}

void UIGame::OnFishingButtonClicked() {
    // The flag is checked as well as the camera, because the button can still receive a click
    // while it shrinks away.
    if (TutorialCamera::IsActive() || !isFishingButtonActive) return;
    // Set before anything else happens, so a request to show the button from here on is refused.
    isFishingPreviewed = true;
    if (IFishing* fishing = Collaborator<IFishing>::Get()) fishing->FocusCustomer();
    HideFishingButton();
    PlayButtonSound();
}

// --- Seagull -------------------------------------------------------------------------------------

void UIGame::Update() {
    SubscribeToPlayer();  // the player may come after the page's Init
    if (DeveloperKeys::Down(engine::KeyCode::M)) isSeagulPaused = false;  // a desk shortcut
    const double now = engine::Time::TimeAsDouble();
    // The due time does not move while paused, so an overdue flight starts on the first frame
    // after the pause. If it was due at 100 and the pause lasts until 130, it is tried just after
    // 130, and the next is due one cooldown later.
    if (seagullLastActivationTime < now && !isSeagulPaused) {
        // A refused attempt counts as this period's too.
        seagullLastActivationTime = now + SEAGULL_COOLDOWN_TIME;
        ActivateSeagullButton();
    }
}

bool UIGame::IsSeagullFlying() const {
    // Goes by the object being active, so during the start delay, with a flight already scheduled,
    // the answer is still false.
    const engine::RectTransform* gull = seagullButtonRectTrasnform.Get();
    return gull && gull->GetGameObject()->ActiveSelf();
}

void UIGame::ActivateSeagullButton() {
    // All three have to agree: the console switch, the level's permission and its setting for
    // offer objects. A refusal leaves the current state untouched.
    if (!OrielConsoleController::EnableRV() || !LevelController::CanShowRVs() || !LevelController::RVObjectsEnabled())
        return;
    KillCase(seagullMovementTweenCase);
    KillCase(seagullStartCase);
    // The preview is activated now, while the bird itself appears only after SEAGULL_START_DELAY.
    if (seagullVideoPreview) seagullVideoPreview->Activate();
    engine::Ref<UIGame> self(this);
    seagullStartCase = Tween::DelayedCall(SEAGULL_START_DELAY, [self] {
        UIGame* page = self.Get();
        engine::RectTransform* gull = page ? page->seagullButtonRectTrasnform.Get() : nullptr;
        if (!gull) return;
        gull->GetGameObject()->SetActive(true);
        // Put back at the start each time, as the last flight may have ended or been tapped
        // anywhere along its path.
        gull->SetAnchoredPosition(SEAGULL_START_POSITION);
        page->seagullMovementTweenCase =
            TweenExtensions::DOAnchoredPositionWithVerticalOffset(gull, SEAGULL_END_POSITION,
                                                                  page->seagullVerticalMovementCurve,
                                                                  SEAGULL_FLIGHT_TIME);
        // An untapped bird ends its flight through the same function as a tapped one, which also
        // turns its video preview off.
        page->seagullMovementTweenCase->OnComplete([self] {
            if (UIGame* p = self.Get()) p->DisableSeagullButton();
        });
    });
}

void UIGame::DisableSeagullButton() {
    // Stops both the flight and a start still waiting, so calling it before the bird has appeared
    // cancels that flight too.
    KillCase(seagullMovementTweenCase);
    KillCase(seagullStartCase);
    if (engine::RectTransform* gull = seagullButtonRectTrasnform.Get()) gull->GetGameObject()->SetActive(false);
    if (seagullVideoPreview) seagullVideoPreview->Disable();
}

void UIGame::OnSeagullButtonClicked() {
    DisableSeagullButton();
    // The amount is read once here and carried through to the payout, so what is added is the sum
    // the window was opened with, even if the level's figure changes meanwhile.
    OpenSeagullPanel(LevelController::GetRVMoneyAmount(), RVType::Seagull);
    PlayButtonSound();
}

void UIGame::OpenSeagullPanel(std::int32_t moneyAmount, RVType type) {
    UIRewardWindow* window = UIController::GetPage<UIRewardWindow>();
    // Without the reward window there is no offer, and therefore no payment either.
    if (!window) return;
    window->InitialiseAndActivate(type, false, moneyAmount, nullptr,
                                  [moneyAmount] {
                                      // The money is added when the icon flight completes, or at
                                      // once if no flight is possible. The analytics event below
                                      // does not wait for that and is sent as soon as the reward
                                      // is granted.
                                      PlayMoneyRewardAnimation(
                                          [moneyAmount] {
                                              CurrenciesController::Add(Currency::Type::Money, moneyAmount, true);
                                          },
                                          DEFAULT_REWARD_ICONS);
                                      AnalyticsController::OnMoneyPicked(Currency::Type::Money,
                                                                         static_cast<float>(moneyAmount),
                                                                         SEAGULL_ITEM_TYPE, "0");
                                  },
                                  {});
}

void UIGame::OnHaiShangButtonClicked() {
    engine::Log::Error(SEA_PARCEL_LOG);
    // The same course as the seagull's tap, down to taking the bird off the screen; the window is
    // only opened with a different type.
    DisableSeagullButton();
    OpenSeagullPanel(LevelController::GetRVMoneyAmount(), RVType::HaiShangBaoGuo);
    PlayButtonSound();
}

// --- Collect-all-money button --------------------------------------------------------------------

bool UIGame::WeekPurchase() {
    // With no pass service registered the answer is false, and the collect-all button then asks
    // for an ad.
    IWeeklyPass* pass = Collaborator<IWeeklyPass>::Get();
    return pass && pass->WeekPurchase();
}

void UIGame::UpdateCoinText() {
    // Holders of the pass collect without an ad in ShouQianClick, so the video icon is kept off
    // for them.
    const bool pass = WeekPurchase();
    if (engine::Text* label = shouQianText.Get()) label->SetText(COLLECT_MONEY_TEXT);
    if (engine::GameObject* icon = shouQianVideoIcon.Get())
        icon->SetActive(!pass && !KPTOOL::IsAdVidieoManager::AdCoinText().empty());
}

void UIGame::ShouQianActive() {
    engine::Button* button = shouQianButton.Get();
    if (!button) return;
    // The comparison is strict: if the minimum were 3, the button would stay off at level 3 and
    // could appear from level 4. The ad is asked about only once the level is high enough.
    const bool shown = ExperienceController::CurrentLevel() > COLLECT_MONEY_MIN_LEVEL &&
                       KPTOOL::AdManager::Instance().IsAdReady(KPTOOL::ADNAME::home_mfzs);
    button->GetGameObject()->SetActive(shown);
}

void UIGame::ShouQianActiveEX() {
    // Latches after the first time the button is found active. From then on, experience gained
    // during the cooldown cannot bring the button back early; the delayed call in
    // GrantCollectAllMoney does that.
    if (shouQianState) return;
    ShouQianActive();
    if (engine::Button* b = shouQianButton.Get(); b && b->GetGameObject()->ActiveSelf()) shouQianState = true;
}

void UIGame::ShouQianClick() {
    // Ignores further taps while an ad is open, so one button cannot have two requests running.
    // Pass holders never set the flag, as their reward is granted on the spot.
    if (shouQianRequested) return;
    if (WeekPurchase()) {
        GrantCollectAllMoney();
        return;
    }
    // Set before the ad is opened, so that a callback arriving during the call itself still has
    // the last word and leaves the flag cleared.
    shouQianRequested = true;
    engine::Ref<UIGame> self(this);
    KPTOOL::AdManager::Instance().OpenAd(KPTOOL::ADNAME::home_mfzs, [self](bool rewarded) {
        UIGame* page = self.Get();
        if (!page) return;
        // Cleared whether or not the ad paid out, so that after an unrewarded one the player can
        // tap again.
        page->shouQianRequested = false;
        if (rewarded) page->GrantCollectAllMoney();
    });
}

void UIGame::GrantCollectAllMoney() {
    if (engine::Button* b = shouQianButton.Get()) b->GetGameObject()->SetActive(false);
    KillCase(shouQianCooldownCase);
    engine::Ref<UIGame> self(this);
    // The end of the cooldown only evaluates the button again. If no ad is ready at that moment,
    // it stays hidden.
    shouQianCooldownCase = Tween::DelayedCall(
        COLLECT_MONEY_COOLDOWN,
        [self] {
            if (UIGame* page = self.Get()) page->ShouQianActive();
        },
        true);
    // As if the player had walked over every stack, each paying once its icons arrive.
    engine::World* world = engine::World::Current();
    if (!world) return;
    // The search yields objects and one object may carry several stacks, hence the inner loop.
    // Objects without a stack are filtered out by the predicate.
    for (engine::GameObject* o :
         world->FindAll([](engine::GameObject* g) { return g->GetComponent<MoneyStackBehaviour>() != nullptr; }))
        for (MoneyStackBehaviour* stack : o->GetComponents<MoneyStackBehaviour>()) stack->PickMoney(true);
}

engine::GameObject* UIGame::DaGongRen() const {
    engine::Button* button = daGongRenButton.Get();
    return button ? button->GetGameObject() : nullptr;
}

void UIGame::DaGongRenActive() {
    // Looks only at whether an ad is ready. Whether a rush is on offer is checked later, when the
    // reward is handed out.
    if (engine::GameObject* button = DaGongRen())
        button->SetActive(KPTOOL::AdManager::Instance().IsAdReady(KPTOOL::ADNAME::level_fail_mfzs));
}

void UIGame::DaGongRenClick() {
    if (daGongRenRequested) return;
    daGongRenRequested = true;
    engine::Ref<UIGame> self(this);
    KPTOOL::AdManager::Instance().OpenAd(KPTOOL::ADNAME::level_fail_mfzs, [self](bool rewarded) {
        // Unlike the collect-all button, a page that is gone does not stop the reward: only the
        // flag lives on the page, while the rushes are found without it.
        if (UIGame* page = self.Get()) page->daGongRenRequested = false;
        if (!rewarded) return;
        // The offer is checked after the ad, since it may have ended while the ad was playing.
        // Every rush still on offer gets the reward, not just the first.
        for (WorkersRushBehavior* rush : WorkersRushBehavior::All())
            if (rush->IsOffered()) rush->OnRewardGranted();
    });
}

}  // namespace Brightwell::HarborFalcon
