/*
 * Turns JSON text into live objects in the current world, for whole scenes and for single
 * templates. Text is parsed into a document, a Builder walks it depth first creating objects,
 * components and children, and references are resolved once everything exists. The first failure
 * is kept in the LoadContext, which the steps check before going on. Everything created is listed,
 * so a failed load is destroyed again before the batch ends, and callers get either the whole
 * result or none of it.
 */
#include "engine/assets/SceneLoader.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <typeindex>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/reflect/AssetDatabase.h"
#include "engine/reflect/Assets.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/reflect/DataErrors.h"
#include "engine/reflect/FieldReader.h"
#include "engine/reflect/LoadContext.h"

namespace engine {

namespace {

using Json = nlohmann::json;

// Children and template instances nest; bad data must not be able to exhaust the stack.
constexpr int kMaxDepth = 64;

// The keys an object and a component may have; a key's index is its slot in the members found.
constexpr std::string_view kObjectKeys[] = {"id",       "name",  "active",     "tag",      "layer",   "position",
                                            "rotation", "scale", "components", "children", "template"};
// The order must match kObjectKeys, since FindMembers stores a member at its key's position:
// "scale" is entry 7 there and kScale is 7 here. A new key goes into both lists at the same place.
enum ObjectKey { kId, kName, kActive, kTag, kLayer, kPosition, kRotation, kScale, kComponents, kChildren, kTemplate };
constexpr std::string_view kComponentKeys[] = {"type", "id", "enabled", "fields"};
// Follows the order of kComponentKeys in the same way.
enum ComponentKey { kType, kComponentId, kEnabled, kFields };

// One pointer per allowed key, null where the key is absent. The pointers lead into the parsed
// document, which has to outlive them.
template <size_t N>
using Members = std::array<const Json*, N>;
using ObjectMembers = Members<std::size(kObjectKeys)>;
using ComponentMembers = Members<std::size(kComponentKeys)>;

// Finds every member of `j` in one pass; fails on the first key not in the list.
template <size_t N>
bool FindMembers(const Json& j, const std::string_view (&keys)[N], Members<N>& found, const std::string& path,
                 LoadContext& ctx, const char* what) {
    found.fill(nullptr);
    // Callers check that `j` is an object first, because key() is not available when iterating an
    // array.
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        size_t k = 0;
        while (k < N && key != keys[k]) ++k;
        // A key that matched nothing leaves k equal to N. For objects N is 11, so a misspelt
        // "postion" ends at 11 and fails the load instead of being ignored.
        if (k < N) {
            found[k] = &*it;
            continue;
        }
        ctx.Fail(JsonPathKey(path, key), fmt::format("unknown key '{}' in {}", key, what));
        return false;
    }
    return true;
}

const Json* Member(const Json& j, const char* key) {
    auto it = j.find(key);
    return it == j.end() ? nullptr : &*it;
}

// Builds objects into the current world; everything it creates is listed so that a failed
// load can take it all back.
class Builder {
public:
    // The list of created objects is the caller's. Builders for nested templates receive the same
    // list, so one rollback covers them all.
    Builder(World& world, LoadContext& ctx, std::vector<Ref<GameObject>>& created)
        : world_(world), ctx_(ctx), created_(created) {}

    GameObject* BuildObject(const Json& j, const std::string& path, Transform* parent, int depth) {
        if (ctx_.Failed()) return nullptr;
        // Roots start at depth 0, so depth 64 is still built and 65 fails. Entering a template
        // counts as one level too.
        if (depth > kMaxDepth) return Fail(path, "objects are nested too deeply");
        if (!j.is_object()) return Fail(path, "expected an object");
        ObjectMembers m;
        if (!FindMembers(j, kObjectKeys, m, path, ctx_, "an object")) return nullptr;
        // With a "template" key the object comes from that file, and the other members are applied
        // on top of it.
        if (m[kTemplate]) return BuildInstance(m, *m[kTemplate], path, parent, depth);

        GameObject* g = world_.CreateGameObject("GameObject", parent);
        // Listed before its members are read, because a failure in any of them must still find
        // this object to destroy.
        created_.emplace_back(g);
        ApplyObject(m, path, g);
        BuildComponents(m, path, g, false);
        BuildChildren(m, path, g, depth);
        return ctx_.Failed() ? nullptr : g;
    }

private:
    // Returns null so that a failing step can record its error and leave in one statement.
    GameObject* Fail(const std::string& path, std::string_view what) {
        ctx_.Fail(path, what);
        return nullptr;
    }

    // The path of `key` below `path`, in a buffer reused by the next call.
    const std::string& At(const std::string& path, std::string_view key) {
        at_.assign(path);
        AppendPathKey(at_, key);
        return at_;
    }

