#pragma once

// Drawing the interface in tests: a screen-space canvas on a 540 x 960 screen, its draw list, and
// how much of the screen the list covers.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UIDrawList.h"
#include "engine/ui/UISystem.h"

namespace ui_test {

// Area covered by the list's triangles, in screen pixels.
inline float CoveredArea(const engine::UIDrawList& list) {
    double area = 0;
    for (std::size_t i = 0; i + 2 < list.indices.size(); i += 3) {
        const engine::UIVertex& a = list.vertices[list.indices[i]];
        const engine::UIVertex& b = list.vertices[list.indices[i + 1]];
        const engine::UIVertex& c = list.vertices[list.indices[i + 2]];
        area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5;
    }
    return static_cast<float>(area);
}

// The canvas object is "Canvas"; a test puts its widgets below it.
class CanvasTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Screen::SetSize(540, 960);
        canvas = world.CreateGameObject("Canvas");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>();
    }
    void TearDown() override { engine::Screen::Reset(); }
    const engine::UIDrawList& Build() {
        engine::UISystem::BuildDrawList(world, list);
        return list;
    }

    engine::World world;
    engine::GameObject* canvas = nullptr;
    engine::UIDrawList list;
};

}  // namespace ui_test
