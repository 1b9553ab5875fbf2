// Cargo lines of the shipment: the input table, the totals, direct input
// and deleting lines, driven as a user would.
#include "support.h"

using namespace tov;
using namespace tov::test;

namespace {

// Holds one cargo line as the texts a user would type. The sizes, the gross weight and the pack go
// straight into cargo-table columns 6 to 9 and 11. The quantity and the price are typed into
// columns 4 and 3 of the input table.
struct Line {
    const char* length;
    const char* width;
    const char* height;
    const char* gw;
    const char* pack;
    const char* qty;
    const char* price;
};

// Adds one sample line by "Direct Input", gives it its sizes in the cargo
// table (what the line editor stores) and types quantity and price.
void addLine(TForm1& f, ScriptedDialogs& dialogs, const Line& l) {
    // DirectInput first asks how many lines to add, and the scripted dialogs answer with the next
    // queued input. Queuing "1" makes the click add exactly one sample line.
    dialogs.inputs.push_back("1");
    f.DirectInput.click();
    // The line just added is the last row, so its index is Totitems - 1. This holds only if the
    // click added one row, which the queued "1" ensures.
    const int r = f.Totitems - 1;
    // The sizes are set in the cargo table directly, without the input table's checks, just as the
    // line editor stores them.
    f.CargoList.setCells(6, r, l.length);
    f.CargoList.setCells(7, r, l.width);
    f.CargoList.setCells(8, r, l.height);
    f.CargoList.setCells(9, r, l.gw);
    f.CargoList.setCells(11, r, l.pack);
    // Quantity and price go through editCell so the input table's validation and totals run. For
    // example, price 2, pack 6 and quantity 10 give a value of 120.00.
    f.StringCargoInputList.editCell(4, r, l.qty);
    f.StringCargoInputList.editCell(3, r, l.price);
}

// Answers the count prompt with n, so one click adds n sample lines (Item-01, Item-02, ...). Each
// has the defaults checked in DirectInputWritesSampleLines: 30 x 20 x 10, gross weight 20 and
// quantity 0.
void addSamples(TForm1& f, ScriptedDialogs& dialogs, int n) {
    dialogs.inputs.push_back(std::to_string(n));
    f.DirectInput.click();
}

}  // namespace

// With a container ID but no cargo lines, a totals run shows zero totals, leaves every line action
// disabled and sets ShipChange.
TEST_F(AppFixture, TotalsOfAnEmptyShipment) {
    TForm1& f = start();
    f.Edit26.setText("40' HC");
    f.UpdateInput.click();
    for (Edit* e : {&f.Edit33, &f.Edit32, &f.Edit43, &f.Edit39, &f.Edit42}) EXPECT_EQ(e->text(), "0.00") << e->name();
    EXPECT_EQ(f.Edit40.text(), "0");
    EXPECT_EQ(f.Edit41.text(), "0");
    for (Control* c : std::initializer_list<Control*>{&f.Button1, &f.Button23, &f.DeleteAll, &f.ShowDet})
        EXPECT_FALSE(c->isEnabled()) << c->name();
    EXPECT_TRUE(f.ShipChange);
}

