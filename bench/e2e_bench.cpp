// A whole chapter as a player plays it: the route bot takes the second hero
// from the logo through the first chapter's adventures and battle to its
// intermission, headless with seed 1, through the game's own run. Once
// drawing no frame and once drawing every frame; each reports the frames
// played and the time per frame, beside BM_MemcpyFrame of the same run.
#include <benchmark/benchmark.h>

#include <string>

#include "app/game_run.h"
#include "app/options.h"
#include "tests/e2e/route_bot.h"
#include "tests/support/database_start.h"
#include "tests/support/temp_folder.h"

namespace {

using namespace QLN;

// Where the chapter ends: the bot is done when this chapter's intermission opens.
constexpr const char* FirstChapter = "01_C";

// Plays the chapter once; the frames it took, or -1 with `failure` set.
int PlayFirstChapter(int drawEvery, std::string& failure)
{
    Testing::ForgetLoadedNames();
    const Testing::CTempFolder userFolder("e2e-bench");
    RouteOptions route;
    route.route = 'H';
    route.stopAfter = FirstChapter;
    route.screenshotPath = (userFolder.Path() / "stuck.png").string();
    CRouteBot bot(route);

    CommandLine options;
    options.headless = true;
    options.seed = 1;
    options.drawEvery = drawEvery;
    options.userFolder = userFolder.Path().string();
    GameRunHooks hooks = RouteBotHooks(bot);
    int frames = 0;
    hooks.afterFrame = [botAfterFrame = std::move(hooks.afterFrame), &frames](int frame, CGameMain& game) {
        frames = frame;
        botAfterFrame(frame, game);
    };
    if (const int runCode = RunGame(options, std::move(hooks)); runCode != 0) {
        failure = "the game did not run: exit code " + std::to_string(runCode);
        return -1;
    }
    if (bot.ExitCode() != 0) {
        failure = bot.Failure().empty() ? "the game ended before the chapter did" : bot.Failure();
        return -1;
    }
    return frames;
}

void BM_RouteHFirstChapter(benchmark::State& state, int drawEvery)
{
    int frames = 0;
    for (auto _ : state) {
        std::string failure;
        frames = PlayFirstChapter(drawEvery, failure);
        if (frames < 0) {
            state.SkipWithError(failure.c_str());
            return;
        }
    }
    state.counters["frames"] = frames;
    // Shown as time per frame (the unit's prefix: u for microseconds).
    state.counters["per_frame"] = benchmark::Counter(
        static_cast<double>(frames), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK_CAPTURE(BM_RouteHFirstChapter, drawing_none, 0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RouteHFirstChapter, drawing_every_frame, 1)->Unit(benchmark::kMillisecond);

} // namespace
