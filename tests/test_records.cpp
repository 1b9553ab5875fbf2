// Cargo, container and customer records: files, editors, listings and
// deletions, driven through the pages as a user would.
#include <filesystem>
#include <map>

#include "plan_checker.h"
#include "platform/inifile.h"
#include "support.h"

#ifdef TOVRENA_GUI_TESTS
#include <QDoubleSpinBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "gui/binding.h"
#include "gui/window.h"
#include "qt_app.h"
#endif

using namespace tov;
using namespace tov::test;
namespace fs = std::filesystem;

namespace {
const std::string kMetric = "Metric [ cm. / kg. / cbm. ]";
const std::string kImperial = "Imperial [ inch / lbs. / cu.ft. ]";

using Keys = std::map<std::string, std::string>;

// Every key of section "data" of a record file.
Keys keysOf(const fs::path& p) {
    IniFile ini(p.string());
    Keys k;
    for (const std::string& key : ini.readSection("data")) k[key] = ini.readString("data", key, "");
    return k;
}

class RecordsTest : public AppFixture {
protected:
    // A program that has run before, in the given unit system.
    TForm1& startIn(bool metric) {
        writeText(settingsPath(), std::string("[data]\nIsCM=") + (metric ? "1" : "0") + "\n");
        return start();
    }
    fs::path cargoDir() const { return root() / "Cargo"; }
    fs::path containerDir() const { return root() / "Container"; }
    fs::path customerDir() const { return root() / "Customer"; }
    static std::vector<std::string> itemsOf(const ListBox& l) {
        std::vector<std::string> v;
        for (const ListItem& i : l.items()) v.push_back(i.text);
        return v;
    }
};

struct StdRow {
    std::string id, detail, pallet, l, w, h, maxH, wgt, palletH;  // palletH empty: the editor's
};

// The standard table, row by row as the program ships it.
const std::vector<StdRow> kStdMetric = {
    {"20' Dry", "Dry 20' X 8' X 8' 6\"", "0", "586", "235", "238", "238", "30400", ""},
    {"40' STD Dry", "Dry 40' X 8' X 8' 6 \"", "0", "1203", "235", "238", "238", "30400", ""},
    {"40' HQ Dry", "Dry 40' X 8' X 9' 6\" (HQ)", "0", "1200", "231", "265", "265", "30848", ""},
    {"45' HQ Dry", "Dry 45' X 8' X 9' 6\" (HQ)", "0", "1355", "235", "269", "269", "30400", ""},
    {"20' Reefer", "Reefer 20' X 8' X 8' 6\"", "0", "543", "228", "226", "215.5", "24250", ""},
    {"40' STD Reefer", "Reefer 40' X 8' X 8' 6\"", "0", "1157", "229", "252", "211", "28600", ""},
    {"40' HQ Reefer", "Reefer 40' X 8' X  9' 6\" (HQ)", "0", "1157", "229", "252", "240.9", "28350", ""},
    {"45' HQ Reefer", "Reefer 45' X 8' x 9' 6\" (HQ)", "0", "1310", "229", "252", "240.9", "27300", ""},
    {"Pallet EURO 1200x800", "Pallet EURO 1200x800", "1", "120", "80", "200", "200", "1000", "14.4"},
    {"Pallet Industrie 1200x1000", "Pallet Industrie 1200x1000", "1", "120", "100", "200", "200", "1000", "16.2"},
    {"Pallet ISO 1100x1100", "Pallet ISO 1100x1100", "1", "110", "110", "200", "200", "1000", "14.4"},
    {"Pallet 48x40\"", "Pallet 48x40\"", "1", "121", "101", "200", "200", "1000", "14.4"},
    {"Pallet 42x42\"", "Pallet 42x42\"", "1", "106", "106", "200", "200", "1000", "14.4"},
    {"Pallet Half 800x600", "Pallet Half 800x600", "1", "80", "60", "150", "150", "1000", "16.3"},
    {"Pallet Quarter 600x400", "Pallet Quarter 600x400", "1", "60", "40", "120", "120", "1000", "17.3"},
};
const std::vector<StdRow> kStdImperial = {
    {"20' Dry", "Dry 20' X 8' X 8' 6\"", "0", "231", "92.59", "93.89", "93.89", "66139", ""},
    {"40' STD Dry", "Dry 40' X 8' X 8' 6 \"", "0", "473.7", "92.59", "93.89", "93.89", "66139", ""},
    {"40' HQ Dry", "Dry 40' X 8' X 9' 6\" (HQ)", "0", "472", "91", "106", "106", "68008", ""},
    {"45' HQ Dry", "Dry 45' X 8' X 9' 6\" (HQ)", "0", "533", "92.59", "105.93", "105.93", "66139", ""},
    {"20' Reefer", "Reefer 20' X 8' X 8' 6\"", "0", "213.78", "90", "89.09", "84.84", "53398.5", ""},
    {"40' STD Reefer", "Reefer 40' X 8' X 8' 6\"", "0", "455.78", "90.31", "99.4", "83.07", "62977.2", ""},
    {"40' HQ Reefer", "Reefer 40' X 8' X  9' 6\" (HQ)", "0", "455.51", "90.31", "99.4", "94.84", "62426", ""},
    {"45' HQ Reefer", "Reefer 45' X 8' x 9' 6\" (HQ)", "0", "515.82", "90.31", "99.4", "94.84", "60114", ""},
    {"Pallet EURO 1200x800", "Pallet EURO 1200x800", "1", "47.24", "31.5", "78", "78", "2205", "5.67"},
    {"Pallet Industrie 1200x1000", "Pallet Industrie 1200x1000", "1", "47.24", "39.37", "78", "78", "2205", "6.38"},
    {"Pallet ISO 1100x1100", "Pallet ISO 1100x1100", "1", "43.3", "43.3", "78", "78", "2205", "5.67"},
    {"Pallet 48x40\"", "Pallet 48x40\"", "1", "48", "40", "78", "78", "2205", "5.67"},
    {"Pallet 42x42\"", "Pallet 42x42\"", "1", "42", "42", "78", "78", "2205", "5.67"},
    {"Pallet Half 800x600", "Pallet Half 800x600", "1", "31.5", "23.62", "59", "59", "2205", "6.42"},
    {"Pallet Quarter 600x400", "Pallet Quarter 600x400", "1", "23.62", "15.75", "47", "47", "2205", "6.81"},
};

void expectStandardTable(const fs::path& dir, const std::vector<StdRow>& rows, const std::string& unit) {
    std::size_t files = 0;
    for (const auto& e : fs::directory_iterator(dir)) files += e.is_regular_file();
    EXPECT_EQ(files, rows.size());
    for (const StdRow& r : rows) {
        const fs::path p = dir / (r.id + ".co");
        ASSERT_TRUE(fs::is_regular_file(p)) << r.id;
        Keys k = keysOf(p);
        EXPECT_EQ(k["unitsystem"], unit) << r.id;
        EXPECT_EQ(k["sku"], r.id);
        EXPECT_EQ(k["detail"], r.detail) << r.id;
        EXPECT_EQ(k["containerispallet"], r.pallet) << r.id;
        EXPECT_EQ(k["conL"], r.l) << r.id;
        EXPECT_EQ(k["conW"], r.w) << r.id;
        EXPECT_EQ(k["conH"], r.h) << r.id;
        EXPECT_EQ(k["MaxLoadH"], r.maxH) << r.id;
        EXPECT_EQ(k["conWGT"], r.wgt) << r.id;
        if (!r.palletH.empty()) {
            EXPECT_EQ(k["conpalleth"], r.palletH) << r.id;
        }
        EXPECT_EQ(k.count("conpalleth"), 1u) << r.id;
    }
}
}  // namespace

