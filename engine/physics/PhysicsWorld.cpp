#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

// Live trigger passes, one per World. Main thread only, like the worlds themselves.
std::vector<PhysicsWorld*>& Registry() {
    static std::vector<PhysicsWorld*> worlds;
    return worlds;
}

// A collider wider than this many cells on any axis (a sea, a whole quay) stays out of the
// grid: it would fill hundreds of cells and pull the grid bounds out to its size.
constexpr float kLargeSpanCells = 16.0f;

// Up to this many colliders in the grid the pairs are found without one.
constexpr size_t kDirectPairsUpTo = 48;

uint64_t PairKey(uint32_t i, uint32_t j) {
    return i < j ? (static_cast<uint64_t>(i) << 32) | j : (static_cast<uint64_t>(j) << 32) | i;
}
uint32_t First(uint64_t key) { return static_cast<uint32_t>(key >> 32); }
uint32_t Second(uint64_t key) { return static_cast<uint32_t>(key & 0xFFFFFFFFu); }

// A layer out of range reads as Default, for masks as for the matrix.
uint32_t LayerBitOf(int layer) {
    uint32_t bit = Layers::Bit(layer);
    return bit ? bit : Layers::Bit(Layers::kDefault);
}

}  // namespace

// World pose of a collider's transform in one walk up the parents, with a key of the parent
// chain (to notice reparenting) and whether anything on the way waits to be destroyed. Most
// colliders stand still between passes: when every transform on the way holds the same local
// pose (bit for bit) as last time, last time's pose is the answer.
bool PhysicsWorld::WorldPose(const Collider* c, ShapePose& pose, uint64_t& chainKey) {
    const Transform* t = c->GetTransform();
    if (!t || c->IsDestroyPending()) return false;
    if (t->GetGameObject()->IsDestroyPending()) return false;
    auto& chain = c->poseChain_;
    auto localPose = [](const Transform* x) {
        return ShapePose{x->LocalPosition(), x->LocalRotation(), x->LocalScale()};
    };
    // One walk: every transform on the way must be alive, and while the chain matches so far,
    // hold the same local pose as the link kept for it. An unchanged count says so at once;
    // a pose set again to the same values says so by its bits.
    bool same = !chain.empty();
    Collider::PoseLink* link = chain.data();
    Collider::PoseLink* const end = link + chain.size();
    for (const Transform* x = t; x; x = x->Parent()) {
        if (x != t && x->GetGameObject()->IsDestroyPending()) return false;
        if (same) {
            if (link == end || link->transform != x) {
                same = false;
            } else if (link->changes != x->LocalChanges()) {
                const ShapePose local = localPose(x);
                same = SameBits(link->local, local);
                link->changes = x->LocalChanges();
            }
            ++link;
        }
    }
    if (same && link == end) {
        pose = c->pose_;
        chainKey = c->poseChainKey_;
        return true;
    }
    WorkOutPose(c, pose, chainKey);
    return true;
}

// The pose from the whole chain, kept with the links it came from.
void PhysicsWorld::WorkOutPose(const Collider* c, ShapePose& pose, uint64_t& chainKey) {
    const Transform* t = c->GetTransform();
    auto& chain = c->poseChain_;
    chain.clear();
    Vector3 p = t->LocalPosition();
    Quaternion q = t->LocalRotation();
    Vector3 s = t->LocalScale();
    chain.push_back({t, t->LocalChanges(), {p, q, s}});
    uint64_t key = (1469598103934665603ull ^ static_cast<uint64_t>(reinterpret_cast<uintptr_t>(t))) * 1099511628211ull;
    for (const Transform* x = t->Parent(); x; x = x->Parent()) {
        const Quaternion lr = x->LocalRotation();
        const Vector3 ls = x->LocalScale();
        const Vector3 lp = x->LocalPosition();
        chain.push_back({x, x->LocalChanges(), {lp, lr, ls}});
        p = lr * Vector3::Scale(ls, p) + lp;
        q = lr * q;
        s = Vector3::Scale(s, ls);
        key = (key ^ static_cast<uint64_t>(reinterpret_cast<uintptr_t>(x))) * 1099511628211ull;
    }
    pose = {p, q, s};
    chainKey = key;
    c->pose_ = pose;
    c->poseChainKey_ = key;
}

