/*
 * Turns pointer events and interactability into one tint on a target graphic. The event handlers
 * record two flags, pressed_ and hovered_, and CurrentState() derives the state from them each
 * time it is asked. Press, release and enabling apply the resulting colour at once through
 * SnapTint(), while other changes are picked up by Update(), which polls the state and fades
 * towards its colour.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/UISystem.h"

namespace engine {

bool Selectable::IsInteractable() const {
    const GameObject* g = GetGameObject();
    return interactable_ && IsActiveAndEnabled() && g && UISystem::GroupsAllowInteraction(*g);
}

Graphic* Selectable::TargetGraphic() const {
    if (Graphic* g = targetGraphic_.Get()) return g;
    return GetComponent<Graphic>();
}

Selectable::SelectionState Selectable::CurrentState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    // A press counts only while the pointer is over the control: sliding off shows Normal with
    // pressed_ still set, and sliding back shows Pressed again.
    if (pressed_ && hovered_) return SelectionState::Pressed;
    if (hovered_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

Color Selectable::StateColor() const {
    Color c = colors_.normalColor;
    switch (CurrentState()) {
        case SelectionState::Normal: c = colors_.normalColor; break;
        case SelectionState::Highlighted: c = colors_.highlightedColor; break;
        case SelectionState::Pressed: c = colors_.pressedColor; break;
        case SelectionState::Selected: c = colors_.selectedColor; break;
        case SelectionState::Disabled: c = colors_.disabledColor; break;
    }
    // Clamping keeps a large multiplier in range: 0.78 times 2 gives 1.56, which becomes 1.
    Color m = c * colors_.colorMultiplier;
    return {Mathf::Clamp01(m.r), Mathf::Clamp01(m.g), Mathf::Clamp01(m.b), Mathf::Clamp01(m.a)};
}

void Selectable::SnapTint() {
    if (transition_ != Transition::ColorTint) return;
    if (Graphic* g = TargetGraphic()) g->SetTint(StateColor());
}

void Selectable::OnPointerDown(PointerEventData&) {
    pressed_ = true;
    hovered_ = true;  // a touch has no hover: the press itself is over the control
    SnapTint();
}

void Selectable::OnPointerUp(PointerEventData&) {
    pressed_ = false;
    SnapTint();
}

void Selectable::OnPointerEnter(PointerEventData&) { hovered_ = true; }
void Selectable::OnPointerExit(PointerEventData&) { hovered_ = false; }

void Selectable::OnEnable() { SnapTint(); }

void Selectable::OnDisable() {
    // Cleared so that a press or hover from before does not carry over to the next enabling.
    pressed_ = hovered_ = false;
    if (transition_ == Transition::ColorTint)
        if (Graphic* g = TargetGraphic()) g->SetTint(Color::White());
}

void Selectable::Update() {
    if (transition_ != Transition::ColorTint) return;
    Graphic* g = TargetGraphic();
    if (!g) return;
    Color want = StateColor(), have = g->Tint();
    if (have == want) return;
    // The step is per channel: with a fadeDuration of 0.1 and a 0.02 s frame it is 0.2, so 1
    // reaches 0.78 in two frames, by way of 0.8. Without a duration the step of 1 spans the whole
    // clamped range at once.
    float step = colors_.fadeDuration > 0 ? Time::UnscaledDeltaTime() / colors_.fadeDuration : 1.0f;
    g->SetTint({Mathf::MoveTowards(have.r, want.r, step), Mathf::MoveTowards(have.g, want.g, step),
                Mathf::MoveTowards(have.b, want.b, step), Mathf::MoveTowards(have.a, want.a, step)});
}

}  // namespace engine