    GameObject* BuildInstance(const ObjectMembers& m, const Json& t, const std::string& path, Transform* parent,
                              int depth) {
        if (!t.is_string()) return Fail(At(path, "template"), "expected a template path");
        const std::string& file = t.get_ref<const std::string&>();
        if (std::string why = AssetDatabase::CheckPath(file); !why.empty())
            return Fail(At(path, "template"), fmt::format("'{}': {}", file, why));
        // Walks from this file out through the files that are including it. If A uses B and B uses
        // A, building B finds A in the chain and stops; without this the two would load each other
        // until the depth limit.
        for (const LoadContext* c = &ctx_; c; c = c->Outer())
            if (c->File() == file) return Fail(At(path, "template"), fmt::format("'{}' contains itself", file));
        std::string error;
        std::shared_ptr<const TemplateData> data = Assets::LoadTemplate(file, error);
        if (!data) return Fail(At(path, "template"), error);

        // The template has its own id space; its references resolve inside it.
        LoadContext inner(file, true, &ctx_);
        Builder builder(world_, inner, created_);
        // The path starts afresh because errors inside are positions in the template's file; the
        // outer error then adds where the instance stands.
        GameObject* g = builder.BuildObject(data->Root(), "/objects/0", parent, depth + 1);
        // Resolved before the instance's own members are applied, so the template's ids are
        // matched only among its own objects.
        if (!inner.Failed()) inner.ResolveRefs();
        if (inner.Failed() || !g) return Fail(At(path, "template"), inner.Error());

        // These run with the outer context: an "id" given here names the template's root in the
        // including file, and references in overriding fields look there as well.
        ApplyObject(m, path, g);
        BuildComponents(m, path, g, true);
        // Adds further children below the template's root; those the template brought along stay
        // as they are.
        BuildChildren(m, path, g, depth);
        return ctx_.Failed() ? nullptr : g;
    }

    // Reads a plain value of member `key`; its path is only built for the error.
    template <class T>
    void Read(const Json& v, T& out, const std::string& path, std::string_view key) {
        // A failure is only recorded, and the caller carries on with its next statement. Code that
        // depends on the value has to ask ctx_.Failed() first.
        if (std::string why = field_detail::ReadPlain(v, out); !why.empty()) ctx_.Fail(At(path, key), why);
    }

    // Touches only what the data names. A template instance therefore keeps the template's values
    // for all other members, and a new object keeps its defaults.
    void ApplyObject(const ObjectMembers& m, const std::string& path, GameObject* g) {
        if (const Json* v = m[kId]) {
            int64_t id = 0;
            if (!field_detail::ReadInt64(*v, id)) return ctx_.Fail(At(path, "id"), "expected an integer id");
            if (!ctx_.AddId(id, g, At(path, "id"))) return;
        }
        if (const Json* v = m[kName]) {
            std::string name;
            Read(*v, name, path, "name");
            g->SetName(std::move(name));
        }
        if (const Json* v = m[kActive]) {
            bool active = true;
            Read(*v, active, path, "active");
            g->SetActive(active);
        }
        if (const Json* v = m[kTag]) {
            std::string tag;
            Read(*v, tag, path, "tag");
            g->SetTag(std::move(tag));
        }
        if (const Json* v = m[kLayer]) {
            int32_t layer = 0;
            Read(*v, layer, path, "layer");
            // The range is tested only after a successful read, so a value of the wrong type is
            // not reported as a bad range as well.
            if (!ctx_.Failed() && (layer < 0 || layer > 31)) return ctx_.Fail(At(path, "layer"), "a layer is 0..31");
            g->SetLayer(layer);
        }
        Transform* tr = g->GetTransform();
        if (const Json* v = m[kPosition]) {
            Vector3 p = tr->LocalPosition();
            Read(*v, p, path, "position");
            tr->SetLocalPosition(p);
        }
        if (const Json* v = m[kRotation]) {
            Quaternion q = tr->LocalRotation();
            Read(*v, q, path, "rotation");
            tr->SetLocalRotation(q);
        }
        if (const Json* v = m[kScale]) {
            Vector3 s = tr->LocalScale();
            Read(*v, s, path, "scale");
            tr->SetLocalScale(s);
        }
    }

