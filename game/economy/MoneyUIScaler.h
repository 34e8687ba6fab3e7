#pragma once

#include "engine/core/Component.h"
#include "framework/core/Delegate.h"
#include "game/economy/JuicyBounce.h"

namespace Brightwell::HarborFalcon {

// The bounce of a currency counter each time its number changes: a change during a bounce
// restarts it from the point of the curve with the same height and deepens it.
class MoneyUIScaler final : public engine::Component {
public:
    JuicyBounce bounce;

    void Awake() override;
    void OnDestroy() override;
    void Bounce() { bounce.Bounce(); }

    template <class V>
    void Fields(V& v) {
        bounce.Fields(v);
    }

private:
    Delegate<void()>::Handle subscription = 0;
};

}  // namespace Brightwell::HarborFalcon
