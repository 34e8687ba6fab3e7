#pragma once

#include <memory>
#include <string>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "framework/tween/Ease.h"
#include "framework/tween/TweenCase.h"

namespace Brightwell::HarborFalcon {

// A pooled text in the world that pops up and drifts away, one kind per style.
class FloatingTextBaseBehaviour : public engine::Component {
public:
    virtual void Activate(const std::string& text) = 0;
    const std::string& Text() const { return shownText; }

protected:
    void SetShown(engine::TextMesh* mesh, const std::string& text);
    std::string shownText;
};

// Pops from nothing along an authored scale curve while it moves by `offset`, then goes back to
// its pool.
class FloatingTextBehaviour : public FloatingTextBaseBehaviour {
public:
    engine::Ref<engine::TextMesh> floatingText;
    engine::Vector3 offset{0, 2, 0};
    float time = 1.0f;
    Ease::Type easing = Ease::Type::SineOut;
    float scaleTime = 0.3f;
    engine::AnimationCurve scaleAnimationCurve;

    void Awake() override;
    void Activate(const std::string& text) override;

    template <class V>
    void Fields(V& v) {
        v("floatingText", floatingText);
        v("offset", offset);
        v("time", time);
        v("easing", easing);
        v("scaleTime", scaleTime);
        v("scaleAnimationCurve", scaleAnimationCurve);
    }

protected:
    // Shared by the two plain styles: the drift by `offset`, then back to the pool.
    void Rise();
    engine::Vector3 defaultScale = engine::Vector3::One();
};

// As FloatingTextBehaviour, its pop eased by a named easing instead of a curve.
class FloatingTextFollowBehaviour final : public FloatingTextBehaviour {
public:
    Ease::Type scaleEasing = Ease::Type::BackOut;

    void Activate(const std::string& text) override;

    template <class V>
    void Fields(V& v) {
        FloatingTextBehaviour::Fields(v);
        v("scaleEasing", scaleEasing);
    }
};

// The upgrade note: an icon and the text in a container that pops, fades and rises, optionally
// kept at a target plus an offset after every frame.
class FloatingTextUpgradesBehaviour final : public FloatingTextBehaviour {
public:
    engine::Ref<engine::Transform> containerTransform;
    engine::Ref<engine::SpriteRenderer> iconImage;
    float fadeTime = 1.2f;
    Ease::Type fadeEasing = Ease::Type::ExpoIn;

    void Activate(const std::string& text) override;
    void LateUpdate() override;
    void SetIconAndColor(const std::string& icon, engine::Color color);
    void FixToTarget(const engine::Transform* target, engine::Vector3 targetOffset);
    bool IsFixed() const { return fixToTarget; }

    template <class V>
    void Fields(V& v) {
        FloatingTextBehaviour::Fields(v);
        v("containerTransform", containerTransform);
        v("iconImage", iconImage);
        v("fadeTime", fadeTime);
        v("fadeEasing", fadeEasing);
    }

private:
    engine::Ref<engine::Transform> targetTransform;
    engine::Vector3 targetOffset;
    bool fixToTarget = false;
};

}  // namespace Brightwell::HarborFalcon
