// The item-flight kernel (lerp along the ground plus a bezier hop) on 10,000 items, run as a plain
// loop, through ParallelFor in inline mode, and on the pool per index and per batch range. Tells
// whether spreading a frame's flights over the pool pays for the scheduling.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <vector>

#include "engine/jobs/Jobs.h"

namespace {

constexpr int kItems = 10000;

// Plain arrays, as jobs require: inputs are read, each index writes only its own output slots.
struct Flights {
    std::vector<float> fromX, fromY, fromZ, toX, toY, toZ, height, duration, elapsed;
    std::vector<float> outX, outY, outZ, outScale;

    explicit Flights(int n) {
        auto fill = [n](std::vector<float>& v, float base, float step) {
            v.resize(static_cast<std::size_t>(n));
            for (int i = 0; i < n; ++i) v[static_cast<std::size_t>(i)] = base + step * static_cast<float>(i % 97);
        };
        fill(fromX, -3.0f, 0.05f);
        fill(fromY, 0.0f, 0.01f);
        fill(fromZ, 2.0f, -0.03f);
        fill(toX, 4.0f, -0.02f);
        fill(toY, 1.0f, 0.02f);
        fill(toZ, -5.0f, 0.04f);
        fill(height, 1.5f, 0.01f);
        fill(duration, 0.4f, 0.005f);
        fill(elapsed, 0.0f, 0.006f);
        for (auto* v : {&outX, &outY, &outZ, &outScale}) v->assign(static_cast<std::size_t>(n), 0.0f);
    }

    void Step(int i) {
        const auto k = static_cast<std::size_t>(i);
        float t = duration[k] > 0.0f ? elapsed[k] / duration[k] : 1.0f;
        t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
        const float u = 1.0f - t;
        // Quadratic bezier whose control point sits above the midpoint.
        const float cx = 0.5f * (fromX[k] + toX[k]);
        const float cy = 0.5f * (fromY[k] + toY[k]) + height[k];
        const float cz = 0.5f * (fromZ[k] + toZ[k]);
        const float a = u * u, b = 2.0f * u * t, c = t * t;
        outX[k] = a * fromX[k] + b * cx + c * toX[k];
        outY[k] = a * fromY[k] + b * cy + c * toY[k];
        outZ[k] = a * fromZ[k] + b * cz + c * toZ[k];
        // The item shrinks into the stack it lands on.
        outScale[k] = 1.0f + (0.6f - 1.0f) * t;
    }
};

// workers 0 is the default pool size (one per hardware thread but the caller's).
void EnsurePool(int workers = 0) {
    const int wanted = workers > 0 ? workers : engine::Jobs::DefaultWorkerCount();
    if (!engine::Jobs::IsInitialized() || engine::Jobs::WorkerCount() != wanted) engine::Jobs::Init(wanted);
}

void Finish(benchmark::State& state, Flights& f) {
    state.SetItemsProcessed(state.iterations() * kItems);
    state.counters["workers"] = engine::Jobs::IsInline() ? 0 : engine::Jobs::WorkerCount();
    benchmark::DoNotOptimize(f.outX.data());
}

void BM_FlightLoop(benchmark::State& state) {
    Flights f(kItems);
    for (auto _ : state) {
        for (int i = 0; i < kItems; ++i) f.Step(i);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kItems);
}
BENCHMARK(BM_FlightLoop);

void BM_FlightInline(benchmark::State& state) {
    EnsurePool();
    engine::Jobs::SetInline(true);
    Flights f(kItems);
    const int batch = static_cast<int>(state.range(0));
    for (auto _ : state) {
        engine::Jobs::ParallelFor(kItems, batch, [&f](int i) { f.Step(i); }).Complete();
        benchmark::ClobberMemory();
    }
    Finish(state, f);
    engine::Jobs::SetInline(false);
}
BENCHMARK(BM_FlightInline)->ArgName("batch")->Arg(256);

void BM_FlightParallelFor(benchmark::State& state) {
    EnsurePool();
    engine::Jobs::SetInline(false);
    Flights f(kItems);
    const int batch = static_cast<int>(state.range(0));
    for (auto _ : state) {
        engine::Jobs::ParallelFor(kItems, batch, [&f](int i) { f.Step(i); }).Complete();
        benchmark::ClobberMemory();
    }
    Finish(state, f);
}
BENCHMARK(BM_FlightParallelFor)->ArgName("batch")->Arg(64)->Arg(256)->Arg(1024)->UseRealTime();

void BM_FlightParallelForRange(benchmark::State& state) {
    EnsurePool(static_cast<int>(state.range(1)));
    engine::Jobs::SetInline(false);
    Flights f(kItems);
    const int batch = static_cast<int>(state.range(0));
    for (auto _ : state) {
        engine::Jobs::ParallelForRange(kItems, batch, [&f](int begin, int end) {
            for (int i = begin; i < end; ++i) f.Step(i);
        }).Complete();
        benchmark::ClobberMemory();
    }
    Finish(state, f);
}
// Second argument: pool size. Small pools show whether a few warm workers beat the whole machine.
BENCHMARK(BM_FlightParallelForRange)
    ->ArgNames({"batch", "workers"})
    ->Args({64, 0})
    ->Args({256, 0})
    ->Args({1024, 0})
    ->Args({1024, 1})
    ->Args({1024, 3})
    ->UseRealTime();

}  // namespace
