#pragma once

namespace Brightwell {

// The counters' and price buttons' currency pictures, drawn in code because the repository holds
// no image files: "Coin" (a gold coin) and "Gem" (a cyan gem). Registered once per process.
void RegisterCurrencyIcons();

}  // namespace Brightwell
