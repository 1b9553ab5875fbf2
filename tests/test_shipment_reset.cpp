// The new shipment (with its save-changes question) and the blank shipment.
#include <filesystem>

#include "platform/inifile.h"
#include "support.h"

using namespace tov;
using namespace tov::test;
namespace fs = std::filesystem;

namespace {
// A shipment with lines, a container, options and document fields set.
void fillShipment(TForm1& f, ScriptedDialogs& dialogs) {
    // "3" answers DirectInput's prompt, giving the three lines that the later checks count.
    dialogs.inputs.push_back("3");
    f.DirectInput.click();
    // The saved row later has to start with "1|5|0|5|It", so this edit is in the file.
    f.StringCargoInputList.editCell(4, 0, "5");
    f.Edit35.setText("SHIP-1");
    f.Edit36.setText("detail");
    f.Edit26.setText("20' STD");
    // The fifth value, 30400, is what the save writes as conmaxwgt.
    f.input.setContainerNumbers(590, 234, 238, 238, 30400, 12);
    f.Speedbutton11.setChecked(true);
    for (CheckBox* c : {&f.AllowOverHang, &f.Ultimate, &f.Wgtlmt, &f.FILO, &f.PreferInterlock}) c->setChecked(true);
    f.Custn(1).setText("Client Co.");
    f.FCValue.setValue(125);
    // Both document tables get 4 rows, because a reset treats them differently: the invoice list
    // goes back to 1 row, the packing list keeps 4.
    f.StringGridCIcargoList.setRowCount(4);
    f.StringGridPKcargoList.setRowCount(4);
    f.LoadOK = true;
    // Made visible so that expectBlank can show that the reset hides them.
    f.ButtonOutput.setVisible(true);
    f.Panel26.setVisible(true);
    dialogs.clear();
}

// The state both NewShipment and ClearNewShipment must leave behind; the number boxes all fall
// back to 10.
void expectBlank(TForm1& f) {
    EXPECT_EQ(f.Totitems, 0);
    EXPECT_EQ(f.CargoList.rowCount(), 0);
    EXPECT_EQ(f.StringCargoInputList.rowCount(), 0);
    EXPECT_EQ(f.CurFilename, "");
    EXPECT_EQ(f.Editrow, 0);
    EXPECT_FALSE(f.LoadOK);
    EXPECT_FALSE(f.ButtonOutput.isVisible());
    EXPECT_EQ(f.ButtonOutput.text(), "Output");
    EXPECT_FALSE(f.Panel26.isVisible());
    for (Edit* e : {&f.Edit35, &f.Edit36, &f.Edit37, &f.Edit38, &f.Edit26, &f.Edit18}) EXPECT_EQ(e->text(), "");
    EXPECT_FALSE(f.Speedbutton11.isChecked());
    for (NumberBox* n : {&f.NumberBox7, &f.NumberBox8, &f.NumberBox9, &f.NumberBox12, &f.NumberBox5, &f.NumberBox4})
        EXPECT_EQ(n->value(), 10) << n->name();
    EXPECT_FALSE(f.Button1.isEnabled());
    EXPECT_EQ(f.Button1.text(), "CALCULATE");
    for (CheckBox* c : {&f.AllowOverHang, &f.Ultimate, &f.Wgtlmt, &f.FILO}) {
        EXPECT_FALSE(c->isChecked()) << c->name();
        EXPECT_TRUE(c->isEnabled()) << c->name();
    }
    // PreferInterlock is checked in fillShipment and must stay checked after the reset.
    EXPECT_TRUE(f.PreferInterlock.isChecked());  // survives
    EXPECT_TRUE(f.PreferInterlock.isEnabled());
    EXPECT_EQ(f.Custn(1).text(), "");
    EXPECT_EQ(f.FCValue.value(), 0);
    EXPECT_EQ(f.ICText.text(), "Insurance charges");
    EXPECT_EQ(f.StringGridCIcargoList.rowCount(), 1);
    EXPECT_EQ(f.StringGridPKcargoList.rowCount(), 4);  // left for the next calculation
    EXPECT_EQ(f.StringGrid12.rowCount(), 0);
    // A reset leaves cancelcalculation set.
    EXPECT_TRUE(f.cancelcalculation);
    EXPECT_FALSE(f.PanelLoadPlan.isVisible());
    EXPECT_TRUE(f.PanelCargolist.isVisible());
}
}  // namespace

