/*
 * Checks which sprite renderer the debug pointer colours: the one assigned to its field, or
 * failing that the one on its own object, or none at all.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/core/ColorPointerDebug.h"

using namespace Brightwell;

TEST(ColorPointerDebugTest, TintsTheAuthoredSpriteElseItsOwn) {
    engine::World world;
    engine::GameObject* marker = world.CreateGameObject("Marker");
    auto* own = marker->AddComponent<engine::SpriteRenderer>();
    engine::GameObject* other = world.CreateGameObject("Other");
    auto* authored = other->AddComponent<engine::SpriteRenderer>();

    auto* pointer = marker->AddComponent<ColorPointerDebug>();
    pointer->SetColor(engine::Color{1, 0, 0, 1});
    EXPECT_EQ(own->GetColor(), (engine::Color{1, 0, 0, 1}));

    // Assigned after a first tint, so the choice has to follow the field's current value and not
    // an earlier result.
    pointer->spriteRenderer = authored;
    pointer->SetColor(engine::Color{0, 0, 1, 1});
    EXPECT_EQ(authored->GetColor(), (engine::Color{0, 0, 1, 1}));
    // Still red from the first call: an assigned sprite replaces the pointer's own, the two are
    // not tinted together.
    EXPECT_EQ(own->GetColor(), (engine::Color{1, 0, 0, 1}));

    // Without any sprite it does nothing.
    world.CreateGameObject("Bare")->AddComponent<ColorPointerDebug>()->SetColor(engine::Color{0, 1, 0, 1});
}
