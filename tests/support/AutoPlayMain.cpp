// The automatic player on the command line (tools/autoplay builds and runs it): a fresh game on
// the authored data, played headless by the automatic player until the goal is met, printing
// each milestone with its frame and, at the end, the game's summary line with its state checksum.
//
//   harbor_falcon_autoplay [--goal travel|world2] [--minutes M] [--seed N] [--data-dir DIR]
//                          [--assets DIR] [--trace]
//
// Goals: "travel", the first world's travel point opens; "world2" (default), the player
// travels and opens the second world's first dock to trade. Exit status 0 when the goal was
// met, 1 when the simulated minutes ran out first, 2 for a bad command line. --trace prints
// every decision of the player on the standard error.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/GameApp.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Time.h"
#include "game/port/HarborBehavior.h"
#include "game/port/LevelController.h"
#include "game/port/PierUnlockZone.h"
#include "game/progression/ExperienceController.h"
#include "game/progression/LockedByXpIndicatorTravel.h"
#include "game/tutorials/TutorialController.h"
#include "tests/support/AutoPlayGoals.h"
#include "tests/support/AutoPlayer.h"

namespace {

// The play's wall clock: a fixed moment to start with, then the simulated time, so that the same
// seed plays the same game whatever the real time (timers, the offline income of a restart).
class PlayClock final : public engine::WallClock {
public:
    explicit PlayClock(std::function<std::int64_t()> frames) : frames_(std::move(frames)) {}
    std::int64_t UtcNowMs() const override { return kStart + frames_() * 1000 / 60; }
    std::int32_t LocalOffsetSeconds(std::int64_t) const override { return 0; }

private:
    static constexpr std::int64_t kStart = 1'700'000'000'000;
    std::function<std::int64_t()> frames_;
};

}  // namespace

int main(int argc, char** argv) {
    std::string goal = "world2";
    bool trace = false;
    double minutes = 180;
    app::AppOptions options;
    options.headless = true;
    options.seed = 1;
    options.assetsDir = HF_DEFAULT_ASSETS;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--goal" && hasValue) goal = argv[++i];
        else if (arg == "--minutes" && hasValue) minutes = std::atof(argv[++i]);
        else if (arg == "--seed" && hasValue)
            options.seed = static_cast<std::uint32_t>(std::strtoul(argv[++i], nullptr, 10));
        else if (arg == "--data-dir" && hasValue) options.dataDir = argv[++i];
        else if (arg == "--assets" && hasValue) options.assetsDir = argv[++i];
        else if (arg == "--trace") trace = true;
        else {
            std::fprintf(
                stderr,
                "usage: %s [--goal travel|world2] [--minutes M] [--seed N] [--data-dir DIR] [--assets DIR] [--trace]\n",
                argv[0]);
            return 2;
        }
    }
    if (goal != "travel" && goal != "world2") {
        std::fprintf(stderr, "%s: unknown goal '%s'\n", argv[0], goal.c_str());
        return 2;
    }
    if (!options.dataDir) {
        options.dataDir =
            (std::filesystem::temp_directory_path() / ("hf-autoplay-" + std::to_string(::getpid()))).string();
        std::filesystem::remove_all(*options.dataDir);
    }
    engine::Log::SetConsoleEnabled(std::getenv("HF_AUTOPLAY_LOG") != nullptr);

    const auto start = std::chrono::steady_clock::now();
    const auto limit = static_cast<std::int64_t>(minutes * 60 * 60);
    const auto goalMet = goal == "travel" ? test_support::TravelPointOpen : test_support::SecondWorldTrading;
    std::unique_ptr<app::GameApp> game;
    std::unique_ptr<test_support::AutoPlayer> player;
    std::vector<test_support::AutoPlayer::Milestone> told;
    std::int64_t played = 0;
    int stages = 0, loads = 0, pages = 0, decisions = 0;
    // Closes the session's game, keeping what its player told.
    const auto clock = std::make_shared<PlayClock>([&] { return played + (player ? player->Frames() : 0); });
    const auto close = [&] {
        for (const auto& m : player->Milestones()) told.push_back({played + m.frame, m.what});
        played += player->Frames();
        stages += player->StagesBought();
        loads += player->LoadsCarried();
        pages += player->PagesAnswered();
        decisions += player->Decisions();
        player.reset();
        game->Quit();
    };
    const auto open = [&] {
        if (game) {
            game.reset();
            engine::ProcessState::ResetAll();  // a new start is a new process
        }
        // The player reads no guide banners: it plays as one who has had the lessons, which the
        // end-to-end tests of the lessons play on their own.
        Brightwell::HarborFalcon::TutorialController::OverrideSkipTutorials(true);
        game = std::make_unique<app::GameApp>(options);
        game->World().SetClock(clock);
        if (!game->Boot()) return false;
        player = std::make_unique<test_support::AutoPlayer>(*game);
        if (trace) player->SetTrace([](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); });
        // The second world's first dock costs 42,000 before it earns (its worker's two stages
        // and its container, cheapest first): saved up before the travel.
        if (goal == "world2") player->SetPurseToTravel(46'000);
        return true;
    };
    if (!open()) {
        std::fprintf(stderr, "%s: the game did not boot\n", argv[0]);
        return 1;
    }
    bool met = player->PlayUntil([&] { return goalMet() || test_support::TravelWaitsForARestart(); }, limit);
    if (met && !goalMet()) {
        // The finished world shows its travel point from the next start: closed and opened again.
        close();
        told.push_back({played, "the game closed and opened again"});
        if (!open()) {
            std::fprintf(stderr, "%s: the game did not boot again\n", argv[0]);
            return 1;
        }
        met = player->PlayUntil(goalMet, limit - played);
    }
    const std::int64_t frames = played + player->Frames();
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const std::string doing = player->Doing();
    close();
    for (const auto& m : told)
        std::printf("%8.1fs  %s\n", static_cast<double>(m.frame) * app::kFrameDelta, m.what.c_str());
    std::printf(
        "goal %s %s after %.1f simulated minutes in %.1f s of wall time (%d stages bought, %d loads, %d pages)\n",
        goal.c_str(), met ? "met" : "NOT met", static_cast<double>(frames) * app::kFrameDelta / 60, wall, stages, loads,
        pages);
    if (!met) {
        using namespace Brightwell::HarborFalcon;
        std::printf("stopped while %s\n", doing.c_str());
        // Where the way on stands: the travel lock, its sign and the pad that leads on.
        HarborBehavior* harbor = LevelController::Harbor();
        const PierUnlockZone* pad = harbor ? harbor->pierUnlockZone.Get() : nullptr;
        const auto* sign = harbor ? harbor->nextWorldTravelPoint.Get() : nullptr;
        std::printf("world %d, level %d, travel lock %s, travel sign %s, pad %s\n", LevelController::LevelNumber(),
                    ExperienceController::CurrentLevel(),
                    ExperienceController::IsItemUnlocked(LockedByXPItem::Level2) ? "open" : "closed",
                    sign && sign->GetGameObject()->ActiveInHierarchy() ? "shown" : "hidden",
                    pad && pad->IsArmed() ? "armed" : "not armed");
    }
    std::printf("%d decisions\n", decisions);
    std::puts(game->Summary("autoplay").c_str());
    return met ? 0 : 1;
}
