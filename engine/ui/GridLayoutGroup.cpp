/*
 * Works out a grid's columns and rows and places each child in its cell. GridSize turns the child
 * count, the constraint and the current width into a grid; PreferredSize measures that grid and
 * ApplyLayout walks the children through it. In Flexible mode the row count follows the current
 * width, so the width has to be settled before the height is asked for.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine {

void GridLayoutGroup::GridSize(int count, int& columns, int& rows) const {
    columns = rows = 0;
    if (count <= 0) return;
    int n = std::max(1, constraintCount_);
    switch (constraint_) {
        case Constraint::FixedColumnCount:
            // Seven children with n = 3 give 3 columns and 3 rows; two children give 2 columns and
            // 1 row.
            columns = std::min(n, count);
            rows = (count + n - 1) / n;
            return;
        case Constraint::FixedRowCount:
            rows = std::min(n, count);
            columns = (count + n - 1) / n;
            return;
        case Constraint::Flexible: break;
    }
    float width = OwnSize(0) - static_cast<float>(padding_.Horizontal());
    float step = cellSize_.x + spacing_.x;
    // The last cell has no spacing after it, so one is added to the width: 320 with cells of 100
    // and spacing 10 gives 330 / 110 = 3. The 0.001 absorbs rounding when the cells fit exactly.
    int fit = step > 0 ? static_cast<int>(std::floor((width + spacing_.x + 0.001f) / step)) : count;
    columns = std::clamp(fit, 1, count);
    rows = (count + columns - 1) / columns;
}

float GridLayoutGroup::PreferredSize(int axis) const {
    int count = static_cast<int>(LayoutChildren().size());
    int columns = 0, rows = 0;
    GridSize(count, columns, rows);
    if (axis == 0) {
        int c = constraint_ == Constraint::Flexible ? count : columns;  // unconstrained: one row wide
        return static_cast<float>(padding_.Horizontal()) + (c > 0 ? c * cellSize_.x + (c - 1) * spacing_.x : 0.0f);
    }
    return static_cast<float>(padding_.Vertical()) + (rows > 0 ? rows * cellSize_.y + (rows - 1) * spacing_.y : 0.0f);
}

void GridLayoutGroup::ApplyLayout() {
    std::vector<RectTransform*> children = LayoutChildren();
    int count = static_cast<int>(children.size());
    // Without children columns and rows would be 0, and the divisions below need them to be at
    // least 1.
    if (count == 0) return;
    int columns = 0, rows = 0;
    GridSize(count, columns, rows);
    float blockW = columns * cellSize_.x + (columns - 1) * spacing_.x;
    float blockH = rows * cellSize_.y + (rows - 1) * spacing_.y;
    float startX = StartOffset(0, blockW, OwnSize(0));
    float startY = StartOffset(1, blockH, OwnSize(1));
    bool fromRight = startCorner_ == Corner::UpperRight || startCorner_ == Corner::LowerRight;
    bool fromBottom = startCorner_ == Corner::LowerLeft || startCorner_ == Corner::LowerRight;
    for (int i = 0; i < count; ++i) {
        // Filling by rows with 3 columns, child 4 goes to column 1, row 1; starting from the
        // right, column 0 becomes 2.
        int col = startAxis_ == Axis::Horizontal ? i % columns : i / rows;
        int row = startAxis_ == Axis::Horizontal ? i / columns : i % rows;
        if (fromRight) col = columns - 1 - col;
        if (fromBottom) row = rows - 1 - row;
        SetChildAlongAxis(*children[static_cast<size_t>(i)], 0, startX + col * (cellSize_.x + spacing_.x), cellSize_.x);
        SetChildAlongAxis(*children[static_cast<size_t>(i)], 1, startY + row * (cellSize_.y + spacing_.y), cellSize_.y);
    }
}

}  // namespace engine