TEST_F(AppFixture, TotalsTable) {
    struct Case {
        const char* name;
        bool metric;
        std::vector<Line> lines;
        double conL, conW, maxH, wgt;
        // expected
        std::vector<std::vector<std::string>> rows;  // vol/pc, col 7, 8, 9, 10, 11
        std::string edit33, edit32, edit40, edit41, edit42, edit43, edit39;
        bool calculate;
    };
    // Worked metric case: 100 x 50 x 40 cm is 0.2 cbm, and 10 pieces make 2.00 cbm. The container
    // holds 590 x 234 x 238 cm, about 32.86 cbm, so 2/32.86 shows 6.09 %. The weight is 125/30400,
    // shown as 0.41 %. The value is price 2 x pack 6 x quantity 10 = 120.00, and total pieces are
    // 10 x 6 = 60.
    const std::vector<Case> cases = {
        {"metric box",
         true,
         {{"100", "50", "40", "12.5", "6", "10", "2"}},
         590, 234, 238, 30400,
         {{"0.2000", "2.00", "125.00", "120.00", "100.00 %", "100.00 %"}},
         "2.00", "125.00", "10", "60", "120.00", "6.09", "0.41", true},
        {"imperial cube foot, two lines",
         false,
         {{"12", "12", "12", "10", "1", "3", "1.5"}, {"24", "12", "12", "30", "2", "1", "0.25"}},
         120, 90, 86.4, 1000,
         // volumes 3.00 and 2.00 of 5.00; weights 30 and 30 of 60
         {{"1.0000", "3.00", "30.00", "4.50", "60.00 %", "50.00 %"},
          {"2.0000", "2.00", "30.00", "0.50", "40.00 %", "50.00 %"}},
         "5.00", "60.00", "4", "5", "5.00", "0.93", "6.00", true},
        {"zero quantities: shares 0, CALCULATE off",
         true,
         {{"30", "20", "10", "20", "1", "0", "5"}, {"30", "20", "10", "20", "1", "0", "5"}},
         100, 100, 100, 100,
         {{"0.0060", "0.00", "0.00", "0.00", "0.00 %", "0.00 %"}, {"0.0060", "0.00", "0.00", "0.00", "0.00 %", "0.00 %"}},
         "0.00", "0.00", "0", "0", "0.00", "0.00", "0.00", false},
        {"large quantity, pack and price: no overflow",
         true,
         {{"10", "10", "10", "1", "1000", "2000000000", "3"}},
         12000, 12000, 12000, 1200000,
         {{"0.0010", "2,000,000.00", "2,000,000,000.00", "6000000000000.00", "100.00 %", "100.00 %"}},
         "2,000,000.00", "2,000,000,000.00", "2,000,000,000", "2,000,000,000,000", "6,000,000,000,000.00", "115.74",
         "166666.67", true},
    };
    // Imperial case: 12-inch cubes are 1 cu ft each. The container is 120 x 90 x 86.4 in = 540 cu
    // ft, so 5/540 gives 0.93. Large case: pieces are 2e9 x 1000 = 2e12, which passes the 32-bit
    // range. The volume is 2,000,000 cbm against 1,728,000 cbm, giving 115.74.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a new form so lines from the previous case do not add to the
        // totals.
        TForm1& f = restart();
        f.IsCM.setPressed(c.metric);
        f.IsCM.click();
        f.Edit26.setText("C1");
        // Sets the case's container length, width, height and maximum weight. The height is given
        // twice.
        f.input.setContainerNumbers(c.conL, c.conW, c.maxH, c.maxH, c.wgt, 10);
        for (const Line& l : c.lines) addLine(f, dialogs, l);
        for (size_t r = 0; r < c.rows.size(); ++r) {
            const int row = static_cast<int>(r);
            EXPECT_EQ(f.CargoList.cells(10, row), c.rows[r][0]);
            // col - 6 maps columns 7 to 11 onto entries 1 to 5 of the expected row.
            for (int col = 7; col <= 11; ++col)
                EXPECT_EQ(f.StringCargoInputList.cells(col, row), c.rows[r][col - 6]) << "row " << r << " col " << col;
        }
        EXPECT_EQ(f.Edit33.text(), c.edit33);
        EXPECT_EQ(f.Edit32.text(), c.edit32);
        EXPECT_EQ(f.Edit40.text(), c.edit40);
        EXPECT_EQ(f.Edit41.text(), c.edit41);
        EXPECT_EQ(f.Edit42.text(), c.edit42);
        EXPECT_EQ(f.Edit43.text(), c.edit43);
        EXPECT_EQ(f.Edit39.text(), c.edit39);
        // Calculate stays off when every quantity is 0, even with a valid container.
        EXPECT_EQ(f.Button1.isEnabled(), c.calculate);
        EXPECT_TRUE(f.DeleteAll.isEnabled());
    }
}