TEST_F(AppFixture, NewShipmentWithoutFileAsksOnlyForConfirmation) {
    TForm1& f = start();
    fillShipment(f, dialogs);
    // Timer1 runs before the question, to show that even a "No" stops it.
    f.Timer1.setEnabled(true);
    dialogs.answers = {false};
    // With the answer No, the three lines stay on screen, but the timer is stopped and ButtonPlay
    // gets the play style back.
    f.NewShipment.click();
    EXPECT_EQ(dialogs.questions(), std::vector<std::string>{"Please confirm to\rcreate new shipment ?"});
    EXPECT_EQ(f.Totitems, 3);
    EXPECT_FALSE(f.Timer1.isEnabled());
    EXPECT_EQ(f.ButtonPlay.styleLookup(), "playtoolbutton");

    dialogs.answers = {true};
    f.NewShipment.click();
    expectBlank(f);
    EXPECT_TRUE(f.VertScrollBox4.isVisible());
    EXPECT_EQ(f.TabControl3.activeTab(), &f.TabShipment);
    // Edit43 reads "0.00" only because the totals are worked out again after the reset.
    EXPECT_EQ(f.Edit43.text(), "0.00");  // the totals ran after the reset
    EXPECT_TRUE(f.Confirmtosave);
    EXPECT_EQ(f.DateEdit1.date(), today());
}

TEST_F(AppFixture, BlankShipmentAsksNothing) {
    TForm1& f = start();
    fillShipment(f, dialogs);
    // Unlike NewShipment, which leaves VertScrollBox4 visible, the blank shipment hides it.
    f.VertScrollBox4.setVisible(true);
    f.ClearNewShipment.click();
    EXPECT_TRUE(dialogs.shown.empty());
    expectBlank(f);
    EXPECT_FALSE(f.VertScrollBox4.isVisible());
}

TEST_F(AppFixture, ResetFillsDocumentDefaultsAndColumnLayout) {
    // The settings are written before start, so the window reads these values when it starts.
    writeText(settingsPath(),
              "[data]\nIsCM=1\nuser1=ACME\nuser14=TAX\nuser15=Jane\nuser16=Director\nDefRep2=PACKING\n"
              "DefShipmentCurrency=USD\nRepClCargo03=Origin\nSpinPK02=30\n");
    TForm1& f = start();
    f.ClearNewShipment.click();
    EXPECT_EQ(f.ShipmentCurrency.text(), "USD");
    EXPECT_EQ(f.Text79.text(), "USD");
    EXPECT_EQ(f.RepShippern(1).text(), "ACME");
    EXPECT_EQ(f.RepShippern(14).text(), "TAX");
    EXPECT_EQ(f.RefDatan(1).text(), "COMMERCIAL INVOICE");
    EXPECT_EQ(f.RefDatan(2).text(), "PACKING");
    EXPECT_EQ(f.RefDatan(18).text(), "");
    EXPECT_EQ(f.RefDatan(19).text(), "Jane");
    EXPECT_EQ(f.RefDatan(20).text(), "Director");
    EXPECT_EQ(f.RefDatan(21).text(), "Date");
    EXPECT_EQ(f.RefData22.date(), today());
    EXPECT_EQ(f.RefDataSPn(1).text(), "Ship Date");
    EXPECT_EQ(f.RefDataSPn(5).text(), "Incoterms");

    const char* invoice[7] = {"Description of contents", "HS Code", "Origin", "Quantity", "Unit", "Unit Value",
                              "Total Value"};
    // These widths add up to 100.
    const double invoiceWidths[7] = {40, 10, 10, 8, 7, 10, 15};
    for (int k = 1; k <= 7; ++k) {
        EXPECT_EQ(f.RepCIcargon(k).text(), invoice[k - 1]);
        EXPECT_EQ(f.StringGridCIcargoList.cells(k - 1, 0), invoice[k - 1]);
        EXPECT_EQ(f.SpinIVn(k).value(), invoiceWidths[k - 1]);
    }
    // These widths add up to 80, so each column gets its width out of 80, as the proportion check
    // below uses.
    const double packingWidths[6] = {10, 30, 8, 12, 12, 8};
    for (int k = 1; k <= 6; ++k) EXPECT_EQ(f.SpinPKn(k).value(), packingWidths[k - 1]);
    EXPECT_EQ(f.RepPKcargon(2).text(), "Description of contents");
    EXPECT_EQ(f.StringGridPKcargoList.cells(3, 0), "N.W.\r(kg.)");
    EXPECT_EQ(f.StringGridPKcargoList.cells(5, 0), "Volume\r(cbm.)");
    // Widths in proportion: 30 of 80 for the second packing-list column.
    EXPECT_DOUBLE_EQ(f.StringGridPKcargoList.column(1).width, 30.0 / 80.0 * f.StringGridPKcargoList.width());
}

