/*
 * Holds the console's two switches as statics, registers their reset with ProcessState during
 * static initialisation, and lets the level-up read the interface switch through an adapter that
 * asks for the live value at each query.
 */
#include "services/console/OrielConsoleController.h"

#include "engine/core/ProcessState.h"
#include "framework/core/Collaborator.h"
#include "game/progression/IConsoleInterfaceFlag.h"

bool OrielConsoleController::isUIActive = true;
bool OrielConsoleController::enableRV = true;

void OrielConsoleController::ResetState() {
    isUIActive = true;
    enableRV = true;
}

namespace {
const bool kStateRegistered =
    engine::ProcessState::Register("OrielConsoleController", &OrielConsoleController::ResetState);
}  // namespace

namespace Brightwell::HarborFalcon {

namespace {
class ConsoleInterfaceFlag final : public IConsoleInterfaceFlag {
public:
    bool IsUIActive() const override { return OrielConsoleController::IsUIActive(); }
};
}  // namespace

void AnswerConsoleFlags() {
    // Static because Register receives its address, so the object must still exist after this
    // function returns.
    static ConsoleInterfaceFlag answer;
    Collaborator<IConsoleInterfaceFlag>::Register(&answer);
}

}  // namespace Brightwell::HarborFalcon
