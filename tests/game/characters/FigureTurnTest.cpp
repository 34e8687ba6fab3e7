#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <iterator>

#include "engine/core/Math.h"
#include "game/characters/FigurePieces.h"

namespace {

using Brightwell::HarborFalcon::FigureTurn;
using engine::Quaternion;
using engine::Vector3;

bool SameBits(const Quaternion& a, const Quaternion& b) {
    return std::bit_cast<uint32_t>(a.x) == std::bit_cast<uint32_t>(b.x) &&
           std::bit_cast<uint32_t>(a.y) == std::bit_cast<uint32_t>(b.y) &&
           std::bit_cast<uint32_t>(a.z) == std::bit_cast<uint32_t>(b.z) &&
           std::bit_cast<uint32_t>(a.w) == std::bit_cast<uint32_t>(b.w);
}

// One joint's angles frame after frame: one axis at a time, two at once, all three, back to
// earlier angles, and a 0 that turns into a -0 (whose turn differs in the sign of its zeros).
// Each rotation is Quaternion::Euler's to the bit, whatever was kept from the frame before.
TEST(FigureTurnTest, EveryRotationIsEulersToTheBit) {
    const Vector3 frames[] = {
        {0, 0, -4},     {0, 0, -4.5f}, {12, 0, -4.5f}, {12, 0, -4.5f}, {12, 30, -4.5f}, {-7, 30, 2},
        {-7, -0.0f, 2}, {-7, 0.0f, 2}, {-0.0f, 0, 2},  {0, 0, -0.0f},  {0, 0, 0},       {90, 45, 180},
        {0, 0, -4},     {-88, 0, -4},  {-88, 14, -4},  {-88, 14, 150}, {1e-30f, 0, 0},  {359, -720, 33},
    };
    FigureTurn turn;
    for (size_t i = 0; i < std::size(frames); ++i) {
        const Quaternion got = turn.Rotation(frames[i]);
        const Quaternion want = Quaternion::Euler(frames[i]);
        EXPECT_TRUE(SameBits(got, want)) << "frame " << i << ": (" << got.x << ", " << got.y << ", " << got.z << ", "
                                         << got.w << ") for (" << want.x << ", " << want.y << ", " << want.z << ", "
                                         << want.w << ")";
    }
}

}  // namespace
