/*
 * Keeps the lock state, prices and random-unlock costs of gallery items in persistent data-bank
 * values and announces changes through events. Control runs downward: GalleryParams starts its
 * categories, each category starts its items, and an item connects its watchers before its values
 * are persisted. Unlocking and locking write the values first, then raise the general event and
 * after it the gallery's own. Amounts come from the assets unless an entry asks for the remote
 * configuration and one is present. GalleryListener turns purchases and random unlocks into
 * currency deductions.
 */
#include <algorithm>
#include <tuple>

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Random.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/reflect/DataAssetRegistry.h"
#include "services/meta/DataBankSaver.h"
#include "services/meta/gallery/GalleryItems.h"
#include "services/meta/gallery/GalleryParams.h"
#include "services/meta/gallery/MetaParams.h"

namespace OrielGames::Internal::MetaSystems {

namespace {

// Registration happens as a side effect of initializing this constant; MetaItem::Initialize
// mentions it only so that it counts as used.
const bool kStateRegistered = engine::ProcessState::Register("GalleryParams", &GalleryParams::ResetState);

// Saved from now on, holding `fallback` until something is stored.
template <class T>
void Persist(const DataAccessor<T>& accessor, const T& fallback) {
    // An empty key means the asset does not use this value, so nothing is registered or written.
    if (accessor.dataKey.empty()) return;
    RegisterForPersistence(accessor);
    T held;
    // The fallback is written only when the lookup finds nothing, so a held 0 or false is kept.
    if (!accessor.TryGetValue(held)) accessor.SetValue(fallback);
}

// References that resolve to null are dropped and the order is kept, so positions can differ from
// those in the asset: of A, a missing reference and C, C ends up at index 1.
template <class T>
std::vector<T*> Resolved(const std::vector<engine::AssetRef<T>>& refs) {
    std::vector<T*> out;
    for (const auto& r : refs)
        if (T* t = r.Get()) out.push_back(t);
    return out;
}

}  // namespace

// --- Items ------------------------------------------------------------------------------------

void MetaItem::Initialize() {
    (void)kStateRegistered;
    Register();
    engine::Log::InfoF("Initialize {} {}", TypeName(), Name());
}

int UnlockableAsset::Progression() const { return progression.dataKey.empty() ? 0 : progression.Value(); }

// Not const, because the check also repairs the progress. Without an isUnlocked key there is no
// state to read and the item counts as locked.
bool UnlockableAsset::IsUnlocked() {
    if (isUnlocked.dataKey.empty()) return false;
    const bool unlocked = isUnlocked.Value();
    // The flag outranks the progress: an unlocked item stored at 40 is brought up to 100 here.
    if (unlocked && !progression.dataKey.empty() && progression.Value() < 100) progression.SetValue(100);
    return unlocked;
}

void UnlockableAsset::Initialize() {
    MetaItem::Initialize();
    if (!progression.dataKey.empty()) {
        // Connected before Persist, so the watcher is already in place if the fallback gets
        // written.
        progressionWatch_ = progression.OnValueChange([this](int v) { ProgressionChanged.Raise(v); });
        Persist(progression, 0);
    }
    if (!isUnlocked.dataKey.empty()) {
        unlockedWatch_ = isUnlocked.OnValueChange([this](bool v) { UnlockedStatusChanged.Raise(v); });
        Persist(isUnlocked, false);
        // The opposite repair to the one in IsUnlocked, possible only once both values are loaded:
        // a locked item stored at 100 goes back to 0, while one at 60 keeps its progress.
        if (!progression.dataKey.empty() && !isUnlocked.Value() && progression.Value() >= 100) progression.SetValue(0);
    }
    // Comes last so that it sees the stored state; an item already unlocked in an earlier run
    // raises no unlock events again.
    if (!IgnoreAlwaysUnlocked && isAlwaysUnlocked && !IsUnlocked()) Unlock();
}

// Returns false without raising anything when the item is already unlocked. No price, watch count
// or extra condition is checked here, so callers must do that first.
bool UnlockableAsset::Unlock() {
    if (IsUnlocked()) return false;
    engine::Log::InfoF("Unlock {}", Name());
    // Progress is filled before the flag changes, so a watcher of the flag already reads 100.
    if (!progression.dataKey.empty()) progression.SetValue(100);
    if (!isUnlocked.dataKey.empty()) isUnlocked.SetValue(true);
    if (MetaParams* meta = MetaParams::Instance()) meta->onUnlockableAssetUnlocked.Raise(this);
    RaiseUnlocked();
    return true;
}

// The always-unlocked setting is not consulted: such an item can be locked here, and the next
// Initialize or Reset unlocks it again unless IgnoreAlwaysUnlocked is set.
bool UnlockableAsset::Lock() {
    if (!IsUnlocked()) return false;
    engine::Log::InfoF("Lock {}", Name());
    if (!progression.dataKey.empty()) progression.SetValue(0);
    if (!isUnlocked.dataKey.empty()) isUnlocked.SetValue(false);
    if (MetaParams* meta = MetaParams::Instance()) meta->onUnlockableAssetLocked.Raise(this);
    RaiseLocked();
    return true;
}

// Writes the values directly instead of calling Lock, so the locked events of MetaParams and
// GalleryParams are not raised. An always-unlocked item then goes through Unlock, which does raise
// the unlocked ones.
void UnlockableAsset::Reset() {
    if (!progression.dataKey.empty()) progression.SetValue(0);
    if (!isUnlocked.dataKey.empty()) isUnlocked.SetValue(false);
    if (!IgnoreAlwaysUnlocked && isAlwaysUnlocked) Unlock();
}

std::int32_t GalleryUnlockableAsset::Price() const {
    const GalleryUnlockableItemRarity* r = Rarity();
    // The item's own price counts when it overrides the rarity or has none. With an own price of
    // 50 and a rarity price of 200, the result is 200 without the override and 50 with it.
    const std::int32_t own = overrideRarityPrice || !r ? price : r->price;
    GalleryParams* params = GalleryParams::Instance();
    IGalleryRemoteConfig* remote = params ? params->RemoteConfig() : nullptr;
    // The local price is handed to the remote configuration along with the item, and is the result
    // itself when the item does not ask for a remote price or no configuration exists.
    return priceFromRemoteConfig && remote ? remote->GetAssetCost(*this, own) : own;
}

std::string GalleryUnlockableAsset::ProductId() const {
    GalleryParams* params = GalleryParams::Instance();
    IGalleryRemoteConfig* remote = params ? params->RemoteConfig() : nullptr;
    return productIdFromRemoteConfig && remote ? remote->GetAssetProductId(*this, productId) : productId;
}

void GalleryUnlockableAsset::Initialize() {
    UnlockableAsset::Initialize();
    // Watch counts matter only to reward-video items; for other modes the key is neither watched
    // nor saved, even when it is set.
    if (CanUnlockByRewardVideo() && !watchedRv.dataKey.empty()) {
        watchedWatch_ = watchedRv.OnValueChange([this](int) { OnWatchCountChanged(); });
        Persist(watchedRv, 0);
    }
}

void GalleryUnlockableAsset::Reset() {
    UnlockableAsset::Reset();
    // Cleared after the base has locked the item. If this write reaches OnWatchCountChanged, a
    // required count of 3 is not met by 0 and the item stays locked.
    if (CanUnlockByRewardVideo() && !watchedRv.dataKey.empty()) watchedRv.SetValue(0);
}

void GalleryUnlockableAsset::OnWatchCountChanged() {
    // With a required count of 3, the write that brings the total to 3 unlocks the item. Using >=
    // also covers a count that jumps past the target, and the lock check ignores later watches.
    if (!IsUnlocked() && watchedRv.Value() >= rvCountToUnlock) Unlock();
}

// Called by Unlock after the general MetaParams event, when both values are already written.
// Without a GalleryParams instance the event is skipped.
void GalleryUnlockableAsset::RaiseUnlocked() {
    if (GalleryParams* params = GalleryParams::Instance()) params->onItemUnlocked.Raise(this);
}

void GalleryUnlockableAsset::RaiseLocked() {
    if (GalleryParams* params = GalleryParams::Instance()) params->onItemLocked.Raise(this);
}

// Orders price items first, always-unlocked ones leading, then the rest by unlock mode and
// required video count. An always-unlocked price item gives (0,0,0), another price item (0,1,0), a
// reward-video item needing 2 views (1,1,2) and one needing 5 (1,1,5). Items with equal keys
// compare as equivalent, so only a stable sort keeps their order.
bool GalleryItemOrder(const GalleryUnlockableAsset& a, const GalleryUnlockableAsset& b) {
    const auto key = [](const GalleryUnlockableAsset& x) {
        const bool byPrice = x.CanUnlockByPrice();
        return std::tuple<int, int, int>(byPrice ? 0 : 1,
                                         byPrice ? (x.isAlwaysUnlocked ? 0 : 1) : static_cast<int>(x.unlockMode),
                                         byPrice ? 0 : x.rvCountToUnlock);
    };
    return key(a) < key(b);
}

// --- Remote configuration -----------------------------------------------------------------------

std::int32_t DummyGalleryRemoteConfig::GetRandomUnlockInitialCost(const GalleryUnlockableType& type,
                                                                  const GalleryUnlockableItemRarity& rarity) {
    // Reads the entry directly. Going through the category's GetRandomUnlockInitialCost would call
    // back into this configuration without end for an entry that uses the remote one.
    const RandomUnlockData* entry = type.GetRandomUnlock(&rarity);
    return entry ? entry->startCost : 0;
}

std::int32_t DummyGalleryRemoteConfig::GetRandomUnlockStep(const GalleryUnlockableType& type,
                                                           const GalleryUnlockableItemRarity& rarity) {
    const RandomUnlockData* entry = type.GetRandomUnlock(&rarity);
    return entry ? entry->step : 0;
}

// --- Categories ---------------------------------------------------------------------------------

void GalleryUnlockableType::Initialize() {
    for (GalleryUnlockableAsset* item : Items()) {
        // Set before Initialize, because an always-unlocked item may unlock there and event
        // handlers then receive it with its category known.
        item->Type = this;
        item->Initialize();
    }
    // Starting again rebuilds the map, which invalidates pointers handed out by
    // GetRandomUnlockCost.
    unlockRandomCost_.clear();
    for (const RandomUnlockData& entry : randomUnlocks) {
        const GalleryUnlockableItemRarity* rarity = entry.rarity.Get();
        // Skips unresolved rarities and repeats. The first entry of a rarity wins, as it does in
        // GetRandomUnlock.
        if (!rarity || unlockRandomCost_.count(rarity)) continue;
        // The labels are part of the saved key, for example "Unlock_Random_Cost_Hats_Rare".
        // Renaming either one starts a new value, and categories sharing a label share their
        // costs.
        DataAccessor<int> cost{"Unlock_Random_Cost_" + label + "_" + rarity->label};
        Persist(cost, GetRandomUnlockInitialCost(rarity));
        unlockRandomCost_.emplace(rarity, cost);
    }
}

void GalleryUnlockableType::Reset() {
    for (GalleryUnlockableAsset* item : Items()) item->Reset();
    // Covers only costs set up by Initialize, and puts each back to its starting amount, dropping
    // the steps added so far.
    for (auto& [rarity, cost] : unlockRandomCost_) cost.SetValue(GetRandomUnlockInitialCost(rarity));
}

void GalleryUnlockableType::UnlockAll() {
    for (GalleryUnlockableAsset* item : Items()) item->Unlock();
}

std::vector<GalleryUnlockableAsset*> GalleryUnlockableType::Items() const { return Resolved(unlockableAssets); }

// The index refers to the resolved list from Items(), not to the raw references; an asset outside
// the category, or null, gives -1.
int GalleryUnlockableType::GetIndex(const GalleryUnlockableAsset* asset) const {
    const auto items = Items();
    const auto it = std::find(items.begin(), items.end(), asset);
    return it == items.end() ? -1 : static_cast<int>(it - items.begin());
}

std::vector<GalleryUnlockableAsset*> GalleryUnlockableType::GetUnlockablesByRarity(
    const GalleryUnlockableItemRarity* rarity) const {
    std::vector<GalleryUnlockableAsset*> out;
    for (GalleryUnlockableAsset* item : Items())
        if (item->Rarity() == rarity) out.push_back(item);
    return out;
}

// An empty filter accepts every item. IsUnlocked runs first, so the filter sees locked items only.
std::vector<GalleryUnlockableAsset*> GalleryUnlockableType::GetLockedItems(const GalleryItemFilter& filter) const {
    std::vector<GalleryUnlockableAsset*> out;
    for (GalleryUnlockableAsset* item : Items())
        if (!item->IsUnlocked() && (!filter || filter(*item))) out.push_back(item);
    return out;
}

// A null rarity selects the items that have none. Capturing by reference is enough, since the
// combined filter is used only during this call.
std::vector<GalleryUnlockableAsset*> GalleryUnlockableType::GetLockedItems(const GalleryUnlockableItemRarity* rarity,
                                                                           const GalleryItemFilter& filter) const {
    return GetLockedItems([&](const GalleryUnlockableAsset& a) {
        return a.Rarity() == rarity && (!filter || filter(a));
    });
}

// Lock state is not considered, so a caller wanting a locked item must say so in the filter.
// Returns null when nothing passes.
GalleryUnlockableAsset* GalleryUnlockableType::GetRandom(const GalleryItemFilter& filter) const {
    std::vector<GalleryUnlockableAsset*> pass;
    for (GalleryUnlockableAsset* item : Items())
        if (!filter || filter(*item)) pass.push_back(item);
    if (pass.empty()) return nullptr;
    return pass[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(pass.size())))];
}