TEST_F(AppFixture, NewShipmentSavesChangesUnderItsNameFirst) {
    TForm1& f = start();
    fillShipment(f, dialogs);
    const fs::path file = root() / "Shipment" / "job1.tvs";
    // An earlier save of this shipment with more lines.
    writeText(file, "[data]\ncargolistrowcount=12\ncargolist-11=old|\n");
    f.CurFilename = "job1";
    f.ShipChange = true;
    // Yes answers the save question; No answers the new-shipment confirmation, so the saved
    // shipment stays on screen.
    dialogs.answers = {true, false};
    f.NewShipment.click();
    ASSERT_EQ(dialogs.questions().size(), 2u);
    EXPECT_EQ(dialogs.questions()[0],
              "Do You want to save change to\r\rshipment : job1\r\r before open this shipment ?");
    EXPECT_EQ(dialogs.questions()[1], "Please confirm to\rcreate new shipment ?");
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_TRUE(f.Confirmtosave);

    // Saved as it was, and still on screen.
    EXPECT_EQ(f.Totitems, 3);
    IniFile ini(file.string());
    EXPECT_EQ(ini.readString("data", "ship1", "?"), "SHIP-1");
    // Three rows now, and cargolist-11 from the old file is gone.
    EXPECT_EQ(ini.readInteger("data", "cargolistrowcount", -1), 3);
    EXPECT_FALSE(ini.valueExists("data", "cargolist-11"));
    EXPECT_EQ(ini.readString("data", "cargolist-0", "?").substr(0, 10), "1|5|0|5|It");
    EXPECT_EQ(ini.readString("data", "containerid", "?"), "20' STD");
    // conWGT is not written at all, so the default "none" comes back.
    EXPECT_EQ(ini.readString("data", "conWGT", "none"), "none");
    EXPECT_EQ(ini.readString("data", "conmaxwgt", "?"), "30400");
    EXPECT_EQ(ini.readString("data", "unitsystem", "?"), "Metric [ cm. / kg. / cbm. ]");
    EXPECT_EQ(ini.readString("data", "cust1", "?"), "Client Co.");
    EXPECT_EQ(ini.readString("data", "FCvalue", "?"), "125");
    EXPECT_EQ(ini.readString("data", "RepClCargo01", "?"), f.RepCIcargon(1).text());
    // The file begins with the byte-order mark and the one section.
    EXPECT_EQ(readText(file).substr(0, 10), "\xEF\xBB\xBF[data]\n");
}

