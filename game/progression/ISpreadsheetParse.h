#pragma once

namespace Brightwell::HarborFalcon {

class TableSettings;

// A data asset that can fill itself from an imported spreadsheet table.
class ISpreadsheetParse {
public:
    virtual ~ISpreadsheetParse() = default;
    virtual void ParseSpreadsheetData(TableSettings& table) = 0;
};

}  // namespace Brightwell::HarborFalcon
