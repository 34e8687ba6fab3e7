#pragma once

#include "engine/core/Math.h"

namespace Brightwell {

// An integer 2-vector: what an int range converts to (grid sizes, cell coordinates).
struct Vector2Int {
    int x = 0, y = 0;
    constexpr Vector2Int() = default;
    constexpr Vector2Int(int x_, int y_) : x(x_), y(y_) {}
    static constexpr Vector2Int Zero() { return {0, 0}; }
    static constexpr Vector2Int One() { return {1, 1}; }
    constexpr Vector2Int operator+(Vector2Int o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2Int operator-(Vector2Int o) const { return {x - o.x, y - o.y}; }
    constexpr bool operator==(const Vector2Int&) const = default;
    constexpr explicit operator engine::Vector2() const { return {static_cast<float>(x), static_cast<float>(y)}; }
};

}  // namespace Brightwell
