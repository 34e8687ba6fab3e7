#include "engine/ui/UISystem.h"

#include <algorithm>
#include <typeinfo>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/CachedCast.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/FontAtlas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/LayoutController.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/TextCache.h"
#include "engine/ui/UIDrawList.h"
#include "engine/ui/UIMeshBuilder.h"
#include "engine/ui/WorldUIOccluder.h"

namespace engine {

namespace {

constexpr int kMaxParts = 8;

// The components of one object the traversal cares about, found in one pass (final types by
// their exact type, which is cheaper than a cast per question).
struct Parts {
    RectTransform* rect = nullptr;
    Canvas* canvas = nullptr;
    CanvasGroup* group = nullptr;
    RectMask2D* mask = nullptr;
    GraphicRaycaster* raycaster = nullptr;
    WorldUIOccluder* occluder = nullptr;
    Graphic* graphics[kMaxParts];
    int graphicCount = 0;
    ILayoutController* controllers[kMaxParts];
    int controllerCount = 0;
};

enum class Kind : uint8_t { Ignore, Rect, Graphic, Canvas, Group, Mask, Raycaster, Occluder, Controller };

// What a component type is to the canvas walk, worked out once per type: asking each
// component with casts every frame costs more than the rest of the walk.
Kind KindOf(const Component& c) {
    static std::unordered_map<const std::type_info*, Kind> kinds;
    const std::type_info* t = &typeid(c);
    if (auto it = kinds.find(t); it != kinds.end()) return it->second;
    Kind k = Kind::Ignore;
    if (dynamic_cast<const RectTransform*>(&c)) k = Kind::Rect;
    else if (dynamic_cast<const Graphic*>(&c)) k = Kind::Graphic;
    else if (dynamic_cast<const Canvas*>(&c)) k = Kind::Canvas;
    else if (dynamic_cast<const CanvasGroup*>(&c)) k = Kind::Group;
    else if (dynamic_cast<const RectMask2D*>(&c)) k = Kind::Mask;
    else if (dynamic_cast<const GraphicRaycaster*>(&c)) k = Kind::Raycaster;
    else if (dynamic_cast<const WorldUIOccluder*>(&c)) k = Kind::Occluder;
    else if (dynamic_cast<const ILayoutController*>(&c)) k = Kind::Controller;
    kinds.emplace(t, k);
    return k;
}

void Scan(const GameObject& g, Parts& p, bool wantControllers) {
    for (const auto& up : g.Components()) {
        Component* c = up.get();
        if (c->IsDestroyPending()) continue;
        switch (KindOf(*c)) {
            case Kind::Ignore: break;
            case Kind::Rect: p.rect = static_cast<RectTransform*>(c); break;
            case Kind::Graphic:
                if (p.graphicCount < kMaxParts) p.graphics[p.graphicCount++] = static_cast<Graphic*>(c);
                break;
            case Kind::Canvas: p.canvas = static_cast<Canvas*>(c); break;
            case Kind::Group: p.group = static_cast<CanvasGroup*>(c); break;
            case Kind::Mask: p.mask = static_cast<RectMask2D*>(c); break;
            case Kind::Raycaster: p.raycaster = static_cast<GraphicRaycaster*>(c); break;
            case Kind::Occluder: p.occluder = static_cast<WorldUIOccluder*>(c); break;
            case Kind::Controller:
                if (wantControllers && p.controllerCount < kMaxParts)
                    if (auto* lc = CachedCast<ILayoutController>(c)) p.controllers[p.controllerCount++] = lc;
                break;
        }
    }
}

Rect Intersect(Rect a, Rect b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

bool LocalContains(const Rect& r, Vector2 p) {
    float x0 = std::min(r.x, r.x + r.width), x1 = std::max(r.x, r.x + r.width);
    float y0 = std::min(r.y, r.y + r.height), y1 = std::max(r.y, r.y + r.height);
    return p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1;
}

struct State {
    const CanvasFrame* frame = nullptr;
    Canvas* sortCanvas = nullptr;
    RectNode node;
    float alpha = 1.0f;
    bool blocks = true;
    bool raycastable = false;
    bool clipped = false;
    Rect clip;
};

void ApplyGroup(const CanvasGroup* g, State& s) {
    if (!g || !g->Enabled()) return;
    if (g->IgnoreParentGroups()) {
        s.alpha = g->Alpha();
        s.blocks = g->BlocksRaycasts();
    } else {
        s.alpha *= g->Alpha();
        s.blocks = s.blocks && g->BlocksRaycasts();
    }
}

void ApplyMask(const RectMask2D* m, State& s) {
    if (!m || !m->Enabled() || !s.frame) return;
    Rect box = RectLayout::ScreenBox(*s.frame, s.node);
    s.clip = s.clipped ? Intersect(s.clip, box) : box;
    s.clipped = true;
}

// What the walk does at each object and graphic.
struct Visitor {
    bool needNodes = true;
    bool wantControllers = false;
    // Off the branches nothing is looked at at all.
    bool branchesOnly = false;
    // The objects on the way down to what the visit looks for (null: it looks everywhere).
    // Off these branches the walk goes on only where `Barren` says something may still be met.
    const std::unordered_set<const GameObject*>* branches = nullptr;
    virtual ~Visitor() = default;
    virtual void Object(GameObject&, Parts&, const State&) {}
    virtual void OnGraphic(Graphic&, const State&) {}
    // Whether nothing at or below an object in state `s`, off the branches, concerns the visit.
    virtual bool Barren(const State&) const { return true; }
    // Whether nothing at or below an object in state `s` concerns the visit, branches or not.
    virtual bool OutOfReach(const State&) const { return false; }
    bool OnBranch(const GameObject& g) const { return !branches || branches->count(&g) > 0; }
};

// The objects from each of `leaves` (components of `world`) up to its root.
template <class T>
void Branches(World& world, const std::vector<T*>& leaves, std::unordered_set<const GameObject*>& out) {
    out.clear();
    for (const T* leaf : leaves) {
        if (leaf->GetWorld() != &world) continue;
        for (const Transform* t = leaf->GetGameObject()->GetTransform(); t; t = t->Parent())
            if (!out.insert(t->GetGameObject()).second) break;
    }
}

void Walk(GameObject& g, const State& parent, bool isRoot, Visitor& v) {
    if (!g.ActiveSelf()) return;
    const bool onBranch = v.OnBranch(g);
    if (!onBranch && v.branchesOnly) return;
    Parts parts;
    Scan(g, parts, v.wantControllers);
    if (!isRoot && parts.canvas && (!parts.canvas->Enabled() || parts.canvas->OverrideSorting())) return;
    State s = parent;
    if (!isRoot) {
        if (v.needNodes) s.node = RectLayout::ChildNode(parent.node, g, parts.rect);
        if (parts.canvas) s.raycastable = parts.raycaster && parts.raycaster->Enabled();
        ApplyGroup(parts.group, s);
        if (v.needNodes) ApplyMask(parts.mask, s);
    }
    if ((!onBranch && v.Barren(s)) || v.OutOfReach(s)) return;
    v.Object(g, parts, s);
    for (int i = 0; i < parts.graphicCount; ++i)
        if (parts.graphics[i]->IsActiveAndEnabled()) v.OnGraphic(*parts.graphics[i], s);
    const auto& children = g.GetTransform()->Children();
    for (size_t i = 0; i < children.size(); ++i) Walk(*children[i]->GetGameObject(), s, false, v);
}

// The state a sorting canvas starts with: its frame and node, and what the groups and masks
// above it (for a nested canvas) already decided.
State RootState(Canvas& canvas, const CanvasFrame& frame, bool needNodes) {
    State s;
    s.frame = &frame;
    s.sortCanvas = &canvas;
    GameObject& g = *canvas.GetGameObject();
    std::vector<GameObject*> above;
    for (Transform* t = g.GetTransform()->Parent(); t; t = t->Parent()) above.push_back(t->GetGameObject());
    for (auto it = above.rbegin(); it != above.rend(); ++it) {
        ApplyGroup((*it)->GetComponent<CanvasGroup>(), s);
        if (needNodes) {
            if (const RectMask2D* m = (*it)->GetComponent<RectMask2D>()) {
                s.node = RectLayout::Resolve(**it);
                ApplyMask(m, s);
            }
        }
    }
    if (needNodes) s.node = RectLayout::Resolve(g);
    ApplyGroup(g.GetComponent<CanvasGroup>(), s);
    if (needNodes) ApplyMask(g.GetComponent<RectMask2D>(), s);
    const GraphicRaycaster* r = g.GetComponent<GraphicRaycaster>();
    s.raycastable = r && r->Enabled();
    return s;
}

void WalkAll(World& world, Visitor& v, const std::vector<Canvas*>& canvases, std::vector<CanvasFrame>& frames) {
    frames.clear();
    frames.reserve(canvases.size());
    // A canvas off the visit's branches holds nothing it looks for.
    for (Canvas* c : canvases)
        frames.push_back(v.OnBranch(*c->GetGameObject())
                             ? RectLayout::MakeFrame(RectLayout::RootCanvasOf(*c->GetGameObject()))
                             : CanvasFrame{});
    (void)world;
    for (size_t i = 0; i < canvases.size(); ++i) {
        if (!v.OnBranch(*canvases[i]->GetGameObject())) continue;
        if (frames[i].worldSpace && !frames[i].camera && v.needNodes) continue;  // nobody sees it
        State s = RootState(*canvases[i], frames[i], v.needNodes);
        Walk(*canvases[i]->GetGameObject(), s, true, v);
    }
}

struct LayoutVisitor final : Visitor {
    explicit LayoutVisitor(World& world) {
        needNodes = false;
        wantControllers = true;
        branchesOnly = true;
        // Only the branches that lead to a layout controller are walked.
        static std::unordered_set<const GameObject*> controllers;
        Branches(world, LayoutControllers::Enabled(), controllers);
        branches = &controllers;
    }
    void Object(GameObject&, Parts& p, const State&) override {
        std::stable_sort(p.controllers, p.controllers + p.controllerCount,
                         [](ILayoutController* a, ILayoutController* b) {
                             return a->LayoutOrder() < b->LayoutOrder();
                         });
        for (int i = 0; i < p.controllerCount; ++i) {
            auto* comp = CachedCast<Component>(p.controllers[i]);
            if (comp && comp->IsActiveAndEnabled()) p.controllers[i]->ApplyLayout();
        }
    }
};

struct DrawVisitor final : Visitor {
    DrawVisitor(UIDrawList& list, FontAtlas& atlas) : list(list), builder(list, atlas) {}
    void Object(GameObject&, Parts& p, const State& s) override {
        if (!p.occluder || !p.occluder->Enabled() || s.alpha <= 0.0f || !s.frame || s.frame->worldSpace) return;
        Rect box = RectLayout::ScreenBox(*s.frame, s.node);
        if (s.clipped) box = Intersect(box, s.clip);
        if (box.width > 0 && box.height > 0) list.worldExclusions.push_back(box);
    }
    void OnGraphic(Graphic& g, const State& s) override {
        if (s.clipped && (s.clip.width <= 0 || s.clip.height <= 0)) return;
        list.SetClip(s.clipped, s.clip);
        builder.Begin(*s.frame, s.node, s.alpha);
        g.PopulateMesh(builder);
    }
    UIDrawList& list;
    UIMeshBuilder builder;
};

struct RaycastVisitor final : Visitor {
    RaycastVisitor(World& world, Vector2 p) : point(p) {
        // Below a canvas without a raycaster only a branch leading to one can be hit.
        static std::unordered_set<const GameObject*> raycasters;
        Branches(world, GraphicRaycaster::AllEnabled(), raycasters);
        branches = &raycasters;
    }
    bool Barren(const State& s) const override { return !s.raycastable; }
    // Everything below a mask is clipped by it.
    bool OutOfReach(const State& s) const override { return s.clipped && !s.clip.Contains(point); }
    void OnGraphic(Graphic& g, const State& s) override {
        ++index;
        if (!g.RaycastTarget() || !s.blocks || !s.raycastable) return;
        if (s.clipped && !s.clip.Contains(point)) return;
        if (s.frame != lastFrame) {
            lastFrame = s.frame;
            frameHit = s.frame->ScreenToCanvas(point, canvasPoint);
        }
        if (!frameHit) return;
        Affine2 inv;
        if (!s.node.toCanvas.Invert(inv) || !LocalContains(s.node.rect, inv.Apply(canvasPoint))) return;
        RaycastResult r;
        r.gameObject = g.GetGameObject();
        r.graphic = &g;
        r.canvas = s.sortCanvas;
        r.sortingOrder = s.sortCanvas ? s.sortCanvas->SortingOrder() : 0;
        r.drawIndex = index;
        r.screenPosition = point;
        hits.push_back(std::move(r));
    }
    Vector2 point;
    const CanvasFrame* lastFrame = nullptr;
    bool frameHit = false;
    Vector2 canvasPoint;
    int index = 0;
    std::vector<RaycastResult> hits;
};

// Texts placed in the world: each lies in its object's XY plane, one unit a centimetre, one
// line centred on the object.
void DrawTextMeshes(World& world, DrawVisitor& v) {
    Camera* camera = Camera::Main();
    if (!camera) return;
    const Matrix4x4 centimetres = Matrix4x4::TRS({}, Quaternion::Identity(), {0.01f, 0.01f, 0.01f});
    for (TextMesh* mesh : TextMesh::Enabled()) {
        if (mesh->GetWorld() != &world || !mesh->IsActiveAndEnabled() || mesh->GetText().empty()) continue;
        CanvasFrame frame =
            RectLayout::MakeWorldFrame(mesh->GetTransform()->LocalToWorldMatrix() * centimetres, camera);
        frame.depthTested = mesh->DepthTested();
        TextSettings settings;
        settings.fontSize = mesh->EffectiveFontSize();
        settings.alignment = TextAnchor::MiddleCenter;
        settings.wrap = false;
        RectNode node;
        const float width = 100.0f * settings.fontSize;  // far wider than any label: nothing is cut
        node.rect = {-width * 0.5f, -settings.fontSize, width, 2.0f * settings.fontSize};
        v.list.SetClip(false, {});
        v.builder.Begin(frame, node, 1.0f);
        TextCache().Populate(v.builder, mesh->GetText(), settings, mesh->GetColor());
    }
}

}  // namespace

std::vector<Canvas*> UISystem::SortedCanvases(World& world) {
    // Each canvas with whether it lies in the world, found once rather than in every comparison.
    std::vector<std::pair<Canvas*, bool>> found;
    for (Canvas* c : Canvas::EnabledCanvases()) {
        if (c->GetWorld() != &world || !c->IsActiveAndEnabled() || !c->IsSortRoot()) continue;
        bool shown = true;  // a nested canvas hides with any disabled canvas above it
        const Canvas* root = c;
        for (Transform* t = c->GetTransform()->Parent(); t && shown; t = t->Parent())
            if (const Canvas* above = t->GetGameObject()->GetComponent<Canvas>()) {
                shown = above->Enabled();
                root = above;
            }
        if (shown) found.emplace_back(c, root->IsWorldSpace());
    }
    // Canvases in the world belong to the 3D picture: every screen canvas lies over them, and
    // takes the pointer before them, whatever the sorting orders say.
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
        if (a.second != b.second) return a.second;
        if (a.first->SortingOrder() != b.first->SortingOrder())
            return a.first->SortingOrder() < b.first->SortingOrder();
        return a.first->CreationOrder() < b.first->CreationOrder();
    });
    std::vector<Canvas*> out;
    out.reserve(found.size());
    for (const auto& [canvas, inWorld] : found) out.push_back(canvas);
    return out;
}

