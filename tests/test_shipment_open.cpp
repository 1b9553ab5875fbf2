// Opening a shipment file: the round trip of a calculated shipment, the
// refusals that leave the shown shipment alone, the save-changes question
// and files that are damaged or written elsewhere.
#include <sstream>

#include "platform/files.h"
#include "platform/inifile.h"
#include "support.h"

using namespace tov;
using namespace tov::test;
namespace fs = std::filesystem;

namespace {

// A shipment as a finished calculation leaves it: three cargo lines with
// loaded pieces, candidates, placed blocks, the best-load list, document
// tables (one description holding a line break and a "|"), the state, the
// options, the camera and document fields.
void fillCalculated(TForm1& f, ScriptedDialogs& dialogs) {
    // The queued "3" answers the prompt that DirectInput raises; it must be queued before the
    // click because the scripted dialogs hand out inputs in order, and the open later expects
    // Totitems to be 3.
    dialogs.inputs.push_back("3");
    f.DirectInput.click();
    f.Edit35.setText("JOB-1");
    f.Edit36.setText("first line");
    f.Edit26.setText("40' HC");
    // The first value, 1203.5, is the one the round trip reads back from NumberBox7 and the
    // decimal-comma test finds written as conL=1203,5.
    f.input.setContainerNumbers(1203.5, 235, 269, 260, 26000, 15);
    f.AllowOverHang.setChecked(true);
    f.Ultimate.setChecked(true);
    f.Wgtlmt.setChecked(true);
    // Column 2 gets 2, 1 and 0 loaded pieces, which add up to the ToTalLoaded of 3 set below;
    // column 1 is 5 on every line.
    const char* loaded[] = {"2", "1", "0"};
    for (int r = 0; r < 3; ++r) {
        f.CargoList.setCells(1, r, "5");
        f.CargoList.setCells(2, r, loaded[r]);
    }
    // 4294901760 equals 0xFFFF0000, the colour the opened window must show in ColorMat[1]; it is
    // above 2147483647, so reading it back as a signed 32-bit number would not give it back.
    f.CargoList.setCells(18, 1, "4294901760");  // opaque red, unsigned
    f.ToTalLoaded = 3;
    f.LoadOK = true;
    f.UpdateInput.click();

    // Rows 1 and 2 are filled across 13 columns; the last cell of row 2 is left empty, so an empty
    // cell has to survive the save and open as well.
    f.StringBestlist.setRowCount(3);
    for (int c = 0; c < 13; ++c) {
        f.StringBestlist.setCells(c, 1, std::to_string(c + 1));
        f.StringBestlist.setCells(c, 2, c == 12 ? "" : std::to_string(c * 2));
    }
    // Two blocks of 30 x 20 x 10 cm pieces: two of line 1, one of line 2.
    f.StringGrid12.setRowCount(3);
    // Only the first 12 cells of each block row come from this table; the loop below fills columns
    // 12 to 37.
    const char* blocks[2][12] = {{"0", "2", "0", "0", "0", "2", "1", "1", "3000", "2000", "1000", "1"},
                                 {"60", "1", "6000", "0", "0", "1", "1", "1", "3000", "2000", "1000", "2"}};
    // Column 12 gets "Item-01" or "Item-02", which the open checks at cell (12, 2). Column 25 is
    // "0". Every other cell gets r*100+c, for example 214 at column 14 of row 2, so a shifted or
    // swapped column would change a value.
    for (int r = 1; r < 3; ++r)
        for (int c = 0; c < 38; ++c)
            f.StringGrid12.setCells(c, r, c < 12    ? blocks[r - 1][c]
                                          : c == 12 ? "Item-0" + std::to_string(r)
                                          : c == 25 ? "0"
                                                    : std::to_string(r * 100 + c));
    // Two best-load rows, one ending in "*" and one in trailing spaces; after the open the column
    // header reads "[ 2 ]", the number of these rows.
    f.StringToploadd.setRowCount(2);
    f.StringToploadd.setCells(0, 0, "81.25 % = 62.10 cbm. *");
    f.StringToploadd.setCells(0, 1, "80.00 % = 61.15 cbm.  ");
    f.StringGridCIcargoList.setRowCount(2);
    for (int c = 0; c < 7; ++c) f.StringGridCIcargoList.setCells(c, 1, "ci" + std::to_string(c));
    f.StringGridPKcargoList.setRowCount(3);
    for (int c = 0; c < 6; ++c) f.StringGridPKcargoList.setCells(c, 1, "pk" + std::to_string(c));
    // A carriage return, a "|" (the cell separator of the row keys, as in cargolist-0=1|5|...) and
    // a two-byte UTF-8 character in one cell; the open expects this cell back byte for byte.
    f.StringGridPKcargoList.setCells(1, 1, "Shoes\r12 pairs | boxed \xC2\xA6");
    // A cell that holds nothing but the separator.
    f.StringGridPKcargoList.setCells(0, 2, "|");

    // These plain fields are assigned directly and not through controls, so the only thing that
    // can carry them over the restart is the file itself.
    f.NOOVERH = true;
    f.ConPallet = false;
    f.STH = true;
    f.STL = false;
    f.STW = true;
    f.mnw = 23500;
    f.mnl = 120350;
    f.mnh = 26000;
    f.mainconH = 26900;
    f.Maxst = 4;
    f.mainw = 4000;
    f.mainl = 6000;
    f.mainh = 3000;
    f.cw = 6000;
    f.CPH = 0;
    f.CONPH = 1500;
    f.wm = 4000;
    f.lm = 6000;
    f.hm = 3000;
    f.MaxContainerWgt = 25123.5;
    f.cww = 12.25;
    f.Cvol = 0.072;
    f.ULTM = true;
    f.WLM = true;
    f.FILOO = false;
    f.PIT = true;
    // TrackBarRotate is the one camera value checked after the open (120).
    f.TrackBarRotate.setValue(120);
    f.TrackBarZoom.setValue(30);
    f.TrackbarElevation.setValue(60);
    f.Custn(1).setText("Client Co.");
    f.Custn(14).setText("TAX-9");
    f.RepShippern(2).setText("Harbour Road 1");
    f.RefDatan(18).setText("note");
    f.RefDataDatan(7).setText("INV-77");
    f.RefDataSPDatan(4).setText("FOB");
    f.RefDataSP1data.setDate(Date{2026, 3, 4});
    f.RepCIcargon(2).setText("Tariff");
    f.SpinIVn(3).setValue(12);
    f.OCValue.setValue(17.5);
    f.OCText.setText("Handling");
    f.SpinPKn(6).setValue(9);
    f.Shippingmarkn(3).setText("MADE IN X");
    f.TotProductText.setText("36 PCS");
    // Cleared so that the caller's expectations see only the dialogs raised by its own steps.
    dialogs.clear();
}

// Keeps the lines in file order but drops those starting with "filedate=" (rfind at position 0 is
// a prefix test), because two saves made at different moments differ there.
std::vector<std::string> linesOf(const fs::path& p) {
    std::vector<std::string> lines;
    std::istringstream in(readText(p));
    for (std::string l; std::getline(in, l);)
        if (l.rfind("filedate=", 0) != 0) lines.push_back(l);
    return lines;
}

// Clicks every entry whose text equals name. The ASSERT leaves only this helper on failure, so the
// calling test keeps running and reports its own failures afterwards.
void select(TForm1& f, const std::string& name) {
    for (int i = 0; i < f.ListBoxShipmentDB.count(); ++i)
        if (f.ListBoxShipmentDB.item(i) == name) f.ListBoxShipmentDB.itemClick(i);
    ASSERT_EQ(f.ListBoxShipmentDB.selectedText(), name);
}

// The metric unit line is prefixed because an open refuses a file of the other unit system with
// "Invalid unit system", as the refused-open test shows.
std::string metricFile(const std::string& body) {
    return "[data]\nunitsystem=Metric [ cm. / kg. / cbm. ]\n" + body;
}

}  // namespace

