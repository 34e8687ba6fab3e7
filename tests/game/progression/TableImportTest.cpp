/*
 * Exercises TableSettings as a string grid that is sized, filled cell by cell and then handed to a
 * target asset, plus key lookup in TablesDatabase. The tests call InitTable before writing cells,
 * since that call sizes the grid from the row and column amounts. ParseData then passes the table
 * to the target only if the target implements ISpreadsheetParse, which ReadingAsset does and
 * PlainAsset does not.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/port/ContainerUpgrade.h"
#include "game/progression/ISpreadsheetParse.h"
#include "game/progression/TableSettings.h"

using namespace Brightwell::HarborFalcon;

namespace {

// A target that remembers what it was handed.
class ReadingAsset final : public engine::DataAsset, public ISpreadsheetParse {
public:
    // Stores one copy of the grid per call, so the size of read counts the calls as well as
    // showing their content.
    void ParseSpreadsheetData(TableSettings& table) override { read.push_back(table.DataRows()); }
    std::vector<std::vector<std::vector<std::string>>> read;
};

class PlainAsset final : public engine::DataAsset {};

TableSettings Table(std::string key, int rows, int columns) {
    TableSettings t;
    t.tableKey = std::move(key);
    t.rowsAmount = rows;
    t.columnsAmount = columns;
    return t;
}

TEST(TableImportTest, InitTableMakesAnEmptyGridAndForgetsEarlierCells) {
    TableSettings t = Table("prices", 3, 4);
    t.InitTable();
    ASSERT_EQ(t.DataRows().size(), 3u);
    for (const auto& row : t.DataRows()) EXPECT_EQ(row, std::vector<std::string>(4));

    EXPECT_TRUE(t.SetCellValue(2, 3, "150"));
    EXPECT_EQ(t.DataRows()[2][3], "150");
    // A second call must blank the cell written above, not just keep a grid of the right size.
    t.InitTable();
    EXPECT_EQ(t.DataRows()[2][3], "");

    t.rowsAmount = -1;
    t.InitTable();
    EXPECT_TRUE(t.DataRows().empty());
}

TEST(TableImportTest, ACellOutsideTheGridIsRefused) {
    TableSettings t = Table("prices", 2, 2);
    t.InitTable();
    struct Case {
        int row, col;
        bool inside;
    };
    // In a 2 by 2 grid the valid indexes are 0 and 1, so 2 is the first one past the end on either
    // axis.
    for (const Case c : {Case{0, 0, true}, Case{1, 1, true}, Case{2, 0, false}, Case{0, 2, false}, Case{-1, 0, false},
                         Case{0, -1, false}}) {
        SCOPED_TRACE(testing::Message() << c.row << "," << c.col);
        EXPECT_EQ(t.SetCellValue(c.row, c.col, "x"), c.inside);
    }
    // Only the two accepted writes show: a refused one neither changes a cell nor grows the grid.
    EXPECT_EQ(t.DataRows(), (std::vector<std::vector<std::string>>{{"x", ""}, {"", "x"}}));
}

TEST(TableImportTest, ParseDataReachesOnlyATargetThatReadsTables) {
    TableSettings t = Table("stages", 1, 2);
    t.InitTable();
    t.SetCellValue(0, 1, "7");
    t.ParseData();  // no target: nothing

    auto reader = std::make_shared<ReadingAsset>();
    t.targetObject = engine::AssetRef<engine::DataAsset>("reader", reader);
    t.ParseData();
    ASSERT_EQ(reader->read.size(), 1u);
    EXPECT_EQ(reader->read[0][0][1], "7");

    // The earlier reader stays alive here, so its unchanged count proves that the replaced target
    // is no longer called.
    t.targetObject = engine::AssetRef<engine::DataAsset>("plain", std::make_shared<PlainAsset>());
    t.ParseData();  // not a reader: nothing, and no failure
    EXPECT_EQ(reader->read.size(), 1u);

    // The station upgrade kinds read tables, with nothing to take from them yet.
    auto containers = std::make_shared<ContainerUpgrade>();
    t.targetObject = engine::AssetRef<engine::DataAsset>("containers", containers);
    t.ParseData();
    EXPECT_TRUE(containers->upgrades.empty());
}

TEST(TableImportTest, TheFirstTableOfAKeyIsFound) {
    TablesDatabase db;
    // The two entries for one key differ in row count, 1 against 3, which reveals which of them
    // the lookup returned.
    db.tables = {Table("boats", 1, 1), Table("stalls", 2, 2), Table("boats", 3, 3)};
    ASSERT_NE(db.GetTableSettings("boats"), nullptr);
    EXPECT_EQ(db.GetTableSettings("boats")->RowsAmount(), 1);
    EXPECT_EQ(db.GetTableSettings("stalls")->RowsAmount(), 2);
    EXPECT_EQ(db.GetTableSettings("Boats"), nullptr);  // exact comparison
    EXPECT_EQ(db.GetTableSettings(""), nullptr);
}

}  // namespace