// ---------------------------------------------------------------- standard table

TEST_F(RecordsTest, EmptyContainerFolderGetsTheStandardTableInEachUnitSystem) {
    TForm1& f = startIn(true);
    expectStandardTable(containerDir(), kStdMetric, kMetric);
    EXPECT_EQ(f.Edit23.text(), "15");
    EXPECT_EQ(f.ListBoxContainerDB.count(), 15);
    EXPECT_EQ(itemsOf(f.ListBox4), itemsOf(f.ListBoxContainerDB));
    EXPECT_EQ(f.LoadStandardContainer, false);
    EXPECT_TRUE(dialogs.shown.empty());

    // The unit-system change deletes every container record and lists again.
    dialogs.answers = {true, true};
    f.ChangeUnitSystem.click();
    expectStandardTable(containerDir(), kStdImperial, kImperial);
    EXPECT_EQ(f.Edit23.text(), "15");
}

TEST_F(RecordsTest, FirstRunImperialChoiceRewritesOnlyTheStandardFiles) {
    TForm1& f = start();  // first run: the first show wrote the metric table
    ASSERT_TRUE(f.PanelDefSetting.isVisible());
    expectStandardTable(containerDir(), kStdMetric, kMetric);
    // A file that is no standard entry is never touched.
    writeText(containerDir() / "Mine.co", "[data]\nunitsystem=" + kMetric + "\nconL=5\n");
    f.RadioButton3.setChecked(true);
    f.SaveDef.click();
    EXPECT_EQ(keysOf(containerDir() / "Mine.co")["conL"], "5");
    EXPECT_EQ(f.ListBoxContainerDB.count(), 16);
    fs::remove(containerDir() / "Mine.co");
    expectStandardTable(containerDir(), kStdImperial, kImperial);
}

// A first start on a documents folder that takes no file (a full disk; a
// file where the container folder should be) says once that the standard
// records could not be saved, not once a record, and lists none.
TEST_F(RecordsTest, AStandardTableThatCannotBeSavedIsToldOnce) {
    const std::string told = "Can not save the standard container records in\r" + containerDir().string();
    for (const bool fullDisk : {true, false}) {
        SCOPED_TRACE(fullDisk ? "full disk" : "a file in the folder's place");
        form.reset();
        fs::remove_all(root());
        if (!fullDisk) writeText(containerDir(), "");
        dialogs.clear();
        TForm1* started = nullptr;
        {
            FullDisk full(fullDisk, 64);
            started = &start();
        }
        TForm1& f = *started;
        EXPECT_EQ(dialogs.messages(), std::vector<std::string>{told});
        EXPECT_EQ(f.ListBoxContainerDB.count(), 0);
        EXPECT_EQ(f.ListBox4.count(), 0);
        EXPECT_TRUE(f.standardFilesWritten.empty());
        EXPECT_FALSE(f.LoadStandardContainer);

        // A record saved by hand afterwards is told on its own again, and
        // room made while that message shows does not write it after all.
        dialogs.clear();
        f.Edit22.setText("Mine");
        dialogs.inputs = {std::string("Mine")};
        {
            auto full = std::make_unique<FullDisk>(fullDisk, 64);
            dialogs.onMessage = [&](const std::string&) { full.reset(); };
            f.Button17.click();
            dialogs.onMessage = nullptr;
        }
        EXPECT_EQ(dialogs.messages(),
                  std::vector<std::string>{"Can not save file\r" + (containerDir() / "Mine.co").string()});
        EXPECT_FALSE(fs::exists(containerDir() / "Mine.co"));
    }
}

// The first run's unit-system choice writes the standard records again; those
// that cannot be written are told once as well.
TEST_F(RecordsTest, AStandardTableThatCannotBeRewrittenIsToldOnce) {
    TForm1& f = start();
    ASSERT_EQ(f.standardFilesWritten.size(), 15u);
    for (const char* id : {"20' Dry", "40' HQ Reefer", "Pallet 42x42\""}) {  // folders where records go
        fs::remove(containerDir() / (std::string(id) + ".co"));
        fs::create_directories(containerDir() / (std::string(id) + ".co"));
    }
    dialogs.clear();
    f.RadioButton3.setChecked(true);
    f.SaveDef.click();
    EXPECT_EQ(dialogs.messages(), std::vector<std::string>{"Can not save the standard container records in\r" +
                                                           containerDir().string()});
}

// ---------------------------------------------------------------- container editor

TEST_F(RecordsTest, ReadingStandardRecordsSetsThePalletFieldsAndNeverClipsTheMaxLoadHeight) {
    TForm1& f = startIn(true);
    // A small height left earlier lowers the bound of the maximum load height.
    f.ConH.setValue(40);
    f.ConH.exit();
    ASSERT_EQ(f.MaxLoadH.max(), 40);

    f.ListBoxContainerDB.itemClick(indexOf(f.ListBoxContainerDB, "Pallet 48x40\""));
    EXPECT_EQ(f.Text10.text(), "Max Height");
    EXPECT_TRUE(f.ConPalletH.isVisible());
    EXPECT_DOUBLE_EQ(f.ConPalletH.value(), 14.4);
    EXPECT_DOUBLE_EQ(f.MaxLoadH.value(), 200);
    EXPECT_TRUE(f.UseThisContainer.isEnabled());

    f.ListBoxContainerDB.itemClick(indexOf(f.ListBoxContainerDB, "20' Reefer"));
    EXPECT_EQ(f.Text10.text(), "Height");
    EXPECT_FALSE(f.ConPalletH.isVisible());
    EXPECT_EQ(f.Edit22.text(), "20' Reefer");
    EXPECT_EQ(f.Edit11.text(), "Reefer 20' X 8' X 8' 6\"");
    EXPECT_DOUBLE_EQ(f.ConL.value(), 543);
    EXPECT_DOUBLE_EQ(f.ConH.value(), 226);
    EXPECT_DOUBLE_EQ(f.MaxLoadH.value(), 215.5);
    // 543 x 228 x 215.5 / 1000000
    EXPECT_EQ(f.Edit28.text(), "26.68");

    // Saving it again stores the maximum load height unchanged.
    dialogs.inputs = {"Reefer copy"};
    f.Button17.click();
    EXPECT_EQ(keysOf(containerDir() / "Reefer copy.co")["MaxLoadH"], "215.5");

    // Leaving the height field sets the maximum load height back to the height.
    f.MaxLoadH.setValue(100);
    f.ConH.exit();
    EXPECT_DOUBLE_EQ(f.MaxLoadH.value(), 226);
}

