#pragma once

#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// A parsed template file, shared by every TemplateRef to the same path. Its objects are built
// by SceneLoader::BuildTemplate; reading the file needs nothing of the scene, so the template
// cache (Assets) reads it here.
struct TemplateData {
    std::string path;
    nlohmann::json document;
    const nlohmann::json& Root() const { return document.find("objects")->front(); }

    // Reads and checks a template file below the data folder: one "objects" array with exactly
    // one root object. No log; on failure nullptr and `error` holds the complete line.
    static std::shared_ptr<const TemplateData> Read(std::string_view path, std::string& error);
};

}  // namespace engine
