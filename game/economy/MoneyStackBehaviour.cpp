/*
 * Keeps an amount of money in a saved integer, shows it as layers of bills and pays it out on
 * pick-up. The layout is set first, then the save record, from which the layers are built. Adding
 * money fills the top layer and raises the saved amount in step. A pick-up blows the layers away
 * from the top down, over several frames if need be, then credits the boosted amount and zeroes
 * the saved one. The saved amount is the authority: the layers can be rebuilt from it, as happens
 * after an interrupted pick-up.
 */
#include "game/economy/MoneyStackBehaviour.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "framework/audio/AudioController.h"
#include "framework/core/Collaborator.h"
#include "framework/currencies/CurrenciesController.h"
#include "framework/pool/Pool.h"
#include "framework/save/SaveController.h"
#include "framework/tween/Tween.h"
#include "game/economy/IEconomyPlayer.h"
#include "game/economy/IMoneyRewardAnimation.h"
#include "game/economy/MoneyStackExplosionBehavior.h"
#include "game/economy/MoneyStackFlightBehavior.h"
#include "game/economy/MoneyStackPickupBehavior.h"
#include "game/progression/IFloatingTexts.h"

namespace Brightwell::HarborFalcon {

namespace {
constexpr std::int32_t kMaxAmount = std::numeric_limits<std::int32_t>::max();

// Amount times boost in single precision, truncated toward zero, kept inside the integer range.
std::int32_t Boosted(std::int32_t amount, float boost) {
    const float credit = static_cast<float>(amount) * boost;
    if (!(credit > 0)) return 0;                     // also NaN
    if (credit >= 2147483520.0f) return kMaxAmount;  // the largest float below 2^31
    // The fraction is dropped: 7 at a boost of 1.5 is 10.5 and credits 10. The tests above keep
    // the value in range, as converting a float that does not fit the integer is undefined.
    return static_cast<std::int32_t>(credit);
}
}  // namespace

double MoneyStackBehaviour::Clock() { return engine::Time::TimeAsDouble(); }

std::int32_t MoneyStackBehaviour::GetMoneyStackHash(const std::string& name, int level, int dock, int number) {
    // A change to the format or to the argument order gives another hash, and a stack set up with
    // it would look for another save record.
    return GetLegacyHash(fmt::format(fmt::runtime(SAVE_KEY_FORMAT), name, level, dock, number));
}

void MoneyStackBehaviour::Awake() {
    // Must exist before the first layer is made, because AppendLayer hands it to each one.
    flight = GetGameObject()->AddComponent<MoneyStackFlightBehavior>();
    explosion = GetGameObject()->AddComponent<MoneyStackExplosionBehavior>();
    GetGameObject()->AddComponent<MoneyStackPickupBehavior>();
    // A new stack undoes the boost until the level applies boosts again, after its stacks exist.
    boostIncomeMultiplier = 1.0f;
}

void MoneyStackBehaviour::OnEnable() {
    if (!relayoutOnEnable) return;
    relayoutOnEnable = false;
    RestoreLayers();
}

void MoneyStackBehaviour::OnDisable() {
    // Switching off stops the pick-up routine; the amount it had not credited is still saved,
    // so the bills are laid out again from it when the stack comes back.
    if (isPickingUpMoney) {
        isPickingUpMoney = false;
        relayoutOnEnable = true;
    }
}

void MoneyStackBehaviour::OnDestroy() {
    // The level goes (its delayed calls are killed with it): what was picked up is credited now.
    for (const auto& ticket : credits)
        if (!MoneyStackCredit::Settle(ticket)) MoneyStackCredit::Abandon(ticket);
    credits.clear();
    // Sent without waiting for the delay to run out, since Update will not run again to do it.
    SendReport();
}

void MoneyStackBehaviour::Init(const engine::AssetRef<MoneyStackData>& layout) {
    data = layout;
    // Done before the null check, so the old bills go even when the new layout is null. Nothing is
    // laid out here; that happens once the save record is set.
    ClearLayers();
    if (!data) return;
    const auto& values = data->layerValues;
    if (values.empty() || std::any_of(values.begin(), values.end(), [](std::int32_t v) { return v <= 0; }))
        engine::Log::ErrorF(
            "[Money Stack]: {} has layer values that are missing or not above 0 ({}): a layer holds 1 at least",
            GetGameObject()->Name(), data->Path());
}

void MoneyStackBehaviour::Init(std::int32_t saveHash) {
    // Dropped first, so that a failed load cannot leave the stack writing to its former record.
    save = nullptr;
    try {
        save = SaveController::GetSaveObject<SimpleIntSave>(saveHash);
    } catch (const SaveObjectTypeError& e) {
        engine::Log::Error(e.what());
    }
    if (!save) save = std::make_shared<SimpleIntSave>();  // logged by the save; the stack works unsaved
    if (!data)
        engine::Log::ErrorF("[Money Stack]: {} has no layout data; its money is kept but not shown",
                            GetGameObject()->Name());
    RestoreLayers();
    MoneyStackCredit::SettleLeftover();
}

void MoneyStackBehaviour::InitWithMoney(std::int32_t saveHash, std::int32_t money) {
    Init(saveHash);
    // Replaces whatever amount the record held. Init has already laid out the old amount, hence
    // the second layout below.
    SetAmount(money);
    RestoreLayers();
}

// Changes only the saved number; a caller that needs the bills to match it has to rebuild the
// layers.
void MoneyStackBehaviour::SetAmount(std::int32_t value) {
    if (!save) return;
    save->value = value;
    SaveController::MarkAsSaveIsRequired();
}

void MoneyStackBehaviour::ClearLayers() {
    for (const auto& layer : layers)
        for (engine::GameObject* bill : layer->GetItems()) bill->SetActive(false);
    layers.clear();
}

void MoneyStackBehaviour::AppendLayer() {
    layers.push_back(std::make_unique<MoneyStackLayer>(this, static_cast<std::int32_t>(layers.size()), flight.Get()));
}

void MoneyStackBehaviour::RestoreLayers() {
    ClearLayers();
    if (!data) return;
    AppendLayer();
    std::int32_t money = Amount();
    // Full layers up to the one that holds the rest: an amount that fills a layer exactly has
    // no empty layer on top until the next addition.
    while (money > 0) {
        MoneyStackLayer& layer = *layers.back();
        // With layers that hold 10 each, 25 gives two full layers and 5 in a third, while 20 fills
        // the second and stops there.
        if (layer.MoneyLeft() < money) {
            money -= layer.MoneyLeft();
            layer.AddMoney(layer.MoneyLeft(), true);
            AppendLayer();
        } else {
            layer.AddMoney(money, true);
            money = 0;
        }
    }
}

std::int32_t MoneyStackBehaviour::BillCount() const {
    std::int32_t count = 0;
    for (const auto& layer : layers) count += static_cast<std::int32_t>(layer->GetItems().size());
    return count;
}

engine::GameObject* MoneyStackBehaviour::TakeBill() {
    Currency* money =
        CurrenciesController::Instance() ? CurrenciesController::GetCurrency(Currency::Type::Money) : nullptr;
    engine::GameObject* bill = money && money->storagePool ? money->storagePool->GetPooledObject() : nullptr;
    if (!bill && !missingBillLogged) {
        // Logged once per stack, so that repeated calls do not flood the log; the caller still
        // gets null each time.
        missingBillLogged = true;
        engine::Log::ErrorF("[Money Stack]: {} has no bill to show: the money currency has no floor pool",
                            GetGameObject()->Name());
    }
    return bill;
}

void MoneyStackBehaviour::AddMoney(std::int32_t money) { Add(money, nullptr); }
void MoneyStackBehaviour::AddMoney(std::int32_t money, engine::Vector3 worldPosition) { Add(money, &worldPosition); }

void MoneyStackBehaviour::Add(std::int32_t money, const engine::Vector3* from) {
    if (money <= 0 || !save) return;
    // Compared with the room left, because adding first could overflow. At 2147483600 there is
    // room for 47, so of 100 added, 53 are turned away.
    if (money > kMaxAmount - save->value) {
        engine::Log::WarningF("[Money Stack]: {} is full; {} of {} does not fit", GetGameObject()->Name(),
                              money - (kMaxAmount - save->value), money);
        money = kMaxAmount - save->value;
        if (money <= 0) return;
    }
    SaveController::MarkAsSaveIsRequired();
    if (layers.empty()) {
        // No layout (logged at Init): the money is kept, just not shown.
        save->value += money;
        if (!data) return;
        AppendLayer();
    }
    MoneyStackLayer* top = layers.back().get();
    // With 4 left on top, adding 10 puts 4 there and 6 on a new layer; adding exactly 4 fills the
    // top and leaves an empty layer above it. A restored top layer that is exactly full has 0
    // left, so the first pass adds nothing and only appends. The loop ends because a layer holds
    // at least 1.
    while (money >= top->MoneyLeft()) {
        const std::int32_t left = top->MoneyLeft();
        if (from) top->AddMoney(left, *from, false);
        else top->AddMoney(left, false);
        save->value += left;
        money -= left;
        AppendLayer();
        top = layers.back().get();
    }
    if (from) top->AddMoney(money, *from, false);
    else top->AddMoney(money, false);
    save->value += money;
}

void MoneyStackBehaviour::PickMoney(bool state) {
    if (isPickingUpMoney || !IsActiveAndEnabled()) return;
    StartRoutine(PickUp(state));
}

engine::Routine MoneyStackBehaviour::PickUp(bool state) {
    isPickingUpMoney = true;
    if (Amount() <= 0) {
        isPickingUpMoney = false;
        co_return;
    }

    Pool* pool = nullptr;
    if (CurrenciesController::Instance())
        if (Currency* money = CurrenciesController::GetCurrency(Currency::Type::Money)) pool = money->storagePool.get();
    engine::Transform* container = pool ? pool->ObjectsContainer() : nullptr;

    // Top layer down from where it started: layers added during the waits stay shown.
    int burst = 0;
    for (std::int64_t i = static_cast<std::int64_t>(layers.size()) - 1; i >= 0; --i) {
        // The layers can be cleared or rebuilt during a wait, so the index is checked again before
        // use.
        if (static_cast<size_t>(i) >= layers.size()) continue;
        MoneyStackLayer& layer = *layers[static_cast<size_t>(i)];
        const engine::Vector3 center = GetTransform()->Position() + engine::Vector3::Down();
        for (engine::GameObject* bill : layer.GetItems()) {
            bill->GetTransform()->SetParent(container, true);
            if (MoneyStackExplosionBehavior* e = explosion.Get()) e->Explode(bill->GetTransform(), center);
            ++burst;
        }
        // The bottom layer is emptied but kept, so the next addition finds a top layer to fill.
        // Erasing moves only the layers above this one, so the next lower index still points at
        // the right layer, even if some were added during a wait.
        if (i > 0) layers.erase(layers.begin() + i);
        else layer.Clear();
        if (burst % BILLS_PER_FRAME == 0) co_await engine::Wait::NextFrame();
    }

    // Read after the last wait, so money added while the bills were flying is credited too. There
    // is no wait from here to the zeroing below, so no addition can slip in between and be lost.
    const std::int32_t credit = Boosted(Amount(), boostIncomeMultiplier);
    const IEconomyPlayer* player = Collaborator<IEconomyPlayer>::Get();
    const engine::Vector3 textAt =
        (player ? player->Position() : engine::Vector3::Zero()) +
        engine::Vector3{engine::Random::Range(-0.5f, 0.5f), 5.0f, engine::Random::Range(-0.5f, 0.5f)};
    if (IFloatingTexts* texts = Collaborator<IFloatingTexts>::Get())
        texts->SpawnFloatingText(TEXT_MONEY_HASH, fmt::format("+{}", credit), textAt);
    if (Clock() > lastSoundTime) {
        if (AudioController::Instance()) AudioController::PlaySound(AudioController::Sounds().moneyPickup, 1.0f, 1.0f);
        // Holds the time after which the next sound may play, not the time of the last one.
        lastSoundTime = Clock() + SOUND_GAP;
    }
    Credit(credit, state);

    tempPickedAmount =
        static_cast<std::int32_t>(std::min<std::int64_t>(static_cast<std::int64_t>(tempPickedAmount) + credit,
                                                         kMaxAmount));
    lastPickedTime = Clock() + REPORT_DELAY;
    SetAmount(0);
    // Called with the amount already zero but the pick-up flag still set, so a PickMoney made from
    // here does nothing.
    OnMoneyPickedUp();
    isPickingUpMoney = false;
}

// The stack's amount is zeroed in the same frame, so the credit is parked in the pending record
// until it lands: no save or level teardown in between can lose it.
void MoneyStackBehaviour::Credit(std::int32_t credit, bool state) {
    std::shared_ptr<MoneyStackCredit::Ticket> ticket = MoneyStackCredit::Open(credit);
    // Landed tickets are dropped here, so the list does not grow with every pick-up; OnDestroy
    // deals with those still open.
    std::erase_if(credits, [](const auto& t) { return t->settled; });
    credits.push_back(ticket);
    // Captures the ticket and not the stack, so it can still run after the stack is gone.
    auto land = [ticket] { MoneyStackCredit::Settle(ticket); };
    if (!state) {
        if (Tween::Instance()) Tween::DelayedCall(CREDIT_DELAY, land);
        else land();  // no runner to wait on
    } else if (IMoneyRewardAnimation* flight = Collaborator<IMoneyRewardAnimation>::Get()) {
        flight->PlayMoneyRewardAnimation(land, credit);
    } else {
        land();
    }
}

void MoneyStackBehaviour::OnMoneyPicked(std::int32_t amount) {
    tempPickedAmount =
        static_cast<std::int32_t>(std::min<std::int64_t>(static_cast<std::int64_t>(tempPickedAmount) + amount,
                                                         kMaxAmount));
    // Each pick moves this deadline back, so picks that follow closely go out as one sum. The
    // field holds the time after which the report may be sent.
    lastPickedTime = Clock() + REPORT_DELAY;
}

void MoneyStackBehaviour::SendReport() {
    if (tempPickedAmount == 0) return;
    OnPickedMoneyReported(analyticsSourceID, tempPickedAmount);
    tempPickedAmount = 0;
    lastPickedTime = std::numeric_limits<double>::lowest();
}

void MoneyStackBehaviour::Update() {
    // Tried again every frame while the player stands in the zone, so money that arrives after the
    // trigger fired is picked up without leaving and coming back.
    if (isPlayerInZone && !isPickingUpMoney) PickMoney(false);
    if (tempPickedAmount != 0 && Clock() > lastPickedTime) SendReport();
}

void MoneyStackBehaviour::OnTriggerEnter(engine::Collider*) {
    PickMoney(false);
    isPlayerInZone = true;
    OnPlayerEntered(*this);
}

void MoneyStackBehaviour::OnTriggerExit(engine::Collider*) { isPlayerInZone = false; }

void MoneyStackBehaviour::ResetState() {
    Collaborator<IFloatingTexts>::Register(nullptr);
    Collaborator<IMoneyRewardAnimation>::Register(nullptr);
    OnPlayerEntered.Clear();
    OnPickedMoneyReported.Clear();
    boostIncomeMultiplier = 1.0f;
    MoneyStackCredit::ResetState();
}

namespace {
// The constant exists for its initializer, which registers the reset during static initialization,
// with no call needed elsewhere.
const bool kStateRegistered = engine::ProcessState::Register("MoneyStackBehaviour", &MoneyStackBehaviour::ResetState,
                                                             engine::ProcessState::Services);
}  // namespace

}  // namespace Brightwell::HarborFalcon
