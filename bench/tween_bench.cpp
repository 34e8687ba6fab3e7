// Tween runner: the cost of one Update pass per running DoFloat case. Target: <= 30 ns.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/World.h"
#include "framework/tween/Tween.h"

namespace {

constexpr int kTweens = 10000;

struct Runner {
    Runner() {
        Brightwell::Tween::ResetState();
        tween = world.CreateGameObject("Initialiser")->AddComponent<Brightwell::Tween>();
        tween->Init(kTweens, 30, 0, false);
        for (int i = 0; i < kTweens; ++i)
            // Long enough never to complete inside the run.
            Brightwell::Tween::DoFloat(0, 1, 1e9f, [this](float v) {
                sink += v;
            })->SetEasing(static_cast<Brightwell::Ease::Type>(i % 31));
        world.Step(0.016f);  // Starts, first pass
    }
    ~Runner() { Brightwell::Tween::ResetState(); }
    engine::World world;
    Brightwell::Tween* tween = nullptr;
    float sink = 0;
};

void PerTween(benchmark::State& state) {
    state.counters["ns_per_tween"] = benchmark::Counter(static_cast<double>(state.iterations()) * kTweens,
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The runner's Update pass alone (called the way the world calls it).
void BM_TweenUpdatePass(benchmark::State& state) {
    Runner r;
    for (auto _ : state) r.tween->Update();
    benchmark::DoNotOptimize(r.sink);
    PerTween(state);
}
BENCHMARK(BM_TweenUpdatePass)->Unit(benchmark::kMicrosecond);

// A whole world frame with the same cases, for scale.
void BM_TweenWorldFrame(benchmark::State& state) {
    Runner r;
    for (auto _ : state) r.world.Step(0.016f);
    benchmark::DoNotOptimize(r.sink);
    PerTween(state);
}
BENCHMARK(BM_TweenWorldFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
