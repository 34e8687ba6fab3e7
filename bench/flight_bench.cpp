// Item flights: 10,000 items in the air at once, the way the flight service runs them. The kernel
// alone inline and on the pool (inner batch 4, as the service schedules it), the main thread's
// copy of the poses into the job and of the results back onto the items, and whole frames.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/jobs/Jobs.h"
#include "game/economy/ResourceBehavior.h"
#include "game/economy/ResourcePileFlightBehavior.h"
#include "game/economy/SimpleEntityStorageBehavior.h"

namespace {

using Brightwell::HarborFalcon::ResourceBehavior;
using Brightwell::HarborFalcon::ResourcePileData;
using Brightwell::HarborFalcon::ResourcePileFlightBehavior;
using Brightwell::HarborFalcon::SimpleEntityStorageBehavior;
using Brightwell::HarborFalcon::StorageSlot;
using engine::Quaternion;
using engine::Vector3;

constexpr int kFlights = 10000;
constexpr int kStorages = 100;
// The machine's eight threads: seven workers and the thread that completes the job.
constexpr int kWorkers = 7;

void UsePool(int workers) {
    if (workers <= 0) {
        engine::Jobs::SetInline(true);
        return;
    }
    if (!engine::Jobs::IsInitialized() || engine::Jobs::WorkerCount() != workers) engine::Jobs::Init(workers);
    engine::Jobs::SetInline(false);
}

// The service with its frame steps in reach.
class OpenFlights : public ResourcePileFlightBehavior {
public:
    using ResourcePileFlightBehavior::Advance;
    using ResourcePileFlightBehavior::ApplyResults;
    using ResourcePileFlightBehavior::CompleteJob;
    using ResourcePileFlightBehavior::Gather;
    using ResourcePileFlightBehavior::ScheduleJob;
};

// A scene of storages and items in flight that never land during a run.
struct Scene {
    engine::World world;
    OpenFlights* flights = nullptr;
    std::vector<std::shared_ptr<StorageSlot>> slots;

