// The fishing pieces a scene may place without the spot driving them: the camera that watches
// the hook and the panel offering more hooks for a video. Built from their registered names as
// a scene's loader builds them, inside the running game.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "framework/ui/FloatingJoystick.h"
#include "framework/ui/UIController.h"
#include "game/fishing/FishingHooksPanelRV.h"
#include "game/fishing/HookCamera.h"
#include "game/hud/UIGame.h"
#include "game/hud/UIRewardWindow.h"
#include "services/ads/AdsManager.h"
#include "tests/support/HeadlessGame.h"
#include "tests/support/SuggestedVideos.h"

namespace {

using Brightwell::AdsManager;
using Brightwell::FloatingJoystick;
using Brightwell::UIController;
using Brightwell::HarborFalcon::UIGame;
using namespace Brightwell::HarborFalcon::Fishing;

constexpr int kSecond = 60;

class FishingExtrasPlayTest : public test_support::HeadlessGameTest {
protected:
    // The component made through its registered name, as the scene loader makes it.
    template <class T>
    T* Make(engine::GameObject& owner, const char* name) {
        const engine::ComponentRegistry::Entry* entry = engine::ComponentRegistry::Find(name);
        EXPECT_NE(entry, nullptr) << name << " is not registered";
        if (!entry) return nullptr;
        return dynamic_cast<T*>(entry->create(owner));
    }
    static std::vector<std::string> Suggested() { return test_support::SuggestedVideos(); }
    static float Aim(const engine::Transform& eye, engine::Vector3 at) {
        return engine::Vector3::Dot(eye.Forward(), (at - eye.Position()).Normalized());
    }
};

// The camera turns after the hook each frame until the hook's "OnHooked" event; then it holds
// its view while the hook goes on moving. A handler without a camera and a camera without a
// target take their frames and events without effect.
TEST_F(FishingExtrasPlayTest, TheHookCameraWatchesTheHookUntilItsAnimationSaysHooked) {
    ASSERT_NO_FATAL_FAILURE(Start());
    engine::GameObject* eye = World().CreateGameObject("Hook Camera");
    engine::GameObject* hook = World().CreateGameObject("Hook");
    engine::GameObject* loose = World().CreateGameObject("Loose Hook");
    eye->GetTransform()->SetPosition({0, 6, -10});
    hook->GetTransform()->SetPosition({4, 0, 0});
    auto* camera = Make<HookCamera>(*eye, "HookCamera");
    auto* handler = Make<HookAnimHandler>(*hook, "HookAnimHandler");
    ASSERT_NO_FATAL_FAILURE(Make<HookAnimHandler>(*loose, "HookAnimHandler"));
    ASSERT_TRUE(camera && handler);
    EXPECT_TRUE(camera->IsFollowing()) << "a new hook camera does not follow";

    // No target yet: the view stays.
    const engine::Quaternion still = eye->GetTransform()->Rotation();
    Frames(2);
    EXPECT_EQ(eye->GetTransform()->Rotation(), still);

    camera->target = engine::Ref<engine::Transform>(hook->GetTransform());
    handler->camera = engine::Ref<HookCamera>(camera);
    for (const engine::Vector3 at : {engine::Vector3{4, 0, 0}, engine::Vector3{-5, -2, 3}}) {
        hook->GetTransform()->SetPosition(at);
        Frames(1);
        EXPECT_NEAR(Aim(*eye->GetTransform(), at), 1.0f, 1e-4f) << "not looking at " << at.x << ", " << at.z;
    }

    World().SendMessage("Loose Hook", "OnHooked", "");
    Frames(1);
    EXPECT_TRUE(camera->IsFollowing()) << "another hook's event stopped the camera";

    World().SendMessage("Hook", "OnHooked", "");
    Frames(1);
    EXPECT_FALSE(camera->IsFollowing());
    const engine::Quaternion held = eye->GetTransform()->Rotation();
    hook->GetTransform()->SetPosition({8, 0, 6});
    Frames(2);
    EXPECT_EQ(eye->GetTransform()->Rotation(), held) << "the camera still follows a hooked hook";
}

// The hooks panel slides up over a dimmed screen with the thumb taken off the stick, suggests
// its video by name, and slides away to end with its canvas off; its video request takes the
// reward window down whatever the answer and grants nothing.
TEST_F(FishingExtrasPlayTest, TheHooksPanelSlidesInSuggestsItsVideoAndSlidesAway) {
    ASSERT_NO_FATAL_FAILURE(Start());
    engine::GameObject* root = World().CreateGameObject("Fishing Hooks Panel");
    engine::GameObject* fade = World().CreateGameObject("Fade", root->GetTransform());
    engine::GameObject* body = World().CreateGameObject("Panel", root->GetTransform());
    auto* canvas = root->AddComponent<engine::Canvas>();
    auto* image = fade->AddComponent<engine::Image>();
    auto* rect = body->AddComponent<engine::RectTransform>();
    auto* panel = Make<FishingHooksPanelRV>(*root, "FishingHooksPanelRV");
    ASSERT_NE(panel, nullptr);
    panel->canvas = engine::Ref<engine::Canvas>(canvas);
    panel->fadeImage = engine::Ref<engine::Image>(image);
    panel->panelRectTransform = engine::Ref<engine::RectTransform>(rect);
    image->SetAlpha(1.0f);
    rect->SetAnchoredPosition({0, 0});

    // A thumb on the stick when the panel comes.
    const engine::Vector2 thumb{engine::Screen::Width() * 0.5f, engine::Screen::Height() * 0.3f};
    engine::Input::InjectPointerDown(thumb);
    Frames(1);
    engine::Input::InjectPointerMove(thumb + engine::Vector2{0, 120});
    Frames(2);
    ASSERT_NE(FloatingJoystick::Instance(), nullptr);
    ASSERT_GT(FloatingJoystick::Instance()->Input().Magnitude(), 0.5f) << "the thumb does not steer";

    const size_t suggested = Suggested().size();
    panel->SuggestRV();
    EXPECT_EQ(FloatingJoystick::Instance()->Input().Magnitude(), 0.0f) << "the stick still steers under the panel";
    EXPECT_EQ(image->Alpha(), 0.0f);
    EXPECT_EQ(rect->AnchoredPosition(), FishingHooksPanelRV::HIDE_POSITION);
    ASSERT_EQ(Suggested().size(), suggested + 1);
    EXPECT_EQ(Suggested().back(), FishingHooksPanelRV::ANALYTICS_NAME);
    Frames(kSecond / 4);
    EXPECT_GT(rect->AnchoredPosition().y, FishingHooksPanelRV::HIDE_POSITION.y) << "the panel did not move";
    EXPECT_LT(rect->AnchoredPosition().y, FishingHooksPanelRV::DEFAULT_POSITION.y);
    Frames(kSecond / 2);
    EXPECT_EQ(rect->AnchoredPosition(), FishingHooksPanelRV::DEFAULT_POSITION);
    EXPECT_NEAR(image->Alpha(), FishingHooksPanelRV::FADE_ALPHA, 1e-4f);
    engine::Input::InjectPointerUp(thumb);
    Frames(1);

    // The video: the reward window goes with its answer.
    UIGame::Instance()->OnHaiShangButtonClicked();
    UIRewardWindow* window = UIController::GetPage<UIRewardWindow>();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->IsPageDisplayed());
    panel->GetAdditionalHooksRV();
    EXPECT_EQ(AdsManager::RewardedVideoName, FishingHooksPanelRV::ANALYTICS_NAME);
    ASSERT_TRUE(Until([window] { return !window->IsPageDisplayed(); }, kSecond * 5))
        << "the reward window stayed after the video";

    panel->Hide();
    Frames(kSecond / 4);
    EXPECT_TRUE(root->ActiveSelf()) << "the panel went before sliding away";
    Frames(kSecond / 2);
    EXPECT_EQ(rect->AnchoredPosition(), FishingHooksPanelRV::HIDE_POSITION);
    EXPECT_EQ(image->Alpha(), 0.0f);
    EXPECT_FALSE(canvas->Enabled());
    EXPECT_FALSE(root->ActiveSelf());
}

}  // namespace