// Saved, opened by a fresh start of the program and saved again under
// another name: both files hold the same keys with the same values.
TEST_F(AppFixture, CalculatedShipmentComesBackKeyForKey) {
    TForm1& f = start();
    fillCalculated(f, dialogs);
    // This name answers the job-name prompt, because the shipment has no current file name yet.
    dialogs.inputs = {std::string("JOB-1")};
    f.ButtonSaveShipment.click();
    ASSERT_TRUE(dialogs.messages().empty());

    // restart gives a new window, so everything the open shows must come from JOB-1.tvs and
    // nothing from the window that saved it.
    TForm1& g = restart();
    select(g, "JOB-1");
    g.ButtonOpenShipment.click();
    // gtest evaluates the streamed text only when the check fails, so messages()[0] is read only
    // when at least one message exists.
    EXPECT_TRUE(dialogs.messages().empty()) << dialogs.messages()[0];
    EXPECT_TRUE(dialogs.questions().empty());

    EXPECT_EQ(g.CurFilename, "JOB-1");
    // A shipment that was just opened counts as unchanged and does not ask before its next save.
    EXPECT_FALSE(g.Confirmtosave);
    EXPECT_FALSE(g.ShipChange);
    EXPECT_TRUE(g.LoadOK);
    EXPECT_TRUE(g.ButtonOutput.isVisible());
    EXPECT_EQ(g.ButtonOutput.text(), "Output");
    EXPECT_EQ(g.ToTalLoaded, 3);
    EXPECT_EQ(g.Totitems, 3);
    EXPECT_EQ(g.TabControl3.activeTab(), &g.TabShipment);
    EXPECT_TRUE(g.TabControl3.isEnabled());
    EXPECT_FALSE(g.ProgressBar1.isVisible());
    // 0xFFFF0000 is the 4294901760 written into row 1, column 18 of the cargo list.
    EXPECT_EQ(g.ColorMat[1].color, 0xFFFF0000u);
    EXPECT_EQ(g.StringToploadd.column(0).header, "           Best load list [ 2 ]");
    EXPECT_EQ(g.StringGridPKcargoList.cells(1, 1), "Shoes\r12 pairs | boxed \xC2\xA6");
    EXPECT_EQ(g.StringGrid12.cells(12, 2), "Item-02");
    EXPECT_EQ(g.TrackBarRotate.value(), 120);
    EXPECT_TRUE(g.Ultimate.isChecked());
    EXPECT_FALSE(g.FILO.isChecked());
    EXPECT_EQ(g.NumberBox7.value(), 1203.5);
    EXPECT_EQ(g.Edit38.text(), "Client Co.");
    // Text79 has to show the same text as ShipmentCurrency after the open.
    EXPECT_EQ(g.Text79.text(), g.ShipmentCurrency.text());

    dialogs.inputs = {std::string("JOB-2")};
    // Save As under a second name writes a second file, so the two files can be compared line for
    // line.
    g.ButtonSaveAs.click();
    const fs::path folder = root() / "Shipment";
    // Equal lists mean every key, value and key order came back, apart from filedate.
    EXPECT_EQ(linesOf(folder / "JOB-2.tvs"), linesOf(folder / "JOB-1.tvs"));

    // The first save after an open writes into the opened file silently;
    // here it was "Save as", so the next save asks again.
    EXPECT_EQ(g.CurFilename, "JOB-2");
    // Save As makes the next save ask for a name again.
    EXPECT_TRUE(g.Confirmtosave);
}

