#pragma once

namespace OrielGames::Internal::MetaSystems {

// Easing functions of progress k, 0 to 1, in the usual in, out and in-out forms.
namespace Easing {

using Function = float (*)(float k);

float Linear(float k);
float QuadraticIn(float k);
float QuadraticOut(float k);  // k (2 - k)
float QuadraticInOut(float k);
float CubicIn(float k);
float CubicOut(float k);
float CubicInOut(float k);
float QuarticIn(float k);
float QuarticOut(float k);
float QuarticInOut(float k);
float QuinticIn(float k);
float QuinticOut(float k);
float QuinticInOut(float k);
float SinusoidalIn(float k);
float SinusoidalOut(float k);
float SinusoidalInOut(float k);
float ExponentialIn(float k);
float ExponentialOut(float k);
float ExponentialInOut(float k);
float CircularIn(float k);
float CircularOut(float k);
float CircularInOut(float k);
float ElasticIn(float k);
float ElasticOut(float k);
float ElasticInOut(float k);
float BackIn(float k);
float BackOut(float k);  // k' = k - 1: k'^2 ((s + 1) k' + s) + 1, s = 1.70158
float BackInOut(float k);
float BounceIn(float k);
float BounceOut(float k);
float BounceInOut(float k);
// The quadratic Bezier from 0 to 1 through the control value c.
float QuadraticBezier(float k, float c);

}  // namespace Easing

}  // namespace OrielGames::Internal::MetaSystems
