#pragma once

#include <any>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"

namespace KPTOOL {

// Base of the kit's own panels, which live under the panel manager apart from the game's
// pages. Showing activates the panel and turns its canvas group on; hiding does the reverse.
// A panel marked isReturn ignores both.
class UIBase : public engine::Component {
public:
    // Authored.
    engine::Ref<engine::Button> bgBut;  // the background button; found or added on first show
    bool isReturn = false;

    virtual void Show(const std::any& data = {});
    virtual void Hide();
    // A tap on the background; nothing unless the panel says otherwise.
    virtual void BgClick() {}
    // Whether the back key may close this panel (the guide banner is not a dialog).
    virtual bool ClosesOnBack() const { return true; }

    bool IsShown() const { return _isEnable; }

    // Alpha and activation only, for authoring tools.
    void EditorShow();
    void EditorHide();

    template <class V>
    void Fields(V& v) {
        v("bgBut", bgBut);
        v("isReturn", isReturn);
    }

protected:
    engine::CanvasGroup* Group();

private:
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    bool _isEnable = false;
    bool bgListened = false;
};

}  // namespace KPTOOL