namespace {

bool AabbOverlap(Vector3 amin, Vector3 amax, Vector3 bmin, Vector3 bmax) {
    return amin.x <= bmax.x && amax.x >= bmin.x && amin.y <= bmax.y && amax.y >= bmin.y && amin.z <= bmax.z &&
           amax.z >= bmin.z;
}

float Axis(Vector3 v, int i) { return i == 0 ? v.x : (i == 1 ? v.y : v.z); }

}  // namespace

// ---------------------------------------------------------------------------------------------
// Lifetime

PhysicsWorld& PhysicsWorld::For(World& world) {
    if (PhysicsWorld* existing = Find(&world)) return *existing;
    std::shared_ptr<PhysicsWorld> pw(new PhysicsWorld(world));
    Registry().push_back(pw.get());
    // The hook owns the pass, so it goes away with the World's hooks, after the World has
    // destroyed (and so unregistered) every collider.
    world.AddHook(FramePhase::AfterFixedStep, [pw] { pw->Step(); });
    return *pw;
}

PhysicsWorld* PhysicsWorld::Find(const World* world) {
    if (!world) return nullptr;
    for (PhysicsWorld* pw : Registry())
        if (pw->world_ == world) return pw;
    return nullptr;
}

PhysicsWorld::PhysicsWorld(World& world) : world_(&world) {}

PhysicsWorld::~PhysicsWorld() {
    for (Collider* c : colliders_)
        if (c) {
            c->registeredIn_ = nullptr;
            c->physicsIndex_ = -1;
        }
    auto& r = Registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

void PhysicsWorld::SetCellSize(float units) {
    if (!(units > 0.0f) || !std::isfinite(units)) {
        Log::WarningF("[Physics]: Grid cell size {} refused; it stays {}.", units, cellSize_);
        return;
    }
    cellSize_ = units;
}

size_t PhysicsWorld::ColliderCount() const {
    return static_cast<size_t>(std::count_if(colliders_.begin(), colliders_.end(), [](Collider* c) { return c; }));
}

// ---------------------------------------------------------------------------------------------
// Registration

void PhysicsWorld::Add(Collider* c) {
    if (c->registeredIn_) return;
    c->registeredIn_ = world_;
    c->physicsIndex_ = static_cast<int>(colliders_.size());
    c->registration_ = nextRegistration_++;
    c->poseChain_.clear();  // counts seen before it left may have come round again since
    if (nextRegistration_ == 0) nextRegistration_ = 1;
    colliders_.push_back(c);
    dirty_ = true;
}

void PhysicsWorld::Remove(Collider* c) {
    const int idx = c->physicsIndex_;
    if (idx >= 0 && idx < static_cast<int>(colliders_.size()) && colliders_[idx] == c) {
        colliders_[idx] = nullptr;
        dirty_ = true;
    }
    c->physicsIndex_ = -1;
    c->registeredIn_ = nullptr;
    // Leaving forgets its pairs without an exit; coming back while inside enters again.
    touching_.erase(std::remove_if(touching_.begin(), touching_.end(),
                                   [c](const auto& p) { return p.first == c || p.second == c; }),
                    touching_.end());
}

void PhysicsWorld::Compact() {
    if (!dirty_) return;
    dirty_ = false;
    colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), nullptr), colliders_.end());
    std::sort(colliders_.begin(), colliders_.end(),
              [](const Collider* a, const Collider* b) { return a->CreationOrder() < b->CreationOrder(); });
    for (size_t i = 0; i < colliders_.size(); ++i) colliders_[i]->physicsIndex_ = static_cast<int>(i);
}

