#pragma once

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "framework/core/Callbacks.h"
#include "framework/core/DuoFloat.h"
#include "framework/core/DuoInt.h"

namespace engine {
class ParticleSystem;
class Transform;
}  // namespace engine

namespace Brightwell {

class TweenCase;

// Small helpers on vectors, colours, transforms, tween cases and containers. Containers are
// anything with begin/end and size (vectors, arrays, lists); "nothing" is a null pointer to one.
class CoreExtensions {
public:
    // --- Vectors -------------------------------------------------------------------------
    static engine::Vector3 ToVector3(float v) { return {v, v, v}; }
    static engine::Vector3 ToVector3(int v) { return ToVector3(static_cast<float>(v)); }
    static engine::Vector3 ToVector3(engine::Vector2 v, float z = 0) { return {v.x, v.y, z}; }
    static engine::Vector2 ToVector2(float v) { return {v, v}; }
    static engine::Vector2 ToVector2(int v) { return ToVector2(static_cast<float>(v)); }

    static engine::Vector3 SetX(engine::Vector3 v, float x) { return {x, v.y, v.z}; }
    static engine::Vector3 SetY(engine::Vector3 v, float y) { return {v.x, y, v.z}; }
    static engine::Vector3 SetZ(engine::Vector3 v, float z) { return {v.x, v.y, z}; }
    static engine::Vector2 SetX(engine::Vector2 v, float x) { return {x, v.y}; }
    static engine::Vector2 SetY(engine::Vector2 v, float y) { return {v.x, y}; }
    static engine::Vector3 SetAll(engine::Vector3, float value) { return {value, value, value}; }
    static engine::Vector2 SetAll(engine::Vector2, float value) { return {value, value}; }

    static engine::Vector3 AddToX(engine::Vector3 v, float x) { return {v.x + x, v.y, v.z}; }
    static engine::Vector3 AddToY(engine::Vector3 v, float y) { return {v.x, v.y + y, v.z}; }
    static engine::Vector3 AddToZ(engine::Vector3 v, float z) { return {v.x, v.y, v.z + z}; }
    static engine::Vector2 AddToX(engine::Vector2 v, float x) { return {v.x + x, v.y}; }
    static engine::Vector2 AddToY(engine::Vector2 v, float y) { return {v.x, v.y + y}; }
    static engine::Vector3 AddFloat(engine::Vector3 v, float value) { return {v.x + value, v.y + value, v.z + value}; }
    static engine::Vector2 AddFloat(engine::Vector2 v, float value) { return {v.x + value, v.y + value}; }

    static engine::Vector3 MultX(engine::Vector3 v, float f) { return {v.x * f, v.y, v.z}; }
    static engine::Vector3 MultY(engine::Vector3 v, float f) { return {v.x, v.y * f, v.z}; }
    static engine::Vector3 MultZ(engine::Vector3 v, float f) { return {v.x, v.y, v.z * f}; }
    static engine::Vector2 MultX(engine::Vector2 v, float f) { return {v.x * f, v.y}; }
    static engine::Vector2 MultY(engine::Vector2 v, float f) { return {v.x, v.y * f}; }

    // --- Colours -------------------------------------------------------------------------
    static engine::Color SetAlpha(engine::Color c, float alpha) { return {c.r, c.g, c.b, alpha}; }
    static engine::Color SetAlpha(engine::Color c, int alpha) {
        return {c.r, c.g, c.b, static_cast<float>(alpha) / 255.0f};
    }
    // "#RRGGBB": each channel clamped to 0..1, times 255, truncated.
    static std::string ToHex(engine::Color c);

    // --- Transforms ----------------------------------------------------------------------
    // Local position zero, rotation identity, scale one. Returns the transform (null-safe).
    static engine::Transform* ResetLocal(engine::Transform* t);
    // World position zero and rotation identity, then local scale one.
    static engine::Transform* ResetGlobal(engine::Transform* t);
    // Local scale x (y) = its absolute value, negated when flip is on.
    static void FlipX(engine::Transform* t, bool flip);
    static void FlipY(engine::Transform* t, bool flip);

