#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace Brightwell {

// The purchase messages canvas: created with the purchase stub, never shown in this edition.
class IAPCanvas final : public engine::Component {
public:
    engine::Ref<engine::GameObject> messagePanel;
    engine::Ref<engine::GameObject> loadingPanel;
    engine::Ref<engine::GameObject> errorText;

    template <class V>
    void Fields(V& v) {
        v("messagePanel", messagePanel);
        v("loadingPanel", loadingPanel);
        v("errorText", errorText);
    }
};

}  // namespace Brightwell
