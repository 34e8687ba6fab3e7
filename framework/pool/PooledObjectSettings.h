#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace Brightwell {

// How to hand out one instance: activation, what counts as "in use", and the pose to give it.
// Every setter raises its apply flag and returns the settings for chaining.
class PooledObjectSettings {
public:
    explicit PooledObjectSettings(bool activate = true, bool useActiveOnHierarchy = false)
        : activate_(activate), useActiveOnHierarchy_(useActiveOnHierarchy) {}

    PooledObjectSettings& SetActivate(bool activate) {
        activate_ = activate;
        return *this;
    }
    PooledObjectSettings& SetPosition(engine::Vector3 position) {
        position_ = position;
        applyPosition_ = true;
        return *this;
    }
    PooledObjectSettings& SetLocalPosition(engine::Vector3 localPosition) {
        localPosition_ = localPosition;
        applyLocalPosition_ = true;
        return *this;
    }
    PooledObjectSettings& SetEulerRotation(engine::Vector3 eulerRotation) {
        eulerRotation_ = eulerRotation;
        applyEulerRotation_ = true;
        return *this;
    }
    PooledObjectSettings& SetLocalScale(engine::Vector3 localScale) {
        localScale_ = localScale;
        applyLocalScale_ = true;
        return *this;
    }
    PooledObjectSettings& SetLocalScale(float uniform) { return SetLocalScale({uniform, uniform, uniform}); }
    PooledObjectSettings& SetParrent(engine::Transform* parrent) {
        parrent_ = parrent;
        applyParrent_ = true;
        return *this;
    }

    bool Activate() const { return activate_; }
    // An instance counts as in use when it is active in the hierarchy, instead of active itself.
    bool UseActiveOnHierarchy() const { return useActiveOnHierarchy_; }
    engine::Vector3 Position() const { return position_; }
    bool ApplyPosition() const { return applyPosition_; }
    engine::Vector3 LocalPosition() const { return localPosition_; }
    bool ApplyLocalPosition() const { return applyLocalPosition_; }
    engine::Vector3 EulerRotation() const { return eulerRotation_; }
    bool ApplyEulerRotation() const { return applyEulerRotation_; }
    engine::Vector3 LocalScale() const { return localScale_; }
    bool ApplyLocalScale() const { return applyLocalScale_; }
    // Null when the parent was destroyed since it was set.
    engine::Transform* Parrent() const { return parrent_.Get(); }
    bool ApplyParrent() const { return applyParrent_; }

private:
    bool activate_;
    bool useActiveOnHierarchy_;
    engine::Vector3 position_;
    bool applyPosition_ = false;
    engine::Vector3 localPosition_;
    bool applyLocalPosition_ = false;
    engine::Vector3 eulerRotation_;
    bool applyEulerRotation_ = false;
    engine::Vector3 localScale_{1, 1, 1};
    bool applyLocalScale_ = false;
    engine::Ref<engine::Transform> parrent_;
    bool applyParrent_ = false;
};

}  // namespace Brightwell