// Typing a container as a user does: each size typed and left, then saved and
// picked again. The volume capacity shown is the one of the sizes typed at
// every step, the same before and after the save and after the pick.
TEST_F(RecordsTest, ContainerVolumeFollowsTheTypedSizesThroughSaveAndPick) {
    TForm1& f = startIn(true);
    auto type = [](NumberBox& n, double v) {
        n.setValue(v);
        n.exit();
    };
    dialogs.answers = {true};
    f.Button44.click();
    EXPECT_EQ(f.Edit28.text(), "0.12");  // 100 x 30 x 40 / 1000000
    type(f.ConL, 1203);
    type(f.ConW, 235);
    type(f.ConH, 269);
    EXPECT_DOUBLE_EQ(f.MaxLoadH.value(), 269);
    EXPECT_EQ(f.Edit28.text(), "76.05");  // 1203 x 235 x 269 = 76,047,645
    type(f.MaxLoadH, 265);
    EXPECT_EQ(f.Edit28.text(), "74.92");  // 1203 x 235 x 265 = 74,916,825

    dialogs.inputs = {"Box 1203"};
    f.Button17.click();
    EXPECT_EQ(keysOf(containerDir() / "Box 1203.co")["MaxLoadH"], "265");
    EXPECT_EQ(f.Edit28.text(), "74.92");

    f.ListBoxContainerDB.itemClick(indexOf(f.ListBoxContainerDB, "45' HQ Dry"));
    EXPECT_EQ(f.Edit28.text(), "85.66");  // 1355 x 235 x 269 = 85,656,325
    f.ListBoxContainerDB.itemClick(indexOf(f.ListBoxContainerDB, "Box 1203"));
    EXPECT_DOUBLE_EQ(f.MaxLoadH.value(), 265);
    EXPECT_EQ(f.Edit28.text(), "74.92");

    // A size taken without leaving its field (Return, or a button that takes
    // no focus) shows at once; a load height above the container counts at
    // the container's height, as leaving the field then cuts it.
    f.MaxLoadH.setValue(200);
    EXPECT_EQ(f.Edit28.text(), "56.54");  // 1203 x 235 x 200 = 56,541,000
    f.ConL.setValue(1000);
    EXPECT_EQ(f.Edit28.text(), "47.00");  // 1000 x 235 x 200
    f.MaxLoadH.setValue(300);
    EXPECT_EQ(f.Edit28.text(), "63.22");  // 1000 x 235 x 269 = 63,215,000
    f.MaxLoadH.exit();
    EXPECT_DOUBLE_EQ(f.MaxLoadH.value(), 269);
    EXPECT_EQ(f.Edit28.text(), "63.22");
    dialogs.inputs = {"Box 1000"};
    f.Button17.click();
    EXPECT_EQ(f.Edit28.text(), "63.22");
    f.ListBoxContainerDB.itemClick(indexOf(f.ListBoxContainerDB, "Box 1000"));
    EXPECT_EQ(f.Edit28.text(), "63.22");
}

// The same in inches: cubic feet, 1728 cubic inches each.
TEST_F(RecordsTest, ImperialContainerVolumeFollowsTheTypedLoadHeight) {
    TForm1& f = startIn(false);
    dialogs.answers = {true};
    f.Button44.click();
    for (auto [box, v] : {std::pair{&f.ConL, 480.0}, {&f.ConW, 90.0}, {&f.ConH, 100.0}}) {
        box->setValue(v);
        box->exit();
    }
    EXPECT_EQ(f.Edit28.text(), "2500.00");  // 480 x 90 x 100 = 4,320,000 / 1728
    f.MaxLoadH.setValue(96);
    f.MaxLoadH.exit();
    EXPECT_EQ(f.Edit28.text(), "2400.00");  // 480 x 90 x 96 = 4,147,200 / 1728
    dialogs.inputs = {"Van 480"};
    f.Button17.click();
    EXPECT_EQ(f.Edit28.text(), "2400.00");
    f.ListBoxContainerDB.itemClick(indexOf(f.ListBoxContainerDB, "20' Dry"));
    EXPECT_EQ(f.Edit28.text(), "1162.12");  // 231 x 92.59 x 93.89 = 2,008,146.55 / 1728
    f.ListBoxContainerDB.itemClick(indexOf(f.ListBoxContainerDB, "Van 480"));
    EXPECT_EQ(f.Edit28.text(), "2400.00");
}

TEST_F(RecordsTest, ContainerSavePromptsReplacesAndRefusesBadIds) {
    TForm1& f = startIn(true);
    dialogs.answers = {true};
    f.Button44.click();
    EXPECT_EQ(f.Edit22.text(), "");
    EXPECT_DOUBLE_EQ(f.MaxLoadH.max(), 40);

    // Cancelling the ID box ends the save; an empty answer brings it back.
    dialogs.inputs = {std::nullopt};
    f.Button17.click();
    EXPECT_EQ(f.Edit23.text(), "15");
    dialogs.inputs = {"", "Truck 7"};
    f.Button17.click();
    EXPECT_TRUE(fs::exists(containerDir() / "Truck 7.co"));
    EXPECT_EQ(keysOf(containerDir() / "Truck 7.co")["sku"], "");
    EXPECT_EQ(f.Edit23.text(), "16");
    EXPECT_GE(indexOf(f.ListBox4, "Truck 7"), 0);

    // ID field and typed ID differ: the file is named by the typed one.
    f.Edit22.setText("Field ID");
    f.ConL.setValue(321);
    dialogs.inputs = {"Typed ID"};
    f.Button17.click();
    Keys k = keysOf(containerDir() / "Typed ID.co");
    EXPECT_EQ(k["sku"], "Field ID");
    EXPECT_EQ(k["conL"], "321");

    // Over an existing record: No keeps the file, Yes writes it; one list item.
    f.ConL.setValue(999);
    dialogs.inputs = {"Typed ID", "Typed ID"};
    dialogs.answers = {false, true};
    f.Button17.click();
    EXPECT_EQ(keysOf(containerDir() / "Typed ID.co")["conL"], "321");
    f.Button17.click();
    EXPECT_EQ(keysOf(containerDir() / "Typed ID.co")["conL"], "999");
    EXPECT_EQ(dialogs.questions().back(), "Please confirm to\rreplace : \rTyped ID");
    EXPECT_EQ(f.ListBoxContainerDB.count(), 17);

    // One character, or a name leading outside the folder: refused, nothing written.
    dialogs.clear();
    const std::size_t before = std::distance(fs::directory_iterator(containerDir()), fs::directory_iterator());
    for (const std::string id : {"X", "../escape", "/tmp/abs", "a\tb", "sub/../../x"}) {
        dialogs.inputs = {id};
        f.Button17.click();
    }
    EXPECT_EQ(before, std::distance(fs::directory_iterator(containerDir()), fs::directory_iterator()));
    EXPECT_FALSE(fs::exists(root() / "escape.co"));
    ASSERT_EQ(dialogs.messages().size(), 5u);
    EXPECT_EQ(dialogs.messages()[0], "Please define your Container ID before save data");
    EXPECT_EQ(dialogs.messages()[1], "Invalid ID : \r../escape");
    EXPECT_EQ(f.ListBoxContainerDB.count(), 17);
}

