/*
 * Runs the switch between worlds as one routine spread over many frames, and answers questions
 * about the loaded world through static members. LoadLevel sets the busy flag and starts the
 * routine, which resolves the record, covers the screen, takes the old level down, fills the
 * registries, loads the scene, waits for its root to register, builds the navigation mesh and
 * releases the level. Initialise comes first, since it fetches the save record and starts the
 * first load. The static members outlive a controller, so Awake and ResetState put them back by
 * hand.
 */
#include "game/port/LevelController.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <typeindex>

#include "engine/assets/SceneManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/nav/NavMesh.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/reflect/DataAssetRegistry.h"
#include "engine/storage/RecordFile.h"
#include "framework/core/Collaborator.h"
#include "framework/loading/GameLoadingController.h"
#include "framework/particles/ParticlesController.h"
#include "framework/pool/PoolManager.h"
#include "framework/save/SaveController.h"
#include "framework/save/SaveRecordRegistry.h"
#include "framework/tween/Tween.h"
#include "framework/ui/UIController.h"
#include "game/characters/ActiveWorkers.h"
#include "game/characters/GameplayLayerBehavior.h"
#include "game/characters/PlayerBehavior.h"
#include "game/characters/WorkersManager.h"
#include "game/economy/MoneyStackBehaviour.h"
#include "game/economy/ResourceManager.h"
#include "game/economy/ResourcePileFlightBehavior.h"
#include "game/navigation/NavMeshInitialiser.h"
#include "game/port/DistanceToggle.h"
#include "game/port/HarborBehavior.h"
#include "game/port/ILevelLoadingPage.h"
#include "game/port/IOfflineIncome.h"
#include "game/port/IPortFloatingTexts.h"
#include "game/port/ISkinBoosts.h"
#include "game/port/LevelBehaviour.h"
#include "game/port/LevelNumberAnswer.h"
#include "game/port/PierBehavior.h"
#include "game/port/RewardedVideoPurchaseZoneBehaviour.h"
#include "game/port/ShipUpgradeManager.h"
#include "game/progression/UpgradesProgression.h"

