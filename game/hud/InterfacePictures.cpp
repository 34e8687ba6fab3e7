/*
 * Draws the interface's pictures in code and hands them over as sprites. A sheet asset gives each
 * picture a name, a drawing and colours; the painter set by Install looks the name up there, Draw
 * runs the matching entry of Table on a Canvas, and the result goes into the sprite library. Each
 * entry describes its shapes as functions of distance, which Canvas turns into smooth-edged
 * pixels. Shapes are laid down in call order, so the order within an entry decides what covers
 * what.
 */
#include "game/hud/InterfacePictures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "engine/core/Log.h"
#include "engine/reflect/AssetDatabase.h"
#include "engine/reflect/Assets.h"
#include "engine/reflect/DataAssetRegistry.h"
#include "game/characters/PersonLook.h"

namespace Brightwell::HarborFalcon {

namespace {

using engine::Color;

// A point in the unit square, with x running to the right and y downwards: roofs and lids have the
// small y values.
struct P {
    float x, y;
};
float Len(float x, float y) { return std::sqrt(x * x + y * y); }

// Signed distances (negative inside) in the picture's units, 1 = its width.
float Circle(P p, P c, float r) { return Len(p.x - c.x, p.y - c.y) - r; }
// The result is zero on the outline but only an estimate away from it, scaled by the shorter half
// axis. Half axes of 0.32 and 0.18 with a rim of 0.035 give a rim of 0.035 on the flat sides and
// about 0.062 at the long ends. Neither half axis may be 0.
float Ellipse(P p, P c, float a, float b) {
    const float k = Len((p.x - c.x) / a, (p.y - c.y) / b);
    return (k - 1.0f) * std::min(a, b);
}
// The half sizes include the rounding: the box is shrunk by r and the distance is then let out by
// r again, so the straight sides stay at hw and hh. Keep r no larger than the smaller half size;
// when it equals that, the ends are fully round.
float Box(P p, P c, float hw, float hh, float r = 0) {
    const float qx = std::fabs(p.x - c.x) - hw + r, qy = std::fabs(p.y - c.y) - hh + r;
    return Len(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - r;
}
float Segment(P p, P a, P b, float w) {
    const float bx = b.x - a.x, by = b.y - a.y;
    // t is the nearest point along the line, held between the two ends, which makes the ends round
    // and lets them reach w / 2 past a and b. The ends must differ, or this divides by zero.
    const float t = std::clamp(((p.x - a.x) * bx + (p.y - a.y) * by) / (bx * bx + by * by), 0.0f, 1.0f);
    return Len(p.x - a.x - bx * t, p.y - a.y - by * t) - w * 0.5f;
}
// A convex polygon, its corners in either winding.
float Poly(P p, std::initializer_list<P> corners) {
    const std::vector<P> c(corners);
    // The first loop adds up twice the signed area; its sign tells the winding, and s turns the
    // edge distances so that inside is negative either way.
    float d = -1e9f, area = 0;
    for (size_t i = 0; i < c.size(); ++i) {
        const P a = c[i], b = c[(i + 1) % c.size()];
        area += a.x * b.y - b.x * a.y;
    }
    const float s = area > 0 ? 1.0f : -1.0f;
    for (size_t i = 0; i < c.size(); ++i) {
        const P a = c[i], b = c[(i + 1) % c.size()];
        const float ex = b.x - a.x, ey = b.y - a.y, l = Len(ex, ey);
        // The largest edge distance wins, which keeps only the points inside every edge. Outside a
        // corner this measures to the edge's line, not to the corner, so a rim there comes out
        // pointed instead of round. Two equal neighbouring corners would give a length of 0.
        d = std::max(d, s * ((p.x - a.x) * ey - (p.y - a.y) * ex) / l);
    }
    return d;
}

// Alpha is set to 1 whatever the input has, so the rim of a translucent colour would be solid.
Color Dark(Color c) { return {c.r * 0.42f, c.g * 0.42f, c.b * 0.45f, 1}; }
// Each channel goes 45% of the way to white: 0.2 becomes 0.56.
Color Light(Color c) { return {c.r + (1 - c.r) * 0.45f, c.g + (1 - c.g) * 0.45f, c.b + (1 - c.b) * 0.45f, 1}; }

// A picture being drawn: shapes are laid over each other, each with a dark rim of its own
// colour so that they read on any background at phone size.
class Canvas {
public:
    explicit Canvas(int size) : n_(size), px_(static_cast<size_t>(size) * size, Color::Clear()) {}

    using Sdf = std::function<float(P)>;
    // The rim is the same shape grown outwards and painted first, so the coloured part keeps its
    // stated size. The default 0.035 is about 4.5 pixels on a canvas of 128. A rim of 0 leaves out
    // the first pass.
    void Fill(const Sdf& sdf, Color c, float rim = 0.035f) {
        if (rim > 0) Paint(sdf, Dark(c), rim);
        Paint(sdf, c, 0);
    }
    // For marks upon a shape, backgrounds and translucent layers, where a dark edge would be out
    // of place.
    void Flat(const Sdf& sdf, Color c) { Paint(sdf, c, 0); }

    engine::UISprite Sprite(std::string name, engine::Vector4 border = {}) const {
        engine::UISprite s;
        s.name = std::move(name);
        s.width = s.height = n_;
        s.border = border;
        s.rgba.resize(px_.size() * 4);
        for (size_t i = 0; i < px_.size(); ++i) {
            const Color& c = px_[i];
            // The canvas holds colours already multiplied by alpha, while the sprite gets plain
            // ones, so alpha is divided out. Untouched pixels divide by 1 instead of 0.
            const float a = c.a > 0 ? c.a : 1.0f;
            const float rgb[3] = {c.r / a, c.g / a, c.b / a};
            for (int k = 0; k < 3; ++k)
                s.rgba[i * 4 + k] = static_cast<uint8_t>(std::clamp(rgb[k], 0.0f, 1.0f) * 255.0f + 0.5f);
            // Adding 0.5 before the cast rounds to the nearest step: 0.5 gives 128 where plain
            // cutting would give 127.
            s.rgba[i * 4 + 3] = static_cast<uint8_t>(std::clamp(c.a, 0.0f, 1.0f) * 255.0f + 0.5f);
        }
        return s;
    }

private:
    // Each pixel is sampled once at its centre, and `grow` moves the outline outwards by that
    // distance.
    void Paint(const Sdf& sdf, Color c, float grow) {
        const float pixel = 1.0f / static_cast<float>(n_);
        for (int y = 0; y < n_; ++y)
            for (int x = 0; x < n_; ++x) {
                const P p{(static_cast<float>(x) + 0.5f) * pixel, (static_cast<float>(y) + 0.5f) * pixel};
                // The distance in pixels becomes coverage: a centre on the outline gets 0.5, half
                // a pixel inside gets 1, half a pixel outside gets 0. This one-pixel ramp smooths
                // the edges at any canvas size.
                const float cover = std::clamp(0.5f - (sdf(p) - grow) / pixel, 0.0f, 1.0f) * c.a;
                if (cover <= 0) continue;
                Color& d = px_[static_cast<size_t>(y) * n_ + x];  // premultiplied, "over"
                // A red of 0.8 at cover 0.5 on a clear pixel stores red 0.4 and alpha 0.5; Sprite
                // later divides them back to 0.8. Without the multiplied form, half-covered edges
                // would mix with the clear pixel's colour.
                d = {c.r * cover + d.r * (1 - cover), c.g * cover + d.g * (1 - cover), c.b * cover + d.b * (1 - cover),
                     cover + d.a * (1 - cover)};
            }
    }

    int n_;
    std::vector<Color> px_;
};

// The sheet may list fewer colours than a drawing uses; the missing ones fall back to the
// drawing's own.
Color Pick(const InterfacePictures::Picture& pic, size_t i, Color fallback) {
    return i < pic.colors.size() ? pic.colors[i] : fallback;
}

const Color kWhite{0.97f, 0.96f, 0.92f, 1}, kInk{0.13f, 0.12f, 0.16f, 1}, kWood{0.64f, 0.45f, 0.25f, 1},
    kMetal{0.64f, 0.68f, 0.72f, 1}, kRed{0.8f, 0.25f, 0.2f, 1};

void Fish(Canvas& c, Color body, Color fin) {
    // Tail and back fin go first so that the body covers where they join. The fish faces left,
    // with the white of the eye under the pupil.
    c.Fill([](P p) { return Poly(p, {{0.66f, 0.5f}, {0.93f, 0.27f}, {0.87f, 0.5f}, {0.93f, 0.73f}}); }, fin);
    c.Fill([](P p) { return Poly(p, {{0.34f, 0.36f}, {0.5f, 0.2f}, {0.6f, 0.37f}}); }, fin);
    c.Fill([](P p) { return Ellipse(p, {0.42f, 0.5f}, 0.32f, 0.18f); }, body);
    c.Flat([](P p) { return Ellipse(p, {0.42f, 0.58f}, 0.26f, 0.07f); }, Light(body));
    c.Flat([](P p) { return Circle(p, {0.24f, 0.46f}, 0.045f); }, kWhite);
    c.Flat([](P p) { return Circle(p, {0.23f, 0.46f}, 0.022f); }, kInk);
}

// A boat's hull side on, `w` half its length.
void Hull(Canvas& c, const InterfacePictures::Picture& p, float w) {
    const Color hull = Pick(p, 0, {0.2f, 0.4f, 0.6f, 1}), deck = Pick(p, 1, kWood);
    // The deck's lower edge, 0.47 + 0.05, meets the hull's top at 0.52, and the hull is painted
    // after it.
    c.Fill([w](P q) { return Box(q, {0.5f, 0.47f}, w - 0.04f, 0.05f); }, deck);
    c.Fill(
        [w](P q) {
            // The bottom is drawn in by 0.06 on the left and 0.1 on the right, which gives the
            // right end the longer slope. With w at 0.36 the top runs from 0.14 to 0.86 and the
            // bottom from 0.2 to 0.76.
            return Poly(q, {{0.5f - w, 0.52f}, {0.5f + w, 0.52f}, {0.5f + w - 0.1f, 0.72f}, {0.5f - w + 0.06f, 0.72f}});
        },
        hull);
    c.Flat([w](P q) { return Box(q, {0.5f, 0.58f}, w - 0.05f, 0.015f); }, kWhite);
}

using Draw = void (*)(Canvas&, const InterfacePictures::Picture&);

// The keys are the names a sheet may give as a drawing. Entries are plain function pointers, so
// their outer lambdas cannot capture anything; colours reach them through the picture. The map is
// built on the first call.
const std::map<std::string, Draw, std::less<>>& Table() {
    static const std::map<std::string, Draw, std::less<>> table = {
        {"Fish",
         [](Canvas& c, const InterfacePictures::Picture& p) {
             Fish(c, Pick(p, 0, {0.43f, 0.66f, 0.86f, 1}), Pick(p, 1, {0.25f, 0.45f, 0.7f, 1}));
         }},
        {"Can",
         [](Canvas& c, const InterfacePictures::Picture& p) {
             const Color label = Pick(p, 0, kRed);
             c.Fill([](P q) { return Box(q, {0.5f, 0.54f}, 0.27f, 0.34f, 0.06f); }, kMetal);
             // The label spans 0.36 to 0.76 of a can that spans 0.2 to 0.88, so metal stays
             // visible above and below it.
             c.Fill([](P q) { return Box(q, {0.5f, 0.56f}, 0.27f, 0.2f); }, label, 0.02f);
             // The ellipse and the triangle together make a small fish on the label.
             c.Flat([](P q) { return Ellipse(q, {0.5f, 0.56f}, 0.15f, 0.08f); }, kWhite);
             c.Flat([](P q) { return Poly(q, {{0.6f, 0.56f}, {0.7f, 0.48f}, {0.7f, 0.64f}}); }, kWhite);
             c.Fill([](P q) { return Ellipse(q, {0.5f, 0.2f}, 0.27f, 0.07f); }, Light(kMetal), 0.02f);
         }},
        {"Box",
         [](Canvas& c, const InterfacePictures::Picture& p) {
             const Color wood = Pick(p, 0, kWood);
             c.Fill([](P q) { return Box(q, {0.5f, 0.52f}, 0.36f, 0.34f, 0.03f); }, wood);
             // The gaps between boards stop at a half width of 0.34, short of the crate's 0.36, so
             // they do not cross its rim.
             for (float y : {0.38f, 0.52f, 0.66f})
                 c.Flat([y](P q) { return Box(q, {0.5f, y}, 0.34f, 0.006f); }, Dark(wood));
             c.Flat([](P q) { return Segment(q, {0.18f, 0.22f}, {0.82f, 0.82f}, 0.06f); }, Dark(wood));
         }},
        {"Fillet",
         [](Canvas& c, const InterfacePictures::Picture& p) {
             const Color flesh = Pick(p, 0, {0.96f, 0.55f, 0.45f, 1});
             c.Fill([](P q) { return Ellipse(q, {0.5f, 0.52f}, 0.38f, 0.2f); }, flesh);
             // Light is applied twice to stand out from flesh that is pale already: 0.45 goes to
             // about 0.7 and then 0.83.
             for (float x : {0.32f, 0.46f, 0.6f})
                 c.Flat([x](P q) { return Segment(q, {x, 0.36f}, {x + 0.1f, 0.68f}, 0.03f); }, Light(Light(flesh)));
         }},
        {"Sushi",
         [](Canvas& c, const InterfacePictures::Picture& p) {
             c.Fill([](P q) { return Box(q, {0.5f, 0.6f}, 0.32f, 0.16f, 0.12f); }, kWhite);
             c.Fill(
                 [](P q) {
                     return Box(q, {0.5f, 0.42f}, 0.36f, 0.1f, 0.08f);
                 },
                 Pick(p, 0, {0.95f, 0.45f, 0.35f, 1}));
             // The band is last so that it wraps both layers; it starts at 0.3, just above the
             // topping's 0.32.
             c.Fill([](P q) { return Box(q, {0.5f, 0.52f}, 0.07f, 0.22f, 0.01f); }, {0.12f, 0.25f, 0.18f, 1}, 0.015f);
         }},
        {"Pizza",
         [](Canvas& c, const InterfacePictures::Picture& p) {
             c.Fill([](P q) { return Circle(q, {0.5f, 0.5f}, 0.4f); }, {0.85f, 0.6f, 0.3f, 1});
             c.Flat([](P q) { return Circle(q, {0.5f, 0.5f}, 0.32f); }, Pick(p, 0, {0.98f, 0.8f, 0.3f, 1}));
             const Color top = Pick(p, 1, kRed);
             for (P at : {P{0.38f, 0.38f}, P{0.62f, 0.4f}, P{0.42f, 0.63f}, P{0.64f, 0.62f}, P{0.5f, 0.5f}})
                 c.Fill([at](P q) { return Circle(q, at, 0.055f); }, top, 0.015f);
             // Three full diameters about 60 degrees apart, in radians, cut six slices. Their
             // length of 0.34 from the centre reaches past the cheese at 0.32 into the crust.
             for (float a : {0.0f, 1.05f, 2.1f})
                 c.Flat(
                     [a](P q) {
                         return Segment(q, {0.5f - 0.34f * std::cos(a), 0.5f - 0.34f * std::sin(a)},
                                        {0.5f + 0.34f * std::cos(a), 0.5f + 0.34f * std::sin(a)}, 0.012f);
                     },
                     {0.8f, 0.55f, 0.25f, 1});
         }},
        {"HullSmall", [](Canvas& c, const InterfacePictures::Picture& p) { Hull(c, p, 0.28f); }},
        {"HullMedium", [](Canvas& c, const InterfacePictures::Picture& p) { Hull(c, p, 0.36f); }},
        {"HullLarge", [](Canvas& c, const InterfacePictures::Picture& p) { Hull(c, p, 0.45f); }},
        {"Nets",
         [](Canvas& c, const InterfacePictures::Picture& p) {
             const Color net = Pick(p, 0, {0.2f, 0.45f, 0.55f, 1}), floats = Pick(p, 1, {0.95f, 0.55f, 0.15f, 1});
             c.Fill(
                 [](P q) {
                     return Poly(q, {{0.15f, 0.22f}, {0.85f, 0.22f}, {0.65f, 0.86f}, {0.35f, 0.86f}});
                 },
                 Light(net));
             for (int i = 0; i < 5; ++i) {
                 // One t places both a strand going down and a row across; the rows lie at t +
                 // 0.06, from 0.26 to 0.86.
                 const float t = 0.2f + 0.15f * i;
                 c.Flat(
                     [t](P q) {
                         return Segment(q, {0.15f + 0.2f * (t - 0.2f) / 0.6f + (t - 0.2f), 0.22f},
                                        {0.35f + (t - 0.2f) * 0.5f, 0.86f}, 0.025f);
                     },
                     net);
                 c.Flat([t](P q) { return Segment(q, {0.1f, t + 0.06f}, {0.9f, t + 0.06f}, 0.025f); }, net);
             }
             // The floats come after the strands and cover their upper ends at 0.22.
             for (float x : {0.2f, 0.4f, 0.6f, 0.8f})
                 c.Fill([x](P q) { return Circle(q, {x, 0.2f}, 0.06f); }, floats, 0.02f);
         }},
        {"Crane",
         [](Canvas& c, const InterfacePictures::Picture& p) {
             const Color steel = Pick(p, 0, {0.95f, 0.7f, 0.15f, 1});
             c.Fill([](P q) { return Box(q, {0.3f, 0.55f}, 0.06f, 0.33f); }, steel);
             c.Fill([](P q) { return Segment(q, {0.3f, 0.24f}, {0.85f, 0.24f}, 0.09f); }, steel);
             c.Fill([](P q) { return Segment(q, {0.3f, 0.46f}, {0.6f, 0.24f}, 0.04f); }, steel);
             // The cable starts inside the arm and ends at 0.58, exactly the top of the block
             // hanging from it.
             c.Flat([](P q) { return Segment(q, {0.78f, 0.26f}, {0.78f, 0.58f}, 0.02f); }, kInk);
             c.Fill([](P q) { return Box(q, {0.78f, 0.64f}, 0.07f, 0.06f, 0.02f); }, kMetal);
             // The base is dark already, so it takes no rim.
             c.Fill([](P q) { return Box(q, {0.3f, 0.88f}, 0.16f, 0.04f); }, Dark(steel), 0.0f);
         }},
        {"Barrels",
         [](Canvas& c, const InterfacePictures::Picture& p) {
             const Color wood = Pick(p, 0, {0.7f, 0.42f, 0.2f, 1});
             for (P at : {P{0.32f, 0.56f}, P{0.68f, 0.56f}}) {
                 c.Fill([at](P q) { return Box(q, at, 0.17f, 0.28f, 0.08f); }, wood);
                 // The hoops sit 0.16 above and below the middle and are as wide as the barrel, so
                 // they run from side to side.
                 for (float dy : {-0.16f, 0.16f})
                     c.Flat([at, dy](P q) { return Box(q, {at.x, at.y + dy}, 0.17f, 0.025f); }, kMetal);
             }
         }},
        {"Crates",
         [](Canvas& c, const InterfacePictures::Picture& p) {
             const Color a = Pick(p, 0, kWood), b = Pick(p, 1, {0.3f, 0.5f, 0.8f, 1});
             c.Fill([](P q) { return Box(q, {0.3f, 0.68f}, 0.18f, 0.18f, 0.02f); }, a);
             c.Fill([](P q) { return Box(q, {0.7f, 0.68f}, 0.18f, 0.18f, 0.02f); }, b);
             // The upper crate rests on the others: its bottom, 0.32 + 0.18, equals their top,
             // 0.68 - 0.18.
             c.Fill([](P q) { return Box(q, {0.5f, 0.32f}, 0.18f, 0.18f, 0.02f); }, a);
             // Black at alpha 0.3 darkens whatever lies below, so one colour suits both kinds of
             // crate.
             for (P at : {P{0.3f, 0.68f}, P{0.7f, 0.68f}, P{0.5f, 0.32f}})
                 c.Flat(
                     [at](P q) {
                         return Segment(q, {at.x - 0.14f, at.y - 0.14f}, {at.x + 0.14f, at.y + 0.14f}, 0.04f);
                     },
                     {0, 0, 0, 0.3f});
         }},
        {"Cabin",
         [](Canvas& c, const InterfacePictures::Picture& p) {
             const Color wall = Pick(p, 0, kWhite), roof = Pick(p, 1, kRed);
             c.Fill([](P q) { return Box(q, {0.5f, 0.62f}, 0.3f, 0.24f); }, wall);
             // The roof reaches down to 0.4 and the wall starts at 0.38, so the roof, painted
             // later, hides the wall's top edge.
             c.Fill([](P q) { return Poly(q, {{0.12f, 0.4f}, {0.5f, 0.14f}, {0.88f, 0.4f}}); }, roof);
             c.Fill([](P q) { return Circle(q, {0.38f, 0.6f}, 0.08f); }, {0.55f, 0.82f, 0.95f, 1}, 0.025f);
             c.Fill([](P q) { return Box(q, {0.64f, 0.72f}, 0.08f, 0.14f); }, kWood, 0.02f);
         }},
        {"Engine",
         [](Canvas& c, const InterfacePictures::Picture& p) {
             const Color block = Pick(p, 0, {0.35f, 0.38f, 0.42f, 1}), blade = Pick(p, 1, {0.9f, 0.7f, 0.2f, 1});
             c.Fill([](P q) { return Box(q, {0.38f, 0.5f}, 0.24f, 0.2f, 0.04f); }, block);
             for (float y : {0.4f, 0.5f, 0.6f})
                 c.Flat([y](P q) { return Box(q, {0.38f, y}, 0.18f, 0.015f); }, Light(block));
             c.Fill([](P q) { return Segment(q, {0.62f, 0.5f}, {0.74f, 0.5f}, 0.05f); }, kMetal);
             c.Fill([](P q) { return Ellipse(q, {0.8f, 0.34f}, 0.06f, 0.15f); }, blade);
             c.Fill([](P q) { return Ellipse(q, {0.8f, 0.66f}, 0.06f, 0.15f); }, blade);
             // The blades end at 0.49 and 0.51; the hub comes last and closes the gap between
             // them.
             c.Fill([](P q) { return Circle(q, {0.8f, 0.5f}, 0.05f); }, kMetal, 0.02f);
         }},
        {"Portrait",
         [](Canvas& c, const InterfacePictures::Picture& p) {
             // A bust of the person's look: the shirt, the face and the first thing worn on the head.
             Color back = Pick(p, 0, {0.55f, 0.75f, 0.9f, 1}), skin{0.95f, 0.79f, 0.63f, 1}, shirt{0.3f, 0.5f, 0.8f, 1},
                   hat = Color::Clear();
             // An empty look, or a look or palette that does not load, leaves the default skin and
             // shirt and a bare head.
             if (auto look = p.look.empty() ? nullptr : engine::Assets::Load<PersonLook>(p.look)) {
                 if (auto palette = engine::Assets::Load<PersonPalette>(PersonLook::PALETTE_PATH)) {
                     skin = palette->Find(look->skin);
                     shirt = palette->Find(look->shirt);
                     // Hair is the first choice, and the first head part placed above 0.3 replaces
                     // it, since there is one shape for both.
                     if (!look->hair.empty()) hat = palette->Find(look->hair);
                     for (const PersonPart& part : look->parts)
                         if (part.bone == PersonBone::Head && part.position.y > 0.3f) {
                             hat = palette->Find(part.color);
                             break;
                         }
                 }
             }
             c.Flat([](P q) { return Circle(q, {0.5f, 0.5f}, 0.47f); }, back);
             c.Fill(
                 [](P q) {
                     // The larger of two distances is the overlap of the shapes, so the shoulders
                     // are cut to the round background.
                     return std::max(Box(q, {0.5f, 0.86f}, 0.3f, 0.18f, 0.1f), Circle(q, {0.5f, 0.5f}, 0.47f));
                 },
                 shirt);
             c.Fill([](P q) { return Box(q, {0.5f, 0.48f}, 0.17f, 0.19f, 0.04f); }, skin);
             for (float x : {0.43f, 0.57f}) c.Flat([x](P q) { return Box(q, {x, 0.49f}, 0.022f, 0.035f); }, kInk);
             // A clear colour stands for nothing on the head, and the shape is then left out.
             if (hat.a > 0) c.Fill([](P q) { return Box(q, {0.5f, 0.28f}, 0.22f, 0.07f, 0.03f); }, hat);
         }},
        {"Locked",
         [](Canvas& c, const InterfacePictures::Picture& p) {
             const Color back = Pick(p, 0, {0.45f, 0.48f, 0.55f, 1});
             c.Flat([](P q) { return Circle(q, {0.5f, 0.5f}, 0.47f); }, back);
             // Taking the absolute distance to a circle and subtracting 0.04 makes a ring, here
             // from radius 0.09 to 0.17. The lock's body is painted next and hides the ring's
             // lower part.
             c.Fill([](P q) { return std::fabs(Circle(q, {0.5f, 0.42f}, 0.13f)) - 0.04f; }, kMetal, 0.02f);
             c.Fill([](P q) { return Box(q, {0.5f, 0.6f}, 0.2f, 0.15f, 0.03f); }, {0.95f, 0.75f, 0.2f, 1});
             c.Flat([](P q) { return Circle(q, {0.5f, 0.58f}, 0.035f); }, kInk);
         }},
        {"Seagull",
         [](Canvas& c, const InterfacePictures::Picture&) {
             // The wings go first so that the body covers their inner ends. The sheet's colours
             // are not read for this drawing.
             c.Fill([](P q) { return Segment(q, {0.15f, 0.35f}, {0.45f, 0.5f}, 0.07f); }, {0.75f, 0.78f, 0.82f, 1});
             c.Fill([](P q) { return Segment(q, {0.85f, 0.35f}, {0.55f, 0.5f}, 0.07f); }, {0.75f, 0.78f, 0.82f, 1});
             c.Fill([](P q) { return Ellipse(q, {0.5f, 0.55f}, 0.16f, 0.1f); }, kWhite);
             c.Fill(
                 [](P q) {
                     return Poly(q, {{0.64f, 0.52f}, {0.76f, 0.56f}, {0.64f, 0.6f}});
                 },
                 {0.98f, 0.6f, 0.15f, 1}, 0.015f);
         }},
        {"Board",
         [](Canvas& c, const InterfacePictures::Picture& p) {
             const Color deck = Pick(p, 0, {0.2f, 0.8f, 0.85f, 1});
             // The glow is half transparent and therefore flat: Fill would put a solid dark
             // ellipse beneath it.
             c.Flat([](P q) { return Ellipse(q, {0.5f, 0.78f}, 0.36f, 0.06f); }, {0.5f, 0.95f, 1.0f, 0.5f});
             c.Fill([](P q) { return Box(q, {0.5f, 0.55f}, 0.38f, 0.07f, 0.07f); }, deck);
             c.Flat([](P q) { return Box(q, {0.5f, 0.53f}, 0.26f, 0.02f); }, Light(deck));
         }},
        {"Ticket",
         [](Canvas& c, const InterfacePictures::Picture& p) {
             const Color paper = Pick(p, 0, {0.96f, 0.76f, 0.2f, 1});
             c.Fill([](P q) { return Box(q, {0.5f, 0.5f}, 0.4f, 0.22f, 0.05f); }, paper);
             // With the 0.04 added, the dashes lie at 0.38, 0.5 and 0.62 and read as a tear line.
             for (float y : {0.34f, 0.46f, 0.58f})
                 c.Flat([y](P q) { return Box(q, {0.68f, y + 0.04f}, 0.012f, 0.035f); }, Dark(paper));
             c.Flat([](P q) { return Ellipse(q, {0.4f, 0.5f}, 0.11f, 0.11f); }, Light(paper));
         }},
        {"Flag",
         [](Canvas& c, const InterfacePictures::Picture& p) {
             c.Fill([](P q) { return Box(q, {0.22f, 0.52f}, 0.03f, 0.38f); }, kWood);
             // The cloth starts at 0.25, the right edge of the pole.
             c.Fill(
                 [](P q) {
                     return Poly(q, {{0.25f, 0.16f}, {0.85f, 0.2f}, {0.8f, 0.56f}, {0.25f, 0.54f}});
                 },
                 Pick(p, 0, kInk));
             c.Flat([](P q) { return Circle(q, {0.53f, 0.33f}, 0.09f); }, kWhite);
             c.Flat([](P q) { return Segment(q, {0.42f, 0.47f}, {0.64f, 0.47f}, 0.04f); }, kWhite);
         }},
    };
    return table;
}

// White shapes tinted by the image's colour, with the nine-slice border of their corners.
engine::UISprite Panel(const InterfacePictures::Picture& p) {
    Canvas c(64);
    // The corner radius is 0.34 of 64, about 21.8 pixels, so the border of 22 holds each corner
    // whole and the 20 pixels between can stretch. Change the radius, the size and the border
    // together.
    c.Flat([](P q) { return Box(q, {0.5f, 0.5f}, 0.5f, 0.5f, 0.34f); }, Color::White());
    return c.Sprite(p.name, {22, 22, 22, 22});
}
engine::UISprite Bar(const InterfacePictures::Picture& p) {
    Canvas c(32);
    // A radius of half the size makes a full circle. Borders of 15 on 32 pixels leave 2 in the
    // middle to stretch, which turns the circle into a bar with round ends.
    c.Flat([](P q) { return Box(q, {0.5f, 0.5f}, 0.5f, 0.5f, 0.5f); }, Color::White());
    return c.Sprite(p.name, {15, 15, 15, 15});
}

// Reports whether the name was drawn and registered. It gives false without an asset root or a
// sheet, and for a name the sheet does not hold. If two pictures share a name, the first is used.
bool Paint(std::string_view name) {
    if (engine::AssetDatabase::Root().empty() || !engine::AssetDatabase::Exists(InterfacePictures::PATH)) return false;
    const std::shared_ptr<InterfacePictures> sheet = engine::Assets::Load<InterfacePictures>(InterfacePictures::PATH);
    if (!sheet) return false;
    for (const InterfacePictures::Picture& p : sheet->pictures)
        if (p.name == name) {
            engine::UISprite s = InterfacePictures::Draw(p);
            // Draw answers an unknown drawing with an empty sprite, which is told by its width of
            // 0.
            if (s.width == 0) {
                engine::Log::ErrorF("[Pictures]: '{}' names the drawing '{}', which does not exist", p.name, p.drawing);
                return false;
            }
            return engine::SpriteLibrary::Register(std::move(s)) >= 0;
        }
    return false;
}

}  // namespace

const std::vector<std::string>& InterfacePictures::Drawings() {
    static const std::vector<std::string> names = [] {
        // Panel and Bar are handled in Draw outside the table, so they are added by hand; another
        // such case in Draw needs its name here too.
        std::vector<std::string> n{"Panel", "Bar"};
        for (const auto& [k, v] : Table()) n.push_back(k);
        return n;
    }();
    return names;
}

engine::UISprite InterfacePictures::Draw(const Picture& picture) {
    if (picture.drawing == "Panel") return Panel(picture);
    if (picture.drawing == "Bar") return Bar(picture);
    const auto it = Table().find(picture.drawing);
    if (it == Table().end()) return {};
    // Table drawings share one size of 128 and get no border, so they are not meant for nine-slice
    // stretching.
    Canvas c(128);
    it->second(c, picture);
    return c.Sprite(picture.name);
}

void InterfacePictures::Install() {
    engine::DataAssetRegistry::Register<InterfacePictures>("InterfacePictures");
    // The painter finds its sheet through the asset type registered above, so both steps belong
    // before the first picture is asked for.
    engine::SpriteLibrary::SetPainter(&Paint);
}

}  // namespace Brightwell::HarborFalcon