TEST_F(RecordsTest, ContainerReaderRefusesOtherUnitSystemAndVanishedFile) {
    TForm1& f = startIn(true);
    writeText(containerDir() / "Imp box.co", "[data]\nunitsystem=" + kImperial + "\nsku=Imp box\nconL=55\n");
    f.ListContainer.click();
    f.ListBoxContainerDB.itemClick(indexOf(f.ListBoxContainerDB, "20' Dry"));
    const double l = f.ConL.value();
    f.ListBoxContainerDB.itemClick(indexOf(f.ListBoxContainerDB, "Imp box"));
    EXPECT_EQ(dialogs.messages().back(), "Invalid unit system");
    EXPECT_DOUBLE_EQ(f.ConL.value(), l);
    EXPECT_EQ(f.Edit22.text(), "20' Dry");
    EXPECT_FALSE(f.UseThisContainer.isEnabled());

    fs::remove(containerDir() / "40' HQ Dry.co");
    f.ListBoxContainerDB.itemClick(indexOf(f.ListBoxContainerDB, "40' HQ Dry"));
    EXPECT_EQ(dialogs.messages().back(), "File not exist [" + (containerDir() / "40' HQ Dry.co").string() + "]");
    EXPECT_EQ(f.Edit22.text(), "20' Dry");
}

// ---------------------------------------------------------------- cargo records

TEST_F(RecordsTest, CargoRecordRoundTripKeepsEveryKey) {
    TForm1& f = startIn(true);
    f.isCylinder.setChecked(true);
    f.Edit4.setText("Drum \"A\" o'clock");
    f.Edit21.setText("Steel drum; 200 l = full");
    f.CargoL.setValue(58.5);
    f.CargoW.setValue(88);
    f.CargoH.setValue(12.25);
    f.CheckBox10.setChecked(false);
    f.CheckBox11.setChecked(true);
    f.CheckBox12.setChecked(false);
    f.AllowIntersect.setChecked(true);
    f.CargoNW.setValue(12);
    f.CargoGW.setValue(10);
    f.MaxStack.setValue(3);
    f.Pack.setValue(4);
    f.CargoPalletH.setValue(15.5);
    f.ColorButton1.setColor(0x80FF0000u);
    f.Edit46.setText("TH");
    f.Edit47.setText("7310.10");
    f.Edit45.setText("Drum");
    f.Button11.click();

    // Net above gross: the editor swaps them and stores the larger as G.W.
    EXPECT_DOUBLE_EQ(f.CargoNW.value(), 10);
    EXPECT_DOUBLE_EQ(f.CargoGW.value(), 12);
    const fs::path p = cargoDir() / "Drum \"A\" o'clock.cg";
    Keys k = keysOf(p);
    const Keys expected = {{"unitsystem", kMetric}, {"sku", "Drum \"A\" o'clock"},
                           {"detail", "Steel drum; 200 l = full"}, {"cargotype", "2"}, {"cargoL", "58.5"},
                           {"cargoW", "88"}, {"cargoH", "12.25"}, {"checkbox10", "0"}, {"checkbox11", "1"},
                           {"checkbox12", "0"}, {"allowintersect", "1"}, {"cargoWGT", "12"}, {"maxstack", "3"},
                           {"pack", "4"}, {"cargopalleth", "15.5"}, {"cargocolor", "-2130771968"},
                           {"CountryOfOrigin", "TH"}, {"HsCodeCargo", "7310.10"}, {"UnitCargo", "Drum"},
                           {"cargoNW", "10"}};
    EXPECT_EQ(k, expected);
    EXPECT_EQ(f.ListBoxCargoDB.count(), 1);
    EXPECT_EQ(f.Edit24.text(), "1");
    EXPECT_EQ(itemsOf(f.ListBox3), itemsOf(f.ListBoxCargoDB));

    // "New" empties the editor; reading the record brings everything back
    // except the handling flags, which a record does not hold. The net
    // weight has a key of its own and comes back too.
    dialogs.answers = {true};
    f.Button43.click();
    EXPECT_TRUE(f.isBox.isChecked());
    EXPECT_EQ(f.Edit4.text(), "");
    EXPECT_EQ(f.ColorButton1.color(), 0xFFFFD700u);
    f.CargoNW.setValue(7);
    f.Mof.setChecked(true);
    f.ListBoxCargoDB.itemClick(0);
    EXPECT_TRUE(f.isCylinder.isChecked());
    EXPECT_EQ(f.Edit4.text(), "Drum \"A\" o'clock");
    EXPECT_EQ(f.Edit21.text(), "Steel drum; 200 l = full");
    EXPECT_DOUBLE_EQ(f.CargoL.value(), 58.5);
    EXPECT_DOUBLE_EQ(f.CargoW.value(), 88);
    EXPECT_DOUBLE_EQ(f.CargoH.value(), 12.25);
    EXPECT_FALSE(f.CheckBox10.isChecked());
    EXPECT_TRUE(f.CheckBox11.isChecked());
    EXPECT_FALSE(f.CheckBox12.isChecked());
    EXPECT_TRUE(f.AllowIntersect.isChecked());
    EXPECT_DOUBLE_EQ(f.CargoGW.value(), 12);
    EXPECT_DOUBLE_EQ(f.MaxStack.value(), 3);
    EXPECT_DOUBLE_EQ(f.Pack.value(), 4);
    EXPECT_DOUBLE_EQ(f.CargoPalletH.value(), 15.5);
    EXPECT_EQ(f.ColorButton1.color(), 0x80FF0000u);
    EXPECT_EQ(f.Edit46.text(), "TH");
    EXPECT_EQ(f.Edit47.text(), "7310.10");
    EXPECT_EQ(f.Edit45.text(), "Drum");
    EXPECT_DOUBLE_EQ(f.CargoNW.value(), 10);
    EXPECT_TRUE(f.Mof.isChecked());
    // The preview adapted the editor to the cylinder.
    EXPECT_EQ(f.Text1.text(), "Diameter");
    EXPECT_EQ(f.CheckBox11.text(), "H to depth");
    EXPECT_FALSE(f.CargoH.isVisible());
    EXPECT_TRUE(f.AllowIntersect.isVisible());
    EXPECT_EQ(f.TrackBar10.value(), 60);
}

