/*
 * Keeps at most one mapped counter per currency type, taking counters from a pool and finding them
 * again through activePanelsUI. Initialise has to run first, because it makes the pool that
 * TakeCounter draws from; until then no new counter appears. ActivateCurrency reuses the mapped
 * counter or takes another, and may give a new one a delayed callback that hides it and drops its
 * map entry. RedrawCurrency and DisableCurrency ignore types without a counter.
 */
#include "framework/currencies/CurrenciesUIController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "framework/currencies/CurrenciesController.h"
#include "framework/pool/Pool.h"
#include "framework/pool/PoolSettings.h"

namespace Brightwell {

void CurrenciesUIController::Initialise(std::vector<Currency>& currencies) {
    activePanelsUI.clear();
    // A screen without the counter template still plays; it just shows no counters.
    if (!panelObject) {
        engine::Log::Warning("[Currency Syste]: The counter template is missing, so no counter is shown.");
        return;
    }
    panelPool = std::make_shared<Pool>(PoolSettings(PANEL_POOL_NAME, panelObject, 3, true));
    panelPool->Initialize();
    for (Currency& currency : currencies) {
        if (!currency.displayAlways) continue;
        if (CurrencyUI* ui = TakeCounter(currency)) {
            ui->Show();
            activePanelsUI[currency.currencyType] = ui;
        }
    }
}

CurrencyUI* CurrenciesUIController::TakeCounter(Currency& currency) {
    if (!panelPool) return nullptr;
    engine::GameObject* object = panelPool->GetPooledObject(true);
    if (!object) return nullptr;
    CurrencyUI* ui = object->GetComponent<CurrencyUI>();
    if (!ui) {
        engine::Log::Error("[Currency Syste]: The counter template has no CurrencyUI!");
        object->SetActive(false);
        return nullptr;
    }
    engine::Transform* t = object->GetTransform();
    // A pooled counter may still carry the transform of an earlier use, so it is reset under the
    // parent. As last sibling it comes after the counters already there.
    t->SetParent(parentTrasnform.Get(), false);
    t->SetLocalPosition(engine::Vector3::Zero());
    t->SetLocalRotation(engine::Quaternion::Identity());
    t->SetLocalScale(engine::Vector3::One());
    t->SetAsLastSibling();
    // The counter keeps this pointer, so pass the listed currency itself, not a short-lived copy.
    ui->Initialise(&currency);
    return ui;
}

CurrencyUI* CurrenciesUIController::GetCurrencyUI(Currency::Type type) const {
    auto it = activePanelsUI.find(type);
    return it == activePanelsUI.end() ? nullptr : it->second.Get();
}

void CurrenciesUIController::RedrawCurrency(Currency::Type type, int amount) {
    if (CurrencyUI* ui = GetCurrencyUI(type)) ui->SetAmount(amount);
}

void CurrenciesUIController::ActivateAllExistingCurrencies() {
    for (Currency& currency : CurrenciesController::Currencies()) ActivateCurrency(currency.currencyType, true);
}

void CurrenciesUIController::ActivateCurrency(Currency::Type type, bool doNotHide) {
    if (CurrencyUI* ui = GetCurrencyUI(type)) {
        ui->ShowImmediately();
        if (doNotHide) ui->KillDisable();
        // Returns the text to the saved amount, since RedrawCurrency may have put another number
        // there.
        ui->Redraw();
        return;
    }
    Currency* currency = CurrenciesController::GetCurrency(type);
    if (!currency) return;
    CurrencyUI* ui = TakeCounter(*currency);
    if (!ui) return;
    ui->Show();
    activePanelsUI[type] = ui;
    if (!doNotHide) {
        engine::Ref<CurrenciesUIController> self(this);
        engine::Ref<CurrencyUI> counter(ui);
        // The entry leaves the map as soon as the fade starts, so an ActivateCurrency call during
        // the fade takes another counter from the pool. Both Refs are checked because 10 s pass
        // before this runs.
        ui->DisableAfter(DISALBE_PANEL_IN_SECONDS, [self, counter, type] {
            CurrenciesUIController* panel = self.Get();
            if (!panel) return;
            if (CurrencyUI* c = counter.Get()) c->Hide();
            panel->activePanelsUI.erase(type);
        });
    }
}

void CurrenciesUIController::DisableCurrency(Currency::Type type) {
    if (CurrencyUI* ui = GetCurrencyUI(type)) ui->Hide();
}

}  // namespace Brightwell
