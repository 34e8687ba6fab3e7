/*
 * Builds tween steps for four value types by giving Tween::Interpolate a matching blend function,
 * the callback and the easing. Each returned step keeps its own elapsed time and finished flag, so
 * a step that has ended has to be built again to replay.
 */
#include "services/meta/Tween.h"

#include <cmath>

namespace OrielGames::Internal::MetaSystems {

namespace {
template <class V>
V LerpValue(const V& a, const V& b, float t) {
    return a + (b - a) * t;
}
}  // namespace

Step Tween::FloatTween(float from, float to, float duration, std::function<void(const float&)> action,
                       Easing::Function easing, bool useTimeScale) {
    return Interpolate<float>(from, to, duration, useTimeScale, &LerpValue<float>, std::move(action), easing);
}

Step Tween::IntTween(int from, int to, float duration, std::function<void(const int&)> action, Easing::Function easing,
                     bool useTimeScale) {
    // Rounds to the nearest integer instead of truncating: from 0 to 5 at t = 0.5 gives 2.5,
    // passed on as 3. The difference b - a is taken as int and must fit in one.
    Lerp<int> lerp = [](const int& a, const int& b, float t) {
        return static_cast<int>(std::lround(static_cast<float>(a) + static_cast<float>(b - a) * t));
    };
    return Interpolate<int>(from, to, duration, useTimeScale, lerp, std::move(action), easing);
}

Step Tween::Vector2Tween(engine::Vector2 from, engine::Vector2 to, float duration,
                         std::function<void(const engine::Vector2&)> action, Easing::Function easing,
                         bool useTimeScale) {
    return Interpolate<engine::Vector2>(from, to, duration, useTimeScale, &LerpValue<engine::Vector2>,
                                        std::move(action), easing);
}

Step Tween::Vector3Tween(engine::Vector3 from, engine::Vector3 to, float duration,
                         std::function<void(const engine::Vector3&)> action, Easing::Function easing,
                         bool useTimeScale) {
    return Interpolate<engine::Vector3>(from, to, duration, useTimeScale, &LerpValue<engine::Vector3>,
                                        std::move(action), easing);
}

}  // namespace OrielGames::Internal::MetaSystems
