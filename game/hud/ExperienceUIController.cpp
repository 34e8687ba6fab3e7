/*
 * Runs the experience bar and the panel shown when a new level is reached. Gained points go from
 * PlayXpGainedAnimation to the stars manager; each landing moves the ghost fill through
 * OnStarHitted, and the final landing calls UpdateUI, which animates the front fill and then runs
 * the caller's completion. The panel opens in ShowNewLevelPanel, is revealed by the PanelAnimation
 * routine, and closes through ClosePanelButton, a slide-out and an optional money flight before
 * PayReward grants the money and reports back. The fields panelOpen and levelUpPanelCloseTween
 * together decide whether a button press counts, and currentMoneyReward holds the sum still owed.
 * Awake has to run before the panel is first shown, because it records the resting positions and
 * colours that the reveal animates back to.
 */
#include "game/hud/ExperienceUIController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <fmt/format.h>

#include "bridge/kptool/AdManager.h"
#include "bridge/kptool/TJ.h"
#include "bridge/panels/KitPanels.h"
#include "bridge/panels/KpUIManager.h"
#include "bridge/panels/YuansHTPanel.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/reflect/DataAssetRegistry.h"
#include "framework/audio/AudioController.h"
#include "framework/camera/TutorialCamera.h"
#include "framework/core/Collaborator.h"
#include "framework/currencies/CurrenciesController.h"
#include "framework/currencies/CurrenciesHelper.h"
#include "framework/pool/PoolSettings.h"
#include "framework/tween/Ease.h"
#include "framework/tween/Tween.h"
#include "framework/tween/cases/TweenExtensions.h"
#include "framework/ui/FloatingJoystick.h"
#include "game/economy/IMoneyRewardAnimation.h"
#include "game/hud/CustomUIParticle.h"
#include "game/hud/CustomUiParticleTrail.h"
#include "game/hud/ExperienceStarsManager.h"
#include "game/hud/UnlockedXPItemBehUI.h"
#include "game/progression/ExperienceController.h"
#include "kits/oriel/OrielKit.h"
#include "services/ads/AdsManager.h"
#include "services/analytics/AnalyticsController.h"