TEST_F(RecordsTest, CargoSaveRulesForTypesAndIds) {
    TForm1& f = startIn(true);
    struct Case {
        RadioButton* type;
        bool c10, c11, c12, intersect;
        std::string cargotype, k10, k11, k12, kIntersect;
    };
    const std::vector<Case> cases = {
        {&f.isPallet, true, false, true, true, "1", "0", "1", "0", "0"},  // a pallet stands on its base
        {&f.isBox, false, false, false, true, "0", "0", "0", "0", "0"},   // no stand-on box: all 0
        {&f.isCylinder, true, true, true, true, "2", "1", "1", "1", "1"},
    };
    int n = 0;
    for (const Case& c : cases) {
        c.type->setChecked(true);
        f.CheckBox10.setChecked(c.c10);
        f.CheckBox11.setChecked(c.c11);
        f.CheckBox12.setChecked(c.c12);
        f.AllowIntersect.setChecked(c.intersect);
        const std::string id = "Case " + std::to_string(++n);
        f.Edit4.setText(id);
        f.Button11.click();
        Keys k = keysOf(cargoDir() / (id + ".cg"));
        EXPECT_EQ(k["cargotype"], c.cargotype) << id;
        EXPECT_EQ(k["checkbox10"], c.k10) << id;
        EXPECT_EQ(k["checkbox11"], c.k11) << id;
        EXPECT_EQ(k["checkbox12"], c.k12) << id;
        EXPECT_EQ(k["allowintersect"], c.kIntersect) << id;
    }
    // A replace writes the cylinder's intersection flag as well.
    f.AllowIntersect.setChecked(false);
    dialogs.answers = {true};
    f.Button11.click();
    EXPECT_EQ(keysOf(cargoDir() / "Case 3.cg")["allowintersect"], "0");
    EXPECT_EQ(f.ListBoxCargoDB.count(), 3);

    dialogs.clear();
    for (const std::string id : {"", "Z", "../up", "a\nb"}) {
        f.Edit4.setText(id);
        f.Button11.click();
    }
    EXPECT_EQ(dialogs.messages(),
              (std::vector<std::string>{"Please define your Cargo ID before save data",
                                        "Please define your Cargo ID before save data", "Invalid ID : \r../up",
                                        "Invalid ID : \ra\nb"}));
    EXPECT_EQ(std::distance(fs::directory_iterator(cargoDir()), fs::directory_iterator()), 3);
}

TEST_F(RecordsTest, CargoReaderDefaultsTypesAndUnitSystem) {
    TForm1& f = startIn(true);
    writeText(cargoDir() / "Bare.cg", "[data]\n");
    writeText(cargoDir() / "Odd type.cg", "[data]\ncargotype=7\nsku=Odd\n");
    writeText(cargoDir() / "Imperial.cg", "[data]\nunitsystem=" + kImperial + "\nsku=Imp\ncargoL=1\n");
    writeText(cargoDir() / "Blank pallet.cg", "[data]\ncargotype=1 \n");
    writeText(cargoDir() / "Blank cylinder.cg", "[data]\ncargotype=\t2  \n");
    f.ListCargo.click();
    ASSERT_EQ(f.Edit24.text(), "5");

    // Blanks around the type count for nothing, as around a number.
    f.ListBoxCargoDB.itemClick(indexOf(f.ListBoxCargoDB, "Blank pallet"));
    EXPECT_TRUE(f.isPallet.isChecked());
    EXPECT_TRUE(f.CargoPalletH.isVisible());
    f.ListBoxCargoDB.itemClick(indexOf(f.ListBoxCargoDB, "Blank cylinder"));
    EXPECT_TRUE(f.isCylinder.isChecked());
    EXPECT_FALSE(f.isPallet.isChecked());

    // A record written without a net weight leaves the field as it stands.
    f.isPallet.setChecked(true);
    f.CargoNW.setValue(7);
    f.ListBoxCargoDB.itemClick(indexOf(f.ListBoxCargoDB, "Bare"));
    EXPECT_DOUBLE_EQ(f.CargoNW.value(), 7);
    EXPECT_TRUE(f.isBox.isChecked());
    EXPECT_EQ(f.Edit4.text(), "sku");
    EXPECT_EQ(f.Edit21.text(), "detail");
    EXPECT_DOUBLE_EQ(f.CargoL.value(), 100);
    EXPECT_DOUBLE_EQ(f.CargoW.value(), 75);
    EXPECT_DOUBLE_EQ(f.CargoH.value(), 50);
    EXPECT_DOUBLE_EQ(f.CargoGW.value(), 10);
    EXPECT_DOUBLE_EQ(f.MaxStack.value(), 99);
    EXPECT_DOUBLE_EQ(f.CargoPalletH.value(), 20);
    EXPECT_DOUBLE_EQ(f.UnitPrice.value(), 1);
    EXPECT_EQ(f.ColorButton1.color(), 0u);
    EXPECT_EQ(f.Edit27.text(), "0.38");  // 100 x 75 x 50 / 1000000

    // A type the program does not know reads as a box, whatever the editor
    // showed before.
    f.isCylinder.setChecked(true);
    f.ListBoxCargoDB.itemClick(indexOf(f.ListBoxCargoDB, "Odd type"));
    EXPECT_TRUE(f.isBox.isChecked());
    EXPECT_FALSE(f.isCylinder.isChecked());
    EXPECT_EQ(f.Edit4.text(), "Odd");

    f.ListBoxCargoDB.itemClick(indexOf(f.ListBoxCargoDB, "Imperial"));
    EXPECT_EQ(dialogs.messages().back(), "Invalid unit system");
    EXPECT_EQ(f.Edit4.text(), "Odd");
    EXPECT_DOUBLE_EQ(f.CargoL.value(), 100);

    fs::remove(cargoDir() / "Bare.cg");
    f.ListBoxCargoDB.itemClick(indexOf(f.ListBoxCargoDB, "Bare"));
    EXPECT_EQ(dialogs.messages().back(), "File not exist\r" + (cargoDir() / "Bare.cg").string());
}

