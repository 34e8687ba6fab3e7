/*
 * Runs the start-up modules one by one against a bare initialiser, then drives the floating
 * message through its life. A module's CreateComponent builds its objects or components and
 * returns whether start-up may go on. The message tests skip the module and assemble the widget by
 * hand, then step the world in small frames to watch the pop, hold and fade. Both fixtures extend
 * InitFixture, which resets the process-wide state before and after each test.
 */
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/reflect/AssetRef.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/iap/IAPManager.h"
#include "framework/init/FloatingMessage.h"
#include "framework/init/InitFixture.h"
#include "framework/init/Initialiser.h"
#include "framework/init/modules/FloatingMessageInitModule.h"
#include "framework/init/modules/IAPManagerInitModule.h"
#include "framework/init/modules/OneSignalInitModule.h"
#include "framework/init/modules/PrefabInitModule.h"
#include "framework/init/modules/TweenInitModule.h"
#include "framework/tween/Tween.h"

using namespace Brightwell;
using init_test::InitFixture;

namespace {

// An initialiser without settings, as the modules see it.
struct ModuleFixture : InitFixture {
    ModuleFixture() {
        world.BeginBatch();
        initialiser = world.CreateGameObject("Initialiser")->AddComponent<Initialiser>();
        world.EndBatch();
        // Drops whatever was logged while the initialiser was created, so tests see only the
        // messages of the module they run.
        capture.Clear();
    }
    Initialiser* initialiser = nullptr;
};

TEST_F(ModuleFixture, ModuleKindsNameThemselves) {
    EXPECT_EQ(TweenInitModule().moduleName, "Tween");
    EXPECT_EQ(PrefabInitModule().moduleName, "Custom Prefab Initialization");
    EXPECT_EQ(FloatingMessageInitModule().moduleName, "Floating Message");
    EXPECT_EQ(IAPManagerInitModule().moduleName, "IAP Manager");
    OneSignalInitModule oneSignal;
    // Set before CreateComponent, which builds the manager that must carry this id.
    oneSignal.androidAppID = "port-app";
    ASSERT_TRUE(oneSignal.CreateComponent(*initialiser));
    EXPECT_EQ(oneSignal.Manager()->GetAppID(), "port-app");
}

TEST_F(ModuleFixture, PrefabsAreInstantiatedBelowTheInitialiserAndEmptyEntriesSkipped) {
    UseOwnData();
    Write("templates/Thing.json", R"({"objects": [{"name": "Thing", "position": [1, 2, 3]}]})");
    PrefabInitModule module;
    engine::TemplateRef thing = engine::TemplateRef::Load("templates/Thing.json");
    // Stops here if the template did not load, since all three entries would then be empty and the
    // counts below would mislead.
    ASSERT_TRUE(thing);
    // An empty entry between two good ones shows that it is logged and passed over without ending
    // the loop: three entries, two children, one message.
    module.prefabs = {thing, engine::TemplateRef(), thing};
    ASSERT_TRUE(module.CreateComponent(*initialiser));
    EXPECT_EQ(capture.Count("[Initialiser]: Custom prefab can't be null!"), 1);
    engine::Transform* parent = initialiser->GetTransform();
    ASSERT_EQ(parent->ChildCount(), 2);
    EXPECT_EQ(parent->GetChild(0)->GetGameObject()->Name(), "Thing(Clone)");
    // The template's own position is kept as the local position below the initialiser.
    EXPECT_EQ(parent->GetChild(1)->LocalPosition(), (engine::Vector3{1, 2, 3}));
}

TEST_F(ModuleFixture, TheFloatingMessageCanvasIsBuiltAtTheInitialisersPose) {
    UseOwnData();
    // The pose here is deliberately far from neutral, so the checks below fail if any part of it
    // survives. The message component sits on a child, so the module has to look below the root of
    // the canvas to find it.
    Write("templates/FloatingCanvas.json", R"({"objects": [{"name": "FloatingCanvas", "position": [5, 5, 5],
        "scale": [2, 2, 2], "rotation": [0, 90, 0], "children": [{"name": "Message",
        "components": [{"type": "FloatingMessage"}]}]}]})");
    FloatingMessageInitModule module;
    module.canvas = engine::TemplateRef::Load("templates/FloatingCanvas.json");
    ASSERT_TRUE(module.CreateComponent(*initialiser));
    ASSERT_NE(FloatingMessage::Instance(), nullptr);
    EXPECT_EQ(FloatingMessage::Instance()->GetGameObject()->Name(), "Message");
    engine::Transform* canvas = initialiser->GetTransform()->GetChild(0);
    // Position, scale and rotation are all neutral relative to the parent, which puts the canvas
    // exactly at the initialiser's pose.
    EXPECT_EQ(canvas->LocalPosition(), engine::Vector3::Zero());
    EXPECT_EQ(canvas->LocalScale(), (engine::Vector3{1, 1, 1}));
    EXPECT_EQ(canvas->LocalRotation(), engine::Quaternion::Identity());

    // Unlike an empty prefab entry, which is skipped, a missing canvas makes the module fail.
    FloatingMessageInitModule missing;
    EXPECT_FALSE(missing.CreateComponent(*initialiser)) << "a missing canvas ends module creation";
}

TEST_F(ModuleFixture, ThePurchaseStubSaysItIsDisabled) {
    IAPManagerInitModule module;
    ASSERT_TRUE(module.CreateComponent(*initialiser));
    ASSERT_NE(IAPManager::Instance(), nullptr);
    EXPECT_TRUE(capture.Contains("[IAP Manager]: Define is disabled!"));
    // Nothing is checked after these two calls; they only have to return without a store behind
    // them.
    IAPManager::Instance()->BuyProduct(1);
    IAPManager::Instance()->RestorePurchases();
}