// Calculate needs both a container ID and a container volume that does not show as "0.00". A blank
// 10 x 10 x 10 container fails the second test, and an empty ID fails the first.
TEST_F(AppFixture, CalculateNeedsContainerIdAndVolume) {
    TForm1& f = start();
    addLine(f, dialogs, {"100", "50", "40", "12.5", "6", "10", "2"});
    // The blank container 10 x 10 x 10 holds "0.00" cbm: not enough.
    f.Edit26.setText("20' STD");
    f.UpdateInput.click();
    EXPECT_EQ(f.Edit29.text(), "0.00");
    EXPECT_FALSE(f.Button1.isEnabled());
    f.Edit26.setText("");
    f.input.setContainerNumbers(590, 234, 238, 238, 30400, 10);
    f.UpdateInput.click();
    EXPECT_FALSE(f.Button1.isEnabled());  // no container ID
    f.Edit26.setText("20' STD");
    f.UpdateInput.click();
    EXPECT_TRUE(f.Button1.isEnabled());
}

TEST_F(AppFixture, InputTableEdits) {
    TForm1& f = start();
    addLine(f, dialogs, {"100", "50", "40", "12.5", "6", "10", "2"});
    StringGrid& g = f.StringCargoInputList;

    // Typed texts are stored as typed.
    g.editCell(3, 0, "12.50");
    // The cargo table stores the price as typed ("12.50", not reformatted). Column 9 shows 12.50 x
    // 6 x 10 = 750.00.
    EXPECT_EQ(f.CargoList.cells(19, 0), "12.50");
    EXPECT_EQ(g.cells(9, 0), "750.00");
    g.editCell(3, 0, "-1.5");  // a negative price is allowed (credit lines)
    EXPECT_EQ(f.CargoList.cells(19, 0), "-1.5");
    EXPECT_EQ(f.Edit42.text(), "-90.00");

    struct Bad {
        int col;
        const char* text;
        const char* message;
    };
    // Each rejected edit shows exactly one message and changes neither the stored price nor the
    // quantity. The shown result stays valid.
    for (const Bad& b : {Bad{3, "abc", "'abc' is not a valid floating point value"},
                         Bad{4, "7.5", "'7.5' is not a valid integer value"},
                         Bad{4, "-3", "'-3' is not a valid quantity"},
                         // Beyond what a shipment file holds.
                         Bad{4, "2147483648", "'2147483648' is not a valid integer value"},
                         Bad{3, "1000000000000.01",
                             "'1000000000000.01' is not a valid unit price "
                             "(-1,000,000,000,000 to 1,000,000,000,000)"},
                         Bad{3, "-2e12",
                             "'-2e12' is not a valid unit price (-1,000,000,000,000 to 1,000,000,000,000)"}}) {
        SCOPED_TRACE(b.text);
        dialogs.clear();
        // Setting the result flags first lets the test see that a rejected edit leaves them set.
        f.LoadOK = true;
        f.ButtonOutput.setVisible(true);
        g.editCell(b.col, 0, b.text);
        EXPECT_EQ(dialogs.messages(), std::vector<std::string>{b.message});
        EXPECT_EQ(f.CargoList.cells(19, 0), "-1.5");
        EXPECT_EQ(f.CargoList.cells(1, 0), "10");
        EXPECT_TRUE(f.LoadOK);
        EXPECT_TRUE(f.ButtonOutput.isVisible());
        // The bad text stays in the cell until a totals run rewrites the row from the cargo table.
        EXPECT_EQ(g.cells(b.col, 0), b.text);  // until the next totals run
        f.UpdateInput.click();
        // A totals run restores column 3 to the stored price and column 4 to the stored quantity.
        EXPECT_EQ(g.cells(b.col, 0), b.col == 3 ? "-1.5" : "10");
    }

    // The largest quantity and prices are taken.
    for (const char* price : {"1e12", "-1000000000000"}) {
        // Prices of exactly ±1e12 are inside the range and are stored as typed. One cent more is
        // refused, as in the cases above.
        g.editCell(3, 0, price);
        EXPECT_EQ(f.CargoList.cells(19, 0), price);
    }
    // 2147483647, the 32-bit maximum, is accepted, while 2147483648 was refused above.
    g.editCell(4, 0, "2147483647");
    EXPECT_EQ(f.CargoList.cells(1, 0), "2147483647");
    g.editCell(3, 0, "-1.5");

    // Zero is a valid quantity; any valid edit clears the shown result.
    f.LoadOK = true;
    f.ButtonOutput.setVisible(true);
    // A quantity of 0 is valid and gives a volume of 0.00. Like any valid edit, it clears LoadOK
    // and hides Output.
    g.editCell(4, 0, "0");
    EXPECT_EQ(f.CargoList.cells(1, 0), "0");
    EXPECT_EQ(g.cells(7, 0), "0.00");
    EXPECT_FALSE(f.LoadOK);
    EXPECT_FALSE(f.ButtonOutput.isVisible());
}

