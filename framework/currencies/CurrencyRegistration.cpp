/*
 * Ties the currency types to the text names they are registered under, and makes the currency
 * sprites available. It has to run before a save file is loaded, so that the record type of the
 * amounts is known by then.
 */
#include "framework/currencies/CurrencyRegistration.h"

#include "engine/reflect/ComponentRegistry.h"
#include "engine/reflect/DataAssetRegistry.h"
#include "engine/storage/RecordFile.h"
#include "framework/currencies/CurrenciesController.h"
#include "framework/currencies/CurrenciesDatabase.h"
#include "framework/currencies/CurrenciesUIController.h"
#include "framework/currencies/CurrencyIcons.h"
#include "framework/currencies/CurrencyUI.h"
#include "framework/currencies/UICurrencyButton.h"
#include "framework/save/SaveRecordRegistry.h"

namespace Brightwell {

void RegisterCurrencyTypes() {
    engine::ComponentRegistry::Register<CurrenciesController>("CurrenciesController");
    engine::ComponentRegistry::Register<CurrenciesUIController>("CurrenciesUIController");
    engine::ComponentRegistry::Register<CurrencyUI>("CurrencyUI");
    engine::ComponentRegistry::Register<UICurrencyButton>("UICurrencyButton");
    engine::DataAssetRegistry::Register<CurrenciesDatabase>("CurrenciesDatabase");
    // The tag is in every save file from now on: never change it.
    SaveRecordRegistry::Register<Currency::Save>("CurrencySave", engine::FourCC("CURR"));
    // Draws both pictures during this call, 128 * 128 * 4 = 65536 bytes each. A static flag inside
    // makes later calls return at once.
    RegisterCurrencyIcons();
}

}  // namespace Brightwell
