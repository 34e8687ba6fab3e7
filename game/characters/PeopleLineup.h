#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/reflect/DataAsset.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace Brightwell::HarborFalcon {

// Every kind of person in the port, by the template the game makes it from: the reference
// sheet draws them side by side and the silhouette check compares them pair by pair.
class PeopleLineup : public engine::DataAsset {
public:
    static constexpr const char* PATH = "people/Lineup.json";

    struct Kind {
        std::string name;
        std::string role;          // "player" for the skins, else the person's job
        std::string templatePath;  // made whole; only what it draws is kept
        template <class V>
        void Fields(V& v) {
            v("name", name);
            v("role", role);
            v("template", templatePath);
        }
    };
    std::vector<Kind> kinds;

    template <class V>
    void Fields(V& v) {
        v("kinds", kinds);
    }

    // What a kind looks like standing at `at`, facing the game's camera: the template is made,
    // its meshes are copied as they are drawn into plain objects under the returned root, and
    // the template (its behaviours with it) is gone again at once. Null when it cannot be made.
    static engine::GameObject* Stand(engine::World& world, const Kind& kind, engine::Vector3 at);
};

}  // namespace Brightwell::HarborFalcon
