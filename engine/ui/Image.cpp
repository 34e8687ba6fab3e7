/*
 * Turns two kinds of picture element into quads and polygons for the mesh builder. Each
 * PopulateMesh settles the colour and rectangle, then MapSprite selects the texture and fills a
 * Mapping before any geometry is added. The shape helpers work in fractions of the picture, which
 * the Mapping turns into texture coordinates, so they need not know whether the texels come from a
 * sprite's own texture, the atlas or its white block. Plain, sliced and radial shapes each have
 * their helper, and both elements share the first two.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/FontAtlas.h"
#include "engine/ui/SlicedFilledImage.h"
#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/UIMeshBuilder.h"

namespace engine {

namespace {

// Texture coordinates of a point given as fractions of the picture: the whole texture of a
// sprite, a rectangle of the atlas, or the atlas's white block.
struct Mapping {
    bool textured = false;
    Vector2 white;
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;  // v0 at the picture's top row
    // ny runs up from the bottom while v runs down from the top row, so ny = 0.25 lies three
    // quarters of the way from v0 to v1. Without a picture each point maps to the same white spot.
    Vector2 Uv(float nx, float ny) const {
        if (!textured) return white;
        return {u0 + (u1 - u0) * nx, v0 + (v1 - v0) * (1.0f - ny)};
    }
};

Vector2 Lerp(Rect r, float nx, float ny) { return {r.x + nx * r.width, r.y + ny * r.height}; }

void Piece(UIMeshBuilder& b, const Mapping& m, Rect r, float nx0, float ny0, float nx1, float ny1, Color c) {
    if (nx1 <= nx0 || ny1 <= ny0) return;
    Vector2 p0 = Lerp(r, nx0, ny0), p1 = Lerp(r, nx1, ny1);
    b.RectQuad({p0.x, p0.y, p1.x - p0.x, p1.y - p0.y}, m.Uv(nx0, ny0), m.Uv(nx1, ny1), c);
}

// The nine slices of r; only the parts inside clip are drawn, their texture cut to match.
void Sliced(UIMeshBuilder& b, const Mapping& m, const UISprite& s, Rect r, float ppuMultiplier, bool fillCenter,
            Color c, Rect clip) {
    // A multiplier of 2 halves the drawn borders: 20 sprite pixels become 10 units.
    float k = ppuMultiplier > 0 ? 1.0f / ppuMultiplier : 1.0f;
    float l = s.border.x * k, bt = s.border.y * k, rt = s.border.z * k, t = s.border.w * k;
    // A rectangle smaller than its borders shrinks them in proportion instead of overlapping.
    if (l + rt > r.width && l + rt > 0) {
        // With width 30 and borders of 20 and 40, f is 0.5 and they become 10 and 20, meeting
        // without a middle.
        float f = r.width / (l + rt);
        l *= f;
        rt *= f;
    }
    if (bt + t > r.height && bt + t > 0) {
        float f = r.height / (bt + t);
        bt *= f;
        t *= f;
    }
    const float xs[4] = {r.x, r.x + l, r.x + r.width - rt, r.x + r.width};
    const float ys[4] = {r.y, r.y + bt, r.y + r.height - t, r.y + r.height};
    float sw = static_cast<float>(s.width), sh = static_cast<float>(s.height);
    // Cut at the full border even when the drawn one was scaled, so a corner still shows all of
    // its picture.
    const float us[4] = {0, s.border.x / sw, 1 - s.border.z / sw, 1};
    const float vs[4] = {0, s.border.y / sh, 1 - s.border.w / sh, 1};  // as fractions from the bottom
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            if (i == 1 && j == 1 && !fillCenter) continue;
            // Slices of no size are dropped before u and v below divide by the slice's extent.
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
            const float x0 = std::max(xs[i], clip.x), x1 = std::min(xs[i + 1], clip.x + clip.width);
            const float y0 = std::max(ys[j], clip.y), y1 = std::min(ys[j + 1], clip.y + clip.height);
            if (x1 <= x0 || y1 <= y0) continue;
            // A cut slice keeps its texture scale: for xs 10 to 90 and us 0.2 to 0.8, x = 50 gives
            // 0.5.
            auto u = [&](float x) { return us[i] + (us[i + 1] - us[i]) * (x - xs[i]) / (xs[i + 1] - xs[i]); };
            auto v = [&](float y) { return vs[j] + (vs[j + 1] - vs[j]) * (y - ys[j]) / (ys[j + 1] - ys[j]); };
            b.RectQuad({x0, y0, x1 - x0, y1 - y0}, m.Uv(u(x0), v(y0)), m.Uv(u(x1), v(y1)), c);
        }
}

// Where a ray from c (inside the unit square or on its edge) leaves the square.
Vector2 Exit(Vector2 c, double degrees) {
    double a = degrees * static_cast<double>(kDeg2Rad);
    double dx = std::cos(a), dy = std::sin(a);
    // The nearest edge along the ray wins: from (0.5, 0.5) at 0 degrees t is 0.5 and the exit is
    // (1, 0.5). Direction components within 1e-9 of zero are left out, which avoids dividing by
    // zero.
    double t = 1e9;
    if (dx > 1e-9) t = std::min(t, (1.0 - c.x) / dx);
    if (dx < -1e-9) t = std::min(t, -static_cast<double>(c.x) / dx);
    if (dy > 1e-9) t = std::min(t, (1.0 - c.y) / dy);
    if (dy < -1e-9) t = std::min(t, -static_cast<double>(c.y) / dy);
    return {Mathf::Clamp01(static_cast<float>(c.x + dx * t)), Mathf::Clamp01(static_cast<float>(c.y + dy * t))};
}

// Builds the visible wedge as a polygon in fractions of the picture. Radial360 from the bottom,
// clockwise, amount 0.25: the start is -90 and the sweep 90, so the points are the centre, (0.5,
// 0), the corner (0, 0) at delta 45, and (0, 0.5).
void Radial(UIMeshBuilder& b, const Mapping& m, Rect r, Image::FillMethod method, int origin, bool clockwise,
            float amount, Color c) {
    Vector2 centre;
    double start = 0, range = 0;
    // Wraps the origin into 0 to 3 for the tables below; a C++ remainder keeps its sign, so -1
    // becomes 3.
    origin = ((origin % 4) + 4) % 4;
    const double dir = clockwise ? -1.0 : 1.0;
    if (method == Image::FillMethod::Radial360) {
        static const double starts[4] = {-90, 0, 90, 180};  // bottom, right, top, left
        centre = {0.5f, 0.5f};
        start = starts[origin];
        range = 360;
    } else if (method == Image::FillMethod::Radial180) {
        static const Vector2 centres[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};  // bottom, left, top, right
        static const double outward[4] = {-90, 180, 90, 0};
        centre = centres[origin];
        // The half turn starts along the edge itself: for the bottom at 180 when clockwise and at
        // 0 otherwise, so both directions sweep through the picture.
        start = clockwise ? outward[origin] + 270 : outward[origin] + 90;
        range = 180;
    } else {
        static const Vector2 corners[4] = {
            {0, 0}, {0, 1}, {1, 1}, {1, 0}};  // bottom-left, top-left, top-right, bottom-right
        static const double low[4] = {0, -90, 180, 90};
        centre = corners[origin];
        // low is the smaller angle of the corner's quarter turn; clockwise starts from its other
        // end.
        start = clockwise ? low[origin] + 90 : low[origin];
        range = 90;
    }
    double sweep = range * amount;
    // Up to 7 places are used: the centre, two exits and four corners.
    Vector2 n[8];
    int count = 0;
    n[count++] = centre;
    n[count++] = Exit(centre, start);
    struct Corner {
        double delta;
        Vector2 p;
    } inside[4];
    int k = 0;
    static const Vector2 square[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    for (const Vector2& q : square) {
        Vector2 d = q - centre;
        // For Radial90 the centre is itself a corner and has no angle.
        if (d.SqrMagnitude() < 1e-12f) continue;
        double ang = std::atan2(static_cast<double>(d.y), static_cast<double>(d.x)) * static_cast<double>(kRad2Deg);
        double delta = std::fmod((ang - start) * dir, 360.0);
        if (delta < 0) delta += 360.0;
        // Exit supplies the points on the start and end rays, so corners within 1e-6 degrees of
        // them are left out.
        if (delta > 1e-6 && delta < sweep - 1e-6) inside[k++] = {delta, q};
    }
    for (int i = 1; i < k; ++i)  // at most four: a plain insertion sort
        for (int j = i; j > 0 && inside[j].delta < inside[j - 1].delta; --j) std::swap(inside[j], inside[j - 1]);
    for (int i = 0; i < k; ++i) n[count++] = inside[i].p;
    n[count++] = Exit(centre, start + dir * sweep);
    Vector2 p[8], uv[8];
    for (int i = 0; i < count; ++i) {
        p[i] = Lerp(r, n[i].x, n[i].y);
        uv[i] = m.Uv(n[i].x, n[i].y);
    }
    b.Polygon(p, uv, count, c);
}

// Where the picture's texels come from: a sprite, the glyph atlas (alpha-only sprites) or the
// atlas's white block when there is no sprite. Selects the texture on the builder.
const UISprite* MapSprite(UIMeshBuilder& b, const std::string& spriteName, Mapping& m) {
    int id = SpriteLibrary::Find(spriteName);
    const UISprite* sprite = SpriteLibrary::Get(id);
    // The version is part of the image key, so changed pixels get a new atlas entry. A picture the
    // atlas refuses leaves this null and is drawn from its own texture like other sprites.
    const FontAtlas::Glyph* placed = nullptr;
    if (sprite && sprite->alphaOnly)
        placed = b.Atlas().GetImage((static_cast<uint64_t>(id) << 32) | (sprite->version & 0xFFFFFFFFu), sprite->width,
                                    sprite->height, sprite->rgba.data());
    if (placed) {
        // Half a texel in from the edges, so filtering never reaches the neighbours.
        FontAtlas& atlas = b.Atlas();
        // Read after GetImage, which may have grown the atlas.
        float iw = 1.0f / static_cast<float>(atlas.Width()), ih = 1.0f / static_cast<float>(atlas.Height());
        m.textured = true;
        m.u0 = (static_cast<float>(placed->x) + 0.5f) * iw;
        m.u1 = (static_cast<float>(placed->x + placed->width) - 0.5f) * iw;
        m.v0 = (static_cast<float>(placed->y) + 0.5f) * ih;
        m.v1 = (static_cast<float>(placed->y + placed->height) - 0.5f) * ih;
        b.SetTexture(kUITextureFontAtlas);
    } else if (sprite) {
        m.textured = true;
        b.SetTexture(kUITextureSpriteBase + static_cast<uint32_t>(id));
    } else {
        m.white = b.Atlas().WhiteUv();
        b.SetTexture(kUITextureFontAtlas);
    }
    return sprite;
}

}  // namespace

void Image::PopulateMesh(UIMeshBuilder& b) const {
    Color c = DrawColor();
    c.a *= b.GroupAlpha();
    Rect r = b.LocalRect();
    // Leaves before MapSprite, so an invisible image selects no texture and takes no atlas room.
    if (c.a <= 0 || r.width <= 0 || r.height <= 0) return;
    Mapping m;
    const UISprite* sprite = MapSprite(b, sprite_, m);
    if (preserveAspect_ && sprite && type_ != Type::Sliced && sprite->height > 0) {
        float want = static_cast<float>(sprite->width) / static_cast<float>(sprite->height);
        float have = r.width / r.height;
        // Shrinks about the pivot (the local origin), as the element's anchoring expects.
        if (have > want) {
            // A 200 x 100 sprite in a 300 x 100 rectangle: k is 2/3, the width becomes 200 and an
            // x of -150 becomes -100.
            float k = want / have;
            r = {r.x * k, r.y, r.width * k, r.height};
        } else if (have < want) {
            float k = have / want;
            r = {r.x, r.y * k, r.width, r.height * k};
        }
    }
    const float amount = FillAmount();
    switch (type_) {
        case Type::Simple: Piece(b, m, r, 0, 0, 1, 1, c); return;
        case Type::Sliced:
            // Without a border there is only a middle, which is then drawn whatever fillCenter_
            // says.
            if (sprite &&
                (sprite->border.x > 0 || sprite->border.y > 0 || sprite->border.z > 0 || sprite->border.w > 0))
                Sliced(b, m, *sprite, r, pixelsPerUnitMultiplier_, fillCenter_, c, r);
            else Piece(b, m, r, 0, 0, 1, 1, c);
            return;
        case Type::Filled:
            if (amount <= 0) return;
            switch (fillMethod_) {
                case FillMethod::Horizontal:
                    if (fillOrigin_ == 1) Piece(b, m, r, 1 - amount, 0, 1, 1, c);
                    else Piece(b, m, r, 0, 0, amount, 1, c);
                    return;
                case FillMethod::Vertical:
                    if (fillOrigin_ == 1) Piece(b, m, r, 0, 1 - amount, 1, 1, c);
                    else Piece(b, m, r, 0, 0, 1, amount, c);
                    return;
                case FillMethod::Radial90:
                case FillMethod::Radial180:
                case FillMethod::Radial360:
                    // A full sweep is just the rectangle, so one quad does.
                    if (amount >= 1) Piece(b, m, r, 0, 0, 1, 1, c);
                    else Radial(b, m, r, fillMethod_, fillOrigin_, fillClockwise_, amount, c);
                    return;
            }
            return;
    }
}

float Image::PreferredWidth() const {
    const UISprite* s = SpriteLibrary::Get(sprite_.empty() ? -1 : SpriteLibrary::Find(sprite_));
    // Without a sprite this is 0, a wish for no width, and not the base's negative value, which
    // means no wish.
    return s ? static_cast<float>(s->width) : 0.0f;
}

float Image::PreferredHeight() const {
    const UISprite* s = SpriteLibrary::Get(sprite_.empty() ? -1 : SpriteLibrary::Find(sprite_));
    return s ? static_cast<float>(s->height) : 0.0f;
}

// Keeps the edge the fill starts from: Left with width 200 and amount 0.25 begins at x + 150 and
// is 50 wide.
Rect SlicedFilledImage::FilledRect(Rect r) const {
    const float a = FillAmount();
    switch (fillDirection_) {
        case FillDirection::Right: return {r.x, r.y, r.width * a, r.height};
        case FillDirection::Left: return {r.x + r.width * (1 - a), r.y, r.width * a, r.height};
        case FillDirection::Up: return {r.x, r.y, r.width, r.height * a};
        case FillDirection::Down: return {r.x, r.y + r.height * (1 - a), r.width, r.height * a};
    }
    return r;
}

// With borders of 20 on both sides, width 100 and a fill of 0.1 from the left, preserving shrinks
// both borders to 5 within the 10 units, while cutting shows the left half of the left border.
void SlicedFilledImage::PopulateMesh(UIMeshBuilder& b) const {
    Color c = DrawColor();
    c.a *= b.GroupAlpha();
    const Rect r = b.LocalRect();
    const Rect filled = FilledRect(r);
    if (c.a <= 0 || filled.width <= 0 || filled.height <= 0) return;
    Mapping m;
    const UISprite* sprite = MapSprite(b, sprite_, m);
    if (!sprite) {
        Piece(b, m, filled, 0, 0, 1, 1, c);
        return;
    }
    // Preserving the border lays the slices out on the filled part; otherwise the whole panel
    // is laid out and cut at the fill edge.
    if (preserveBorder_) Sliced(b, m, *sprite, filled, 1.0f, fillCenter_, c, filled);
    else Sliced(b, m, *sprite, r, 1.0f, fillCenter_, c, filled);
}

}  // namespace engine
