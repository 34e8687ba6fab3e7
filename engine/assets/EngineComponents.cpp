#include "engine/assets/ComponentRegistry.h"

namespace engine {

// One line per engine component that scene files may name, e.g.
//   ComponentRegistry::Register<BoxCollider>("BoxCollider");
// Registering is idempotent, so the app and every test may call this.
void RegisterEngineComponents() {}

}  // namespace engine
