/*
 * Tints a sprite, looking one up on the same object while the reference is empty.
 */
#include "framework/core/ColorPointerDebug.h"

#include "engine/core/GameObject.h"

namespace Brightwell {

void ColorPointerDebug::SetColor(engine::Color color) {
    if (!spriteRenderer) spriteRenderer = GetComponent<engine::SpriteRenderer>();
    if (engine::SpriteRenderer* sprite = spriteRenderer.Get()) sprite->SetColor(color);
}

}  // namespace Brightwell