TEST_F(RecordsTest, PalletPresetsSamplesAndColourPicker) {
    TForm1& f = startIn(true);
    f.isPallet.setChecked(true);
    f.ComboBox20.setItemIndex(7);
    EXPECT_DOUBLE_EQ(f.CargoL.value(), 60);
    EXPECT_DOUBLE_EQ(f.CargoW.value(), 40);
    EXPECT_DOUBLE_EQ(f.CargoH.value(), 200);
    EXPECT_DOUBLE_EQ(f.CargoPalletH.value(), 17.3);
    EXPECT_EQ(f.Edit4.text(), "Quarter 600x400");
    EXPECT_EQ(f.Edit21.text(), "Quarter 600x400");
    EXPECT_TRUE(f.ComboBox20.isVisible());
    EXPECT_EQ(f.Edit27.text(), "0.52");  // 60 x 40 x (200 + 17.3) / 1000000 = 0.52152

    f.Button16.click();
    for (int n = 1; n <= 10; ++n) {
        const std::string id = n < 10 ? "Sample-00" + std::to_string(n) : "Sample-010";
        Keys k = keysOf(cargoDir() / (id + ".cg"));
        ASSERT_FALSE(k.empty()) << id;
        EXPECT_EQ(k["detail"], id);
        EXPECT_EQ(k["cargotype"], "0");
        EXPECT_GE(strToFloat(k["cargoL"]), strToFloat(k["cargoW"])) << id;
    }
    EXPECT_EQ(f.Edit24.text(), "10");

    f.ColorButton1.click();
    EXPECT_TRUE(f.ColorListBox1.isVisible());
    f.ColorListBox1.setColor(0xFF123456u);
    EXPECT_EQ(f.ColorButton1.color(), 0xFF123456u);
    EXPECT_TRUE(f.ColorListBox1.isVisible());
    f.ColorButton1.click();
    EXPECT_FALSE(f.ColorListBox1.isVisible());
}

TEST_F(RecordsTest, FailedWriteIsReportedAndLeavesTheListsAlone) {
    TForm1& f = startIn(true);
    // A folder where the record file should go: the write cannot replace it.
    fs::create_directories(cargoDir() / "Blocked.cg");
    f.Edit4.setText("Blocked");
    f.Button11.click();
    EXPECT_EQ(dialogs.messages().back(), "Can not save file\r" + (cargoDir() / "Blocked.cg").string());
    EXPECT_EQ(f.ListBoxCargoDB.count(), 0);
    EXPECT_EQ(f.ListBox3.count(), 0);
}

// ---------------------------------------------------------------- customer records

TEST_F(RecordsTest, CustomerRecordsSaveReadAndNew) {
    TForm1& f = startIn(true);
    for (int i = 1; i <= 14; ++i) f.CustoDn(i).setText(i == 1 ? "" : "field " + std::to_string(i));
    // Cancelling the ID box ends the save; an empty answer asks again.
    dialogs.inputs = {std::nullopt};
    f.Button31.click();
    EXPECT_TRUE(fs::is_empty(customerDir()));
    dialogs.inputs = {"", "Acme Corp"};
    f.Button31.click();
    const fs::path p = customerDir() / "Acme Corp.cs";
    Keys k = keysOf(p);
    ASSERT_EQ(k.size(), 14u);
    EXPECT_EQ(k["data1"], "");
    EXPECT_EQ(k["data14"], "field 14");
    EXPECT_EQ(k.count("unitsystem"), 0u);
    EXPECT_EQ(f.Edit44.text(), "1");
    EXPECT_EQ(itemsOf(f.ListBox1), std::vector<std::string>{"Acme Corp"});

    // The company name is offered as the ID.
    f.CustoDn(1).setText("Beta Ltd");
    dialogs.inputs = {"Beta Ltd"};
    f.Button31.click();
    EXPECT_TRUE(fs::exists(customerDir() / "Beta Ltd.cs"));

    dialogs.answers = {true};
    f.Button39.click();
    for (int i = 1; i <= 14; ++i) EXPECT_EQ(f.CustoDn(i).text(), "") << i;

    writeText(customerDir() / "Only name.cs", "[data]\ndata1=Gamma\n");
    f.ListCustomer.click();
    f.CustoDn(5).setText("left over");
    f.ListBoxCustomerDB.itemClick(indexOf(f.ListBoxCustomerDB, "Only name"));
    EXPECT_EQ(f.CustoDn(1).text(), "Gamma");
    for (int i = 2; i <= 14; ++i) EXPECT_EQ(f.CustoDn(i).text(), "") << i;
    f.ListBoxCustomerDB.itemClick(indexOf(f.ListBoxCustomerDB, "Acme Corp"));
    EXPECT_EQ(f.CustoDn(13).text(), "field 13");

    dialogs.answers = {true};
    f.Button32.click();
    EXPECT_FALSE(fs::exists(p));
    EXPECT_EQ(f.Edit44.text(), "2");
    EXPECT_EQ(f.ListBox1.count(), 2);
}

// ---------------------------------------------------------------- listing and deletion

TEST_F(RecordsTest, ListingWalksSubFoldersButNotLinks) {
    TForm1& f = startIn(true);
    writeText(cargoDir() / "Top.cg", "[data]\n");
    writeText(cargoDir() / "x.cg", "[data]\n");        // one character: never listed
    writeText(cargoDir() / "ABC.CG", "[data]\n");      // extension in capitals
    writeText(cargoDir() / "notes.txt", "hello");
    writeText(cargoDir() / "Sub" / "Inner.cg", "[data]\nsku=Inner\ncargoL=33\n");
    TempDir outside;
    writeText(outside.path() / "Far.cg", "[data]\n");
    fs::create_directory_symlink(outside.path(), cargoDir() / "Linked");
    fs::create_symlink(outside.path() / "Far.cg", cargoDir() / "Alias.cg");

    f.ListCargo.click();
    EXPECT_EQ(itemsOf(f.ListBoxCargoDB), (std::vector<std::string>{"Sub/Inner", "Top"}));
    EXPECT_EQ(f.Edit24.text(), "2");
    EXPECT_EQ(itemsOf(f.ListBox3), itemsOf(f.ListBoxCargoDB));

    // An item of a sub-folder opens and deletes through its item.
    f.ListBoxCargoDB.itemClick(0);
    EXPECT_EQ(f.Edit4.text(), "Inner");
    EXPECT_DOUBLE_EQ(f.CargoL.value(), 33);
    dialogs.answers = {true};
    f.Button15.click();
    EXPECT_FALSE(fs::exists(cargoDir() / "Sub" / "Inner.cg"));
    EXPECT_EQ(itemsOf(f.ListBoxCargoDB), std::vector<std::string>{"Top"});
    EXPECT_EQ(itemsOf(f.ListBox3), std::vector<std::string>{"Top"});
    EXPECT_EQ(f.Edit24.text(), "1");

    // Delete-all takes every file of the folder but never what a link points to.
    f.DelAllCar.click();
    EXPECT_FALSE(fs::exists(cargoDir() / "ABC.CG"));
    EXPECT_FALSE(fs::exists(cargoDir() / "x.cg"));
    EXPECT_FALSE(fs::exists(cargoDir() / "notes.txt"));
    EXPECT_TRUE(fs::is_directory(cargoDir() / "Sub"));
    EXPECT_TRUE(fs::exists(outside.path() / "Far.cg"));
    EXPECT_EQ(f.Edit24.text(), "");
    EXPECT_EQ(f.ListBoxCargoDB.count(), 0);
    EXPECT_EQ(f.ListBox3.count(), 1);  // the pick list waits for the next listing

    // An empty container folder gets the standard table again on its next listing.
    f.DelAllCon.click();
    EXPECT_EQ(f.Edit23.text(), "");
    f.ListContainer.click();
    EXPECT_EQ(f.Edit23.text(), "15");
}

