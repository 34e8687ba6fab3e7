/*
 * Makes run-time copies from two kinds of source. A template reference is loaded if it carries no
 * data yet and is then built by SceneLoader. A live object is cloned in two passes inside one
 * world batch: the first creates the objects and components and notes each original with its copy
 * in the map, the second copies the fields and uses the finished map to redirect references.
 */
#include "engine/assets/Instantiate.h"

#include <string>
#include <typeindex>
#include <vector>

#include "engine/assets/SceneLoader.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/reflect/Assets.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/reflect/LoadContext.h"

namespace engine {

GameObject* Instantiate(const TemplateRef& source, Transform* parent) {
    std::shared_ptr<const TemplateData> data = source.Data();
    if (!data) {
        if (source.Path().empty()) {
            Log::Error("[Instantiate]: the template reference is empty.");
            return nullptr;
        }
        std::string error;
        data = Assets::LoadTemplate(source.Path(), error);
        if (!data) {
            Log::Error(error);
            return nullptr;
        }
    }
    // The last argument asks for the "(Clone)" ending on the root's name.
    return SceneLoader::BuildTemplate(*data, parent, true);
}

namespace {

struct ComponentPair {
    const ComponentRegistry::Entry* entry;
    const Component* src;
    Component* dst;
};

class Cloner {
public:
    Cloner(World& world, CloneMap& map) : world_(world), map_(map) {}

    GameObject* Clone(GameObject* src, Transform* parent) {
        // Before creating anything: the copy may be going below the original itself.
        std::vector<Transform*> children = src->GetTransform()->Children();
        GameObject* g = world_.CreateGameObject(src->Name(), parent);
        g->SetActive(src->ActiveSelf());
        g->SetTag(src->Tag());
        g->SetLayer(src->Layer());
        const Transform* st = src->GetTransform();
        Transform* dt = g->GetTransform();
        dt->SetLocalPosition(st->LocalPosition());
        dt->SetLocalRotation(st->LocalRotation());
        dt->SetLocalScale(st->LocalScale());
        // The object and its transform are entered separately, since a field may refer to either
        // one.
        map_[src] = g;
        map_[st] = dt;
        for (const auto& c : src->Components()) {
            // The new object already has its own transform, whose values were set above.
            if (c.get() == st || c->IsDestroyPending()) continue;
            const Component& original = *c;
            const ComponentRegistry::Entry* entry = ComponentRegistry::Find(std::type_index(typeid(original)));
            if (!entry) {
                Log::WarningF("[Instantiate]: {} on '{}' is not a registered component; the copy has none.",
                              DisplayTypeName(typeid(original)), src->Name());
                continue;
            }
            // The component is only created here. Its fields wait for CopyFields, because they may
            // refer to an object further down the tree that has no copy yet.
            Component* copy = entry->create(*g);
            copy->SetEnabled(c->Enabled());
            map_[c.get()] = copy;
            pairs_.push_back({entry, c.get(), copy});
        }
        for (Transform* child : children)
            if (!child->GetGameObject()->IsDestroyPending()) Clone(child->GetGameObject(), dt);
        return g;
    }

    // Must run after Clone has returned for the root; with a half-filled map, references inside
    // the tree would still lead to the originals.
    void CopyFields() {
        for (const ComponentPair& p : pairs_) p.entry->copy(*p.src, *p.dst, map_);
    }

private:
    World& world_;
    CloneMap& map_;
    std::vector<ComponentPair> pairs_;
};

}  // namespace

GameObject* InstantiateWithMap(GameObject* original, Transform* parent, CloneMap& map) {
    if (!original || original->IsDestroyPending()) {
        Log::Error("[Instantiate]: the object to copy is null or destroyed.");
        return nullptr;
    }
    World* world = original->GetWorld();
    if (!world) {
        Log::Error("[Instantiate]: the object to copy is not in a world.");
        return nullptr;
    }
    // The batch stays open until fields, pose and name are set, so Awake and OnEnable see the
    // finished copy.
    world->BeginBatch();
    Cloner cloner(*world, map);
    GameObject* root = cloner.Clone(original, parent);
    // Clone copied local values, which are relative to the original's parent. Without a parent,
    // local and world pose are the same, so the world values are written instead.
    if (!parent) {
        const Transform* st = original->GetTransform();
        root->GetTransform()->SetLocalPosition(st->Position());
        root->GetTransform()->SetLocalRotation(st->Rotation());
        root->GetTransform()->SetLocalScale(st->LossyScale());
    }
    cloner.CopyFields();
    root->SetName(original->Name() + "(Clone)");
    world->EndBatch();
    return root;
}

// The map is needed only while copying and is dropped afterwards; callers that want the pairs use
// InstantiateWithMap.
GameObject* Instantiate(GameObject* original, Transform* parent) {
    CloneMap map;
    return InstantiateWithMap(original, parent, map);
}

}  // namespace engine
