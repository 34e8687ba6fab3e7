/*
 * Sets up the listed currencies; an empty list is fine.
 */
#include "framework/currencies/CurrenciesDatabase.h"

namespace Brightwell {

void CurrenciesDatabase::Initialise() {
    for (Currency& c : currencies) c.Initialise();
}

}  // namespace Brightwell