TEST_F(AppFixture, FirstSaveAfterOpenWritesTheOpenedFileWithoutAsking) {
    TForm1& f = start();
    writeText(root() / "Shipment" / "A.tvs", metricFile("ship2=old\n"));
    // A.tvs was written after start built the list, so the list is refreshed with ListShipment
    // before select can find "A".
    f.ListShipment.setVisible(true);
    f.ListShipment.click();
    select(f, "A");
    f.ButtonOpenShipment.click();
    f.Edit36.setText("new");
    dialogs.clear();
    f.ButtonSaveShipment.click();
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_EQ(IniFile((root() / "Shipment" / "A.tvs").string()).readString("data", "ship2", "?"), "new");
    // Writing the opened file again must not add a second "A" to the list.
    EXPECT_EQ(f.ListBoxShipmentDB.count(), 1);
}

// Nothing selected, a vanished file and a file of the other unit system are
// refused before anything is asked or cleared.
TEST_F(AppFixture, RefusedOpenLeavesTheShownShipmentAlone) {
    TForm1& f = start();
    const fs::path folder = root() / "Shipment";
    // gone.tvs exists when the list is filled and is removed afterwards, so it is listed but
    // missing when it is opened.
    writeText(folder / "gone.tvs", metricFile(""));
    writeText(folder / "imperial.tvs", "[data]\nunitsystem=Imperial [ inch / lbs. / cu.ft. ]\n");
    f.ListShipment.setVisible(true);
    f.ListShipment.click();
    fs::remove(folder / "gone.tvs");

    struct Case {
        const char* entry;  // nullptr: nothing selected
        const char* message;
    };
    // The three cases run in this order: no selection, a listed file that is gone, and an Imperial
    // file.
    for (const Case& c : {Case{nullptr, "Please choose any file to open"}, Case{"gone", "File not exist"},
                          Case{"imperial", "Invalid unit system"}}) {
        SCOPED_TRACE(c.message);
        // Each pass builds a two-line shipment, so the later check that Totitems is at least 2
        // shows it was not cleared.
        dialogs.inputs.push_back("2");
        f.DirectInput.click();
        f.Edit35.setText("SHOWN");
        f.CurFilename = "shown";
        f.ShipChange = true;
        // Clears the selection so that the nullptr case has nothing selected.
        f.ListBoxShipmentDB.setItemIndex(-1);
        if (c.entry) select(f, c.entry);
        dialogs.clear();
        f.ButtonOpenShipment.click();
        EXPECT_EQ(dialogs.messages(), std::vector<std::string>{c.message});
        EXPECT_TRUE(dialogs.questions().empty());
        EXPECT_EQ(f.Edit35.text(), "SHOWN");
        EXPECT_EQ(f.CurFilename, "shown");
        EXPECT_TRUE(f.ShipChange);
        EXPECT_GE(f.Totitems, 2);
        // Resets the window so that the next pass starts from a blank shipment.
        f.ClearNewShipment.click();
    }
}

