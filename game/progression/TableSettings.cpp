/*
 * Fills and looks up imported text grids. InitTable sizes the grid, SetCellValue fills it, and
 * ParseData then hands the whole table to its target.
 */
#include "game/progression/TableSettings.h"

#include <algorithm>
#include <utility>

#include "game/progression/ISpreadsheetParse.h"

namespace Brightwell::HarborFalcon {

void TableSettings::InitTable() {
    // Clamped before the cast, as a negative count would become an enormous unsigned size.
    const auto rows = static_cast<std::size_t>(std::max(rowsAmount, 0));
    const auto columns = static_cast<std::size_t>(std::max(columnsAmount, 0));
    dataRows.assign(rows, std::vector<std::string>(columns));
}

bool TableSettings::SetCellValue(std::int32_t row, std::int32_t col, std::string value) {
    // Checked against the grid itself, not rowsAmount, so changing the amounts has no effect until
    // InitTable runs again.
    if (row < 0 || col < 0 || static_cast<std::size_t>(row) >= dataRows.size()) return false;
    std::vector<std::string>& cells = dataRows[static_cast<std::size_t>(row)];
    if (static_cast<std::size_t>(col) >= cells.size()) return false;
    cells[static_cast<std::size_t>(col)] = std::move(value);
    return true;
}

void TableSettings::ParseData() {
    // The cast yields null for a missing target as well as for one that reads no tables.
    if (auto* reader = dynamic_cast<ISpreadsheetParse*>(targetObject.Get())) reader->ParseSpreadsheetData(*this);
}

TableSettings* TablesDatabase::GetTableSettings(const std::string& tableKey) {
    const auto it =
        std::find_if(tables.begin(), tables.end(), [&](const TableSettings& t) { return t.tableKey == tableKey; });
    // Points into `tables`, so adding or removing tables can invalidate it.
    return it == tables.end() ? nullptr : &*it;
}

}  // namespace Brightwell::HarborFalcon
