#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/SpriteRenderer.h"

namespace Brightwell {

// Tints a debug marker sprite, so points placed while authoring a scene can be told apart.
class ColorPointerDebug final : public engine::Component {
public:
    // The marker; the object's own sprite when none is authored.
    engine::Ref<engine::SpriteRenderer> spriteRenderer;

    void SetColor(engine::Color color);

    template <class V>
    void Fields(V& v) {
        v("spriteRenderer", spriteRenderer);
    }
};

}  // namespace Brightwell
