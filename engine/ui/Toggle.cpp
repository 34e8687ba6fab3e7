/*
 * Keeps the check graphic in step with the on/off state. Clicks go through SetIsOn, which raises
 * onValueChanged only on a change, after state and graphic are updated.
 */
#include "engine/ui/Toggle.h"

namespace engine {

void Toggle::ShowCheck() {
    if (Graphic* g = graphic_.Get()) {
        Color t = g->Tint();
        // Only alpha changes, so the graphic keeps its colour while hidden.
        t.a = isOn_ ? 1.0f : 0.0f;
        g->SetTint(t);
    }
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
    ShowCheck();
}

void Toggle::SetIsOn(bool on) {
    if (on == isOn_) return;
    SetIsOnWithoutNotify(on);
    onValueChanged.Invoke(isOn_);
}

void Toggle::SetCheckGraphic(Graphic* g) {
    graphic_ = g;
    ShowCheck();
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!IsInteractable()) return;
    SetIsOn(!isOn_);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    ShowCheck();
}

}  // namespace engine
