#include "engine/anim/Animator.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/nav/NavRegistration.h"
#include "engine/render/RenderComponents.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace engine {


// One line per engine component that scene files may name. Registering is idempotent, so the
// app and every test may call this.
void RegisterEngineComponents() {
    ComponentRegistry::Register<BoxCollider>("BoxCollider");
    ComponentRegistry::Register<SphereCollider>("SphereCollider");
    ComponentRegistry::Register<CapsuleCollider>("CapsuleCollider");
    ComponentRegistry::Register<Rigidbody>("Rigidbody");
    ComponentRegistry::Register<Animator>("Animator");
    RegisterEngineDataComponents();
    RegisterNavigationComponents();
    RegisterRenderComponents();
}

}  // namespace engine