// ---------------------------------------------------------------------------------------------
// The pass

void PhysicsWorld::Prepare(size_t i) {
    Collider* c = colliders_[i];
    Proxy& p = proxies_[i];
    p.live = false;
    p.large = false;
    p.body = nullptr;
    ShapePose pose;
    uint64_t chain = 0;
    if (!WorldPose(c, pose, chain)) return;

    // Find the attached body again only when the parents or the set of bodies changed.
    Rigidbody* body = c->body_.Get();
    if (c->bodyEpoch_ != Rigidbody::Epoch() || c->bodyChainKey_ != chain || (body && body->IsDestroyPending())) {
        body = c->GetGameObject()->GetComponentInParent<Rigidbody>();
        c->body_ = body;
        c->bodyEpoch_ = Rigidbody::Epoch();
        c->bodyChainKey_ = chain;
    }

    shapes_[i] = &c->KeptShape(pose);
    if (!c->shapeFinite_) return;  // bad transform data: out of the pass
    p.min = c->shapeMin_;
    p.max = c->shapeMax_;
    const int layer = c->GetGameObject()->Layer();
    p.body = body;
    p.layerBit = LayerBitOf(layer);
    p.meets = Physics::CollisionMaskOf(layer);
    p.trigger = c->isTrigger;
    p.live = true;
}

// Called for every pair the broad phase looks at: kept inline.
[[gnu::always_inline]] inline bool PhysicsWorld::PairQualifies(uint32_t i, uint32_t j) const {
    const Proxy& a = proxies_[i];
    const Proxy& b = proxies_[j];
    // Apart is the common answer, so it is asked first.
    if (!AabbOverlap(a.min, a.max, b.min, b.max)) return false;
    if (!a.body && !b.body) return false;  // two static zones never meet
    if (a.body == b.body) return false;    // parts of one body
    if (!a.trigger && !b.trigger) return false;
    return (a.meets & b.layerBit) != 0;
}

