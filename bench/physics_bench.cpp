// The trigger pass over a port-sized scene: 2,000 colliders on ~200 x 200 units, a few hundred
// of them characters with bodies walking about, the rest static zones (buying points, stack
// areas, a few big areas). Target: well under 0.5 ms per fixed step.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace {

using namespace engine;

constexpr int kColliders = 2000;
constexpr int kMovers = 300;
constexpr float kHalfSize = 100.0f;

class Rng {
public:
    explicit Rng(uint32_t seed) : s_(seed) {}
    float Range(float lo, float hi) {
        s_ = s_ * 1664525u + 1013904223u;
        return lo + (hi - lo) * static_cast<float>(s_ >> 8) / static_cast<float>(1u << 24);
    }

private:
    uint32_t s_;
};

// What a zone or a worker does with its events in the game: a little bookkeeping.
class Listener : public Component {
public:
    int inside = 0;
    int64_t stays = 0;
    void OnTriggerEnter(Collider*) override { ++inside; }
    void OnTriggerStay(Collider*) override { ++stays; }
    void OnTriggerExit(Collider*) override { --inside; }
};

struct Walker {
    Transform* transform;
    Vector3 velocity;
};

struct Port {
    World world;
    std::vector<Walker> walkers;
    Rng rng{2024};

    Port() {
        // A few big areas (quay, sea edge, warehouse floor) and many small zones, some of them
        // turned and some grouped under a parent like a prefab would be.
        const int statics = kColliders - kMovers;
        for (int i = 0; i < statics; ++i) {
            Vector3 pos{rng.Range(-kHalfSize, kHalfSize), 0, rng.Range(-kHalfSize, kHalfSize)};
            Transform* parent = nullptr;
            if (i % 4 == 0) {
                GameObject* group = world.CreateGameObject("group");
                group->GetTransform()->SetPosition(pos);
                group->GetTransform()->SetEulerAngles({0, rng.Range(0, 360), 0});
                parent = group->GetTransform();
            }
            GameObject* g = world.CreateGameObject("zone", parent);
            g->GetTransform()->SetPosition(pos + Vector3{rng.Range(-1, 1), 0, rng.Range(-1, 1)});
            if (i < 4) {
                auto* box = g->AddComponent<BoxCollider>();
                box->size = {40, 4, 40};
            } else if (i % 5 == 0) {
                g->AddComponent<SphereCollider>()->radius = rng.Range(0.5f, 2.0f);
            } else {
                auto* box = g->AddComponent<BoxCollider>();
                box->size = {rng.Range(1, 5), 2, rng.Range(1, 5)};
                if (i % 3 == 0) g->GetTransform()->SetEulerAngles({0, rng.Range(0, 90), 0});
            }
            g->AddComponent<Listener>();
        }
        // Characters: half spread over the port, half in the busy area by the buying points.
        for (int i = 0; i < kMovers; ++i) {
            const float spread = i % 2 ? kHalfSize : 25.0f;
            GameObject* g = world.CreateGameObject("worker");
            g->GetTransform()->SetPosition({rng.Range(-spread, spread), 0, rng.Range(-spread, spread)});
            auto* cap = g->AddComponent<CapsuleCollider>();
            cap->radius = 0.4f;
            cap->height = 1.8f;
            g->AddComponent<Rigidbody>();
            g->AddComponent<Listener>();
            walkers.push_back({g->GetTransform(), {rng.Range(-4, 4), 0, rng.Range(-4, 4)}});
        }
        world.Step(0.02f);
    }

    // Every `stride`-th character takes a step; the others stand where they are.
    void Walk(size_t stride = 1) {
        for (size_t i = 0; i < walkers.size(); i += stride) {
            Walker& w = walkers[i];
            Vector3 p = w.transform->LocalPosition() + w.velocity * 0.02f;
            if (p.x < -kHalfSize || p.x > kHalfSize) w.velocity.x = -w.velocity.x;
            if (p.z < -kHalfSize || p.z > kHalfSize) w.velocity.z = -w.velocity.z;
            w.transform->SetLocalPosition(p);
        }
    }
};

void BM_TriggerPass(benchmark::State& state) {
    Port port;
    PhysicsWorld& pw = PhysicsWorld::For(port.world);
    pw.SetCellSize(static_cast<float>(state.range(0)));
    double overlaps = 0, candidates = 0;
    for (auto _ : state) {
        port.Walk();
        pw.Step();
        overlaps += static_cast<double>(pw.LastStats().overlaps);
        candidates += static_cast<double>(pw.LastStats().candidates);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["per_step"] = benchmark::Counter(n, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["overlaps"] = overlaps / n;
    state.counters["candidates"] = candidates / n;
}
BENCHMARK(BM_TriggerPass)->Arg(2)->Arg(4)->Arg(8)->Unit(benchmark::kMicrosecond);

// The same port as the game mostly has it: the zones stand still and only one character in ten
// walks, so nearly every collider keeps its shape from the step before.
void BM_TriggerPassMostlyAtRest(benchmark::State& state) {
    Port port;
    PhysicsWorld& pw = PhysicsWorld::For(port.world);
    for (auto _ : state) {
        port.Walk(10);
        pw.Step();
        benchmark::DoNotOptimize(pw.LastStats().overlaps);
    }
    state.counters["per_step"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TriggerPassMostlyAtRest)->Unit(benchmark::kMicrosecond);

// A whole frame of the same scene: the fixed step, its trigger pass, and the rest of the frame.
void BM_FrameWithTriggers(benchmark::State& state) {
    Port port;
    for (auto _ : state) {
        port.Walk();
        port.world.Step(0.02f);
    }
    state.counters["per_frame"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameWithTriggers)->Unit(benchmark::kMicrosecond);

// A placement check as the game makes it: a small turned box against the whole port.
void BM_OverlapBox(benchmark::State& state) {
    Port port;
    Rng rng(7);
    size_t hits = 0;
    for (auto _ : state) {
        Vector3 c{rng.Range(-kHalfSize, kHalfSize), 0, rng.Range(-kHalfSize, kHalfSize)};
        hits += Physics::OverlapBox(c, {1.5f, 1, 1.5f}, Quaternion::Euler(0, 30, 0)).size();
    }
    benchmark::DoNotOptimize(hits);
}
BENCHMARK(BM_OverlapBox)->Unit(benchmark::kMicrosecond);

}  // namespace
