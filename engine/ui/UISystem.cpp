#include "engine/ui/UISystem.h"

#include <algorithm>
#include <memory>
#include <typeinfo>

#include "engine/core/CachedCast.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeMemo.h"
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

// What a component type is to the canvas walk.
Kind KindOfType(const Component& c) {
    if (dynamic_cast<const RectTransform*>(&c)) return Kind::Rect;
    if (dynamic_cast<const Graphic*>(&c)) return Kind::Graphic;
    if (dynamic_cast<const Canvas*>(&c)) return Kind::Canvas;
    if (dynamic_cast<const CanvasGroup*>(&c)) return Kind::Group;
    if (dynamic_cast<const RectMask2D*>(&c)) return Kind::Mask;
    if (dynamic_cast<const GraphicRaycaster*>(&c)) return Kind::Raycaster;
    if (dynamic_cast<const WorldUIOccluder*>(&c)) return Kind::Occluder;
    if (dynamic_cast<const ILayoutController*>(&c)) return Kind::Controller;
    return Kind::Ignore;
}

inline Kind KindOf(const Component& c) {
    static TypeMemo<Kind> kinds;
    return kinds.Get(&typeid(c), [&c] { return KindOfType(c); });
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
    float alpha = 1.0f;
    bool blocks = true;
    bool raycastable = false;
    bool clipped = false;
    Rect clip;
    // The node: read it through NodeOf. It is worked out on first asking, from the parent's
    // (itself worked out then if need be), since a hit test needs the nodes of few objects.
    mutable RectNode node;
    mutable const State* nodeParent = nullptr;  // set: `node` is still to be made from it
    const GameObject* object = nullptr;
    const RectTransform* rect = nullptr;
};

const RectNode& NodeOf(const State& s) {
    if (s.nodeParent) {
        s.node = RectLayout::ChildNode(NodeOf(*s.nodeParent), *s.object, s.rect);
        s.nodeParent = nullptr;
    }
    return s.node;
}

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
    Rect box = RectLayout::ScreenBox(*s.frame, NodeOf(s));
    s.clip = s.clipped ? Intersect(s.clip, box) : box;
    s.clipped = true;
}

// A set of objects in one flat table, emptied by starting a new round rather than by clearing:
// the branch sets are filled afresh for every walk, and a node-based set would allocate each time.
class ObjectSet {
public:
    void Clear() {
        if (++round_ == 0) {  // the counter wrapped: forget every old entry for real
            for (Slot& s : slots_) s = {};
            round_ = 1;
        }
        count_ = 0;
    }
    // False when the object was in already.
    bool Insert(const GameObject* g) {
        if ((count_ + 1) * 2 > slots_.size()) Grow();
        Slot& s = slots_[Find(g)];
        if (s.round == round_) return false;
        s = {g, round_};
        ++count_;
        return true;
    }
    bool Contains(const GameObject* g) const { return !slots_.empty() && slots_[Find(g)].round == round_; }

private:
    struct Slot {
        const GameObject* object = nullptr;
        uint32_t round = 0;
    };
    // The slot holding `g` in this round, else the free one where it would go.
    size_t Find(const GameObject* g) const {
        const size_t mask = slots_.size() - 1;
        size_t i = static_cast<size_t>((reinterpret_cast<uintptr_t>(g) * 0x9E3779B97F4A7C15ull) >> 40) & mask;
        while (slots_[i].round == round_ && slots_[i].object != g) i = (i + 1) & mask;
        return i;
    }
    void Grow() {
        std::vector<Slot> old = std::move(slots_);
        slots_.assign(old.empty() ? 64 : old.size() * 2, Slot{});
        count_ = 0;
        for (const Slot& s : old)
            if (s.round == round_) {
                slots_[Find(s.object)] = s;
                ++count_;
            }
    }
    std::vector<Slot> slots_;
    size_t count_ = 0;
    uint32_t round_ = 1;
};

// What the walk does at each object and graphic. The walk is instantiated per visitor (each a
// final class), so these calls are direct.
struct Visitor {
    bool needNodes = true;
    // Nodes worked out only where the visit asks for one: right for a visit that changes
    // nothing, as a hit test; a draw makes them in walk order, before any graphic draws below.
    bool lazyNodes = false;
    bool wantControllers = false;
    // Off the branches nothing is looked at at all.
    bool branchesOnly = false;
    // The objects on the way down to what the visit looks for (null: it looks everywhere).
    // Off these branches the walk goes on only where `Barren` says something may still be met.
    const ObjectSet* branches = nullptr;
    void Object(GameObject&, Parts&, const State&) {}
    void OnGraphic(Graphic&, const State&) {}
    // Whether nothing at or below an object in state `s`, off the branches, concerns the visit.
    bool Barren(const State&) const { return true; }
    // Whether nothing at or below an object in state `s` concerns the visit, branches or not.
    bool OutOfReach(const State&) const { return false; }
    // Whether an object off the branches can be passed by before its components are looked at,
    // from its parent's state alone: only when nothing the object could add would make it count.
    bool PassedUnseen(const State&) const { return false; }
    bool OnBranch(const GameObject& g) const { return !branches || branches->Contains(&g); }
};

