/*
 * Runs two dialogs: a star panel that shows the bottom native advert while open, and an
 * account-deletion panel that makes the player wait before confirming. The deletion panel's Show
 * hides the confirm button, registers the listeners anew and starts Countdown, which brings the
 * button back at zero. Hide detaches the listeners by the ids kept from Show.
 */
#include "bridge/panels/KitPanels.h"

#include <fmt/format.h>

#include "bridge/core/CoreManager.h"
#include "bridge/panels/KpUIManager.h"
#include "bridge/panels/YuansHTPanel.h"
#include "engine/core/Log.h"

namespace KPTOOL {

// --- Star panel --------------------------------------------------------------------------------

void StarPanel::Start() {
    engine::Ref<StarPanel> self(this);
    for (engine::Button* b : {closeButton.Get(), okButton.Get()})
        if (b)
            b->onClick.AddListener([self] {
                if (StarPanel* p = self.Get()) p->Hide();
            });
}

void StarPanel::Show(const std::any& data) {
    UIBase::Show(data);
    if (YuansHTPanel* ads = YuansHTPanel::Instance()) ads->SetYuans(true, YUANSTYPE::DOWN);
}

void StarPanel::Hide() {
    UIBase::Hide();
    if (YuansHTPanel* ads = YuansHTPanel::Instance()) ads->SetYuans(false, YUANSTYPE::DOWN);
}

void StarPanelButton::Start() {
    if (engine::Button* button = GetComponent<engine::Button>())
        button->onClick.AddListener([] {
            // Looked up at the tap, not in Start, so the manager may appear later.
            if (KpUIManager* manager = KpUIManager::Inst()) manager->Show<StarPanel>();
        });
}

// --- Account deletion -------------------------------------------------------------------------

void RemoveDataPanel::Show(const std::any& data) {
    UIBase::Show(data);
    if (QueRenBtn) QueRenBtn->GetGameObject()->SetActive(false);
    if (UpdateTime) UpdateTime->SetActive(true);
    // Show can run again without a Hide between; leftover listeners would make one tap fire twice.
    RemoveListeners();
    engine::Ref<RemoveDataPanel> self(this);
    auto cancel = [self] {
        if (RemoveDataPanel* p = self.Get()) p->QuXiaoClick();
    };
    if (QueRenBtn)
        confirmId = QueRenBtn->onClick.AddListener([self] {
            if (RemoveDataPanel* p = self.Get()) p->QueRenClick();
        });
    if (QuXiaoBtn) cancelId = QuXiaoBtn->onClick.AddListener(cancel);
    if (CloseBtn) closeId = CloseBtn->onClick.AddListener(cancel);
    // An earlier countdown still running would lower the same Time as the new one and shorten the
    // wait.
    StopAllRoutines();
    StartRoutine(Countdown());
}

engine::Routine RemoveDataPanel::Countdown() {
    Time = TimeMax;
    if (UpdateTimeText) UpdateTimeText->SetText(fmt::format("{}s", Time));
    // With TimeMax 3 the text goes 3s, 2s, 1s, 0s, and the button appears right after; zero or
    // less skips the wait.
    while (Time > 0) {
        co_await engine::Wait::Seconds(1);
        --Time;
        if (UpdateTimeText) UpdateTimeText->SetText(fmt::format("{}s", Time));
    }
    if (QueRenBtn) QueRenBtn->GetGameObject()->SetActive(true);
    if (UpdateTime) UpdateTime->SetActive(false);
}

void RemoveDataPanel::QueRenClick() {
    engine::Log::Info("注销");
    // The deletion itself runs once per run (CoreManager); a second tap does nothing more.
    if (Kp::CoreManager* core = Kp::CoreManager::Instance()) core->CloseAccount();
}

void RemoveDataPanel::QuXiaoClick() { Hide(); }

void RemoveDataPanel::Hide() {
    UIBase::Hide();
    RemoveListeners();
}

void RemoveDataPanel::RemoveListeners() {
    if (QueRenBtn && confirmId) QueRenBtn->onClick.RemoveListener(confirmId);
    if (QuXiaoBtn && cancelId) QuXiaoBtn->onClick.RemoveListener(cancelId);
    if (CloseBtn && closeId) CloseBtn->onClick.RemoveListener(closeId);
    // Zero marks an unregistered listener, so a second call removes nothing.
    confirmId = cancelId = closeId = 0;
}

}  // namespace KPTOOL
