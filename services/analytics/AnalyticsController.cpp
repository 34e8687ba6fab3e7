#include "services/analytics/AnalyticsController.h"

#include "engine/core/Log.h"

namespace Brightwell::HarborFalcon {

namespace {
struct AnalyticsState {
    bool isInitialised = false;
    bool servicesInitialised = false;
};
AnalyticsState g;
}  // namespace

void AnalyticsController::Initialise() {
    g.isInitialised = true;
    engine::Log::Info("[Analytics]: Initialised");
}

void AnalyticsController::OnServicesInitialised() {
    g.servicesInitialised = true;
    engine::Log::Info("[Analytics]: Services initialised");
}

bool AnalyticsController::IsInitialised() { return g.isInitialised; }
bool AnalyticsController::AreServicesInitialised() { return g.servicesInitialised; }

void AnalyticsController::ResetState() { g = AnalyticsState{}; }

}  // namespace Brightwell::HarborFalcon
