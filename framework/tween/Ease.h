#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/reflect/EnumNames.h"

namespace Brightwell {

// Easing curves: a linear progress p (0 at the start of a tween, 1 at its end) to an eased
// progress. Two forms with identical results: a cached function object per kind, held by tween
// cases, and a direct evaluation for code that animates by hand inside its own routines.
// Inputs are not clamped; all arithmetic is single precision.
class Ease {
public:
    // Authored data stores the numbers; the odd spellings are the historical member names.
    enum class Type : int32_t {
        Linear = 0,
        QuadIn = 1,
        QuadOut = 2,
        QuadOutIn = 3,  // an in-out curve despite the name
        CubicIn = 4,
        CubicOut = 5,
        CubicInOut = 6,
        QuartIn = 7,
        QuartOut = 8,
        QuartInOut = 9,
        QuintIn = 10,
        QuintOut = 11,
        QuintInOut = 12,
        SineIn = 13,
        SineOut = 14,
        SineInOut = 15,
        CircIn = 16,
        CircOut = 17,
        CircInOut = 18,
        ExpoIn = 19,
        ExpoOut = 20,
        ExpoInOut = 21,
        ElasticIn = 22,
        ElasticOut = 23,
        ElastinInOut = 24,
        BackIn = 25,
        BackOut = 26,
        BackInOut = 27,
        BounceIn = 28,
        BounceOut = 29,
        BounceInOut = 30,
    };

    using EaseFunction = std::function<float(float)>;

    static constexpr float PI = 3.1415927f;
    static constexpr float HALF_PI = 1.5707964f;

    // The cached function of a kind, made on first request and kept for the process's life, so
    // every case of one kind shares one object. Any value outside 0..30 gets a shared identity
    // function (a separate object from Linear's). Main thread only.
    static std::shared_ptr<const EaseFunction> GetFunction(Type type);

    // The eased value directly; the same result as GetFunction(type) for every kind.
    static float Interpolate(float p, Type type);

    static float BounceEaseIn(float p);
    static float BounceEaseOut(float p);
    static float BounceEaseInOut(float p);
};

}  // namespace Brightwell

ENGINE_ENUM_NAMES(Brightwell::Ease::Type, {Brightwell::Ease::Type::Linear, "Linear"},
                  {Brightwell::Ease::Type::QuadIn, "QuadIn"}, {Brightwell::Ease::Type::QuadOut, "QuadOut"},
                  {Brightwell::Ease::Type::QuadOutIn, "QuadOutIn"}, {Brightwell::Ease::Type::CubicIn, "CubicIn"},
                  {Brightwell::Ease::Type::CubicOut, "CubicOut"}, {Brightwell::Ease::Type::CubicInOut, "CubicInOut"},
                  {Brightwell::Ease::Type::QuartIn, "QuartIn"}, {Brightwell::Ease::Type::QuartOut, "QuartOut"},
                  {Brightwell::Ease::Type::QuartInOut, "QuartInOut"}, {Brightwell::Ease::Type::QuintIn, "QuintIn"},
                  {Brightwell::Ease::Type::QuintOut, "QuintOut"}, {Brightwell::Ease::Type::QuintInOut, "QuintInOut"},
                  {Brightwell::Ease::Type::SineIn, "SineIn"}, {Brightwell::Ease::Type::SineOut, "SineOut"},
                  {Brightwell::Ease::Type::SineInOut, "SineInOut"}, {Brightwell::Ease::Type::CircIn, "CircIn"},
                  {Brightwell::Ease::Type::CircOut, "CircOut"}, {Brightwell::Ease::Type::CircInOut, "CircInOut"},
                  {Brightwell::Ease::Type::ExpoIn, "ExpoIn"}, {Brightwell::Ease::Type::ExpoOut, "ExpoOut"},
                  {Brightwell::Ease::Type::ExpoInOut, "ExpoInOut"}, {Brightwell::Ease::Type::ElasticIn, "ElasticIn"},
                  {Brightwell::Ease::Type::ElasticOut, "ElasticOut"},
                  {Brightwell::Ease::Type::ElastinInOut, "ElastinInOut"}, {Brightwell::Ease::Type::BackIn, "BackIn"},
                  {Brightwell::Ease::Type::BackOut, "BackOut"}, {Brightwell::Ease::Type::BackInOut, "BackInOut"},
                  {Brightwell::Ease::Type::BounceIn, "BounceIn"}, {Brightwell::Ease::Type::BounceOut, "BounceOut"},
                  {Brightwell::Ease::Type::BounceInOut, "BounceInOut"})
