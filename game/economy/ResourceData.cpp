/*
 * Ties a record's authored fields to its item pool: Initialise builds the pool from the type and
 * prefab, and until it has run the other two calls do nothing.
 */
#include "game/economy/ResourceData.h"

#include "engine/reflect/EnumNames.h"
#include "framework/pool/PoolSettings.h"

namespace Brightwell::HarborFalcon {

std::string ResourceData::PoolName(ResourceType type) { return "Resource " + engine::EnumToString(type); }

void ResourceData::Initialise() {
    PoolSettings settings(PoolName(type), PoolPrefab(prefab), 0, true, nullptr);
    pool = std::make_shared<PoolGeneric<ResourceBehavior>>(settings);
}

void ResourceData::CreatePoolObjects() {
    if (pool) pool->CreatePoolObjects(poolSize);
}

void ResourceData::Clear() {
    if (pool) pool->Clear();
}

}  // namespace Brightwell::HarborFalcon