namespace Brightwell::HarborFalcon {

using engine::Log;
using engine::Wait;

engine::Ref<LevelController> LevelController::instance;
bool LevelController::isLevelLoaded = false;
bool LevelController::isLoading = false;
const LevelData* LevelController::loadedLevelData = nullptr;
std::shared_ptr<LevelDatabase> LevelController::loadedDatabase;
engine::Ref<LevelBehaviour> LevelController::loadedLevelBehaviour;
bool LevelController::rvObjectsEnabled = true;
std::unique_ptr<Pool> LevelController::premiumPurchaseZonePool;

namespace {

// Tells a finished or stopped load routine from the one running now: a stopped routine's frame
// may be destroyed after a newer load has started.
std::uint64_t g_loadGeneration = 0;

// The loading page (the HUD's) when the page registry has one; a game without the page must
// still load.
UIPage* LoadingPage() {
    // The page is recognised by its interface, and the first match wins. A dynamic_cast of null
    // gives null, so an entry whose page is gone is passed over.
    for (const auto& entry : UIController::PagesLink())
        if (dynamic_cast<ILevelLoadingPage*>(entry.second.Get())) return entry.second.Get();
    return nullptr;
}

// Pages are registered, shown and hidden under their own type.
std::type_index PageType(const UIPage& page) { return std::type_index(typeid(page)); }

bool SceneHasLevelBehaviour(engine::World* world, const engine::Scene* scene) {
    if (!world || !scene) return false;
    // The search covers the whole world, which also holds the objects of other scenes because
    // levels load additively; the scene test keeps a root elsewhere from counting.
    return !world
                ->FindAll([scene](engine::GameObject* g) {
                    return g->GetScene() == scene && g->GetComponent<LevelBehaviour>() != nullptr;
                })
                .empty();
}

// Halves go to the even neighbour, whatever the floating-point environment says.
double RoundHalfToEven(double x) {
    // The fraction of a half is settled by the parity of the lower neighbour: 2.5 has low 2, which
    // is even, and gives 2; 3.5 has low 3 and gives 4.
    const double low = std::floor(x);
    const double fraction = x - low;
    if (fraction > 0.5) return low + 1;
    if (fraction < 0.5) return low;
    return std::fmod(low, 2.0) == 0 ? low : low + 1;
}

}  // namespace

// --- Lifecycle ------------------------------------------------------------------------------

void LevelController::Awake() {
    // The flag and the workers' factor below are static and may still hold what an earlier
    // controller's session left in them.
    rvObjectsEnabled = true;
    instance = this;
    // The docks and the market read the world number through their base.
    AnswerLevelNumber();
    ActiveWorkers::SetSpeedBoost(1.0f);
    premiumPurchaseZonePool.reset();
    // Without a template the pool stays null, which CreatePremiumPurchaseZone tests for.
    if (premiumPurchaseZone) {
        PoolPrefab prefab(premiumPurchaseZone);
        premiumPurchaseZonePool = std::make_unique<Pool>(PoolSettings(prefab.Name(), prefab, 0, true, nullptr));
        premiumPurchaseZonePool->Initialize();
    }
}

void LevelController::Start() {
    ISkinBoosts* store = Collaborator<ISkinBoosts>::Get();
    // The Connected test keeps a repeated call from subscribing twice, which would apply each
    // selection two times.
    if (!store || productSubscription.Connected()) return;
    // The handler captures a reference instead of the bare pointer, so a selection raised after
    // this controller is destroyed finds null and does nothing.
    engine::Ref<LevelController> self(this);
    productSubscription = store->ConnectProductSelected([self](const SkinBoost& boost) {
        if (LevelController* controller = self.Get()) controller->BoostsControll(boost);
    });
}

void LevelController::OnDisable() { productSubscription.Disconnect(); }

void LevelController::OnDestroy() {
    // A newer controller may have taken the slot in its own Awake. The older one must then leave
    // both the slot and the pool alone, since they belong to the newer one.
    if (instance.Get() != this) return;
    instance = nullptr;
    // Its instances are scene objects and go with the scene.
    premiumPurchaseZonePool.reset();
}

void LevelController::Initialise() {
    // LevelNumber() reads the record through this slot, so it must be filled before the LoadLevel
    // call below; with an empty slot the number would be 1 whatever was saved.
    if (!instance) instance = this;
    AnswerLevelNumber();
    if (resourceDatabase) {
        ResourceManager::Initialise(resourceDatabase.Shared());
    } else {
        Log::Warning("[Level]: No resource database is set");
    }
    levelSave = SaveController::GetSaveObject<GlobalLevelSave>("level");
    // The forced world is written into the record itself, so LevelNumber() below picks it up, and
    // the load later marks that record for saving.
    if (isDebugMode && levelSave) levelSave->currentLevelNumber = loadedLevelID;
    Log::Info("[Level]: Initialised");
    LoadLevel(LevelNumber(), false);
}

void LevelController::LoadLevel(std::int32_t levelNumber, bool fadePanel) {
    // Requests are not queued: the routine holds the old level's state until it ends.
    if (isLoading) {
        Log::WarningF("[Level]: Level {} requested while a level is loading; ignored", levelNumber);
        return;
    }
    isLoading = true;
    // Raised before the routine starts, because the routine's guard copies the number. A guard
    // left over from an earlier load then holds a different number and can no longer clear the
    // flag of this one.
    ++g_loadGeneration;
    // A routine that could not start will never clear the flag, so it is cleared here; otherwise
    // all later requests would be ignored.
    if (!StartRoutine(StartLoadingProcess(levelNumber, fadePanel))) {
        Log::ErrorF("[Level]: Level {} cannot load: the level controller is inactive", levelNumber);
        isLoading = false;
    }
}

void LevelController::LoadFirstWorld() {
    if (LevelController* controller = instance.Get()) controller->LoadLevel(1, true);
}

void LevelController::LoadSecondWorld() {
    if (LevelController* controller = instance.Get()) controller->LoadLevel(2, true);
}

void LevelController::OnLevelBehaviourCreated(LevelBehaviour* levelBehaviour) { loadedLevelBehaviour = levelBehaviour; }

// --- The load routine -----------------------------------------------------------------------

const LevelData* LevelController::ResolveLevel(std::int32_t levelNumber) const {
    const LevelDatabase* database = levelDatabase.Get();
    if (!database) {
        Log::Warning("[Level]: No level database is set; no level is loaded");
        return nullptr;
    }
    if (const LevelData* data = database->GetLevel(levelNumber)) return data;
    // World 1 is itself the fallback, so when it is missing there is nothing left to try. A
    // request for a missing world 7 goes on to world 1; a missing world 1 gives null and the load
    // is abandoned.
    if (levelNumber == 1) return nullptr;
    Log::Warning("[Level]: Loading level 1 instead");
    return database->GetLevel(1);
}

engine::Routine LevelController::StartLoadingProcess(std::int32_t levelNumber, bool fadePanel) {
    // Clears the busy flag if the routine is stopped half-way (its host disabled or destroyed).
    struct BusyGuard {
        std::uint64_t generation;
        ~BusyGuard() {
            // Suppose load 1 is stopped and load 2 starts before the first frame is destroyed: the
            // guard holds 1, the counter is 2, and the flag of load 2 stays set. With equal
            // numbers the flag is cleared.
            if (generation == g_loadGeneration) isLoading = false;
        }
    } busy{g_loadGeneration};

    // 1. The record, and the page's callbacks on a flag of this load's own.
    auto panelFaded = std::make_shared<bool>(false);
    Log::InfoF("[Level]: Loading level {}", levelNumber);
    const LevelData* levelData = ResolveLevel(levelNumber);
    if (!levelData) {
        // False, because this load has not shown the page yet and has nothing to hide.
        AbandonLoad(false);
        co_return;
    }
    // After a fallback the request's number no longer fits: a request for 7 served by world 1 must
    // set the port up as 1.
    levelNumber = levelData->levelID;
    UIPage* page = LoadingPage();
    // Both callbacks share ownership of the flag, so a page that calls back after this load has
    // ended still writes to live memory, and cannot disturb the flag of a later load.
    if (page)
        dynamic_cast<ILevelLoadingPage&>(*page).SetCallbacks([panelFaded] { *panelFaded = true; },
                                                             [panelFaded] { *panelFaded = false; });

    // 2. Cover the switch first.
    if (fadePanel) {
        // The wait is tied to the page, since only its callback sets the flag; waiting without a
        // page would never end.
        if (page) {
            UIController::ShowPage(PageType(*page));
            Log::Info("[Level]: Loading page shown");
            while (!*panelFaded) co_await Wait::NextFrame();
        } else {
            Log::Warning("[Level]: No loading page; the switch is not covered");
        }
    }

    // 3.
    UpgradesProgression::ClearList();
    UIController::ResetPages();
    Log::Info("[Level]: Pages reset");

    // 4, 5. Only a switch has an old level to take down; its scene goes after its registries.
    if (!isLevelLoaded || !loadedLevelData) {
        co_await Wait::NextFrame();
    } else {
        const std::string oldScene = loadedLevelData->levelSceneName;
        TearDownLoadedLevel();
        Log::InfoF("[Level]: Unloading scene {}", oldScene);
        // A null operation counts as finished, so the switch goes on instead of waiting for it.
        std::shared_ptr<engine::AsyncOperation> unload = engine::SceneManager::UnloadSceneAsync(oldScene);
        while (unload && !unload->IsDone()) co_await Wait::NextFrame();
        Log::InfoF("[Level]: Scene {} unloaded", oldScene);
        co_await Wait::NextFrame();
    }

    // 6. The new level's registries, then its scene.
    if (const UpgradesProgressionDatabase* progression = levelData->ProgressionDatabase()) {
        UpgradesProgression::Initialise(*progression);
        Log::Info("[Level]: Progression initialised");
    } else {
        Log::WarningF("[Level]: Level {} has no progression database", levelNumber);
    }
    ResourceManager::LoadResources(levelData->levelResourcesTypes);
    Log::Info("[Level]: Resources loaded");
    ActiveWorkers::Initialise();
    Log::Info("[Level]: Workers registry initialised");
    // Agents are held from here until ReleaseLevel calls ActivateAgents, when the new mesh exists.
    NavMeshInitialiser::Initialise();
    Log::Info("[Level]: Navigation gate closed");
    ShipUpgradeManager::Initialise();
    Log::Info("[Level]: Ship part choices initialised");
    // Done before the scene loads, so objects that start with the new scene already read the new
    // world's number from LevelNumber().
    if (levelSave) {
        levelSave->currentLevelNumber = levelData->levelID;
        SaveController::MarkAsSaveIsRequired();
    }
    Log::InfoF("[Level]: Level number {} saved", levelData->levelID);
    PlayerBehavior* playerBehaviour = player.Get();
    DistanceToggle::Initialise(playerBehaviour ? playerBehaviour->GetTransform() : nullptr);
    Log::Info("[Level]: Distance toggles initialised");
    // Replaced only now because the teardown above still needs the old record for the scene's
    // name. The database is held along with it, as the record belongs to it.
    loadedLevelData = levelData;
    loadedDatabase = levelDatabase.Shared();

    const std::string sceneName = levelData->levelSceneName;
    Log::InfoF("[Level]: Loading scene {}", sceneName);
    // Additive, since a single load would unload the scene that hosts the controller and this
    // routine with it.
    std::shared_ptr<engine::AsyncOperation> load =
        engine::SceneManager::LoadSceneAsync(sceneName, engine::LoadSceneMode::Additive);
    while (load && !load->IsDone()) co_await Wait::NextFrame();
    if (!load || !load->Succeeded()) {
        Log::ErrorF("[Level]: Scene {} could not be loaded", sceneName);
        AbandonLoad(fadePanel);
        co_return;
    }
    Log::InfoF("[Level]: Scene {} loaded", sceneName);

    // 7. Its root registers itself when it starts; a scene without one would wait forever.
    if (!loadedLevelBehaviour && !SceneHasLevelBehaviour(GetWorld(), load->GetScene())) {
        Log::ErrorF("[Level]: Scene {} has no LevelBehaviour", sceneName);
        AbandonLoad(fadePanel);
        co_return;
    }
    while (!loadedLevelBehaviour) co_await Wait::NextFrame();
    Log::Info("[Level]: Level behaviour registered");

    // 8.
    ParticlesController::Activate();
    // The player's agent is switched off in this call and stays off through the build below, until
    // ReleaseLevel reaches OnNavMeshInitialised.
    loadedLevelBehaviour->Initialise(player.Get(), levelNumber, *levelData);
    Log::Info("[Level]: Port initialised");
    engine::NavMeshSurface* surface = Surface();
    // A level without an authored surface falls back to the engine's general build; both return a
    // handle that is polled the same way.
    engine::NavBuildHandle build = surface ? surface->BuildNavMesh() : engine::NavMesh::Build();
    Log::Info("[Level]: Building navigation mesh");
    while (!build.IsDone()) co_await Wait::NextFrame();
    Log::Info("[Level]: Navigation mesh built");

    // 9. All in this frame.
    ReleaseLevel(fadePanel);
    // Cleared after the release, so a LoadLevel call made by a listener during ReleaseLevel is
    // still refused.
    isLoading = false;
}

// Lets go of everything that refers to the old level while its scene still exists; the caller
// unloads the scene afterwards. The order matters in one place: Harbor() reads
// loadedLevelBehaviour, so the crew's pools have to be cleared before that reference is emptied.
void LevelController::TearDownLoadedLevel() {
    const std::string oldScene = loadedLevelData ? loadedLevelData->levelSceneName : std::string();
    if (premiumPurchaseZonePool) premiumPurchaseZonePool->ReturnToPoolEverything(true);
    DistanceToggle::Unload();
    ParticlesController::Unload();
    if (IPortFloatingTexts* texts = Collaborator<IPortFloatingTexts>::Get()) texts->Unload();
    ActiveWorkers::DisableWorkers();
    if (HarborBehavior* harbor = Harbor()) {
        // Only dock 0 is asked for its crew. The port, the dock, the crew object and its manager
        // may each be missing, and then this step is skipped.
        PierBehavior* firstDock = harbor->GetPier(0);
        const engine::GameObject* crew = firstDock ? firstDock->WorkersManager() : nullptr;
        if (WorkersManager* workers = crew ? crew->GetComponent<WorkersManager>() : nullptr) workers->ClearPools();
    }
    ResourcePileFlightBehavior::Clear();
    // Emptied so that the next load's wait for a root is not satisfied by the old level's.
    loadedLevelBehaviour = nullptr;
    Tween::RemoveAll();
    ResourceManager::Clear();
    PoolManager::Unload();
    if (PlayerBehavior* p = player.Get()) p->ResetItems();
    Log::InfoF("[Level]: Level {} torn down", oldScene);
}

// Contains no wait, so the whole sequence finishes within one frame. Agents are released before
// the docks' navigation parts are enabled, and the level counts as loaded only after all the
// steps.
void LevelController::ReleaseLevel(bool fadePanel) {
    if (UIPage* page = fadePanel ? LoadingPage() : nullptr) {
        UIController::HidePage(PageType(*page));
        Log::Info("[Level]: Loading page hidden");
    }
    NavMeshInitialiser::ActivateAgents();
    Log::Info("[Level]: Agents released");

    // Before the store has a selection the skin gives nothing, which resets every boost.
    SkinBoost boost;
    // Without a store the default boost stands. When the store reports no selection the value is
    // reset, so nothing the call may have written into it is used.
    if (ISkinBoosts* store = Collaborator<ISkinBoosts>::Get(); store && !store->SelectedSkinBoost(boost))
        boost = SkinBoost{};
    BoostsControll(boost);
    Log::Info("[Level]: Skin boost applied");

    // The player's agent comes on here, so this has to follow the mesh build.
    if (LevelBehaviour* level = loadedLevelBehaviour.Get()) {
        level->OnNavMeshInitialised();
        Log::Info("[Level]: Navigation components enabled");
        level->ActivateTutorials();
        Log::Info("[Level]: Tutorials activated");
    }
    // A switch unloaded every page, the game page among them (its joystick and counters): the
    // new level is played on it again.
    if (fadePanel && UIController::GamePage()) UIController::ShowPage(UIController::GamePageType());
    OnGameLevelLoaded.Raise();
    Log::Info("[Level]: Game page told");
    UpgradesProgression::PreparePurchaseZones();
    UpgradesProgression::ActivateZones();
    Log::Info("[Level]: Purchase zones activated");
    GameLoadingController::MarkAsReadyToHide();
    Log::Info("[Level]: Boot screen released");
    UpgradesProgression::PreviewNextZone();
    Log::Info("[Level]: Next zone previewed");
    PoolManager::RemoveAllNullObjects();
    if (IOfflineIncome* income = Collaborator<IOfflineIncome>::Get()) income->ShowIfNeeded();
    Log::Info("[Level]: Offline income checked");
    if (PlayerBehavior* p = player.Get()) p->OnLevelLoaded();
    if (PlayerBehavior* p = player.Get(); p && loadedLevelData)
        p->SetWaterStreamColor(loadedLevelData->WaterStreamColor());
    // From now on a further load takes the branch that tears down and unloads this level.
    isLevelLoaded = true;
    Log::InfoF("[Level]: Level {} loaded", loadedLevelData ? loadedLevelData->levelID : 0);
}

// The page is hidden only if it is really displayed. The boot screen is released as well, because
// on a first load ReleaseLevel, which would normally do it, is never reached.
void LevelController::AbandonLoad(bool fadePanel) {
    if (UIPage* page = fadePanel ? LoadingPage() : nullptr; page && page->IsPageDisplayed())
        UIController::HidePage(PageType(*page));
    GameLoadingController::MarkAsReadyToHide();
    isLoading = false;
    Log::Warning("[Level]: Load abandoned");
}

// --- Boosts ---------------------------------------------------------------------------------

void LevelController::BoostsControll(const SkinBoost& product) {
    // A selection made before a level exists is not lost: ReleaseLevel asks the store for it and
    // calls this again.
    if (!loadedLevelBehaviour) return;
    // A skin carries one boost, and each kind it does not carry falls back to its neutral value.
    // With WorkersSpeed at 1.3 the workers get 1.3, the player's speed and the income 1.0, and the
    // stack bonus 0. Selecting another skin therefore also removes the previous one's effect.
    const auto valueFor = [&product](BoostType type, float otherwise) {
        return product.boostType == type ? product.boostValue : otherwise;
    };
    PlayerBehavior* p = player.Get();
    if (p) p->SetSpeedBoost(valueFor(BoostType::SpeedBoost, 1.0f));
    ActiveWorkers::SetSpeedBoost(valueFor(BoostType::WorkersSpeed, 1.0f));
    // Read back from ActiveWorkers, so the port gets exactly the value stored there.
    if (HarborBehavior* harbor = Harbor()) harbor->ApplyWorkersSpeedBoost(ActiveWorkers::SpeedBoost());
    MoneyStackBehaviour::SetBoostIncomeMultiplier(valueFor(BoostType::IncomeBoost, 1.0f));
    // Additive, unlike the three factors above.
    if (p) p->SetStackBoost(valueFor(BoostType::StackSizeBoost, 0.0f));
}

// --- Static service -------------------------------------------------------------------------

std::int32_t LevelController::LevelNumber() {
    LevelController* controller = instance.Get();
    return controller && controller->levelSave ? controller->levelSave->currentLevelNumber : 1;
}

engine::NavMeshSurface* LevelController::Surface() {
    LevelBehaviour* level = loadedLevelBehaviour.Get();
    return level ? level->NavMeshSurface() : nullptr;
}

HarborBehavior* LevelController::Harbor() {
    LevelBehaviour* level = loadedLevelBehaviour.Get();
    return level ? level->Harbor() : nullptr;
}

bool LevelController::CanShowRVs() { return SaveController::GameTime() >= RV_MIN_GAME_TIME; }

std::int32_t LevelController::GetRVMoneyAmount() {
    return RVMoneyAmountFor(UpgradesProgression::HighestAvailableUpgradePrice());
}

std::int32_t LevelController::RVMoneyAmountFor(std::int32_t highestPrice) {
    // A price of 500 gives a draw between 700 and 800, so the result is 700 or 800. A price of
    // 1000 gives 1400 to 1600, which rounds to 1500 throughout. Each call draws anew, so a caller
    // that shows an amount and pays it later has to keep the number.
    return RoundRVReward(static_cast<float>(highestPrice) * engine::Random::Range(RV_FACTOR_MIN, RV_FACTOR_MAX));
}

std::int32_t LevelController::RoundRVReward(float value) {
    const double v = value;
    // Also catches NaN, which compares false everywhere.
    if (!(v >= 100.0)) return 100;
    // In the lower band 950 is 9.5 steps and goes to 1000. In the upper one 1250 is 2.5 steps and
    // goes to 1000, while 1750 is 3.5 steps and goes to 2000.
    const double step = v < 1000.0 ? 100.0 : 500.0;
    const double rounded = RoundHalfToEven(v / step) * step;
    constexpr double kMax = static_cast<double>(std::numeric_limits<std::int32_t>::max());
    // Compared while still a double, because converting a value outside the range of int32 is
    // undefined. Infinity ends at the maximum too.
    return rounded >= kMax ? std::numeric_limits<std::int32_t>::max() : static_cast<std::int32_t>(rounded);
}

std::int32_t LevelController::GetSpecialRVReward() {
    // The shared amount is already rounded and is rounded again after the factor: 1500 becomes
    // 2250, which is 4.5 steps of 500, and ends at 2000.
    return RoundRVReward(SPECIAL_RV_FACTOR * static_cast<float>(GetRVMoneyAmount()));
}

engine::Vector3 LevelController::GetClosestHoverboardPoint() {
    HarborBehavior* harbor = Harbor();
    // With no port loaded the answer is the zero vector.
    return harbor ? harbor->GetClosestHoverboardPoint() : engine::Vector3{};
}

RewardedVideoPurchaseZoneBehaviour* LevelController::CreatePremiumPurchaseZone() {
    if (!premiumPurchaseZonePool) {
        Log::Error("[Level]: No premium purchase zone template is set");
        return nullptr;
    }
    engine::GameObject* zone = premiumPurchaseZonePool->GetPooledObject(false);
    auto* premium = zone ? zone->GetComponent<RewardedVideoPurchaseZoneBehaviour>() : nullptr;
    // An object that lacks the zone component is logged as a template error; both that case and a
    // missing object return null.
    if (zone && !premium) Log::Error("[Level]: The premium purchase zone template has no premium zone");
    return premium;
}

void LevelController::UpdateNavmesh(std::function<void()> callback) {
    engine::NavMeshSurface* surface = Surface();
    if (!callback) {
        if (surface) surface->UpdateNavMesh();
        else engine::NavMesh::Update();
        return;
    }
    // Without a runner to host the wait, the build itself calls back.
    if (!Tween::Instance()) {
        // The callback is moved into the build, which then owns it; it must not be used here
        // afterwards.
        if (surface) surface->UpdateNavMesh(std::move(callback));
        else engine::NavMesh::Update(std::move(callback));
        return;
    }
    Tween::InvokeCoroutine(RebuildRoutine(std::move(callback)));
}

// The callback is taken by value so that it lives in the routine's frame. A reference would
// dangle, since UpdateNavmesh returns while the routine is still waiting.
engine::Routine LevelController::RebuildRoutine(std::function<void()> callback) {
    engine::NavMeshSurface* surface = Surface();
    engine::NavBuildHandle build = surface ? surface->UpdateNavMesh() : engine::NavMesh::Update();
    while (!build.IsDone()) co_await Wait::NextFrame();
    if (callback) callback();
}

void LevelController::ResetState() {
    instance = nullptr;
    isLevelLoaded = false;
    isLoading = false;
    // Makes the guard of a routine that is still alive outdated, so its later destruction cannot
    // clear the flag of a load started after the reset.
    ++g_loadGeneration;
    loadedLevelData = nullptr;
    loadedDatabase.reset();
    loadedLevelBehaviour = nullptr;
    ActiveWorkers::SetSpeedBoost(1.0f);
    rvObjectsEnabled = true;
    premiumPurchaseZonePool.reset();
}

namespace {
// The constant exists for its initialiser, which registers ResetState during static
// initialisation, without any explicit call.
const bool kStateRegistered =
    engine::ProcessState::Register("LevelController", &LevelController::ResetState, engine::ProcessState::Services);
}  // namespace

void RegisterLevelTypes() {
    engine::ComponentRegistry::Register<LevelBehaviour>("LevelBehaviour");
    engine::DataAssetRegistry::Register<LevelDatabase>("LevelDatabase");
    // The tags are in every save file from now on: never change them.
    SaveRecordRegistry::Register<GlobalLevelSave>("GlobalLevelSave", engine::FourCC("GLVL"));
    SaveRecordRegistry::Register<LevelSave>("LevelSave", engine::FourCC("LVLS"));
}

}  // namespace Brightwell::HarborFalcon