// Selecting a row fills the mirror fields: Editrow, item ID, description, price in NumberBox1 and
// quantity in NumberBox2. It also enables Delete and ShowDet. Of the columns checked, only price
// (3) and quantity (4) are editable.
TEST_F(AppFixture, SelectingARowFillsMirrorFieldsAndOnlyPriceAndQuantityAreEditable) {
    TForm1& f = start();
    addLine(f, dialogs, {"100", "50", "40", "12.5", "6", "10", "2.25"});
    StringGrid& g = f.StringCargoInputList;
    g.selectCell(1, 0);
    EXPECT_FALSE(g.editable());
    EXPECT_EQ(f.Editrow, 0);
    EXPECT_EQ(f.Edit49.text(), "Item-01");
    EXPECT_EQ(f.Edit50.text(), "Description-01");
    EXPECT_EQ(f.NumberBox1.value(), 2.25);
    EXPECT_EQ(f.NumberBox2.value(), 10);
    EXPECT_TRUE(f.Button23.isEnabled());
    EXPECT_TRUE(f.ShowDet.isEnabled());
    g.selectCell(4, 0);
    EXPECT_TRUE(g.editable());
    g.selectCell(3, 0);
    EXPECT_TRUE(g.editable());
}

TEST_F(AppFixture, QuantityBelowLoadedPiecesInvalidatesTheResult) {
    TForm1& f = start();
    addLine(f, dialogs, {"100", "50", "40", "10", "1", "10", "1"});
    addLine(f, dialogs, {"100", "50", "40", "10", "1", "10", "1"});
    // A result that loaded 8 and 2 pieces.
    f.CargoList.setCells(2, 0, "8");
    f.CargoList.setCells(2, 1, "2");
    f.ToTalLoaded = 10;
    f.LoadOK = true;
    f.ButtonOutput.setVisible(true);
    f.UpdateInput.click();
    EXPECT_TRUE(f.LoadOK);
    // The remaining pieces are quantity minus loaded: 10 - 8 = 2, shown again in input column 6.
    EXPECT_EQ(f.CargoList.cells(3, 0), "2");
    EXPECT_EQ(f.StringCargoInputList.cells(6, 0), "2");

    // A quantity of 5 is below the 8 pieces loaded, so loaded is reset to 0, remaining becomes 5
    // and the result is cleared.
    f.StringCargoInputList.editCell(4, 0, "5");
    EXPECT_EQ(f.CargoList.cells(2, 0), "0");
    EXPECT_EQ(f.CargoList.cells(3, 0), "5");
    EXPECT_EQ(f.StringCargoInputList.cells(5, 0), "0");
    EXPECT_FALSE(f.LoadOK);
    EXPECT_FALSE(f.ButtonOutput.isVisible());
    // The loaded pieces no longer add up to those of the result.
    f.UpdateInput.click();
    // Now only 0 + 2 pieces are loaded against 10, so the totals run resets ToTalLoaded to 0.
    EXPECT_EQ(f.ToTalLoaded, 0);
}