// A category without items counts as fully unlocked.
bool GalleryUnlockableType::IsCategoryAllUnlocked() const { return GetLockedItems().empty(); }

bool GalleryUnlockableType::IsCategoryAllUnlocked(const GalleryUnlockableItemRarity* rarity,
                                                  const GalleryItemFilter& filter) const {
    return GetLockedItems(rarity, filter).empty();
}

// The result points into randomUnlocks and stays valid only while that vector is unchanged.
const RandomUnlockData* GalleryUnlockableType::GetRandomUnlock(const GalleryUnlockableItemRarity* rarity) const {
    for (const RandomUnlockData& entry : randomUnlocks)
        if (entry.rarity.Get() == rarity) return &entry;
    return nullptr;
}

// Null until Initialize has run, and for a rarity without a random-unlock entry.
const DataAccessor<int>* GalleryUnlockableType::GetRandomUnlockCost(const GalleryUnlockableItemRarity* rarity) const {
    const auto it = unlockRandomCost_.find(rarity);
    return it == unlockRandomCost_.end() ? nullptr : &it->second;
}

std::int32_t GalleryUnlockableType::GetRandomUnlockInitialCost(const GalleryUnlockableItemRarity* rarity) const {
    const RandomUnlockData* entry = GetRandomUnlock(rarity);
    if (!entry) return 0;
    GalleryParams* params = GalleryParams::Instance();
    IGalleryRemoteConfig* remote = params ? params->RemoteConfig() : nullptr;
    // Each entry chooses its own source, so one category can mix remote and local costs.
    return entry->useRemoteConfig && remote ? remote->GetRandomUnlockInitialCost(*this, *rarity) : entry->startCost;
}

