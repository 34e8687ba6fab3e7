/*
 * Holds the data for recolouring a scene: an asset lists the presets and the named groups, each
 * preset carries one entry per thing to recolour, and reference types name the scene objects and
 * materials that receive them. ColorsModuleController keeps the references and walks them beside
 * the chosen preset's entries, pairing the two by position. Group identifiers travel with both
 * sides but play no part in that pairing. Each type lists its fields to a visitor through a Fields
 * template, base fields first.
 */
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/reflect/AssetRef.h"
#include "engine/reflect/DataAsset.h"
#include "engine/reflect/EnumNames.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"

namespace Brightwell {

// The kinds of things a colour preset recolours.
enum class GroupType : int { Material = 0, UIImage = 1, Textures = 2 };

// One named group of a kind, with the identifier that keeps presets and references aligned.
class ConfigurationElement {
public:
    std::string name;
    // Stored exactly as given: SetUUID checks neither for an empty string nor for a duplicate, so
    // keeping identifiers distinct within a list is up to the caller.
    std::string uuid;

    const std::string& Name() const { return name; }
    void SetName(std::string n) { name = std::move(n); }
    const std::string& UUID() const { return uuid; }
    void SetUUID(std::string u) { uuid = std::move(u); }

    template <class V>
    void Fields(V& v) {
        v("name", name);
        v("uuid", uuid);
    }
};

// What a preset recolours, by group.
class Reference {
public:
    Reference() = default;
    // Sets only the group; the object or material that a derived reference points at starts out at
    // its default and has to be assigned separately.
    explicit Reference(std::string group) : groupUUID(std::move(group)) {}
    const std::string& GroupUUID() const { return groupUUID; }

    std::string groupUUID;

    // A member template can't be virtual, so each derived type hides this one with its own and
    // calls it explicitly. Visiting a derived object through a Reference& would reach groupUUID
    // alone and miss the target.
    template <class V>
    void Fields(V& v) {
        v("groupUUID", groupUUID);
    }
};

// A renderer whose shared material takes the preset's colours.
class MaterialReference : public Reference {
public:
    using Reference::Reference;
    engine::Ref<engine::MeshRenderer> meshRenderer;

    // May return null, which SelectPreset treats as an entry to skip with a warning.
    engine::MeshRenderer* MeshRenderer() const { return meshRenderer.Get(); }
    void SetMeshRenderer(engine::MeshRenderer* r) { meshRenderer = r; }

    template <class V>
    void Fields(V& v) {
        Reference::Fields(v);
        v("meshRenderer", meshRenderer);
    }
};

class UIImageReference : public Reference {
public:
    using Reference::Reference;
    engine::Ref<engine::Image> image;

    template <class V>
    void Fields(V& v) {
        Reference::Fields(v);
        v("image", image);
    }
};

// A material whose main texture the preset replaces.
class TextureReference : public Reference {
public:
    using Reference::Reference;
    // Points at the material itself rather than at a renderer, so a texture can be replaced
    // without naming any object that uses it.
    engine::AssetRef<engine::Material> material;

    engine::Material* Material() const { return material.Get(); }
    void SetMaterial(engine::AssetRef<engine::Material> m) { material = std::move(m); }

    template <class V>
    void Fields(V& v) {
        Reference::Fields(v);
        v("material", material);
    }
};

class PresetItem {
public:
    // Not consulted when a preset is applied: a wrong group here raises no warning, and the entry
    // still goes to the reference at the same position.
    std::string groupUUID;
    const std::string& GroupUUID() const { return groupUUID; }

    template <class V>
    void Fields(V& v) {
        v("groupUUID", groupUUID);
    }
};

class MaterialPresetItem : public PresetItem {
public:
    engine::Color albedoColor = engine::Color::White();
    // Gates emissionColor: while this is false, SelectPreset doesn't read that colour. The
    // spelling is also the key given to the visitor, so the member and the key are separate places
    // to change.
    bool isEmisionEnabled = false;
    engine::Color emissionColor = engine::Color::Black();

    engine::Color AlbedoColor() const { return albedoColor; }
    bool IsEmisionEnabled() const { return isEmisionEnabled; }
    engine::Color EmissionColor() const { return emissionColor; }

    template <class V>
    void Fields(V& v) {
        PresetItem::Fields(v);
        v("albedoColor", albedoColor);
        v("isEmisionEnabled", isEmisionEnabled);
        v("emissionColor", emissionColor);
    }
};

// SelectPreset doesn't apply these entries, but its event hands listeners the whole preset, so a
// listener can read the colours from there.
class UIImagePresetItem : public PresetItem {
public:
    engine::Color color = engine::Color::White();
    engine::Color Color() const { return color; }

    template <class V>
    void Fields(V& v) {
        PresetItem::Fields(v);
        v("color", color);
    }
};

class TexturePresetItem : public PresetItem {
public:
    // A string, not a loaded texture; it is handed unchanged to the material's SetMainTexture.
    std::string texture;
    const std::string& Texture() const { return texture; }

    template <class V>
    void Fields(V& v) {
        PresetItem::Fields(v);
        v("texture", texture);
    }
};

// One look: entries index-aligned with the controller's references of the same kind.
class ColorsPreset {
public:
    std::string name;
    // Entry 2 here goes to the controller's materialReferences[2], so inserting or reordering on
    // one side alone shifts colours onto other materials. With three references and two entries,
    // the third reference is skipped; surplus entries are ignored.
    std::vector<MaterialPresetItem> materialPresetItems;
    std::vector<UIImagePresetItem> uIImagePresetItems;
    std::vector<TexturePresetItem> texturePresetItems;

    const std::vector<MaterialPresetItem>& MaterialPresetItems() const { return materialPresetItems; }
    const std::vector<UIImagePresetItem>& UIImagePresetItems() const { return uIImagePresetItems; }
    const std::vector<TexturePresetItem>& TexturePresetItems() const { return texturePresetItems; }

    template <class V>
    void Fields(V& v) {
        v("name", name);
        v("materialPresetItems", materialPresetItems);
        v("uIImagePresetItems", uIImagePresetItems);
        v("texturePresetItems", texturePresetItems);
    }
};

class ColorPresetsDatabase final : public engine::DataAsset {
public:
    // The order matters, since levels choose by position: with four presets, level 6 gives index 6
    // % 4 = 2. Adding or removing a preset changes which look many levels get.
    std::vector<ColorsPreset> presets;
    std::vector<ConfigurationElement> materialGroups;
    std::vector<ConfigurationElement> uiImageGroups;
    std::vector<ConfigurationElement> textureGroups;

    // The list accessors return references into this asset, not copies, so a reference to an
    // element must not be kept across a change to its list.
    const std::vector<ColorsPreset>& Presets() const { return presets; }
    const std::vector<ConfigurationElement>& MaterialGroups() const { return materialGroups; }
    const std::vector<ConfigurationElement>& UiImageGroups() const { return uiImageGroups; }
    const std::vector<ConfigurationElement>& TextureGroups() const { return textureGroups; }

    template <class V>
    void Fields(V& v) {
        v("presets", presets);
        v("materialGroups", materialGroups);
        v("uiImageGroups", uiImageGroups);
        v("textureGroups", textureGroups);
    }
};

}  // namespace Brightwell

// Stands outside the namespace, hence the fully qualified names. An enumerator added to GroupType
// needs its own pair here to have a name.
ENGINE_ENUM_NAMES(Brightwell::GroupType, {Brightwell::GroupType::Material, "Material"},
                  {Brightwell::GroupType::UIImage, "UIImage"}, {Brightwell::GroupType::Textures, "Textures"})