TEST_F(AppFixture, DirectInputWritesSampleLines) {
    TForm1& f = start();
    f.Panel26.setVisible(true);
    addSamples(f, dialogs, 1);
    EXPECT_FALSE(f.Panel26.isVisible());
    ASSERT_EQ(dialogs.shown.size(), 1u);
    // The prompt states the room left under the 20-line limit. With no lines yet, that is 20.
    EXPECT_EQ(dialogs.shown[0].text,
              "Number of item to add ?\r(maximum item = 20)|Please enter number of item ( not more than 20 )|1");
    ASSERT_EQ(f.Totitems, 1);
    ASSERT_EQ(f.CargoList.rowCount(), 1);
    ASSERT_EQ(f.StringCargoInputList.rowCount(), 1);
    const std::vector<std::pair<int, std::string>> expected = {
        {0, "1"},  {1, "0"},  {2, "0"},  {3, "0"},   {4, "Item-01"}, {5, "Description-01"}, {6, "30"}, {7, "20"},
        {8, "10"}, {9, "20"}, {10, "0.0060"}, {11, "1"}, {12, "10"}, {13, "99"}, {14, "1"}, {15, "1"}, {16, "1"},
        {17, "0"}, {19, "0"}, {20, "10"}, {21, "18"}, {22, "0"}, {23, "0"}, {24, "0"}, {28, "1"}};
    for (const auto& [c, text] : expected) EXPECT_EQ(f.CargoList.cells(c, 0), text) << "column " << c;
    // Column 18 holds a colour number. Only its range is checked.
    const long long colour = std::stoll(f.CargoList.cells(18, 0));
    EXPECT_GE(colour, 4280000000LL);
    EXPECT_LT(colour, 4280000000LL + 1999999);
    EXPECT_EQ(f.StringCargoInputList.cells(1, 0), "Item-01");
    EXPECT_EQ(f.StringCargoInputList.cells(2, 0), "Description-01");
    EXPECT_EQ(f.StringCargoInputList.cells(4, 0), "0");
}

TEST_F(AppFixture, DirectInputLimitAndAnswers) {
    TForm1& f = start();
    addSamples(f, dialogs, 18);
    ASSERT_EQ(f.Totitems, 18);

    // With 18 lines there is room for 2. Asking for 3, or for the 32-bit maximum, shows the limit
    // message and adds nothing.
    for (const char* tooMany : {"3", "2147483647"}) {
        dialogs.clear();
        dialogs.inputs = {std::string(tooMany)};
        f.DirectInput.click();
        EXPECT_EQ(dialogs.messages(), std::vector<std::string>{"This version support to maximum 20 items only"});
        EXPECT_EQ(f.Totitems, 18);
    }
    dialogs.clear();
    dialogs.inputs = {std::string("x")};
    f.DirectInput.click();
    EXPECT_EQ(dialogs.messages(), std::vector<std::string>{"'x' is not a valid integer value"});
    // A negative count adds nothing. No message is checked for it.
    dialogs.inputs = {std::string("-4")};
    f.DirectInput.click();
    EXPECT_EQ(f.Totitems, 18);

    dialogs.clear();
    dialogs.inputs = {std::string("2")};
    f.DirectInput.click();
    // The prompt's limit shrinks to the room left, here 20 - 18 = 2.
    EXPECT_NE(dialogs.shown.at(0).text.find("( not more than 2 )"), std::string::npos);
    ASSERT_EQ(f.Totitems, 20);
    // New lines continue the numbering, so the two added after 18 lines are Item-19 and Item-20.
    EXPECT_EQ(f.CargoList.cells(4, 18), "Item-19");
    EXPECT_EQ(f.CargoList.cells(4, 19), "Item-20");
    EXPECT_EQ(f.StringCargoInputList.cells(0, 19), "20");

    // At the limit even one more line is refused.
    dialogs.clear();
    dialogs.inputs = {std::string("1")};
    f.DirectInput.click();
    EXPECT_EQ(dialogs.messages(), std::vector<std::string>{"This version support to maximum 20 items only"});
}

TEST_F(AppFixture, CancelledDirectInputAddsNothing) {
    TForm1& f = start();
    // No input is queued, so the count prompt gets no answer, and nothing is added or shown.
    f.DirectInput.click();
    EXPECT_EQ(f.Totitems, 0);
    EXPECT_TRUE(dialogs.messages().empty());
}

