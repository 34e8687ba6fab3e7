/*
 * Turns a graphic's shapes from its local space into screen-space polygons on a shared draw list.
 * Begin stores the element's frame and node, and the drawing calls then map their points through
 * ToScreen, so it has to come first: without a frame no point maps. Screen canvases use one matrix
 * combined in Begin; world canvases project point by point, which can fail.
 */
#include "engine/ui/UIMeshBuilder.h"

#include <cmath>
#include <vector>

#include "engine/ui/Font.h"
#include "engine/ui/FontAtlas.h"
#include "engine/ui/TextLayout.h"

namespace engine {

void UIMeshBuilder::Begin(const CanvasFrame& frame, const RectNode& node, float alpha) {
    // Only the address is kept, so the frame must outlive the drawing done until the next Begin.
    frame_ = &frame;
    node_ = node;
    alpha_ = alpha;
    list_.SetDepthTested(frame.worldSpace);
    // Left stale for a world frame, so readers must check worldSpace first.
    if (!frame.worldSpace) toScreen_ = frame.canvasToScreen * node.toCanvas;
}

bool UIMeshBuilder::ToScreen(Vector2 local, Vector2& out) const {
    if (!frame_) return false;
    if (!frame_->worldSpace) {
        out = toScreen_.Apply(local);
        return true;
    }
    return frame_->ToScreen(node_.toCanvas.Apply(local), out);
}

bool UIMeshBuilder::PixelAligned() const {
    if (!frame_ || frame_->worldSpace) return false;
    float ppu = frame_->pixelsPerUnit;
    // With 1.5 pixels per unit, a scale of 1.5 passes and a doubled node's 3 fails. The offset is
    // not tested, which is why Glyphs still rounds the pen.
    return toScreen_.b == 0 && toScreen_.c == 0 && std::fabs(toScreen_.a - ppu) < 1e-4f &&
           std::fabs(toScreen_.d - ppu) < 1e-4f;
}

bool UIMeshBuilder::ToScreen(Vector2 local, Vector2& out, float& depth) const {
    depth = kUIDepthOnTop;
    if (!frame_) return false;
    if (!frame_->worldSpace) {
        out = toScreen_.Apply(local);
        return true;
    }
    return frame_->ToScreen(node_.toCanvas.Apply(local), out, depth);
}

void UIMeshBuilder::Quad(const Vector2 local[4], const Vector2 uv[4], Color color) {
    Vector2 s[4];
    float depth[4];
    // One corner that cannot be mapped drops the whole quad.
    for (int i = 0; i < 4; ++i)
        if (!ToScreen(local[i], s[i], depth[i])) return;
    list_.AddQuad(s, uv, color, depth);
}

void UIMeshBuilder::RectQuad(Rect r, Vector2 uv0, Vector2 uv1, Color color) {
    const Vector2 p[4] = {{r.x, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}, {r.x + r.width, r.y}};
    const Vector2 uv[4] = {uv0, {uv0.x, uv1.y}, uv1, {uv1.x, uv0.y}};
    Quad(p, uv, color);
}

void UIMeshBuilder::Polygon(const Vector2* local, const Vector2* uv, int count, Color color) {
    Vector2 s[16];
    float depth[16];
    // The upper bound is the size of the arrays above.
    if (count < 3 || count > 16) return;
    for (int i = 0; i < count; ++i)
        if (!ToScreen(local[i], s[i], depth[i])) return;
    list_.AddPolygon(s, uv, count, color, depth);
}

void UIMeshBuilder::Glyphs(const Font& font, const TextLayoutResult& layout, Color multiply) {
    if (layout.glyphs.empty()) return;
    const float ppu = PixelsPerUnit();
    const bool snap = PixelAligned();
    list_.SetTexture(kUITextureFontAtlas);
    for (const TextGlyph& g : layout.glyphs) {
        // Size 20 at 1.5 pixels per unit asks for a 30 pixel raster.
        int px = Mathf::Clamp(Mathf::RoundToInt(g.size * ppu), FontAtlas::kMinPixelSize, FontAtlas::kMaxPixelSize);
        const FontAtlas::Glyph* ag = atlas_.Get(font, g.codepoint, px);
        if (!ag || ag->width == 0) continue;
        // Read after Get, which may have grown the atlas.
        float iw = 1.0f / static_cast<float>(atlas_.Width()), ih = 1.0f / static_cast<float>(atlas_.Height());
        float u0 = static_cast<float>(ag->x) * iw, u1 = static_cast<float>(ag->x + ag->width) * iw;
        float vTop = static_cast<float>(ag->y) * ih, vBottom = static_cast<float>(ag->y + ag->height) * ih;
        const Vector2 uv[4] = {{u0, vBottom}, {u0, vTop}, {u1, vTop}, {u1, vBottom}};
        Color c = g.colored ? Color{g.color.r, g.color.g, g.color.b, g.color.a * multiply.a} : multiply;
        if (snap) {
            Vector2 pen;
            ToScreen({g.x, g.y}, pen);
            // Rounding the pen, not each corner, keeps one texel per pixel: pen 10.4, offset 1 and
            // width 7 span 11 to 18.
            float x0 = std::round(pen.x) + static_cast<float>(ag->xoff);
            float top = std::round(pen.y) - static_cast<float>(ag->yoff);
            float x1 = x0 + static_cast<float>(ag->width), bottom = top - static_cast<float>(ag->height);
            const Vector2 s[4] = {{x0, bottom}, {x0, top}, {x1, top}, {x1, bottom}};
            list_.AddQuad(s, uv, c);
        } else {
            // Size 20 rastered at 30 gives 2/3, so 12 raster pixels span 8 units; a clamped raster
            // still fills its laid-out size.
            float k = g.size / static_cast<float>(px);  // local units per raster pixel
            float x0 = g.x + static_cast<float>(ag->xoff) * k, top = g.y - static_cast<float>(ag->yoff) * k;
            float x1 = x0 + static_cast<float>(ag->width) * k, bottom = top - static_cast<float>(ag->height) * k;
            const Vector2 p[4] = {{x0, bottom}, {x0, top}, {x1, top}, {x1, bottom}};
            Quad(p, uv, c);
        }
    }
}

}  // namespace engine
