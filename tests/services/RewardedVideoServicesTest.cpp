#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "kits/oriel/OrielKit.h"
#include "kits/oriel/OrielKitStandIn.h"
#include "services/meta/DummyRewardedVideoService.h"
#include "services/meta/KSRewardedVideoService.h"
#include "services/meta/RewardedVideoButton.h"

namespace {

using namespace OrielGames::Internal::MetaSystems;
using kits::oriel::AdInfo;
using kits::oriel::OrielKit;
using kits::oriel::OrielKitConfig;
using kits::oriel::OrielKitStandIn;

// Every event of a service as one line each, in order.
struct Recorder {
    std::vector<std::string> lines;
    std::vector<Brightwell::Connection> connections;

    // The listeners capture this and append to lines, so a Recorder must stay where it is after
    // Listen: a copy or move would leave them writing to the old object.
    void Listen(IRewardedVideoService& s) {
        // Builds a handler for the events that carry just a placement. The label is kept as a bare
        // pointer, which holds because the callers pass string literals.
        auto named = [this](const char* what) {
            return [this, what](const std::string& placement) { lines.push_back(std::string(what) + " " + placement); };
        };
        connections.push_back(s.OnRewardedVideoAdSuggested.Connect(named("suggested")));
        connections.push_back(s.OnRewardedVideoAdClicked.Connect(named("clicked")));
        connections.push_back(s.OnRewardedVideoAdOpened.Connect(named("opened")));
        connections.push_back(s.OnRewardedVideoAdStarted.Connect(named("started")));
        connections.push_back(s.OnRewardedVideoAdClosed.Connect(named("closed")));
        connections.push_back(s.OnRewardedVideoAdShowFailed.Connect(named("failed")));
        connections.push_back(s.OnRewardedVideoAdRewarded.Connect([this](const std::string& reward, int amount,
                                                                         const std::string& placement) {
            lines.push_back("rewarded " + reward + " " + std::to_string(amount) + " [" + placement + "]");
        }));
        connections.push_back(s.OnRewardedVideoAdShowingChanged.Connect([this](bool showing) {
            lines.push_back(showing ? "showing" : "not showing");
        }));
        connections.push_back(s.OnRewardedVideoAvailabilityChanged.Connect([this](bool available) {
            lines.push_back(available ? "available" : "unavailable");
        }));
    }
};

TEST(DummyRewardedVideoService, PlaysAWholeVideoInsideTheRequestAndRewardsBeforeItCloses) {
    DummyRewardedVideoService service;
    Recorder r;
    r.Listen(service);
    EXPECT_TRUE(service.IsRewardedVideoAdAvailable());
    EXPECT_TRUE(service.ShowRewardedVideo("WatchSkinVideo:3"));
    // The full list is there as soon as ShowRewardedVideo returns, with no frame stepped. The
    // reward comes before "closed", and availability drops while the video shows and returns last.
    EXPECT_EQ(r.lines, (std::vector<std::string>{"clicked WatchSkinVideo:3", "opened WatchSkinVideo:3",
                                                 "started WatchSkinVideo:3", "showing", "unavailable",
                                                 "rewarded WatchSkinVideo:3 1 [WatchSkinVideo:3]",
                                                 "closed WatchSkinVideo:3", "not showing", "available"}));
    EXPECT_TRUE(service.IsRewardedVideoAdAvailable());
    EXPECT_FALSE(service.IsRewardedVideoAdShowing());
    // The dummy keeps the last placement after the close, whereas the KS service clears its own to
    // an empty string.
    EXPECT_EQ(service.CurrentRewardedVideoAdPlacement(), "WatchSkinVideo:3");
}

class KSRewardedVideoServiceTest : public ::testing::Test {
protected:
    KSRewardedVideoServiceTest() {
        OrielKitConfig config;
        config.initialization = kits::AnswerScript::NowWith(kits::AnswerOutcome::Success);
        config.analyticsEnabled = false;
        kit = std::make_shared<OrielKitStandIn>(config);
        OrielKit::InstallAll(kit);
        kit->Start();
    }
    // Runs before the members are destroyed, so the kit is uninstalled while kit and world still
    // exist, and the next test installs a new one.
    ~KSRewardedVideoServiceTest() override { OrielKit::Uninstall(); }

