// The real game killed (SIGKILL) at the moments that cost most: at every step of a save write,
// right after a damaged save was restored from the backup and before or after the backup is
// written back. Once progress was saved, no start after such a kill may begin a fresh game.
// The game stops itself at the chosen moment (HARBOR_FALCON_STOP_AT) and the test kills it
// there, so the kill lands exactly on the moment, every run.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "framework/save/SaveFileCodec.h"
#include "game/session/GameRegistry.h"
#include "tests/app/GameProcess.h"
#include "tests/support/TestFolder.h"

namespace fs = std::filesystem;
using test_support::GameProcess;
using test_support::GameRun;

namespace {

// Long enough for the level to be up (the save is loaded with the game scene) and a few
// seconds of play.
constexpr int kShortRun = 240;

class SaveSurvival : public ::testing::Test {
protected:
    void SetUp() override {
        Brightwell::HarborFalcon::RegisterGame();  // the game's record types, to read its saves
        data_ = test_support::FreshTestFolder("process", true) / "data";
        fs::create_directories(data_);
    }

    std::vector<std::string> Args(int frames) const {
        return {"--headless", "--frames", std::to_string(frames), "--seed", "5", "--data-dir", data_.string()};
    }

    // A whole run that ends the normal way (and saves as it ends).
    GameRun Play(int frames) {
        GameProcess game(Args(frames));
        EXPECT_TRUE(game.Started());
        GameRun run = game.Wait();
        EXPECT_TRUE(run.exited && run.exitCode == 0) << run.output;
        return run;
    }

    // A run that stops itself at `moment` and is killed there.
    GameRun KillAt(const std::string& moment, int frames = kShortRun) {
        GameProcess game(Args(frames), {std::string(app::kStopAtEnvVar) + "=" + moment});
        EXPECT_TRUE(game.Started());
        EXPECT_TRUE(game.WaitForOutput("[Test hook]: stopped at " + moment)) << game.Output();
        GameRun run = game.Kill();
        EXPECT_TRUE(run.killed) << run.output;
        return run;
    }

    // The play time a save file holds: it only grows over the runs of one game, so a value
    // below an earlier one is a fresh start.
    std::optional<float> GameTimeIn(const char* name) const {
        const std::string bytes = test_support::ReadTestFile(data_ / name);
        Brightwell::SaveDecodeResult d =
            Brightwell::SaveFileCodec::Decode(std::as_bytes(std::span(bytes.data(), bytes.size())));
        if (!d.ok()) return std::nullopt;
        return d.save->gameTime;
    }

    fs::path data_;
};

TEST_F(SaveSurvival, AGameKilledDuringTheWriteOrRightAfterARestoreNeverStartsFresh) {
    // Ten seconds of play, saved as the run ends: a short run after a fresh start could never
    // reach that.
    Play(600);
    std::optional<float> saved = GameTimeIn("save");
    ASSERT_TRUE(saved);
    ASSERT_GT(*saved, 5.0f);

    // Killed at each step of the write that ends a run.
    for (const char* step : {"TempWritten", "TempSynced", "BackupKept", "Renamed", "FolderSynced"}) {
        SCOPED_TRACE(step);
        KillAt(std::string("write:") + step);
        const GameRun next = Play(kShortRun);
        EXPECT_FALSE(next.Contains("cannot be read")) << next.output;
        const std::optional<float> now = GameTimeIn("save");
        ASSERT_TRUE(now);
        EXPECT_GE(*now, *saved) << "a fresh game after a kill at " << step;
        saved = now;
    }

    // "save" damaged, as a crash of the disk would leave it: the start restores "save.bak" and
    // is killed before the write-back, in the middle of it, once it is done, and once the level
    // is up (the reproduction that lost the game before).
    for (const char* moment : {"restored", "write:TempWritten", "write:Renamed", "level-loaded"}) {
        SCOPED_TRACE(moment);
        const std::optional<float> backup = GameTimeIn("save.bak");
        ASSERT_TRUE(backup);
        const std::string whole = test_support::ReadTestFile(data_ / "save");
        std::ofstream(data_ / "save", std::ios::binary | std::ios::trunc) << whole.substr(0, 100);

        const GameRun killed = KillAt(moment);
        EXPECT_TRUE(killed.Contains("[Save Controller]: Save is restored from")) << killed.output;

        const GameRun next = Play(kShortRun);
        const std::optional<float> after = GameTimeIn("save");
        ASSERT_TRUE(after) << next.output;
        EXPECT_GE(*after, *backup) << "a fresh game after a kill at " << moment;
        // The write after that rotates what was loaded into the backup: still the old progress.
        Play(kShortRun);
        const std::optional<float> rotated = GameTimeIn("save.bak");
        ASSERT_TRUE(rotated);
        EXPECT_GE(*rotated, *backup);
    }
}

}  // namespace
