/*
 * On each update, offers a jump to the items of a visible pile whose next jump time has come.
 */
#include "game/economy/ChaoticFishJumper.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/economy/ResourcePileChaoticBehavior.h"

namespace Brightwell::HarborFalcon {

void ChaoticFishJumper::Update() {
    ResourcePileChaoticBehavior* pile = storage.Get();
    if (!pile || !pile->IsVisible()) return;
    const float now = static_cast<float>(engine::Time::TimeAsDouble());
    const auto& slots = pile->Slots();
    // A negative count becomes 0 before the cast, which would otherwise turn it into a huge index
    // limit.
    const size_t n = std::min(static_cast<size_t>(std::max(pile->Count(), 0)), slots.size());
    for (size_t i = 0; i < n; ++i) {
        ResourceBehavior* item = slots[i]->Item();
        if (!item || now < item->NextTimeJump()) continue;
        // A jump made at time 10 sets the next one between 11 and 13; a refused jump stays due and
        // is tried again on the next update.
        if (item->TryJump()) item->SetNextTimeJump(now + 1 + 2 * engine::Random::Value());
    }
}

}  // namespace Brightwell::HarborFalcon