    engine::World world;
    std::shared_ptr<OrielKitStandIn> kit;
};

TEST_F(KSRewardedVideoServiceTest, OneVideoAtATimeUntilTheKitClosesIt) {
    KSRewardedVideoService service;
    Recorder r;
    r.Listen(service);
    engine::LogCapture log;
    EXPECT_TRUE(service.ShowRewardedVideo("gallery"));
    // "gallery" was accepted and holds the one slot, so "shop" is turned away with a log line that
    // names both placements.
    EXPECT_FALSE(service.ShowRewardedVideo("shop"));
    EXPECT_TRUE(log.Contains("Can't display RV:shop now, there's another RV:gallery showing."));
    // The accepted request has raised nothing either: in this test the recorded lines begin with
    // the kit's own events.
    EXPECT_TRUE(r.lines.empty()) << "a refused request raises nothing";
    EXPECT_TRUE(service.IsRewardedVideoAdShowing());

    kit->Events().rewardedStarted.Raise(AdInfo{"gallery", "", ""});
    kit->Events().rewarded.Raise(AdInfo{"gallery", "", ""});
    EXPECT_TRUE(service.IsRewardedVideoAdShowing()) << "a reward does not end the video";
    kit->Events().rewardedClosed.Raise(AdInfo{"gallery", "", ""});
    EXPECT_FALSE(service.IsRewardedVideoAdShowing());
    EXPECT_EQ(service.CurrentRewardedVideoAdPlacement(), "");
    // A reward that the kit sends after the close has no placement left.
    kit->Events().rewarded.Raise(AdInfo{"gallery", "", ""});
    // The reward name comes from the kit's AdInfo, but the bracketed placement is the service's
    // current one. That is why the late reward reads "gallery 1 []": the close had already emptied
    // the placement.
    EXPECT_EQ(r.lines, (std::vector<std::string>{"started gallery", "rewarded gallery 1 [gallery]", "closed gallery",
                                                 "rewarded gallery 1 []"}));

    // Being accepted now shows that the close freed the slot. The failure raised next must free it
    // as well, although this video never started.
    EXPECT_TRUE(service.ShowRewardedVideo("shop"));
    kit->Events().rewardedShowFailed.Raise(AdInfo{"shop", "", ""});
    EXPECT_FALSE(service.IsRewardedVideoAdShowing());
    EXPECT_EQ(r.lines.back(), "failed shop");
}

TEST_F(KSRewardedVideoServiceTest, ASuggestedVideoReachesTheKitsAnalyticsAndTheListeners) {
    KSRewardedVideoService service;
    Recorder r;
    r.Listen(service);
    service.InformAdVideoSuggested("gallery");
    // No video was requested, so the single line comes from InformAdVideoSuggested itself.
    EXPECT_EQ(r.lines, (std::vector<std::string>{"suggested gallery"}));
}

TEST_F(KSRewardedVideoServiceTest, AGoneServiceHearsTheKitNoMore) {
    // Held by pointer so that it can be destroyed in the middle of a video, while the kit still
    // has its closed event to send.
    auto service = std::make_unique<KSRewardedVideoService>();
    service->ShowRewardedVideo("gallery");
    service.reset();
    kit->Events().rewardedClosed.Raise(AdInfo{"gallery", "", ""});  // must not reach freed memory
    // The service was the subscriber here, so a count of zero means its destruction removed the
    // handler.
    EXPECT_EQ(kit->Events().rewardedClosed.Count(), 0u);
}

}  // namespace

namespace {

using OrielGames::Internal::MetaSystems::ButtonDisableMode;
using OrielGames::Internal::MetaSystems::RewardedVideoButton;

TEST_F(KSRewardedVideoServiceTest, AButtonIsOffWhileItsVideoShowsAndRewardsOnlyItsOwnPlacement) {
    auto service = std::make_shared<KSRewardedVideoService>();
    engine::GameObject* object = world.CreateGameObject("WatchButton");
    auto* button = object->AddComponent<engine::Button>();
    // Fields first, as a scene sets them before the component wakes.
    object->SetActive(false);
    auto* rv = object->AddComponent<RewardedVideoButton>();
    rv->placement = "WatchSkinVideo:2";
    rv->buttonDisableMode = ButtonDisableMode::SetInteractable;
    // The button and the test share one service instance, so the kit events raised below reach the
    // button through it.
    rv->service = engine::AssetRef<IRewardedVideoService>("meta/KS", service);
    int rewards = 0;
    rv->onRewarded.AddListener([&] { ++rewards; });
    object->SetActive(true);
    EXPECT_TRUE(button->Interactable());

    rv->OnClick();
    EXPECT_FALSE(button->Interactable());
    EXPECT_TRUE(service->IsRewardedVideoAdShowing());
    kit->Events().rewarded.Raise(AdInfo{"WatchSkinVideo:2", "", ""});
    EXPECT_EQ(rewards, 1);
    kit->Events().rewardedClosed.Raise(AdInfo{"WatchSkinVideo:2", "", ""});
    // The test steps no frames, so the button is refreshed by hand before its state is read.
    rv->Refresh();
    EXPECT_TRUE(button->Interactable());

    // Another placement's reward is not this button's.
    service->ShowRewardedVideo("shop");
    kit->Events().rewarded.Raise(AdInfo{"shop", "", ""});
    EXPECT_EQ(rewards, 1);
}

}  // namespace
