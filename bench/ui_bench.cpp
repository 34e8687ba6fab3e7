// Interface canvas: laying out and building the draw list of 500 elements, each a sliced panel
// with a text in Chinese and Latin (1000 graphics), on a 1080 x 1920 screen. Reported as ms per
// frame; the budget is a small share of a 16.7 ms frame (target: <= 1.5 ms in steady state).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIDrawList.h"
#include "engine/ui/UISystem.h"

namespace {

using namespace engine;

constexpr int kElements = 500;

struct Scene {
    Scene() {
        Screen::SetSize(1080, 1920);
        GameObject* canvas = world.CreateGameObject("Canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<GraphicRaycaster>();
        auto* scaler = canvas->AddComponent<CanvasScaler>();
        scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
        scaler->SetReferenceResolution({1080, 1920});
        GameObject* grid = world.CreateGameObject("Grid", canvas->GetTransform());
        auto* gr = grid->AddComponent<RectTransform>();
        gr->SetAnchors({0, 0}, {1, 1});
        gr->SetSizeDelta({0, 0});
        auto* layout = grid->AddComponent<GridLayoutGroup>();
        layout->SetCellSize({104, 72});
        layout->SetSpacing({4, 4});
        layout->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
        layout->SetConstraintCount(10);
        for (int i = 0; i < kElements; ++i) {
            GameObject* cell = world.CreateGameObject("Cell", grid->GetTransform());
            cell->AddComponent<RectTransform>();
            auto* image = cell->AddComponent<Image>();
            image->SetSprite("RoundedRect");
            image->SetType(Image::Type::Sliced);
            image->SetColor({0.2f, 0.4f, 0.8f, 1});
            GameObject* label = world.CreateGameObject("Label", cell->GetTransform());
            auto* lr = label->AddComponent<RectTransform>();
            lr->SetAnchors({0, 0}, {1, 1});
            lr->SetSizeDelta({-8, -8});
            Text* t = label->AddComponent<Text>();
            t->SetFontSize(20);
            t->SetAlignment(TextAnchor::MiddleCenter);
            t->SetText(fmt::format("金币 {}", i * 37));
            texts.push_back(t);
        }
        UISystem::BuildDrawList(world, list);  // every glyph rasterised once
    }
    ~Scene() { Screen::Reset(); }
    World world;
    UIDrawList list;
    std::vector<Text*> texts;
};

void PerFrame(benchmark::State& state, const UIDrawList& list) {
    // Rate-inverted: seconds per (iterations / 1000), i.e. milliseconds per frame.
    state.counters["ms_per_frame"] = benchmark::Counter(static_cast<double>(state.iterations()) / 1000.0,
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["triangles"] = static_cast<double>(list.TriangleCount());
    state.counters["draws"] = static_cast<double>(list.commands.size());
}

// Nothing changed since the last frame: layout pass, geometry and glyph lookups.
void BM_UICanvasFrame(benchmark::State& state) {
    Scene s;
    for (auto _ : state) {
        UISystem::BuildDrawList(s.world, s.list);
        benchmark::DoNotOptimize(s.list.vertices.data());
    }
    PerFrame(state, s.list);
}
BENCHMARK(BM_UICanvasFrame)->Unit(benchmark::kMillisecond);

// Every text changes every frame (counters ticking): lines are laid out again.
void BM_UICanvasFrameAllTextsChanging(benchmark::State& state) {
    Scene s;
    int frame = 0;
    std::vector<std::string> a, b;
    for (int i = 0; i < kElements; ++i) {
        a.push_back(fmt::format("金币 {}", i * 37 + 1));
        b.push_back(fmt::format("金币 {}", i * 37 + 2));
    }
    for (auto _ : state) {
        const auto& next = (++frame & 1) ? a : b;
        for (int i = 0; i < kElements; ++i) s.texts[static_cast<size_t>(i)]->SetText(next[static_cast<size_t>(i)]);
        UISystem::BuildDrawList(s.world, s.list);
        benchmark::DoNotOptimize(s.list.vertices.data());
    }
    PerFrame(state, s.list);
}
BENCHMARK(BM_UICanvasFrameAllTextsChanging)->Unit(benchmark::kMillisecond);

// One pointer hit test over the same canvas (the event system does one per pointer event).
void BM_UIRaycast(benchmark::State& state) {
    Scene s;
    std::vector<RaycastResult> hits;
    for (auto _ : state) {
        UISystem::Raycast(s.world, {540, 960}, hits);
        benchmark::DoNotOptimize(hits.data());
    }
}
BENCHMARK(BM_UIRaycast)->Unit(benchmark::kMicrosecond);

}  // namespace
