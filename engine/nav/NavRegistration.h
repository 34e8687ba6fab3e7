#pragma once

namespace engine {

// Registers the navigation components (NavMeshSource, NavMeshModifier, NavMeshObstacle,
// NavMeshAgent, NavMeshSurface) and the behaviour-tree types (the BehaviorTree asset and the
// BehaviorTreeRunner component) with the scene and asset registries. Idempotent.
void RegisterNavigationComponents();

}  // namespace engine
