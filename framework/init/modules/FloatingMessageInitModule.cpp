/*
 * Builds the message canvas under the initialiser's object and registers the FloatingMessage found
 * in it as the shared instance.
 */
#include "framework/init/modules/FloatingMessageInitModule.h"

#include "engine/core/Log.h"
#include "framework/init/FloatingMessage.h"
#include "framework/init/Initialiser.h"
#include "framework/init/modules/ModuleCanvas.h"

namespace Brightwell {

bool FloatingMessageInitModule::CreateComponent(Initialiser&) {
    if (!canvas) {
        engine::Log::ErrorF("[Initialiser]: {}: the canvas template is missing!", moduleName);
        return false;
    }
    engine::GameObject* copy = InstantiateModuleCanvas(canvas, Initialiser::InitialiserObject());
    if (!copy) return false;
    FloatingMessage* message = copy->GetComponentInChildren<FloatingMessage>(true);
    if (!message) engine::Log::ErrorF("[Initialiser]: {}: {} has no FloatingMessage!", moduleName, canvas.Path());
    // Runs even when the search found nothing, so the shared instance is then set to null; the
    // module still succeeds because the canvas itself was built.
    FloatingMessage::SetInstance(message);
    return true;
}

}  // namespace Brightwell
