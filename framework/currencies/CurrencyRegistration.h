#pragma once

namespace Brightwell {

// Registers the currencies' components (CurrenciesController, CurrenciesUIController,
// CurrencyUI, UICurrencyButton), the CurrenciesDatabase asset and the save record type of one
// amount ("CurrencySave"). Call before the save system loads the file; calling it again is
// harmless.
void RegisterCurrencyTypes();

}  // namespace Brightwell