TEST_F(RecordsTest, DeletingRecordsAsksAndReports) {
    TForm1& f = startIn(true);
    for (const char* id : {"Aa", "Bb", "Cc", "Dd"}) writeText(cargoDir() / (std::string(id) + ".cg"), "[data]\n");
    f.ListCargo.click();

    f.ListBoxCargoDB.setItemIndex(-1);
    f.Button15.click();
    EXPECT_EQ(dialogs.messages().back(), "Please choose any file to delete");

    f.ListBoxCargoDB.itemClick(indexOf(f.ListBoxCargoDB, "Bb"));
    f.ComboBox20.setItemIndex(3);
    dialogs.answers = {false};
    f.Button15.click();
    EXPECT_EQ(dialogs.questions().back(), "Please confirm to delete : \rBb");
    EXPECT_TRUE(fs::exists(cargoDir() / "Bb.cg"));
    EXPECT_EQ(f.ComboBox20.itemIndex(), 0);

    fs::remove(cargoDir() / "Bb.cg");
    dialogs.answers = {true};
    f.Button15.click();
    EXPECT_EQ(dialogs.messages().back(), "File not exist");
    EXPECT_EQ(f.ListBoxCargoDB.count(), 4);

    // Ticked records: only those whose file goes are removed, silently, and
    // the pick list follows.
    f.SelectCargo.click();
    ASSERT_TRUE(f.ListBoxCargoDB.showCheckboxes());
    f.ListBoxCargoDB.setItemChecked(indexOf(f.ListBoxCargoDB, "Aa"), true);
    f.ListBoxCargoDB.setItemChecked(indexOf(f.ListBoxCargoDB, "Bb"), true);
    f.ListBoxCargoDB.setItemChecked(indexOf(f.ListBoxCargoDB, "Dd"), true);
    dialogs.clear();
    dialogs.answers = {false};
    f.Button15.click();
    EXPECT_EQ(dialogs.questions(), std::vector<std::string>{"Please confirm to delete all selected Cargos"});
    EXPECT_TRUE(fs::exists(cargoDir() / "Aa.cg"));
    dialogs.answers = {true};
    f.Button15.click();
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_EQ(itemsOf(f.ListBoxCargoDB), (std::vector<std::string>{"Bb", "Cc"}));
    EXPECT_EQ(itemsOf(f.ListBox3), itemsOf(f.ListBoxCargoDB));
    EXPECT_EQ(f.Edit24.text(), "2");
    EXPECT_TRUE(fs::exists(cargoDir() / "Cc.cg"));

    // Container: whatever the answer, "Use This Container" ends disabled.
    f.ListBoxContainerDB.itemClick(0);
    ASSERT_TRUE(f.UseThisContainer.isEnabled());
    dialogs.answers = {false};
    f.Button18.click();
    EXPECT_FALSE(f.UseThisContainer.isEnabled());
    EXPECT_EQ(f.ListBoxContainerDB.count(), 15);
    f.ListBoxContainerDB.itemClick(0);
    const std::string first = f.ListBoxContainerDB.item(0);
    dialogs.answers = {true};
    f.Button18.click();
    EXPECT_FALSE(fs::exists(containerDir() / (first + ".co")));
    EXPECT_EQ(f.Edit23.text(), "14");
    EXPECT_EQ(f.ListBox4.count(), 14);
}

TEST_F(RecordsTest, ColumnCountsStoreBothSettings) {
    TForm1& f = startIn(true);
    f.ComboBox2.setItemIndex(2);
    f.ComboBox3.setItemIndex(4);
    EXPECT_EQ(f.ListBoxContainerDB.columns(), 3);
    EXPECT_EQ(f.ListBoxCargoDB.columns(), 5);
    // A selector without a selection has no count to store: the stored one
    // stays.
    f.ComboBox3.setItemIndex(-1);
    IniFile ini(settingsPath().string());
    EXPECT_EQ(ini.readString("data", "columncon", "?"), "2");
    EXPECT_EQ(ini.readString("data", "columncargo", "?"), "4");
    EXPECT_EQ(f.ListBoxCargoDB.columns(), 5);
}

