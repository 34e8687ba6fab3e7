#include "game/hud/StoreCharactersPreview.h"

void StoreCharactersPreview::TakeScreenshots() {
    if (isProceeding) return;
    isProceeding = true;
    StartRoutine(Run());
}

void StoreCharactersPreview::ShowOnly(engine::GameObject* shown) {
    for (const auto& ref : previews)
        if (engine::GameObject* g = ref.Get()) g->SetActive(g == shown);
}

engine::Routine StoreCharactersPreview::Run() {
    // The previews are the shop's own pictures: each goes back as it was once the run is over.
    before_.clear();
    for (const auto& ref : previews) before_.push_back(ref.Get() && ref.Get()->ActiveSelf());
    ShowOnly(nullptr);
    co_await engine::Wait::NextFrame();
    for (const auto& ref : previews) {
        if (engine::GameObject* g = ref.Get()) {
            ShowOnly(g);
            co_await engine::Wait::Seconds(0.5);
        }
    }
    co_await engine::Wait::NextFrame();
    Restore();
}

void StoreCharactersPreview::Restore() {
    for (std::size_t i = 0; i < previews.size() && i < before_.size(); ++i)
        if (engine::GameObject* g = previews[i].Get()) g->SetActive(before_[i]);
    isProceeding = false;
}

void StoreCharactersPreview::OnDisable() {
    // Routines stop with their component: without this the run would never end.
    if (isProceeding) Restore();
}
