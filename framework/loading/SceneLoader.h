#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"

namespace Brightwell {

class Initialiser;

// The framework's scene switcher on the initialiser's object. This version keeps the current
// and previous scene names and switches without the fade panel and scene events, which come
// with the scene loader itself.
class SceneLoader final : public engine::Component {
public:
    // Set-up by the scene-loader module; a non-empty first scene is loaded at once.
    void InitModule(Initialiser& initialiser, const std::string& firstScene);

    // Switches to a scene (replacing the current one); an unknown name is logged and ignored.
    void LoadScene(const std::string& sceneName, bool transition);

    static SceneLoader* Instance();
    static const std::string& CurrentScene();
    const std::string& PrevScene() const { return prevScene_; }

    static void ResetState();

private:
    std::string prevScene_;
};

}  // namespace Brightwell
