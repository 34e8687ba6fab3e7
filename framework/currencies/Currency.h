#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/reflect/AssetRef.h"
#include "engine/reflect/EnumNames.h"
#include "framework/save/ISaveObject.h"

namespace Brightwell {

class Pool;

// One currency of the currencies database: what it looks like and sounds like, and, once the
// currencies service has bound it, its saved amount and its two pools.
class Currency {
public:
    enum class Type : std::int32_t {
        Money = 0,
        Gems = 1,
    };

    // The saved amount of one currency, under "currency:" + the type's number.
    class Save : public ISaveObject {
    public:
        std::int32_t amount = 0;

        std::int32_t Amount() const { return amount; }
        void SetAmount(std::int32_t value) { amount = value; }

        void Flush() override {}

        template <class V>
        void Fields(V& v) {
            v("amount", amount);
        }
    };

    // Authored.
    Type currencyType = Type::Money;
    std::string icon;                   // sprite name
    engine::TemplateRef model;          // the flying item
    engine::TemplateRef storageObject;  // the item lying in a pile
    std::string pickUpSound;            // clip name
    bool displayAlways = false;         // a counter from the start

    // Run time. A pool is missing when its template is not authored.
    std::shared_ptr<Pool> pool;         // named after the type, e.g. "Money"
    std::shared_ptr<Pool> storagePool;  // named after the storage template
    std::shared_ptr<Save> save;

    // Makes the two pools (once).
    void Initialise();

    Type CurrencyType() const { return currencyType; }
    const std::string& Icon() const { return icon; }
    bool DisplayAlways() const { return displayAlways; }

    // The saved amount; 0 (and writes are dropped) while unbound.
    std::int32_t Amount() const { return save ? save->amount : 0; }
    void SetAmount(std::int32_t value);
    std::string AmountFormatted() const;

    template <class V>
    void Fields(V& v) {
        v("currencyType", currencyType);
        v("icon", icon);
        v("model", model);
        v("storageObject", storageObject);
        v("pickUpSound", pickUpSound);
        v("displayAlways", displayAlways);
    }
};

}  // namespace Brightwell

ENGINE_ENUM_NAMES(Brightwell::Currency::Type, {Brightwell::Currency::Type::Money, "Money"},
                  {Brightwell::Currency::Type::Gems, "Gems"})
