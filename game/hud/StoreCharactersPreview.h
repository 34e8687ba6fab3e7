#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

// Shows the shop's character previews one at a time, half a second each, so each can be
// captured on its own.
class StoreCharactersPreview final : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> previews;
    bool isProceeding = false;

    template <class V>
    void Fields(V& v) {
        v("previews", previews);
    }

    // Ignored while a run is under way.
    void TakeScreenshots();
    // A run cut short (the page closed) gives the pictures back and may start again.
    void OnDisable() override;

private:
    engine::Routine Run();
    void ShowOnly(engine::GameObject* shown);
    void Restore();
    std::vector<bool> before_;
};