// The objects from each of `leaves` (components of `world`) up to its root.
template <class T>
void Branches(World& world, const std::vector<T*>& leaves, ObjectSet& out) {
    out.Clear();
    for (const T* leaf : leaves) {
        if (leaf->GetWorld() != &world) continue;
        for (const Transform* t = leaf->GetGameObject()->GetTransform(); t; t = t->Parent())
            if (!out.Insert(t->GetGameObject())) break;
    }
}

template <class V>
void Walk(GameObject& g, const State& parent, bool isRoot, V& v) {
    if (!g.ActiveSelf()) return;
    // Asked only where the answer counts: a visit that looks off the branches too needs it
    // just where `Barren` holds.
    if (v.branchesOnly && !v.OnBranch(g)) return;
    if (!isRoot && v.PassedUnseen(parent) && !v.OnBranch(g)) return;
    Parts parts;
    Scan(g, parts, v.wantControllers);
    if (!isRoot && parts.canvas && (!parts.canvas->Enabled() || parts.canvas->OverrideSorting())) return;
    State s = parent;
    if (!isRoot) {
        if (v.needNodes) {
            s.nodeParent = &parent;
            s.object = &g;
            s.rect = parts.rect;
            if (!v.lazyNodes) NodeOf(s);
        }
        if (parts.canvas) s.raycastable = parts.raycaster && parts.raycaster->Enabled();
        ApplyGroup(parts.group, s);
        if (v.needNodes) ApplyMask(parts.mask, s);
    }
    if ((!v.branchesOnly && v.Barren(s) && !v.OnBranch(g)) || v.OutOfReach(s)) return;
    v.Object(g, parts, s);
    for (int i = 0; i < parts.graphicCount; ++i)
        if (parts.graphics[i]->IsActiveAndEnabled()) v.OnGraphic(*parts.graphics[i], s);
    const auto& children = g.GetTransform()->Children();
    for (size_t i = 0; i < children.size(); ++i) {
        GameObject& child = *children[i]->GetGameObject();
        if (child.ActiveSelf()) Walk(child, s, false, v);
    }
}

// What GetComponent would find on one object for each of the types a sorting canvas's start
// looks at, found in one pass over its components (each is a final type: matched exactly).
struct StartParts {
    const CanvasGroup* group = nullptr;
    const RectMask2D* mask = nullptr;
    const GraphicRaycaster* raycaster = nullptr;
};

StartParts FindStartParts(const GameObject& g) {
    StartParts p;
    for (const auto& up : g.Components()) {
        const Component* c = up.get();
        if (c->IsDestroyPending()) continue;
        const std::type_info* t = &typeid(*c);
        if (t == &typeid(CanvasGroup)) {
            if (!p.group) p.group = static_cast<const CanvasGroup*>(c);
        } else if (t == &typeid(RectMask2D)) {
            if (!p.mask) p.mask = static_cast<const RectMask2D*>(c);
        } else if (t == &typeid(GraphicRaycaster)) {
            if (!p.raycaster) p.raycaster = static_cast<const GraphicRaycaster*>(c);
        }
    }
    return p;
}

// What the groups and masks on `t` and its parents decide, the root's first.
void ApplyAbove(const Transform* t, State& s, bool needNodes) {
    if (!t) return;
    ApplyAbove(t->Parent(), s, needNodes);
    const GameObject& a = *t->GetGameObject();
    const StartParts p = FindStartParts(a);
    ApplyGroup(p.group, s);
    if (needNodes && p.mask) {
        s.node = RectLayout::Resolve(a);
        ApplyMask(p.mask, s);
    }
}

// The state a sorting canvas starts with: its frame and node, and what the groups and masks
// above it (for a nested canvas) already decided.
State RootState(Canvas& canvas, const CanvasFrame& frame, bool needNodes) {
    State s;
    s.frame = &frame;
    s.sortCanvas = &canvas;
    GameObject& g = *canvas.GetGameObject();
    ApplyAbove(g.GetTransform()->Parent(), s, needNodes);
    if (needNodes) {
        // A root canvas is its own frame's canvas; a nested one resolves in the frame its root
        // already has (resolving from scratch would build the same frame again).
        s.node = frame.canvas == &canvas ? RectLayout::RootNode(frame) : RectLayout::ResolveIn(frame, g);
    }
    const StartParts own = FindStartParts(g);
    ApplyGroup(own.group, s);
    if (needNodes) ApplyMask(own.mask, s);
    s.raycastable = own.raycaster && own.raycaster->Enabled();
    return s;
}

