#pragma once

// The whole game booted headless on the authored data, played through pointer input the way a
// person plays it: a thumb on the lower screen steers the floating joystick.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/GameApp.h"
#include "engine/bridge/AndroidHost.h"
#include "engine/core/Math.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/nav/NavMesh.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UISystem.h"
#include "framework/ui/FloatingJoystick.h"
#include "game/characters/PlayerBehavior.h"
#include "game/port/LevelController.h"
#include "game/port/PierBehavior.h"
#include "game/progression/ExperienceController.h"
#include "game/tutorials/TutorialController.h"
#include "kits/android/AndroidKitStandIn.h"
#include "tests/support/NewLevelPanel.h"

namespace test_support {

class HeadlessGameTest : public ::testing::Test {
protected:
    // Each test plays in a data folder of its own below the build folder.
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root_ = std::filesystem::path(HF_TEST_OUTPUT) / info->test_suite_name() / info->name();
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_);
    }
    void TearDown() override {
        game_.reset();
        engine::ProcessState::ResetAll();
    }

    // Boots (a restart when a game runs: it quits first, as closing the app does) and plays until
    // the level is up and the loading screen has had its time.
    void Start(unsigned seed = 9) {
        if (game_) game_->Quit();
        game_.reset();
        engine::ProcessState::ResetAll();
        // The authored data starts a new game guided; a test plays guided only when it asks.
        Brightwell::HarborFalcon::TutorialController::OverrideSkipTutorials(!guided_);
        app::AppOptions o;
        o.headless = true;
        o.seed = seed;
        o.dataDir = (root_ / "data").string();
        o.assetsDir = HF_SOURCE_DATA;
        Configure(o);
        game_ = std::make_unique<app::GameApp>(o);
        game_->World().SetClock(clock_);
        ASSERT_TRUE(game_->Boot());
        // The automatic sea parcel would cover the screen every interval of a long test; only a
        // test that asks for it gets it (the kit's interval is read a few frames after boot).
        if (!automaticSeaParcel)
            if (auto* kit = dynamic_cast<kits::AndroidKitStandIn*>(&engine::AndroidHost::Current()))
                kit->SetConfigValue("zdcp", "86400");
        game_->RunHeadless(60 * 30, [] { return Brightwell::HarborFalcon::LevelController::IsLevelLoaded(); });
        ASSERT_TRUE(Brightwell::HarborFalcon::LevelController::IsLevelLoaded());
        game_->RunHeadless(60 * 2);
        ASSERT_NE(Brightwell::HarborFalcon::PlayerBehavior::Instance(), nullptr);
        ASSERT_NE(Brightwell::FloatingJoystick::Instance(), nullptr);
    }

    // A test's own options (remote variables, a kit file) before the game is made.
    virtual void Configure(app::AppOptions&) {}
    // Whether the sea-parcel offer opens itself at the kit's interval, as in the game.
    bool automaticSeaParcel = false;

    engine::World& World() { return game_->World(); }
    virtual void Frames(int n) { game_->RunHeadless(n); }
    // Plays frame by frame until `done` holds or `frames` ran out; whether it holds.
    template <class F>
    bool Until(F done, int frames) {
        for (int i = 0; i < frames && !done(); ++i) Frames(1);
        return done();
    }

    // Gains experience a little each frame, as play does, until the dock's level lock opens or
    // `steps` gains have been made; each level reached on the way opens the new-level panel,
    // which is closed with a tap, and the camera flies to what the level opened. Says whether
    // the dock opened.
    bool GainExperienceToOpen(const Brightwell::HarborFalcon::PierBehavior& dock, int steps) {
        using Brightwell::HarborFalcon::ExperienceController;
        const auto open = [&dock] { return ExperienceController::IsItemUnlocked(dock.DockLockedByXpType()); };
        const auto frames = [this](int n) { Frames(n); };
        for (int i = 0; i < steps && !open(); ++i) {
            ExperienceController::GainXPPoints(5);
            Frames(1);
            if (!test_support::LevelIsDue()) continue;
            // A level is due: its stars land, the panel opens and is closed, the camera flies.
            if (!test_support::ClaimNewLevelPanel(frames)) return open();
            for (int f = 0; f < 60 * 4 && !open(); ++f) Frames(1);
        }
        return open();
    }

    // Experience a little at a time, as play brings it, until `level`; each level's panel is
    // claimed with a tap on the way. Says whether the level was reached.
    bool GainLevel(std::int32_t level, int steps = 3000) {
        using Brightwell::HarborFalcon::ExperienceController;
        for (int i = 0; i < steps && ExperienceController::CurrentLevel() < level; ++i) {
            ExperienceController::GainXPPoints(5);
            Frames(1);
            if (test_support::LevelIsDue() && !ClaimNewLevelPanel()) return false;
        }
        return ExperienceController::CurrentLevel() >= level;
    }

    // Closes the open new-level panel with a tap on its claim button (see ClaimNewLevelPanel).
    bool ClaimNewLevelPanel(int maxFrames = 60 * 8) {
        return test_support::ClaimNewLevelPanel([this](int n) { Frames(n); }, maxFrames);
    }

    // What a person does after a purchase that reached a level: waits for the new-level panel,
    // taps its claim button, and so on while another level is due. False when a due level opened
    // no panel.
    bool ClaimLevelUps() {
        for (int levels = 0; levels < 5 && test_support::LevelIsDue(); ++levels)
            if (!ClaimNewLevelPanel()) return false;
        return true;
    }

    static float GroundDistance(engine::Vector3 target) {
        const engine::Vector3 to = target - Brightwell::HarborFalcon::PlayerBehavior::Position();
        return engine::Vector2{to.x, to.z}.Magnitude();
    }

    // Where a person heads for the target: straight at it, or, while something solid stands in
    // the way, at the next corner of the way round it.
    static engine::Vector3 NextTurn(engine::Vector3 target) {
        const engine::Vector3 from = Brightwell::HarborFalcon::PlayerBehavior::Position();
        engine::NavMeshPath path;
        if (!engine::NavMesh::CalculatePath(from, target, engine::NavAreas::AllAreas, path)) return target;
        for (size_t i = 1; i + 1 < path.corners.size(); ++i) {
            const engine::Vector3 to = path.corners[i] - from;
            if (engine::Vector2{to.x, to.z}.Magnitude() > 0.2f) return path.corners[i];
        }
        return target;
    }

    // A thumb goes down in the lower screen and leans towards the target (the camera looks along
    // +z, so screen up is world +z), round what stands in the way, gently on the last steps so
    // the player does not overshoot, then lifts once the player stands on it.
    void WalkTo(engine::Vector3 target, int maxFrames = 60 * 20) {
        const engine::Vector2 thumb{engine::Screen::Width() * 0.5f, engine::Screen::Height() * 0.3f};
        engine::Input::InjectPointerDown(thumb);
        Frames(1);
        for (int frames = 0; GroundDistance(target) > 0.4f && frames < maxFrames; ++frames) {
            const engine::Vector3 to = NextTurn(target) - Brightwell::HarborFalcon::PlayerBehavior::Position();
            const float lean = GroundDistance(target) > 1.5f ? 120.0f : 30.0f;
            engine::Input::InjectPointerMove(thumb + engine::Vector2{to.x, to.z}.Normalized() * lean);
            Frames(1);
        }
        engine::Input::InjectPointerUp(thumb);
        Frames(1);
        ASSERT_LE(GroundDistance(target), 0.6f) << "the player never reached " << target.x << ", " << target.z;
    }

    // A finger's tap in the middle of a button.
    void Tap(engine::Button* button) {
        ASSERT_NE(button, nullptr);
        TapRect(button->GetComponent<engine::RectTransform>());
    }
    // A finger's tap in the middle of what the rectangle draws (a toggle, a tab).
    void TapRect(engine::RectTransform* rect) {
        ASSERT_NE(rect, nullptr);
        // Where it is drawn: layout groups place their children when the screen is laid out.
        engine::UISystem::UpdateLayout(World());
        const engine::Rect r = rect->ScreenRect();
        ASSERT_GT(r.width, 0);
        const engine::Vector2 centre{r.x + r.width / 2, r.y + r.height / 2};
        engine::Input::InjectPointerDown(centre);
        Frames(1);
        engine::Input::InjectPointerUp(centre);
        Frames(1);
    }

    // A finger's tap in the middle of a button drawn in the world (an offer's panel).
    void TapWorld(engine::Button* button) {
        ASSERT_NE(button, nullptr);
        engine::Camera* cam = engine::Camera::Main();
        ASSERT_NE(cam, nullptr);
        // The middle of the button as drawn (its rectangle's corners in the world).
        engine::Vector3 corners[4];
        button->GetComponent<engine::RectTransform>()->GetWorldCorners(corners);
        const engine::Vector3 p = cam->WorldToScreenPoint((corners[0] + corners[2]) * 0.5f);
        engine::Input::InjectPointerDown({p.x, p.y});
        Frames(1);
        engine::Input::InjectPointerUp({p.x, p.y});
        Frames(1);
    }

    std::unique_ptr<app::GameApp> game_;
    std::filesystem::path root_;
    // A start as a new player gets it, with the dock tutorials (off: every tutorial is skipped).
    bool guided_ = false;
    // The wall clock of every start. By default it stands still, so a restart comes back at the
    // instant the game was closed however long the machine took to boot it (a slow sanitizer
    // build would otherwise earn offline income between two starts); a test that needs time to
    // pass moves its own clock.
    std::shared_ptr<engine::WallClock> clock_ = std::make_shared<engine::FixedWallClock>(1'700'000'000'000);
};

}  // namespace test_support
