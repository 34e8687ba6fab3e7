#pragma once

namespace Brightwell::HarborFalcon {

// The customers' components that appear in data: the market customer, its badge and its
// spawner. The plain CustomerBehavior is registered with the economy's components.
void RegisterCustomerComponents();

}  // namespace Brightwell::HarborFalcon
