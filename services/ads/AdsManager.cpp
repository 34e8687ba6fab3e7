/*
 * Runs the game's adverts from one process-wide state: starts the advertising modules the settings
 * name, sends the first load requests once they are ready, and decides frame by frame when an
 * interstitial may show. Init comes first, since it reads the settings, fills the table of active
 * modules and adds the component that calls Update. An interstitial goes from Update through
 * ShowInterstitial to its module, and the answer returns through a locked queue that Update
 * empties on the main thread. Rewarded videos are shown by the publisher bridge instead, while
 * their load requests still go to the modules. When the settings ask for consent, module start and
 * first load wait until SetGDPR has stored a choice.
 */
#include "services/ads/AdsManager.h"

#include <map>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "bridge/kptool/AdManager.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/storage/Prefs.h"
#include "framework/init/AdsStartup.h"
#include "framework/init/Initialiser.h"
#include "framework/init/modules/AdsManagerInitModule.h"
#include "framework/tween/Tween.h"
#include "framework/ui/UIController.h"
#include "services/ads/DummyHandler.h"
#include "services/ads/OrielHandler.h"
#include "services/analytics/AnalyticsController.h"

namespace Brightwell {

std::string AdsManager::RewardedVideoName;
bool AdsManager::ForceReward = false;

namespace {

// Banner and interstitial conditions share one list and one id counter, so an id names a single
// condition whichever kind it belongs to.
struct Condition {
    int id;
    bool banner;
    AdsManager::IsAdsReadyCallback check;
};

// Gathers the facade's changing values in one struct, so ResetState can return to the defaults
// with a single assignment. A field added here is reset without further work; a static outside it
// has to be cleared by hand.
struct AdsState {
    bool initialised = false;
    AdsData* settings = nullptr;  // kept alive by the module asset, which lives for the process
    engine::TemplateRef overlayTemplate;
    // Every module the build knows, in this order.
    std::vector<std::unique_ptr<AdvertisingHandler>> modules;
    // Pointers into `modules`, which owns the handlers. Only modules the settings name for some
    // advert kind get an entry, so a failed lookup also means "not in use". Clear or refill the
    // two together, or these pointers dangle.
    std::map<AdvertisingModules, AdvertisingHandler*> active;
    float firstInterstitialDelay = AdsManager::kDefaultFirstInterstitialDelay;
    float interstitialDelay = AdsManager::kDefaultInterstitialDelay;
    double lastInterstitialTime = 0;              // when the next one is due
    double lastInterstitialTimeWithoutDelay = 0;  // when the current delay was counted from
    bool isFirstInterstitialShown = false;
    bool rewardedVideoShowing = false;
    bool isInterstitialPaused = false;
    // Set when the advance notice is raised and cleared once the pacing's interstitial reports
    // that it was displayed.
    bool interstitialShownEventInvoked = false;
    // Covers a pacing request until its queued callback has run. isInterstitialActive drops
    // earlier, as soon as the module answers, so this flag stops a second request in the gap
    // between the answer and the callback.
    bool isInterstitialLoading = false;
    bool isInterstitialActive = false;
    int interstitialsShown = 0;
    AdsManager::RewardedVideoCallback rewardedVideoCallback;
    AdsManager::InterstitialCallback interstitialCallback;
    bool waitingForRewardVideoCallback = false;
    // Means the first load requests were sent, not that an advert has arrived.
    bool isFirstAdLoaded = false;
    int initAttempts = 0;
    double pauseTime = 0;
    bool applicationPaused = false;
    std::vector<Condition> conditions;
    int nextConditionId = 0;
    std::vector<Connection> ownConnections;
};
AdsState g;

// Filled from the kits' threads and drained on the main thread, hence its own lock (held
// only to add or to take the whole list, never while a callback runs).
struct MainThreadQueue {
    // The mutex keeps this queue out of AdsState: a struct holding one cannot be assigned, and
    // ResetState assigns a fresh state.
    std::mutex lock;
    std::vector<std::function<void()>> events;
};
MainThreadQueue& Queue() {
    // Built on first use, which the language makes thread-safe, so a kit's thread may be the first
    // to arrive here.
    static MainThreadQueue queue;
    return queue;
}

double Now() { return engine::Time::TimeAsDouble(); }

bool LoadFirstAds() {
    if (g.isFirstAdLoaded) return true;
    const AdsData* s = g.settings;
    if (!s) return false;
    // Without a stored choice this try fails, and the routine comes back later. The same test in
    // Init keeps the modules from starting, so both wait for SetGDPR.
    if (s->isGDPREnabled && !AdsManager::IsGDPRStateExist()) return false;
    // Every kind that is switched on must have a started module before anything is requested. One
    // module that is still starting, or is named but not active, holds back the requests for the
    // other kinds too.
    for (AdvertisingModules type : {s->bannerType, s->interstitialType, s->rewardedVideoType})
        if (type != AdvertisingModules::Disable && !AdsManager::IsModuleInititalized(type)) return false;
    if (s->rewardedVideoType != AdvertisingModules::Disable) AdsManager::RequestRewardBasedVideo();
    if (s->interstitialType != AdvertisingModules::Disable) AdsManager::RequestInterstitial();
    g.isFirstAdLoaded = true;
    return true;
}

// Waits grow 1, 2, 3 ... s between tries; two runs may be under way at once and share the
// attempt counter.
engine::Routine FirstAdsRoutine() {
    co_await engine::Wait::Seconds(1);
    // Counted from 0, a single run makes at most 31 tries, at counter values 0 to 30, and the wait
    // after the last one is 31 seconds. The counter is not reset here, so a run started after it
    // has passed the limit ends without a try.
    while (!g.isFirstAdLoaded && g.initAttempts <= AdsManager::kMaxInitAttempts) {
        if (LoadFirstAds()) break;
        co_await engine::Wait::Seconds(g.initAttempts + 1);
        ++g.initAttempts;
    }
    if (g.isFirstAdLoaded) AdsManager::SystemLog("[AdsManager]: First ads have loaded!");
}

void InitDummy() {
    // Null unless the simulated module is in the active table, so Init fills that table before
    // coming here. The settings must exist as well, because they are dereferenced below.
    DummyHandler* dummy = AdsManager::Dummy();
    engine::World* world = engine::World::Current();
    if (!g.overlayTemplate || !dummy || !world) {
        engine::Log::Error("[AdsManager]: Dummy controller can't be null!");
        return;
    }
    engine::GameObject* overlay = engine::Instantiate(g.overlayTemplate);
    AdsDummyController* controller = overlay ? overlay->GetComponent<AdsDummyController>() : nullptr;
    if (!controller) {
        engine::Log::Error("[AdsManager]: Dummy controller can't be null!");
        return;
    }
    overlay->GetTransform()->SetPosition({0, 0, 0});
    overlay->GetTransform()->SetLocalScale({1, 1, 1});
    world->DontDestroyOnLoad(overlay);
    // The controller gets its settings and its handler before the module gets the controller, so
    // the module never holds an overlay that has not been set up.
    controller->Init(*g.settings, dummy);
    dummy->SetOverlay(controller);
}

AdvertisingHandler* ActiveModule(AdvertisingModules type) {
    auto it = g.active.find(type);
    return it == g.active.end() ? nullptr : it->second;
}

// The settings' module of a kind, when the settings exist.
AdvertisingModules TypeOf(AdvertisingModules AdsData::*kind) {
    // Disable never enters the active table, so callers that pass this result on find no module
    // and do nothing when the settings are missing.
    return g.settings ? g.settings->*kind : AdvertisingModules::Disable;
}

void InitModules() {
    for (auto& [type, module] : g.active) AdsManager::InitModule(type);
}

}  // namespace

// --- Start -----------------------------------------------------------------------------------

void AdsManager::Init(AdsManagerInitModule* module, bool loadAdOnStart) {
    if (g.initialised) {
        engine::Log::Warning("[AdsManager]: Module already exists!");
        return;
    }
    // Set before the settings are checked, so a start without settings also counts as the one
    // start and a later call only logs.
    g.initialised = true;
    g.isFirstAdLoaded = false;
    g.initAttempts = 0;
    g.settings = module ? module->settings.Get() : nullptr;
    if (module) g.overlayTemplate = module->dummyCanvasPrefab;
    // The due moment counts from the start even without settings, from the built-in delays,
    // so the remote overrides still have something to move.
    g.lastInterstitialTimeWithoutDelay = Now();
    g.lastInterstitialTime = g.lastInterstitialTimeWithoutDelay + g.firstInterstitialDelay;
    if (!g.settings) {
        engine::Log::Error("[AdsManager]: Settings don't exist!");
        return;
    }
    // This component calls Update and passes on pause and resume. It is added only once the
    // settings are known to exist.
    if (engine::GameObject* host = Initialiser::InitialiserObject()) host->AddComponent<AdEventExecutor>();

    // Each handler is allocated on its own, so the raw pointers put into the active table stay
    // valid when the vector grows.
    g.modules.clear();
    g.modules.push_back(std::make_unique<DummyHandler>());
    g.modules.push_back(std::make_unique<OrielHandler>());
    g.active.clear();
    for (auto& m : g.modules)
        if (IsModuleEnabled(m->ModuleType())) g.active[m->ModuleType()] = m.get();
    const std::pair<const char*, AdvertisingModules> kinds[] = {{"Banner", g.settings->bannerType},
                                                                {"Interstitial", g.settings->interstitialType},
                                                                {"Rewarded Video", g.settings->rewardedVideoType}};
    for (const auto& [kind, type] : kinds)
        if (type != AdvertisingModules::Disable && !IsModuleActive(type))
            SystemLog(std::string("[AdsManager]: ") + kind + " type (" + engine::EnumToString(type) +
                      ") is selected, but isn't active!");
    // Comes before InitModules, so the simulated module already has its overlay when its own Init
    // runs.
    if (g.settings->IsDummyEnabled()) InitDummy();

    g.firstInterstitialDelay = g.settings->insterstitialFirstDelay;
    g.interstitialDelay = g.settings->interstitialShowingDelay;
    // Counts again from now with the delays of the settings, replacing the due moment built from
    // the defaults. With a first delay of 60 and a start at second 2, the first interstitial is
    // due at 62.
    g.lastInterstitialTimeWithoutDelay = Now();
    g.lastInterstitialTime = g.lastInterstitialTimeWithoutDelay + g.firstInterstitialDelay;

    // From the first display on, OverrideInterstitialDelayTime moves the due moment and
    // OverrideInterstitialFirstDelayTime no longer does.
    g.ownConnections.push_back(OnInterstitialDisplayedEvent.Connect([] {
        g.isFirstInterstitialShown = true;
        ++g.interstitialsShown;
    }));
    g.ownConnections.push_back(OnInterstitialHiddenEvent.Connect([] { ResetInterstitialDelayTime(); }));
    // Only a module's reward raises it, never the game's rewarded videos (they go through the
    // bridge).
    g.ownConnections.push_back(OnRewardedAdReceivedRewardEvent.Connect([] {
        ResetInterstitialDelayTime();
        HarborFalcon::AnalyticsController::OnRVWatched();
    }));
    // Conditions are asked in the order they were added, so the window check, which walks all the
    // pages, runs only after the time check has passed.
    AddExtraInterstitialReadyCondition(&CheckInterstitialTime);
    AddExtraInterstitialReadyCondition(&NoWindowIsOpen);

    if (!(g.settings->isGDPREnabled && !IsGDPRStateExist())) InitModules();
    if (loadAdOnStart) TryToLoadFirstAds();
}

void AdsManager::TryToLoadFirstAds() { Tween::InvokeCoroutine(FirstAdsRoutine()); }

void AdsManager::RegisterStartup() { AdsStartup::Set(&AdsManager::Init, &AdsManager::TryToLoadFirstAds); }

AdsData* AdsManager::Settings() { return g.settings; }
bool AdsManager::IsInitialised() { return g.initialised; }

void AdsManager::SystemLog(const std::string& line) {
    if (g.settings && g.settings->systemLogs) engine::Log::Info(line);
}

// --- Modules ---------------------------------------------------------------------------------

bool AdsManager::IsModuleEnabled(AdvertisingModules module) {
    // A kind that is switched off holds Disable itself, so without this test Disable would count
    // as a module in use.
    if (module == AdvertisingModules::Disable || !g.settings) return false;
    return g.settings->bannerType == module || g.settings->interstitialType == module ||
           g.settings->rewardedVideoType == module;
}

bool AdsManager::IsModuleActive(AdvertisingModules module) { return ActiveModule(module) != nullptr; }

bool AdsManager::IsModuleInititalized(AdvertisingModules module) {
    AdvertisingHandler* m = ActiveModule(module);
    return m && m->IsInitialized();
}

AdvertisingHandler* AdsManager::Module(AdvertisingModules module) { return ActiveModule(module); }

// A dynamic_cast of null gives null, so an inactive simulated module needs no separate test.
DummyHandler* AdsManager::Dummy() { return dynamic_cast<DummyHandler*>(ActiveModule(AdvertisingModules::Dummy)); }

void AdsManager::InitModule(AdvertisingModules module) {
    const std::string name = engine::EnumToString(module);
    if (AdvertisingHandler* m = ActiveModule(module)) {
        SystemLog("[AdsManager]: Module " + name + " trying to initialize!");
        m->Init(g.settings);
    } else {
        if (g.settings && g.settings->systemLogs)
            engine::Log::Warning("[AdsManager]: Module " + name + " is disabled!");
    }
}

bool AdsManager::IsFirstAdLoaded() { return g.isFirstAdLoaded; }
int AdsManager::InitAttempts() { return g.initAttempts; }

// --- Consent ---------------------------------------------------------------------------------

bool AdsManager::IsGDPRStateExist() { return engine::Prefs::HasKey(kGDPRStateKey); }
// A missing choice reads as false, just like a refusal; IsGDPRStateExist tells the two apart.
bool AdsManager::GetGDPRState() { return engine::Prefs::GetInt(kGDPRStateKey, 0) == 1; }

void AdsManager::SetGDPR(bool consent) {
    // Stored before the modules are told, so one that starts in the loop below can already read
    // the choice.
    engine::Prefs::SetInt(kGDPRStateKey, consent ? 1 : 0);
    for (auto& [type, module] : g.active) {
        if (module->IsInitialized()) module->SetGDPR(consent);
        else InitModule(type);
    }
}

// --- Rewarded videos -------------------------------------------------------------------------

bool AdsManager::IsRewardedVideoShowing() { return g.rewardedVideoShowing; }

AdvertisingModules AdsManager::RewardedVideoType() {
    // Without settings the log line names the simulated module, the settings' default.
    return g.settings ? g.settings->rewardedVideoType : AdvertisingModules::Dummy;
}

void AdsManager::ShowRewardBasedVideo(RewardedVideoCallback callback, bool /*showErrorMessage*/) {
    engine::Log::Error("ShowRewardBasedVideo:" + engine::EnumToString(RewardedVideoType()) +
                       "AdName:" + RewardedVideoName);
    // The name is turned into an advert right away, so a caller may change RewardedVideoName as
    // soon as this returns.
    const KPTOOL::ADNAME advert = KPTOOL::AdManager::AdName(RewardedVideoName);
    // One video at a time: a second request while the kit has not answered the first would
    // pay its caller twice for one watch.
    if (g.rewardedVideoShowing) return;
    // Set before the call because the bridge may answer before OpenAd returns. Setting it
    // afterwards would overwrite that answer's reset and block every later video.
    g.rewardedVideoShowing = true;
    KPTOOL::AdManager::Instance().OpenAd(advert, [callback = std::move(callback)](bool granted) {
        // Cleared before the caller hears of the reward, so its callback may ask for another
        // video.
        g.rewardedVideoShowing = false;
        // A video that was not watched to the end reports nothing to the caller.
        if (granted && callback) callback(true);
    });
}

void AdsManager::ShowRewardBasedVideo(RewardedVideoCallback, AdvertisingModules, bool) {}

void AdsManager::RequestRewardBasedVideo() { RequestRewardBasedVideo(TypeOf(&AdsData::rewardedVideoType)); }

void AdsManager::RequestRewardBasedVideo(AdvertisingModules module) {
    if (AdvertisingHandler* m = ActiveModule(module))
        if (!m->IsRewardedVideoLoaded()) m->RequestRewardedVideo();
}

bool AdsManager::IsRewardBasedVideoLoaded() { return IsRewardBasedVideoLoaded(TypeOf(&AdsData::rewardedVideoType)); }

bool AdsManager::IsRewardBasedVideoLoaded(AdvertisingModules module) {
    AdvertisingHandler* m = ActiveModule(module);
    return m && m->IsRewardedVideoLoaded();
}

// --- Interstitials ---------------------------------------------------------------------------

void AdsManager::OverrideInterstitialFirstDelayTime(std::int32_t seconds) {
    g.firstInterstitialDelay = static_cast<float>(seconds);
    // Measured from the moment the current delay began, not from now. With a count from 0 and an
    // override to 60 at second 20, the due moment is 60 and 40 seconds remain; an override to 10
    // makes it due at once. Extra time added earlier is replaced.
    if (!g.isFirstInterstitialShown) g.lastInterstitialTime = g.lastInterstitialTimeWithoutDelay + seconds;
}

void AdsManager::OverrideInterstitialDelayTime(std::int32_t seconds) {
    // Before the first interstitial the value is only stored; ResetInterstitialDelayTime uses it
    // the next time it runs.
    g.interstitialDelay = static_cast<float>(seconds);
    if (g.isFirstInterstitialShown) g.lastInterstitialTime = g.lastInterstitialTimeWithoutDelay + seconds;
}

float AdsManager::InterstitialFirstDelay() { return g.firstInterstitialDelay; }
float AdsManager::InterstitialDelay() { return g.interstitialDelay; }
double AdsManager::NextInterstitialTime() { return g.lastInterstitialTime; }
bool AdsManager::IsFirstInterstitialShown() { return g.isFirstInterstitialShown; }

void AdsManager::ShowInterstitial(InterstitialCallback callback) {
    // Returns without calling `callback`. Update tests the settings before it gets here, so its
    // loading flag cannot be left set by this exit.
    if (!g.settings) return;
    g.interstitialCallback = std::move(callback);
    g.isInterstitialActive = true;
    AdvertisingHandler* module = ActiveModule(g.settings->interstitialType);
    if (!module) {
        // The false is queued like a module's answer, so the caller hears it from Update and not
        // inside this call.
        ExecuteInterstitialCallback(false);
        return;
    }
    module->ShowInterstitial([](bool displayed) { ExecuteInterstitialCallback(displayed); });
}

void AdsManager::ShowInterstitial(InterstitialCallback, AdvertisingModules) {}

void AdsManager::RequestInterstitial() { RequestInterstitial(TypeOf(&AdsData::interstitialType)); }

void AdsManager::RequestInterstitial(AdvertisingModules module) {
    if (AdvertisingHandler* m = ActiveModule(module))
        if (!m->IsInterstitialLoaded()) m->RequestInterstitial();
}

bool AdsManager::IsInterstitialLoaded() { return IsInterstitialLoaded(TypeOf(&AdsData::interstitialType)); }

bool AdsManager::IsInterstitialLoaded(AdvertisingModules module) {
    AdvertisingHandler* m = ActiveModule(module);
    return m && m->IsInterstitialLoaded();
}

// Works only through CheckInterstitialTime, so it stops the pacing but not a direct
// ShowInterstitial. The due moment stands still, and play time may pass it meanwhile.
void AdsManager::PauseInterstitial() { g.isInterstitialPaused = true; }

void AdsManager::UnpauseInterstitial(std::int32_t delaySeconds) {
    g.isInterstitialPaused = false;
    // With 0 the old due moment stays, so an interstitial that came due during the pause may show
    // on the next frame.
    if (delaySeconds == 0) return;
    g.lastInterstitialTimeWithoutDelay = Now();
    g.lastInterstitialTime = g.lastInterstitialTimeWithoutDelay + delaySeconds;
}

void AdsManager::ResetInterstitialDelayTime() {
    g.lastInterstitialTimeWithoutDelay = Now();
    // Uses the interval even when no interstitial has been shown yet: with an interval of 30, a
    // reward at second 20 makes the next one due at 50.
    g.lastInterstitialTime = g.lastInterstitialTimeWithoutDelay + g.interstitialDelay;
}

// Moves only the due moment, not the start of the count, so the next reset or override drops the
// extra. A negative value brings the interstitial closer.
void AdsManager::AddExtraInterstitialDelayTime(float seconds) { g.lastInterstitialTime += seconds; }
bool AdsManager::IsInterstitialPaused() { return g.isInterstitialPaused; }
bool AdsManager::IsInterstitialActive() { return g.isInterstitialActive; }
int AdsManager::InterstitialsShown() { return g.interstitialsShown; }

bool AdsManager::CheckInterstitialTime() {
    const double now = Now();
    SystemLog(fmt::format("[AdsManager]: Interstitial Time: {}; Time: {}", g.lastInterstitialTime, now));
    if (g.isInterstitialPaused) return false;
    return g.lastInterstitialTime < now;
}

namespace {
bool CheckConditions(bool banner) {
    // A copy: a condition may add or remove conditions.
    const std::vector<Condition> conditions = g.conditions;
    // With no condition of the asked kind the answer stays true. Because the loop walks the copy,
    // a condition removed during the pass may still be asked once more.
    bool result = true;
    for (const Condition& c : conditions)
        if (c.banner == banner && c.check && !c.check()) {
            result = false;
            break;
        }
    AdsManager::SystemLog(std::string(banner ? "[AdsManager]: Extra condition banner state: "
                                             : "[AdsManager]: Extra condition interstitial state: ") +
                          (result ? "True" : "False"));
    return result;
}
int AddCondition(bool banner, AdsManager::IsAdsReadyCallback condition) {
    // Ids start at 1, so 0 tells the caller that nothing was added, and removing 0 has no effect.
    if (!condition) return 0;
    g.conditions.push_back({++g.nextConditionId, banner, std::move(condition)});
    return g.nextConditionId;
}
}  // namespace

bool AdsManager::CheckExtraInterstitialCondition() { return CheckConditions(false); }
bool AdsManager::CheckExtraBannerCondition() { return CheckConditions(true); }
int AdsManager::AddExtraInterstitialReadyCondition(IsAdsReadyCallback condition) {
    return AddCondition(false, std::move(condition));
}
int AdsManager::AddExtraBannerReadyCondition(IsAdsReadyCallback condition) {
    return AddCondition(true, std::move(condition));
}
void AdsManager::RemoveExtraReadyCondition(int id) {
    std::erase_if(g.conditions, [id](const Condition& c) { return c.id == id; });
}

bool AdsManager::NoWindowIsOpen() {
    const std::type_index game = UIController::GamePageType();
    // The game page is the screen itself and does not count as a window. Entries whose page no
    // longer exists are passed over.
    for (const auto& [type, page] : UIController::PagesLink())
        if (type != game && page.Get() && page.Get()->IsPageDisplayed()) return false;
    return true;
}

// --- Banners ---------------------------------------------------------------------------------

void AdsManager::ShowBanner() {}
void AdsManager::ShowBanner(AdvertisingModules) {}

void AdsManager::HideBanner() {
    if (AdvertisingHandler* m = ActiveModule(TypeOf(&AdsData::bannerType))) m->HideBanner();
}

void AdsManager::DestroyBanner() {
    if (AdvertisingHandler* m = ActiveModule(TypeOf(&AdsData::bannerType))) m->DestroyBanner();
}

// --- Module callbacks ------------------------------------------------------------------------

void AdsManager::CallEventInMainThread(std::function<void()> callback) {
    // Calling an empty std::function throws, so an empty one never reaches the queue.
    if (!callback) return;
    MainThreadQueue& q = Queue();
    std::lock_guard<std::mutex> hold(q.lock);
    q.events.push_back(std::move(callback));
}

void AdsManager::ExecuteRewardVideoCallback(bool rewarded) {
    if (g.rewardedVideoCallback && g.waitingForRewardVideoCallback) {
        CallEventInMainThread([callback = g.rewardedVideoCallback, rewarded] { callback(rewarded); });
        SystemLog(std::string("[AdsManager]: Reward received: ") + (rewarded ? "True" : "False"));
    }
    g.waitingForRewardVideoCallback = false;
}

void AdsManager::ExecuteInterstitialCallback(bool displayed) {
    // The callback is copied into the queued call, so a later ShowInterstitial that replaces the
    // stored one does not change who hears this answer.
    if (g.interstitialCallback)
        CallEventInMainThread([callback = g.interstitialCallback, displayed] { callback(displayed); });
    g.isInterstitialActive = false;
}

void AdsManager::ResetRewardVideoWaitingStatus() { g.waitingForRewardVideoCallback = false; }

// --- Each frame ------------------------------------------------------------------------------

void AdsManager::Update() {
    // Callbacks queued while the queue runs run in the same pass.
    for (;;) {
        // The whole list is swapped out under the lock and run after its release. A callback may
        // queue another, and locking this mutex again on the same thread would be undefined. The
        // loop ends on an empty list, so a callback that queued itself each time would hold the
        // frame forever.
        std::vector<std::function<void()>> batch;
        {
            MainThreadQueue& q = Queue();
            std::lock_guard<std::mutex> hold(q.lock);
            batch.swap(q.events);
        }
        if (batch.empty()) break;
        for (auto& callback : batch) callback();
    }
    // On desktop the frames run on while the application is paused: the pacing waits for it.
    if (!g.initialised || !g.settings || g.applicationPaused) return;
    const double now = Now();
    // The notice falls strictly between 15 seconds before the due moment and the moment itself:
    // for one due at 40, on the first frame after 25. With a delay under 15 seconds it comes on
    // the first frame that gets here.
    if (!g.interstitialShownEventInvoked && now > g.lastInterstitialTime - kInterstitialNotice &&
        now < g.lastInterstitialTime) {
        g.interstitialShownEventInvoked = true;
        OnInterstitialWillBeShown.Raise();
    }
    // Never over a rewarded video, while paused or while a window is open: the due one waits.
    if (g.lastInterstitialTime < now && !g.isInterstitialLoading && !g.isInterstitialActive &&
        !g.rewardedVideoShowing && CheckExtraInterstitialCondition()) {
        // The due moment is compared before the conditions are asked, so they neither run nor log
        // on frames where nothing is due. After an answer of false the due moment stays in the
        // past, and a later frame asks again.
        g.isInterstitialLoading = true;
        ShowInterstitial([](bool displayed) {
            if (displayed) {
                ResetInterstitialDelayTime();
                g.interstitialShownEventInvoked = false;
            }
            g.isInterstitialLoading = false;
        });
    }
}

void AdsManager::OnGamePaused() {
    // A repeated pause keeps the first moment, so the whole absence is counted.
    if (g.applicationPaused) return;
    g.applicationPaused = true;
    g.pauseTime = engine::Time::UnscaledTime();
}

void AdsManager::OnGameResumed() {
    // A resume without its pause (the first focus of a window) moves nothing.
    if (!g.applicationPaused) return;
    g.applicationPaused = false;
    // Pushes the due moment back by the length of the absence: paused at 100 and resumed at 160,
    // one due at 130 moves to 190.
    g.lastInterstitialTime += engine::Time::UnscaledTime() - g.pauseTime;
}

bool AdsManager::IsApplicationPaused() { return g.applicationPaused; }

void AdsManager::ResetState() {
    {
        // The queue and the events live outside AdsState, so each is emptied by hand. Callbacks
        // still waiting are dropped without being called.
        MainThreadQueue& q = Queue();
        std::lock_guard<std::mutex> hold(q.lock);
        q.events.clear();
    }
    for (Event<>* e : {&OnBannerAdLoadedEvent, &OnBannerAdLoadFailedEvent, &OnBannerAdClickedEvent,
                       &OnInterstitialLoadedEvent, &OnInterstitialLoadFailedEvent, &OnInterstitialHiddenEvent,
                       &OnInterstitialDisplayedEvent, &OnInterstitialClickedEvent, &OnRewardedAdLoadedEvent,
                       &OnRewardedAdLoadFailedEvent, &OnRewardedAdDisplayedEvent, &OnRewardedAdHiddenEvent,
                       &OnRewardedAdClickedEvent, &OnRewardedAdReceivedRewardEvent, &OnInterstitialWillBeShown})
        e->Clear();
    // Carries an argument, so its type does not fit the list above.
    OnAdsModuleInitializedEvent.Clear();
    g.ownConnections.clear();
    // Destroys the handlers together with the table that points to them, and allows Init to run
    // again.
    g = AdsState{};
    RewardedVideoName.clear();
    ForceReward = false;
}

namespace {
// The variable exists for its initialiser, which registers ResetState during static initialisation
// without any call from the game.
const bool kStateRegistered =
    engine::ProcessState::Register("AdsManager", &AdsManager::ResetState, engine::ProcessState::Services);
}  // namespace

}  // namespace Brightwell
