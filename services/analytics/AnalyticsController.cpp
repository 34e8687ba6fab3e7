/*
 * Turns what happens in the game into analytics events for the kit. The reporting methods build a
 * name from a table or pattern and pass it through TrackEvent, SendResource or
 * SendAttributionEvent to Send, which delivers it at once or holds it until OnServicesInitialised.
 * One-off flags, the video count and the time of the last progression event live in a save record
 * that Initialise fetches. RegisterTypes must run before Initialise, or the record is not found
 * registered and a temporary one is used.
 */
#include "services/analytics/AnalyticsController.h"

#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/storage/RecordFile.h"
#include "framework/core/Event.h"
#include "framework/currencies/CurrenciesController.h"
#include "framework/save/SaveController.h"
#include "framework/save/SaveRecordRegistry.h"
#include "game/economy/MoneyStackBehaviour.h"
#include "game/progression/ExperienceController.h"
#include "kits/oriel/OrielKit.h"
#include "services/analytics/AnalyticsSaveData.h"

namespace Brightwell::HarborFalcon {

namespace {
// Everything ResetState throws away in one assignment. A new field added here is reset with the
// rest.
struct AnalyticsState {
    bool isInitialised = false;
    bool servicesInitialised = false;
    // Events waiting for the kit, in order of arrival. Each is a closure that owns its data.
    std::vector<std::function<void()>> eventsBeforeInitialization;
    // Starts as a blank record, so the pointer can be used before Initialise and when no saved
    // record is found.
    std::shared_ptr<AnalyticsSaveData> save = std::make_shared<AnalyticsSaveData>();
};
AnalyticsState g;

// The game model's events reported here. Outside the state: a reset of the analytics leaves
// the subscriptions, which the next RegisterTypes replaces.
Connection g_levelReached;
Connection g_moneyReported;

using T = UpgradeType;
using NameTable = std::map<UpgradeType, const char*>;

// Event names of the upgrades tied to rewards and premium places. Workers and boats have no entry,
// so asking for one logs an error. The two worlds differ in their prefix: MarketStall_L1_D2_N1
// gives "rewarded_premium_market_01", MarketStall_L2_D2_N1 gives "premium_market_w2_01".
const NameTable& UpgradesAnalyticsLink() {
    static const NameTable table{
        {T::PlayerMoveSpeed, "rewarded_upgrade_speed"},
        {T::PlayerCapacity, "rewarded_upgrade_capacity"},
        {T::PlayerFishing, "rewarded_upgrade_fishing"},
        {T::PierContainer_L1_D1_N1, "rewarded_premium_container_01"},
        {T::PierContainer_L1_D1_N2, "rewarded_premium_container_02"},
        {T::MarketConverter_L1_D2_N1, "rewarded_premium_converter_01"},
        {T::MarketStall_L1_D2_N1, "rewarded_premium_market_01"},
        {T::MarketStall_L1_D2_N2, "rewarded_premium_market_02"},
        {T::FoodPlace_L1_D3_N1, "rewarded_premium_shef_01"},
        {T::PierContainer_L2_D1_N1, "premium_container_w2_01"},
        {T::PierContainer_L2_D1_N2, "premium_container_w2_02"},
        {T::MarketConverter_L2_D2_N1, "premium_converter_w2_01"},
        {T::MarketStall_L2_D2_N1, "premium_market_w2_01"},
        {T::MarketStall_L2_D2_N2, "premium_market_w2_02"},
        {T::FoodPlace_L2_D3_N1, "premium_shef_w2_01"},
    };
    return table;
}

// Names used as the item type when money is spent on an upgrade. An upgrade that can be bought
// needs an entry here, or OnUpgradePurchased logs an error and reports an empty item type.
const NameTable& UpgradesPurchaseLink() {
    static const NameTable table{
        {T::PlayerMoveSpeed, "Upgrade Move Speed"},
        // Named after what it is rather than repeating the move-speed name.
        {T::PlayerCapacity, "Upgrade Capacity"},
        {T::PlayerFishing, "Upgrade Fishing Rod"},
        {T::PierWorkers_L1_D1_N1, "Zone Worker 01"},
        {T::PierWorkers_L1_D2_N1, "Zone Worker 02"},
        {T::PierWorkers_L1_D3_N1, "Zone Worker 03"},
        {T::PierContainer_L1_D1_N1, "Zone Container 01"},
        {T::PierContainer_L1_D1_N2, "Zone Container 02"},
        {T::Boat_L1_D1_N1, "Zone Boat 01"},
        {T::Boat_L1_D2_N1, "Zone Boat 02"},
        {T::Boat_L1_D3_N1, "Zone Boat 03"},
        {T::MarketStallRaw_L1_D2_N1, "Zone Stall 01"},
        {T::MarketStall_L1_D2_N1, "Zone Market 01"},
        {T::MarketStall_L1_D2_N2, "Zone Market 02"},
        {T::MarketConverter_L1_D2_N1, "Zone Converter 01"},
        {T::MarketWorkers_L1_D2_N1, "Zone Market Worker 01"},
        {T::FoodPlace_L1_D3_N1, "Zone Sushi 01"},
        {T::FoodPlaceWorkers_L1_D3_N1, "Zone Sushi Worker 01"},
        {T::FoodPlaceConverter_L1_D3_N1, "Zone Sushi Converter 01"},
        {T::PierWorkers_L2_D1_N1, "Zone Worker W2 01"},
        {T::PierWorkers_L2_D2_N1, "Zone Worker W2 02"},
        {T::PierWorkers_L2_D3_N1, "Zone Worker W2 03"},
        {T::PierContainer_L2_D1_N1, "Zone Container W2 01"},
        {T::PierContainer_L2_D1_N2, "Zone Container W2 02"},
        {T::Boat_L2_D1_N1, "Zone Boat W2 01"},
        {T::Boat_L2_D2_N1, "Zone Boat W2 02"},
        {T::Boat_L2_D3_N1, "Zone Boat W2 03"},
        {T::MarketStallRaw_L2_D2_N1, "Zone Stall W2 01"},
        {T::MarketStall_L2_D2_N1, "Zone Market W2 01"},
        {T::MarketStall_L2_D2_N2, "Zone Market W2 02"},
        {T::MarketConverter_L2_D2_N1, "Zone Converter W2 01"},
        {T::MarketWorkers_L2_D2_N1, "Zone Market Worker W2 01"},
        {T::FoodPlace_L2_D3_N1, "Zone Sushi W2 01"},
        {T::FoodPlaceWorkers_L2_D3_N1, "Zone Sushi Worker W2 01"},
        {T::FoodPlaceConverter_L2_D3_N1, "Zone Sushi Converter W2 01"},
    };
    return table;
}

// Checkpoint name patterns per upgrade kind; "{}" takes the upgrade's level.
const NameTable kContainerCheckpoints{
    {T::PierContainer_L1_D1_N1, "CP:1:FirstContainerUpgraded_{}"},
    {T::PierContainer_L1_D1_N2, "CP:1:SecondContainerUpgraded_{}"},
    {T::PierContainer_L2_D1_N1, "CP:2:FirstContainerUpgraded_{}"},
    {T::PierContainer_L2_D1_N2, "CP:2:SecondContainerUpgraded_{}"},
};
// Holds the market converters alone; the food place converters are in kFoodPlaceCheckpoints.
const NameTable kConverterCheckpoints{
    {T::MarketConverter_L1_D2_N1, "CP:1:MarketConverterUpgraded_{}"},
    {T::MarketConverter_L2_D2_N1, "CP:2:MarketConverterUpgraded_{}"},
};
// Covers raw stalls as well as markets: MarketStallRaw_L1_D2_N1 at level 3 becomes
// "CP:1:RawStallUpgraded_3".
const NameTable kMarketCheckpoints{
    {T::MarketStallRaw_L1_D2_N1, "CP:1:RawStallUpgraded_{}"},
    {T::MarketStall_L1_D2_N1, "CP:1:FirstMarketUpgraded_{}"},
    {T::MarketStall_L1_D2_N2, "CP:1:SecondMarketUpgraded_{}"},
    {T::MarketStallRaw_L2_D2_N1, "CP:2:RawStallUpgraded_{}"},
    {T::MarketStall_L2_D2_N1, "CP:2:FirstMarketUpgraded_{}"},
    {T::MarketStall_L2_D2_N2, "CP:2:SecondMarketUpgraded_{}"},
};
const NameTable kShipCheckpoints{
    {T::Boat_L1_D1_N1, "CP:1:FirstBoatUpgraded_{}"},  {T::Boat_L1_D2_N1, "CP:1:SecondBoatUpgraded_{}"},
    {T::Boat_L1_D3_N1, "CP:1:ThirdBoatUpgraded_{}"},  {T::Boat_L2_D1_N1, "CP:2:FirstBoatUpgraded_{}"},
    {T::Boat_L2_D2_N1, "CP:2:SecondBoatUpgraded_{}"}, {T::Boat_L2_D3_N1, "CP:2:ThirdBoatUpgraded_{}"},
};
// Takes in the workers of piers, markets and food places, since all of them are looked up by
// OnWorkerUpgraded.
const NameTable kWorkerCheckpoints{
    {T::PierWorkers_L1_D1_N1, "CP:1:FirstWorkerUpgraded_{}"},
    {T::PierWorkers_L1_D2_N1, "CP:1:SecondWorkerUpgraded_{}"},
    {T::PierWorkers_L1_D3_N1, "CP:1:ThirdWorkerUpgraded_{}"},
    {T::MarketWorkers_L1_D2_N1, "CP:1:MarketWorkerUpgraded_{}"},
    {T::FoodPlaceWorkers_L1_D3_N1, "CP:1:SushiWorkerUpgraded_{}"},
    {T::PierWorkers_L2_D1_N1, "CP:2:FirstWorkerUpgraded_{}"},
    {T::PierWorkers_L2_D2_N1, "CP:2:SecondWorkerUpgraded_{}"},
    {T::PierWorkers_L2_D3_N1, "CP:2:ThirdWorkerUpgraded_{}"},
    {T::MarketWorkers_L2_D2_N1, "CP:2:MarketWorkerUpgraded_{}"},
    {T::FoodPlaceWorkers_L2_D3_N1, "CP:2:PizzaWorkerUpgraded_{}"},
};
const NameTable kFoodPlaceCheckpoints{
    {T::FoodPlace_L1_D3_N1, "CP:1:SushiUpgraded_{}"},
    {T::FoodPlaceConverter_L1_D3_N1, "CP:1:SushiConverterUpgraded_{}"},
    {T::FoodPlace_L2_D3_N1, "CP:2:PizzaUpgraded_{}"},
    {T::FoodPlaceConverter_L2_D3_N1, "CP:2:PizzaConverterUpgraded_{}"},
};

// Sent now when the kit is ready, else held back until it is.
void Send(std::function<void()> event) {
    // Readiness is asked of the kit itself, not read from servicesInitialised. As the event may
    // run much later, it must capture its data by value and not by reference.
    if (kits::oriel::OrielKit::Analytics().IsInitialized()) event();
    else g.eventsBeforeInitialization.push_back(std::move(event));
}

void SendResource(kits::oriel::ResourceFlow flow, Currency::Type currency, float amount, const std::string& itemType,
                  const std::string& itemId) {
    // The currency name and the amounts are fixed now, so an event that is held back still reports
    // the values of the moment it happened.
    Send([flow, name = engine::EnumToString(currency), amount, itemType, itemId] {
        kits::oriel::OrielKit::Analytics().ResourceEvent(flow, name, amount, itemType, itemId);
    });
}

// A type missing from the table is logged as an error and gives an empty string, which TrackEvent
// silently drops when it is used as an event name.
std::string LookUp(const NameTable& table, UpgradeType type) {
    const auto it = table.find(type);
    if (it != table.end()) return it->second;
    engine::Log::ErrorF("Event name for upgrade with type: {} is missing!", engine::EnumToString(type));
    return {};
}

// A one-off attribution event: sent when a count (a level, the videos watched) reaches `at`,
// at most once per player, as its flag in the save record says.
struct Milestone {
    // Compared for equality, so a count already past this value does not send the event
    // afterwards.
    std::int32_t at;
    // A pointer to the flag's member, not to a flag, so the constant table works with whichever
    // record g.save holds at the time.
    bool AnalyticsSaveData::*sent;
    const char* name;
};
// By experience level.
constexpr Milestone kMilestones[] = {
    {2, &AnalyticsSaveData::isEarlyProggress01Sent, "Progress_Early_01"},
    {5, &AnalyticsSaveData::isEarlyProggress02Sent, "Progress_Early_02"},
    {7, &AnalyticsSaveData::isEarlyProggress03Sent, "Progress_Early_03"},
    {9, &AnalyticsSaveData::isMidProggress01Sent, "Progress_Mid_01"},
    {12, &AnalyticsSaveData::isMidProggress02Sent, "Progress_Mid_02"},
    {13, &AnalyticsSaveData::isMidProggress03Sent, "Progress_Mid_03"},
    {14, &AnalyticsSaveData::isLateProggress01Sent, "Progress_Late_01"},
    {16, &AnalyticsSaveData::isLateProggress02Sent, "Progress_Late_02"},
    {17, &AnalyticsSaveData::isLateProggress03Sent, "Progress_Late_03"},
};

// By rewarded videos watched.
constexpr Milestone kVideoMilestones[] = {
    {10, &AnalyticsSaveData::isWatched10RVSent, "RV_10"},
    {20, &AnalyticsSaveData::isWatched20RVSent, "RV_20"},
    {30, &AnalyticsSaveData::isWatched30RVSent, "RV_30"},
};

// Sends the attribution event unless the flag says it went out; the flag is set first.
void SendOnce(bool& sent, const char* name) {
    // The flag records that the event was handed to Send. The event itself may still be waiting
    // for the kit.
    if (sent) return;
    sent = true;
    AnalyticsController::SendAttributionEvent(name);
}

// Logs the upgrade in any case, then sends a checkpoint if the table knows the type. Boat_L1_D2_N1
// at level 4 in the ship table gives "CP:1:SecondBoatUpgraded_4"; a type from another table ends
// at the log line.
void UpgradeCheckpoint(const char* logPrefix, const NameTable& checkpoints, UpgradeType type, std::int32_t level) {
    engine::Log::Info(fmt::format("{}{}:{}", logPrefix, engine::EnumToString(type), level));
    const auto it = checkpoints.find(type);
    if (it == checkpoints.end()) return;
    // The pattern is picked from a table at run time, so fmt cannot check it while compiling and
    // needs fmt::runtime. Each pattern must hold no more than the one placeholder.
    AnalyticsController::TrackCheckpointEvent(fmt::format(fmt::runtime(it->second), level));
}
}  // namespace

// Besides registering the save record, this connects level-ups and picked-up money to the reports,
// so the game code behind those two events need not call this class.
void AnalyticsController::RegisterTypes() {
    // The tag is in every save file from now on: never change it.
    SaveRecordRegistry::Register<AnalyticsSaveData>("AnalyticsSaveData", engine::FourCC("ANLY"));
    // One subscription each, however often this runs: a new connection replaces the old one.
    g_levelReached =
        ExperienceController::OnNewLevelReached.Connect([](std::int32_t level) { OnNewLevelReached(level); });
    // Picked-up money is always reported as the Money currency with the fixed item id "0"; just
    // the item type and amount come from the event.
    g_moneyReported =
        MoneyStackBehaviour::OnPickedMoneyReported.Connect([](const std::string& itemType, std::int32_t amount) {
            OnMoneyPicked(Currency::Type::Money, static_cast<float>(amount), itemType, "0");
        });
}

// Replaces the temporary record with the saved one. Flags and counts written before this call stay
// in the temporary record and are not merged.
void AnalyticsController::Initialise() {
    // Without its record the run still reports; the milestones are just not remembered.
    if (!SaveRecordRegistry::IsRegistered<AnalyticsSaveData>()) {
        engine::Log::Error("[Analytics]: AnalyticsSaveData is not registered; the milestones sent are not saved");
    } else {
        // A record stored under this name with another type throws. The error is logged and the
        // temporary record stays in use, so start-up goes on.
        try {
            // A null result likewise keeps the temporary record.
            if (auto save = SaveController::GetSaveObject<AnalyticsSaveData>(AnalyticsSaveData::SAVE_NAME))
                g.save = save;
        } catch (const SaveObjectTypeError& e) {
            engine::Log::Error(e.what());
        }
    }
    // Zero means no progression event was timed yet. Starting from the kit's present total makes
    // the first interval count from here: with 500 seconds at this point and a level reached at
    // 620, the event carries 120 and not 620.
    if (g.save->lastProgressionEventPlaytime == 0)
        g.save->lastProgressionEventPlaytime = kits::oriel::OrielKit::Analytics().TotalGameplaySeconds();
    g.isInitialised = true;
    engine::Log::Info("[Analytics]: Initialised");
}

// Call this once the kit is ready: the held events go straight to it without a second check in
// Send.
void AnalyticsController::OnServicesInitialised() {
    g.servicesInitialised = true;
    std::vector<std::function<void()>> held;
    // The list is moved out before it is run, so an event added meanwhile lands in a fresh list
    // and cannot disturb the loop.
    held.swap(g.eventsBeforeInitialization);
    for (const auto& event : held) event();
    // Comes after the held events, so the kit receives those first.
    kits::oriel::OrielKit::Analytics().LevelStarted(ExperienceController::CurrentLevel());
    engine::Log::Info("[Analytics]: Services initialised");
}

// Sends the gameplay seconds since the previous progression event as the value, then measures the
// next one from now. Events at 620 and 700 seconds make the second one carry 80.
void AnalyticsController::TrackProgressionEvent(const std::string& name) {
    const std::int64_t now = kits::oriel::OrielKit::Analytics().TotalGameplaySeconds();
    const std::int64_t since = now - g.save->lastProgressionEventPlaytime;
    g.save->lastProgressionEventPlaytime = now;
    TrackEvent(name, static_cast<float>(since));
}

// Sends without extra parameters and has no check for repeats; events meant to go out once come
// through SendOnce.
void AnalyticsController::SendAttributionEvent(const std::string& name) {
    Send([name] { kits::oriel::OrielKit::Analytics().AttributionEvent(name, {}); });
}

// Later purchases send nothing, as the flag is kept in the save record.
void AnalyticsController::SendIAPAttributionEvent() { SendOnce(g.save->isIAPEventSent, "IAP_Purchased"); }

// Counts up before comparing, so the tenth video gives 10 and sends "RV_10", while the eleventh
// matches no milestone.
void AnalyticsController::OnRVWatched() {
    const std::int32_t count = ++g.save->RVWatchedAmount;
    engine::Log::InfoF("[Analytics]: RV watched {}", count);
    for (const Milestone& m : kVideoMilestones)
        if (count == m.at) SendOnce(g.save.get()->*m.sent, m.name);
}

// The common way out for named events. Empty names stop here, which covers a failed LookUp.
void AnalyticsController::TrackEvent(const std::string& name, float value) {
    if (name.empty()) return;
    Send([name, value] { kits::oriel::OrielKit::Analytics().DesignEvent(name, value); });
}

// Checkpoints matter by their name alone, so the value is zero.
void AnalyticsController::TrackCheckpointEvent(const std::string& name) { TrackEvent(name, 0.0f); }

// Money coming in is a Source; OnMoneySpent reports the same fields as a Sink. The amount is
// passed on as given, with no sign change.
void AnalyticsController::OnMoneyPicked(Currency::Type currency, float amount, const std::string& itemType,
                                        const std::string& itemId) {
    SendResource(kits::oriel::ResourceFlow::Source, currency, amount, itemType, itemId);
}

void AnalyticsController::OnMoneySpent(Currency::Type currency, float amount, const std::string& itemType,
                                       const std::string& itemId) {
    SendResource(kits::oriel::ResourceFlow::Sink, currency, amount, itemType, itemId);
}

// The upgrade's purchase name becomes the item type. The amount turns into a float, which is exact
// for whole numbers up to 16,777,216 and rounded above that.
void AnalyticsController::OnUpgradePurchased(UpgradeType type, std::int32_t amountSpent) {
    OnMoneySpent(Currency::Type::Money, static_cast<float>(amountSpent), GetPurchaseUpgradeEventName(type), "0");
}

// One level-up can send several events. Level 5 gives "LevelProgression:Level_5" with the seconds
// since the last one, "Progression:MoneyPerLevel_5" with the money held, and "Progress_Early_02"
// if its flag is not set.
void AnalyticsController::OnNewLevelReached(std::int32_t currentLevel) {
    engine::Log::Info("LEVEL REACHED: " + std::to_string(currentLevel));
    TrackProgressionEvent(fmt::format("LevelProgression:Level_{}", currentLevel));
    TrackEvent(fmt::format("Progression:MoneyPerLevel_{}", currentLevel),
               static_cast<float>(CurrenciesController::Get(Currency::Type::Money)));
    // These two checkpoints have no flag in the save record, so they go out whenever this method
    // is called with level 3 or 11.
    if (currentLevel == 3) TrackCheckpointEvent("CP:1:FishingOpened");
    if (currentLevel == 11) TrackCheckpointEvent("CP:2:FishingOpened");
    // The flag is reached through the current record, so a level reported again sends no second
    // milestone.
    for (const Milestone& m : kMilestones)
        if (currentLevel == m.at) SendOnce(g.save.get()->*m.sent, m.name);
}

void AnalyticsController::OnFishingStarted() { TrackEvent("Fishing:Started", 0.0f); }

// A catch above zero is reported with its size; zero or less counts as a failed attempt.
void AnalyticsController::OnFishingCompleted(std::int32_t caughtFish) {
    if (caughtFish > 0) TrackEvent("Fishing:Completed", static_cast<float>(caughtFish));
    else TrackEvent("Fishing:Failed", 0.0f);
}

// The stage becomes the last part of the name unchanged, so each different text makes a separate
// event.
void AnalyticsController::OnFishingTutorial(const std::string& stage) { TrackEvent("Fishing:Tutorial:" + stage, 0.0f); }

void AnalyticsController::OnFishingRodUpgraded(std::int32_t rodLevel) {
    TrackEvent(fmt::format("Fishing:Upgrade:Rod_{}", rodLevel), 0.0f);
}

// Checkpoints exist for piers 0 and 1 of worlds 1 and 2; any other pair is just logged. The
// conditions exclude one another, so at most one name is chosen. World 2, pier 1 gives
// "CP:2:PizzaOpened".
void AnalyticsController::OnPierOpened(std::int32_t worldId, std::int32_t pierId) {
    engine::Log::Info("PIER OPENED: " + std::to_string(pierId));
    const char* name = nullptr;
    if (worldId == 1 && pierId == 0) name = "CP:1:MarketOpened";
    if (worldId == 1 && pierId == 1) name = "CP:1:SushiOpened";
    if (worldId == 2 && pierId == 0) name = "CP:2:MarketOpened";
    if (worldId == 2 && pierId == 1) name = "CP:2:PizzaOpened";
    if (name) TrackCheckpointEvent(name);
}

void AnalyticsController::OnContainerUpgraded(UpgradeType type, std::int32_t level) {
    UpgradeCheckpoint("CONTAINER UPGRADE: ", kContainerCheckpoints, type, level);
}
// Food place converters go to OnFoodPlaceUpgraded instead; passed here they would be logged
// without a checkpoint.
void AnalyticsController::OnConverterUpgraded(UpgradeType type, std::int32_t level) {
    UpgradeCheckpoint("CONVERTER UPGRADE: ", kConverterCheckpoints, type, level);
}
void AnalyticsController::OnMarketUpgraded(UpgradeType type, std::int32_t level) {
    UpgradeCheckpoint("MARKET UPGRADE: ", kMarketCheckpoints, type, level);
}
void AnalyticsController::OnShipUpgraded(UpgradeType type, std::int32_t level) {
    UpgradeCheckpoint("SHIP UPGRADE: ", kShipCheckpoints, type, level);
}
// PierWorkers_L2_D3_N1 at level 2 sends "CP:2:ThirdWorkerUpgraded_2".
void AnalyticsController::OnWorkerUpgraded(UpgradeType type, std::int32_t level) {
    UpgradeCheckpoint("WORKER UPGRADE: ", kWorkerCheckpoints, type, level);
}
void AnalyticsController::OnFoodPlaceUpgraded(UpgradeType type, std::int32_t level) {
    UpgradeCheckpoint("FOOD PLACE UPGRADE: ", kFoodPlaceCheckpoints, type, level);
}

// The same upgrade has a different name in each table: PlayerCapacity is
// "rewarded_upgrade_capacity" here and "Upgrade Capacity" in GetPurchaseUpgradeEventName.
std::string AnalyticsController::GetUpgradeEventName(UpgradeType type) { return LookUp(UpgradesAnalyticsLink(), type); }
std::string AnalyticsController::GetPurchaseUpgradeEventName(UpgradeType type) {
    return LookUp(UpgradesPurchaseLink(), type);
}

bool AnalyticsController::IsInitialised() { return g.isInitialised; }
// Tells that OnServicesInitialised has run. It does not decide whether events are sent or held.
bool AnalyticsController::AreServicesInitialised() { return g.servicesInitialised; }
// Do not keep the reference: Initialise and ResetState can replace the record behind it.
AnalyticsSaveData& AnalyticsController::SaveData() { return *g.save; }
// Falls back to zero when OnServicesInitialised takes the list or ResetState clears it.
std::size_t AnalyticsController::PendingEventCount() { return g.eventsBeforeInitialization.size(); }

// Held events are dropped unsent and a blank record takes over until Initialise runs again.
void AnalyticsController::ResetState() { g = AnalyticsState{}; }

namespace {
// Initializing this constant is what registers the reset; its value is not read.
const bool kStateRegistered = engine::ProcessState::Register("AnalyticsController", &AnalyticsController::ResetState,
                                                             engine::ProcessState::Services);
}  // namespace

}  // namespace Brightwell::HarborFalcon
