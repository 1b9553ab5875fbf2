// The cargo tools of the Shipment page: adding lines from cargo records, the
// cargo-line editor and the random test cargo.
#include <deque>
#include <filesystem>
#include <set>

#include "calc/work_tables.h"
#include "platform/inifile.h"
#include "support.h"

using namespace tov;
using namespace tov::test;
namespace fs = std::filesystem;
namespace col = tov::worktables::cargo;
namespace in = tov::worktables::input;

namespace {
// Every record is written with this unit-system text, so it is read as a metric record.
const std::string kMetric = "Metric [ cm. / kg. / cbm. ]";


// Each test writes its cargo records under root()/Cargo and drives the form through its controls,
// with dialogs answered from dialogs.answers.
class CargoToolsTest : public AppFixture {
protected:
    // The settings file gets IsCM=1 before start() is called, so the form is started with metric
    // settings.
    TForm1& startMetric() {
        writeText(settingsPath(), "[data]\nIsCM=1\n");
        return start();
    }
    fs::path cargoDir() const { return root() / "Cargo"; }
    // Each record is an ini [data] section holding the unit system, sku=id and then keys. Each key
    // line must end in "\n", and an empty keys string gives a record with only those two entries.
    void record(const std::string& id, const std::string& keys) {
        writeText(cargoDir() / (id + ".cg"), "[data]\nunitsystem=" + kMetric + "\nsku=" + id + "\n" + keys);
    }
    // Adds the record selected in the cargo database list (no check boxes).
    void addSelected(TForm1& f, const std::string& id) {
        f.ListBoxCargoDB.setItemIndex(indexOf(f.ListBoxCargoDB, id));
        f.AddSelectCargo.click();
    }
    // The application takes ownership of the ScriptedRandom. The returned reference lets the test
    // set rnd.values before Button25 draws from it.
    ScriptedRandom& scriptRandom() {
        auto r = std::make_unique<ScriptedRandom>();
        ScriptedRandom& ref = *r;
        application.setRandom(std::move(r));
        return ref;
    }
};
}  // namespace

// ---------------------------------------------------------------- adding lines from records

TEST_F(CargoToolsTest, PickListAddsNewLinesAndMergesSameCargo) {
    TForm1& f = startMetric();
    record("Crate", "cargoL=100\ncargoW=50\ncargoH=40\ncargoWGT=12.5\npack=6\n");
    record("Sack", "cargoL=60\ncargoW=40\ncargoH=20\n");

    // Button24 opens the pick list. Edit24 shows the number of records found (2), and the input
    // panel gives way to the pick list.
    f.Button24.click();
    EXPECT_EQ(f.Edit24.text(), "2");
    EXPECT_TRUE(f.VertScrollBox3.isVisible());
    EXPECT_FALSE(f.PanelInput.isVisible());
    EXPECT_EQ(f.HideInputPanel.text(), "Show options");
    ASSERT_EQ(f.ListBox3.count(), 2);

    // Going by the expectations below, NumberBox2 gives the quantity and NumberBox1 the price that
    // each ticked record is added with.
    f.NumberBox2.setValue(5);
    f.NumberBox1.setValue(2.5);
    f.ListBox3.setItemChecked(indexOf(f.ListBox3, "Crate"), true);
    // Only the ticked record is added. Its quantity also fills Left, because nothing is loaded
    // yet, and its tick is cleared afterwards.
    f.Button20.click();
    ASSERT_EQ(f.Totitems, 1);
    EXPECT_EQ(f.CargoList.cells(col::Sku, 0), "Crate");
    EXPECT_EQ(f.CargoList.cells(col::Qty, 0), "5");
    EXPECT_EQ(f.CargoList.cells(col::Left, 0), "5");
    EXPECT_EQ(f.CargoList.cells(col::Price, 0), "2.50");
    EXPECT_EQ(f.CargoList.cells(col::Length, 0), "100.00");
    EXPECT_EQ(f.CargoList.cells(col::GW, 0), "12.50");
    EXPECT_EQ(f.StringCargoInputList.cells(in::Qty, 0), "5");
    EXPECT_FALSE(f.ListBox3.isItemChecked(indexOf(f.ListBox3, "Crate")));

    // The same cargo again raises that line's quantity; a vanished record is
    // reported and skipped.
    record("Gone", "");
    // ListCargo lists "Gone" while its file still exists. Removing the file afterwards leaves a
    // listed record that can no longer be read.
    f.ListCargo.click();
    fs::remove(cargoDir() / "Gone.cg");
    f.NumberBox2.setValue(3);
    f.ListBox3.setItemChecked(indexOf(f.ListBox3, "Crate"), true);
    f.ListBox3.setItemChecked(indexOf(f.ListBox3, "Gone"), true);
    // Adding Crate again raises its existing line by 3 (5 + 3 = 8) instead of adding a second
    // line.
    f.Button20.click();
    EXPECT_EQ(f.Totitems, 1);
    EXPECT_EQ(f.CargoList.cells(col::Qty, 0), "8");
    EXPECT_EQ(f.CargoList.cells(col::Left, 0), "8");
    EXPECT_EQ(f.StringCargoInputList.cells(in::Qty, 0), "8");
    // The message joins its text and the missing file's full path with "\r".
    EXPECT_EQ(dialogs.messages(), std::vector<std::string>{"File not exist\r" + (cargoDir() / "Gone.cg").string()});

    // CloseP hides the pick list, shows the input panel again and restores the "Hide options"
    // caption.
    f.CloseP.click();
    EXPECT_FALSE(f.VertScrollBox3.isVisible());
    EXPECT_TRUE(f.PanelInput.isVisible());
    EXPECT_EQ(f.HideInputPanel.text(), "Hide options");
}

