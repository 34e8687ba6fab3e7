#pragma once

#include <cmath>
#include <limits>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "framework/tween/TweenCase.h"

namespace Brightwell {

// How a case holds its target: scene components by weak reference (they can be destroyed under
// a running case), shared assets such as materials by shared ownership.
template <class T>
using TweenTarget = std::conditional_t<std::is_base_of_v<engine::Object, T>, engine::Ref<T>, std::shared_ptr<T>>;

namespace tween_detail {

// start + (result - start) * e, not clamped: overshooting easings overshoot.
inline float LerpUnclamped(float a, float b, float e) { return a + (b - a) * e; }
inline engine::Vector2 LerpUnclamped(engine::Vector2 a, engine::Vector2 b, float e) { return a + (b - a) * e; }
inline engine::Vector3 LerpUnclamped(engine::Vector3 a, engine::Vector3 b, float e) { return a + (b - a) * e; }
inline engine::Color LerpUnclamped(engine::Color a, engine::Color b, float e) {
    return engine::Color::LerpUnclamped(a, b, e);
}
// Whole sizes: the interpolated value truncated toward zero, so 10 -> 11 stays 10 until the end.
inline int LerpUnclamped(int a, int b, float e) {
    float v = static_cast<float>(a) + static_cast<float>(b - a) * e;
    constexpr float kMax = 2147483520.0f;  // the largest float below 2^31
    if (!(v > -kMax)) return std::isnan(v) ? a : -static_cast<int>(kMax);
    if (v > kMax) return static_cast<int>(kMax);
    return static_cast<int>(v);
}
// Component-wise along the shorter arc, normalised; t is not clamped.
inline engine::Quaternion LerpUnclamped(engine::Quaternion a, engine::Quaternion b, float t) {
    if (engine::Quaternion::Dot(a, b) < 0.0f) b = {-b.x, -b.y, -b.z, -b.w};
    return engine::Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                              a.w + (b.w - a.w) * t}
        .Normalized();
}

}  // namespace tween_detail

// A case that animates one property of one target from a start value to a result value.
// Component targets set parentObject, and the case is valid while that object (and the component
// itself) exists; a case whose target vanished is killed by the runner without its callback.
template <class TObject, class TValue>
class TweenCaseFunction : public TweenCase {
public:
    TweenCaseFunction(TweenTarget<TObject> tweenObject, TValue resultValue)
        : tweenObject(std::move(tweenObject)), resultValue(resultValue) {
        if constexpr (std::is_base_of_v<engine::Component, TObject>) {
            if (TObject* t = Target()) parentObject = t->GetGameObject();
        }
    }

    TweenTarget<TObject> tweenObject;
    TValue startValue{};
    TValue resultValue;

    bool Validate() override {
        if constexpr (std::is_base_of_v<engine::Component, TObject>) return ParentObjectExists() && Target() != nullptr;
        else return Target() != nullptr;
    }

protected:
    TObject* Target() const {
        if constexpr (std::is_base_of_v<engine::Object, TObject>) return tweenObject.Get();
        else return tweenObject.get();
    }
};

// The plain interpolation case: Access::Get reads the property, Access::Set writes it. Start
// captured at construction, eased linear interpolation each pass, the exact result at completion.
// Component and channel accessors read the current value in Set and replace only their part, so
// other code may change the rest meanwhile.
template <class TObject, class TValue, class Access>
class TweenCaseProperty : public TweenCaseFunction<TObject, TValue> {
public:
    using Base = TweenCaseFunction<TObject, TValue>;

    TweenCaseProperty(TweenTarget<TObject> tweenObject, TValue resultValue)
        : Base(std::move(tweenObject), resultValue) {
        if (TObject* t = this->Target()) this->startValue = Access::Get(*t);
    }

    void Invoke(float) override {
        if (TObject* t = this->Target())
            Access::Set(*t, tween_detail::LerpUnclamped(this->startValue, this->resultValue,
                                                        this->Interpolate(this->state)));
    }
    void DefaultComplete() override {
        if (TObject* t = this->Target()) Access::Set(*t, this->resultValue);
    }
};

// Accessors shared by several plain cases. Colour and alpha work on any target with
// GetColor/SetColor; the alpha accessor keeps the current red, green and blue.
namespace tween_access {

template <class T>
struct ColorOf {
    static engine::Color Get(const T& t) { return t.GetColor(); }
    static void Set(T& t, engine::Color c) { t.SetColor(c); }
};
template <class T>
struct AlphaOf {
    static float Get(const T& t) { return t.GetColor().a; }
    static void Set(T& t, float a) {
        engine::Color c = t.GetColor();
        c.a = a;
        t.SetColor(c);
    }
};

// An int size gets the interpolated size truncated toward zero (see LerpUnclamped).
template <class T, class Size>
struct FontSizeOf {
    static Size Get(const T& t) { return t.FontSize(); }
    static void Set(T& t, Size v) { t.SetFontSize(v); }
};

}  // namespace tween_access

}  // namespace Brightwell

// Declares a named plain case: `BRIGHTWELL_TWEEN_PROPERTY_CASE(TweenCaseImageFill, engine::Image,
// float, tween_access::ImageFill)`.
#define BRIGHTWELL_TWEEN_PROPERTY_CASE(Name, Object, Value, Access)                    \
    class Name final : public ::Brightwell::TweenCaseProperty<Object, Value, Access> { \
    public:                                                                            \
        using TweenCaseProperty::TweenCaseProperty;                                    \
    };
