/*
 * Takes a still picture of a person in objects: an instance of the template is placed first, and
 * the world transforms of its drawn meshes are then copied onto bare objects. The copies share the
 * mesh and material.
 */
#include "game/characters/PeopleLineup.h"

#include "engine/assets/Instantiate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/reflect/AssetRef.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace Brightwell::HarborFalcon {

engine::GameObject* PeopleLineup::Stand(engine::World& world, const Kind& kind, engine::Vector3 at) {
    engine::TemplateRef ref = engine::TemplateRef::Load(kind.templatePath);
    if (!ref) return nullptr;
    engine::GameObject* made = engine::Instantiate(ref, nullptr);
    if (!made) return nullptr;
    // Turned to face the camera, which looks along +z from behind and above.
    made->GetTransform()->SetPosition(at);
    made->GetTransform()->SetRotation(engine::Quaternion::Euler({0, 180.0f, 0}));
    engine::GameObject* root = world.CreateGameObject(kind.name);
    for (engine::MeshRenderer* r : made->GetComponentsInChildren<engine::MeshRenderer>()) {
        engine::GameObject* g = r->GetGameObject();
        auto* filter = g->GetComponent<engine::MeshFilter>();
        // A renderer without a filter has no mesh to copy, and one that is switched off is not
        // drawn.
        if (!filter || !r->IsActiveAndEnabled()) continue;
        engine::GameObject* copy = world.CreateGameObject(g->Name(), root->GetTransform());
        engine::Transform* t = copy->GetTransform();
        // World values flatten the hierarchy: a piece scaled 2 under a parent scaled 3 gets 6. The
        // root is not moved to `at`; only the pieces stand there.
        t->SetPosition(g->GetTransform()->Position());
        t->SetRotation(g->GetTransform()->Rotation());
        t->SetLocalScale(g->GetTransform()->LossyScale());
        auto* f = copy->AddComponent<engine::MeshFilter>();
        f->SetMesh(filter->Mesh());
        f->SetSize(filter->Size());
        f->SetCenter(filter->Center());
        auto* cr = copy->AddComponent<engine::MeshRenderer>();
        cr->SetSharedMaterial(r->SharedMaterialPtr());
        // The shared material alone would lose the values set on this renderer only.
        engine::MaterialPropertyBlock block;
        r->GetPropertyBlock(block);
        cr->SetPropertyBlock(block);
    }
    // Only after the loop, which still reads the instance.
    world.DestroyImmediate(made);
    return root;
}

}  // namespace Brightwell::HarborFalcon
