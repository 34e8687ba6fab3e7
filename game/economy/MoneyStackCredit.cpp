/*
 * Keeps two tallies in step: the saved pending record, and g_inFlight, the in-memory sum of open
 * tickets. Open raises both, Settle lowers both and pays the counter, and Abandon lowers
 * g_inFlight alone. What the record holds above g_inFlight therefore has no owner, and
 * SettleLeftover pays it out. The settled flag lets Settle and Abandon take effect only once per
 * ticket between them.
 */
#include "game/economy/MoneyStackCredit.h"

#include <algorithm>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "framework/currencies/CurrenciesController.h"
#include "framework/save/SaveController.h"
#include "framework/save/SimpleIntSave.h"

namespace Brightwell::HarborFalcon {

namespace {
constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();

// 64 bits wide because several tickets, each up to the int32 maximum, may be open together.
std::int64_t g_inFlight = 0;

// Null without a loaded save (tests, tools): the tickets then only live in memory.
SimpleIntSave* Record() {
    if (!SaveController::IsSaveLoaded()) return nullptr;
    try {
        return SaveController::GetSaveObject<SimpleIntSave>(MoneyStackCredit::SAVE_NAME).get();
    } catch (const SaveObjectTypeError& e) {
        engine::Log::Error(e.what());
        return nullptr;
    }
}

void ChangeRecord(std::int64_t difference) {
    SimpleIntSave* record = Record();
    if (!record) return;
    record->value = static_cast<std::int32_t>(std::clamp<std::int64_t>(record->value + difference, 0, kMax));
    SaveController::MarkAsSaveIsRequired();
}

// Asked before a tally is touched, so a refused settlement leaves ticket and record unchanged and
// can be tried again.
bool CanCredit() {
    return CurrenciesController::Instance() && !CurrenciesController::Currencies().empty() &&
           std::any_of(CurrenciesController::Currencies().begin(), CurrenciesController::Currencies().end(),
                       [](const Currency& c) { return c.currencyType == Currency::Type::Money; });
}
}  // namespace

std::shared_ptr<MoneyStackCredit::Ticket> MoneyStackCredit::Open(std::int32_t amount) {
    auto ticket = std::make_shared<Ticket>();
    ticket->amount = std::max(0, amount);
    g_inFlight += ticket->amount;
    ChangeRecord(ticket->amount);
    return ticket;
}

bool MoneyStackCredit::Settle(const std::shared_ptr<Ticket>& ticket) {
    if (!ticket || ticket->settled) return true;
    if (!CanCredit()) return false;
    // Set before the counter is paid, so a change handler that settles the same ticket again finds
    // it done.
    ticket->settled = true;
    g_inFlight -= ticket->amount;
    // The record first: the currency's change event may trigger a save.
    ChangeRecord(-static_cast<std::int64_t>(ticket->amount));
    CurrenciesController::Add(Currency::Type::Money, ticket->amount, true);
    return true;
}

void MoneyStackCredit::Abandon(const std::shared_ptr<Ticket>& ticket) {
    if (!ticket || ticket->settled) return;
    ticket->settled = true;
    // The record stays as it is. With 500 recorded and 200 in this sole open ticket, the leftover
    // grows from 300 to 500.
    g_inFlight -= ticket->amount;
}

void MoneyStackCredit::SettleLeftover() {
    // Without a loaded save Pending is 0, so this is zero or negative and open tickets are not
    // paid here.
    const std::int64_t leftover = static_cast<std::int64_t>(Pending()) - g_inFlight;
    if (leftover <= 0 || !CanCredit()) return;
    ChangeRecord(-leftover);
    CurrenciesController::Add(Currency::Type::Money, static_cast<std::int32_t>(leftover), true);
    engine::Log::InfoF("[Money Stack]: {} picked up before the game closed is credited now", leftover);
}

std::int32_t MoneyStackCredit::Pending() {
    const SimpleIntSave* record = Record();
    return record ? record->value : 0;
}

std::int64_t MoneyStackCredit::InFlight() { return g_inFlight; }

void MoneyStackCredit::ResetState() { g_inFlight = 0; }

namespace {
const bool kStateRegistered =
    engine::ProcessState::Register("MoneyStackCredit", &MoneyStackCredit::ResetState, engine::ProcessState::Services);
}  // namespace

}  // namespace Brightwell::HarborFalcon