TEST_F(AppFixture, OpenAsksToSaveTheChangedShipmentFirst) {
    TForm1& f = start();
    const fs::path folder = root() / "Shipment";
    writeText(folder / "B.tvs", metricFile("containerid=B-box\n"));
    f.ListShipment.setVisible(true);
    f.ListShipment.click();

    for (bool yes : {false, true}) {
        SCOPED_TRACE(yes);
        // A.tvs is rewritten on every pass, so "as saved" is the base the answer is measured
        // against.
        writeText(folder / "A.tvs", metricFile("ship2=as saved\n"));
        f.CurFilename = "A";
        f.ShipChange = true;
        f.Edit36.setText("changed");
        select(f, "B");
        dialogs.clear();
        dialogs.answers = {yes};
        // With either answer B is opened next (Edit26 becomes B-box); "No" only drops the change
        // to A.
        f.ButtonOpenShipment.click();
        EXPECT_EQ(dialogs.questions(), std::vector<std::string>{
                                           "Do You want to save change to\r\rshipment : A\r\r before open this shipment ?"});
        EXPECT_EQ(IniFile((folder / "A.tvs").string()).readString("data", "ship2", "?"), yes ? "changed" : "as saved");
        EXPECT_EQ(f.Edit26.text(), "B-box");
        EXPECT_EQ(f.CurFilename, "B");
    }

    // A save that fails stops the open: the window keeps the shipment.
    f.CurFilename = "missing-folder/A";
    f.ShipChange = true;
    f.Edit36.setText("unsaved work");
    dialogs.clear();
    dialogs.answers = {true};
    // The Yes answer starts that failing save; the open must then stop and leave the changed
    // shipment on screen.
    f.ButtonOpenShipment.click();
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0], "Can not save file : " + (folder / "missing-folder" / "A.tvs").string());
    EXPECT_EQ(f.Edit36.text(), "unsaved work");
    EXPECT_EQ(f.CurFilename, "missing-folder/A");
    EXPECT_TRUE(f.TabControl3.isEnabled());
}