TEST_F(CargoToolsTest, AddSelectedCargoCountsOnlyWhatWasAdded) {
    TForm1& f = startMetric();
    for (const char* id : {"Aa", "Bb", "Cc", "Dd"}) record(id, "");
    f.ListCargo.click();
    f.SelectCargo.click();
    ASSERT_TRUE(f.AddSelectCargo.isEnabled());
    for (const char* id : {"Aa", "Bb", "Dd"}) f.ListBoxCargoDB.setItemChecked(indexOf(f.ListBoxCargoDB, id), true);

    // Declining the question adds nothing, although three records are ticked.
    dialogs.answers = {false};
    f.AddSelectCargo.click();
    EXPECT_EQ(f.Totitems, 0);

    // Bb is removed while still ticked, so the next add reports it and adds only Aa and Dd.
    fs::remove(cargoDir() / "Bb.cg");
    // The panels are set the wrong way round first, so the checks below show that adding switches
    // back to the cargo list.
    f.PanelCargolist.setVisible(false);
    f.SideResult.setVisible(true);
    dialogs.clear();
    dialogs.answers = {true};
    f.AddSelectCargo.click();
    ASSERT_EQ(f.Totitems, 2);
    EXPECT_EQ(f.CargoList.cells(col::Sku, 0), "Aa");
    EXPECT_EQ(f.CargoList.cells(col::Sku, 1), "Dd");
    // Lines added from the database list start with quantity 0 and price 0, and are numbered from
    // 1.
    for (int r = 0; r < 2; ++r) {
        EXPECT_EQ(f.CargoList.cells(col::Qty, r), "0");
        EXPECT_EQ(f.CargoList.cells(col::Price, r), "0");
        EXPECT_EQ(f.CargoList.cells(col::No, r), std::to_string(r + 1));
    }
    EXPECT_EQ(dialogs.messages(), (std::vector<std::string>{"File not exist\r" + (cargoDir() / "Bb.cg").string(),
                                                            "Add 2 item(s) to shipment already"}));
    EXPECT_TRUE(f.PanelCargolist.isVisible());
    EXPECT_FALSE(f.SideResult.isVisible());
    // After adding, every tick in the database list is cleared.
    for (int i = 0; i < f.ListBoxCargoDB.count(); ++i) EXPECT_FALSE(f.ListBoxCargoDB.isItemChecked(i));

    // Without check boxes the selected record is added, and again as a new line.
    f.SelectCargo.click();
    // The second SelectCargo click turns the check boxes off, so adding takes the selected item
    // instead.
    ASSERT_FALSE(f.ListBoxCargoDB.showCheckboxes());
    addSelected(f, "Cc");
    // Unlike the pick list, adding the same record twice gives two lines (2 + 2 = 4) and does not
    // merge them.
    addSelected(f, "Cc");
    EXPECT_EQ(f.Totitems, 4);
    EXPECT_EQ(dialogs.messages().back(), "Add Cc to shipment already");
    // The selection is cleared after each add.
    EXPECT_EQ(f.ListBoxCargoDB.itemIndex(), -1);
}