void UISystem::UpdateLayout(World& world) {
    LayoutVisitor v(world);
    std::vector<CanvasFrame> frames;
    WalkAll(world, v, SortedCanvases(world), frames);
}

void UISystem::BuildDrawList(World& world, UIDrawList& out) {
    UpdateLayout(world);
    FontAtlas& atlas = FontAtlas::Shared();
    std::vector<Canvas*> canvases = SortedCanvases(world);
    std::vector<CanvasFrame> frames;
    // Glyphs met for the first time can grow or restart the atlas, which moves texture
    // coordinates already written: build again then (a second pass finds every glyph placed).
    for (int attempt = 0; attempt < 3; ++attempt) {
        uint64_t generation = atlas.Generation();
        int w = atlas.Width(), h = atlas.Height();
        out.Clear(Screen::Width(), Screen::Height());
        out.fontAtlas = &atlas;
        DrawVisitor v(out, atlas);
        // The world's own texts lie under every canvas.
        DrawTextMeshes(world, v);
        WalkAll(world, v, canvases, frames);
        if (atlas.Generation() == generation && atlas.Width() == w && atlas.Height() == h) break;
    }
}

void UISystem::Raycast(World& world, Vector2 point, std::vector<RaycastResult>& out) {
    RaycastVisitor v(world, point);
    std::vector<CanvasFrame> frames;
    WalkAll(world, v, SortedCanvases(world), frames);
    out.assign(std::make_move_iterator(v.hits.rbegin()), std::make_move_iterator(v.hits.rend()));
}

bool UISystem::GroupsAllowInteraction(const GameObject& object) {
    for (const Transform* t = object.GetTransform(); t; t = t->Parent()) {
        const CanvasGroup* g = t->GetGameObject()->GetComponent<CanvasGroup>();
        if (!g || !g->Enabled()) continue;
        if (!g->Interactable()) return false;
        if (g->IgnoreParentGroups()) return true;
    }
    return true;
}

}  // namespace engine