    Scene() {
        engine::Random::InitState(3);
        flights = world.CreateGameObject("Flights")->AddComponent<OpenFlights>();
        auto data = std::make_shared<ResourcePileData>();
        data->dimensions = {0.4f, 0.3f, 0.4f};
        data->resourceDimensions = {0.4f, 0.3f, 0.4f};
        data->speed = 1e-4f;
        data->key1 = Brightwell::DuoVector3(-1, 1, -1, 1, 2, 1);
        data->key2 = Brightwell::DuoVector3(-0.5f, 0.5f, -0.5f, 0.5f, 1, 0.5f);
        std::vector<SimpleEntityStorageBehavior*> storages;
        for (int s = 0; s < kStorages; ++s) {
            world.BeginBatch();
            engine::GameObject* g = world.CreateGameObject("Storage");
            g->GetTransform()->SetPosition({static_cast<float>(s % 10) * 3, 0, static_cast<float>(s / 10) * 3});
            g->GetTransform()->SetRotation(Quaternion::Euler(0, static_cast<float>(s) * 7, 0));
            auto* storage = g->AddComponent<SimpleEntityStorageBehavior>();
            storage->data = engine::AssetRef<ResourcePileData>("", data);
            world.EndBatch();
            storages.push_back(storage);
        }
        for (int i = 0; i < kFlights; ++i) {
            engine::GameObject* g = world.CreateGameObject("Item");
            const float x = engine::Random::Range(-20.0f, 20.0f);
            const float z = engine::Random::Range(-20.0f, 20.0f);
            g->GetTransform()->SetPosition({x, 0, z});
            g->GetTransform()->SetRotation(Quaternion::Euler(0, engine::Random::Range(0.0f, 360.0f), 0));
            auto slot = std::make_shared<StorageSlot>();
            slot->SetRestPose({0, 0.3f * static_cast<float>(i / kStorages % 10), 0}, Quaternion::Euler(0, 45, 0));
            slot->item = g->AddComponent<ResourceBehavior>();
            // Flights into one storage sit together, as a zone's do.
            flights->Fly(storages[static_cast<size_t>(i / (kFlights / kStorages))], slot);
            slots.push_back(std::move(slot));
        }
        world.Step(1.0f / 60.0f);
    }
};

// The job's input as the copy-in leaves it.
std::vector<ResourcePileFlightBehavior::FlightData> KernelInput() {
    engine::Random::InitState(1);
    std::vector<ResourcePileFlightBehavior::FlightData> in(static_cast<size_t>(kFlights));
    for (auto& d : in) {
        d.key1 = {engine::Random::Range(-1.0f, 1.0f), 1.5f, engine::Random::Range(-1.0f, 1.0f), 0.2f};
        d.key2 = {0.3f, 0.8f, -0.2f, engine::Random::Range(0.3f, 1.2f)};
        d.startPosition = {engine::Random::Range(-20.0f, 20.0f), 0, engine::Random::Range(-20.0f, 20.0f)};
        d.startRotation = Quaternion::Euler(0, engine::Random::Range(0.0f, 360.0f), 0);
        d.storagePosition = {engine::Random::Range(-5.0f, 5.0f), 0, 0};
        d.storageRotation = Quaternion::Euler(0, engine::Random::Range(0.0f, 360.0f), 0);
        d.adjustedLocalPos = {0, 0.9f, 0};
        d.adjustedLocalRotation = Quaternion::Euler(0, 45, 0);
    }
    return in;
}

void BM_FlightKernel(benchmark::State& state) {
    const int workers = static_cast<int>(state.range(0));
    UsePool(workers);
    // batch 0: the range size the service picks for this pool.
    const int batch =
        state.range(1) > 0 ? static_cast<int>(state.range(1)) : ResourcePileFlightBehavior::RangeSize(kFlights);
    const auto in = KernelInput();
    std::vector<ResourcePileFlightBehavior::ResultData> out(in.size());
    const auto* src = in.data();
    auto* dst = out.data();
    for (auto _ : state) {
        engine::Jobs::ParallelForRange(kFlights, batch, [src, dst](int begin, int end) {
            for (int i = begin; i < end; ++i) ResourcePileFlightBehavior::ComputeFlight(src[i], dst[i]);
        }).Complete();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kFlights);
    state.counters["threads"] = workers > 0 ? workers + 1 : 1;
    state.counters["range"] = batch;
    engine::Jobs::SetInline(false);
}
// workers 0: inline on the calling thread. A range of one inner batch (4) shows what the
// claiming costs; 0 is the service's own range size.
BENCHMARK(BM_FlightKernel)
    ->ArgNames({"workers", "batch"})
    ->Args({0, 0})
    ->Args({kWorkers, ResourcePileFlightBehavior::kInnerBatch})
    ->Args({kWorkers, 32})
    ->Args({kWorkers, 0})
    ->UseRealTime();

// The main thread's walk over the flights before the copy: liveness, elapsed time, landings.
void BM_FlightAdvance(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) {
        scene.flights->Advance(1.0f / 60.0f);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kFlights);
}
BENCHMARK(BM_FlightAdvance);

// The main thread's copy in: every flight's poses (its storage's and slot's) into the input.
void BM_FlightCopyIn(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) {
        scene.flights->Gather();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kFlights);
}
BENCHMARK(BM_FlightCopyIn);

// The main thread's copy out: the results onto the items, the notices, the release.
void BM_FlightCopyOut(benchmark::State& state) {
    Scene scene;
    UsePool(kWorkers);
    for (auto _ : state) {
        state.PauseTiming();
        scene.flights->Gather();
        scene.flights->ScheduleJob();
        scene.flights->CompleteJob();
        state.ResumeTiming();
        scene.flights->ApplyResults();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kFlights);
}
BENCHMARK(BM_FlightCopyOut);

// Whole frames of the world: advance, copy in, the job, copy out.
void BM_FlightFrame(benchmark::State& state) {
    const int workers = static_cast<int>(state.range(0));
    Scene scene;
    UsePool(workers);
    for (auto _ : state) scene.world.Step(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * kFlights);
    state.counters["threads"] = workers > 0 ? workers + 1 : 1;
    state.counters["flights"] = scene.flights->Count();
    engine::Jobs::SetInline(false);
}
BENCHMARK(BM_FlightFrame)->ArgName("workers")->Arg(0)->Arg(kWorkers)->UseRealTime();

}  // namespace