std::int32_t GalleryUnlockableType::GetRandomUnlockStep(const GalleryUnlockableItemRarity* rarity) const {
    const RandomUnlockData* entry = GetRandomUnlock(rarity);
    if (!entry) return 0;
    GalleryParams* params = GalleryParams::Instance();
    IGalleryRemoteConfig* remote = params ? params->RemoteConfig() : nullptr;
    return entry->useRemoteConfig && remote ? remote->GetRandomUnlockStep(*this, *rarity) : entry->step;
}

// Makes the next random unlock dearer by one step: starting at 100 with a step of 50, the cost
// goes to 150, then 200. A rarity without a stored cost is left alone.
void GalleryUnlockableType::RaiseRandomUnlockCost(const GalleryUnlockableItemRarity* rarity) {
    if (const DataAccessor<int>* cost = GetRandomUnlockCost(rarity))
        cost->SetValue(cost->Value() + GetRandomUnlockStep(rarity));
}

// --- Configuration ------------------------------------------------------------------------------

std::vector<GalleryUnlockableItemRarity*> GalleryParams::Rarities() const { return Resolved(rarities); }
std::vector<GalleryUnlockableType*> GalleryParams::UnlockableTypes() const { return Resolved(unlockableTypes); }

// Lists items category by category; an asset referenced by two categories appears twice.
std::vector<GalleryUnlockableAsset*> GalleryParams::Unlockables() const {
    std::vector<GalleryUnlockableAsset*> out;
    for (GalleryUnlockableType* type : UnlockableTypes()) {
        const auto items = type->Items();
        out.insert(out.end(), items.begin(), items.end());
    }
    return out;
}

