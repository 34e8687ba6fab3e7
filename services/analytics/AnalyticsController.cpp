#include "services/analytics/AnalyticsController.h"

#include <functional>
#include <map>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "kits/oriel/OrielKit.h"

namespace Brightwell::HarborFalcon {

namespace {
struct AnalyticsState {
    bool isInitialised = false;
    bool servicesInitialised = false;
    std::vector<std::function<void()>> eventsBeforeInitialization;
};
AnalyticsState g;

using T = UpgradeType;
using NameTable = std::map<UpgradeType, const char*>;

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
const NameTable kConverterCheckpoints{
    {T::MarketConverter_L1_D2_N1, "CP:1:MarketConverterUpgraded_{}"},
    {T::MarketConverter_L2_D2_N1, "CP:2:MarketConverterUpgraded_{}"},
};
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
    if (kits::oriel::OrielKit::Analytics().IsInitialized())
        event();
    else
        g.eventsBeforeInitialization.push_back(std::move(event));
}

void SendResource(kits::oriel::ResourceFlow flow, Currency::Type currency, float amount, const std::string& itemType,
                  const std::string& itemId) {
    Send([flow, name = engine::EnumToString(currency), amount, itemType, itemId] {
        kits::oriel::OrielKit::Analytics().ResourceEvent(flow, name, amount, itemType, itemId);
    });
}

std::string LookUp(const NameTable& table, UpgradeType type) {
    const auto it = table.find(type);
    if (it != table.end()) return it->second;
    engine::Log::ErrorF("Event name for upgrade with type: {} is missing!", engine::EnumToString(type));
    return {};
}

void UpgradeCheckpoint(const char* logPrefix, const NameTable& checkpoints, UpgradeType type, std::int32_t level) {
    engine::Log::Info(fmt::format("{}{}:{}", logPrefix, engine::EnumToString(type), level));
    const auto it = checkpoints.find(type);
    if (it == checkpoints.end()) return;
    AnalyticsController::TrackCheckpointEvent(fmt::format(fmt::runtime(it->second), level));
}
}  // namespace

void AnalyticsController::Initialise() {
    g.isInitialised = true;
    engine::Log::Info("[Analytics]: Initialised");
}

void AnalyticsController::OnServicesInitialised() {
    g.servicesInitialised = true;
    std::vector<std::function<void()>> held;
    held.swap(g.eventsBeforeInitialization);
    for (const auto& event : held) event();
    engine::Log::Info("[Analytics]: Services initialised");
}

void AnalyticsController::TrackEvent(const std::string& name, float value) {
    if (name.empty()) return;
    Send([name, value] { kits::oriel::OrielKit::Analytics().DesignEvent(name, value); });
}

void AnalyticsController::TrackCheckpointEvent(const std::string& name) { TrackEvent(name, 0.0f); }

void AnalyticsController::OnMoneyPicked(Currency::Type currency, float amount, const std::string& itemType,
                                        const std::string& itemId) {
    SendResource(kits::oriel::ResourceFlow::Source, currency, amount, itemType, itemId);
}

void AnalyticsController::OnMoneySpent(Currency::Type currency, float amount, const std::string& itemType,
                                       const std::string& itemId) {
    SendResource(kits::oriel::ResourceFlow::Sink, currency, amount, itemType, itemId);
}

void AnalyticsController::OnUpgradePurchased(UpgradeType type, std::int32_t amountSpent) {
    OnMoneySpent(Currency::Type::Money, static_cast<float>(amountSpent), GetPurchaseUpgradeEventName(type), "0");
}

void AnalyticsController::OnNewLevelReached(std::int32_t currentLevel) {
    engine::Log::Info("LEVEL REACHED: " + std::to_string(currentLevel));
}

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
void AnalyticsController::OnConverterUpgraded(UpgradeType type, std::int32_t level) {
    UpgradeCheckpoint("CONVERTER UPGRADE: ", kConverterCheckpoints, type, level);
}
void AnalyticsController::OnMarketUpgraded(UpgradeType type, std::int32_t level) {
    UpgradeCheckpoint("MARKET UPGRADE: ", kMarketCheckpoints, type, level);
}
void AnalyticsController::OnShipUpgraded(UpgradeType type, std::int32_t level) {
    UpgradeCheckpoint("SHIP UPGRADE: ", kShipCheckpoints, type, level);
}
void AnalyticsController::OnWorkerUpgraded(UpgradeType type, std::int32_t level) {
    UpgradeCheckpoint("WORKER UPGRADE: ", kWorkerCheckpoints, type, level);
}
void AnalyticsController::OnFoodPlaceUpgraded(UpgradeType type, std::int32_t level) {
    UpgradeCheckpoint("FOOD PLACE UPGRADE: ", kFoodPlaceCheckpoints, type, level);
}

std::string AnalyticsController::GetUpgradeEventName(UpgradeType type) { return LookUp(UpgradesAnalyticsLink(), type); }
std::string AnalyticsController::GetPurchaseUpgradeEventName(UpgradeType type) {
    return LookUp(UpgradesPurchaseLink(), type);
}

bool AnalyticsController::IsInitialised() { return g.isInitialised; }
bool AnalyticsController::AreServicesInitialised() { return g.servicesInitialised; }
std::size_t AnalyticsController::PendingEventCount() { return g.eventsBeforeInitialization.size(); }

void AnalyticsController::ResetState() { g = AnalyticsState{}; }

}  // namespace Brightwell::HarborFalcon
