#pragma once

#include <memory>

#include "engine/core/Math.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "framework/tween/cases/TweenCaseFunction.h"

// Cases of world-space drawing: sprites, text meshes, materials, property blocks and cameras.
namespace Brightwell {

namespace tween_access {

using TextMeshFontSize = FontSizeOf<engine::TextMesh, int>;
struct OrthographicSize {
    static float Get(const engine::Camera& c) { return c.OrthographicSize(); }
    static void Set(engine::Camera& c, float v) { c.SetOrthographicSize(v); }
};
struct FieldOfView {
    static float Get(const engine::Camera& c) { return c.FieldOfView(); }
    static void Set(engine::Camera& c, float v) { c.SetFieldOfView(v); }
};

}  // namespace tween_access

BRIGHTWELL_TWEEN_PROPERTY_CASE(TweenCaseSpriteRendererColor, engine::SpriteRenderer, engine::Color,
                               tween_access::ColorOf<engine::SpriteRenderer>)
BRIGHTWELL_TWEEN_PROPERTY_CASE(TweenCaseSpriteRendererFade, engine::SpriteRenderer, float,
                               tween_access::AlphaOf<engine::SpriteRenderer>)
BRIGHTWELL_TWEEN_PROPERTY_CASE(TweenCaseTextMeshColor, engine::TextMesh, engine::Color,
                               tween_access::ColorOf<engine::TextMesh>)
BRIGHTWELL_TWEEN_PROPERTY_CASE(TweenCaseTextMeshFade, engine::TextMesh, float, tween_access::AlphaOf<engine::TextMesh>)
BRIGHTWELL_TWEEN_PROPERTY_CASE(TweenCaseTextMeshFontSize, engine::TextMesh, int, tween_access::TextMeshFontSize)
BRIGHTWELL_TWEEN_PROPERTY_CASE(TweenCaseCameraSize, engine::Camera, float, tween_access::OrthographicSize)
BRIGHTWELL_TWEEN_PROPERTY_CASE(TweenCaseCameraFOV, engine::Camera, float, tween_access::FieldOfView)

// A colour property of a shared material, by key. The material is shared by its renderers, so
// the case keeps it alive and never stops early.
class TweenCaseMaterialColor final : public TweenCaseFunction<engine::Material, engine::Color> {
public:
    TweenCaseMaterialColor(std::shared_ptr<engine::Material> tweenObject, int colorID, engine::Color resultValue);

    int colorID;

    bool Validate() override { return true; }
    void Invoke(float deltaTime) override;
    void DefaultComplete() override;
};

class TweenCaseMaterialFloat final : public TweenCaseFunction<engine::Material, float> {
public:
    TweenCaseMaterialFloat(std::shared_ptr<engine::Material> tweenObject, int floatID, float resultValue);

    int floatID;

    bool Validate() override { return true; }
    void Invoke(float deltaTime) override;
    void DefaultComplete() override;
};

// A colour override of one renderer: each pass the renderer's block is read, the colour set and
// the block written back, so other overrides on the same renderer survive. Starts from what the
// renderer shows now: its override when it has one, else its material's value.
class TweenCasePropertyBlockColor final : public TweenCaseFunction<engine::Renderer, engine::Color> {
public:
    TweenCasePropertyBlockColor(engine::Renderer* tweenObject,
                                const engine::MaterialPropertyBlock& materialPropertyBlock, int colorID,
                                engine::Color resultValue);

    engine::MaterialPropertyBlock materialPropertyBlock;
    int colorID;

    void Invoke(float deltaTime) override;
    void DefaultComplete() override;

private:
    void Apply(engine::Color value);
};

class TweenCasePropertyBlockFloat final : public TweenCaseFunction<engine::Renderer, float> {
public:
    TweenCasePropertyBlockFloat(engine::Renderer* tweenObject,
                                const engine::MaterialPropertyBlock& materialPropertyBlock, int floatID,
                                float resultValue);

    engine::MaterialPropertyBlock materialPropertyBlock;
    int floatID;

    void Invoke(float deltaTime) override;
    void DefaultComplete() override;

private:
    void Apply(float value);
};

}  // namespace Brightwell
