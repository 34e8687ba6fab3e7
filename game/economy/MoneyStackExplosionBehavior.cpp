#include "game/economy/MoneyStackExplosionBehavior.h"

#include "engine/core/GameObject.h"

namespace Brightwell::HarborFalcon {

void MoneyStackExplosionBehavior::Explode(engine::Transform* moneyItem, engine::Vector3 explosionCenter) {
    (void)explosionCenter;
    if (!moneyItem) return;
    ++explodedCount;
    moneyItem->GetGameObject()->SetActive(false);
}

}  // namespace Brightwell::HarborFalcon
