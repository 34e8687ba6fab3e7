/*
 * Registers the kit's panels by their exact type, shows and hides them on request and decides what
 * the back key does. Awake fills the type map that Show, Hide and Find read, so a lookup before it
 * has run gives null. Show also records the order in which panels opened; OnBack searches it from
 * the newest end for a dialog to close, unless the payment service brings its own exit dialog.
 * Start opens the banner and launches the delayed money top-up.
 */
#include "bridge/panels/KpUIManager.h"

#include <algorithm>

#include "bridge/kptool/AdManager.h"
#include "bridge/kptool/CallActivity.h"
#include "bridge/kptool/TJ.h"
#include "bridge/panels/ExitPanel.h"
#include "bridge/pay/PayManager.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/input/Input.h"
#include "engine/storage/Prefs.h"
#include "framework/currencies/CurrenciesController.h"
#include "framework/save/SaveController.h"

namespace KPTOOL {

namespace {
const bool kStateRegistered =
    engine::ProcessState::Register("KPTOOL.KpUIManager", &KpUIManager::ResetForTests, engine::ProcessState::Services);
}  // namespace

void KpUIManager::Awake() {
    inst = this;
    for (const engine::Ref<UIBase>& panel : _uibase) {
        UIBase* p = panel.Get();
        if (!p) continue;
        // typeid of the dereferenced panel gives its most derived class, because UIBase has
        // virtual methods. A lookup by a base class therefore finds nothing.
        const std::type_index type(typeid(*p));
        if (DicUIPanel.count(type)) {
            engine::Log::Error("KpUIManager: two panels of one type in the template; the first is kept");
            continue;
        }
        DicUIPanel.emplace(type, panel);
    }
}

void KpUIManager::OnDestroy() {
    // Only the registered instance clears the pointer, so destroying an older manager leaves a
    // newer one reachable.
    if (inst.Get() == this) inst = nullptr;
}

void KpUIManager::Start() {
    TJ::App_home_show();
    StartRoutine(EvaluationTopUp());
    AdManager::Instance().OpenAd(ADNAME::banner);
}

engine::Routine KpUIManager::EvaluationTopUp() {
    co_await engine::Wait::RealSeconds(kEvaluationDelay);
    if (!CallActivity::IsPingCe()) co_return;
    using Brightwell::CurrenciesController;
    using Brightwell::Currency;
    const std::int32_t money = CurrenciesController::Get(Currency::Type::Money);
    // Adds only the shortfall: a balance of 1,000 gets 999,998,999, and one already at
    // kEvaluationMoney gets nothing.
    if (money < kEvaluationMoney) CurrenciesController::Add(Currency::Type::Money, kEvaluationMoney - money, true);
}

void KpUIManager::Update() {
    if (engine::Input::GetKeyUp(engine::kBackKey)) OnBack();
    if (engine::Input::GetKeyUp(engine::KeyCode::B)) {
        engine::Log::Info(std::string("<<:") + (engine::AudioListener::Pause() ? "True" : "False"));
        engine::AudioListener::SetPause(false);
    }
    if (engine::Input::GetKeyUp(engine::KeyCode::N)) {
        engine::Log::Info(std::string("<<:") + (engine::AudioListener::Pause() ? "True" : "False"));
        engine::AudioListener::SetPause(true);
    }
}

void KpUIManager::OnBack() {
    Kp::PayManager* pay = Kp::PayManager::Instance();
    if (pay && pay->IsSupportExit()) {
        // The kit's own dialog may end the application without a word to the game: the
        // progress goes to disk before it opens.
        Brightwell::SaveController::SaveAllNow();
        pay->OpenExitGame();
        return;
    }
    // A dialog that is open goes first: the back key closes it, as a phone's back does.
    if (UIBase* open = TopClosable()) {
        if (ExitPanel* exit = dynamic_cast<ExitPanel*>(open)) exit->Dismiss("关闭退出界面");
        else open->Hide();
        return;
    }
    if (_isQuit) return;
    engine::Prefs::Save();
    AdManager::Instance().OpenAd(ADNAME::exit_game);
    // Until SetIsQuit(false) is called, further back presses with no closable panel open stop at
    // the check above.
    _isQuit = true;
    Show<ExitPanel>();
}

UIBase* KpUIManager::Find(std::type_index type) const {
    auto it = DicUIPanel.find(type);
    return it == DicUIPanel.end() ? nullptr : it->second.Get();
}

UIBase* KpUIManager::Show(std::type_index type, const std::any& data) {
    UIBase* panel = Find(type);
    if (!panel) return nullptr;
    panel->Show(data);
    // Moves the panel to the newest end and drops entries whose panel is gone: showing A, B and
    // then A again leaves B, A, so the back key closes A first.
    std::erase_if(shownOrder, [panel](const engine::Ref<UIBase>& p) { return !p || p.Get() == panel; });
    shownOrder.emplace_back(panel);
    return panel;
}

void KpUIManager::Hide(std::type_index type) {
    if (UIBase* panel = Find(type)) panel->Hide();
}

UIBase* KpUIManager::TopClosable() const {
    for (auto it = shownOrder.rbegin(); it != shownOrder.rend(); ++it) {
        UIBase* p = it->Get();
        // Hide does not remove a panel from shownOrder, so IsShown is what passes over the hidden
        // ones.
        if (p && p->IsShown() && p->ClosesOnBack()) return p;
    }
    return nullptr;
}

}  // namespace KPTOOL
