/*
 * Loads the meta services asset once and gives access to the store through it. The static
 * accessors go through Instance(), so the first use loads the asset, and without one they answer
 * null. Init() starts the subscriptions, hooks the restore event and then starts the store. The
 * instance, the connection and the started flag are shared state that Forget() clears together.
 */
#include "services/meta/store/MetaServices.h"

#include "bridge/panels/VideoIcons.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/reflect/Assets.h"
#include "services/meta/store/DummyStore.h"
#include "services/meta/subscriptions/Subscriptions.h"

namespace OrielGames::Internal::MetaSystems {

namespace {

std::shared_ptr<MetaServices> instance;
Brightwell::Connection restored;
bool started = false;

// The store's shared initialised flag is cleared along with `started`; left set, it would make a
// new run's store read as initialised before its start.
void Forget() {
    started = false;
    restored.Disconnect();
    instance.reset();
    DummyStore::ResetState();
}
const bool kStateRegistered = engine::ProcessState::Register("MetaServices", &Forget);

}  // namespace

IStoreImplementation* MetaStoreService::Store() const {
    KPTOOL::IsAdVidieoManager* manager = KPTOOL::IsAdVidieoManager::Instance();
    engine::GameObject* holder = manager ? manager->DummyStore() : nullptr;
    return holder ? holder->GetComponent<DummyStore>() : nullptr;
}

MetaServices* MetaServices::Instance() {
    if (instance) return instance.get();
    std::string error;
    std::shared_ptr<engine::DataAsset> loaded = engine::Assets::LoadUntyped(kResourcePath, error);
    // Null when nothing was loaded and also when the asset is of another type. The failure is not
    // remembered, so the next call tries again.
    auto services = std::dynamic_pointer_cast<MetaServices>(loaded);
    if (!services) {
        engine::Log::Error(
            "Cannot find Meta Services. Please create one inside Resources/MetaSystems and name it Meta Services");
        return nullptr;
    }
    instance = std::move(services);
    return instance.get();
}

MetaStoreService* MetaServices::StoreService() {
    MetaServices* services = Instance();
    return services ? &services->storeService : nullptr;
}

MetaRewardVideoService* MetaServices::RewardVideoService() {
    MetaServices* services = Instance();
    return services ? &services->rewardVideoService : nullptr;
}

IStoreImplementation* MetaServices::Store() {
    MetaStoreService* service = StoreService();
    return service ? service->Store() : nullptr;
}

void MetaServices::ResetInstance() { Forget(); }

void MetaServices::Init() {
    // Once a run, however often the game scene comes back.
    if (started) return;
    MetaServices* services = Instance();
    if (!services) return;
    // Set only after the asset is found, so a failed Init() can be repeated.
    started = true;
    services->Initialize();
}

void MetaServices::Initialize() {
    engine::Log::Info("Initialize Meta Services");
    for (const auto& subscription : storeService.Subscriptions()) {
        if (subscription) subscription->Initialize();
    }
    IStoreImplementation* store = storeService.Store();
    if (!store) return;
    // Connected before Initialise(), so a restore raised during the start is heard too.
    restored = store->OnProductsRestored.Connect(&MetaServices::OnStoreProductsRestored);
    if (storeService.InitializeStoreWithServices()) store->Initialise();
}

// The identifiers passed in are not used: IsPurchased() decides for each listed product.
void MetaServices::OnStoreProductsRestored(const std::vector<std::string>&) {
    MetaStoreService* service = StoreService();
    if (!service) return;
    for (const auto& product : service->Products()) {
        if (product && product->IsPurchased()) product->Apply(nullptr);
    }
}

}  // namespace OrielGames::Internal::MetaSystems