TEST_F(CargoToolsTest, LinesTakeWeightsAndSmallestSideFromTheRecord) {
    TForm1& f = startMetric();
    // The smallest side of a pallet compares its width with its height plus the pallet height.
    // Tall gives min(80, 100 + 15) = 80, and low gives min(80, 50 + 15) = 65.
    record("Pallet tall", "cargotype=1\ncargoL=120\ncargoW=80\ncargoH=100\ncargopalleth=15\n");
    record("Pallet low", "cargotype=1\ncargoL=120\ncargoW=80\ncargoH=50\ncargopalleth=15\n");
    // A cylinder's smallest side is its diameter, 30.
    record("Drum", "cargotype=2\ncargoL=30\ncargoW=120\ncargoH=30\n");
    record("Heavy", "cargoWGT=12\n");
    // This record is written directly with the imperial unit system, to show that adding keeps its
    // values as stored.
    writeText(cargoDir() / "Imperial.cg", "[data]\nunitsystem=Imperial [ inch / lbs. / cu.ft. ]\nsku=Imperial\n");
    f.ListCargo.click();

    struct Case {
        std::string id, type, minSize;
    };
    const std::vector<Case> cases = {{"Pallet tall", "1", "80"}, {"Pallet low", "1", "65"}, {"Drum", "2", "30"}};
    for (const Case& c : cases) {
        addSelected(f, c.id);
        const int r = f.Totitems - 1;
        EXPECT_EQ(f.CargoList.cells(col::CargoType, r), c.type) << c.id;
        EXPECT_EQ(f.CargoList.cells(col::MinSize, r), c.minSize) << c.id;
    }

    // The editor's net weight above the record's gross weight: the line keeps
    // the record's gross weight and a net weight no larger; the editor stays.
    f.CargoNW.setValue(50);
    // A ticked Mof comes out as "1" in the line's MOF column.
    f.Mof.setChecked(true);
    addSelected(f, "Heavy");
    const int r = f.Totitems - 1;
    EXPECT_EQ(f.CargoList.cells(col::GW, r), "12.00");
    // The net weight is held at the record's gross weight: 50 from the editor becomes 12.
    EXPECT_EQ(f.CargoList.cells(col::NW, r), "12.00");
    EXPECT_EQ(f.CargoList.cells(col::MOF, r), "1");
    // The editor keeps the 50 it was given, while its gross-weight field now shows the record's
    // 12.
    EXPECT_DOUBLE_EQ(f.CargoNW.value(), 50);
    EXPECT_DOUBLE_EQ(f.CargoGW.value(), 12);

    // Adding takes a record of the other unit system as stored, and has no
    // line limit.
    for (int i = 0; i < 17; ++i) addSelected(f, "Imperial");
    // Four lines from the cases above plus 17 imperial ones make 21, in both tables.
    EXPECT_EQ(f.Totitems, 21);
    EXPECT_EQ(f.CargoList.rowCount(), 21);
    EXPECT_EQ(f.StringCargoInputList.rowCount(), 21);
}

// ---------------------------------------------------------------- cargo-line editor

