#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// The scene's directional light (the sun): it shines along its transform's forward. The first
// active one found is used; without one the renderer lights from a fixed, high angle. The
// ambient colour lights what the sun does not reach, so shadows are never black.
class Light final : public Component {
public:
    // Every enabled light of every world, in creation order.
    static const std::vector<Light*>& Enabled();
    void OnEnable() override;
    void OnDisable() override;

    Color GetColor() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    float Intensity() const { return intensity_; }
    void SetIntensity(float i) { intensity_ = i; }
    Color AmbientColor() const { return ambientColor_; }
    void SetAmbientColor(Color c) { ambientColor_ = c; }
    bool Shadows() const { return shadows_; }
    void SetShadows(bool on) { shadows_ = on; }
    // How dark a full shadow is: 0 none, 1 only ambient light.
    float ShadowStrength() const { return shadowStrength_; }
    void SetShadowStrength(float s) { shadowStrength_ = s; }
    // Shadows are drawn up to this distance from the camera.
    float ShadowDistance() const { return shadowDistance_; }
    void SetShadowDistance(float d) { shadowDistance_ = d; }

    template <class V>
    void Fields(V& v) {
        v("color", color_);
        v("intensity", intensity_);
        v("ambientColor", ambientColor_);
        v("shadows", shadows_);
        v("shadowStrength", shadowStrength_);
        v("shadowDistance", shadowDistance_);
    }

private:
    Color color_{1.0f, 0.96f, 0.88f, 1.0f};
    float intensity_ = 1.0f;
    Color ambientColor_{0.45f, 0.50f, 0.58f, 1.0f};
    bool shadows_ = true;
    float shadowStrength_ = 0.6f;
    float shadowDistance_ = 40.0f;
};

}  // namespace engine
