/*
 * Shows a trip's progress as rows of caught fish, a hook counter and a close button. Open sorts
 * the request, fills the authored rows and records those in use in info; UpdateRequrements and
 * UpdateHooks then push new numbers into them. A number changes by fading out, swapping its text
 * and fading back in, with a tween handle kept so that a newer change can replace an older one.
 * Closing goes through onFishingUIClosed, at once or when CanBeClosed turns true, and Hide fades
 * the page before it turns the canvas and rows off.
 */
#include "game/fishing/UIFishing.h"

#include <algorithm>

#include "framework/audio/AudioController.h"
#include "framework/tween/Ease.h"
#include "framework/tween/Tween.h"
#include "framework/tween/cases/TweenExtensions.h"
#include "game/fishing/FishingHelpers.h"

namespace Brightwell::HarborFalcon::Fishing {

// --- Row --------------------------------------------------------------------------------------------

void FishingRequirementsUIBehavior::OnDisable() {
    // A row is deactivated and reused between trips, so its pending work stops here; a delayed
    // checkmark could otherwise appear on the next trip's row.
    KillTween(textCase);
    KillTween(checkCase);
    KillTween(fadeCase);
}

bool FishingRequirementsUIBehavior::IsChecked() const {
    const engine::Image* check = checkmarkImage.Get();
    return check && check->GetGameObject()->ActiveSelf();
}

void FishingRequirementsUIBehavior::Show(FishType type, const std::string& icon, std::int32_t max) {
    fishType = type;
    if (engine::Image* image = fishImage.Get()) image->SetSprite(icon);
    if (engine::Text* t = amountText.Get()) {
        // ShowCheckmark switches both texts off and a fade can leave them transparent, so a reused
        // row needs its objects and alpha restored.
        t->GetGameObject()->SetActive(true);
        t->SetText("0");
        t->SetAlpha(1.0f);
    }
    if (engine::Text* t = maxAmountText.Get()) {
        t->GetGameObject()->SetActive(true);
        t->SetText("/" + std::to_string(max));
        t->SetAlpha(1.0f);
    }
    if (engine::Image* check = checkmarkImage.Get()) check->GetGameObject()->SetActive(false);
    maxAmount = max;
    amount = 0;
    KillTween(checkCase);
    if (engine::CanvasGroup* group = canvasGroup.Get()) {
        group->SetAlpha(0.0f);
        KillTween(fadeCase);
        fadeCase = TweenExtensions::DOFade(group, 1.0f, 0.3f);
    }
}

void FishingRequirementsUIBehavior::ChangeAmount(std::int32_t value) {
    // UpdateRequrements refreshes all the rows in use together; this keeps the unchanged ones from
    // flickering.
    if (value == amount) return;
    amount = value;
    KillTween(textCase);
    engine::Ref<FishingRequirementsUIBehavior> self(this);
    if (engine::Text* t = amountText.Get()) {
        textCase = TweenExtensions::DOFade(t, 0.0f, 0.15f);
        // The text is swapped at zero alpha. It reads the row's current amount instead of
        // capturing a value, and the row is looked up again because it may be gone by then.
        textCase->OnComplete([self] {
            FishingRequirementsUIBehavior* row = self.Get();
            engine::Text* text = row ? row->amountText.Get() : nullptr;
            if (!text) return;
            text->SetText(std::to_string(row->amount));
            row->textCase = TweenExtensions::DOFade(text, 1.0f, 0.15f);
        });
    }
    // The checkmark waits 0.7 s while the number swap takes 0.15 + 0.15 = 0.3 s, so the final
    // count, such as 3/3, stays readable for about 0.4 s before the texts give way.
    if (amount == maxAmount) {
        KillTween(checkCase);
        checkCase = Tween::DelayedCall(CHECKMARK_DELAY, [self] {
            if (FishingRequirementsUIBehavior* row = self.Get()) row->ShowCheckmark();
        });
    }
}

void FishingRequirementsUIBehavior::ShowCheckmark() {
    KillTween(textCase);
    if (engine::Text* t = amountText.Get()) t->GetGameObject()->SetActive(false);
    if (engine::Text* t = maxAmountText.Get()) t->GetGameObject()->SetActive(false);
    if (engine::Image* check = checkmarkImage.Get()) {
        check->GetGameObject()->SetActive(true);
        check->SetAlpha(0.0f);
        // checkCase held the delay that led here and now holds the fade, so killing this one
        // handle covers both stages.
        checkCase = TweenExtensions::DOFade(check, 1.0f, 0.3f);
    }
}

// --- Hooks counter ----------------------------------------------------------------------------------

void FishingHookUIBehavior::Show(int hooks) {
    GetGameObject()->SetActive(true);
    shown = hooks;
    if (engine::Text* t = hooksAmountText.Get()) {
        t->SetText(std::to_string(hooks));
        t->SetAlpha(1.0f);
    }
    if (engine::CanvasGroup* group = canvasGroup.Get()) {
        group->SetAlpha(0.0f);
        TweenExtensions::DOFade(group, 1.0f, 0.3f);
    }
    if (engine::Image* red = redHookImage.Get()) red->GetGameObject()->SetActive(false);
}

void FishingHookUIBehavior::SwapText(int hooks) {
    // Stored even when there is no text, so Shown() still reports the latest number. The fade's
    // completion reads it too.
    shown = hooks;
    engine::Text* t = hooksAmountText.Get();
    if (!t) return;
    KillTween(textCase);
    engine::Ref<FishingHookUIBehavior> self(this);
    textCase = TweenExtensions::DOFade(t, 0.0f, 0.15f);
    textCase->OnComplete([self] {
        FishingHookUIBehavior* counter = self.Get();
        engine::Text* text = counter ? counter->hooksAmountText.Get() : nullptr;
        if (!text) return;
        text->SetText(std::to_string(counter->shown));
        counter->textCase = TweenExtensions::DOFade(text, 1.0f, 0.15f);
    });
}

void FishingHookUIBehavior::ChangeAmount(int hooks) {
    SwapText(hooks);
    if (engine::Image* hook = hookImage.Get())
        TweenExtensions::DOPushScale(hook->GetTransform(), 1.3f, 1.0f, 0.15f, 0.15f);
    if (engine::Image* red = redHookImage.Get()) {
        red->GetGameObject()->SetActive(true);
        red->SetAlpha(0.0f);
        KillTween(redCase);
        engine::Ref<engine::Image> image(red);
        // The red hook appears in 0.1 s and fades in 0.9 s, which together match the 1.0 s drop
        // below, so it vanishes as it reaches the bottom.
        redCase = TweenExtensions::DOFade(red, 1.0f, 0.1f);
        redCase->OnComplete([image] {
            if (engine::Image* r = image.Get()) TweenExtensions::DOFade(r, 0.0f, 0.9f)->SetEasing(Ease::Type::SineOut);
        });
        if (auto* rect = red->GetComponent<engine::RectTransform>()) {
            // Each drop starts from the same place, since the previous one left the image 100
            // units lower.
            rect->SetAnchoredPosition({50.0f, 0.0f});
            TweenExtensions::DOAnchoredPosition(rect, engine::Vector2{50.0f, -100.0f}, 1.0f)
                ->SetEasing(Ease::Type::SineOut);
        }
    }
}

void FishingHookUIBehavior::ChangeAmountNoAnimation(int hooks) { SwapText(hooks); }

// --- Page -------------------------------------------------------------------------------------------

void UIFishing::Awake() { DeactivateRows(); }

void UIFishing::Init() {
    // A stored id means the listener is attached; a second one would make a single press call
    // Close twice.
    if (clickId) return;
    if (engine::Button* button = closeButton.Get()) {
        engine::Ref<UIFishing> self(this);
        clickId = button->onClick.AddListener([self] {
            if (UIFishing* page = self.Get()) page->Close();
        });
    }
}

void UIFishing::OnDestroy() {
    if (engine::Button* button = closeButton.Get()) button->onClick.RemoveListener(clickId);
    KillTween(fadeCase);
    KillTween(rowsCase);
}

void UIFishing::DeactivateRows() {
    for (auto& row : fishRequirements)
        if (FishingRequirementsUIBehavior* r = row.Get()) r->GetGameObject()->SetActive(false);
}

void UIFishing::Show() {
    EnableCanvas();
    GetGameObject()->SetActive(true);
    // Show and Hide share fadeCase, so the later call takes the alpha over from the earlier one.
    KillTween(fadeCase);
    if (engine::CanvasGroup* group = canvasGroup.Get()) fadeCase = TweenExtensions::DOFade(group, 1.0f, FADE_TIME);
}

void UIFishing::Hide() {
    // A close still waiting for permission is dropped, or it would report the end of the trip
    // after the page had been hidden.
    if (closeRoutine) {
        StopRoutine(closeRoutine);
        closeRoutine = {};
    }
    KillTween(fadeCase);
    KillTween(rowsCase);
    engine::Ref<UIFishing> self(this);
    const auto done = [self] {
        if (UIFishing* page = self.Get()) {
            page->DisableCanvas();
            page->DeactivateRows();
        }
    };
    // Emptied at once although the rows stay visible during the fade, so later progress updates no
    // longer reach them.
    info.clear();
    if (engine::CanvasGroup* group = canvasGroup.Get()) {
        fadeCase = TweenExtensions::DOFade(group, 0.0f, FADE_TIME);
        fadeCase->OnComplete(done);
    } else {
        // With no group there is no fade to wait for, so the same cleanup runs immediately.
        done();
    }
}

void UIFishing::Open(const FishCounts& requirements, int hooks, bool tutor) {
    if (engine::Button* button = closeButton.Get()) button->GetGameObject()->SetActive(tutor);
    FishCounts ordered = requirements;
    // The largest count comes first, and the stable sort keeps equal counts in request order:
    // counts of 2, 5 and 2 become 5, then the first 2, then the second. The caller's list is
    // untouched because this is a copy.
    std::stable_sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    info.clear();
    DeactivateRows();
    const FishesDatabase* fish = database.Get();
    KillTween(rowsCase);
    std::vector<std::pair<engine::Ref<FishingRequirementsUIBehavior>, std::pair<FishType, std::int32_t>>> later;
    // Stops at the shorter list: with five kinds and four rows, the kind sorted last gets no row.
    for (size_t i = 0; i < ordered.size() && i < fishRequirements.size(); ++i) {
        FishingRequirementsUIBehavior* row = fishRequirements[i].Get();
        if (!row) continue;
        row->GetGameObject()->SetActive(true);
        info.emplace_back(row);
        const auto [kind, count] = ordered[i];
        if (i == 0) row->Show(kind, fish ? fish->GetIcon(kind) : std::string{}, count);
        else {
            // Shown a moment later, all together; blank until then.
            if (engine::CanvasGroup* group = row->canvasGroup.Get()) group->SetAlpha(0.0f);
            later.push_back({engine::Ref<FishingRequirementsUIBehavior>(row), ordered[i]});
        }
    }
    if (!later.empty()) {
        engine::AssetRef<FishesDatabase> db = database;
        // The list and the database reference are captured by value because the locals are gone
        // when the delay ends. Keeping the call in rowsCase lets Hide or another Open cancel it.
        rowsCase = Tween::DelayedCall(LATER_ROWS_DELAY, [later, db] {
            for (const auto& [ref, entry] : later)
                if (FishingRequirementsUIBehavior* row = ref.Get())
                    row->Show(entry.first, db ? db.Get()->GetIcon(entry.first) : std::string{}, entry.second);
        });
    }
    if (FishingHookUIBehavior* counter = hooksPanel.Get()) counter->Show(hooks);
}

// Takes what is still to be caught and shows what has been caught: a row needing 5 with 2 left
// gets 3.
void UIFishing::UpdateRequrements(const FishCounts& left) {
    for (auto& ref : info)
        if (FishingRequirementsUIBehavior* row = ref.Get())
            row->ChangeAmount(row->MaxAmount() - CountOf(left, row->Type()));
}

void UIFishing::UpdateHooks(int hooks, bool animate) {
    FishingHookUIBehavior* counter = hooksPanel.Get();
    if (!counter) return;
    if (animate) counter->ChangeAmount(hooks);
    else counter->ChangeAmountNoAnimation(hooks);
}

void UIFishing::HideCloseButton() {
    if (engine::Button* button = closeButton.Get()) button->GetGameObject()->SetActive(false);
}

bool UIFishing::IsCloseButtonShown() const {
    const engine::Button* button = closeButton.Get();
    return button && button->GetGameObject()->ActiveInHierarchy();
}

void UIFishing::Close() {
    AudioController::PlaySound(AudioController::Sounds().buttonSound);
    if (CanBeClosed) {
        onFishingUIClosed();
        return;
    }
    // A press that comes too early is remembered instead of lost, and repeated presses share the
    // one wait.
    if (!closeRoutine) closeRoutine = StartRoutine(WaitToClose());
}

engine::Routine UIFishing::WaitToClose() {
    engine::Ref<UIFishing> self(this);
    co_await engine::Wait::Until([self] { return !self.Get() || self.Get()->CanBeClosed; });
    // Cleared before the callback, which may hide the page; Hide would otherwise stop this routine
    // while it is still running.
    closeRoutine = {};
    onFishingUIClosed();
}

}  // namespace Brightwell::HarborFalcon::Fishing
