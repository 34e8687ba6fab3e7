#pragma once

namespace Brightwell::HarborFalcon {

// Registers the market checkout's components: MarketCounterBehavior, CounterPackerBehavior and
// the cashier's CachierAnimHandler. Calling it again is harmless.
void RegisterMarketCounterComponents();

}  // namespace Brightwell::HarborFalcon
