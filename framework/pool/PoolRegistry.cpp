/*
 * Ties the PoolManager type to the name by which scene files refer to it.
 */
#include "framework/pool/PoolRegistry.h"

#include "engine/reflect/ComponentRegistry.h"
#include "framework/pool/PoolManager.h"

namespace Brightwell {

void RegisterPoolComponents() { engine::ComponentRegistry::Register<PoolManager>("PoolManager"); }

}  // namespace Brightwell
