/*
 * Checks when video icons and video buttons are shown and when a button pays its reward. Both
 * depend on answers the kit gives over time, so the tests set up the kit, build the objects and
 * step enough frames to pass the 2 s waits. Visibility is read from the object's active state for
 * icons and from its scale for buttons.
 */
#include <gtest/gtest.h>

#include <vector>

#include "bridge/BridgeTestSupport.h"
#include "bridge/panels/VideoIcons.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"

using bridge_test::kDt;
using bridge_test::PrefsBridgeTest;
using KPTOOL::IsAdVidieoManager;
using KPTOOL::IsReadyVideo;

namespace {

class VideoIconsTest : public PrefsBridgeTest {
protected:
    // Steps one frame after adding the component so that the switch is running before a test
    // builds on it.
    IsAdVidieoManager* Switch() {
        auto* m = world.CreateGameObject("Switch")->AddComponent<IsAdVidieoManager>();
        world.Step(kDt);
        return m;
    }
};

TEST_F(VideoIconsTest, TheVideoIconFollowsTheKitsSwitchOnceItAnswers) {
    // Blank answers are asked again every 2 s; until then the icon shows.
    UseKitJson(R"({"customSwitches": {"vlogo": " "}})");
    IsAdVidieoManager* m = Switch();
    engine::GameObject* icon = world.CreateGameObject("Icon");
    icon->AddComponent<KPTOOL::IsAdVideoImage>();
    world.StepFrames(60, kDt);
    EXPECT_TRUE(m->IsSwitch());
    EXPECT_EQ(IsAdVidieoManager::AdCoinText(), "<sprite=\"KPAD\" index=\" 0\">");
    EXPECT_EQ(kit->CallCount("getCustomSwitch"), 1);
    // 60 + 70 = 130 frames take the clock past the 2 s mark, so exactly one further request is
    // due.
    world.StepFrames(70, kDt);
    EXPECT_EQ(kit->CallCount("getCustomSwitch"), 2);

    UseKitJson(R"({"customSwitches": {"vlogo": "0"}})");
    // Another 130 frames cover the next request, which now receives a usable answer.
    world.StepFrames(130, kDt);
    EXPECT_FALSE(m->IsSwitch());
    EXPECT_EQ(IsAdVidieoManager::AdCoinText(), "");
    EXPECT_FALSE(icon->ActiveSelf()) << "the video icon still shows";
    const int asked = kit->CallCount("getCustomSwitch");
    world.StepFrames(300, kDt);
    EXPECT_EQ(kit->CallCount("getCustomSwitch"), asked) << "decided once per run";
}

TEST_F(VideoIconsTest, AVideoButtonWaitsForItsAdvertAndRewardsOnSuccessOnly) {
    kit->ScriptAdvert("coin_mfzs", false);
    engine::GameObject* g = world.CreateGameObject("Video");
    g->GetTransform()->SetLocalScale({0.8f, 0.8f, 0.8f});
    g->AddComponent<engine::Button>();
    auto* video = g->AddComponent<IsReadyVideo>();
    video->adName = KPTOOL::ADNAME::coin_mfzs;
    std::vector<bool> results;
    int rewarded = 0;
    video->callBack = [&](bool ok) { results.push_back(ok); };
    video->handler.AddListener([&] { ++rewarded; });
    world.Step(kDt);
    EXPECT_EQ(g->GetTransform()->LocalScale().x, 0.0f) << "shown before its advert is ready";

    // No gate stored for the position: after 2 s the button shows whatever the kit says.
    world.StepFrames(125, kDt);
    // The hidden state is scale 0 and the shown state is scale 1, so the 0.8 set at the start does
    // not come back.
    EXPECT_EQ(g->GetTransform()->LocalScale().x, 1.0f);
    EXPECT_FALSE(video->IsAdReady());

    video->OpenAD();
    // Without a ready advert the callback hears false at once, with no frame in between, and the
    // reward listeners are not called.
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_EQ(rewarded, 0);
    kit->ScriptAdvert("coin_mfzs", true);
    // A changed advert state is noticed only as frames pass, so IsAdReady() is read after another
    // wait.
    world.StepFrames(125, kDt);
    EXPECT_TRUE(video->IsAdReady());
    video->OpenAD();
    world.StepFrames(60, kDt);  // the kit answers the video
    EXPECT_EQ(results, (std::vector<bool>{false, true}));
    EXPECT_EQ(rewarded, 1);
}

}  // namespace
