/*
 * Drives UIFade and UILoading frame by frame with a fixed step and checks the canvas group's alpha
 * at chosen moments. The fixture builds a world with a tween runner and one page object; fades
 * move only while the world is stepped. UIFade is tested alone first, then UILoading with its own
 * fade in, its callbacks and the closing of the page. Tween keeps static state, so it is reset on
 * both sides of a test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/tween/Tween.h"
#include "game/hud/UIFade.h"
#include "game/hud/UILoading.h"

namespace {

using Brightwell::Tween;
using Brightwell::HarborFalcon::UIFade;
using Brightwell::HarborFalcon::UILoading;

// A sixteenth of a second is exact in binary; 0.4 s and 0.8 s end inside the 7th and 13th frames.
constexpr float kDt = 0.0625f;

class LoadingPageTest : public ::testing::Test {
protected:
    // The runner is initialised before a test can ask for a fade. The page gets its canvas and
    // group here, while UILoading is added later by the one test that needs it.
    LoadingPageTest() {
        Tween::ResetState();
        world.CreateGameObject("Initialiser")->AddComponent<Tween>()->Init(16, 4, 4, false);
        page = world.CreateGameObject("UILoading");
        page->AddComponent<engine::Canvas>();
        group = page->AddComponent<engine::CanvasGroup>();
    }
    ~LoadingPageTest() override { Tween::ResetState(); }

    engine::LogCapture log;
    engine::World world;
    engine::GameObject* page = nullptr;
    engine::CanvasGroup* group = nullptr;
};

TEST_F(LoadingPageTest, UIFadeGoesAtOnceOrOverItsDurationIgnoringTheTimeScale) {
    struct Case {
        const char* name;
        bool show, immediately;
        float start, half, end;  // alpha right after the call, after 0.5 s, after 1 s
    };
    const Case cases[] = {
        {"show at once", true, true, 1, 1, 1},
        {"hide at once", false, true, 0, 0, 0},
        {"show over 1 s", true, false, 0, 0.5f, 1},
        {"hide over 1 s", false, false, 1, 0.5f, 0},
    };
    // With the time scale at zero, a fade that ran on scaled time would never leave its start
    // value.
    world.SetTimeScale(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Neither 0.3 nor 0.7 is an end of a fade, so the first check proves that the call itself
        // sets the alpha: a slow show drops 0.3 to 0 before it rises.
        group->SetAlpha(c.show ? 0.3f : 0.7f);
        UIFade fade;
        fade.fadeCanvasGroup = group;
        c.show ? fade.Show(1, c.immediately) : fade.Hide(1, c.immediately);
        EXPECT_FLOAT_EQ(group->Alpha(), c.start);
        EXPECT_EQ(fade.FadeCase() == nullptr, c.immediately);
        world.StepFrames(8, kDt);
        EXPECT_NEAR(group->Alpha(), c.half, 1e-5);
        // 8 + 9 frames make 1.0625 s, just past the 1 s duration, so the fade has landed exactly
        // on its end value.
        world.StepFrames(9, kDt);
        EXPECT_FLOAT_EQ(group->Alpha(), c.end);
    }
}

TEST_F(LoadingPageTest, UIFadeLetsTheLaterRequestWinAndSkipsAMissingGroup) {
    UIFade fade;
    fade.fadeCanvasGroup = group;
    fade.Show(1, false);
    world.StepFrames(4, kDt);
    fade.Hide(1, true);
    // The first fade had run 0.25 s of its 1 s. Another 1.25 s would be enough for it to bring the
    // alpha back to 1 if it were still running.
    world.StepFrames(20, kDt);
    EXPECT_FLOAT_EQ(group->Alpha(), 0) << "the earlier fade was stopped";

    UIFade empty;
    empty.Show(1, false);
    empty.Hide(1, true);
    EXPECT_EQ(log.Count("[UIFade]: The fade canvas group is missing!"), 2);
}

TEST_F(LoadingPageTest, UILoadingFadesInThenOutAndClosesAfterItsCallbacks) {
    auto* loading = page->AddComponent<UILoading>();
    loading->fadePanel = group;
    std::vector<std::string> calls;
    // The second callback records whether the page is open at the moment it runs, which fixes the
    // order: callback first, closing after.
    loading->SetCallbacks([&] { calls.push_back("in"); },
                          [&] { calls.push_back(loading->IsPageDisplayed() ? "out, page open" : "out, page closed"); });
    loading->CacheComponents();
    loading->Init();
    loading->EnableCanvas();

    // Starting from full alpha shows that Show clears the group before fading it in.
    group->SetAlpha(1);
    loading->Show();
    EXPECT_FLOAT_EQ(group->Alpha(), 0);
    world.StepFrames(6, kDt);  // 0.375 s
    EXPECT_TRUE(calls.empty());
    world.Step(kDt);
    EXPECT_EQ(calls, (std::vector<std::string>{"in"}));
    EXPECT_FLOAT_EQ(group->Alpha(), 1);

    loading->Hide();
    world.StepFrames(12, kDt);  // 0.75 s
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_TRUE(page->ActiveSelf());
    world.Step(kDt);
    EXPECT_EQ(calls, (std::vector<std::string>{"in", "out, page open"}));
    EXPECT_FLOAT_EQ(group->Alpha(), 0);
    EXPECT_FALSE(loading->IsPageDisplayed());
    EXPECT_FALSE(page->ActiveSelf());
    EXPECT_FALSE(page->GetComponent<engine::Canvas>()->Enabled());

    // Unload does nothing: the level loader alone decides when the page goes.
    loading->EnableCanvas();
    loading->Unload();
    EXPECT_TRUE(loading->IsPageDisplayed());
}

}  // namespace
