#pragma once

#include <memory>
#include <string>
#include <utility>

namespace engine {

class DataAsset;
struct TemplateData;

// A field that names a data asset by path; the asset is loaded (through the cache) when the
// object holding the field is read. JSON: {"asset": "databases/Items.json"} or null.
template <class T>
class AssetRef {
public:
    AssetRef() = default;
    AssetRef(std::string path, std::shared_ptr<T> asset) : path_(std::move(path)), asset_(std::move(asset)) {}

    const std::string& Path() const { return path_; }
    T* Get() const { return asset_.get(); }
    const std::shared_ptr<T>& Shared() const { return asset_; }
    T* operator->() const { return asset_.get(); }
    T& operator*() const { return *asset_; }
    explicit operator bool() const { return asset_ != nullptr; }
    bool operator==(std::nullptr_t) const { return asset_ == nullptr; }

private:
    std::string path_;
    std::shared_ptr<T> asset_;
};

// A field that names a template (an object tree) by path, for Instantiate. The file is read
// and cached when the holding object is read; its objects are built on each Instantiate.
// JSON: {"template": "templates/Crate.json"} or null.
class TemplateRef {
public:
    TemplateRef() = default;
    TemplateRef(std::string path, std::shared_ptr<const TemplateData> data)
        : path_(std::move(path)), data_(std::move(data)) {}
    // Reads the template now (cached); an empty ref and one logged error on failure.
    static TemplateRef Load(std::string_view path);

    const std::string& Path() const { return path_; }
    const std::shared_ptr<const TemplateData>& Data() const { return data_; }
    explicit operator bool() const { return data_ != nullptr; }
    bool operator==(std::nullptr_t) const { return data_ == nullptr; }

private:
    std::string path_;
    std::shared_ptr<const TemplateData> data_;
};

}  // namespace engine
