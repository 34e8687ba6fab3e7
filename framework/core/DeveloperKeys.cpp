/*
 * Gates key queries behind one shared switch that starts off; while it is off, both return false
 * without asking the input system.
 */
#include "framework/core/DeveloperKeys.h"

#include "engine/core/ProcessState.h"
#include "engine/input/Input.h"

namespace Brightwell {

bool DeveloperKeys::Down(engine::KeyCode key) { return enabled && engine::Input::GetKeyDown(key); }

bool DeveloperKeys::Up(engine::KeyCode key) { return enabled && engine::Input::GetKeyUp(key); }

namespace {
const bool kStateRegistered = engine::ProcessState::Register("DeveloperKeys", &DeveloperKeys::ResetState);
}  // namespace

}  // namespace Brightwell