void GalleryParams::Initialize() {
    // Set before the categories start, since an always-unlocked item can unlock during its
    // Initialize and looks up the instance to raise its event.
    instance_ = this;
    for (GalleryUnlockableType* type : UnlockableTypes()) type->Initialize();
}

void GalleryParams::Reset() {
    for (GalleryUnlockableType* type : UnlockableTypes()) type->Reset();
}

void GalleryParams::UnlockAll() {
    for (GalleryUnlockableType* type : UnlockableTypes()) type->UnlockAll();
}

// --- Payments -----------------------------------------------------------------------------------

void GalleryListener::OnGalleryOpened(
    Brightwell::Event<GalleryUnlockableAsset*, CurrencyData*, std::int32_t>& randomUnlocked) {
    // The handler holds a reference it checks on each call instead of a bare this, so an event
    // raised after the listener is destroyed does nothing.
    engine::Ref<GalleryListener> self(this);
    randomUnlocked_ = randomUnlocked.Connect([self](GalleryUnlockableAsset* a, CurrencyData* c, std::int32_t cost) {
        if (GalleryListener* l = self.Get()) l->OnGalleryItemRandomUnlocked(a, c, cost);
    });
}

void GalleryListener::OnGalleryClosed() { randomUnlocked_.Disconnect(); }

