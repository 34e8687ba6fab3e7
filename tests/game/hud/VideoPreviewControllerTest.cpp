/*
 * Builds video players and preview cases in code, hands them to a VideoPreviewController and
 * checks what happens to the players and what the lookups return. Initialise makes the
 * controller's cases reachable through the static GetPreview, by name or by hash, so it has to run
 * before a lookup can succeed. Activate, DisposeTexture and Disable work on a single case and need
 * no controller. The static state is reset around each test.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/hud/VideoPreviewController.h"

namespace {

using engine::LogCapture;

class VideoPreviewControllerTest : public ::testing::Test {
protected:
    VideoPreviewControllerTest() { VideoPreviewController::ResetState(); }
    ~VideoPreviewControllerTest() override { VideoPreviewController::ResetState(); }

    // Each player sits on its own object, so hiding one leaves the others as they were.
    VideoPlayer* Player(const char* name) {
        engine::GameObject* g = world.CreateGameObject(name);
        return g->AddComponent<VideoPlayer>();
    }
    // The case refers to the player without owning it; the world does. Null is accepted for a case
    // that has no video.
    VideoPreviewCase Case(const char* name, bool active, VideoPlayer* player) {
        VideoPreviewCase c;
        c.name = name;
        c.isActive = active;
        c.videoPlayer = player;
        return c;
    }

    engine::World world;
};

TEST_F(VideoPreviewControllerTest, InitialisePreparesAndHidesActiveVideosAndFindsEveryCaseByNameOrHash) {
    VideoPlayer* seagull = Player("SeagullVideo");
    VideoPlayer* pirate = Player("PirateVideo");
    auto* controller = world.CreateGameObject("Previews")->AddComponent<VideoPreviewController>();
    // One active and one inactive case, so a single Initialise shows both treatments side by side.
    controller->previews = {Case("Seagull", true, seagull), Case("Pirate", false, pirate)};
    controller->Initialise();

    EXPECT_TRUE(seagull->IsPrepared());
    EXPECT_FALSE(seagull->GetGameObject()->ActiveSelf());
    // A preview without a video never touches its player: the screens show its still picture.
    EXPECT_FALSE(pirate->IsPrepared());
    EXPECT_TRUE(pirate->GetGameObject()->ActiveSelf());

    // The result points at the element inside previews itself, not at a copy. Resizing that vector
    // after Initialise would leave such pointers dangling.
    EXPECT_EQ(VideoPreviewController::GetPreview("Seagull"), &controller->previews[0]);
    EXPECT_EQ(VideoPreviewController::GetPreview(VideoPreviewController::GetHash("Pirate")), &controller->previews[1]);
}

TEST_F(VideoPreviewControllerTest, OnlyAnActiveCaseShowsPlaysAndReleasesItsVideo) {
    struct Row {
        bool active;
        bool shownAfterActivate;
        bool playing;
    };
    for (const Row& row : {Row{true, true, true}, Row{false, false, false}}) {
        VideoPlayer* player = Player("Video");
        // Hidden beforehand, as Initialise leaves an active case's player, so a visible object
        // afterwards can only be the work of Activate.
        player->GetGameObject()->SetActive(false);
        VideoPreviewCase preview = Case("Hoverboard", row.active, player);
        preview.Activate();
        EXPECT_EQ(player->GetGameObject()->ActiveSelf(), row.shownAfterActivate) << row.active;
        EXPECT_EQ(player->IsPlaying(), row.playing) << row.active;
        preview.DisposeTexture();
        EXPECT_FALSE(player->HasTexture());
        EXPECT_FALSE(player->IsPlaying());
        // In the active row the object was shown by Activate and has to be hidden again; in the
        // inactive row it was hidden from the start and must stay so.
        preview.Disable();
        EXPECT_FALSE(player->GetGameObject()->ActiveSelf());
    }
}

// No controller exists here, so both lookups miss. A miss returns null and logs the key that was
// asked for; the caller has to handle the null.
TEST_F(VideoPreviewControllerTest, AMissingPreviewIsSaidWithItsNameOrHash) {
    LogCapture log;
    EXPECT_EQ(VideoPreviewController::GetPreview("Dolphin"), nullptr);
    EXPECT_EQ(VideoPreviewController::GetPreview(42), nullptr);
    EXPECT_TRUE(log.Contains("[Video Previws]: Preview with name Dolphin is missing!"));
    EXPECT_TRUE(log.Contains("[Video Previws]: Preview with hash 42 is missing!"));
}

// On a repeated name the later case is reported and left out of the lookup, so GetPreview keeps
// returning element 0. Neither case has a player, which Initialise accepts for inactive ones.
TEST_F(VideoPreviewControllerTest, ASecondPreviewOfOneNameIsSaidAndTheFirstKept) {
    LogCapture log;
    auto* controller = world.CreateGameObject("Previews")->AddComponent<VideoPreviewController>();
    controller->previews = {Case("Seagull", false, nullptr), Case("Seagull", false, nullptr)};
    controller->Initialise();
    EXPECT_TRUE(log.ContainsSubstring("Preview with name Seagull is registered twice"));
    EXPECT_EQ(VideoPreviewController::GetPreview("Seagull"), &controller->previews[0]);
}

}  // namespace
