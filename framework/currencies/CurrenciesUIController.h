#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "framework/currencies/Currency.h"
#include "framework/currencies/CurrencyUI.h"
#include "framework/pool/PoolPrefab.h"

namespace Brightwell {

class Pool;

// The counter panel of the main screen: one CurrencyUI per displayed currency, taken from a
// pool of counter templates.
class CurrenciesUIController final : public engine::Component {
public:
    static constexpr float DISALBE_PANEL_IN_SECONDS = 10.0f;
    static constexpr const char* PANEL_POOL_NAME = "Currency Panel";

    PoolPrefab panelObject;                          // the template of one counter
    engine::Ref<engine::Transform> parentTrasnform;  // the counters' parent

    std::shared_ptr<Pool> panelPool;
    std::map<Currency::Type, engine::Ref<CurrencyUI>> activePanelsUI;

    // Makes the counter pool and shows a counter for every currency displayed always.
    void Initialise(std::vector<Currency>& currencies);

    // Null when the type has no counter.
    CurrencyUI* GetCurrencyUI(Currency::Type type) const;
    void RedrawCurrency(Currency::Type type, int amount);

    void ActivateAllExistingCurrencies();
    // Shows a counter for the type; a new one goes away again after 10 s unless doNotHide.
    void ActivateCurrency(Currency::Type type, bool doNotHide);
    void DisableCurrency(Currency::Type type);

    template <class V>
    void Fields(V& v) {
        v("panelObject", panelObject.templateRef);
        v("parentTrasnform", parentTrasnform);
    }

private:
    // A counter from the pool, placed last under the parent and initialised; null when the
    // pool gives none.
    CurrencyUI* TakeCounter(Currency& currency);
};

}  // namespace Brightwell
