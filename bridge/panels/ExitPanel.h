#pragma once

#include <any>
#include <string_view>

#include "bridge/panels/UIBase.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"

namespace KPTOOL {

// The bridge's exit dialog, opened by the back key when the kit has no exit dialog of its
// own. While it is open the game stands still (time scale 0) and the bottom native advert
// shows. Leaving saves the game and the preferences first, then asks the kit to end the
// application: a phone may end the process at once, before any focus change is seen.
class ExitPanel final : public UIBase {
public:
    engine::Ref<engine::Button> ButExit;
    engine::Ref<engine::Button> ButContinue;
    engine::Ref<engine::Button> ButClose;

    void Start() override;
    void Show(const std::any& data = {}) override;
    void Hide() override;

    // Saves, then ends the application through the kit.
    void ExitGame();
    // Continue or close: logs the line, clears the manager's quit flag and hides.
    void Dismiss(std::string_view logLine);

    template <class V>
    void Fields(V& v) {
        UIBase::Fields(v);
        v("ButExit", ButExit);
        v("ButContinue", ButContinue);
        v("ButClose", ButClose);
    }

private:
    bool IsGuideHolder() const;
};

}  // namespace KPTOOL
