#pragma once

#include "engine/core/Math.h"
#include "engine/ui/Affine2.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/UIDrawList.h"

namespace engine {

class Font;
class FontAtlas;
struct TextLayoutResult;

// What a graphic draws with: its rectangle and the way from its local space to the screen.
// The canvas system sets it up per element (the clip is already on the list).
class UIMeshBuilder {
public:
    UIMeshBuilder(UIDrawList& list, FontAtlas& atlas) : list_(list), atlas_(atlas) {}

    void Begin(const CanvasFrame& frame, const RectNode& node, float alpha);

    const Rect& LocalRect() const { return node_.rect; }
    // The canvas groups' alpha above the element.
    float GroupAlpha() const { return alpha_; }
    float PixelsPerUnit() const { return frame_ ? frame_->pixelsPerUnit : 1.0f; }
    FontAtlas& Atlas() { return atlas_; }
    UIDrawList& List() { return list_; }
    void SetTexture(uint32_t texture) { list_.SetTexture(texture); }

    // Local corners bottom-left, top-left, top-right, bottom-right.
    void Quad(const Vector2 local[4], const Vector2 uv[4], Color color);
    // An axis-aligned local rectangle with its corner texture coordinates (u0, v0 at the
    // bottom-left corner; u1, v1 at the top-right).
    void RectQuad(Rect local, Vector2 uvBottomLeft, Vector2 uvTopRight, Color color);
    void Polygon(const Vector2* local, const Vector2* uv, int count, Color color);
    bool ToScreen(Vector2 local, Vector2& out) const;
    // With the point's clip-space depth (kUIDepthOnTop but for depth-tested world canvases).
    bool ToScreen(Vector2 local, Vector2& out, float& depth) const;
    // True when local units map to whole screen pixels without rotation or extra scale, so
    // glyphs can be snapped to the pixel grid.
    bool PixelAligned() const;
    // Laid-out glyphs from the atlas, in `color` unless a colour tag says otherwise (the
    // tag's colour then, with the alpha of `color`).
    void Glyphs(const Font& font, const TextLayoutResult& layout, Color color);

private:
    UIDrawList& list_;
    FontAtlas& atlas_;
    const CanvasFrame* frame_ = nullptr;
    RectNode node_;
    Affine2 toScreen_;  // screen-space canvases
    float alpha_ = 1.0f;
};

}  // namespace engine
