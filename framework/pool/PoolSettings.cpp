/*
 * Gathers what a pool is built from: its name, template or weighted templates, size, growth rule
 * and container. The constructors fill in a complete description for one kind of pool, and the
 * setters change one value each and return the same object so that calls can be chained. No pool
 * is made or changed here.
 */
#include "framework/pool/PoolSettings.h"

#include "framework/pool/Pool.h"

namespace Brightwell {

PoolSettings::PoolSettings(std::string name_, PoolPrefab prefab, int size_, bool autoSizeIncrement_,
                           engine::Transform* objectsContainer_)
    : name(std::move(name_)),
      type(PoolType::Single),
      singlePoolPrefab(std::move(prefab)),
      size(size_),
      autoSizeIncrement(autoSizeIncrement_),
      objectsContainer(objectsContainer_) {}

PoolSettings::PoolSettings(std::string name_, std::vector<MultiPoolPrefab> prefabs, int size_, bool autoSizeIncrement_,
                           engine::Transform* objectsContainer_)
    : name(std::move(name_)),
      type(PoolType::Multi),
      multiPoolPrefabsList(std::move(prefabs)),
      size(size_),
      autoSizeIncrement(autoSizeIncrement_),
      objectsContainer(objectsContainer_) {}

// Copies the configuration only, not the instances; a pool made from the result starts empty.
PoolSettings::PoolSettings(const Pool& pool)
    : name(pool.Name()),
      type(pool.Type()),
      singlePoolPrefab(pool.SinglePoolPrefab()),
      multiPoolPrefabsList(pool.MultiPoolPrefabsList()),
      size(pool.Size()),
      autoSizeIncrement(pool.AutoSizeIncrement()),
      objectsContainer(pool.ObjectsContainer()) {}

PoolSettings& PoolSettings::SetName(std::string value) {
    name = std::move(value);
    return *this;
}
PoolSettings& PoolSettings::SetType(PoolType value) {
    type = value;
    return *this;
}
// Leaves the type alone, as does the setter for the template list, so switching kinds also needs
// SetType.
PoolSettings& PoolSettings::SetSinglePrefab(PoolPrefab value) {
    singlePoolPrefab = std::move(value);
    return *this;
}
PoolSettings& PoolSettings::SetMultiPrefabsList(std::vector<MultiPoolPrefab> value) {
    multiPoolPrefabsList = std::move(value);
    return *this;
}
PoolSettings& PoolSettings::SetSize(int value) {
    size = value;
    return *this;
}
PoolSettings& PoolSettings::SetAutoSizeIncrement(bool value) {
    autoSizeIncrement = value;
    return *this;
}
PoolSettings& PoolSettings::SetObjectsContainer(engine::Transform* value) {
    objectsContainer = value;
    return *this;
}

// Restores the same defaults that a pool's own fields start with: single template, size 10, growth
// allowed.
PoolSettings& PoolSettings::Reset() {
    name.clear();
    type = PoolType::Single;
    singlePoolPrefab = PoolPrefab{};
    multiPoolPrefabsList.clear();
    size = 10;
    autoSizeIncrement = true;
    objectsContainer = nullptr;
    return *this;
}

// Works on this object's own list; a pool already made from these settings keeps its weights.
PoolSettings& PoolSettings::RecalculateWeights() {
    MultiPoolPrefab::RecalculateWeights(multiPoolPrefabsList);
    return *this;
}

}  // namespace Brightwell