void PhysicsWorld::BroadPhase() {
    candidates_.clear();
    normal_.clear();
    spansX_.clear();
    large_.clear();
    bodies_.clear();
    bool gridHasBody = false;
    const size_t n = proxies_.size();
    const float maxSpan = cellSize_ * kLargeSpanCells;
    for (size_t i = 0; i < n; ++i) {
        Proxy& p = proxies_[i];
        if (!p.live) continue;
        if (p.body) bodies_.push_back(static_cast<uint32_t>(i));
        Vector3 ext = p.max - p.min;
        if (ext.x > maxSpan || ext.y > maxSpan || ext.z > maxSpan) {
            p.large = true;
            large_.push_back(static_cast<uint32_t>(i));
            continue;
        }
        normal_.push_back(static_cast<uint32_t>(i));
        spansX_.push_back({p.min.x, p.max.x});
        gridHasBody = gridHasBody || p.body;
    }

    if (gridHasBody && normal_.size() <= kDirectPairsUpTo) {
        // A handful of colliders: every body against the others directly, cheaper than laying
        // out a grid (the pairs come out the same; they are sorted before use). The packed x
        // extents turn most of them away before anything else is read.
        for (uint32_t i : normal_) {
            const Proxy& a = proxies_[i];
            if (!a.body) continue;
            const float lo = a.min.x, hi = a.max.x;
            for (size_t k = 0; k < normal_.size(); ++k) {
                if (spansX_[k].first > hi || spansX_[k].second < lo) continue;
                const uint32_t j = normal_[k];
                if (j != i && !(proxies_[j].body && j < i) && PairQualifies(i, j)) candidates_.push_back(PairKey(i, j));
            }
        }
    } else if (gridHasBody) {
        // A dense grid over the bounds of this pass; cells grow when the colliders are spread
        // so far apart that the grid would be mostly empty.
        constexpr float inf = std::numeric_limits<float>::infinity();
        Vector3 lo{inf, inf, inf}, hi{-inf, -inf, -inf};
        for (uint32_t i : normal_) {
            const Proxy& p = proxies_[i];
            lo = {std::min(lo.x, p.min.x), std::min(lo.y, p.min.y), std::min(lo.z, p.min.z)};
            hi = {std::max(hi.x, p.max.x), std::max(hi.y, p.max.y), std::max(hi.z, p.max.z)};
        }
        const double maxCells = std::max<double>(4096.0, 8.0 * static_cast<double>(normal_.size()));
        double cell = cellSize_;
        int dims[3];
        for (;;) {
            double total = 1;
            for (int a = 0; a < 3; ++a) total *= std::floor((Axis(hi, a) - Axis(lo, a)) / cell) + 1.0;
            if (total <= maxCells) break;
            cell *= 2.0;
        }
        for (int a = 0; a < 3; ++a) dims[a] = static_cast<int>(std::floor((Axis(hi, a) - Axis(lo, a)) / cell)) + 1;
        const float inv = static_cast<float>(1.0 / cell);
        auto coord = [&](float v, int a) {
            int c = static_cast<int>((v - Axis(lo, a)) * inv);
            return c < 0 ? 0 : (c >= dims[a] ? dims[a] - 1 : c);
        };
        const size_t total = static_cast<size_t>(dims[0]) * dims[1] * dims[2];
        ranges_.resize(n);
        cellStart_.assign(total + 1, 0);
        for (uint32_t i : normal_) {
            CellRange& r = ranges_[i];
            for (int a = 0; a < 3; ++a) {
                r.lo[a] = coord(Axis(proxies_[i].min, a), a);
                r.hi[a] = coord(Axis(proxies_[i].max, a), a);
            }
            for (int z = r.lo[2]; z <= r.hi[2]; ++z)
                for (int y = r.lo[1]; y <= r.hi[1]; ++y)
                    for (int x = r.lo[0]; x <= r.hi[0]; ++x)
                        ++cellStart_[(static_cast<size_t>(z) * dims[1] + y) * dims[0] + x];
        }
        // Counts to inclusive ends, then fill backwards so each cell's start is left behind
        // and its items come out in ascending (creation) order.
        for (size_t c = 1; c < total; ++c) cellStart_[c] += cellStart_[c - 1];
        cellStart_[total] = cellStart_[total - 1];
        gridItems_.resize(cellStart_[total]);
        for (auto it = normal_.rbegin(); it != normal_.rend(); ++it) {
            const CellRange& r = ranges_[*it];
            for (int z = r.lo[2]; z <= r.hi[2]; ++z)
                for (int y = r.lo[1]; y <= r.hi[1]; ++y)
                    for (int x = r.lo[0]; x <= r.hi[0]; ++x)
                        gridItems_[--cellStart_[(static_cast<size_t>(z) * dims[1] + y) * dims[0] + x]] = *it;
        }
        // Only pairs with a body raise events, so walk the cells of each body rather than
        // every cell: most cells hold static zones alone. A body-body pair is taken from the
        // side created first.
        for (uint32_t i : normal_) {
            if (!proxies_[i].body) continue;
            const CellRange& ri = ranges_[i];
            for (int z = ri.lo[2]; z <= ri.hi[2]; ++z)
                for (int y = ri.lo[1]; y <= ri.hi[1]; ++y)
                    for (int x = ri.lo[0]; x <= ri.hi[0]; ++x) {
                        const size_t c = (static_cast<size_t>(z) * dims[1] + y) * dims[0] + x;
                        for (uint32_t k = cellStart_[c], end = cellStart_[c + 1]; k < end; ++k) {
                            const uint32_t j = gridItems_[k];
                            if (j == i || (proxies_[j].body && j < i)) continue;
                            // Report a pair only from the cell holding the low corner of the two
                            // boxes' intersection, so a pair sharing several cells counts once.
                            const CellRange& rj = ranges_[j];
                            if (std::max(ri.lo[0], rj.lo[0]) != x || std::max(ri.lo[1], rj.lo[1]) != y ||
                                std::max(ri.lo[2], rj.lo[2]) != z)
                                continue;
                            if (PairQualifies(i, j)) candidates_.push_back(PairKey(i, j));
                        }
                    }
        }
    }

    // Large colliders against everything a pair with them could need; two large ones pair up
    // from the side created first.
    for (uint32_t i : large_) {
        auto consider = [&](uint32_t j) {
            if (j == i || !proxies_[j].live || (proxies_[j].large && j < i)) return;
            if (PairQualifies(i, j)) candidates_.push_back(PairKey(i, j));
        };
        if (proxies_[i].body) {
            for (uint32_t j = 0; j < n; ++j) consider(j);
        } else {
            for (uint32_t j : bodies_) consider(j);
        }
    }
}

