/*
 * Keeps the skin store's state in statics: a product database, a save record of unlocked ids and
 * selected ids, and a flag that guards both. Init has to run first, because the flag turns true
 * once database and record are both present. Unlocking and buying follow one path: the id joins
 * the unlocked list, selection is tried, listeners hear of a changed selection, and the save is
 * marked. Queries join the database's products with the record's ids on each call, so there is no
 * second copy of the unlock state to keep in step.
 */
#include "framework/store/StoreController.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Random.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/reflect/DataAssetRegistry.h"
#include "framework/save/SaveController.h"
#include "framework/save/SaveRecordRegistry.h"

namespace Brightwell {

using engine::Log;

engine::Ref<StoreController> StoreController::instance;
bool StoreController::isInitialized = false;
std::shared_ptr<StoreSave> StoreController::storeSave;
std::shared_ptr<StoreDatabase> StoreController::database;

// --- Products -------------------------------------------------------------------------------

void StoreProduct::SetSpecialFieldValue(std::string_view name, std::string value) {
    // The first field with the name is overwritten. A name the product does not carry is ignored,
    // not added.
    for (SpecialField& field : specialFields)
        if (field.name == name) {
            field.value = std::move(value);
            return;
        }
}

std::string StoreProduct::GetSpecialFieldValue(std::string_view name) const {
    for (const SpecialField& field : specialFields)
        if (field.name == name) return field.value;
    return {};
}

// The answer comes from the save record, not from the asset, so it is false until the store has
// been initialised.
bool PlayerSkinProduct::IsUnlocked() const { return StoreController::IsProductUnlocked(id); }

// --- Start-up -------------------------------------------------------------------------------

void StoreController::OnDestroy() {
    // The check keeps a dying controller from clearing the pointer when another one has since
    // taken its place in Init. The database and the record stay, so the static queries go on
    // working.
    if (instance.Get() == this) instance = nullptr;
}

void StoreController::Init() {
    instance = this;
    // Without a database the flag is not set here, so on a first start the static calls keep
    // giving their neutral answers.
    if (!storeDatabase) {
        Log::Error("[Store Controller] Please assign StoreDatabase");
        return;
    }
    database = storeDatabase.Shared();
    // This fills AllTypesList, which GetAllProductTypes hands out later.
    database->Init();

    storeSave = SaveController::GetSaveObject<StoreSave>(SAVE_UNIQUE_IDENTIFIER);
    if (!storeSave) {
        database = nullptr;
        return;
    }
    // Has to be set before the defaults are unlocked: UnlockProduct returns at once while the flag
    // is false.
    isInitialized = true;

    // An empty list stands for a first launch. With defaults 3 and 7 in that order the list
    // becomes 3, 7 and the selection ends on 7. A list emptied by LockAllProducts and saved leads
    // here again at the next start.
    if (storeSave->unlockedProductsIds.empty()) {
        Log::Info("[Store Module] Default skins initialization.");
        for (std::int32_t id : database->DefaultProductIds()) UnlockProduct(id);
    }
}

StoreDatabase* StoreController::Database() { return isInitialized ? database.get() : nullptr; }

std::vector<StoreProductType> StoreController::GetAllProductTypes() {
    return isInitialized ? database->AllTypesList : std::vector<StoreProductType>{};
}

// --- Queries --------------------------------------------------------------------------------

StoreProduct* StoreController::GetProduct(std::int32_t id) {
    if (!isInitialized) return nullptr;
    for (const auto& product : database->Products())
        if (product && product->id == id) return product.Get();
    Log::ErrorF("Product with id: {} is not found.", id);
    // Falling back to the first non-null product keeps a selection usable when its id has left the
    // database, or when a new record still holds 0 and no product has that id. Null comes back
    // when the database has no product at all.
    for (const auto& product : database->Products())
        if (product) return product.Get();
    return nullptr;
}

bool StoreController::IsProductUnlocked(std::int32_t id) {
    if (!isInitialized) return false;
    const std::vector<std::int32_t>& ids = storeSave->unlockedProductsIds;
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

bool StoreController::IsProductUnlocked(const StoreProduct* product) {
    return product && IsProductUnlocked(product->id);
}

// The result is the id as stored, without a check that such a product exists. GetSelectedProduct
// passes it through GetProduct and so gets that method's fallback.
std::int32_t StoreController::GetSelectedProductSkinID(StoreProductType type) {
    if (!isInitialized) return 0;
    return type == StoreProductType::PlayerSkin ? storeSave->selectedCharacterSkinId
                                                : storeSave->selectedEnvironmentSkinId;
}

StoreProduct* StoreController::GetSelectedProduct(StoreProductType type) {
    if (!isInitialized) return nullptr;
    return GetProduct(GetSelectedProductSkinID(type));
}

// --- Selection and unlocks ------------------------------------------------------------------

bool StoreController::TryToSelectProduct(std::int32_t id) {
    if (!isInitialized) return false;
    return TryToSelectProduct(GetProduct(id));
}

// A locked product is refused, so unlocking has to come first. Choosing the current product again
// returns false and raises nothing; in a new record, where the selected id is 0, this also holds
// for a product with id 0. The save is not marked here: UnlockProduct and TryToBuyProduct do that
// themselves.
bool StoreController::TryToSelectProduct(StoreProduct* product) {
    if (!isInitialized || !product || !IsProductUnlocked(product)) return false;
    // A reference into the record, so the assignment below changes the saved selection directly.
    std::int32_t& selected = product->type == StoreProductType::PlayerSkin ? storeSave->selectedCharacterSkinId
                                                                           : storeSave->selectedEnvironmentSkinId;
    if (selected == product->id) return false;
    // Stored before the event is raised, so a listener that asks for the selected product or its
    // boost already gets the new one.
    selected = product->id;
    OnProductSelected.Raise(product);
    return true;
}

// Keeps the list free of duplicates and in unlock order. It uses the record without a check, so
// callers must have tested isInitialized.
void StoreController::AddUnlocked(std::int32_t id) {
    std::vector<std::int32_t>& ids = storeSave->unlockedProductsIds;
    if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
}

void StoreController::UnlockProduct(std::int32_t id) {
    if (!isInitialized) return;
    AddUnlocked(id);
    // Comes after AddUnlocked, because selection refuses an id that is not in the list yet. Its
    // result is ignored: the unlock stands even if the selection did not change.
    TryToSelectProduct(id);
    SaveController::MarkAsSaveIsRequired();
}

void StoreController::UnlockProduct(StoreProduct* product) {
    if (product) UnlockProduct(product->id);
}

bool StoreController::TryToBuyProduct(std::int32_t id) {
    if (!isInitialized) return false;
    return TryToBuyProduct(GetProduct(id));
}

bool StoreController::TryToBuyProduct(StoreProduct* product) {
    // CanBeUnlocked is the product's own rule: false in the base class, which the placeholder tile
    // keeps, and true for player skins. No price is checked or taken here.
    if (!isInitialized || !product || !product->CanBeUnlocked()) return false;
    product->Unlock();
    AddUnlocked(product->id);
    TryToSelectProduct(product);
    SaveController::MarkAsSaveIsRequired();
    return true;
}

// Goes through AddUnlocked instead of UnlockProduct, so the selection stays and no listener is
// called for each product.
void StoreController::UnlockAllProducts() {
    if (!isInitialized) return;
    for (const auto& product : database->Products())
        if (product) AddUnlocked(product->id);
    SaveController::MarkAsSaveIsRequired();
}

void StoreController::LockAllProducts() {
    if (!isInitialized) return;
    storeSave->unlockedProductsIds.clear();
    SaveController::MarkAsSaveIsRequired();
}

// --- Random unlocks and counts --------------------------------------------------------------

bool StoreController::IsCandidate(const StoreProduct& product, const StoreProductType* type) {
    // A null type means any type. The random pick and the counters share this test, so they agree
    // on which products count.
    return product.behaviourType != BehaviourType::Dummy && (!type || product.type == *type) && !product.isIAP;
}

StoreProduct* StoreController::RandomLocked(const StoreProductType* type) {
    if (!isInitialized) return nullptr;
    std::vector<StoreProduct*> locked;
    for (const auto& product : database->Products())
        if (product && IsCandidate(*product, type) && !IsProductUnlocked(product.Get()))
            locked.push_back(product.Get());
    // Leaves before the draw, as an empty list has no index to pick. Otherwise each locked
    // candidate has one entry in the list.
    if (locked.empty()) return nullptr;
    return locked[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(locked.size())))];
}

