#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class FontAtlas;

// Texture ids of interface draws. The glyph atlas is 8-bit coverage (sample it as alpha with
// white colour); it also holds an opaque block that untextured quads point at and the
// alpha-only sprites (the built-in shapes), so texts and panels share draws. Coloured sprites
// are RGBA textures of their own (SpriteLibrary::Get(texture - kUITextureSpriteBase)).
inline constexpr uint32_t kUITextureFontAtlas = 1;
inline constexpr uint32_t kUITextureSpriteBase = 16;

// Screen pixels (origin bottom-left, y up), texture coordinates with v = 0 at the texture's
// top row, colour as 8-bit RGBA, not premultiplied (blend with source alpha). `z` is the depth
// in the camera's clip space (-1 near, 1 far) that depth-tested draws compare with the 3D
// scene's; kUIDepthOnTop for everything drawn over the scene.
inline constexpr float kUIDepthOnTop = -0.9999f;
struct UIVertex {
    float x = 0, y = 0;
    float u = 0, v = 0;
    uint8_t r = 255, g = 255, b = 255, a = 255;
    float z = kUIDepthOnTop;
};

// A run of triangles with one texture and one clip rectangle (screen pixels, bottom-left
// origin, as a GL scissor box wants it). World-space draws are depth tested: against the 3D
// scene's depth at their vertices' `z`, and kept out of the world exclusions.
struct UIDrawCommand {
    uint32_t texture = kUITextureFontAtlas;
    bool depthTested = false;
    bool clipped = false;
    Rect clip;
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
};

// Everything the interface draws in one frame, back to front, independent of the renderer:
// a back end uploads the vertices and indices once and issues one draw per command with alpha
// blending and the scissor set from the clip. Screen-space draws have no depth test; before
// any draw the back end marks the world exclusions nearest in the depth buffer, so the
// depth-tested world-space draws (whatever their depth) leave those rectangles alone.
class UIDrawList {
public:
    std::vector<UIVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<UIDrawCommand> commands;
    // Screen rectangles (bottom-left origin) that world-space draws stay out of.
    std::vector<Rect> worldExclusions;
    int screenWidth = 0, screenHeight = 0;
    const FontAtlas* fontAtlas = nullptr;  // the pixels behind kUITextureFontAtlas

    void Clear(int width, int height);
    void SetTexture(uint32_t texture) { texture_ = texture; }
    void SetClip(bool clipped, Rect clip) {
        clipped_ = clipped;
        clip_ = clip;
    }
    // The draws that follow belong to the world (depth tested) or to the screen.
    void SetDepthTested(bool on) { depthTested_ = on; }
    // Corners bottom-left, top-left, top-right, bottom-right, with their clip-space depths
    // (null: on top of the scene). Quads entirely outside the clip (or the screen) are dropped.
    void AddQuad(const Vector2 pos[4], const Vector2 uv[4], Color color, const float* depth = nullptr);
    // A convex polygon as a fan from its first point.
    void AddPolygon(const Vector2* pos, const Vector2* uv, int count, Color color, const float* depth = nullptr);
    size_t TriangleCount() const { return indices.size() / 3; }

private:
    bool Culled(const Vector2* pos, int count) const;
    void Begin(int vertexCount, int indexCount);
    static void Pack(UIVertex& v, Color c);

    uint32_t texture_ = kUITextureFontAtlas;
    bool depthTested_ = false;
    bool clipped_ = false;
    Rect clip_;
};

}  // namespace engine