TEST_F(CargoToolsTest, LineEditorSavesBackIntoBothTables) {
    TForm1& f = startMetric();
    record("Pal", "cargotype=1\ncargoL=120\ncargoW=80\ncargoH=100\ncargopalleth=15\n"
                  "checkbox10=1\ncheckbox11=1\ncheckbox12=1\n");
    record("Drum", "cargotype=2\ncargoL=20\ncargoW=50\ncargoH=20\n");
    record("Box", "cargoL=100\ncargoW=50\ncargoH=40\n");
    f.ListCargo.click();
    for (const char* id : {"Pal", "Drum", "Box"}) addSelected(f, id);
    // The record file forces the pallet's flags; put them back on the line.
    f.CargoList.setCells(col::LtoTop, 0, "1");
    f.CargoList.setCells(col::WtoTop, 0, "1");

    // A pallet saved unchanged loses its length and width flags.
    f.StringCargoInputList.selectCell(1, 0);
    // Selecting row 0 loads the pallet line into the editor.
    EXPECT_TRUE(f.RadioButton6.isChecked());
    EXPECT_TRUE(f.NumberBox24.isVisible());
    f.ShowDet.click();
    EXPECT_TRUE(f.Panel26.isVisible());
    // Saving a pallet writes only H to top. The smallest side stays min(80, 100 + 15) = 80.
    f.SaveCargo.click();
    EXPECT_EQ(f.CargoList.cells(col::LtoTop, 0), "0");
    EXPECT_EQ(f.CargoList.cells(col::WtoTop, 0), "0");
    EXPECT_EQ(f.CargoList.cells(col::HtoTop, 0), "1");
    EXPECT_EQ(f.CargoList.cells(col::MinSize, 0), "80");

    // A cylinder: captions keep the columns' meaning; it stores its diameter
    // as length and height.
    f.StringCargoInputList.selectCell(1, 1);
    // For a cylinder the captions name what each column holds: length is the diameter and width is
    // the height.
    EXPECT_EQ(f.Text141.text(), "Diameter");
    EXPECT_EQ(f.Text142.text(), "Height");
    EXPECT_EQ(f.CheckBox666.text(), "H to depth");
    EXPECT_EQ(f.CheckBox7.text(), "H to width");
    EXPECT_EQ(f.CheckBox555.text(), "H to top");
    EXPECT_FALSE(f.NumberBox22.isVisible());
    EXPECT_TRUE(f.CheckBox444.isVisible());
    // NumberBox20 takes the diameter and NumberBox21 the length. exit() recalculates the volume:
    // 30 x 120 x 30 = 108000 cm3 = 0.108 cbm.
    f.NumberBox20.setValue(30);
    f.NumberBox21.setValue(120);
    f.NumberBox20.exit();
    EXPECT_EQ(f.Edit59.text(), "0.108");
    f.Edit51.setText("Drum 2");
    f.SaveCargo.click();
    // The diameter is written to both length and height, and it becomes the smallest side.
    EXPECT_EQ(f.CargoList.cells(col::Length, 1), "30.00");
    EXPECT_EQ(f.CargoList.cells(col::Width, 1), "120.00");
    EXPECT_EQ(f.CargoList.cells(col::Height, 1), "30.00");
    EXPECT_EQ(f.CargoList.cells(col::MinSize, 1), "30");
    EXPECT_EQ(f.StringCargoInputList.cells(in::Sku, 1), "Drum 2");

    // Quantity below and above the loaded pieces: either way the save drops
    // the load, and the line keeps no loaded piece of it.
    f.StringCargoInputList.selectCell(1, 2);
    // The box reads 100 x 50 x 40 = 200000 cm3 = 0.200 cbm.
    EXPECT_EQ(f.Edit59.text(), "0.200");
    EXPECT_EQ(f.Text141.text(), "Length");
    EXPECT_EQ(f.CheckBox666.text(), "allow to top");
    struct Case {
        int qty;
        std::string load, left;
    };
    for (const Case& c : std::vector<Case>{{5, "0", "5"}, {12, "0", "12"}}) {
        // Each case starts from a line with 8 of its 10 pieces loaded. UpdateInput copies that
        // count into the input list.
        f.CargoList.setCells(col::Qty, 2, "10");
        f.CargoList.setCells(col::Load, 2, "8");
        f.ToTalLoaded = 8;  // a result that loaded these 8 pieces
        f.UpdateInput.click();
        ASSERT_EQ(f.StringCargoInputList.cells(in::Loaded, 2), "8");
        // A shown result is marked, so the checks below can see the save clear it and hide
        // ButtonOutput.
        f.LoadOK = true;
        f.ButtonOutput.setVisible(true);
        f.NumberBox31.setValue(c.qty);
        // After the save Load is 0, so Left equals the new quantity whether it is below or above
        // the 8 loaded.
        f.SaveCargo.click();
        EXPECT_EQ(f.CargoList.cells(col::Qty, 2), std::to_string(c.qty));
        EXPECT_EQ(f.CargoList.cells(col::Load, 2), c.load) << c.qty;
        EXPECT_EQ(f.CargoList.cells(col::Left, 2), c.left) << c.qty;
        EXPECT_EQ(f.StringCargoInputList.cells(in::Left, 2), c.left) << c.qty;
        EXPECT_FALSE(f.LoadOK);
        EXPECT_FALSE(f.ButtonOutput.isVisible());
    }

    // A colour picked in the editor's list changes its button only; the line
    // follows on "Save".
    const std::string before = f.CargoList.cells(col::Color, 2);
    // ColorButton1 belongs to the record editor; picking a colour for the line must leave it
    // unchanged.
    const std::uint32_t recordEditorColour = f.ColorButton1.color();
    f.ColorButton3.click();
    EXPECT_TRUE(f.ColorListBox3.isVisible());
    // Picking a colour changes only ColorButton3. The save then stores 0xFF00FF00 as the decimal
    // text 4278255360.
    f.ColorListBox3.setColor(0xFF00FF00u);
    EXPECT_EQ(f.ColorButton3.color(), 0xFF00FF00u);
    EXPECT_EQ(f.ColorButton1.color(), recordEditorColour);
    EXPECT_EQ(f.CargoList.cells(col::Color, 2), before);
    f.SaveCargo.click();
    EXPECT_EQ(f.CargoList.cells(col::Color, 2), "4278255360");

    // Without a row to write back, "Save" does nothing.
    f.Editrow = -1;
    // With Editrow set to -1 the save has no row to write back to, so quantity 77 is not stored.
    f.NumberBox31.setValue(77);
    f.SaveCargo.click();
    // The quantity is still the 12 left by the last case above.
    EXPECT_EQ(f.CargoList.cells(col::Qty, 2), "12");

    // Closing the detail panel also hides the colour list.
    f.ShowDet.click();
    EXPECT_FALSE(f.Panel26.isVisible());
    EXPECT_FALSE(f.ColorListBox3.isVisible());
}