StoreProduct* StoreController::GetRandomLockedProductByType(StoreProductType type) { return RandomLocked(&type); }

StoreProduct* StoreController::GetRandomLockedProduct() { return RandomLocked(nullptr); }

// Locked and unlocked counts add up to the number of candidates. Take five skins, one a shop item,
// with two of the other four unlocked: both counts are 2 and the shop item is in neither.
std::int32_t StoreController::CountCandidates(StoreProductType type, bool unlocked) {
    if (!isInitialized) return 0;
    std::int32_t count = 0;
    for (const auto& product : database->Products())
        if (product && IsCandidate(*product, &type) && IsProductUnlocked(product.Get()) == unlocked) ++count;
    return count;
}

std::int32_t StoreController::GetAmountOfLockedProductsByType(StoreProductType type) {
    return CountCandidates(type, false);
}

std::int32_t StoreController::GetAmountOfUnlockedProductsByType(StoreProductType type) {
    return CountCandidates(type, true);
}

BoostType StoreController::CurrentSkinBoost() {
    // The cast gives null for a null product as well as for one of another class, so an
    // uninitialised store reports no boost.
    const auto* skin = dynamic_cast<const PlayerSkinProduct*>(GetSelectedProduct(StoreProductType::PlayerSkin));
    return skin ? skin->boostType : BoostType::None;
}

// --- Process state and registration ---------------------------------------------------------

void StoreController::ResetState() {
    // The statics outlive any scene, so each is put back by hand, and the listeners are dropped so
    // that none from an earlier run is called.
    instance = nullptr;
    isInitialized = false;
    storeSave = nullptr;
    database = nullptr;
    OnProductSelected.Clear();
}

namespace {
// The variable exists for its initialiser, which registers the reset during static initialisation,
// before anything calls into the store.
const bool kStateRegistered = engine::ProcessState::Register("StoreController", &StoreController::ResetState);
}  // namespace

void RegisterStoreTypes() {
    engine::ComponentRegistry::Register<StoreController>("StoreController");
    engine::DataAssetRegistry::Register<StoreDatabase>("StoreDatabase");
    engine::DataAssetRegistry::Register<PlayerSkinProduct>("PlayerSkinProduct");
    engine::DataAssetRegistry::Register<CommingSoonProduct>("CommingSoonProduct");
    SaveRecordRegistry::Register<StoreSave>("StoreSave", engine::FourCC("STOR"));
}

}  // namespace Brightwell
