#include "services/ads/AdsManager.h"

#include <mutex>
#include <utility>
#include <vector>

#include "bridge/kptool/AdManager.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "framework/init/AdsStartup.h"
#include "framework/init/Initialiser.h"
#include "framework/init/modules/AdsManagerInitModule.h"
#include "framework/tween/Tween.h"

namespace Brightwell {

std::string AdsManager::RewardedVideoName;
bool AdsManager::ForceReward = false;

namespace {

struct AdsState {
    bool initialised = false;
    bool loadAdOnStart = true;
    AdsData* settings = nullptr;  // kept alive by the module asset, which lives for the process
    float firstInterstitialDelay = AdsManager::kDefaultFirstInterstitialDelay;
    float interstitialDelay = AdsManager::kDefaultInterstitialDelay;
    double lastInterstitialTime = 0;              // when the next one is due
    double lastInterstitialTimeWithoutDelay = 0;  // when the current delay was counted from
    bool isFirstInterstitialShown = false;
    bool rewardedVideoShowing = false;
    bool isInterstitialPaused = false;
    bool interstitialShownEventInvoked = false;
    bool isInterstitialLoading = false;
    bool isInterstitialActive = false;
    int interstitialsShown = 0;
    double pauseTime = 0;
    AdsManager::InterstitialModule interstitialModule;
};
AdsState g;

// Filled from the kits' threads and drained on the main thread, hence its own lock (held
// only to add or to take the whole list, never while a callback runs).
struct MainThreadQueue {
    std::mutex lock;
    std::vector<std::function<void()>> events;
};
MainThreadQueue& Queue() {
    static MainThreadQueue queue;
    return queue;
}

engine::Routine LoadFirstAds() {
    // The kit answers asynchronously; the stand-in has them ready a frame later.
    co_await engine::Wait::NextFrame();
    engine::Log::Info("[AdsManager]: First ads have loaded!");
}

double Now() { return engine::Time::TimeAsDouble(); }

}  // namespace

void AdsManager::Init(AdsManagerInitModule* module, bool loadAdOnStart) {
    if (g.initialised) {
        engine::Log::Warning("[AdsManager]: Module already exists!");
        return;
    }
    g.initialised = true;
    g.loadAdOnStart = loadAdOnStart;
    g.settings = module ? module->settings.Get() : nullptr;
    g.firstInterstitialDelay = kDefaultFirstInterstitialDelay;
    g.interstitialDelay = kDefaultInterstitialDelay;
    g.lastInterstitialTimeWithoutDelay = Now();
    g.lastInterstitialTime = g.lastInterstitialTimeWithoutDelay + g.firstInterstitialDelay;
    if (engine::GameObject* host = Initialiser::InitialiserObject()) host->AddComponent<AdEventExecutor>();
}

void AdsManager::TryToLoadFirstAds() { Tween::InvokeCoroutine(LoadFirstAds()); }

void AdsManager::RegisterStartup() { AdsStartup::Set(&AdsManager::Init, &AdsManager::TryToLoadFirstAds); }

AdsData* AdsManager::Settings() { return g.settings; }
bool AdsManager::IsInitialised() { return g.initialised; }

bool AdsManager::IsRewardedVideoShowing() { return g.rewardedVideoShowing; }

AdvertisingModules AdsManager::RewardedVideoType() {
    // The settings asset has no module fields yet: its default is the simulated module.
    return AdvertisingModules::Dummy;
}

void AdsManager::ShowRewardBasedVideo(RewardedVideoCallback callback, bool /*showErrorMessage*/) {
    engine::Log::Error("ShowRewardBasedVideo:" + engine::EnumToString(RewardedVideoType()) +
                       "AdName:" + RewardedVideoName);
    const KPTOOL::ADNAME advert = KPTOOL::AdManager::AdName(RewardedVideoName);
    // One video at a time: a second request while the kit has not answered the first would
    // pay its caller twice for one watch.
    if (g.rewardedVideoShowing) return;
    g.rewardedVideoShowing = true;
    KPTOOL::AdManager::Instance().OpenAd(advert, [callback = std::move(callback)](bool granted) {
        g.rewardedVideoShowing = false;
        // A video that was not watched to the end reports nothing to the caller.
        if (granted && callback) callback(true);
    });
}

void AdsManager::ShowRewardBasedVideo(RewardedVideoCallback, AdvertisingModules, bool) {}

void AdsManager::OverrideInterstitialFirstDelayTime(std::int32_t seconds) {
    g.firstInterstitialDelay = static_cast<float>(seconds);
    if (!g.isFirstInterstitialShown) g.lastInterstitialTime = g.lastInterstitialTimeWithoutDelay + seconds;
}

void AdsManager::OverrideInterstitialDelayTime(std::int32_t seconds) {
    g.interstitialDelay = static_cast<float>(seconds);
    if (g.isFirstInterstitialShown) g.lastInterstitialTime = g.lastInterstitialTimeWithoutDelay + seconds;
}

float AdsManager::InterstitialFirstDelay() { return g.firstInterstitialDelay; }
float AdsManager::InterstitialDelay() { return g.interstitialDelay; }
double AdsManager::NextInterstitialTime() { return g.lastInterstitialTime; }
bool AdsManager::IsFirstInterstitialShown() { return g.isFirstInterstitialShown; }

void AdsManager::SetInterstitialModule(InterstitialModule module) { g.interstitialModule = std::move(module); }

void AdsManager::ShowInterstitial(InterstitialCallback callback) {
    if (!g.settings && !g.initialised) return;
    const auto answer = [callback = std::move(callback)](bool displayed) {
        CallEventInMainThread([callback, displayed] {
            if (displayed) {
                g.isFirstInterstitialShown = true;
                ++g.interstitialsShown;
                OnInterstitialDisplayed.Raise();
            }
            g.isInterstitialActive = false;
            if (callback) callback(displayed);
        });
    };
    g.isInterstitialActive = true;
    if (g.interstitialModule) g.interstitialModule(answer);
    else answer(true);  // the dummy module: displayed at once
}

void AdsManager::PauseInterstitial() { g.isInterstitialPaused = true; }

void AdsManager::UnpauseInterstitial(std::int32_t delaySeconds) {
    g.isInterstitialPaused = false;
    if (delaySeconds == 0) return;
    g.lastInterstitialTimeWithoutDelay = Now();
    g.lastInterstitialTime = g.lastInterstitialTimeWithoutDelay + delaySeconds;
}

void AdsManager::ResetInterstitialDelayTime() {
    g.lastInterstitialTimeWithoutDelay = Now();
    g.lastInterstitialTime = g.lastInterstitialTimeWithoutDelay + g.interstitialDelay;
}

void AdsManager::AddExtraInterstitialDelayTime(float seconds) { g.lastInterstitialTime += seconds; }
bool AdsManager::IsInterstitialPaused() { return g.isInterstitialPaused; }
int AdsManager::InterstitialsShown() { return g.interstitialsShown; }

void AdsManager::CallEventInMainThread(std::function<void()> callback) {
    if (!callback) return;
    MainThreadQueue& q = Queue();
    std::lock_guard<std::mutex> hold(q.lock);
    q.events.push_back(std::move(callback));
}

void AdsManager::Update() {
    // Callbacks queued while the queue runs run in the same pass.
    for (;;) {
        std::vector<std::function<void()>> batch;
        {
            MainThreadQueue& q = Queue();
            std::lock_guard<std::mutex> hold(q.lock);
            batch.swap(q.events);
        }
        if (batch.empty()) break;
        for (auto& callback : batch) callback();
    }
    if (!g.initialised) return;
    const double now = Now();
    if (!g.interstitialShownEventInvoked && now > g.lastInterstitialTime - kInterstitialNotice &&
        now < g.lastInterstitialTime) {
        g.interstitialShownEventInvoked = true;
        OnInterstitialWillBeShown.Raise();
    }
    // Never over a rewarded video: the due one waits until the video is answered.
    if (g.lastInterstitialTime < now && !g.isInterstitialLoading && !g.isInterstitialActive &&
        !g.isInterstitialPaused && !g.rewardedVideoShowing) {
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

void AdsManager::OnGamePaused() { g.pauseTime = engine::Time::UnscaledTime(); }

void AdsManager::OnGameResumed() { g.lastInterstitialTime += engine::Time::UnscaledTime() - g.pauseTime; }

void AdsManager::ResetState() {
    {
        MainThreadQueue& q = Queue();
        std::lock_guard<std::mutex> hold(q.lock);
        q.events.clear();
    }
    OnInterstitialWillBeShown.Clear();
    OnInterstitialDisplayed.Clear();
    g = AdsState{};
    RewardedVideoName.clear();
    ForceReward = false;
}

namespace {
const bool kStateRegistered =
    engine::ProcessState::Register("AdsManager", &AdsManager::ResetState, engine::ProcessState::Services);
}  // namespace

}  // namespace Brightwell