    void BuildComponents(const ObjectMembers& m, const std::string& path, GameObject* g, bool overrideExisting) {
        const Json* list = m[kComponents];
        if (!list || ctx_.Failed()) return;
        // Components hold no objects, so one buffer serves every list of this builder.
        std::string& at = componentPath_;
        at.assign(path);
        AppendPathKey(at, "components");
        if (!list->is_array()) return ctx_.Fail(at, "expected an array of components");
        // On a template instance the n-th entry of a type overrides the root's n-th component
        // of that type, so no component is read twice (its pending references would dangle).
        std::vector<Component*> overridden;
        const size_t listLength = at.size();
        for (size_t i = 0; i < list->size() && !ctx_.Failed(); ++i) {
            // Cuts the previous index off again, so the path returns to the list's own path before
            // the next index is added.
            at.resize(listLength);
            AppendPathIndex(at, i);
            // A null list tells BuildComponent to create a new component every time, which is
            // right for an object that has just been made.
            BuildComponent((*list)[i], at, fieldsPath_, g, overrideExisting ? &overridden : nullptr);
        }
    }

    void BuildComponent(const Json& j, const std::string& path, std::string& fpath, GameObject* g,
                        std::vector<Component*>* overridden) {
        if (!j.is_object()) return ctx_.Fail(path, "expected a component object");
        ComponentMembers m;
        if (!FindMembers(j, kComponentKeys, m, path, ctx_, "a component")) return;
        const Json* type = m[kType];
        if (!type) return ctx_.Fail(At(path, "type"), "missing component type");
        if (!type->is_string()) return ctx_.Fail(At(path, "type"), "expected a component type name");
        const std::string& typeName = type->get_ref<const std::string&>();
        if (typeName == "Transform")
            return ctx_.Fail(At(path, "type"),
                             "the transform is built in: set position, rotation and scale on the object");
        const ComponentRegistry::Entry* entry = ComponentRegistry::Find(typeName);
        if (!entry) return ctx_.Fail(At(path, "type"), fmt::format("unknown component type '{}'", typeName));

        Component* c = nullptr;
        if (overridden) {
            for (const auto& existing : g->Components()) {
                const Component& candidate = *existing;
                // Compares the exact run-time type, so a component of a derived class is not taken
                // for its base. Those already in the list are passed over, which lets a second
                // entry of a type reach the second component.
                if (std::type_index(typeid(candidate)) == entry->type && !candidate.IsDestroyPending() &&
                    std::find(overridden->begin(), overridden->end(), existing.get()) == overridden->end()) {
                    c = existing.get();
                    break;
                }
            }
        }
        // If the root has one AudioSource and the instance lists two, the first entry changes the
        // existing one and the second creates another.
        if (!c) c = entry->create(*g);
        // New components are noted too; otherwise a third entry of the type would find the one
        // just created and read into it again.
        if (overridden) overridden->push_back(c);

        if (const Json* v = m[kComponentId]) {
            int64_t id = 0;
            if (!field_detail::ReadInt64(*v, id)) return ctx_.Fail(At(path, "id"), "expected an integer id");
            // Components and objects register through the same AddId, so they share one id space
            // within a file.
            if (!ctx_.AddId(id, c, At(path, "id"))) return;
        }
        if (const Json* v = m[kEnabled]) {
            bool enabled = true;
            Read(*v, enabled, path, "enabled");
            c->SetEnabled(enabled);
        }
        if (const Json* v = m[kFields]) {
            fpath.assign(path);
            AppendPathKey(fpath, "fields");
            if (!v->is_object()) return ctx_.Fail(fpath, "expected an object of fields");
            const Component& target = *c;
            FieldReader reader(*v, fpath, ctx_, entry->name, typeid(target));
            entry->read(*c, reader);
            reader.Finish();
        }
    }

    void BuildChildren(const ObjectMembers& m, const std::string& path, GameObject* g, int depth) {
        const Json* list = m[kChildren];
        if (!list || ctx_.Failed()) return;
        // A local string, unlike the component path: BuildObject comes back into this method for
        // grandchildren, and a shared buffer would be overwritten while this loop still uses it.
        std::string at = JsonPathKey(path, "children");
        if (!list->is_array()) return ctx_.Fail(at, "expected an array of objects");
        const size_t listLength = at.size();
        for (size_t i = 0; i < list->size() && !ctx_.Failed(); ++i) {
            at.resize(listLength);
            AppendPathIndex(at, i);
            // The returned pointer is not needed, since a failure shows in the context and ends
            // the loop.
            BuildObject((*list)[i], at, g->GetTransform(), depth + 1);
        }
    }

    World& world_;
    LoadContext& ctx_;
    std::vector<Ref<GameObject>>& created_;
    // Kept apart from the two buffers below, because At writes here while its `path` argument may
    // refer to componentPath_.
    std::string at_;
    std::string componentPath_, fieldsPath_;  // reused by every component
};

void TakeBack(World& world, std::vector<Ref<GameObject>>& created) {
    // Parents are listed before their children, so going backwards destroys children first. An
    // object that is already gone gives null and is skipped.
    for (auto it = created.rbegin(); it != created.rend(); ++it)
        if (GameObject* g = it->Get()) world.DestroyImmediate(g);
    created.clear();
}

SceneLoadResult Failed(std::string line) {
    Log::Error(line);
    DataErrors::Report(line);
    SceneLoadResult r;
    // Moved only now, after the log and the error report have both read the line.
    r.error = std::move(line);
    return r;
}

}  // namespace

