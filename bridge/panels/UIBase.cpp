/*
 * Switches a kit panel on and off by activating its object and setting its canvas group's alpha,
 * interaction and raycasts together. Show and Hide also keep the flag behind IsShown, which the
 * panel manager reads for the back key; the Editor variants leave it untouched.
 */
#include "bridge/panels/UIBase.h"

#include "engine/core/GameObject.h"

namespace KPTOOL {

engine::CanvasGroup* UIBase::Group() {
    // Cached after the first successful lookup; a panel without a canvas group yields null, so
    // test the result before using it.
    if (!_canvasGroup) _canvasGroup = GetComponent<engine::CanvasGroup>();
    return _canvasGroup.Get();
}

void UIBase::Show(const std::any&) {
    if (isReturn) return;
    Group();
    // An authored background button keeps its own listeners.
    if (!bgBut && !bgListened) {
        engine::Button* button = GetComponent<engine::Button>();
        if (!button) button = GetGameObject()->AddComponent<engine::Button>();
        bgBut = button;
        // The listener holds a Ref, so a tap after the panel is gone finds null and does nothing.
        engine::Ref<UIBase> self(this);
        button->onClick.AddListener([self] {
            if (UIBase* panel = self.Get()) panel->BgClick();
        });
        bgListened = true;
    }
    GetGameObject()->SetActive(true);
    if (engine::CanvasGroup* g = Group()) {
        g->SetAlpha(1);
        g->SetInteractable(true);
        g->SetBlocksRaycasts(true);
    }
    _isEnable = true;
}

void UIBase::Hide() {
    if (isReturn) return;
    GetGameObject()->SetActive(false);
    if (engine::CanvasGroup* g = Group()) {
        g->SetAlpha(0);
        g->SetInteractable(false);
        g->SetBlocksRaycasts(false);
    }
    _isEnable = false;
}

void UIBase::EditorShow() {
    GetGameObject()->SetActive(true);
    if (engine::CanvasGroup* g = Group()) g->SetAlpha(1);
}

void UIBase::EditorHide() {
    GetGameObject()->SetActive(false);
    if (engine::CanvasGroup* g = Group()) g->SetAlpha(0);
}

}  // namespace KPTOOL
