// Frame dispatch: the cost the world adds per component and update pass, against the floor of
// a plain loop of virtual calls over the same objects.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/World.h"

namespace {

class Spinner : public engine::Component {
public:
    float angle = 0;
    void Update() override { angle += 0.5f; }
};

constexpr int kComponents = 10000;

void BM_WorldUpdatePass(benchmark::State& state) {
    engine::World world;
    std::vector<Spinner*> spinners;
    for (int i = 0; i < kComponents; ++i) spinners.push_back(world.CreateGameObject()->AddComponent<Spinner>());
    world.Step(0.016f);
    for (auto _ : state) {
        world.Step(0.016f);  // one Update pass; no fixed step at this delta most frames
    }
    benchmark::DoNotOptimize(spinners[0]->angle);
    state.counters["ns_per_component"] = benchmark::Counter(static_cast<double>(state.iterations()) * kComponents,
                                                            benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_WorldUpdatePass)->Unit(benchmark::kMicrosecond);

void BM_PlainVirtualLoop(benchmark::State& state) {
    engine::World world;
    std::vector<engine::Component*> comps;
    for (int i = 0; i < kComponents; ++i) comps.push_back(world.CreateGameObject()->AddComponent<Spinner>());
    for (auto _ : state) {
        for (engine::Component* c : comps) c->Update();
        benchmark::ClobberMemory();
    }
    state.counters["ns_per_component"] = benchmark::Counter(static_cast<double>(state.iterations()) * kComponents,
                                                            benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PlainVirtualLoop)->Unit(benchmark::kMicrosecond);

}  // namespace
