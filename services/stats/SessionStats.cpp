#include "services/stats/SessionStats.h"

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"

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

namespace {
const bool kStateRegistered =
    engine::ProcessState::Register("SessionStats", &SessionStats::ResetState, engine::ProcessState::Services);
}  // namespace

}  // namespace Brightwell::HarborFalcon
