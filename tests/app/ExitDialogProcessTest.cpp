// The real executable left through the exit dialog: the back key, a tap on "退出游戏", and the
// process ends by the normal quit path with status 0 after the game was saved; the next start
// of the same data folder goes on from there.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <span>
#include <string>

#include "framework/save/SaveFileCodec.h"
#include "game/session/GameRegistry.h"
#include "tests/app/GameProcess.h"
#include "tests/support/TestFolder.h"

namespace {

namespace fs = std::filesystem;
using test_support::GameProcess;
using test_support::GameRun;

std::optional<float> GameTimeIn(const fs::path& file) {
    const std::string bytes = test_support::ReadTestFile(file);
    Brightwell::SaveDecodeResult d =
        Brightwell::SaveFileCodec::Decode(std::as_bytes(std::span(bytes.data(), bytes.size())));
    if (!d.ok()) return std::nullopt;
    return d.save->gameTime;
}

TEST(ExitDialogProcess, ConfirmingTheExitDialogEndsTheGameSavedAndTheNextStartGoesOn) {
    Brightwell::HarborFalcon::RegisterGame();  // the game's record types, to read its saves
    const fs::path root = test_support::FreshTestFolder("process", true);
    const fs::path data = root / "data";
    fs::create_directories(data);
    // The back button once the port is up, then a tap on the dialog's exit button: on the
    // 540 x 960 headless screen it sits at (175, 445) from the bottom left (the interface is
    // laid out for 1080 x 1920 at half scale). The recording would go on for 20 s more.
    test_support::WriteTestFile(root, "exit.replay",
                                "harbor-falcon-input 1 540 960\nseed 5\nlength 1800\n"
                                "360 back down\n362 back up\n420 down 175 445\n422 up 175 445\n");

    GameProcess game({"--headless", "--replay", (root / "exit.replay").string(), "--data-dir", data.string()});
    ASSERT_TRUE(game.Started());
    const GameRun run = game.Wait();
    ASSERT_TRUE(run.exited) << run.output;
    EXPECT_EQ(run.exitCode, 0) << run.output;
    const size_t confirmed = run.output.find("退出游戏");
    const size_t saved = run.output.find("[Save Controller]: Game is saved!", confirmed);
    const size_t quit = run.output.find("Quit requested by the game: applicationExit");
    ASSERT_NE(confirmed, std::string::npos) << run.output;
    ASSERT_NE(quit, std::string::npos) << "the exit button did not end the game\n" << run.output;
    ASSERT_NE(saved, std::string::npos) << run.output;
    EXPECT_LT(saved, quit) << "the game was not saved before the kit was asked to end it";
    EXPECT_FALSE(run.Contains("frames=1800")) << "the run played the recording out instead of ending";
    const std::optional<float> first = GameTimeIn(data / "save");
    ASSERT_TRUE(first);
    EXPECT_GT(*first, 3.0f);  // the port ran until the back key; the dialog holds the clock

    GameProcess next({"--headless", "--frames", "240", "--seed", "5", "--data-dir", data.string()});
    ASSERT_TRUE(next.Started());
    const GameRun again = next.Wait();
    EXPECT_TRUE(again.exited && again.exitCode == 0) << again.output;
    EXPECT_FALSE(again.Contains("cannot be read")) << again.output;
    const std::optional<float> after = GameTimeIn(data / "save");
    ASSERT_TRUE(after);
    EXPECT_GT(*after, *first) << "the next start began a fresh game";
}

}  // namespace
