/*
 * Keeps the currency service's state in file-level variables, so the static calls work without
 * being handed an instance. Initialise fills that state and binds each currency to its save
 * record. After that, a change looks the currency up with Find, sets the amount and ends in
 * Changed, which marks the save, redraws the counter and raises the event. Without a database,
 * lookups log an error, reads give 0 and changes do nothing.
 */
#include "framework/currencies/CurrenciesController.h"

#include <limits>

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "framework/currencies/CurrenciesUIController.h"
#include "framework/save/SaveController.h"

namespace Brightwell {

namespace {

engine::Ref<CurrenciesController> g_instance;
engine::Ref<CurrenciesUIController> g_uiController;
// Held here so the currencies outlive the scene object that named the database.
std::shared_ptr<CurrenciesDatabase> g_database;
// Maps a type to its position in the database's list, so reordering or removing entries after
// Initialise would make links point at the wrong currency.
std::map<Currency::Type, size_t> g_currenciesLink;

// Callers get a mutable reference, so the list is emptied on each call to drop whatever an earlier
// caller put in it.
std::vector<Currency>& EmptyList() {
    static std::vector<Currency> empty;
    empty.clear();
    return empty;
}

// Narrows a 64-bit result to 32 bits, stopping at the ends: 2,147,483,700 becomes 2,147,483,647.
std::int32_t Saturate(std::int64_t v) {
    constexpr std::int64_t lo = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t hi = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(v < lo ? lo : (v > hi ? hi : v));
}

}  // namespace

void CurrenciesController::Initialise(CurrenciesUIController* uiController) {
    g_instance = this;
    g_uiController = uiController;
    g_currenciesLink.clear();
    g_database = currenciesDatabase.Shared();
    // The links were cleared above, so after this return each lookup fails in Find instead of
    // using an earlier database.
    if (!g_database) {
        engine::Log::Error("[Currency Syste]: Currencies database is missing!");
        return;
    }
    g_database->Initialise();

    std::vector<Currency>& currencies = g_database->Currencies();
    for (size_t i = 0; i < currencies.size(); ++i) {
        Currency& currency = currencies[i];
        // The first entry of a doubled type keeps the link, so Find returns that one.
        if (g_currenciesLink.count(currency.currencyType))
            engine::Log::ErrorF("[Currency Syste]: Currency with type {} added to database twice!",
                                engine::EnumToString(currency.currencyType));
        else g_currenciesLink.emplace(currency.currencyType, i);
        // Both entries of a doubled type share the one record, so they share one amount.
        currency.save = SaveController::GetSaveObject<Currency::Save>(SaveName(currency.currencyType));
    }
    // Comes last so that the counters are built from currencies that already have their save
    // records.
    if (uiController) uiController->Initialise(currencies);
}

std::string CurrenciesController::SaveName(Currency::Type type) {
    // The enum's number is part of the save key, so renumbering Type would attach saved amounts to
    // other currencies.
    return "currency:" + std::to_string(static_cast<std::int32_t>(type));
}

Currency* CurrenciesController::Find(Currency::Type type) {
    auto it = g_currenciesLink.find(type);
    if (!g_database || it == g_currenciesLink.end() || it->second >= g_database->currencies.size()) {
        engine::Log::ErrorF("[Currency Syste]: Currency with type {} is not in the database!",
                            engine::EnumToString(type));
        return nullptr;
    }
    return &g_database->currencies[it->second];
}

Currency* CurrenciesController::GetCurrency(Currency::Type type) { return Find(type); }

bool CurrenciesController::HasAmount(Currency::Type type, std::int32_t amount) {
    const Currency* c = Find(type);
    // An unknown type gives false even when the amount asked for is 0.
    return c && c->Amount() >= amount;
}

std::int32_t CurrenciesController::Get(Currency::Type type) {
    const Currency* c = Find(type);
    return c ? c->Amount() : 0;
}

// The common end of Set, Add and Substract. With redrawCounter false, or no UI controller, only
// the redraw is skipped; the save mark and the event still happen. Listeners run last, after the
// amount is stored and the counter redrawn.
void CurrenciesController::Changed(Currency& currency, std::int32_t difference, bool redrawCounter) {
    SaveController::MarkAsSaveIsRequired();
    if (redrawCounter)
        if (CurrenciesUIController* ui = g_uiController.Get())
            ui->RedrawCurrency(currency.currencyType, currency.Amount());
    OnCurrencyAmountChanged(currency.currencyType, currency.Amount(), difference);
}

void CurrenciesController::Set(Currency::Type type, std::int32_t amount, bool redrawCounter) {
    Currency* c = Find(type);
    if (!c) return;
    c->SetAmount(amount);
    // Set reports a difference of 0 whatever the amount was before, so listeners have to read the
    // new amount instead.
    Changed(*c, 0, redrawCounter);
}

void CurrenciesController::Add(Currency::Type type, std::int32_t amount, bool redrawCounter) {
    Currency* c = Find(type);
    if (!c) return;
    const std::int32_t before = c->Amount();
    // Widened before adding, so the sum cannot overflow ahead of Saturate.
    c->SetAmount(Saturate(static_cast<std::int64_t>(before) + amount));
    // The amount is read back to get the real change: adding 100 to 2,147,483,600 stops at the
    // maximum and reports 47.
    Changed(*c, Saturate(static_cast<std::int64_t>(c->Amount()) - before), redrawCounter);
}

void CurrenciesController::Substract(Currency::Type type, std::int32_t amount, bool redrawCounter) {
    Currency* c = Find(type);
    if (!c) return;
    const std::int32_t before = c->Amount();
    // Taking 50 from 30 passes -20 on to SetAmount; nothing here stops at zero.
    c->SetAmount(Saturate(static_cast<std::int64_t>(before) - amount));
    Changed(*c, Saturate(static_cast<std::int64_t>(c->Amount()) - before), redrawCounter);
}

CurrenciesController* CurrenciesController::Instance() { return g_instance.Get(); }
CurrenciesUIController* CurrenciesController::UIController() { return g_uiController.Get(); }

std::vector<Currency>& CurrenciesController::Currencies() {
    return g_database ? g_database->Currencies() : EmptyList();
}

void CurrenciesController::ResetState() {
    g_instance = nullptr;
    g_uiController = nullptr;
    g_database.reset();
    g_currenciesLink.clear();
    OnCurrencyAmountChanged.Clear();
}

namespace {
// The initialiser runs for its side effect, registering ResetState during static initialisation.
const bool kStateRegistered = engine::ProcessState::Register("CurrenciesController", &CurrenciesController::ResetState,
                                                             engine::ProcessState::Services);
}  // namespace

}  // namespace Brightwell
