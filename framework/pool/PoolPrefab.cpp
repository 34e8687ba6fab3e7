#include "framework/pool/PoolPrefab.h"

#include "engine/assets/Instantiate.h"
#include "engine/assets/SceneLoader.h"

namespace Brightwell {

engine::GameObject* PoolPrefab::Instantiate(engine::Transform* parent) const {
    if (engine::GameObject* live = object.Get()) return engine::Instantiate(live, parent);
    if (templateRef) return engine::Instantiate(templateRef, parent);
    return nullptr;
}

std::string PoolPrefab::Name() const {
    if (engine::GameObject* live = object.Get()) return live->Name();
    if (const auto& data = templateRef.Data()) {
        const nlohmann::json& root = data->Root();
        if (auto it = root.find("name"); it != root.end() && it->is_string()) return it->get<std::string>();
        // A root without a name of its own: name it after the file, as the file is named.
        std::string path = data->path;
        if (auto slash = path.find_last_of('/'); slash != std::string::npos) path = path.substr(slash + 1);
        if (auto dot = path.find_last_of('.'); dot != std::string::npos) path = path.substr(0, dot);
        return path;
    }
    return {};
}

}  // namespace Brightwell
