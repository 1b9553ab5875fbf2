// Layouts of the calculation's work tables, the load-order key and the
// column layout of the document item tables.
#include "calc/work_tables.h"
#include "platform/inifile.h"
#include "support.h"

using namespace tov;
using namespace tov::test;

TEST_F(AppFixture, WorkTablesAreCreatedWithTheirColumns) {
    TForm1& f = start();
    // Each pair gives a work table and the column count it must have right after start; the loop
    // below prints the grid's name when a count differs.
    const std::vector<std::pair<StringGrid*, int>> counts = {
        {&f.CargoList, 29},        {&f.CargoListTemp, 29},           {&f.StringGrid3, 17},
        {&f.StringGrid4, 15},      {&f.StringGrid5, 13},             {&f.StringBestlist, 13},
        {&f.StringGrid12, 38},     {&f.StringLoadedList, 9},         {&f.StringLoadedListDetails, 29},
        {&f.StringGridCIcargoList, 7}, {&f.StringGridPKcargoList, 6}, {&f.StringCalSum, 2},
        {&f.StringToploadd, 1},    {&f.StringLoadCargoList, 2},      {&f.StringCargoInputList, 12}};
    for (const auto& [grid, n] : counts) EXPECT_EQ(grid->colCount(), n) << grid->name();
    EXPECT_EQ(f.CargoList.rowCount(), 0);

    // Row 0 of the placed blocks names the repeated cargo columns.
    ASSERT_EQ(f.StringGrid12.rowCount(), 1);
    // Columns 12 to 36 of the caption row hold their own index followed by one space, so 12 reads
    // "12 ". Columns 0 to 11 stay empty.
    for (int n = 12; n <= 36; ++n) EXPECT_EQ(f.StringGrid12.cells(n, 0), std::to_string(n) + " ");
    for (int n = 0; n <= 11; ++n) EXPECT_EQ(f.StringGrid12.cells(n, 0), "");

    EXPECT_EQ(f.StringCargoInputList.column(0).header, "");
    EXPECT_EQ(f.StringCargoInputList.column(1).header, "          Cargo ID ");
    EXPECT_EQ(f.StringCargoInputList.column(4).header, "  Qty.");
    EXPECT_EQ(f.StringCargoInputList.column(11).header, " % Weight");
    // Column 2 of the cargo input list starts 295 wide.
    EXPECT_EQ(f.StringCargoInputList.column(2).width, 295);
    EXPECT_EQ(f.StringLoadedList.column(3).header, "     Qty.");
    EXPECT_EQ(f.StringLoadedList.column(8).header, "    Value ()");
}

TEST(WorkTables, LoadOrderKey) {
    using worktables::loadOrderKey;
    using worktables::loadOrderKeyText;
    // X is followed by Y padded to six digits and then Z padded to six. Trailing zeros are
    // dropped, so 12000, "000500" and "000000" give "12000.0005".
    EXPECT_EQ(loadOrderKeyText(12000, 500, 0), "12000.0005");
    // "12000" "000000" "000700": Z lands in the twelfth decimal.
    EXPECT_EQ(loadOrderKeyText(12000, 0, 700), "12000.0000000007");
    // Y's digits come before Z's, so any nonzero Y outweighs a Z of 700.
    EXPECT_LT(loadOrderKey(12000, 0, 700), loadOrderKey(12000, 500, 0));
    // A six-digit Y cannot carry into X, so the key orders by X first.
    EXPECT_LT(loadOrderKey(11999, 999999, 0), loadOrderKey(12000, 0, 0));
    // With every part zero, the text is a bare "0" without a decimal point.
    EXPECT_EQ(loadOrderKeyText(0, 0, 0), "0");
    // The number the calculation orders by is the value of the stored text.
    EXPECT_EQ(strToFloat(loadOrderKeyText(590, 12345, 678)), loadOrderKey(590, 12345, 678));
}

TEST(WorkTables, HundredthsRoundHalfToEven) {
    struct Case {
        double value;
        int hundredths;
    };
    // Halves go to the even neighbour: 0.125 gives 12.5 and rounds to 12, 0.375 gives 37.5 and
    // rounds to 38. The negative case mirrors the positive one.
    for (const Case& c : {Case{590, 59000}, Case{0.125, 12}, Case{0.375, 38}, Case{23.4, 2340}, Case{-0.125, -12}})
        EXPECT_EQ(worktables::toHundredths(c.value), c.hundredths) << c.value;
}

TEST_F(AppFixture, DocumentColumnWidths) {
    TForm1& f = start();
    f.ClearNewShipment.click();
    StringGrid& ci = f.StringGridCIcargoList;
    const double w = ci.width();
    // After a new shipment the widths are percentages of the grid width: column 0 takes 40 percent
    // and column 6 takes 15 percent.
    EXPECT_DOUBLE_EQ(ci.column(0).width, 40.0 / 100.0 * w);
    EXPECT_DOUBLE_EQ(ci.column(6).width, 15.0 / 100.0 * w);

    // All widths 0: the columns share the width equally.
    for (int k = 1; k <= 7; ++k) f.SpinIVn(k).setValue(0);
    for (int c = 0; c < 7; ++c) EXPECT_DOUBLE_EQ(ci.column(c).width, w / 7) << c;
    for (int k = 1; k <= 6; ++k) f.SpinPKn(k).setValue(0);
    for (int c = 0; c < 6; ++c)
        EXPECT_DOUBLE_EQ(f.StringGridPKcargoList.column(c).width, f.StringGridPKcargoList.width() / 6) << c;

    // A caption edit rewrites the caption row.
    f.RepCIcargon(2).setText("Tariff");
    // Caption editors are numbered from 1 and grid columns from 0, so editor 2 writes column 1.
    EXPECT_EQ(ci.cells(1, 0), "Tariff");
}

TEST_F(AppFixture, SaveColumnLayoutForNewShipments) {
    TForm1& f = start();
    f.ClearNewShipment.click();
    f.RepCIcargon(1).setText("Goods");
    f.SpinPKn(6).setValue(20);
    // A declined confirmation writes nothing to the settings file.
    dialogs.answers = {false};
    f.SaveDefLayout.click();
    EXPECT_FALSE(IniFile(settingsPath().string()).valueExists("data", "RepClCargo01"));

    dialogs.answers = {true};
    f.SaveDefLayout.click();
    EXPECT_EQ(dialogs.questions().back(), "Please confirm to save column layout for new shipment ?");
    IniFile ini(settingsPath().string());
    EXPECT_EQ(ini.readString("data", "RepClCargo01", "?"), "Goods");
    // Untouched values such as the 15 of SpinIV07 are saved as well, next to the edited ones.
    EXPECT_EQ(ini.readString("data", "SpinIV07", "?"), "15");
    EXPECT_EQ(ini.readString("data", "RepPKCargo04", "?"), "N.W.");
    EXPECT_EQ(ini.readString("data", "SpinPK06", "?"), "20");

    // The next new shipment starts with it.
    f.RepCIcargon(1).setText("x");
    // Clearing loads the saved layout, so the "x" is replaced with "Goods".
    f.ClearNewShipment.click();
    EXPECT_EQ(f.RepCIcargon(1).text(), "Goods");
    EXPECT_EQ(f.SpinPKn(6).value(), 20);
}