// Damaged and hand-edited files open to their end without a crash; each is
// told to be incomplete, and what had to be repaired besides follows in the
// same message.
TEST_F(AppFixture, DamagedFilesOpenWithDefaultsAndAMessage) {
    TForm1& f = start();
    // 29 cells, each ending in "|", which is the 29 columns CargoList keeps after every open.
    const std::string row29 = "1|5|2|3|SKU|Box|60|40|30|12|0.072|1|0|99|1|1|1|0|4294901760|2.5|30|11|0|0|0|CN|HS|PCS|1|";
    struct Case {
        const char* name;
        std::string body;
        int lines;             // cargo lines after the open
        bool message;          // the user is told something could not be read
                               // (besides the file being incomplete)
    };
    // Each case gives the expected cargo line count and says whether the message must carry a
    // second part after "\r\r".
    const std::vector<Case> cases = {
        {"empty", "", 0, false},
        // A count beyond the rows the file holds counts those rows only.
        {"huge count", "cargolistrowcount=2147483647\nstringcargoinputlistrowcount=99999999\n", 0, false},
        {"huge count with a row", "cargolistrowcount=99999999\ncargolist-0=" + row29 +
                                      "\nstringcargoinputlistrowcount=2147483647\nstringcargoinputlist-0=1|SKU|\n",
         1, false},
        {"negative count", "cargolistrowcount=-5\nstringcargoinputlistrowcount=-1\nstringgrid12rowcount=-9\n", 0, false},
        {"counts disagree", "cargolistrowcount=2\ncargolist-0=" + row29 + "\ncargolist-1=" + row29 +
                                "\nstringcargoinputlistrowcount=1\nstringcargoinputlist-0=1|SKU|\nLoadOK=1\n",
         1, true},
        {"extra cells", "cargolistrowcount=1\ncargolist-0=" + row29 + "x|y|z|\nstringcargoinputlistrowcount=1\n"
                        "stringcargoinputlist-0=1|SKU|\n", 1,
         false},
        {"bad numbers", "cargolistrowcount=1\ncargolist-0=1|many|2|3|SKU|Box|6,5|40|30|heavy|0.072|1|0|99|1|1|1|0|0|2.5|30|"
                        "11|0|0|0|CN|HS|PCS|1|\nstringcargoinputlistrowcount=1\n"
                        "stringcargoinputlist-0=1|SKU|\n"
                        "conL=abc\nconW=\nmnw=1.5\ntb1=0x2D\nLoadOK=1\n",
         1, true},
    };
    // Each file is written while the window is running and added to the list by hand, since the
    // list was built before the file existed.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeText(root() / "Shipment" / (std::string(c.name) + ".tvs"), metricFile(c.body));
        // add puts the name into the list directly, so select can find it without a refresh.
        f.ListBoxShipmentDB.add(c.name);
        select(f, c.name);
        dialogs.clear();
        f.ButtonOpenShipment.click();
        EXPECT_EQ(f.CurFilename, c.name);
        EXPECT_EQ(f.Totitems, c.lines);
        EXPECT_EQ(f.CargoList.rowCount(), c.lines);
        EXPECT_EQ(f.StringCargoInputList.rowCount(), c.lines);
        EXPECT_EQ(f.CargoList.colCount(), 29);
        // Exactly one message per open: the incompleteness notice, with any repair notes inside
        // the same text.
        ASSERT_EQ(dialogs.messages().size(), 1u);
        const std::string told = dialogs.messages()[0];
        EXPECT_EQ(told.rfind("This file is incomplete: ", 0), 0u) << told;
        // The "\r\r" in the message marks the extra repair part; it must appear exactly when the
        // case expects a message.
        EXPECT_EQ(told.find("\r\r") != std::string::npos, c.message) << told;
        // A file that needed repairs opens as not calculated, even though it holds LoadOK=1.
        if (c.message) {
            EXPECT_FALSE(f.LoadOK);
        }
        EXPECT_TRUE(f.TabControl3.isEnabled());
        EXPECT_FALSE(f.ProgressBar1.isVisible());
        EXPECT_EQ(f.TabControl3.activeTab(), &f.TabShipment);
    }
    // The last file read: defaults where the values do not convert, the
    // other decimal separator understood, hexadecimal integers read.
    select(f, "bad numbers");
    // "bad numbers" is reopened so that its own values, not those of the last file in the loop,
    // are checked.
    f.ButtonOpenShipment.click();
    // conL=abc gives 500 and the empty conW gives 200, the values the test expects when the text
    // does not convert.
    EXPECT_EQ(f.NumberBox7.value(), 500);
    EXPECT_EQ(f.NumberBox8.value(), 200);
    // mnw=1.5 ends up as 10.
    EXPECT_EQ(f.mnw, 10);
    // 0x2D is 45, the value expected for TrackBarRotate here.
    EXPECT_EQ(f.TrackBarRotate.value(), 45);
    // "many" becomes "0", "6,5" becomes "6.5" and "heavy" becomes "0".
    EXPECT_EQ(f.CargoList.cells(1, 0), "0");
    EXPECT_EQ(f.CargoList.cells(6, 0), "6.5");
    EXPECT_EQ(f.CargoList.cells(9, 0), "0");

    // A file without any key: the defaults of an empty shipment file.
    select(f, "empty");
    f.ButtonOpenShipment.click();
    // With no shipment ID in the file, Edit35 shows the file name.
    EXPECT_EQ(f.Edit35.text(), "empty");
    EXPECT_EQ(f.Edit26.text(), "Container");
    EXPECT_EQ(f.Edit18.text(), "Container description");
    EXPECT_EQ(f.NumberBox9.value(), 250);
    EXPECT_EQ(f.NumberBox12.value(), 50);
    EXPECT_EQ(f.NumberBox5.value(), 1000);
    EXPECT_EQ(f.NumberBox4.value(), 10);
    EXPECT_TRUE(f.AllowOverHang.isChecked());
    EXPECT_EQ(f.TrackBarZoom.value(), 28);
    EXPECT_EQ(f.TrackbarElevation.value(), 70);
    EXPECT_EQ(f.RefDataSPn(5).text(), "Incoterms");
    EXPECT_EQ(f.SpinPKn(2).value(), 50);
    EXPECT_EQ(f.Shippingmarkn(0).text(), "Shipping mark");
    // A file without LoadOK opens as not calculated, so the output button stays hidden.
    EXPECT_FALSE(f.ButtonOutput.isVisible());
}

