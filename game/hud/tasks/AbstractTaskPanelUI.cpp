/*
 * Animates a panel row with two tweens, one for position and alpha and one for the bar. ShowRow
 * runs them in sequence: the row moves in, then the bar fills, and a full bar swaps the reward
 * label for the button. Awake must run first, since each move is measured from the resting height
 * stored there.
 */
#include "game/hud/tasks/AbstractTaskPanelUI.h"

#include "framework/tween/Tween.h"

namespace Brightwell::HarborFalcon::Tasks {

void AbstractTaskPanelUI::Awake() {
    if (engine::RectTransform* rect = rectTransform.Get()) PANEL_POSITION_Y = rect->AnchoredPosition().y;
}

void AbstractTaskPanelUI::OnDestroy() {
    KillRowTweens();
    getButton.Kill();
    rewardInfo.Kill();
}

void AbstractTaskPanelUI::KillRowTweens() {
    if (panelCase) panelCase->Kill();
    if (progressCase) progressCase->Kill();
    panelCase.reset();
    progressCase.reset();
}

// Kills the previous move first, so two tweens never drive the same row. Coming in, t = 0.5 puts
// the row 25 units below its resting height at alpha 0.5; going out, t = 1 leaves it 50 below and
// transparent.
void AbstractTaskPanelUI::MoveRow(bool in, SimpleCallback onCompleted) {
    if (panelCase) panelCase->Kill();
    engine::Ref<AbstractTaskPanelUI> self(this);
    const float top = PANEL_POSITION_Y;
    panelCase = Tween::DoFloat(0, 1, ROW_TIME, [self, top, in](float t) {
        AbstractTaskPanelUI* row = self.Get();
        if (!row) return;
        // In: from ROW_DROP below, transparent, to its place; out the other way.
        const float shown = in ? t : 1 - t;
        if (engine::RectTransform* rect = row->rectTransform.Get())
            rect->SetAnchoredPosition({rect->AnchoredPosition().x, top - ROW_DROP * (1 - shown)});
        if (engine::CanvasGroup* group = row->canvasGroup.Get()) group->SetAlpha(shown);
    });
    panelCase->OnComplete([onCompleted] { onCompleted(); });
}

void AbstractTaskPanelUI::ShowRow(float fraction, bool showButton, SimpleCallback onCompleted) {
    engine::Ref<AbstractTaskPanelUI> self(this);
    MoveRow(true, [self, fraction, showButton, onCompleted] {
        AbstractTaskPanelUI* row = self.Get();
        if (!row) return;
        // A goal of 0 or less has nothing to animate, so the bar is set at once and the callback
        // runs straight away.
        if (fraction > 0) row->ProgressAnimation(fraction, 0, showButton, onCompleted);
        else {
            row->SetProgress(fraction);
            onCompleted();
        }
    });
}

void AbstractTaskPanelUI::ProgressAnimation(float to, float from, bool showButton, SimpleCallback onCompleted) {
    if (progressCase) progressCase->Kill();
    engine::Ref<AbstractTaskPanelUI> self(this);
    progressCase = Tween::DoFloat(0, 1, PROGRESS_TIME, [self, to, from](float t) {
        if (AbstractTaskPanelUI* row = self.Get()) row->SetProgress(from + t * (to - from));
    });
    progressCase->OnComplete([self, to, showButton, onCompleted] {
        AbstractTaskPanelUI* row = self.Get();
        if (!row) return;
        // The exact comparison works because a value equal to its target divides to exactly 1. A
        // goal such as 0.6 just leaves the bar there, with the label still showing and no
        // callback.
        if (to == 1.0f) {
            row->rewardInfo.Hide(false, true, [self, showButton, onCompleted] {
                AbstractTaskPanelUI* r = self.Get();
                if (r && showButton) r->getButton.Show(false, true);
                onCompleted();
            });
        }
    });
}

void AbstractTaskPanelUI::HideRowAnimation(SimpleCallback onCompleted) { MoveRow(false, std::move(onCompleted)); }

void AbstractTaskPanelUI::HideRowInstantly() {
    // Both tweens go first, as a running one would overwrite the alpha and the fill set below.
    KillRowTweens();
    if (engine::CanvasGroup* group = canvasGroup.Get()) group->SetAlpha(0);
    if (TaskProgressBarBehavior* bar = progressBar.Get()) bar->SetProgressFill(0);
}

}  // namespace Brightwell::HarborFalcon::Tasks
