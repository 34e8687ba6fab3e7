/*
 * Holds the settings of a grid layout and declares the steps that use them. The setters only store
 * values; the grid is worked out from them when sizes are asked for or the layout is applied, with
 * GridSize as the shared step. Fields passes the same settings, after those of the base, to a
 * visitor under fixed names.
 */
#pragma once

#include <cstdint>

#include "engine/core/Math.h"
#include "engine/reflect/EnumNames.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {

// Children in a grid of equal cells, filled row by row (or column by column) from a corner;
// the block of cells sits in the padded area by the child alignment.
class GridLayoutGroup final : public LayoutGroup {
public:
    enum class Corner : int32_t { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
    enum class Axis : int32_t { Horizontal = 0, Vertical = 1 };
    // GridSize reads the constraint count in the two fixed modes only; Flexible fits the columns
    // to the width.
    enum class Constraint : int32_t { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

    Vector2 CellSize() const { return cellSize_; }
    void SetCellSize(Vector2 s) { cellSize_ = s; }
    Vector2 Spacing() const { return spacing_; }
    void SetSpacing(Vector2 s) { spacing_ = s; }
    Corner StartCorner() const { return startCorner_; }
    void SetStartCorner(Corner c) { startCorner_ = c; }
    Axis StartAxis() const { return startAxis_; }
    void SetStartAxis(Axis a) { startAxis_ = a; }
    Constraint GetConstraint() const { return constraint_; }
    void SetConstraint(Constraint c) { constraint_ = c; }
    int ConstraintCount() const { return constraintCount_; }
    // At least 1, since GridSize divides by it. GridSize clamps again because Fields hands over
    // the member without going through this setter.
    void SetConstraintCount(int n) { constraintCount_ = n < 1 ? 1 : n; }

    // Columns and rows for `count` children in the current width.
    void GridSize(int count, int& columns, int& rows) const;

    // The cells have a set size and do not shrink, so the smallest size is the preferred one.
    float MinSize(int axis) const override { return PreferredSize(axis); }
    float PreferredSize(int axis) const override;
    void ApplyLayout() override;

    template <class V>
    void Fields(V& v) {
        LayoutGroup::Fields(v);
        v("cellSize", cellSize_);
        v("spacing", spacing_);
        v("startCorner", startCorner_);
        v("startAxis", startAxis_);
        v("constraint", constraint_);
        v("constraintCount", constraintCount_);
    }

private:
    // Given to each child on both axes by ApplyLayout, whatever size the child itself prefers.
    Vector2 cellSize_{100.0f, 100.0f};
    Vector2 spacing_{};
    Corner startCorner_ = Corner::UpperLeft;
    Axis startAxis_ = Axis::Horizontal;
    Constraint constraint_ = Constraint::Flexible;
    int constraintCount_ = 2;
};

}  // namespace engine

// Pairs each enumerator above with its name; one added to an enum needs its pair here too.
ENGINE_ENUM_NAMES(engine::GridLayoutGroup::Corner, {engine::GridLayoutGroup::Corner::UpperLeft, "UpperLeft"},
                  {engine::GridLayoutGroup::Corner::UpperRight, "UpperRight"},
                  {engine::GridLayoutGroup::Corner::LowerLeft, "LowerLeft"},
                  {engine::GridLayoutGroup::Corner::LowerRight, "LowerRight"})
ENGINE_ENUM_NAMES(engine::GridLayoutGroup::Axis, {engine::GridLayoutGroup::Axis::Horizontal, "Horizontal"},
                  {engine::GridLayoutGroup::Axis::Vertical, "Vertical"})
ENGINE_ENUM_NAMES(engine::GridLayoutGroup::Constraint, {engine::GridLayoutGroup::Constraint::Flexible, "Flexible"},
                  {engine::GridLayoutGroup::Constraint::FixedColumnCount, "FixedColumnCount"},
                  {engine::GridLayoutGroup::Constraint::FixedRowCount, "FixedRowCount"})