// A save that writes nothing stops the new shipment: the changed shipment
// stays on screen, with its name, and nothing else is asked.
TEST_F(AppFixture, NewShipmentStopsWhenTheSaveFails) {
    // The open file's two-answer queue is reused here: only the save question is asked, so the
    // second Yes must stay unused.
    TForm1& f = start();
    const fs::path folder = root() / "Shipment";
    // A folder where the shipment's file should be.
    fs::create_directory(folder / "job1.tvs");
    struct Case {
        const char* name;
        std::string message;
    };
    for (const Case& c :
         {Case{"job1", "Can not save file : " + (folder / "job1.tvs").string()},
          Case{"no-such-folder/job", "Can not save file : " + (folder / "no-such-folder" / "job.tvs").string()},
          Case{"../outside", "Invalid job name : ../outside\r\rThe name must stay inside the shipment folder."}}) {
        SCOPED_TRACE(c.name);
        fillShipment(f, dialogs);
        f.CurFilename = c.name;
        f.ShipChange = true;
        // The second Yes would confirm the new shipment; after the failed save it is never asked.
        dialogs.answers = {true, true};
        f.NewShipment.click();
        EXPECT_EQ(dialogs.messages(), std::vector<std::string>{c.message});
        EXPECT_EQ(dialogs.questions(), std::vector<std::string>{"Do You want to save change to\r\rshipment : " +
                                                                std::string(c.name) +
                                                                "\r\r before open this shipment ?"});
        EXPECT_EQ(f.CurFilename, c.name);
        EXPECT_EQ(f.Totitems, 3);
        EXPECT_EQ(f.StringCargoInputList.rowCount(), 3);
        EXPECT_EQ(f.Edit35.text(), "SHIP-1");
        EXPECT_EQ(f.Custn(1).text(), "Client Co.");
        EXPECT_TRUE(f.LoadOK);
        EXPECT_TRUE(f.TabControl3.isEnabled());
        EXPECT_FALSE(f.ProgressBar1.isVisible());
        EXPECT_TRUE(f.Confirmtosave);
        // Resets the window before fillShipment builds the shipment again on the next pass.
        f.ClearNewShipment.click();
    }
    // The failed saves leave the folder, the outside path and the missing folder as they were.
    EXPECT_TRUE(fs::is_directory(folder / "job1.tvs"));
    EXPECT_FALSE(fs::exists(root() / "outside.tvs"));
    EXPECT_FALSE(fs::exists(folder / "no-such-folder"));
}

TEST_F(AppFixture, SaveAsksForAJobNameAndListsIt) {
    TForm1& f = start();
    fillShipment(f, dialogs);
    // Dismissed without a shipment ID there is no name to save under:
    // nothing is written. An empty name is asked again.
    f.Edit35.setText("");
    // Dismissing the box while Edit35 is empty leaves no name, so the folder stays empty.
    dialogs.inputs = {std::nullopt};
    f.ButtonSaveShipment.click();
    EXPECT_TRUE(fs::is_empty(root() / "Shipment"));
    f.Edit35.setText("SHIP-1");
    dialogs.clear();
    // The empty first answer makes the box ask again; the second answer is used, so two boxes are
    // shown.
    dialogs.inputs = {std::string(""), std::string("SHIP-1")};
    f.ButtonSaveShipment.click();
    ASSERT_EQ(dialogs.shown.size(), 2u);
    // The prompt proposes the shipment ID in Edit35 as the name.
    EXPECT_EQ(dialogs.shown[0].text, "Save|Please enter your job name|SHIP-1");
    EXPECT_TRUE(fs::exists(root() / "Shipment" / "SHIP-1.tvs"));
    EXPECT_EQ(f.CurFilename, "SHIP-1");
    EXPECT_EQ(f.ListBoxShipmentDB.count(), 1);
    EXPECT_EQ(f.Edit25.text(), "1");

    // The same name again: replace only after Yes; the list keeps one entry.
    dialogs.clear();
    dialogs.answers = {false};
    dialogs.inputs = {std::string("SHIP-1")};
    f.Edit36.setText("changed");
    // No to the replace question keeps the file's "detail" in place of "changed".
    f.ButtonSaveShipment.click();
    EXPECT_EQ(dialogs.questions(), std::vector<std::string>{"Please confirm to replace : \rSHIP-1"});
    EXPECT_EQ(IniFile((root() / "Shipment" / "SHIP-1.tvs").string()).readString("data", "ship2", "?"), "detail");
    dialogs.answers = {true};
    dialogs.inputs = {std::string("SHIP-1")};
    f.ButtonSaveShipment.click();
    EXPECT_EQ(IniFile((root() / "Shipment" / "SHIP-1.tvs").string()).readString("data", "ship2", "?"), "changed");
    // Replacing the file keeps a single list entry.
    EXPECT_EQ(f.ListBoxShipmentDB.count(), 1);
}
