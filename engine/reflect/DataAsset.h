#pragma once

#include <string>

namespace engine {

// Base of typed records kept in their own JSON files (databases, settings). A subclass declares
// `template <class V> void Fields(V& v)` and is registered with DataAssetRegistry::Register<T>.
// File format: {"type": "TypeName", "fields": {...}}.
class DataAsset {
public:
    virtual ~DataAsset() = default;

    // The file name without folder and extension, e.g. "Items" for "databases/Items.json".
    const std::string& Name() const { return name_; }
    // The path below the data folder it was loaded from.
    const std::string& Path() const { return path_; }

private:
    friend class Assets;
    std::string name_;
    std::string path_;
};

}  // namespace engine
