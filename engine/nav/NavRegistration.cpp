/*
 * Ties each navigation and behaviour-tree type to the string name it is registered under,
 * components in one registry and the data asset in another.
 */
#include "engine/nav/NavRegistration.h"

#include "engine/ai/BehaviorTree.h"
#include "engine/ai/BehaviorTreeRunner.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshModifier.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/reflect/DataAssetRegistry.h"

namespace engine {

void RegisterNavigationComponents() {
    // The names are separate literals, so renaming a class leaves its registered name as it was
    // until the string is changed too.
    ComponentRegistry::Register<NavMeshSource>("NavMeshSource");
    ComponentRegistry::Register<NavMeshModifier>("NavMeshModifier");
    ComponentRegistry::Register<NavMeshObstacle>("NavMeshObstacle");
    ComponentRegistry::Register<NavMeshAgent>("NavMeshAgent");
    ComponentRegistry::Register<NavMeshSurface>("NavMeshSurface");
    ComponentRegistry::Register<BehaviorTreeRunner>("BehaviorTreeRunner");
    DataAssetRegistry::Register<BehaviorTree>("BehaviorTree");
}

}  // namespace engine