    // --- Effects and cameras ---------------------------------------------------------------
    // Plays a particle effect, its children included.
    static void Poof(engine::ParticleSystem* particles);
    // A screen point (pixels, z = distance from the camera) to the world through the main
    // camera; the point itself when there is no main camera.
    static engine::Vector3 ToWorldPosition(engine::Vector3 screenPoint);

    // --- Tween cases ---------------------------------------------------------------------
    // Kills a running case: true when it was active, false for none or a finished case.
    static bool KillActive(const std::shared_ptr<TweenCase>& tweenCase);

    // --- Routines ------------------------------------------------------------------------
    // Checks the condition once per frame and calls back once it holds. Start it on a host:
    // host->StartRoutine(CoreExtensions::WaitFor(cond, done)).
    static engine::Routine WaitFor(BoolCallback condition, SimpleCallback callback);

    // --- Texts ---------------------------------------------------------------------------
    // "MoneyStack" -> "Money Stack" (a lower-case letter followed by an upper-case one, with
    // one optional space between, gets exactly one space).
    static std::string AddSpaces(const std::string& text);
    // The text after the first "[" up to a later "]" (the last one reachable without crossing
    // a ")"), or "" when there is none.
    static std::string FindStringInsideBrackets(const std::string& text);

    // --- Containers ----------------------------------------------------------------------
    template <class C>
    static bool IsNullOrEmpty(const C* container) {
        return container == nullptr || std::empty(*container);
    }
    template <class C>
    static bool IsNullOrEmpty(const C& container) {
        return std::empty(container);
    }
    template <class C>
    static bool IsInRange(const C& container, int index) {
        return index >= 0 && static_cast<size_t>(index) < std::size(container);
    }
    // A uniformly chosen element; a default value for an empty container.
    template <class C>
    static auto GetRandomItem(const C& container) -> std::remove_cvref_t<decltype(*std::begin(container))> {
        const size_t n = std::size(container);
        if (n == 0) return {};
        const int index = engine::Random::Range(0, static_cast<int>(n));
        return *std::next(std::begin(container), index);
    }
    // Whether any element satisfies the predicate, testing in order and stopping at the first.
    template <class C, class P>
    static bool Has(const C& container, P&& predicate) {
        for (const auto& e : container)
            if (predicate(e)) return true;
        return false;
    }
    template <class C, class P>
    static int Count(const C& container, P&& predicate) {
        int n = 0;
        for (const auto& e : container)
            if (predicate(e)) ++n;
        return n;
    }
    template <class C, class S>
    static int Sum(const C& container, S&& selector) {
        int sum = 0;
        for (const auto& e : container) sum += selector(e);
        return sum;
    }
    template <class C, class T>
    static int IndexOf(const C& container, const T& value) {
        int i = 0;
        for (const auto& e : container) {
            if (e == value) return i;
            ++i;
        }
        return -1;
    }
    // The last element; a default value for an empty container.
    template <class C>
    static auto Last(const C& container) -> std::remove_cvref_t<decltype(*std::begin(container))> {
        if (std::empty(container)) return {};
        return *std::prev(std::end(container));
    }
    // In place: for n from the length down to 2, swap element n - 1 with a uniform one of 0..n-1.
    template <class C>
    static void Shuffle(C& container) {
        for (size_t n = std::size(container); n > 1; --n) {
            const int k = engine::Random::Range(0, static_cast<int>(n));
            using std::swap;
            swap(*std::next(std::begin(container), static_cast<std::ptrdiff_t>(n - 1)),
                 *std::next(std::begin(container), k));
        }
    }
    // A new map with the same entries, inserted in the source's order.
    template <class M>
    static M Clone(const M& map) {
        M copy;
        for (const auto& entry : map) copy.insert(entry);
        return copy;
    }

    // --- Random --------------------------------------------------------------------------
    class ExtendedRandom {
    public:
        static bool TrueFalse() { return engine::Random::Range(0, 2) == 1; }
        // Upper value excluded.
        static int Range(const DuoInt& range) { return engine::Random::Range(range.firstValue, range.secondValue); }
        static float Range(const DuoFloat& range) { return engine::Random::Range(range.firstValue, range.secondValue); }
    };
};

}  // namespace Brightwell

using Brightwell::CoreExtensions;
