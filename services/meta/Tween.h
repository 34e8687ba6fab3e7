#pragma once

#include <algorithm>
#include <functional>
#include <memory>

#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "services/meta/Easing.h"
#include "services/meta/Routine.h"

namespace OrielGames::Internal::MetaSystems {

// The meta systems' value interpolation, as steps of a routine (apart from the framework's
// tween engine): each frame the value between from and to at the progress so far is passed to
// the action; the last frame passes `to` itself.
class Tween {
public:
    template <class T>
    using Lerp = std::function<T(const T& from, const T& to, float progress)>;

    template <class T>
    static Step Interpolate(T from, T to, float duration, bool useTimeScale, Lerp<T> lerp,
                            std::function<void(const T&)> action, Easing::Function easing = &Easing::Linear) {
        auto elapsed = std::make_shared<float>(0.0f);
        auto done = std::make_shared<bool>(false);
        return Step([=] {
            if (*done) return false;
            *elapsed += useTimeScale ? engine::Time::DeltaTime() : engine::Time::UnscaledDeltaTime();
            const float progress = duration > 0.0f ? std::min(1.0f, *elapsed / duration) : 1.0f;
            action(progress >= 1.0f ? to : lerp(from, to, easing(progress)));
            *done = progress >= 1.0f;
            return !*done;
        });
    }

    static Step FloatTween(float from, float to, float duration, std::function<void(const float&)> action,
                           Easing::Function easing = &Easing::Linear, bool useTimeScale = true);
    static Step IntTween(int from, int to, float duration, std::function<void(const int&)> action,
                         Easing::Function easing = &Easing::Linear, bool useTimeScale = true);
    static Step Vector2Tween(engine::Vector2 from, engine::Vector2 to, float duration,
                             std::function<void(const engine::Vector2&)> action,
                             Easing::Function easing = &Easing::Linear, bool useTimeScale = true);
    static Step Vector3Tween(engine::Vector3 from, engine::Vector3 to, float duration,
                             std::function<void(const engine::Vector3&)> action,
                             Easing::Function easing = &Easing::Linear, bool useTimeScale = true);
};

}  // namespace OrielGames::Internal::MetaSystems
