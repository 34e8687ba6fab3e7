#pragma once

#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "game/hud/MoneyRVBehavior.h"
#include "game/hud/PanelRV.h"

namespace Brightwell::HarborFalcon {

// The screen panel of a money can: the can's amount and its reward button. Present in the game
// screen for an authored alternative to the can's own panel; the can itself opens the panel
// above it.
class MoneyRVPanelUI final : public PanelRV {
public:
    // Authored.
    engine::Ref<engine::Text> moneyRewardText;

    template <class V>
    void Fields(V& v) {
        PanelRV::Fields(v);
        v("moneyRewardText", moneyRewardText);
    }

    using PanelRV::Open;
    void Open(ObjectRV* objectRv) override;
    void OnRewardWatched(bool reward) override;
};

}  // namespace Brightwell::HarborFalcon
