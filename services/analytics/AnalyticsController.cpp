#include "services/analytics/AnalyticsController.h"

#include <functional>
#include <utility>
#include <vector>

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

// Sent now when the kit is ready, else held back until it is.
void Send(std::function<void()> event) {
    if (kits::oriel::OrielKit::Analytics().IsInitialized())
        event();
    else
        g.eventsBeforeInitialization.push_back(std::move(event));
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

void AnalyticsController::OnMoneyPicked(Currency::Type currency, float amount, const std::string& itemType,
                                        const std::string& itemId) {
    Send([name = engine::EnumToString(currency), amount, itemType, itemId] {
        kits::oriel::OrielKit::Analytics().ResourceEvent(kits::oriel::ResourceFlow::Source, name, amount, itemType,
                                                         itemId);
    });
}

void AnalyticsController::OnNewLevelReached(std::int32_t currentLevel) {
    engine::Log::Info("LEVEL REACHED: " + std::to_string(currentLevel));
}

bool AnalyticsController::IsInitialised() { return g.isInitialised; }
bool AnalyticsController::AreServicesInitialised() { return g.servicesInitialised; }

void AnalyticsController::ResetState() { g = AnalyticsState{}; }

}  // namespace Brightwell::HarborFalcon
