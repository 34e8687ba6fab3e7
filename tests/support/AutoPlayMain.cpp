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
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/GameApp.h"
#include "engine/core/Log.h"
#include "game/port/HarborBehavior.h"
#include "game/port/LevelController.h"
#include "game/port/PierUnlockZone.h"
#include "game/progression/ExperienceController.h"
#include "game/progression/LockedByXpIndicatorTravel.h"
#include "tests/support/AutoPlayGoals.h"
#include "tests/support/AutoPlayer.h"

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
    app::GameApp game(options);
    if (!game.Boot()) {
        std::fprintf(stderr, "%s: the game did not boot\n", argv[0]);
        return 1;
    }
    test_support::AutoPlayer player(game);
    if (trace) player.SetTrace([](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); });
    // The second world's first dock costs 42,000 before it earns (its worker's two stages and
    // its container, cheapest first): saved up before the travel.
    if (goal == "world2") player.SetPurseToTravel(46'000);
    const auto limit = static_cast<std::int64_t>(minutes * 60 * 60);
    const bool met =
        player.PlayUntil(goal == "travel" ? test_support::TravelPointOpen : test_support::SecondWorldTrading, limit);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    for (const auto& m : player.Milestones())
        std::printf("%8.1fs  %s\n", static_cast<double>(m.frame) * app::kFrameDelta, m.what.c_str());
    std::printf(
        "goal %s %s after %.1f simulated minutes in %.1f s of wall time (%d stages bought, %d loads, %d pages)\n",
        goal.c_str(), met ? "met" : "NOT met", static_cast<double>(player.Frames()) * app::kFrameDelta / 60, wall,
        player.StagesBought(), player.LoadsCarried(), player.PagesAnswered());
    if (!met) {
        using namespace Brightwell::HarborFalcon;
        std::printf("stopped while %s\n", player.Doing().c_str());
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
    std::printf("%d decisions\n", player.Decisions());
    game.Quit();
    std::puts(game.Summary("autoplay").c_str());
    return met ? 0 : 1;
}