void PhysicsWorld::Step() {
    if (dispatching_) return;  // a callback stepping the world again would corrupt this pass
    Compact();
    const size_t n = colliders_.size();
    proxies_.resize(n);
    shapes_.resize(n);
    for (size_t i = 0; i < n; ++i) Prepare(i);
    BroadPhase();

    overlaps_.clear();
    for (uint64_t key : candidates_)
        if (ShapesOverlap(*shapes_[First(key)], *shapes_[Second(key)])) overlaps_.push_back(key);
    std::sort(overlaps_.begin(), overlaps_.end());

    // The last pass's pairs in this pass's indices. Indices follow creation order, so the list
    // stays sorted; pairs of a collider waiting to be destroyed are dropped without an exit.
    previous_.clear();
    for (const auto& [a, b] : touching_) {
        const int ia = a->physicsIndex_, ib = b->physicsIndex_;
        if (ia < 0 || ib < 0 || static_cast<size_t>(ia) >= n || static_cast<size_t>(ib) >= n) continue;
        if (!proxies_[ia].live || !proxies_[ib].live) continue;
        previous_.push_back(PairKey(static_cast<uint32_t>(ia), static_cast<uint32_t>(ib)));
    }
    if (!std::is_sorted(previous_.begin(), previous_.end())) std::sort(previous_.begin(), previous_.end());

    changes_.clear();
    size_t p = 0, q = 0;
    while (p < previous_.size() || q < overlaps_.size()) {
        if (q == overlaps_.size() || (p < previous_.size() && previous_[p] < overlaps_[q])) {
            changes_.emplace_back(previous_[p++], EventKind::Exit);
        } else if (p == previous_.size() || overlaps_[q] < previous_[p]) {
            changes_.emplace_back(overlaps_[q++], EventKind::Enter);
        } else {
            changes_.emplace_back(overlaps_[q++], EventKind::Stay);
            ++p;
        }
    }

    touching_.clear();
    for (uint64_t key : overlaps_) touching_.emplace_back(colliders_[First(key)], colliders_[Second(key)]);

    events_.clear();
    for (EventKind kind : {EventKind::Exit, EventKind::Enter, EventKind::Stay})
        for (const auto& [key, k] : changes_) {
            if (k != kind) continue;
            Collider* a = colliders_[First(key)];
            Collider* b = colliders_[Second(key)];
            events_.push_back({kind, Ref<Collider>(a), Ref<Collider>(b), a->registration_, b->registration_});
        }

    stats_.colliders = n;
    stats_.candidates = candidates_.size();
    stats_.overlaps = overlaps_.size();
    stats_.events = events_.size();

    std::vector<Event> events;
    events.swap(events_);
    Dispatch(events);
    events.clear();
    events_.swap(events);  // keep the capacity for the next pass
}

// ---------------------------------------------------------------------------------------------
// Dispatch

