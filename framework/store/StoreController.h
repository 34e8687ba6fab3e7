#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/reflect/AssetRef.h"
#include "framework/core/Event.h"
#include "framework/store/StoreDatabase.h"
#include "framework/store/StoreProduct.h"
#include "framework/store/StoreSave.h"

namespace Brightwell {

// The skin store of the game scene: the authored products, the unlocked ids and the selected
// skin, kept in the save record "store". Everything is static; before Init every call does
// nothing and answers false, null or 0.
//
// Every unlock also selects the product, and each change of selection raises
// OnProductSelected once: the player's model and the level's boosts follow it.
class StoreController final : public engine::Component {
public:
    static constexpr const char* SAVE_UNIQUE_IDENTIFIER = "store";

    using StoreCallBack = Event<StoreProduct*>;
    // The newly selected product.
    static inline StoreCallBack OnProductSelected;

    // Authored.
    engine::AssetRef<StoreDatabase> storeDatabase;

    template <class V>
    void Fields(V& v) {
        v("storeDatabase", storeDatabase);
    }

    void OnDestroy() override;

    // Once, from the game controller's start-up: the database, the record, and on first launch
    // the default skins unlocked in database order (the last default of a type stays selected).
    void Init();

    static StoreController* Instance() { return instance.Get(); }
    static bool IsInitialized() { return isInitialized; }
    static StoreDatabase* Database();
    static std::vector<StoreProductType> GetAllProductTypes();
    static StoreSave* Save() { return storeSave.get(); }

    // The first product with the id; an unknown id logs an error and gives the first product.
    static StoreProduct* GetProduct(std::int32_t id);
    static bool IsProductUnlocked(std::int32_t id);
    static bool IsProductUnlocked(const StoreProduct* product);
    static std::int32_t GetSelectedProductSkinID(StoreProductType type);
    static StoreProduct* GetSelectedProduct(StoreProductType type);

    // True when the selection changed: the product is unlocked and was not selected yet.
    static bool TryToSelectProduct(std::int32_t id);
    static bool TryToSelectProduct(StoreProduct* product);
    // Unlocks, selects and marks the save dirty.
    static void UnlockProduct(std::int32_t id);
    static void UnlockProduct(StoreProduct* product);
    // Unlocks through the product's own rule; true on success.
    static bool TryToBuyProduct(std::int32_t id);
    static bool TryToBuyProduct(StoreProduct* product);
    // Developer commands: every id unlocked (no selection change) / the unlocked list emptied
    // (the selection stays).
    static void UnlockAllProducts();
    static void LockAllProducts();

    // Random unlocks and the page's counter consider products that are not placeholders, of the
    // type, and not shop items.
    static StoreProduct* GetRandomLockedProductByType(StoreProductType type);
    static StoreProduct* GetRandomLockedProduct();
    static std::int32_t GetAmountOfLockedProductsByType(StoreProductType type);
    static std::int32_t GetAmountOfUnlockedProductsByType(StoreProductType type);

    // The boost of the selected player skin.
    static BoostType CurrentSkinBoost();

    // Back to the state before any Init; the selection listeners go too. For tests.
    static void ResetState();

private:
    static bool IsCandidate(const StoreProduct& product, const StoreProductType* type);
    static StoreProduct* RandomLocked(const StoreProductType* type);
    static std::int32_t CountCandidates(StoreProductType type, bool unlocked);
    static void AddUnlocked(std::int32_t id);

    static engine::Ref<StoreController> instance;
    static bool isInitialized;
    static std::shared_ptr<StoreSave> storeSave;
    // Held apart from the component's field, so the queries outlive a destroyed scene object.
    static std::shared_ptr<StoreDatabase> database;
};

// Registers the store's component, data assets and its save record. Calling it again is harmless.
void RegisterStoreTypes();

}  // namespace Brightwell
