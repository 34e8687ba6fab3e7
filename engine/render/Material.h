#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/reflect/DataAsset.h"
#include "engine/render/Shader.h"

namespace engine {

// One named property value as authored: {"name": "_Glossiness", "value": 0.5}.
template <class T>
struct MaterialProperty {
    std::string name;
    T value{};

    // The key of the name, hashed once; entries set by key alone carry no name.
    int Id() const {
        if (!hashed_) {
            id_ = Shader::PropertyToID(name);
            hashed_ = true;
        }
        return id_;
    }
    static MaterialProperty ById(int id, T value) {
        MaterialProperty p;
        p.value = value;
        p.id_ = id;
        p.hashed_ = true;
        return p;
    }

    template <class V>
    void Fields(V& v) {
        v("name", name);
        v("value", value);
    }

private:
    mutable int id_ = 0;
    mutable bool hashed_ = false;
};

// A material shared by every renderer that names it: a main colour, an emission colour and a
// few more colour, float and vector properties by key (Shader::PropertyToID). A data asset, so
// one file is one shared instance:
//   {"type": "Material", "fields": {"color": "#3080FF", "emission": [0, 0, 0, 1],
//                                   "floats": [{"name": "_Glossiness", "value": 0.4}]}}
class Material : public DataAsset {
public:
    static int ColorId() {
        static const int id = Shader::PropertyToID("_Color");
        return id;
    }
    static int EmissionColorId() {
        static const int id = Shader::PropertyToID("_EmissionColor");
        return id;
    }
    // The properties the renderer reads besides the two colours: the width of the outline
    // drawn round the mesh in world units (none when 0 or missing), its colour, and how shiny
    // the surface is (0 matte to 1).
    static int OutlineWidthId() {
        static const int id = Shader::PropertyToID("_OutlineWidth");
        return id;
    }
    static int OutlineColorId() {
        static const int id = Shader::PropertyToID("_OutlineColor");
        return id;
    }
    // How much brighter the surface is right by the player ("_Player_Position"), fading out
    // over a few metres (0 or missing: not at all).
    static int NearPlayerGlowId() {
        static const int id = Shader::PropertyToID("_NearPlayerGlow");
        return id;
    }
    static int GlossinessId() {
        static const int id = Shader::PropertyToID("_Glossiness");
        return id;
    }

    Color MainColor() const { return color_; }
    void SetMainColor(Color c) { color_ = c; }
    Color Emission() const { return emission_; }
    void SetEmission(Color c) { emission_ = c; }

    // A property the material does not hold reads as zero (a clear colour).
    Color GetColor(int id) const;
    void SetColor(int id, Color value);
    float GetFloat(int id) const;
    void SetFloat(int id, float value);
    Vector4 GetVector(int id) const;
    void SetVector(int id, Vector4 value);
    bool HasColor(int id) const;
    bool HasFloat(int id) const;
    bool HasVector(int id) const;
    bool HasProperty(int id) const { return HasColor(id) || HasFloat(id) || HasVector(id); }

    Color GetColor(std::string_view name) const { return GetColor(Shader::PropertyToID(name)); }
    void SetColor(std::string_view name, Color value) { SetColor(Shader::PropertyToID(name), value); }
    float GetFloat(std::string_view name) const { return GetFloat(Shader::PropertyToID(name)); }
    void SetFloat(std::string_view name, float value) { SetFloat(Shader::PropertyToID(name), value); }
    Vector4 GetVector(std::string_view name) const { return GetVector(Shader::PropertyToID(name)); }
    void SetVector(std::string_view name, Vector4 value) { SetVector(Shader::PropertyToID(name), value); }

    // The main texture by name and the shader keywords switched on. Kept for the recolouring
    // presets; the renderer draws flat colours and reads neither yet.
    const std::string& MainTexture() const { return mainTexture_; }
    void SetMainTexture(std::string texture) { mainTexture_ = std::move(texture); }
    void EnableKeyword(std::string_view keyword) {
        if (!IsKeywordEnabled(keyword)) keywords_.emplace_back(keyword);
    }
    bool IsKeywordEnabled(std::string_view keyword) const {
        for (const std::string& k : keywords_)
            if (k == keyword) return true;
        return false;
    }

    template <class V>
    void Fields(V& v) {
        v("color", color_);
        v("emission", emission_);
        v("colors", colors_);
        v("floats", floats_);
        v("vectors", vectors_);
        v("mainTexture", mainTexture_);
        v("keywords", keywords_);
    }

private:
    Color color_ = Color::White();
    Color emission_ = Color::Black();
    std::vector<MaterialProperty<Color>> colors_;
    std::vector<MaterialProperty<float>> floats_;
    std::vector<MaterialProperty<Vector4>> vectors_;
    std::string mainTexture_;
    std::vector<std::string> keywords_;
};

}  // namespace engine