// ---------------------------------------------------------------- random test cargo

TEST_F(CargoToolsTest, RandomCargoBuildsLinesFromTheRandomSource) {
    TForm1& f = startMetric();
    // The scripted source is installed before Button25, so every random draw comes from
    // rnd.values.
    ScriptedRandom& rnd = scriptRandom();
    f.TabControl3.setActiveTab(f.TabShipment);
    f.Edit26.setText("Test container");
    f.Edit29.setText("32.86");
    // Index 3 asks for 4 lines.
    f.ComboBox5.setItemIndex(3);  // "4"
    // Line 1: 100 x 50 x 40, a box, length kept, then zeros.
    rnd.values = {92, 40, 31, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    f.Button25.click();

    ASSERT_EQ(f.Totitems, 4);
    EXPECT_EQ(f.Edit35.text(), "Random_4");
    const StringGrid& cl = f.CargoList;
    const std::vector<std::pair<int, std::string>> expected = {
        {col::No, "1"},          {col::Qty, "44"},        {col::Load, "0"},       {col::Left, "44"},
        {col::Sku, "Item-B01"},  {col::Detail, "Box-0001"}, {col::Length, "100.00"}, {col::Width, "50.00"},
        {col::Height, "40.00"},  {col::GW, "2.50"},       {col::Vol, "0.2000"},   {col::Pack, "1"},
        {col::PalletH, "8.00"},  {col::Stack, "99"},      {col::LtoTop, "1"},     {col::WtoTop, "1"},
        {col::HtoTop, "1"},      {col::CargoType, "0"},   {col::Color, "4278190080"}, {col::Price, "0.75"},
        {col::MinSize, "40"},    {col::NW, "1.25"},       {col::MOF, "0"},        {col::NOT, "0"},
        {col::CyIntersect, "1"}, {col::CO, "TH"},         {col::HS, "000.00.000"}, {col::Unit, "Set"},
    };
    for (const auto& [c, text] : expected) EXPECT_EQ(cl.cells(c, 0), text) << "column " << c;
    EXPECT_EQ(f.StringCargoInputList.cells(in::Sku, 0), "Item-B01");
    EXPECT_EQ(f.StringCargoInputList.cells(in::Qty, 0), "44");
    // The other lines are numbered in their SKUs: Item-B02 to Item-B04.
    for (int r = 1; r < 4; ++r) EXPECT_EQ(cl.cells(col::Sku, r), "Item-B0" + std::to_string(r + 1));

    // A second run replaces the lines; a shipment ID that is set stays.
    f.ComboBox5.setItemIndex(0);
    // Index 0 asks for 1 line, and the old four lines are replaced, not added to.
    f.Button25.click();
    EXPECT_EQ(f.Totitems, 1);
    EXPECT_EQ(f.CargoList.rowCount(), 1);
    EXPECT_EQ(f.CargoList.cells(col::No, 0), "1");
    // The shipment ID is kept as "Random_4" although the new run has only one line.
    EXPECT_EQ(f.Edit35.text(), "Random_4");

    // Very small pieces in a large container: the quantity stops at 10000.
    f.Edit29.setText("100000");
    // With all-zero draws the pieces are at their smallest, and the 100000 container would take
    // more than 10000 of them.
    rnd.values = {0, 0, 0, 0, 0};
    f.Button25.click();
    EXPECT_EQ(f.CargoList.cells(col::Qty, 0), "10000");
}

TEST_F(CargoToolsTest, RandomCargoKindsFollowTheCheckBoxes) {
    TForm1& f = startMetric();
    f.TabControl3.setActiveTab(f.TabShipment);
    f.Edit26.setText("Test container");
    // NumberBox8 gives the 235 cm width that the cylinder size limits below are divided from.
    f.NumberBox8.setValue(235);
    f.Edit29.setText("33");
    // Index 14 asks for 20 lines.
    f.ComboBox5.setItemIndex(14);  // "20"

    // Pallets only: the five pallet loads (or the length from the width).
    f.CheckBox44.setChecked(false);
    // With only the pallet box ticked, every line is a pallet.
    f.CheckBox55.setChecked(true);
    f.Button25.click();
    ASSERT_EQ(f.Totitems, 20);
    const std::set<std::pair<std::string, std::string>> widthHeight = {
        {"80.00", "180.00"}, {"100.00", "170.00"}, {"110.00", "160.00"}, {"101.60", "160.00"}, {"106.70", "150.00"}};
    const std::set<std::string> lengths = {"120.00", "110.00", "121.90", "106.70"};
    const StringGrid& cl = f.CargoList;
    for (int r = 0; r < 20; ++r) {
        // Numbers are two digits wide: row 0 gives "01" and row 9 gives "10".
        const std::string n = (r < 9 ? "0" : "") + std::to_string(r + 1);
        EXPECT_EQ(cl.cells(col::Sku, r), "Item-P" + n);
        EXPECT_EQ(cl.cells(col::Detail, r), "Pallet-00" + n);
        EXPECT_EQ(cl.cells(col::CargoType, r), "1");
        EXPECT_TRUE(widthHeight.count({cl.cells(col::Width, r), cl.cells(col::Height, r)})) << r;
        // Otherwise the length may be the width divided by 0.7; for example, a width of 80 gives
        // 114.29.
        const std::string fromWidth = formatFloat("0.00", strToFloat(cl.cells(col::Width, r)) / 0.7);
        EXPECT_TRUE(lengths.count(cl.cells(col::Length, r)) || cl.cells(col::Length, r) == fromWidth) << r;
        // Pallets may only stand on their base, so only H to top is set.
        EXPECT_EQ(cl.cells(col::LtoTop, r) + cl.cells(col::WtoTop, r) + cl.cells(col::HtoTop, r), "001");
        EXPECT_EQ(cl.cells(col::MOF, r), "1");
    }

    // Cylinders only, in a container 235 wide.
    f.CheckBox55.setChecked(false);
    f.CheckBox66.setChecked(true);
    f.Button25.click();
    for (int r = 0; r < 20; ++r) {
        const double d = strToFloat(cl.cells(col::Length, r)), len = strToFloat(cl.cells(col::Width, r));
        EXPECT_EQ(cl.cells(col::Sku, r).substr(0, 6), "Item-C");
        // The diameter stays within 235 / 5.45 ≈ 43.12 and 235 / 1.45 ≈ 162.07. The length stays
        // within 235 / 5.35 ≈ 43.93 and 235 / 1.35 ≈ 174.07. The 0.005 margin allows for the
        // two-decimal text.
        EXPECT_GE(d, 235 / 5.45 - 0.005);
        EXPECT_LE(d, 235 / 1.45 + 0.005);
        EXPECT_GE(len, 235 / 5.35 - 0.005);
        EXPECT_LE(len, 235 / 1.35 + 0.005);
        // A cylinder stores its diameter as both length and height.
        EXPECT_EQ(cl.cells(col::Height, r), cl.cells(col::Length, r));
        // L to top is set and W to top is not.
        EXPECT_EQ(cl.cells(col::LtoTop, r) + cl.cells(col::WtoTop, r), "10");
    }

    // No kind checked: boxes.
    f.CheckBox66.setChecked(false);
    // With no kind ticked, CheckBox44 is ticked again and every line is built as a box.
    f.Button25.click();
    EXPECT_TRUE(f.CheckBox44.isChecked());
    for (int r = 0; r < 20; ++r) EXPECT_EQ(cl.cells(col::CargoType, r), "0");
}

TEST_F(CargoToolsTest, RandomCargoNeedsAContainerAndTheToolBarCanBeHidden) {
    TForm1& f = startMetric();
    f.TabControl3.setActiveTab(f.TabShipment);
    // With no container chosen, the click only reports it. It also shows the tool bar again even
    // though it was hidden.
    f.VertScrollBox4.setVisible(false);
    f.Button25.click();
    EXPECT_EQ(dialogs.messages(), std::vector<std::string>{"Please choose container"});
    EXPECT_EQ(f.Totitems, 0);
    EXPECT_TRUE(f.VertScrollBox4.isVisible());
    EXPECT_EQ(f.Button24.text(), "Add");

    // The first click is declined and keeps the tool bar. The second is accepted, which hides it
    // and saves ShowRandomCargo=0.
    dialogs.answers = {false, true};
    f.BHideRandom.click();
    EXPECT_TRUE(f.ToolBar9.isVisible());
    f.BHideRandom.click();
    EXPECT_FALSE(f.ToolBar9.isVisible());
    EXPECT_FALSE(f.ShowRandomCargo.isChecked());
    // The "?" default makes a missing key fail the check instead of passing.
    EXPECT_EQ(IniFile(settingsPath().string()).readString("data", "ShowRandomCargo", "?"), "0");
}

// Adding stops where a shipment file stops: a line's quantity at the largest
// count the input table takes, the lines at the most a shipment holds. The
// refused add changes nothing, keeps the ticks and says why.
TEST_F(CargoToolsTest, AddingStopsAtTheLargestQuantityAndTheMostLines) {
    TForm1& f = startMetric();
    for (const char* id : {"Crate", "Sack", "Bale", "Drum"}) record(id, "");
    // This gives one Crate line to raise below.
    f.Button24.click();
    f.ListBox3.setItemChecked(indexOf(f.ListBox3, "Crate"), true);
    f.Button20.click();
    ASSERT_EQ(f.Totitems, 1);

    // 2147473647 + 10000 is the largest quantity: taken; one more piece is not.
    f.StringCargoInputList.editCell(in::Qty, 0, "2147473647");
    // Selecting the cell shows NumberBox2 at its maximum of 10000, and 2147473647 + 10000 =
    // 2147483647.
    f.StringCargoInputList.selectCell(in::Qty, 0);
    EXPECT_EQ(f.NumberBox2.value(), 10000);  // the field's own maximum
    f.ListBox3.setItemChecked(indexOf(f.ListBox3, "Crate"), true);
    f.Button20.click();
    EXPECT_EQ(f.CargoList.cells(col::Qty, 0), "2147483647");
    EXPECT_EQ(f.StringCargoInputList.cells(in::Qty, 0), "2147483647");
    EXPECT_TRUE(dialogs.messages().empty());

    // One more piece goes over the largest quantity: 2147473648 + 10000 = 2147483648.
    f.StringCargoInputList.editCell(in::Qty, 0, "2147473648");
    f.ListBox3.setItemChecked(indexOf(f.ListBox3, "Crate"), true);
    f.ListBox3.setItemChecked(indexOf(f.ListBox3, "Sack"), true);
    f.Button20.click();
    EXPECT_EQ(dialogs.messages(),
              std::vector<std::string>{
                  "The quantity of cargo line 1 (Crate) can not exceed 2147483647.\rNothing is added."});
    EXPECT_EQ(f.Totitems, 1);  // "Sack" is not added either
    EXPECT_EQ(f.CargoList.cells(col::Qty, 0), "2147473648");
    EXPECT_EQ(f.CargoList.cells(col::Left, 0), "2147473648");
    EXPECT_EQ(f.StringCargoInputList.cells(in::Qty, 0), "2147473648");
    // The ticks stay, so the same add can be retried after the quantity is changed.
    EXPECT_TRUE(f.ListBox3.isItemChecked(indexOf(f.ListBox3, "Crate")));
    EXPECT_TRUE(f.ListBox3.isItemChecked(indexOf(f.ListBox3, "Sack")));

    // 998 more lines make 999; one new line still fits, two do not.
    f.ListBox3.setItemChecked(indexOf(f.ListBox3, "Crate"), false);
    f.ListBox3.setItemChecked(indexOf(f.ListBox3, "Sack"), false);
    // 998 records, R1000 to R1997, plus the Crate line make 999 lines.
    for (int i = 0; i < 998; ++i) record("R" + std::to_string(1000 + i), "");
    f.ListCargo.click();
    f.SelectCargo.click();
    // Only the R records are ticked; their names are the only ones that start with 'R'.
    for (int i = 0; i < f.ListBoxCargoDB.count(); ++i)
        if (f.ListBoxCargoDB.item(i)[0] == 'R') f.ListBoxCargoDB.setItemChecked(i, true);
    dialogs.answers = {true};
    f.AddSelectCargo.click();
    ASSERT_EQ(f.Totitems, 999);
    dialogs.clear();
    f.SelectCargo.click();
    f.ListBox3.setItemChecked(indexOf(f.ListBox3, "Crate"), true);  // raises line 1: no new line
    f.ListBox3.setItemChecked(indexOf(f.ListBox3, "Bale"), true);
    f.ListBox3.setItemChecked(indexOf(f.ListBox3, "Drum"), true);
    f.StringCargoInputList.editCell(in::Qty, 0, "5");
    f.NumberBox2.setValue(1);
    f.Button20.click();
    const std::string full999 =
        "A shipment holds at most 1000 cargo lines; 1 more can be added to this one.\rNothing is added.";
    EXPECT_EQ(dialogs.messages(), std::vector<std::string>{full999});
    EXPECT_EQ(f.Totitems, 999);
    EXPECT_EQ(f.CargoList.rowCount(), 999);
    EXPECT_EQ(f.CargoList.cells(col::Qty, 0), "5");

    dialogs.clear();
    f.ListBox3.setItemChecked(indexOf(f.ListBox3, "Drum"), false);
    // Without Drum, the Crate line is raised to 6 and Bale becomes the 1000th line.
    f.Button20.click();  // "Crate" raised, "Bale" the 1000th line
    EXPECT_TRUE(dialogs.messages().empty());
    ASSERT_EQ(f.Totitems, 1000);
    EXPECT_EQ(f.CargoList.cells(col::Qty, 0), "6");
    EXPECT_EQ(f.CargoList.cells(col::Sku, 999), "Bale");
    EXPECT_EQ(f.StringCargoInputList.rowCount(), 1000);

    // Full: every way of adding a line stops, before its question.
    const std::string full =
        "A shipment holds at most 1000 cargo lines; 0 more can be added to this one.\rNothing is added.";
    dialogs.clear();
    // Three ways of adding are tried in turn: the ticked database list, the single selected record
    // and the pick list. Each gives the same message.
    f.SelectCargo.click();
    ASSERT_TRUE(f.ListBoxCargoDB.showCheckboxes());
    f.ListBoxCargoDB.setItemChecked(indexOf(f.ListBoxCargoDB, "Drum"), true);
    // No answer is scripted in dialogs.answers, so a question asked before the limit check would
    // show up as a failure here.
    f.AddSelectCargo.click();  // no question is asked (none scripted)
    f.SelectCargo.click();
    ASSERT_FALSE(f.ListBoxCargoDB.showCheckboxes());
    addSelected(f, "Drum");
    f.ListBox3.setItemChecked(indexOf(f.ListBox3, "Drum"), true);
    f.Button20.click();
    EXPECT_EQ(dialogs.messages(), (std::vector<std::string>{full, full, full}));
    EXPECT_EQ(f.Totitems, 1000);
    EXPECT_EQ(f.CargoList.rowCount(), 1000);
    EXPECT_EQ(f.StringCargoInputList.rowCount(), 1000);
}