namespace Brightwell::HarborFalcon {

namespace {
constexpr int kRowPoolSize = 3;
constexpr int kRewardBills = -1;  // the money cloud's default count
// The reveal places the small stars and the level-up text at these offsets and the burst
// interpolates from the same values, so the first burst frame causes no jump.
const engine::Vector2 kSmallStarStart{0.0f, 90.0f};
const engine::Vector2 kLevelUpTextStart{0.0f, -60.0f};

// Dropping the handle matters as much as stopping the tween: a levelUpPanelCloseTween that is not
// null means the panel is closing and blocks its buttons.
void Kill(std::shared_ptr<TweenCase>& c) {
    if (c) c->Kill();
    c.reset();
}

bool DoubleAdvertReady() {
    return KPTOOL::AdManager::Instance().IsAdReady(KPTOOL::AdManager::AdName(ExperienceUIController::REWARD_NAME));
}

void SetRotation(engine::RectTransform* r, engine::Quaternion q) {
    if (r) r->GetTransform()->SetLocalRotation(q);
}
void SetScale(engine::RectTransform* r, float s) {
    if (r) r->GetTransform()->SetLocalScale(engine::Vector3::One() * s);
}
}  // namespace

// Gives the share of the current level already covered. With thresholds 100 and 300, 150 points
// give 50 / 200 = 0.25. Equal thresholds return 0 instead of dividing by zero, and points outside
// the span are clamped to an empty or a full bar.
float ExperienceUIController::FillFor(std::int64_t points, std::int64_t from, std::int64_t to) {
    if (to == from) return 0.0f;
    return std::clamp(static_cast<float>(points - from) / static_cast<float>(to - from), 0.0f, 1.0f);
}

void ExperienceUIController::Awake() {
    if (unlockedItemTemplate) {
        PoolPrefab prefab(unlockedItemTemplate);
        // Rows are placed under the authored holder, or under this object when no holder is set.
        engine::Transform* holder = unlockedItemsHolder ? unlockedItemsHolder->GetTransform() : GetTransform();
        unlockedItemsPool = std::make_unique<Pool>(PoolSettings(prefab.Name(), prefab, kRowPoolSize, true, holder));
        unlockedItemsPool->Initialize();
    }
    // Resting poses are read here because PanelAnimation overwrites the live ones; read any later,
    // they could be a pose from the middle of the animation.
    if (engine::RectTransform* r = leftSmallStartRectTransform.Get()) {
        leftStarPosition = r->AnchoredPosition();
        leftStarRotation = r->GetTransform()->LocalRotation();
    }
    if (engine::RectTransform* r = rightSmallStartRectTransform.Get()) {
        rightStarPosition = r->AnchoredPosition();
        rightStarRotation = r->GetTransform()->LocalRotation();
    }
    if (engine::RectTransform* r = levelUpTextRectTransform.Get()) levelUpTextPosition = r->AnchoredPosition();
    // Both colours are kept with their authored alpha, since ShowNewLevelPanel sets the live alpha
    // to zero and the reveal needs a target to return to.
    if (engine::Image* shine = newLevelPanelShineImage.Get()) shineColor = shine->GetColor();
    if (engine::Text* claim = claimText.Get()) claimColor = claim->GetColor();

    engine::Ref<ExperienceUIController> self(this);
    // Stores each button with its listener id so that OnDestroy can remove exactly what was added.
    // A button that is not set is skipped, and the handler looks the component up again at click
    // time.
    auto bind = [&](const engine::Ref<engine::Button>& button, void (ExperienceUIController::*handler)()) {
        if (engine::Button* b = button.Get())
            clickIds.emplace_back(button, b->onClick.AddListener([self, handler] {
                if (ExperienceUIController* c = self.Get()) (c->*handler)();
            }));
    };
    bind(closeFullscreenButton, &ExperienceUIController::ClosePanelButton);
    // The fullscreen button and the claim button share one handler, so closing by either of them
    // pays the reward.
    bind(claimCloseButton, &ExperienceUIController::ClosePanelButton);
    bind(multiplyRewardButton, &ExperienceUIController::MultiplyRewardButton);
    if (engine::Button* star = StarButton.Get())
        clickIds.emplace_back(StarButton, star->onClick.AddListener([] {
            if (KPTOOL::KpUIManager* manager = KPTOOL::KpUIManager::Inst()) manager->Show<KPTOOL::StarPanel>();
        }));

    // The bar and the panel answer from the start, so the experience controller's start-up
    // draws the bar through them.
    Collaborator<IExperienceBar>::Register(this);
    Collaborator<INewLevelPanel>::Register(this);
    registered = true;
}

// Undoes Awake and stops the tweens held in fields. The registered flag skips the unregistering
// when Awake never got that far, and buttons are looked up again because they may already be gone.
void ExperienceUIController::OnDestroy() {
    if (registered) {
        Collaborator<IExperienceBar>::Unregister(this);
        Collaborator<INewLevelPanel>::Unregister(this);
        registered = false;
    }
    for (auto& [button, id] : clickIds)
        if (engine::Button* b = button.Get()) b->onClick.RemoveListener(id);
    clickIds.clear();
    KillBarTweens();
    Kill(whiteFillbarCase);
    Kill(fadeCase);
    Kill(claimCase);
    Kill(doubleCountCase);
    Kill(levelUpPanelCloseTween);
}

void ExperienceUIController::Init(ExperienceController* controller) {
    expController = controller;
    // The stars manager learns of its bar before the first draw, which is instant, so the starting
    // state appears without animation.
    if (ExperienceStarsManager* stars = starsManager.Get()) stars->Initialise(this);
    UpdateUI(true);
}

// The delay has to be stopped along with the other two, because it creates the fill and count
// tweens when it fires. The ghost's tween is left alone here, as it belongs to the star landings.
void ExperienceUIController::KillBarTweens() {
    Kill(barDelayCase);
    Kill(barFillCase);
    Kill(barCountCase);
}

// Redraws the bar from the controller's current level and points. The completion runs before
// returning when there is no controller, at the maximum level, or for an instant redraw; otherwise
// it waits in barComplete until the front fill arrives.
void ExperienceUIController::UpdateUI(bool instantly, std::function<void()> onComplete) {
    // A redraw that replaces one still running keeps its completion: the level-up check it
    // carries must not be lost (purchases stay paused until it runs).
    std::function<void()> complete = [previous = std::move(barComplete), onComplete = std::move(onComplete)] {
        // The older completion runs first, so callbacks keep the order in which they were
        // requested.
        if (previous) previous();
        if (onComplete) onComplete();
    };
    // A moved-from std::function has an unspecified value, so the field is cleared explicitly.
    barComplete = nullptr;
    KillBarTweens();
    if (!expController) expController = ExperienceController::Instance();
    ExperienceController* experience = expController.Get();
    if (!experience) {
        complete();
        return;
    }
    const std::int32_t level = ExperienceController::CurrentLevel();
    // At the maximum level there is no span to measure, so the bar is simply drawn full with a
    // fixed text.
    if (ExperienceController::IsMax()) {
        if (engine::Text* text = expLevelText.Get()) text->SetText(std::to_string(level));
        if (engine::Image* fill = expProgressFillImage.Get()) fill->SetFillAmount(1.0f);
        if (engine::Text* text = expProgressText.Get()) text->SetText(MAX_LEVEL_TEXT);
        complete();
        return;
    }
    // In 64 bits: authored thresholds far apart must not overflow the span.
    const ExperienceLevelData* current = experience->CurrentLevelData();
    const ExperienceLevelData* next = experience->NextLevelData();
    const std::int64_t from = current ? current->experienceRequired : 0;
    const std::int64_t to = next ? next->experienceRequired : from;
    const std::int64_t points = ExperienceController::ExperiencePoints();
    const float fill = FillFor(points, from, to);
    // The counter shows progress within the level, not the total. With thresholds 100 and 300, 150
    // points read as "50/200".
    const auto into = static_cast<std::int32_t>(points - from);
    const auto span = static_cast<std::int32_t>(to - from);

    if (instantly) {
        // A ghost step still running would go on changing the fill after it has been set here.
        Kill(whiteFillbarCase);
        if (engine::Image* front = expProgressFillImage.Get()) front->SetFillAmount(fill);
        if (engine::Image* ghost = expProgressBackFillImage.Get()) {
            ghost->SetFillAmount(fill);
            ghost->GetGameObject()->SetActive(false);
        }
        if (engine::Text* text = expLevelText.Get()) text->SetText(std::to_string(level));
        if (engine::Text* text = expProgressText.Get()) text->SetText(fmt::format("{}/{}", into, span));
        displayedExpPoints = into;
        complete();
        return;
    }

    // The old figure is saved as the start of the count before the field takes the new one: going
    // from 20 to 50 points, the text counts from 20 while displayedExpPoints already holds 50.
    const std::int32_t shownFrom = displayedExpPoints;
    displayedExpPoints = into;
    // Kept in a field rather than captured by the tween, so that a later UpdateUI can take it over
    // when it kills this animation.
    barComplete = std::move(complete);
    engine::Ref<ExperienceUIController> self(this);
    barDelayCase = Tween::DelayedCall(BAR_DELAY, [self, fill, shownFrom, into, span] {
        ExperienceUIController* c = self.Get();
        if (!c) return;
        engine::Text* counter = c->expProgressText.Get();
        c->barCountCase = Tween::DoFloat(static_cast<float>(shownFrom), static_cast<float>(into), BAR_TIME,
                                         [counter = engine::Ref<engine::Text>(counter), span](float v) {
                                             if (engine::Text* t = counter.Get())
                                                 t->SetText(fmt::format("{}/{}", static_cast<std::int32_t>(v), span));
                                         });
        if (c->barCountCase) c->barCountCase->SetEasing(Ease::Type::SineIn);
        // Finishes the animated redraw. It is also called directly when there is no front image,
        // so the completion does not depend on that image being set.
        auto done = [self, fill] {
            ExperienceUIController* bar = self.Get();
            if (!bar) return;
            if (engine::Text* text = bar->expLevelText.Get())
                text->SetText(std::to_string(ExperienceController::CurrentLevel()));
            // Taken out of the field before the call, because the callback may start another
            // redraw. That redraw would otherwise chain the same callback again, and clearing the
            // field afterwards would wipe out the new one.
            std::function<void()> finished = std::move(bar->barComplete);
            bar->barComplete = nullptr;
            if (finished) finished();
            if (engine::Image* ghost = bar->expProgressBackFillImage.Get()) {
                ghost->SetFillAmount(fill);
                ghost->GetGameObject()->SetActive(false);
            }
        };
        if (engine::Image* front = c->expProgressFillImage.Get()) {
            c->barFillCase = TweenExtensions::DOFillAmount(front, fill, BAR_TIME);
            c->barFillCase->SetEasing(Ease::Type::SineIn)->OnComplete(done);
        } else {
            done();
        }
    });
}

// Records where the ghost fill starts and where it must end, then launches the stars. The points
// must already have been added to the controller, because the target is computed from its current
// total.
void ExperienceUIController::PlayXpGainedAnimation(std::int32_t starsAmount, engine::Vector3 worldPos,
                                                   std::function<void()> onComplete) {
    hittedStarsAmount = 0;
    fixedStarsAmount = starsAmount;
    if (!expController) expController = ExperienceController::Instance();
    if (ExperienceController* experience = expController.Get()) {
        const ExperienceLevelData* current = experience->CurrentLevelData();
        const ExperienceLevelData* next = experience->NextLevelData();
        const std::int64_t from = current ? current->experienceRequired : 0;
        const std::int64_t to = next ? next->experienceRequired : from;
        targetFillAmount = FillFor(ExperienceController::ExperiencePoints(), from, to);
    }
    const engine::Image* front = expProgressFillImage.Get();
    // The ghost starts from the fill visible on screen, which may still be short of the previous
    // target.
    currentFillAmount = front ? front->FillAmount() : 0.0f;
    engine::Ref<ExperienceUIController> self(this);
    auto landed = [self, onComplete = std::move(onComplete)] {
        // The bar catches up only after the flight ends. If this component is gone by then, the
        // caller's completion still runs directly.
        if (ExperienceUIController* c = self.Get()) c->UpdateUI(false, onComplete);
        else if (onComplete) onComplete();
    };
    ExperienceStarsManager* stars = starsManager.Get();
    // Without a stars manager there is no flight to wait for, so the redraw starts at once.
    if (!stars) {
        landed();
        return;
    }
    stars->PlayXpGainedAnimation(starsAmount, worldPos, std::move(landed));
}

void ExperienceUIController::OnStarHitted() {
    ++hittedStarsAmount;
    // The previous step is stopped first, so that two tweens never set the same fill.
    Kill(whiteFillbarCase);
    engine::Image* ghost = expProgressBackFillImage.Get();
    if (!ghost) return;
    ghost->GetGameObject()->SetActive(true);
    // Each landing moves the ghost by an equal share. From 0.2 to 0.6 with four stars, the second
    // landing gives a share of 0.5 and a target of 0.4. The clamp matters when flights overlap:
    // the counters restart with the new flight while older stars still land and count, so hits can
    // exceed the amount.
    const float share =
        fixedStarsAmount > 0
            ? std::clamp(static_cast<float>(hittedStarsAmount) / static_cast<float>(fixedStarsAmount), 0.0f, 1.0f)
            : 0.0f;
    whiteFillbarCase =
        TweenExtensions::DOFillAmount(ghost, currentFillAmount + (targetFillAmount - currentFillAmount) * share,
                                      GHOST_STEP_TIME);
    whiteFillbarCase->SetEasing(Ease::Type::SineIn);
}

// True only from the end of the reveal, where the claim button becomes interactable, until closing
// starts.
bool ExperienceUIController::IsClaimable() const {
    const engine::Button* claim = claimCloseButton.Get();
    return panelOpen && claim && claim->Interactable() && !levelUpPanelCloseTween;
}

void ExperienceUIController::SetCloseButtonsInteractable(bool on) {
    if (engine::Button* b = closeFullscreenButton.Get()) b->SetInteractable(on);
    if (engine::Button* b = claimCloseButton.Get()) b->SetInteractable(on);
}

void ExperienceUIController::SetRewardText(std::int32_t amount) {
    if (engine::Text* text = rewardText.Get()) text->SetText("+" + CurrenciesHelper::Format(amount));
}

// Resets whatever a previous showing left behind, fills in the level's data and starts the reveal.
// The callback is not run when the player presses close but at the end of PayReward, once the
// money has been added.
void ExperienceUIController::ShowNewLevelPanel(const ExperienceLevelData& data, std::function<void()> onClosed) {
    AudioController::PlaySound(AudioController::Sounds().windowOpening);
    TutorialCamera::Pause();
    FloatingJoystick::HideAndReset();

    OnNewLevelPanelClosed = std::move(onClosed);
    // This also clears the closing mark, without which the panel's buttons would ignore every
    // press.
    Kill(levelUpPanelCloseTween);
    Kill(claimCase);
    Kill(doubleCountCase);
    if (engine::Text* claim = claimText.Get()) {
        claim->SetColor(claimColor);
        claim->SetAlpha(0.0f);
        claim->GetGameObject()->SetActive(false);
    }
    // The claim button's face goes with its label: a blank button would sit on the panel for
    // the whole reveal.
    ShowClaimButton(false);
    if (engine::Image* fade = fadePanelImage.Get()) fade->SetAlpha(0.0f);
    if (engine::Image* shine = newLevelPanelShineImage.Get()) shine->SetAlpha(0.0f);
    // Closing stays disabled until PanelAnimation finishes and enables these buttons again.
    SetCloseButtonsInteractable(false);
    if (engine::CanvasGroup* group = rewardPanelCanvasGroup.Get()) group->SetAlpha(0.0f);
    if (engine::GameObject* panel = newLevelPanel.Get()) panel->SetActive(true);
    panelOpen = true;

    if (KPTOOL::YuansHTPanel* ads = KPTOOL::YuansHTPanel::Instance()) ads->SetYuans(true, KPTOOL::YUANSTYPE::DOWN);
    const std::int32_t level = ExperienceController::CurrentLevel();
    if (engine::Text* text = newlyReachedLevelText.Get()) text->SetText(std::to_string(level));
    ::TJ::Self_Game_Star_Level(level);

    // Old rows go back to the pool and their references are dropped before the same objects are
    // handed out for this level. An item that gets no usable row is skipped.
    if (unlockedItemsPool) unlockedItemsPool->ReturnToPoolEverything();
    rewardPanels.clear();
    for (const UnlockedXPItemData& item : data.unlockedBonusItems) {
        engine::GameObject* object = unlockedItemsPool ? unlockedItemsPool->GetPooledObject() : nullptr;
        UnlockedXPItemBehUI* row = object ? object->GetComponent<UnlockedXPItemBehUI>() : nullptr;
        if (!row) continue;
        row->Init(item);
        rewardPanels.emplace_back(row);
    }

    // The full amount is owed from this moment. The count-up during the reveal changes only the
    // label, not what gets paid.
    currentMoneyReward = data.moneyReward;
    if (engine::Text* text = rewardText.Get()) text->SetText("0");
    if (engine::Image* fade = fadePanelImage.Get()) {
        Kill(fadeCase);
        fadeCase = TweenExtensions::DOFade(fade, FADE_ALPHA, FADE_TIME);
    }
    if (engine::RectTransform* panel = newLevelPanelRectTransform.Get()) panel->SetAnchoredPosition(HIDE_POSITION);

    kits::oriel::OrielKit::Analytics().RewardedSuggested(REWARD_NAME, SUGGESTED_PLACEMENT_TYPE);
    if (engine::Button* twice = multiplyRewardButton.Get()) twice->SetInteractable(true);

    // An earlier reveal is stopped first, or two routines would move the same objects.
    StopRoutine(panelRoutine);
    panelRoutine = StartRoutine(PanelAnimation());
    Tween::DelayedCall(
        PLACEMENT_AD_DELAY, [] { KPTOOL::AdManager::Instance().OpenAd(KPTOOL::ADNAME::level_win); }, true);
}

// Plays the reveal in order: slide-in, star burst, item rows, reward count-up, claim button.
// Objects are fetched again after the waits because they may disappear between frames.
// ClosePanelButton can stop the routine at any wait, so nothing essential to the payout may depend
// on its last steps.
engine::Routine ExperienceUIController::PanelAnimation() {
    co_await engine::Wait::NextFrame();
    SetScale(bigStartRectTransform.Get(), 0.4f);
    for (engine::RectTransform* small : {leftSmallStartRectTransform.Get(), rightSmallStartRectTransform.Get()}) {
        SetScale(small, 0.0f);
        if (small) small->SetAnchoredPosition(kSmallStarStart);
        SetRotation(small, engine::Quaternion::Identity());
    }
    if (engine::RectTransform* text = levelUpTextRectTransform.Get()) text->SetAnchoredPosition(kLevelUpTextStart);
    // The shine starts from its live colour, whose alpha ShowNewLevelPanel has set to zero, and
    // rises to the authored one.
    const engine::Color shineFrom = newLevelPanelShineImage ? newLevelPanelShineImage->GetColor() : shineColor;

    // The panel slides in and its shine comes up.
    for (float s = 0; s < 1.0f; s += engine::Time::DeltaTime() / SLIDE_IN_TIME) {
        const float k = engine::Mathf::Clamp01(Ease::Interpolate(s, Ease::Type::CircOut));
        if (engine::RectTransform* panel = newLevelPanelRectTransform.Get())
            panel->SetAnchoredPosition(engine::Vector2::Lerp(HIDE_POSITION, DEFAULT_POSITION, k));
        if (engine::Image* shine = newLevelPanelShineImage.Get())
            shine->SetColor(engine::Color::Lerp(shineFrom, shineColor, k));
        co_await engine::Wait::NextFrame();
    }
    // The loop ends once s reaches 1, so its last drawn frame falls short of the end; the exact
    // end state is set here. The later loops finish in the same way.
    if (engine::RectTransform* panel = newLevelPanelRectTransform.Get()) panel->SetAnchoredPosition(DEFAULT_POSITION);
    if (engine::Image* shine = newLevelPanelShineImage.Get()) shine->SetColor(shineColor);

    // The star burst: the big star grows, the small ones fly out to their places.
    auto burst = [this](float s) {
        // The small stars wait for the first 40% of the burst and then use the rest: at s = 0.7
        // their input is 0.3 / 0.6 = 0.5. BackOut overshoots 1 before settling, which is why the
        // interpolations below are the unclamped kind.
        const float k = Ease::Interpolate(engine::Mathf::Clamp01((s - 0.4f) / 0.6f), Ease::Type::BackOut);
        const float grow = Ease::Interpolate(s, Ease::Type::BackOut);
        SetScale(bigStartRectTransform.Get(), engine::Mathf::LerpUnclamped(0.4f, 1.0f, grow));
        const std::pair<engine::RectTransform*, std::pair<engine::Vector2, engine::Quaternion>> smalls[] = {
            {leftSmallStartRectTransform.Get(), {leftStarPosition, leftStarRotation}},
            {rightSmallStartRectTransform.Get(), {rightStarPosition, rightStarRotation}}};
        for (const auto& [star, rest] : smalls) {
            if (!star) continue;
            star->SetAnchoredPosition(engine::Vector2::LerpUnclamped(kSmallStarStart, rest.first, k));
            SetRotation(star, engine::Quaternion::SlerpUnclamped(engine::Quaternion::Identity(), rest.second, k));
            SetScale(star, k);
        }
        if (engine::RectTransform* text = levelUpTextRectTransform.Get())
            text->SetAnchoredPosition(engine::Vector2::LerpUnclamped(kLevelUpTextStart, levelUpTextPosition, grow));
    };
    for (float s = 0; s < 1.0f; s += engine::Time::DeltaTime() / BURST_TIME) {
        burst(s);
        co_await engine::Wait::NextFrame();
    }
    burst(1.0f);
    co_await engine::Wait::Seconds(0.2);

    // This loop keeps its place in rewardPanels across waits, so the list must not change while
    // the routine can resume. ShowNewLevelPanel rebuilds it and stops the old routine within the
    // same call.
    for (const engine::Ref<UnlockedXPItemBehUI>& ref : rewardPanels) {
        if (UnlockedXPItemBehUI* row = ref.Get(); row && row->GetGameObject()->ActiveSelf()) row->Show();
        co_await engine::Wait::Seconds(ROW_STAGGER);
    }

    // Availability is checked at the moment of showing, so the doubling button appears only if an
    // advert is ready now.
    if (engine::Button* twice = multiplyRewardButton.Get()) twice->GetGameObject()->SetActive(DoubleAdvertReady());
    if (engine::CanvasGroup* group = rewardPanelCanvasGroup.Get()) {
        // One handle serves both the backdrop fade and this group's fade, so a backdrop fade still
        // running would stop here.
        Kill(fadeCase);
        fadeCase = TweenExtensions::DOFade(group, 1.0f, FADE_TIME);
    }

    // A local copy keeps the target fixed for the whole count. CubicIn starts slowly: halfway
    // through, a reward of 200 reads 200 * 0.125 = 25.
    const std::int32_t reward = currentMoneyReward;
    for (float s = 0; s < 1.0f; s += engine::Time::DeltaTime() / COUNT_UP_TIME) {
        const float k = engine::Mathf::Clamp01(Ease::Interpolate(s, Ease::Type::CubicIn));
        SetRewardText(static_cast<std::int32_t>(k * static_cast<float>(reward)));
        co_await engine::Wait::NextFrame();
    }
    SetRewardText(reward);

    ShowClaimButton(true);
    if (engine::Text* claim = claimText.Get()) {
        claim->GetGameObject()->SetActive(true);
        claim->SetAlpha(0.0f);
        claimCase = TweenExtensions::DOColor(claim, claimColor, CLAIM_FADE_TIME);
    }
    // The reveal is complete, and from here IsClaimable can return true.
    SetCloseButtonsInteractable(true);
}

void ExperienceUIController::ShowClaimButton(bool on) {
    if (engine::Button* claim = claimCloseButton.Get()) claim->GetGameObject()->SetActive(on);
}

// Starts the closing sequence but pays nothing itself. A press is ignored when the panel is not
// open or is already closing, so a double tap cannot pay twice.
void ExperienceUIController::ClosePanelButton() {
    if (!panelOpen || levelUpPanelCloseTween) return;
    AudioController::PlaySound(AudioController::Sounds().buttonSound);
    SetCloseButtonsInteractable(false);
    // Left running, the reveal would keep moving the panel against the slide-out and would enable
    // the close buttons again.
    StopRoutine(panelRoutine);
    if (engine::Image* fade = fadePanelImage.Get()) {
        Kill(fadeCase);
        fadeCase = TweenExtensions::DOFade(fade, 0.0f, FADE_TIME);
    }
    engine::Ref<ExperienceUIController> self(this);
    // Runs when the slide-out ends. Both panelOpen and the close tween's handle stay set during
    // the money flight, so presses remain blocked until PayReward.
    auto slid = [self] {
        ExperienceUIController* c = self.Get();
        if (!c) return;
        TutorialCamera::Resume();
        if (KPTOOL::YuansHTPanel* ads = KPTOOL::YuansHTPanel::Instance()) ads->SetYuans(false, KPTOOL::YUANSTYPE::DOWN);
        if (engine::GameObject* panel = c->newLevelPanel.Get()) panel->SetActive(false);
        auto arrived = [self] {
            if (ExperienceUIController* bar = self.Get()) bar->PayReward();
        };
        if (IMoneyRewardAnimation* flight = Collaborator<IMoneyRewardAnimation>::Find())
            flight->PlayMoneyRewardAnimation(arrived, kRewardBills);
        else arrived();
    };
    if (engine::RectTransform* panel = newLevelPanelRectTransform.Get()) {
        levelUpPanelCloseTween = TweenExtensions::DOAnchoredPosition(panel, HIDE_POSITION, SLIDE_OUT_TIME);
        levelUpPanelCloseTween->SetEasing(Ease::Type::CircIn)->OnComplete(slid);
    } else {
        // With no panel to slide, a plain delay of the same length takes its place; its handle
        // still marks the panel as closing and its end still leads to the payout.
        levelUpPanelCloseTween = Tween::DelayedCall(SLIDE_OUT_TIME, slid);
    }
}

// Final step of closing. A reward of zero skips the currency and the analytics but still runs the
// callback, since the caller waits for it either way.
void ExperienceUIController::PayReward() {
    const std::int32_t paid = currentMoneyReward;
    currentMoneyReward = 0;  // paid: nothing is owed any more
    panelOpen = false;
    levelUpPanelCloseTween.reset();
    if (paid > 0) {
        CurrenciesController::Add(Currency::Type::Money, paid, true);
        AnalyticsController::OnMoneyPicked(Currency::Type::Money, static_cast<float>(paid), "New Level", "0");
    }
    // The callback is moved out and the field cleared before the call, after the panel's state has
    // been reset. The callback can therefore open the next level's panel and store its own
    // callback without having it erased.
    std::function<void()> closed = std::move(OnNewLevelPanelClosed);
    OnNewLevelPanelClosed = nullptr;
    if (closed) closed();
}

// Offers a rewarded video that doubles the money and then closes the panel. The button is disabled
// first, so one showing of the panel cannot request several videos.
void ExperienceUIController::MultiplyRewardButton() {
    if (!panelOpen || levelUpPanelCloseTween) return;
    AudioController::PlaySound(AudioController::Sounds().buttonSound);
    engine::Button* twice = multiplyRewardButton.Get();
    if (twice) twice->SetInteractable(false);
    AdsManager::RewardedVideoName = REWARD_NAME;
    engine::Ref<ExperienceUIController> self(this);
    AdsManager::ShowRewardBasedVideo(
        [self](bool granted) {
            ExperienceUIController* c = self.Get();
            // The answer may come much later, so everything is checked again: a refused video, a
            // missing component, or a panel closed or closing leaves the reward unchanged.
            if (!granted || !c || !c->panelOpen || c->levelUpPanelCloseTween) return;
            const std::int32_t before = c->currentMoneyReward;
            // Only the amount owed changes here; PayReward grants it later. A reward of 250
            // becomes 500 and is paid once, as a single sum.
            c->currentMoneyReward = before * 2;
            // The reveal's count-up writes to the same label, so it must stop before the doubling
            // count starts.
            c->StopRoutine(c->panelRoutine);
            Kill(c->doubleCountCase);
            c->doubleCountCase = Tween::DoFloat(static_cast<float>(before), static_cast<float>(before * 2),
                                                DOUBLE_COUNT_TIME, [self](float v) {
                                                    if (ExperienceUIController* bar = self.Get())
                                                        bar->SetRewardText(static_cast<std::int32_t>(v));
                                                });
            c->ClosePanelButton();
        },
        true);
    // No answer comes for a failed video: the button stays off, shown only while an advert is ready.
    if (twice && panelOpen && !levelUpPanelCloseTween) twice->GetGameObject()->SetActive(DoubleAdvertReady());
}

// Registers the star sprite and then each type under a string equal to its C++ name; components
// and data assets go into separate registries.
void RegisterExperienceUIComponents() {
    using engine::ComponentRegistry;
    RegisterStarSprite();
    ComponentRegistry::Register<ExperienceUIController>("ExperienceUIController");
    ComponentRegistry::Register<ExperienceStarsManager>("ExperienceStarsManager");
    ComponentRegistry::Register<UnlockedXPItemBehUI>("UnlockedXPItemBehUI");
    ComponentRegistry::Register<CustomUiParticleTrail>("CustomUiParticleTrail");
    ComponentRegistry::Register<CustomUIParticle>("CustomUIParticle");
    engine::DataAssetRegistry::Register<ExperienceStarsFlightData>("ExperienceStarsFlightData");
    engine::DataAssetRegistry::Register<CustomUIParticleSettings>("CustomUIParticleSettings");
}

}  // namespace Brightwell::HarborFalcon
