#include "game/economy/MoneyUIScaler.h"

#include "engine/core/GameObject.h"
#include "framework/currencies/CurrencyUI.h"

namespace Brightwell::HarborFalcon {

void MoneyUIScaler::Awake() {
    bounce.startSearchAxis = JuicyBounce::Axis::Y;
    if (!bounce.transform) bounce.transform = GetTransform();
    bounce.Activate();
    // The counter on the same object plays the bounce whenever it sets its number.
    if (CurrencyUI* counter = GetGameObject()->GetComponent<CurrencyUI>()) {
        engine::Ref<MoneyUIScaler> self(this);
        subscription = counter->bounce.Add([self] {
            if (MoneyUIScaler* s = self.Get()) s->Bounce();
        });
    }
}

void MoneyUIScaler::OnDestroy() {
    if (CurrencyUI* counter = GetGameObject()->GetComponent<CurrencyUI>()) counter->bounce.Remove(subscription);
    bounce.Clear();
}

}  // namespace Brightwell::HarborFalcon
