#pragma once

namespace Brightwell::HarborFalcon {

// The market place's component type, for scenes and templates.
void RegisterMarketComponents();

}  // namespace Brightwell::HarborFalcon
