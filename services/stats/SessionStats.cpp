#include "services/stats/SessionStats.h"

#include "engine/core/Log.h"

namespace Brightwell::HarborFalcon {

namespace {
bool isInitialised = false;
}  // namespace

void SessionStats::Init() {
    isInitialised = true;
    engine::Log::Info("[Session Stats]: Initialised");
}

bool SessionStats::IsInitialised() { return isInitialised; }

void SessionStats::ResetState() { isInitialised = false; }

}  // namespace Brightwell::HarborFalcon