template <class V>
void WalkAll(V& v, const std::vector<Canvas*>& canvases, std::vector<CanvasFrame>& frames) {
    // A canvas off the visit's branches holds nothing it looks for; a visit without nodes
    // never looks at the frame. The frames are all made before any walk, in canvas order.
    frames.clear();
    if (v.needNodes)
        for (Canvas* c : canvases)
            if (v.OnBranch(*c->GetGameObject()))
                frames.push_back(RectLayout::MakeFrame(RectLayout::RootCanvasOf(*c->GetGameObject())));
    static const CanvasFrame kUnused;
    size_t next = 0;
    for (Canvas* c : canvases) {
        if (!v.OnBranch(*c->GetGameObject())) continue;
        const CanvasFrame& frame = v.needNodes ? frames[next++] : kUnused;
        if (frame.worldSpace && !frame.camera && v.needNodes) continue;  // nobody sees it
        State s = RootState(*c, frame, v.needNodes);
        Walk(*c->GetGameObject(), s, true, v);
    }
}

struct LayoutVisitor final : Visitor {
    explicit LayoutVisitor(World& world) {
        needNodes = false;
        wantControllers = true;
        branchesOnly = true;
        // Only the branches that lead to a layout controller are walked.
        static ObjectSet controllers;
        Branches(world, LayoutControllers::Enabled(), controllers);
        branches = &controllers;
    }
    void Object(GameObject&, Parts& p, const State&) {
        // A stable insertion sort: a handful at most, and no scratch buffer to allocate.
        for (int i = 1; i < p.controllerCount; ++i) {
            ILayoutController* c = p.controllers[i];
            int j = i;
            for (; j > 0 && c->LayoutOrder() < p.controllers[j - 1]->LayoutOrder(); --j)
                p.controllers[j] = p.controllers[j - 1];
            p.controllers[j] = c;
        }
        for (int i = 0; i < p.controllerCount; ++i) {
            auto* comp = CachedCast<Component>(p.controllers[i]);
            if (comp && comp->IsActiveAndEnabled()) p.controllers[i]->ApplyLayout();
        }
    }
};

struct DrawVisitor final : Visitor {
    DrawVisitor(UIDrawList& list, FontAtlas& atlas) : list(list), builder(list, atlas) {}
    void Object(GameObject&, Parts& p, const State& s) {
        if (!p.occluder || !p.occluder->Enabled() || s.alpha <= 0.0f || !s.frame || s.frame->worldSpace) return;
        Rect box = RectLayout::ScreenBox(*s.frame, NodeOf(s));
        if (s.clipped) box = Intersect(box, s.clip);
        if (box.width > 0 && box.height > 0) list.worldExclusions.push_back(box);
    }
    void OnGraphic(Graphic& g, const State& s) {
        if (s.clipped && (s.clip.width <= 0 || s.clip.height <= 0)) return;
        list.SetClip(s.clipped, s.clip);
        builder.Begin(*s.frame, NodeOf(s), s.alpha);
        g.PopulateMesh(builder);
    }
    UIDrawList& list;
    UIMeshBuilder builder;
};

