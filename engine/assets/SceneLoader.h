#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/reflect/TemplateData.h"

namespace engine {

class GameObject;
class Transform;

// Scene and template files (docs/data-format.md has the long version).
//
//   { "objects": [ <object>, ... ] }            a template file has exactly one object
//
//   <object> = {
//     "id": 7,                                  local id, unique in the file (objects and
//                                               components share the id space); optional
//     "name": "Crate", "active": true, "tag": "Untagged", "layer": 0,
//     "position": [x, y, z],                    local to the parent
//     "rotation": [x, y, z] (Euler degrees) or [x, y, z, w],
//     "scale": [x, y, z],
//     "components": [ { "type": "Mover", "id": 8, "enabled": true, "fields": { ... } } ],
//     "children": [ <object>, ... ]
//   }
//
// An object may instead be a template instance: "template": "templates/X.json" plus any of
// id, name, active, tag, layer, position, rotation, scale (replacing the template root's),
// "components" (an entry whose type the root already has overrides that component's fields;
// any other entry adds a component) and "children" (added below the root).
//
// Field values: numbers, strings, booleans, enum names or values, arrays for vectors, colours
// ([r,g,b(,a)] or "#RRGGBB(AA)") and rotations, arrays for lists, objects for records,
// {"ref": id} for objects/components in the same file, {"asset": "path"} for data assets,
// {"template": "path"} for templates. Every path is relative to the data folder.
//
// References are resolved after the whole file is read, so they may point forwards. Objects
// are built inside World::BeginBatch/EndBatch: Awake and OnEnable see fields and references set.
// A failed load creates nothing and logs exactly one error:
//   "<file>: <JSON pointer, e.g. /objects/0/components/1/fields/speed>: <what is wrong>".

struct SceneLoadOptions {
    // Top-level objects go below this transform instead of into the active scene.
    Transform* parent = nullptr;
    // After every object exists with its fields and references set, before any Awake.
    std::function<void(const std::vector<GameObject*>& roots)> beforeAwake;
};

struct SceneLoadResult {
    bool ok = false;
    std::vector<GameObject*> roots;  // the top-level objects made
    std::string error;               // the logged line when not ok
};

// Builds objects from scene and template files into World::Current().
class SceneLoader {
public:
    // `fileName` is only used in error messages.
    static SceneLoadResult LoadFromText(std::string_view text, std::string_view fileName,
                                        const SceneLoadOptions& options = {});
    // A path below the data folder.
    static SceneLoadResult LoadFile(std::string_view path, const SceneLoadOptions& options = {});

    // The two halves of a load, for loading over several frames. Parse logs nothing; on
    // failure `error` holds the line to log.
    static bool Parse(std::string_view text, std::string_view fileName, nlohmann::json& document, std::string& error);
    static SceneLoadResult Build(const nlohmann::json& document, std::string_view fileName,
                                 const SceneLoadOptions& options = {});

    // One instance of a template; nullptr and one logged error on failure. `cloneName` appends
    // "(Clone)" to the root's name, as run-time instances are named.
    static GameObject* BuildTemplate(const TemplateData& data, Transform* parent, bool cloneName);

    // Reads and checks a template file (no log); the same as TemplateData::Read.
    static std::shared_ptr<const TemplateData> ReadTemplate(std::string_view path, std::string& error);
};

}  // namespace engine
