#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/reflect/AssetRef.h"
#include "engine/reflect/DataAsset.h"

namespace Brightwell::HarborFalcon {

// One imported spreadsheet table: a named grid of text cells and the data asset that reads it.
// An authoring aid; nothing in the running game imports tables.
class TableSettings {
public:
    std::string tableKey;
    std::int32_t rowsAmount = 0;
    std::int32_t columnsAmount = 0;
    engine::AssetRef<engine::DataAsset> targetObject;
    std::vector<std::vector<std::string>> dataRows;

    const std::string& TableKey() const { return tableKey; }
    std::int32_t RowsAmount() const { return rowsAmount; }
    std::int32_t ColumnsAmount() const { return columnsAmount; }
    engine::DataAsset* TargetObject() const { return targetObject.Get(); }
    const std::vector<std::vector<std::string>>& DataRows() const { return dataRows; }

    // rowsAmount rows of columnsAmount empty cells; earlier cells are gone. A negative size
    // counts as 0.
    void InitTable();
    // False, and nothing changed, for a cell outside the grid.
    bool SetCellValue(std::int32_t row, std::int32_t col, std::string value);
    // Hands the table to its target when the target reads tables; otherwise nothing.
    void ParseData();

    template <class V>
    void Fields(V& v) {
        v("tableKey", tableKey);
        v("rowsAmount", rowsAmount);
        v("columnsAmount", columnsAmount);
        v("targetObject", targetObject);
        v("dataRows", dataRows);
    }
};

// The imported tables by name.
class TablesDatabase final : public engine::DataAsset {
public:
    std::vector<TableSettings> tables;

    // The first table of that exact key, or null.
    TableSettings* GetTableSettings(const std::string& tableKey);

    template <class V>
    void Fields(V& v) {
        v("tables", tables);
    }
};

}  // namespace Brightwell::HarborFalcon
