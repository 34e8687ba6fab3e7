#pragma once

namespace Brightwell::HarborFalcon {

// The customers' components that appear in data: the plain and the market customer, its
// badge and its spawner.
void RegisterCustomerComponents();

}  // namespace Brightwell::HarborFalcon
