/*
 * Forces a save whenever focus is lost; gaining focus does nothing.
 */
#include "framework/save/SaveOnFocusLoss.h"

#include "framework/save/SaveController.h"

namespace Brightwell {

void SaveOnFocusLoss::OnApplicationFocus(bool focused) {
    if (!focused) SaveController::ForceSave();
}

}  // namespace Brightwell