bool SceneLoader::Parse(std::string_view text, std::string_view fileName, Json& document, std::string& error) {
    std::string what;
    if (!ParseJsonText(text, document, what)) {
        error = fmt::format("{}: /: {}", fileName, what);
        return false;
    }
    return true;
}

SceneLoadResult SceneLoader::LoadFromText(std::string_view text, std::string_view fileName,
                                          const SceneLoadOptions& options) {
    Json document;
    std::string error;
    if (!Parse(text, fileName, document, error)) return Failed(std::move(error));
    return Build(document, fileName, options);
}

SceneLoadResult SceneLoader::LoadFile(std::string_view path, const SceneLoadOptions& options) {
    std::string text, error;
    if (!AssetDatabase::ReadText(path, text, error)) return Failed(fmt::format("{}: /: {}", path, error));
    return LoadFromText(text, path, options);
}

SceneLoadResult SceneLoader::Build(const Json& document, std::string_view fileName, const SceneLoadOptions& options) {
    World* world = World::Current();
    if (!world) return Failed(fmt::format("{}: /: no world to load into", fileName));
    LoadContext ctx{std::string(fileName), true};
    // Stays null for a document that is not an object, so the checks below must test the
    // document's kind first to give the right message.
    const Json* objects = document.is_object() ? Member(document, "objects") : nullptr;
    if (!document.is_object()) ctx.Fail("", "expected an object with an \"objects\" array");
    else if (!objects) ctx.Fail("/objects", "missing");
    else if (!objects->is_array()) ctx.Fail("/objects", "expected an array of objects");
    else
        for (auto it = document.begin(); it != document.end(); ++it)
            if (it.key() != "objects") {
                ctx.Fail(JsonPathKey("", it.key()), fmt::format("unknown key '{}' in a scene file", it.key()));
                break;
            }
    if (ctx.Failed()) return Failed(ctx.Error());

    // The templates and assets the scene names are read and parsed on other threads while it builds.
    ParsedAhead ahead(document);
    std::vector<Ref<GameObject>> created;
    // Awake and OnEnable wait for EndBatch, so each exit below has to close the batch.
    world->BeginBatch();
    Builder builder(*world, ctx, created);
    for (size_t i = 0; i < objects->size() && !ctx.Failed(); ++i)
        builder.BuildObject((*objects)[i], JsonPathIndex("/objects", i), options.parent, 0);
    // Waits until all objects are built, so an early object may refer to a later one.
    if (!ctx.Failed()) ctx.ResolveRefs();
    if (ctx.Failed()) {
        // Done while the batch is still open, so objects of a failed load are gone before their
        // Awake could run.
        TakeBack(*world, created);
        world->EndBatch();
        return Failed(ctx.Error());
    }
    SceneLoadResult result;
    result.ok = true;
    // The list also holds children and the contents of templates. Only objects directly below the
    // requested parent count as roots: for A with child B, then C, the result is A and C.
    for (auto& ref : created)
        if (GameObject* g = ref.Get(); g && g->GetTransform()->Parent() == options.parent) result.roots.push_back(g);
    // The last moment to change the new objects before their components wake up.
    if (options.beforeAwake) options.beforeAwake(result.roots);
    world->EndBatch();
    return result;
}

// Builds one object tree with the same steps and the same rollback as a scene, but the errors are
// logged here and the caller only sees null.
GameObject* SceneLoader::BuildTemplate(const TemplateData& data, Transform* parent, bool cloneName) {
    World* world = World::Current();
    if (!world) {
        Log::ErrorF("{}: /: no world to instantiate into", data.path);
        return nullptr;
    }
    LoadContext ctx{data.path, true};
    std::vector<Ref<GameObject>> created;
    world->BeginBatch();
    Builder builder(*world, ctx, created);
    GameObject* root = builder.BuildObject(data.Root(), "/objects/0", parent, 0);
    if (!ctx.Failed()) ctx.ResolveRefs();
    if (ctx.Failed() || !root) {
        TakeBack(*world, created);
        world->EndBatch();
        Log::Error(ctx.Error());
        DataErrors::Report(ctx.Error());
        return nullptr;
    }
    // Renamed inside the batch, so Awake already sees the final name.
    if (cloneName) root->SetName(root->Name() + "(Clone)");
    world->EndBatch();
    return root;
}

std::shared_ptr<const TemplateData> SceneLoader::ReadTemplate(std::string_view path, std::string& error) {
    return TemplateData::Read(path, error);
}

}  // namespace engine
