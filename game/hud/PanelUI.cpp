/*
 * Shows and hides a panel by switching its canvas and scaling its transform. The open flag changes
 * when a movement starts, not when it ends.
 */
#include "game/hud/PanelUI.h"

#include "engine/core/GameObject.h"
#include "framework/tween/Ease.h"
#include "framework/tween/cases/TweenExtensions.h"

namespace Brightwell::HarborFalcon {

void PanelUI::Open() {
    isOpen = true;
    GetGameObject()->SetActive(true);
    if (engine::Canvas* c = canvas.Get()) c->SetEnabled(true);
    if (engine::Transform* t = panel.Get()) {
        t->SetLocalScale({0, 0, 0});
        TweenExtensions::DOPushScale(t, 1.1f, 1.0f, kPopUp, kPopBack, Ease::Type::SineIn, Ease::Type::SineIn);
    }
}

void PanelUI::Close() {
    isOpen = false;
    // The callback holds this copy instead of this, so it does not depend on the component still
    // existing when the scaling ends.
    engine::Ref<engine::Canvas> shut = canvas;
    engine::Transform* t = panel.Get();
    if (!t) {
        if (engine::Canvas* c = shut.Get()) c->SetEnabled(false);
        return;
    }
    // Open's two times are swapped: 0.1 up to 1.1, then 0.3 down to 0.
    TweenExtensions::DOPushScale(t, 1.1f, 0.0f, kPopBack, kPopUp, Ease::Type::SineIn, Ease::Type::SineIn)
        ->OnComplete([shut] {
            if (engine::Canvas* c = shut.Get()) c->SetEnabled(false);
        });
}

}  // namespace Brightwell::HarborFalcon
