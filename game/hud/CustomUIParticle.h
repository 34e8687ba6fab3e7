#pragma once

#include <string>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/reflect/DataAsset.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/DuoFloat.h"

namespace Brightwell::HarborFalcon {

// How a screen trail's particles are born and age (authored asset).
struct CustomUIParticleSettings : engine::DataAsset {
    std::string sprite;
    DuoFloat lifetime{0.3f, 0.5f};  // seconds
    int emissionPerSecond = 20;
    DuoFloat angle{-20.0f, 20.0f};  // degrees of spread round the trail's direction
    DuoFloat speed{40.0f, 80.0f};   // canvas units per second
    DuoFloat dumping{0.0f, 0.0f};   // kept on each particle; the motion does not use it
    engine::AnimationCurve scaleCurve = engine::AnimationCurve::Linear(0, 16, 1, 0);  // size over the age

    template <class V>
    void Fields(V& v) {
        v("sprite", sprite);
        v("lifetime", lifetime);
        v("emissionPerSecond", emissionPerSecond);
        v("angle", angle);
        v("speed", speed);
        v("dumping", dumping);
        v("scaleCurve", scaleCurve);
    }
};

// One particle of a screen trail: a small image that drifts and shrinks until its lifetime is up.
class CustomUIParticle final : public engine::Component {
public:
    engine::Ref<engine::Image> image;

    float SpawnTime = 0;
    float LifeTime = 0;
    engine::Vector2 Velocity;
    float Dumping = 0;

    bool IsActive() const { return GetGameObject()->ActiveSelf(); }
    // Off hands it back to its pool.
    void SetActive(bool on) { GetGameObject()->SetActive(on); }
    void SetSprite(const std::string& sprite) {
        if (engine::Image* i = image.Get()) i->SetSprite(sprite);
    }
    engine::Vector2 Size() const { return Rect() ? Rect()->SizeDelta() : engine::Vector2{}; }
    void SetSize(engine::Vector2 size) {
        if (engine::RectTransform* r = Rect()) r->SetSizeDelta(size);
    }
    engine::Vector2 AnchoredPosition() const { return Rect() ? Rect()->AnchoredPosition() : engine::Vector2{}; }
    void SetAnchoredPosition(engine::Vector2 p) {
        if (engine::RectTransform* r = Rect()) r->SetAnchoredPosition(p);
    }

    template <class V>
    void Fields(V& v) {
        v("image", image);
    }

private:
    engine::RectTransform* Rect() const { return GetComponent<engine::RectTransform>(); }
};

}  // namespace Brightwell::HarborFalcon
