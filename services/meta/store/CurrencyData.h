#pragma once

#include <string>

#include "engine/reflect/AssetRef.h"
#include "services/meta/DataBank.h"

namespace OrielGames::Internal::MetaSystems {

// A meta currency (not the port's money or gems): a data-bank integer under the asset's name,
// with the icon its wallet shows and the template of the icons that fly into that wallet.
class CurrencyData final : public ScriptableData<int> {
public:
    std::string icon;                        // sprite name
    engine::TemplateRef particleGameObject;  // a flying icon (a RectTransform and an Image)
    bool showWallet = true;                  // its wallet is visible from the start

    void Add(int amount) const { SetValue(Value() + amount); }

    template <class V>
    void Fields(V& v) {
        v("icon", icon);
        v("particleGameObject", particleGameObject);
        v("showWallet", showWallet);
    }
};

// A value preprocessor of the data bank: never below 0.
struct CheckPositiveCurrencyPreprocessor {
    static int Process(int value) { return value < 0 ? 0 : value; }
};

}  // namespace OrielGames::Internal::MetaSystems