struct RaycastVisitor final : Visitor {
    RaycastVisitor(World& world, Vector2 p, std::vector<RaycastResult>& hits) : point(p), hits(hits) {
        lazyNodes = true;
        // Below a canvas without a raycaster only a branch leading to one can be hit.
        static ObjectSet raycasters;
        Branches(world, GraphicRaycaster::AllEnabled(), raycasters);
        branches = &raycasters;
    }
    bool Barren(const State& s) const { return !s.raycastable; }
    // Below a part that cannot be hit only an object with an enabled raycaster of its own, which
    // puts it on a branch, could be hit again.
    bool PassedUnseen(const State& parent) const { return !parent.raycastable; }
    // Everything below a mask is clipped by it.
    bool OutOfReach(const State& s) const { return s.clipped && !s.clip.Contains(point); }
    void OnGraphic(Graphic& g, const State& s) {
        ++index;
        if (!g.RaycastTarget() || !s.blocks || !s.raycastable) return;
        if (s.clipped && !s.clip.Contains(point)) return;
        if (s.frame != lastFrame) {
            lastFrame = s.frame;
            frameHit = s.frame->ScreenToCanvas(point, canvasPoint);
        }
        if (!frameHit) return;
        Affine2 inv;
        const RectNode& node = NodeOf(s);
        if (!node.toCanvas.Invert(inv) || !LocalContains(node.rect, inv.Apply(canvasPoint))) return;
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
    std::vector<RaycastResult>& hits;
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

namespace {

// The sorting canvases of `world`, bottom first, into `out`.
void SortCanvases(World& world, std::vector<Canvas*>& out) {
    // Each canvas with whether it lies in the world, found once rather than in every comparison.
    struct Found {
        Canvas* canvas;
        bool inWorld;
    };
    static std::vector<Found> found;
    found.clear();
    for (Canvas* c : Canvas::EnabledCanvases()) {
        if (c->GetWorld() != &world || !c->IsActiveAndEnabled()) continue;
        // One climb answers both questions: whether it sorts on its own (no canvas above, or
        // it overrides the sorting) and whether it shows (a nested canvas hides with any
        // disabled canvas above it).
        const bool overrides = c->OverrideSorting();
        bool nested = false, shown = true;
        const Canvas* root = c;
        for (Transform* t = c->GetTransform()->Parent(); t; t = t->Parent())
            if (const Canvas* above = t->GetGameObject()->GetComponent<Canvas>()) {
                nested = true;
                if (!overrides) break;
                shown = above->Enabled();
                root = above;
                if (!shown) break;
            }
        if ((nested && !overrides) || !shown) continue;
        found.push_back({c, root->IsWorldSpace()});
    }
    // Canvases in the world belong to the 3D picture: every screen canvas lies over them, and
    // takes the pointer before them, whatever the sorting orders say.
    auto below = [](const Found& a, const Found& b) {
        if (a.inWorld != b.inWorld) return a.inWorld;
        if (a.canvas->SortingOrder() != b.canvas->SortingOrder())
            return a.canvas->SortingOrder() < b.canvas->SortingOrder();
        return a.canvas->CreationOrder() < b.canvas->CreationOrder();
    };
    // A stable insertion sort: a few dozen canvases, mostly in order already.
    for (size_t i = 1; i < found.size(); ++i) {
        Found f = found[i];
        size_t j = i;
        for (; j > 0 && below(f, found[j - 1]); --j) found[j] = found[j - 1];
        found[j] = f;
    }
    out.clear();
    for (const Found& f : found) out.push_back(f.canvas);
}

// Buffers reused from walk to walk, so a hit test allocates nothing; a walk begun while
// another is on takes a set of its own.
struct WalkBuffers {
    std::vector<Canvas*> canvases;
    std::vector<CanvasFrame> frames;
    std::vector<RaycastResult> hits;
};

class BufferLease {
public:
    BufferLease() {
        auto& pool = Pool();
        if (pool.empty()) {
            buffers_ = std::make_unique<WalkBuffers>();
        } else {
            buffers_ = std::move(pool.back());
            pool.pop_back();
        }
    }
    ~BufferLease() { Pool().push_back(std::move(buffers_)); }
    BufferLease(const BufferLease&) = delete;
    BufferLease& operator=(const BufferLease&) = delete;
    WalkBuffers* operator->() const { return buffers_.get(); }

private:
    static std::vector<std::unique_ptr<WalkBuffers>>& Pool() {
        static std::vector<std::unique_ptr<WalkBuffers>> pool;
        return pool;
    }
    std::unique_ptr<WalkBuffers> buffers_;
};

}  // namespace

std::vector<Canvas*> UISystem::SortedCanvases(World& world) {
    std::vector<Canvas*> out;
    SortCanvases(world, out);
    return out;
}

void UISystem::UpdateLayout(World& world, std::vector<Canvas*>* sorted) {
    LayoutVisitor v(world);
    BufferLease b;
    SortCanvases(world, b->canvases);
    if (sorted) *sorted = b->canvases;
    WalkAll(v, b->canvases, b->frames);
}

void UISystem::BuildDrawList(World& world, UIDrawList& out) {
    UpdateLayout(world);
    FontAtlas& atlas = FontAtlas::Shared();
    BufferLease b;
    SortCanvases(world, b->canvases);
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
        WalkAll(v, b->canvases, b->frames);
        if (atlas.Generation() == generation && atlas.Width() == w && atlas.Height() == h) break;
    }
}

namespace {

void RaycastOn(World& world, Vector2 point, std::vector<RaycastResult>& out, const std::vector<Canvas*>* sorted) {
    BufferLease b;
    b->hits.clear();
    RaycastVisitor v(world, point, b->hits);
    if (!sorted) {
        SortCanvases(world, b->canvases);
        sorted = &b->canvases;
    }
    WalkAll(v, *sorted, b->frames);
    out.assign(std::make_move_iterator(b->hits.rbegin()), std::make_move_iterator(b->hits.rend()));
}

}  // namespace

void UISystem::Raycast(World& world, Vector2 point, std::vector<RaycastResult>& out) {
    RaycastOn(world, point, out, nullptr);
}

void UISystem::Raycast(World& world, Vector2 point, std::vector<RaycastResult>& out,
                       const std::vector<Canvas*>& sortedByLayout) {
    RaycastOn(world, point, out, &sortedByLayout);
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