void GalleryListener::OnItemBought(GalleryUnlockableAsset* asset) {
    // The price is worked out at the time of the call, remote price included, and subtracted by
    // adding its negative. A null asset or an item without a currency costs nothing.
    if (CurrencyData* currency = asset ? asset->Currency() : nullptr) currency->Add(-asset->Price());
}

// Charges the cost carried by the event instead of reading the category's stored cost, which
// RaiseRandomUnlockCost changes.
void GalleryListener::OnGalleryItemRandomUnlocked(GalleryUnlockableAsset*, CurrencyData* currency, std::int32_t cost) {
    if (currency) currency->Add(-cost);
}

// Only concrete types are registered; the listener goes to the component registry, the others to
// the data-asset one.
void RegisterGalleryTypes() {
    using engine::DataAssetRegistry;
    DataAssetRegistry::Register<GalleryUnlockableItemRarity>("GalleryUnlockableItemRarity");
    DataAssetRegistry::Register<GalleryUnlockableAsset>("GalleryUnlockableAsset");
    DataAssetRegistry::Register<GalleryUnlockableType>("GalleryUnlockableType");
    DataAssetRegistry::Register<GalleryParams>("GalleryParams");
    DataAssetRegistry::Register<DummyGalleryRemoteConfig>("DummyGalleryRemoteConfig");
    engine::ComponentRegistry::Register<GalleryListener>("GalleryListener");
}

}  // namespace OrielGames::Internal::MetaSystems