bool PhysicsWorld::StillRegistered(const Ref<Collider>& ref, uint32_t gen) {
    const Collider* c = ref.Get();
    if (!c || c->physicsIndex_ < 0 || c->registration_ != gen || c->IsDestroyPending()) return false;
    for (const Transform* t = c->GetTransform(); t; t = t->Parent())
        if (t->GetGameObject()->IsDestroyPending()) return false;
    return true;
}

void PhysicsWorld::Dispatch(std::vector<Event>& events) {
    dispatching_ = true;
    for (const Event& e : events) {
        DeliverSide(e.kind, e.a, e.genA, e.b, e.genB);
        DeliverSide(e.kind, e.b, e.genB, e.a, e.genA);
    }
    dispatching_ = false;
}

void PhysicsWorld::DeliverSide(EventKind kind, const Ref<Collider>& self, uint32_t selfGen, const Ref<Collider>& other,
                               uint32_t otherGen) {
    if (!StillRegistered(self, selfGen) || !StillRegistered(other, otherGen)) return;
    Collider* c = self.Get();
    GameObject* own = c->GetGameObject();
    Rigidbody* body = c->body_.Get();
    Ref<GameObject> bodyObject(body ? body->GetGameObject() : nullptr);
    const bool separateBody = bodyObject.Get() && bodyObject.Get() != own;
    Deliver(kind, own, self, selfGen, other, otherGen, /*checked=*/true);
    if (separateBody)
        if (GameObject* g = bodyObject.Get()) Deliver(kind, g, self, selfGen, other, otherGen, false);
}

void PhysicsWorld::Deliver(EventKind kind, GameObject* target, const Ref<Collider>& self, uint32_t selfGen,
                           const Ref<Collider>& other, uint32_t otherGen, bool checked) {
    Ref<GameObject> keep(target);
    // Index loop with every check repeated after each callback: any callback may disable,
    // destroy or add things. Where no callback ran since the last check nothing can have changed.
    for (size_t i = 0;; ++i) {
        GameObject* g = keep.Get();
        if (!g || i >= g->Components().size()) return;
        if (!checked && (!StillRegistered(self, selfGen) || !StillRegistered(other, otherGen))) return;
        checked = true;
        Component* comp = g->Components()[i].get();
        if (!comp->IsActiveAndEnabled() || comp->IsDestroyPending()) continue;
        checked = false;
        Collider* o = other.Get();
        switch (kind) {
            case EventKind::Enter: comp->OnTriggerEnter(o); break;
            case EventKind::Stay: comp->OnTriggerStay(o); break;
            case EventKind::Exit: comp->OnTriggerExit(o); break;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Queries

std::vector<Collider*> PhysicsWorld::OverlapShape(const ColliderShape& shape, uint32_t layerMask) const {
    std::vector<Collider*> out;
    Vector3 qmin, qmax;
    shape.GetAabb(qmin, qmax);
    for (Collider* c : colliders_) {
        if (!c) continue;
        if (!(LayerBitOf(c->GetGameObject()->Layer()) & layerMask)) continue;
        ShapePose pose;
        uint64_t chain = 0;
        if (!WorldPose(c, pose, chain)) continue;
        const ColliderShape& s = c->KeptShape(pose);
        if (!AabbOverlap(qmin, qmax, c->shapeMin_, c->shapeMax_)) continue;
        if (ShapesOverlap(shape, s)) out.push_back(c);
    }
    std::sort(out.begin(), out.end(),
              [](const Collider* a, const Collider* b) { return a->CreationOrder() < b->CreationOrder(); });
    return out;
}

std::vector<Collider*> PhysicsWorld::OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion rotation,
                                                uint32_t layerMask) const {
    return OverlapShape(ColliderShape::Box(center, rotation, halfExtents), layerMask);
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(Vector3 center, float radius, uint32_t layerMask) const {
    return OverlapShape(ColliderShape::Sphere(center, radius), layerMask);
}

}  // namespace engine
