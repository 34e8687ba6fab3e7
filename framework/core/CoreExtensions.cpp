/*
 * Implements the helpers that need engine types, formatting or regular expressions. They hold no
 * state beyond two compiled patterns, and the transform, particle and tween helpers do nothing
 * when handed null.
 */
#include "framework/core/CoreExtensions.h"

#include <cmath>
#include <regex>

#include <fmt/format.h>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "framework/tween/TweenCase.h"

namespace Brightwell {

using engine::Transform;
using engine::Vector3;

std::string CoreExtensions::ToHex(engine::Color c) {
    // Truncates instead of rounding: 0.5 becomes 127.5, then 127, printed as 7F.
    const auto byte = [](float v) { return static_cast<int>(engine::Mathf::Clamp01(v) * 255.0f); };
    return fmt::format("#{:02X}{:02X}{:02X}", byte(c.r), byte(c.g), byte(c.b));
}

Transform* CoreExtensions::ResetLocal(Transform* t) {
    if (!t) return t;
    t->SetLocalPosition(Vector3::Zero());
    t->SetLocalRotation(engine::Quaternion::Identity());
    t->SetLocalScale(Vector3::One());
    return t;
}

Transform* CoreExtensions::ResetGlobal(Transform* t) {
    if (!t) return t;
    t->SetPositionAndRotation(Vector3::Zero(), engine::Quaternion::Identity());
    // Only the local scale is set, so a scaled parent still affects the object's world size.
    t->SetLocalScale(Vector3::One());
    return t;
}

void CoreExtensions::FlipX(Transform* t, bool flip) {
    if (!t) return;
    Vector3 s = t->LocalScale();
    // Taking the absolute value first makes repeated calls harmless: -2 with flip on stays -2
    // instead of turning back to 2.
    s.x = flip ? -std::fabs(s.x) : std::fabs(s.x);
    t->SetLocalScale(s);
}

void CoreExtensions::FlipY(Transform* t, bool flip) {
    if (!t) return;
    Vector3 s = t->LocalScale();
    s.y = flip ? -std::fabs(s.y) : std::fabs(s.y);
    t->SetLocalScale(s);
}

void CoreExtensions::Poof(engine::ParticleSystem* particles) {
    if (particles) particles->Play(true);
}

engine::Vector3 CoreExtensions::ToWorldPosition(engine::Vector3 screenPoint) {
    engine::Camera* camera = engine::Camera::Main();
    return camera ? camera->ScreenToWorldPoint(screenPoint) : screenPoint;
}

bool CoreExtensions::KillActive(const std::shared_ptr<TweenCase>& tweenCase) {
    if (!tweenCase || !tweenCase->isActive) return false;
    tweenCase->Kill();
    return true;
}

// Both delegates are taken by value, so the suspended routine owns its copies. A condition that
// already holds calls back without waiting a frame; one with no subscribers yields false and keeps
// the routine waiting.
engine::Routine CoreExtensions::WaitFor(BoolCallback condition, SimpleCallback callback) {
    while (!condition()) co_await engine::Wait::NextFrame();
    callback();
}

std::string CoreExtensions::AddSpaces(const std::string& text) {
    static const std::regex pattern("([a-z]) ?([A-Z])");
    return std::regex_replace(text, pattern, "$1 $2");
}

std::string CoreExtensions::FindStringInsideBrackets(const std::string& text) {
    // The class excludes ")" but not "]", and the match is greedy: "[a] b]" gives "a] b", while
    // "[a] (b) [c]" gives "a".
    static const std::regex pattern("\\[([^)]*)\\]");
    std::smatch match;
    if (!std::regex_search(text, match, pattern)) return {};
    return match[1].str();
}

}  // namespace Brightwell
