/*
 * Owns a game object's components and reports activation and attachment to its world; with no
 * world, only the object's own state changes.
 */
#include "engine/core/GameObject.h"

#include "engine/core/World.h"

namespace engine {

GameObject::GameObject(std::string name) { name_ = std::move(name); }

GameObject::~GameObject() {
    // Components go before the transform they may still read in their destructors.
    while (components_.size() > 1) components_.pop_back();
    components_.clear();
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    if (world_) world_->OnObjectActiveChanged(this);
}

void GameObject::Attach(std::unique_ptr<Component> c, uint8_t passMask) {
    Component* raw = c.get();
    raw->gameObject_ = this;
    raw->cachedTransform_ = transform_;
    raw->passMask_ = passMask;
    components_.push_back(std::move(c));
    // Comes last, so the world meets a component that already has its owner, transform and pass
    // mask.
    if (world_) world_->OnComponentAttached(raw);
}

}  // namespace engine
