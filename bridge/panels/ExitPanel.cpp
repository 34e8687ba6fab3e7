/*
 * Wires three buttons to two ways out: ExitGame saves and asks the kit to quit, while continue and
 * close both go through Dismiss, which hides the panel. Show and Hide mirror each other on the
 * native advert, the HT state and the time scale, so a change in one needs its counterpart in the
 * other.
 */
#include "bridge/panels/ExitPanel.h"

#include "bridge/panels/GuidePanel.h"
#include "bridge/panels/KpUIManager.h"
#include "bridge/panels/YuansHTPanel.h"
#include "bridge/tool/ToolManager.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "framework/save/SaveController.h"

namespace KPTOOL {

void ExitPanel::Start() {
    engine::Ref<ExitPanel> self(this);
    if (ButExit)
        ButExit->onClick.AddListener([self] {
            if (ExitPanel* p = self.Get()) p->ExitGame();
        });
    if (ButContinue)
        ButContinue->onClick.AddListener([self] {
            if (ExitPanel* p = self.Get()) p->Dismiss("继续游戏");
        });
    if (ButClose)
        ButClose->onClick.AddListener([self] {
            if (ExitPanel* p = self.Get()) p->Dismiss("关闭退出界面");
        });
}

// On an object that also carries a GuidePanel, Show and Hide leave the advert alone; time still
// stops and resumes.
bool ExitPanel::IsGuideHolder() const { return GetComponent<GuidePanel>() != nullptr; }

void ExitPanel::Show(const std::any& data) {
    UIBase::Show(data);
    if (!IsGuideHolder())
        if (YuansHTPanel* ads = YuansHTPanel::Instance()) {
            ads->SetYuans(true, YUANSTYPE::DOWN);
            ads->SetHTState(false);
        }
    engine::Time::SetTimeScale(0);
}

void ExitPanel::Hide() {
    UIBase::Hide();
    if (!IsGuideHolder())
        if (YuansHTPanel* ads = YuansHTPanel::Instance()) {
            ads->SetYuans(false, YUANSTYPE::DOWN);
            ads->SetHTState(true);
        }
    // Sets normal speed outright; a different scale from before Show is not brought back.
    engine::Time::SetTimeScale(1);
}

void ExitPanel::ExitGame() {
    engine::Log::Info("退出游戏");
    // The player's progress goes to disk before the kit is asked to end the process.
    Brightwell::SaveController::SaveAllNow();
    if (Kp::ToolManager* tool = Kp::ToolManager::Instance()) tool->ApplicationExit();
}

void ExitPanel::Dismiss(std::string_view logLine) {
    engine::Log::Info(logLine);
    if (KpUIManager* manager = KpUIManager::Inst()) manager->SetIsQuit(false);
    Hide();
}

}  // namespace KPTOOL
