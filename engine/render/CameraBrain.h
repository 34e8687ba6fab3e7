#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/reflect/AssetRef.h"
#include "engine/render/CameraBlend.h"
#include "engine/render/VirtualCamera.h"

namespace engine {

// On the main camera: every LateUpdate it moves the camera to the active virtual camera of the
// highest priority (VirtualCamera::HighestPriority) and, when that camera changes, blends from
// the view it showed to the new one by the blend for the pair: an entry of `customBlends`
// between the two cameras' object names, else `defaultBlend`. A change during a blend starts
// the next blend from the view on screen, so the picture never jumps.
//
// Disabling the brain freezes the camera; the first update after it is enabled again cuts
// straight to the active virtual camera, with no blend.
class CameraBrain final : public Component {
public:
    void OnEnable() override;
    void LateUpdate() override;
    // One brain step of `deltaTime` seconds (LateUpdate passes the frame's delta).
    void UpdateBrain(float deltaTime);

    VirtualCamera* ActiveVirtualCamera() const { return active_.Get(); }
    bool IsBlending() const { return blending_; }
    // The new camera's share of the view in the current blend (1 when not blending).
    float BlendWeight() const;
    const CameraBlendDefinition& ActiveBlend() const { return blend_; }
    // The view the brain last put on the camera.
    const CameraState& CurrentState() const { return output_; }

    // The blend the brain uses from one camera to another (either may be null).
    CameraBlendDefinition BlendBetween(const VirtualCamera* from, const VirtualCamera* to) const;

    const CameraBlendDefinition& DefaultBlend() const { return defaultBlend_; }
    void SetDefaultBlend(CameraBlendDefinition blend) { defaultBlend_ = std::move(blend); }
    CameraBlenderSettings* CustomBlends() const { return customBlends_.Get(); }
    void SetCustomBlends(std::shared_ptr<CameraBlenderSettings> settings) {
        std::string path = settings ? settings->Path() : std::string();
        customBlends_ = AssetRef<CameraBlenderSettings>(std::move(path), std::move(settings));
    }
    // Blends in real time, so a paused game still moves its camera.
    bool IgnoreTimeScale() const { return ignoreTimeScale_; }
    void SetIgnoreTimeScale(bool on) { ignoreTimeScale_ = on; }

    template <class V>
    void Fields(V& v) {
        v("defaultBlend", defaultBlend_);
        v("customBlends", customBlends_);
        v("ignoreTimeScale", ignoreTimeScale_);
    }

private:
    void Apply(const CameraState& state);

    CameraBlendDefinition defaultBlend_;
    AssetRef<CameraBlenderSettings> customBlends_;
    bool ignoreTimeScale_ = false;

    Ref<VirtualCamera> active_;
    bool hasOutput_ = false;
    bool blending_ = false;
    float blendElapsed_ = 0.0f;
    CameraBlendDefinition blend_;
    CameraState blendFrom_;
    CameraState output_;
};

}  // namespace engine
