#include "framework/store/StoreController.h"

#include "engine/core/Log.h"

namespace Brightwell {

void StoreController::Init() {
    isInitialised = true;
    engine::Log::Info("[Store Module]: Initialised");
}

}  // namespace Brightwell