TEST_F(AppFixture, NumbersWrittenUnderADecimalCommaOpenUnderAPoint) {
    TForm1& f = start();
    // The settings are copied first and restored after the save, so only the writing runs under a
    // decimal comma.
    FormatSettings saved = formatSettings();
    formatSettings().decimalSeparator = ',';
    fillCalculated(f, dialogs);
    dialogs.inputs = {std::string("comma")};
    f.ButtonSaveShipment.click();
    // Restored before the open, so the file is read under a decimal point.
    formatSettings() = saved;
    EXPECT_NE(readText(root() / "Shipment" / "comma.tvs").find("conL=1203,5\n"), std::string::npos);

    // Clears the window so that the values checked below can only come from comma.tvs.
    f.ClearNewShipment.click();
    select(f, "comma");
    dialogs.clear();
    f.ButtonOpenShipment.click();
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_EQ(f.NumberBox7.value(), 1203.5);
    EXPECT_EQ(f.MaxContainerWgt, 25123.5);
    EXPECT_TRUE(f.LoadOK);
}

// The bar climbs through each table's band while the rows are read, and the
// first cell of a row comes back exactly, without the text after the last
// separator.
TEST_F(AppFixture, OpenReadsRowsWithinTheirProgressBands) {
    TForm1& f = start();
    // Four stringgrid12 rows, each a number followed by one separator.
    std::string body = "stringgrid12rowcount=4\n";
    for (int r = 0; r < 4; ++r) body += "stringgrid12-" + std::to_string(r) + "=" + std::to_string(r) + "|\n";
    // A 29-cell cargo row followed by "tail" after its last separator; cells 25 to 27 are empty.
    body += "cargolistrowcount=1\ncargolist-0=7|1|0|1|S|D|1|1|1|1|0.0000|1|0|99|1|1|1|0|0|0|1|1|0|0|0||||1|tail\n"
            "stringcargoinputlistrowcount=1\nstringcargoinputlist-0=7|S|\n";
    writeText(root() / "Shipment" / "bands.tvs", metricFile(body));
    f.ListBoxShipmentDB.add("bands");
    select(f, "bands");
    std::vector<double> bar;
    // The hook runs on every processMessages call, so bar records the progress value at each point
    // where the open yields.
    application.processMessagesHook = [&] { bar.push_back(f.ProgressBar1.value()); };
    f.ButtonOpenShipment.click();
    application.processMessagesHook = nullptr;
    // The exact sequence of sampled values; an extra or a missing yield changes its length.
    EXPECT_EQ(bar, (std::vector<double>{25, 31, 37, 44, 60, 70}));
    EXPECT_EQ(f.CargoList.cells(0, 0), "7");
    // Cell 28 is the last "1" of the row; "tail" must not reach the grid.
    EXPECT_EQ(f.CargoList.cells(28, 0), "1");
    EXPECT_EQ(f.StringGrid12.cells(0, 3), "3");
    // The bar is hidden again once the open has finished.
    EXPECT_FALSE(f.ProgressBar1.isVisible());
}