// A floating message built by hand, with the runner created first as at boot.
struct MessageFixture : InitFixture {
    // Builds canvas, window and panel as a chain. The message component sits on the canvas,
    // outside the window it shows and hides, so it stays active while the window is off.
    MessageFixture() {
        // The message is animated by tweens, so a runner has to exist before the first one is
        // shown.
        world.CreateGameObject("Runner")->AddComponent<Tween>()->Init(300, 30, 0, false);
        engine::GameObject* canvas = world.CreateGameObject("Canvas");
        engine::GameObject* windowObject = world.CreateGameObject("Window", canvas->GetTransform());
        engine::GameObject* panelObject = world.CreateGameObject("Panel", windowObject->GetTransform());
        message = canvas->AddComponent<FloatingMessage>();
        message->window = windowObject;
        message->canvasGroup = windowObject->AddComponent<engine::CanvasGroup>();
        message->panel = panelObject->AddComponent<engine::RectTransform>();
        message->messageText = panelObject->AddComponent<engine::Text>();
        message->panelPadding = {20, 10};
        windowObject->SetActive(false);
        // Takes the place of the module, as the static ShowMessage reaches the widget through this
        // instance.
        FloatingMessage::SetInstance(message);
    }
    float Scale() const { return message->window->GetTransform()->LocalScale().x; }
    bool Shown() const { return message->window->ActiveSelf(); }
    float Alpha() const { return message->canvasGroup->Alpha(); }

    FloatingMessage* message = nullptr;
};

TEST_F(MessageFixture, AMessagePopsHoldsAndFades) {
    FloatingMessage::ShowMessage("Hello", 2.0f);
    EXPECT_EQ(message->messageText->GetText(), "Hello");
    EXPECT_FALSE(Shown()) << "laid out and shown in the next frame";
    world.Step(0.05f);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(Alpha(), 1.0f);
    engine::Vector2 size = message->panel->SizeDelta();
    // Larger than the padding of 20 by 10 alone, so the text's own size was added.
    EXPECT_GT(size.x, 20.0f);
    EXPECT_GT(size.y, 10.0f);

    // The pop takes 0.2 s and the settle 0.05 s; the fade starts 0.4 x 2 s = 0.8 s after the
    // show and lasts 0.5 s. Fine frames first, to see the overshoot.
    float peak = 0;
    for (int i = 0; i < 13; ++i) {  // 0.31 s shown
        world.Step(0.02f);
        // The overshoot falls between two steps of the scale, so the largest value is kept across
        // frames instead of being read at the end.
        peak = std::max(peak, Scale());
    }
    EXPECT_GT(peak, 1.05f) << "overshoots before settling";
    EXPECT_NEAR(Scale(), 1.0f, 1e-4f);
    EXPECT_EQ(Alpha(), 1.0f) << "still holding";
    // Twelve frames add 0.6 s to 0.31 s. At 0.91 s the fade, which runs from 0.8 s to 1.3 s, is
    // partly done.
    world.StepFrames(12, 0.05f);  // 0.91 s
    EXPECT_LT(Alpha(), 1.0f);
    EXPECT_GT(Alpha(), 0.0f);
    EXPECT_TRUE(Shown());
    // Another 0.6 s passes the end of the fade at 1.3 s, after which the window must be switched
    // off as well.
    world.StepFrames(12, 0.05f);  // 1.51 s
    EXPECT_EQ(Alpha(), 0.0f);
    EXPECT_FALSE(Shown());

    // A longer text makes a wider panel.
    FloatingMessage::ShowMessage("Hello, harbour master!", 2.0f);
    world.Step(0.05f);
    EXPECT_GT(message->panel->SizeDelta().x, size.x);
}

TEST_F(MessageFixture, ATapFadesTheMessageEarlyAndANewMessageReplacesTheOld) {
    // With 100 s the hold would last 0.4 x 100 = 40 s, so only the tap can explain an early fade.
    FloatingMessage::ShowMessage("First", 100.0f);
    world.StepFrames(10, 0.05f);
    message->OnPanelClick();
    world.StepFrames(7, 0.05f);  // 0.3 s fade
    EXPECT_FALSE(Shown());

    FloatingMessage::ShowMessage("Second", 1.0f);
    FloatingMessage::ShowMessage("Third", 100.0f);
    // Two seconds of frames. Left running, the replaced message would have faded out by 0.4 + 0.5
    // = 0.9 s and hidden the window, while the third holds for 40 s.
    world.StepFrames(40, 0.05f);  // the first's 0.4 s hold and fade must not apply to the third
    EXPECT_EQ(message->messageText->GetText(), "Third");
    EXPECT_TRUE(Shown());
    EXPECT_EQ(Alpha(), 1.0f);
}

TEST(FloatingMessageWithoutModule, OnlyLogs) {
    // This test has no fixture, so it clears any instance an earlier test may have left; otherwise
    // the call below would not take the path without a module.
    FloatingMessage::ResetState();
    engine::LogCapture capture;
    FloatingMessage::ShowMessage("Hi", 1);
    EXPECT_TRUE(capture.Contains(
        "[Floating Message]: ShowMessage() method has called, but module isn't initialized! Add Floating Message "
        "module to Project Init Settings."));
}

}  // namespace
