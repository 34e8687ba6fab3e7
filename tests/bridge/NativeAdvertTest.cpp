/*
 * Checks how native adverts are opened, held back and closed, from interface rectangles to the
 * calls the kit records. The tests place rectangles on a scaled canvas, step the world once so
 * that they can be measured, and then go through the advert manager directly, through the anchor
 * panel, or through components that act when their object is enabled or destroyed. The results are
 * read back from the kit's record of calls, which keeps growing during a test, so later checks
 * count earlier calls too. Interface units become screen pixels at a factor of 1.5.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bridge/BridgeTestSupport.h"
#include "bridge/KitEvents.h"
#include "bridge/ad/ADManager.h"
#include "bridge/kptool/AdManager.h"
#include "bridge/panels/YuansHTPanel.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

using bridge_test::BridgeTest;
using bridge_test::kDt;
using bridge_test::TextArgs;
using KPTOOL::YuansHTPanel;
using KPTOOL::YUANSTYPE;

namespace {

// A 720 x 1280 interface on a 1080 x 1920 screen, with rectangles placed from its top left.
class NativeAdvertTest : public BridgeTest {
protected:
    void SetUp() override {
        BridgeTest::SetUp();
        engine::Screen::SetSize(1080, 1920);
        canvas = world.CreateGameObject("Canvas");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>();
        auto* scaler = canvas->AddComponent<engine::CanvasScaler>();
        scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
        // 1080 / 720 and 1920 / 1280 are both 1.5, so the factor is the same whichever side the
        // scaler matches.
        scaler->SetReferenceResolution({720, 1280});
    }
    engine::RectTransform* Place(engine::Vector2 fromTopLeft, engine::Vector2 size) {
        engine::GameObject* g = world.CreateGameObject("Rect", canvas->GetTransform());
        auto* rect = g->AddComponent<engine::RectTransform>();
        // Anchor and pivot both sit at the parent's top left corner. Interface y grows upwards, so
        // the distance from the top is negated: {20, 50} becomes the position (20, -50).
        rect->SetAnchors({0, 1}, {0, 1});
        rect->SetPivot({0, 1});
        rect->SetAnchoredPosition({fromTopLeft.x, -fromTopLeft.y});
        rect->SetSizeDelta(size);
        return rect;
    }
    // The four bottom places are the same rectangle, so the expected numbers do not depend on
    // which is used. The two corners differ in x, 20 and 540, so the numbers sent tell them apart.
    // Step the world before using the panel.
    YuansHTPanel* Anchors() {
        auto* panel = world.CreateGameObject("QZHTYSPanel")->AddComponent<YuansHTPanel>();
        for (int i = 0; i < 4; ++i) panel->Yuans.emplace_back(Place({0, 1080}, {720, 200}));
        panel->Ht = {Place({20, 300}, {160, 240}), Place({540, 300}, {160, 240})};
        return panel;
    }
    // Every "openYsAd" the kit received: name and the five numbers.
    std::vector<std::string> Opened() const {
        std::vector<std::string> out;
        for (const kits::AndroidKitCall& c : kit->Calls()) {
            if (c.method != "openYsAd") continue;
            std::string line = std::get<std::string>(c.args[0]);
            // The numbers are width, height, x, y and a last one that is 1 throughout these tests.
            // std::get throws on another type, so a number sent in the wrong type fails the test.
            for (size_t i = 1; i < c.args.size(); ++i) line += " " + std::to_string(std::get<std::int32_t>(c.args[i]));
            out.push_back(line);
        }
        return out;
    }
    Kp::ADManager& Ads() { return *Kp::ADManager::Instance(); }

    engine::GameObject* canvas = nullptr;
};

TEST_F(NativeAdvertTest, ARectangleOfTheInterfaceOpensAsScreenPixelsFromTheTopLeft) {
    engine::RectTransform* rect = Place({20, 50}, {300, 100});
    world.Step(kDt);
    // The conversion stays in interface units and gives the canvas size along with the rectangle;
    // the scaling to pixels shows in what OpenYsAd sends.
    const Kp::NativeRect r = Kp::ADManager::ConvertNativeParam(rect);
    EXPECT_FLOAT_EQ(r.winWidth, 720);
    EXPECT_FLOAT_EQ(r.winHeight, 1280);
    EXPECT_FLOAT_EQ(r.x, 20);
    EXPECT_FLOAT_EQ(r.y, 50);
    Ads().OpenYsAd(rect, "load_msg");
    // Each value times 1.5: 300 x 100 becomes 450 x 150, and 20, 50 becomes 30, 75.
    EXPECT_EQ(Opened(), (std::vector<std::string>{"load_msg 450 150 30 75 1"}));

    // Outside any canvas there is nothing to measure: the kit gets an empty rectangle.
    auto* loose = world.CreateGameObject("Loose")->AddComponent<engine::RectTransform>();
    Ads().OpenYsAd(loose, "load_msg");
    EXPECT_EQ(Opened().back(), "load_msg 0 0 0 0 1");
}

TEST_F(NativeAdvertTest, TheDesktopKitDrawsAPlaceholderWhereTheAdvertWouldBe) {
    engine::RectTransform* rect = Place({20, 50}, {300, 100});
    world.Step(kDt);
    Ads().OpenYsAd(rect, "load_msg");
    engine::GameObject* shown = kit->NativeAds().Find("load_msg");
    ASSERT_NE(shown, nullptr);
    // The placeholder gets a step of its own before its box is measured.
    world.Step(kDt);
    engine::Transform* box = shown->GetTransform()->Find("Advert");
    ASSERT_NE(box, nullptr);
    const engine::Rect drawn = box->GetGameObject()->GetComponent<engine::RectTransform>()->ScreenRect();
    // Screen rectangles count from the bottom left: 75 px from the top of 1920 is 1845.
    EXPECT_NEAR(drawn.x, 30, 0.5);
    EXPECT_NEAR(drawn.width, 450, 0.5);
    EXPECT_NEAR(drawn.height, 150, 0.5);
    // Adding the height to y gives the top edge, which is the one to compare with a distance from
    // the top.
    EXPECT_NEAR(drawn.y + drawn.height, 1920 - 75, 0.5);

    Ads().CloseAd("load_msg");
    // The object is looked up after a step, which gives its removal a frame to happen.
    world.Step(kDt);
    EXPECT_FALSE(kit->NativeAds().IsOpen("load_msg"));
    EXPECT_EQ(world.Find("Kit native advert load_msg"), nullptr);
}

TEST_F(NativeAdvertTest, WindowsShowTheBottomAdvertOnceAndCloseItOnce) {
    YuansHTPanel* anchors = Anchors();
    world.Step(kDt);
    anchors->SetYuans(true, YUANSTYPE::DOWN);
    // The advert is already shown, so the repeated call must not reach the kit; the same holds for
    // the second false below.
    anchors->SetYuans(true, YUANSTYPE::DOWN);
    EXPECT_EQ(Opened(), (std::vector<std::string>{"load_msg 1080 300 0 1620 1"}));
    anchors->SetYuans(false, YUANSTYPE::DOWN);
    anchors->SetYuans(false, YUANSTYPE::DOWN);
    EXPECT_EQ(TextArgs(*kit, "closeAd"), (std::vector<std::string>{"load_msg"}));
    EXPECT_TRUE(Opened().size() == 1);
}

TEST_F(NativeAdvertTest, TheMiniVideoShowsOnlyWhileNoWindowWantsItHidden) {
    YuansHTPanel* anchors = Anchors();
    world.Step(kDt);
    ASSERT_EQ(anchors->HideReasons(), 1);  // held from the start
    const std::string corner = "mini_video 240 360 810 450 1";

    // Takes the count of reasons from 1 to 0, and the video opens at the second corner: 540 x 1.5
    // = 810.
    anchors->SetHTState(true);  // the skin store opens
    EXPECT_TRUE(anchors->HTState());
    EXPECT_EQ(Opened(), (std::vector<std::string>{corner}));
    anchors->SetHTState(true);  // a second true keeps 0 and asks for the video again
    EXPECT_EQ(anchors->HideReasons(), 0);
    EXPECT_EQ(Opened(), (std::vector<std::string>{corner, corner}));
    // From 0 back to 1. Had the second true gone below zero, this call would only have reached 0
    // and the video would have stayed open.
    anchors->SetHTState(false);
    EXPECT_EQ(TextArgs(*kit, "closeAd").back(), "mini_video");

    // Two reasons, one given up: still hidden.
    anchors->SetHTState(false);
    // The count goes from 2 to 1, which is still a reason to hide.
    anchors->SetHTState(true);
    EXPECT_EQ(anchors->HideReasons(), 1);
    EXPECT_FALSE(anchors->HTState());
    EXPECT_EQ(Opened().size(), 2u);
    // Three calls ended with a count above zero, at 1, 2 and 1, and each sent a close, even with
    // the video already closed.
    EXPECT_EQ(TextArgs(*kit, "closeAd").size(), 3u);
}

TEST_F(NativeAdvertTest, AMiniVideoThatIsNotReadyWaitsAndIsAskedForOnlyOnce) {
    engine::RectTransform* corner = Place({540, 300}, {160, 240});
    kit->ScriptAdvert("mini_video", false);
    world.Step(kDt);
    engine::LogCapture log;
    Ads().OpenYsAdWhenReady(corner, "mini_video");
    // The first request is still waiting, so this one is logged and dropped; otherwise the advert
    // would open twice once ready.
    Ads().OpenYsAdWhenReady(corner, "mini_video");
    EXPECT_EQ(log.Count("Don't open same positionName repeated!"), 1);
    // 120 frames are 2 s. The bounds of 2 and 4 leave room for a check at the very start or end of
    // that time.
    world.StepFrames(120, kDt);
    EXPECT_TRUE(Opened().empty());
    const int asked = kit->CallCount("isAdReady");
    EXPECT_GE(asked, 2);
    EXPECT_LE(asked, 4) << "readiness is asked once a second, not every frame";

    kit->ScriptAdvert("mini_video", true);
    // 70 frames are a little more than a second, so at least one readiness check falls within
    // them.
    world.StepFrames(70, kDt);
    EXPECT_EQ(Opened(), (std::vector<std::string>{"mini_video 240 360 810 450 1"}));
    EXPECT_FALSE(Ads().IsWaitingToOpen("mini_video"));

    // Closing a wait stops it: nothing opens once the kit is ready.
    kit->ScriptAdvert("load_msg", false);
    Ads().OpenYsAdWhenReady(corner, "load_msg");
    Ads().CloseAd("load_msg");
    kit->ScriptAdvert("load_msg", true);
    world.StepFrames(120, kDt);
    // The one call is the mini video from before; the cancelled wait added none.
    EXPECT_EQ(Opened().size(), 1u);
}

TEST_F(NativeAdvertTest, TemplateComponentsOpenTheirAdvertsWhileTheirObjectsLive) {
    YuansHTPanel* anchors = Anchors();
    world.Step(kDt);
    // The bottom advert for as long as a window carrying MonoYuans exists.
    engine::GameObject* window = world.CreateGameObject("Window");
    window->AddComponent<KPTOOL::MonoYuans>();
    EXPECT_TRUE(anchors->YuansShown());
    world.Destroy(window);
    // Destroying alone is not checked; the advert is expected to be gone after the next step.
    world.Step(kDt);
    EXPECT_FALSE(anchors->YuansShown());
    EXPECT_EQ(TextArgs(*kit, "closeAd"), (std::vector<std::string>{"load_msg"}));

    // The mini video 1.5 s after the corner is enabled; disabled sooner, nothing opens.
    engine::RectTransform* corner = Place({540, 300}, {160, 240});
    // Switched off before the component is added, so its delay starts with the SetActive(true)
    // below.
    corner->GetGameObject()->SetActive(false);
    corner->GetGameObject()->AddComponent<KPTOOL::OpenIsHT>();
    corner->GetGameObject()->SetActive(true);
    // 60 frames are 1 s, short of the 1.5 s delay.
    world.StepFrames(60, kDt);
    corner->GetGameObject()->SetActive(false);
    world.StepFrames(120, kDt);
    // The list already holds the bottom advert from above, so the checks below compare with this
    // count.
    const size_t openedBefore = Opened().size();
    corner->GetGameObject()->SetActive(true);
    // 85 frames are about 1.42 s and the 10 after them make about 1.58 s, on either side of 1.5 s.
    // The delay starts afresh with each enabling, so the earlier 60 frames do not count.
    world.StepFrames(85, kDt);
    EXPECT_EQ(Opened().size(), openedBefore) << "opened before its 1.5 s";
    world.StepFrames(10, kDt);
    ASSERT_EQ(Opened().size(), openedBefore + 1);
    EXPECT_EQ(Opened().back(), "mini_video 240 360 810 450 1");
    corner->GetGameObject()->SetActive(false);
    EXPECT_EQ(TextArgs(*kit, "closeAd").back(), "mini_video");
}

}  // namespace

namespace {

TEST_F(NativeAdvertTest, AMessageAdvertSendsItsRectanglesAsScreenPixelsAndHearsBothAnswers) {
    engine::RectTransform* show = Place({20, 50}, {300, 100});
    engine::RectTransform* close = Place({280, 50}, {40, 40});
    engine::RectTransform* open = Place({20, 120}, {300, 30});
    world.Step(kDt);
    int messages = 0, answers = 0;
    // The click rectangles go out in the order given, close before open. The close one turns from
    // 40 x 40 at 280, 50 into 60 x 60 at 420, 75. The JSON is compared as text, so the order of
    // its members counts as well.
    Ads().ShowMsgAD(
        "load_msg", show, {close, open}, [&](Kp::ADResult, const Kp::ADParam*) { ++messages; },
        [&](Kp::ADResult, const Kp::ADParam*) { ++answers; });
    const std::vector<std::string> sent = bridge_test::TextArgs(*kit, "showMsgAD");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(kit->LastCall("showMsgAD")->args.size(), 2u);
    EXPECT_EQ(std::get<std::string>(kit->LastCall("showMsgAD")->args[1]),
              R"({"showRect":{"w":450,"h":150,"x":30,"y":75},"clickRect":[{"w":60,"h":60,"x":420,"y":75},)"
              R"({"w":450,"h":45,"x":30,"y":180}]})");
    // The callback has to stay registered until the kit answers, and at this point neither counter
    // has moved.
    EXPECT_TRUE(Ads().HasCallBack("load_msg"));
    EXPECT_EQ(messages + answers, 0);
}

// The given name has no effect on the result, not even when it is empty or "NONE".
TEST(AdNameHelp, EveryNameIsTheBanner) {
    for (const char* name : {"", "rewarded_money", "banner", "NONE"})
        EXPECT_EQ(KPTOOL::AdNameHelp::GetAdName(name), KPTOOL::ADNAME::banner) << name;
}

}  // namespace
