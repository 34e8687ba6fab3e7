/*
 * Reads a template file and checks its outer shape, leaving the objects themselves unbuilt, so
 * that a TemplateData returned from here always has the single element Root() takes without
 * checking.
 */
#include "engine/reflect/TemplateData.h"

#include <fmt/format.h>

#include "engine/reflect/Assets.h"
#include "engine/reflect/LoadContext.h"

namespace engine {

std::shared_ptr<const TemplateData> TemplateData::Read(std::string_view path, std::string& error) {
    auto data = std::make_shared<TemplateData>();
    data->path = std::string(path);
    if (std::string why; !ReadJsonFile(path, data->document, why)) {
        error = fmt::format("{}: /: {}", path, why);
        return nullptr;
    }
    const nlohmann::json& doc = data->document;
    const nlohmann::json* objects = nullptr;
    if (doc.is_object())
        if (auto it = doc.find("objects"); it != doc.end()) objects = &*it;
    // An empty what means the file passed. The non-object case is tested first because objects is
    // null there too and would otherwise be reported as "missing".
    std::string where = "/objects", what;
    if (!doc.is_object()) where = "/", what = "expected an object with an \"objects\" array";
    else if (!objects) what = "missing";
    else if (!objects->is_array() || objects->size() != 1) what = "a template has exactly one root object";
    else if (doc.size() != 1) where = "/", what = "a template file has only an \"objects\" array";
    if (!what.empty()) {
        error = fmt::format("{}: {}: {}", path, where, what);
        return nullptr;
    }
    return data;
}

}  // namespace engine
