/*
 * Plays the advert, analytics and remote-variable kit on desktop from scripted answers. Advert,
 * analytics and variable requests are recorded with their frame first, then answered from config_.
 * Scripted advert results are queued on pump_ and reach listeners as signals on later frames.
 * Analytics calls also become lines in the log, and variables are looked up in remote_ once that
 * side is ready. Start has to run in a world before either side can become ready.
 */
#include "kits/oriel/OrielKitStandIn.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Screen.h"

namespace kits::oriel {

using ojson = nlohmann::ordered_json;

namespace {

// Calls made while no world exists get frame 0, so recording works without one.
std::int64_t FrameNow() {
    engine::World* w = engine::World::Current();
    return w ? w->FrameCount() : 0;
}

// Gives the shortest text that reads back as the same float: 0.1f is recorded as "0.1", while the
// JSON line holds it widened to double, 0.10000000149011612.
std::string FloatText(float v) { return fmt::format("{}", v); }

}  // namespace

// log_ is built from config_ and not from the parameter, which has been moved from by then. This
// relies on config_ being declared before log_ in the class.
OrielKitStandIn::OrielKitStandIn(OrielKitConfig config, RemoteVariables remote)
    : config_(std::move(config)), remote_(std::move(remote)), log_(config_.analyticsFile) {
    if (engine::World::Current()) Start();
}

OrielKitStandIn::~OrielKitStandIn() = default;

std::shared_ptr<OrielKitStandIn> OrielKitStandIn::InstallFromFiles(const std::filesystem::path& configFile,
                                                                   const std::filesystem::path& remoteConfigFile) {
    // An empty path must not reach FromFile, whereas RemoteConfigFile::Load copes with an empty
    // one itself.
    OrielKitConfig config = configFile.empty() ? OrielKitConfig{} : OrielKitConfig::FromFile(configFile);
    auto kit = std::make_shared<OrielKitStandIn>(std::move(config), RemoteConfigFile::Load(remoteConfigFile));
    OrielKit::InstallAll(kit);
    return kit;
}

// Without a world this returns before setting started_, so a later call can still start the kit.
// Both delays count from the same moment: by default adverts and analytics are ready after 30
// frames and remote variables after 60, not 90. A script set to Now raises its signal inside this
// call; when the constructor makes the call nobody can have subscribed yet, so callers should
// check readiness as well as listen.
void OrielKitStandIn::Start() {
    engine::World* world = engine::World::Current();
    if (started_ || !world) return;
    started_ = true;
    startUnscaledTime_ = world->UnscaledTime();
    auto schedule = [this](const AnswerScript& script, void (OrielKitStandIn::*become)()) {
        if (script.timing == AnswerTiming::Never) return;
        if (script.timing == AnswerTiming::Now) (this->*become)();
        else pump_.Later(script.DelayFrames(), [this, become] { (this->*become)(); });
    };
    schedule(config_.initialization, &OrielKitStandIn::BecomeInitialized);
    schedule(config_.remoteConfig, &OrielKitStandIn::BecomeRemoteInitialized);
}

void OrielKitStandIn::BecomeInitialized() {
    if (initialized_) return;
    // Set before the signal is raised, so a listener that asks IsInitialized gets true.
    initialized_ = true;
    engine::Log::Info("Kit: advertising and analytics are ready");
    events_.initialized.Raise();
}

void OrielKitStandIn::BecomeRemoteInitialized() {
    if (remoteInitialized_) return;
    remoteInitialized_ = true;
    engine::Log::InfoF("Kit: remote configuration is ready ({} variables)", remote_.size());
    remoteInitializedSignal_.Raise();
}

void OrielKitStandIn::Record(std::string method, std::vector<std::string> args) {
    calls_.push_back({std::move(method), std::move(args), FrameNow()});
}

int OrielKitStandIn::CallCount(std::string_view method) const {
    int n = 0;
    for (const OrielKitCall& c : calls_) n += c.method == method;
    return n;
}

AdInfo OrielKitStandIn::Info(std::string_view placement, std::string message) const {
    return {std::string(placement), "desktop", std::move(message)};
}

// --- Adverts ---------------------------------------------------------------------------------

bool OrielKitStandIn::IsRewardedVideoAvailable() {
    Record("IsRewardedVideoAvailable", {});
    return initialized_ && config_.rewardedAvailable;
}

// An outcome of NotReady fails the show even while IsRewardedVideoAvailable answers true, so a
// game's handling of that mismatch can be exercised. The script is copied on entry: a later
// ScriptRewarded changes the next show, not one already queued.
void OrielKitStandIn::ShowRewardedVideo(std::string_view placement) {
    Record("ShowRewardedVideo", {std::string(placement)});
    const AdInfo info = Info(placement);
    const AnswerScript script = config_.rewarded;
    if (!initialized_ || !config_.rewardedAvailable || script.outcome == AnswerOutcome::NotReady) {
        AdInfo failed = Info(placement, "no rewarded video is available");
        pump_.Later(1, [this, failed] { events_.rewardedShowFailed.Raise(failed); });
        return;
    }
    pump_.Later(1, [this, info] { events_.rewardedStarted.Raise(info); });
    // The reward is raised before the close, so a listener to rewardedClosed can already know
    // whether it was earned.
    auto finish = [this, info](bool earned) {
        if (earned) events_.rewarded.Raise(info);
        events_.rewardedClosed.Raise(info);
    };
    // A presenter replaces the script's timing and its success or failure; availability and
    // NotReady have been applied above. The callback holds a bare pointer to the kit, so it must
    // not be called once the kit is destroyed.
    if (presenter_) {
        presenter_(info.placement, finish);
        return;
    }
    if (script.timing == AnswerTiming::Never) return;  // a video that is never closed
    const bool earned = script.outcome == AnswerOutcome::Success;
    // Started comes first: it was scheduled first, and never later than the end.
    pump_.Later(script.DelayFrames(), [finish, earned] { finish(earned); });
}

bool OrielKitStandIn::IsInterstitialAvailable() {
    Record("IsInterstitialAvailable", {});
    return initialized_ && config_.interstitialAvailable;
}

// Of the outcome only NotReady matters here: success and failure both open and close, as there is
// no reward to withhold.
void OrielKitStandIn::ShowInterstitial(std::string_view placement) {
    Record("ShowInterstitial", {std::string(placement)});
    const AdInfo info = Info(placement);
    const AnswerScript script = config_.interstitial;
    if (!initialized_ || !config_.interstitialAvailable || script.outcome == AnswerOutcome::NotReady) {
        pump_.Later(1, [this, info] { events_.interstitialShowFailed.Raise(info); });
        return;
    }
    // With the default delay of 30 the panel opens after 1 frame and closes after 30. A delay of 0
    // is raised to 1, the frame of the opening, and Never leaves the panel open with no closed
    // event.
    pump_.Later(1, [this, info] {
        placeholders_.Open(kInterstitialPlaceholder, engine::Screen::Width(), engine::Screen::Height(), 0, 0);
        events_.interstitialOpened.Raise(info);
    });
    if (script.timing == AnswerTiming::Never) return;
    // Closed no sooner than it opened.
    pump_.Later(std::max(script.DelayFrames(), 1), [this, info] {
        placeholders_.Close(kInterstitialPlaceholder);
        events_.interstitialClosed.Raise(info);
    });
}

void OrielKitStandIn::LoadBanner(BannerPosition position) {
    Record("LoadBanner", {position == BannerPosition::Top ? "top" : "bottom"});
    bannerPosition_ = position;
    const AdInfo info = Info("banner", config_.bannerLoads ? "" : "no banner on desktop");
    // DrawBanner runs after the result is known, so a ShowBanner made before the load finished
    // takes effect here. A failed load also takes down a banner loaded earlier.
    pump_.Later(1, [this, info] {
        bannerLoaded_ = config_.bannerLoads;
        if (bannerLoaded_) events_.bannerLoaded.Raise(info);
        else events_.bannerLoadFailed.Raise(info);
        DrawBanner();
    });
}

void OrielKitStandIn::ShowBanner() {
    Record("ShowBanner", {});
    bannerShown_ = true;
    DrawBanner();
}

void OrielKitStandIn::HideBanner() {
    Record("HideBanner", {});
    bannerShown_ = false;
    DrawBanner();
}

// Unlike HideBanner this drops the load too, so ShowBanner alone draws nothing until a load
// succeeds.
void OrielKitStandIn::DestroyBanner() {
    Record("DestroyBanner", {});
    bannerLoaded_ = false;
    bannerShown_ = false;
    DrawBanner();
}

// Brings the strip in line with the loaded, shown and position fields, so whatever changes one of
// them calls this afterwards. On a screen 1080 high the strip is 75 high (75.6 cut to an integer),
// at y 0 for Top and y 1005 for Bottom.
void OrielKitStandIn::DrawBanner() {
    if (!bannerLoaded_ || !bannerShown_) {
        placeholders_.Close(kBannerPlaceholder);
        return;
    }
    const int height = static_cast<int>(static_cast<float>(engine::Screen::Height()) * kBannerScreenShare);
    const int y = bannerPosition_ == BannerPosition::Top ? 0 : engine::Screen::Height() - height;
    placeholders_.Open(kBannerPlaceholder, engine::Screen::Width(), height, 0, y);
}

void OrielKitStandIn::ScriptRewarded(bool available, AnswerScript answer) {
    config_.rewardedAvailable = available;
    config_.rewarded = std::move(answer);
}

void OrielKitStandIn::ScriptInterstitial(bool available, AnswerScript answer) {
    config_.interstitialAvailable = available;
    config_.interstitial = std::move(answer);
}

// --- Analytics -------------------------------------------------------------------------------

void OrielKitStandIn::WriteEvent(ojson record) {
    // Turning analytics off stops the file alone; the callers have already put the call in calls_.
    if (!config_.analyticsEnabled) return;
    ojson line;
    line["time"] = engine::World::Current() ? engine::World::Current()->Clock().UtcNowMs() : 0;
    line["frame"] = FrameNow();
    // The ordered JSON type keeps insertion order, so lines begin with time and frame, followed by
    // the event's own members.
    for (auto& [k, v] : record.items()) line[k] = std::move(v);
    log_.Append(line);
}

void OrielKitStandIn::GameplayStarted() {
    Record("GameplayStarted", {});
    WriteEvent({{"event", "gameplayStarted"}});
}

void OrielKitStandIn::LevelStarted(int level) {
    Record("LevelStarted", {fmt::format("{}", level)});
    WriteEvent({{"event", "levelStarted"}, {"level", level}});
}

void OrielKitStandIn::DesignEvent(std::string_view name, float value) {
    Record("DesignEvent", {std::string(name), FloatText(value)});
    WriteEvent({{"event", "design"}, {"name", std::string(name)}, {"value", value}});
}

void OrielKitStandIn::ResourceEvent(ResourceFlow flow, std::string_view currency, float amount,
                                    std::string_view itemType, std::string_view itemId) {
    const char* flowName = flow == ResourceFlow::Source ? "source" : "sink";
    Record("ResourceEvent",
           {flowName, std::string(currency), FloatText(amount), std::string(itemType), std::string(itemId)});
    WriteEvent({{"event", "resource"},
                {"flow", flowName},
                {"currency", std::string(currency)},
                {"amount", amount},
                {"itemType", std::string(itemType)},
                {"itemId", std::string(itemId)}});
}

void OrielKitStandIn::AttributionEvent(std::string_view name, const EventParameters& parameters) {
    std::vector<std::string> args{std::string(name)};
    // Starts as an object so that an event without parameters is written with {} and not null. A
    // repeated key differs between the two forms: a=1 and a=2 both stay in the recorded arguments,
    // but the object keeps just the last value, "2".
    ojson params = ojson::object();
    for (const auto& [k, v] : parameters) {
        args.push_back(k + "=" + v);
        params[k] = v;
    }
    Record("AttributionEvent", std::move(args));
    WriteEvent({{"event", "attribution"}, {"name", std::string(name)}, {"parameters", std::move(params)}});
}

void OrielKitStandIn::RewardedSuggested(std::string_view rewardName, std::string_view placementType) {
    Record("RewardedSuggested", {std::string(rewardName), std::string(placementType)});
    WriteEvent({{"event", "rewardedSuggested"},
                {"reward", std::string(rewardName)},
                {"placementType", std::string(placementType)}});
}

std::int64_t OrielKitStandIn::TotalGameplaySeconds() {
    Record("TotalGameplaySeconds", {});
    engine::World* w = engine::World::Current();
    if (!w || !started_) return 0;
    // Counted from Start on the unscaled clock and rounded down: started at 12.5 and asked at
    // 75.2, it answers 62.
    const double seconds = w->UnscaledTime() - startUnscaledTime_;
    return seconds > 0 ? static_cast<std::int64_t>(std::floor(seconds)) : 0;
}

// --- Remote configuration --------------------------------------------------------------------

std::int32_t OrielKitStandIn::GetInt(std::string_view key, std::int32_t defaultValue) {
    Record("GetInt", {std::string(key), fmt::format("{}", defaultValue)});
    // The call is recorded even when the default is returned, so tests can see which variables
    // were asked for too early.
    if (!remoteInitialized_) return defaultValue;
    auto it = remote_.find(key);
    return it == remote_.end() ? defaultValue : it->second;
}

}  // namespace kits::oriel
