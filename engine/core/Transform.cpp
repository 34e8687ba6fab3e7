/*
 * Works out world poses by walking from a transform up through its parents, and edits the child
 * lists. Position and rotation are kept after the first read; the setters turn world values into
 * local ones, and the local setters drop what was kept here and below. SetParent leaves the
 * relinking to World::Reparent and then restores the world pose if asked.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

Transform::Transform() { isTransform_ = true; }

// The kept values are computed exactly as without keeping them, from the whole chain, so they
// are the same floats.
Vector3 Transform::Position() const {
    if (cache_ & kPositionKept) return position_;
    Vector3 p = localPosition_;
    for (const Transform* t = parent_; t; t = t->parent_)
        p = t->localRotation_ * Vector3::Scale(t->localScale_, p) + t->localPosition_;
    position_ = p;
    cache_ |= kPositionKept;
    MarkKeptAbove();
    return p;
}

// Under a parent with a zero scale on some axis the inverse gives 0 there, so that part of p is
// lost.
void Transform::SetPosition(Vector3 p) { SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p); }

Quaternion Transform::Rotation() const {
    if (cache_ & kRotationKept) return rotation_;
    Quaternion q = localRotation_;
    for (const Transform* t = parent_; t; t = t->parent_) q = t->localRotation_ * q;
    rotation_ = q;
    cache_ |= kRotationKept;
    MarkKeptAbove();
    return q;
}

void Transform::SetRotation(Quaternion q) { SetLocalRotation(parent_ ? parent_->Rotation().Inverse() * q : q); }

// Stops at the first ancestor already marked, because the ones above it are then marked too. This
// keeps repeated reads in a deep tree short.
void Transform::MarkKeptAbove() const {
    for (const Transform* t = parent_; t && !(t->cache_ & kKeptBelow); t = t->parent_) t->cache_ |= kKeptBelow;
}

void Transform::Uncache() {
    // The flag has to be read before the cache is cleared. Where it is unset nothing below is
    // kept, so the walk down ends here.
    const bool below = cache_ & kKeptBelow;
    cache_ = 0;
    if (below)
        for (Transform* c : children_) c->Changed();
}

// Multiplies axis by axis and ignores rotation, so the skew from a rotated child under an unevenly
// scaled parent is not represented.
Vector3 Transform::LossyScale() const {
    Vector3 s = localScale_;
    for (const Transform* t = parent_; t; t = t->parent_) s = Vector3::Scale(s, t->localScale_);
    return s;
}

Vector3 Transform::TransformPoint(Vector3 p) const {
    for (const Transform* t = this; t; t = t->parent_)
        p = t->localRotation_ * Vector3::Scale(t->localScale_, p) + t->localPosition_;
    return p;
}

Vector3 Transform::InverseTransformPoint(Vector3 p) const {
    // The parents go first, so the outermost transform is undone first; each level then reverses
    // TransformPoint: offset, rotation, scale.
    if (parent_) p = parent_->InverseTransformPoint(p);
    Vector3 local = localRotation_.Inverse() * (p - localPosition_);
    auto safeDiv = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
    return {safeDiv(local.x, localScale_.x), safeDiv(local.y, localScale_.y), safeDiv(local.z, localScale_.z)};
}

Vector3 Transform::TransformVector(Vector3 v) const {
    for (const Transform* t = this; t; t = t->parent_) v = t->localRotation_ * Vector3::Scale(t->localScale_, v);
    return v;
}

Matrix4x4 Transform::LocalToWorldMatrix() const {
    Matrix4x4 m = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    for (const Transform* t = parent_; t; t = t->parent_)
        m = Matrix4x4::TRS(t->localPosition_, t->localRotation_, t->localScale_) * m;
    return m;
}

void Transform::LookAt(Vector3 target, Vector3 up) {
    Vector3 d = target - Position();
    // A target at the transform's own position gives no direction, so the rotation stays as it
    // was.
    if (d.SqrMagnitude() > kEpsilon) SetRotation(Quaternion::LookRotation(d, up));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    if (parent == this || (parent && parent->IsChildOf(this))) {
        Log::Error("[Transform]: A transform can't become a child of itself or of its own child.");
        return;
    }
    // The world pose must be read before Reparent, which changes the chain it is computed from.
    // Reparent may also run enable and disable hooks, and these see the old local values under the
    // new parent.
    Vector3 pos = Position();
    Quaternion rot = Rotation();
    Vector3 scale = LossyScale();
    Transform* old = parent_;
    if (World* w = GetWorld()) w->Reparent(this, old, parent);
    if (worldPositionStays) {
        SetPosition(pos);
        SetRotation(rot);
        if (parent_) {
            Vector3 ps = parent_->LossyScale();
            // A world scale of 6 under a parent scale of 2 becomes a local 3; under a parent scale
            // of 0 the world value is used unchanged.
            auto safeDiv = [](float a, float b) { return b != 0.0f ? a / b : a; };
            SetLocalScale({safeDiv(scale.x, ps.x), safeDiv(scale.y, ps.y), safeDiv(scale.z, ps.z)});
        } else {
            SetLocalScale(scale);
        }
    }
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= ChildCount()) return nullptr;
    return children_[index];
}

int Transform::GetSiblingIndex() const {
    const std::vector<Transform*>* list = nullptr;
    std::vector<Transform*> roots;
    if (parent_) {
        list = &parent_->children_;
    } else if (Scene* s = GetGameObject()->GetScene()) {
        for (GameObject* g : s->RootObjects()) roots.push_back(g->GetTransform());
        list = &roots;
    }
    if (!list) return 0;
    auto it = std::find(list->begin(), list->end(), this);
    return it == list->end() ? 0 : static_cast<int>(it - list->begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;  // root order is scene order; nothing in the game reorders roots
    auto& c = parent_->children_;
    c.erase(std::find(c.begin(), c.end(), this));
    // The range is taken after the erase: with three children, index 2 is the end, and the huge
    // index of SetAsLastSibling lands there.
    index = std::clamp(index, 0, static_cast<int>(c.size()));
    c.insert(c.begin() + index, this);
}

// An empty path returns this transform. The first child with a matching name is followed without
// turning back, so a second child of the same name is not tried when the rest of the path fails.
Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : cur->children_)
            if (c->GetGameObject()->Name() == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        cur = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<Transform*>(cur);
}

// A transform counts as a child of itself.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

Transform* Transform::Root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

// Only the list changes; the child's parent_ still points here until the caller resets it or frees
// the child.
void Transform::DetachChild(Transform* child) {
    children_.erase(std::remove(children_.begin(), children_.end(), child), children_.end());
}

}  // namespace engine
