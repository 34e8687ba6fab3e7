#pragma once

#include <any>
#include <cstdint>
#include <string>

#include "bridge/panels/UIBase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace KPTOOL {

// The rating panel the level-up screen's star button opens; the bottom native advert shows
// while it is open. Its buttons close it.
class StarPanel final : public UIBase {
public:
    engine::Ref<engine::Button> closeButton;  // authored, optional
    engine::Ref<engine::Button> okButton;     // authored, optional

    void Start() override;
    void Show(const std::any& data = {}) override;
    void Hide() override;

    template <class V>
    void Fields(V& v) {
        UIBase::Fields(v);
        v("closeButton", closeButton);
        v("okButton", okButton);
    }
};

// A button that opens the star panel through the panel manager.
class StarPanelButton final : public engine::Component {
public:
    void Start() override;
};

// Account deletion: the confirm button appears after a ten-second countdown of game time;
// confirming asks the kit to delete the account (once per run; the panel stays open).
class RemoveDataPanel final : public UIBase {
public:
    static constexpr std::int32_t TimeMax = 10;

    engine::Ref<engine::Button> QueRenBtn;  // confirm
    engine::Ref<engine::Button> QuXiaoBtn;  // cancel
    engine::Ref<engine::Button> CloseBtn;
    engine::Ref<engine::GameObject> UpdateTime;
    engine::Ref<engine::Text> UpdateTimeText;
    std::int32_t Time = TimeMax;

    void Show(const std::any& data = {}) override;
    void Hide() override;
    void QueRenClick();
    void QuXiaoClick();

    template <class V>
    void Fields(V& v) {
        UIBase::Fields(v);
        v("QueRenBtn", QueRenBtn);
        v("QuXiaoBtn", QuXiaoBtn);
        v("CloseBtn", CloseBtn);
        v("UpdateTime", UpdateTime);
        v("UpdateTimeText", UpdateTimeText);
    }

private:
    engine::Routine Countdown();
    void RemoveListeners();
    int confirmId = 0, cancelId = 0, closeId = 0;
};

}  // namespace KPTOOL
