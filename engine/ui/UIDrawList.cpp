/*
 * Collects quads and polygons into shared vertex and index arrays and groups them into draw
 * commands. Texture, clip and depth testing are sticky state: setting them only affects later
 * shapes, and a new command starts when a shape arrives under a different state from the last
 * command's. Shapes are appended in call order, which is also the order of the commands.
 */
#include "engine/ui/UIDrawList.h"

#include <algorithm>

namespace engine {

// Also resets the sticky state, so no texture or clip leaks from one frame into the next. The
// atlas pointer is left as it was.
void UIDrawList::Clear(int width, int height) {
    vertices.clear();
    indices.clear();
    commands.clear();
    worldExclusions.clear();
    screenWidth = width;
    screenHeight = height;
    texture_ = kUITextureFontAtlas;
    depthTested_ = false;
    clipped_ = false;
    clip_ = {};
}

void UIDrawList::Pack(UIVertex& v, Color c) {
    // Adding 0.5 rounds to the nearest step instead of down: 0.5 becomes 128.
    auto q = [](float f) { return static_cast<uint8_t>(Mathf::Clamp01(f) * 255.0f + 0.5f); };
    v.r = q(c.r);
    v.g = q(c.g);
    v.b = q(c.b);
    v.a = q(c.a);
}

// Tests the bounding box, so a slanted shape may be kept although it lies outside. A box that
// merely touches an edge counts as outside. Needs at least one point.
bool UIDrawList::Culled(const Vector2* p, int n) const {
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (int i = 1; i < n; ++i) {
        x0 = std::min(x0, p[i].x);
        x1 = std::max(x1, p[i].x);
        y0 = std::min(y0, p[i].y);
        y1 = std::max(y1, p[i].y);
    }
    float cx0 = 0, cy0 = 0, cx1 = static_cast<float>(screenWidth), cy1 = static_cast<float>(screenHeight);
    if (clipped_) {
        cx0 = std::max(cx0, clip_.x);
        cy0 = std::max(cy0, clip_.y);
        cx1 = std::min(cx1, clip_.x + clip_.width);
        cy1 = std::min(cy1, clip_.y + clip_.height);
    }
    return x1 <= cx0 || x0 >= cx1 || y1 <= cy0 || y0 >= cy1;
}

void UIDrawList::Begin(int vertexCount, int indexCount) {
    (void)vertexCount;
    // The clip rectangle is compared only while clipping is on, so leftover rectangles do not
    // split unclipped draws.
    bool same = !commands.empty() && commands.back().texture == texture_ &&
                commands.back().depthTested == depthTested_ && commands.back().clipped == clipped_ &&
                (!clipped_ || commands.back().clip == clip_);
    if (!same) {
        UIDrawCommand c;
        c.texture = texture_;
        c.depthTested = depthTested_;
        c.clipped = clipped_;
        c.clip = clip_;
        // Must run before the shape's indices are appended, since the command's range starts at
        // the current end of the array.
        c.firstIndex = static_cast<uint32_t>(indices.size());
        commands.push_back(c);
    }
    commands.back().indexCount += static_cast<uint32_t>(indexCount);
}

void UIDrawList::AddQuad(const Vector2 pos[4], const Vector2 uv[4], Color color, const float* depth) {
    if (Culled(pos, 4)) return;
    Begin(4, 6);
    UIVertex c;
    Pack(c, color);
    const uint32_t base = static_cast<uint32_t>(vertices.size());
    // Whole vertices built in registers: filling a copied template stalls on the stack.
    for (int i = 0; i < 4; ++i)
        vertices.push_back({pos[i].x, pos[i].y, uv[i].x, uv[i].y, c.r, c.g, c.b, c.a,
                            depth ? depth[i] : kUIDepthOnTop});
    const uint32_t quad[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
    indices.insert(indices.end(), quad, quad + 6);
}

void UIDrawList::AddPolygon(const Vector2* pos, const Vector2* uv, int count, Color color, const float* depth) {
    if (count < 3 || Culled(pos, count)) return;
    Begin(count, (count - 2) * 3);
    uint32_t base = static_cast<uint32_t>(vertices.size());
    for (int i = 0; i < count; ++i) {
        UIVertex v;
        v.x = pos[i].x;
        v.y = pos[i].y;
        v.u = uv[i].x;
        v.v = uv[i].y;
        if (depth) v.z = depth[i];
        Pack(v, color);
        vertices.push_back(v);
    }
    // Five points give the triangles 0-1-2, 0-2-3 and 0-3-4: nine indices, matching the (count -
    // 2) * 3 announced to Begin.
    for (int i = 1; i + 1 < count; ++i) {
        indices.push_back(base);
        indices.push_back(base + static_cast<uint32_t>(i));
        indices.push_back(base + static_cast<uint32_t>(i) + 1);
    }
}

}  // namespace engine