TEST_F(AppFixture, DeleteSelectedLine) {
    TForm1& f = start();
    addSamples(f, dialogs, 4);
    StringGrid& g = f.StringCargoInputList;
    // Selects the second row (Item-02) as the line to delete.
    g.selectCell(0, 1);

    dialogs.clear();
    // A declined confirmation leaves all four lines in place.
    dialogs.answers = {false};
    f.Button23.click();
    EXPECT_EQ(dialogs.questions(),
              std::vector<std::string>{"Please confirm to delete : \r\rItem-02  Description-02\r\rfrom shipment"});
    EXPECT_EQ(f.Totitems, 4);

    f.LoadOK = true;
    f.Panel26.setVisible(true);
    dialogs.answers = {true};
    f.Button23.click();
    ASSERT_EQ(f.Totitems, 3);
    EXPECT_EQ(g.rowCount(), 3);
    EXPECT_EQ(f.CargoList.rowCount(), 3);
    // After the delete, both grids are renumbered 1 to 3 in column 0. Item IDs and column 28 move
    // with their rows.
    const char* ids[3] = {"Item-01", "Item-03", "Item-04"};
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(f.CargoList.cells(4, r), ids[r]);
        EXPECT_EQ(g.cells(1, r), ids[r]);
        EXPECT_EQ(f.CargoList.cells(0, r), std::to_string(r + 1));
        EXPECT_EQ(g.cells(0, r), std::to_string(r + 1));
    }
    EXPECT_EQ(f.CargoList.cells(5, 1), "Description-03");
    EXPECT_EQ(f.CargoList.cells(28, 1), "3");  // moves with its row
    // The delete clears the selection, the line buttons, the result and Panel26.
    EXPECT_EQ(f.Editrow, -1);
    EXPECT_FALSE(f.Button23.isEnabled());
    EXPECT_FALSE(f.ShowDet.isEnabled());
    EXPECT_FALSE(f.LoadOK);
    EXPECT_FALSE(f.Panel26.isVisible());

    // Nothing selected: "Delete" does nothing.
    dialogs.clear();
    // With no row selected, Delete asks nothing and deletes nothing.
    f.Button23.click();
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(AppFixture, DeleteAllLines) {
    TForm1& f = start();
    addLine(f, dialogs, {"100", "50", "40", "12.5", "6", "10", "2"});
    addSamples(f, dialogs, 2);
    dialogs.answers = {false};
    // A declined "delete all" keeps all three lines.
    f.DeleteAll.click();
    EXPECT_EQ(f.Totitems, 3);
    EXPECT_EQ(dialogs.questions().back(), "Please confirm to delete all cargo from shipment ?");

    f.Panel26.setVisible(true);
    dialogs.answers = {true};
    // A confirmed "delete all" empties both grids, resets the totals to zero and disables the line
    // actions.
    f.DeleteAll.click();
    EXPECT_EQ(f.Totitems, 0);
    EXPECT_EQ(f.CargoList.rowCount(), 0);
    EXPECT_EQ(f.StringCargoInputList.rowCount(), 0);
    EXPECT_EQ(f.Edit33.text(), "0.00");
    EXPECT_EQ(f.Edit40.text(), "0");
    EXPECT_EQ(f.Edit42.text(), "0.00");
    EXPECT_FALSE(f.DeleteAll.isEnabled());
    EXPECT_FALSE(f.Button1.isEnabled());
    EXPECT_FALSE(f.Panel26.isVisible());
}

TEST_F(AppFixture, TypingQuantityOrPriceReachesTheLineEditorOfThatRow) {
    TForm1& f = start();
    addLine(f, dialogs, {"100", "50", "40", "12.5", "6", "10", "2"});
    addLine(f, dialogs, {"60", "40", "30", "5", "1", "3", "1"});
    StringGrid& g = f.StringCargoInputList;

    // The user clicks the first line's quantity cell (the editor loads the
    // line) and types 5, then a price of 2.50.
    g.selectCell(4, 0);
    EXPECT_EQ(f.NumberBox31.value(), 10);
    g.editCell(4, 0, "5");
    g.editCell(3, 0, "2.50");
    // Edits to the selected row are copied into the editor, so saving it keeps the typed values
    // instead of the old ones.
    EXPECT_EQ(f.NumberBox31.value(), 5);
    EXPECT_EQ(f.NumberBox30.value(), 2.5);

    // Saving the editor keeps what was typed.
    f.SaveCargo.click();
    EXPECT_EQ(f.CargoList.cells(1, 0), "5");
    EXPECT_EQ(g.cells(4, 0), "5");
    EXPECT_EQ(f.NumberBox30.value(), 2.5);

    // Another line's cells leave the editor alone.
    g.editCell(4, 1, "7");
    EXPECT_EQ(f.NumberBox31.value(), 5);
    EXPECT_EQ(f.CargoList.cells(1, 1), "7");
}