// Records written by hand: a container whose maximum load height is above its
// height, and a cargo of a type the program does not know. Read through the
// container database, the shipment's container list and the cargo pick list,
// the container loads no higher than its roof and the cargo is a box.
TEST_F(RecordsTest, HandMadeRecordsAreBoundedWhenRead) {
    TForm1& f = startIn(true);
    writeText(containerDir() / "Tall.co", "[data]\nunitsystem=" + kMetric +
                                              "\nsku=Tall\nconL=200\nconW=100\nconH=100\nMaxLoadH=250\nconWGT=5000\n");
    writeText(containerDir() / "Low.co", "[data]\nunitsystem=" + kMetric +
                                             "\nsku=Low\nconL=200\nconW=100\nconH=100\nMaxLoadH=80\nconWGT=5000\n");
    writeText(cargoDir() / "Drum.cg", "[data]\nunitsystem=" + kMetric + "\nsku=Drum\ncargotype=2\n");
    writeText(cargoDir() / "Cube.cg", "[data]\nunitsystem=" + kMetric +
                                          "\nsku=Cube\ncargotype=x\ncargoL=100\ncargoW=100\ncargoH=100\n");
    f.ListContainer.click();
    f.ListCargo.click();

    // The container editor: above the height it is cut to the height; below
    // it, it is kept whatever bound an earlier height left.
    f.ListBoxContainerDB.itemClick(indexOf(f.ListBoxContainerDB, "Tall"));
    EXPECT_DOUBLE_EQ(f.MaxLoadH.value(), 100);
    EXPECT_EQ(f.Edit28.text(), "2.00");  // 200 x 100 x 100 / 1000000
    dialogs.inputs = {"Tall copy"};
    f.Button17.click();
    EXPECT_EQ(keysOf(containerDir() / "Tall copy.co")["MaxLoadH"], "100");
    f.ConH.setValue(40);
    f.ConH.exit();
    f.ListBoxContainerDB.itemClick(indexOf(f.ListBoxContainerDB, "Low"));
    EXPECT_DOUBLE_EQ(f.MaxLoadH.value(), 80);

    // The cargo editor: an unknown type after a cylinder reads as a box, and
    // a save stores it as one.
    f.ListBoxCargoDB.itemClick(indexOf(f.ListBoxCargoDB, "Drum"));
    ASSERT_TRUE(f.isCylinder.isChecked());
    f.ListBoxCargoDB.itemClick(indexOf(f.ListBoxCargoDB, "Cube"));
    EXPECT_TRUE(f.isBox.isChecked());
    dialogs.answers = {true};
    f.Button11.click();
    EXPECT_EQ(keysOf(cargoDir() / "Cube.cg")["cargotype"], "0");
    writeText(cargoDir() / "Cube.cg", "[data]\nunitsystem=" + kMetric +
                                          "\nsku=Cube\ncargotype=x\ncargoL=100\ncargoW=100\ncargoH=100\n");

    // The shipment: the container taken from its list, the cargo added from
    // the pick list right after a cylinder was shown.
    f.TabControl3.setActiveTab(f.TabShipment);
    f.ListBox4.itemClick(indexOf(f.ListBox4, "Tall"));
    EXPECT_DOUBLE_EQ(f.NumberBox12.value(), 100);
    EXPECT_DOUBLE_EQ(f.NumberBox12.max(), 100);
    EXPECT_EQ(f.Edit29.text(), "2.00");
    f.ListBoxCargoDB.itemClick(indexOf(f.ListBoxCargoDB, "Drum"));
    ASSERT_TRUE(f.isCylinder.isChecked());
    f.Button24.click();
    f.NumberBox2.setValue(10);
    f.ListBox3.setItemChecked(indexOf(f.ListBox3, "Cube"), true);
    f.Button20.click();
    ASSERT_EQ(f.Totitems, 1);
    EXPECT_EQ(f.CargoList.cells(17, 0), "0");  // cargo type: box

    // Two 100 cm cubes stand on the floor of 200 x 100; none above the roof.
    f.Edit35.setText("TALL");
    f.Button1.click();
    ASSERT_TRUE(f.LoadOK);
    EXPECT_EQ(f.CargoList.cells(2, 0), "2");
    EXPECT_LE(f.mnh, 100 * 100);
    const PlanReport rep = checkShownLoad(f);
    EXPECT_TRUE(rep.ok()) << rep.text();
    EXPECT_EQ(f.Edit5.text(), "100.00");
}

TEST_F(RecordsTest, NetWeightOfEachCargoRecordSurvivesARestart) {
    TForm1& f = startIn(true);
    struct Rec {
        const char* id;
        double nw, gw;
    };
    for (const Rec& r : {Rec{"Crate", 25, 30}, Rec{"Bag", 3, 4}}) {
        f.Edit4.setText(r.id);
        f.CargoNW.setValue(r.nw);
        f.CargoGW.setValue(r.gw);
        f.Button11.click();
    }
    TForm1& g = restart();
    g.ListCargo.click();
    for (const Rec& r : {Rec{"Bag", 3, 4}, Rec{"Crate", 25, 30}, Rec{"Bag", 3, 4}}) {
        SCOPED_TRACE(r.id);
        g.ListBoxCargoDB.itemClick(indexOf(g.ListBoxCargoDB, r.id));
        EXPECT_DOUBLE_EQ(g.CargoNW.value(), r.nw);
        EXPECT_DOUBLE_EQ(g.CargoGW.value(), r.gw);
    }
}

#ifdef TOVRENA_GUI_TESTS
// The container editor in the real window: sizes typed into the fields and
// left, "Save", and the record clicked in the list again; the volume field
// on screen shows the typed sizes' capacity each time.
TEST_F(RecordsTest, ContainerEditorVolumeOnScreenFollowsTheTypedLoadHeight) {
    if (!qtApp()) GTEST_SKIP() << "another Qt application object exists";
    writeText(settingsPath(), "[data]\nIsCM=1\n");
    TForm1& f = start(false);
    gui::MainWindow w(f);
    w.start();
    gui::Binding& b = w.binding();
    f.TabControl3.setActiveTab(f.TabContainerDatabase);
    b.flush();
    auto widget = [&b](const char* name) {
        QWidget* w = b.widgetFor(name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    };
    auto* volume = qobject_cast<QLineEdit*>(widget("Edit28"));
    auto* list = qobject_cast<QListWidget*>(widget("ListBoxContainerDB"));
    ASSERT_TRUE(volume && list);
    auto shown = [&] {
        b.flush();
        return volume->text().toStdString();
    };
    auto type = [&](const char* name, double v) {
        auto* spin = qobject_cast<QDoubleSpinBox*>(widget(name));
        ASSERT_NE(spin, nullptr);
        spin->setValue(v);
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(spin, &out);
        b.flush();
    };
    auto pick = [&](const std::string& id) {
        const int row = indexOf(f.ListBoxContainerDB, id);
        ASSERT_GE(row, 0) << id;
        b.flush();
        list->setCurrentRow(row);
        emit list->itemClicked(list->item(row));
    };

    dialogs.answers = {true};
    qobject_cast<QPushButton*>(widget("Button44"))->click();
    type("ConL", 1203);
    type("ConW", 235);
    type("ConH", 269);
    EXPECT_EQ(shown(), "76.05");
    type("MaxLoadH", 265);
    EXPECT_EQ(shown(), "74.92");
    dialogs.inputs = {"Box 1203"};
    qobject_cast<QPushButton*>(widget("Button17"))->click();
    EXPECT_EQ(keysOf(containerDir() / "Box 1203.co")["MaxLoadH"], "265");
    EXPECT_EQ(shown(), "74.92");
    pick("20' Dry");
    EXPECT_EQ(shown(), "32.77");  // 586 x 235 x 238 = 32,774,980
    pick("Box 1203");
    EXPECT_EQ(shown(), "74.92");
}
#endif  // TOVRENA_GUI_TESTS
