// Carton design records: save, load, list, delete, delete all and "New",
// driven through the designer's File panel.
#include <filesystem>
#include <sstream>

#include "platform/inifile.h"
#include "qt_app.h"
#include "support.h"

using namespace tov;
using namespace tov::test;
namespace fs = std::filesystem;

namespace {
const std::string kMetric = "Metric [ cm. / kg. / cbm. ]";

// Fixture for the carton design records. Each test starts the app in one unit system and works the
// designer's File panel, with `dialogs` supplying the answers to every prompt and question in
// queue order.
class CartonRecordsTest : public AppFixture {
protected:
    CartonRecordsTest() { ensureQtApp(); }
    TForm1& startIn(bool metric) {
        // The settings file is written before start() so that IsCM is read when the form starts:
        // metric gives "IsCM=1", imperial "IsCM=0".
        writeText(settingsPath(), std::string("[data]\nIsCM=") + (metric ? "1" : "0") + "\n");
        TForm1& f = start();
        f.TabCartonDesigner.click();  // lists the designs
        // Whatever dialogs starting and listing produced are dropped, so each test's checks on
        // messages and questions see only its own.
        dialogs.clear();
        return f;
    }
    // Every record lives as "<ID>.ct" in this folder under the fixture root.
    fs::path dir() const { return root() / "Carton"; }
    static std::vector<std::string> itemsOf(const ListBox& l) {
        std::vector<std::string> v;
        for (const ListItem& i : l.items()) v.push_back(i.text);
        return v;
    }
    // Key names of the record in file order.
    static std::vector<std::string> keyOrder(const fs::path& p) {
        // Lines without '=' (such as "[data]") are skipped, and a key is everything before the
        // first '=', so the result lists the keys in the order the save wrote them.
        std::vector<std::string> keys;
        std::istringstream in(readText(p));
        for (std::string line; std::getline(in, line);)
            if (auto eq = line.find('='); eq != std::string::npos) keys.push_back(line.substr(0, eq));
        return keys;
    }
    void saveAs(TForm1& f, const std::string& id) {
        // The ID is queued before the click because the save button (Button34) reads its ID
        // prompt's answer from dialogs.inputs.
        dialogs.inputs.push_back(id);
        f.Button34.click();
    }
};

}  // namespace

TEST_F(CartonRecordsTest, SaveWritesEveryKeyInOrderAndLoadRestoresIt) {
    TForm1& f = startIn(true);
    f.Edit68.setText("CTN-7");
    f.Edit67.setText("Glass jars");
    f.RadioButton2.click();
    f.CTNL.setValue(12.5);
    f.CTNW.setValue(11);
    f.CTNH.setValue(21.25);
    f.CTNWGT.setValue(1.75);
    f.CTNQTY.setValue(999);
    f.QTYPCTN.setValue(17);
    f.LQTY.setValue(3);
    f.WQTY.setValue(2);
    f.CTNPTH.setValue(0.3);
    f.CTNPWG.setValue(1.2);
    f.JointFlap.setValue(3.5);
    f.ISL.setValue(0.1);
    f.ISW.setValue(0.2);
    f.ISH.setValue(0.3);
    f.OSL.setValue(1.1);
    f.OSW.setValue(1.2);
    f.OSH.setValue(1.3);
    f.TrackBar15.setValue(45);
    f.TrackBar16.setValue(100);
    f.ColorButton2.setColor(0xFF102030u);
    saveAs(f, "CTN-7");

    const fs::path file = dir() / "CTN-7.ct";
    ASSERT_TRUE(fs::exists(file));
    // The unit system comes first, then the numbered keys 001 to 023 in order, then the colour
    // last.
    EXPECT_EQ(keyOrder(file), (std::vector<std::string>{"unitsystem", "001", "002", "003", "004", "005", "006", "007",
                                                        "008", "009", "010", "011", "012", "013", "014", "015", "016",
                                                        "017", "018", "019", "020", "021", "022", "023", "ctncolor"}));
    IniFile ini(file.string());
    EXPECT_EQ(ini.readString("data", "unitsystem", ""), kMetric);
    EXPECT_EQ(ini.readString("data", "008", ""), "0");
    EXPECT_EQ(ini.readString("data", "009", ""), "1");
    // CTNL's 12.5 is written as "12.5", with no padding zeros.
    EXPECT_EQ(ini.readString("data", "003", ""), "12.5");
    // The colour is stored as the signed 32-bit value of the ARGB word, so 0xFF102030 is written
    // as a negative number.
    EXPECT_EQ(ini.readString("data", "ctncolor", ""), std::to_string(static_cast<int32_t>(0xFF102030u)));
    EXPECT_EQ(itemsOf(f.ListBoxCTNDB), std::vector<std::string>{"CTN-7"});
    // Edit53 shows how many designs the list holds.
    EXPECT_EQ(f.Edit53.text(), "1");

    // The queued true confirms New's question; with no answer queued New is answered No and
    // changes nothing.
    dialogs.answers.push_back(true);
    f.New.click();
    EXPECT_EQ(f.Edit68.text(), "");
    EXPECT_TRUE(f.RadioButton1.isChecked());

    // TrackBar10 is moved off 60 so that the load can be seen to reset it.
    f.TrackBar10.setValue(70);
    f.ListBoxCTNDB.itemClick(indexOf(f.ListBoxCTNDB, "CTN-7"));
    EXPECT_EQ(f.Edit68.text(), "CTN-7");
    EXPECT_EQ(f.Edit67.text(), "Glass jars");
    EXPECT_TRUE(f.RadioButton2.isChecked());
    EXPECT_FALSE(f.RadioButton1.isChecked());
    const std::pair<NumberBox*, double> values[] = {
        {&f.CTNL, 12.5}, {&f.CTNW, 11},   {&f.CTNH, 21.25}, {&f.CTNWGT, 1.75}, {&f.CTNQTY, 999}, {&f.QTYPCTN, 17},
        {&f.LQTY, 3},    {&f.WQTY, 2},    {&f.CTNPTH, 0.3}, {&f.CTNPWG, 1.2},  {&f.JointFlap, 3.5},
        {&f.ISL, 0.1},   {&f.ISW, 0.2},   {&f.ISH, 0.3},    {&f.OSL, 1.1},     {&f.OSW, 1.2},    {&f.OSH, 1.3}};
    // The field's name in the failure message tells which of the 17 fields came back wrong.
    for (const auto& [field, v] : values) EXPECT_DOUBLE_EQ(field->value(), v) << field->name();
    // The angle of view and the elevation start again at 60; the azimuth stays.
    EXPECT_EQ(f.TrackBar15.value(), 60);
    EXPECT_EQ(f.TrackBar10.value(), 60);
    EXPECT_EQ(f.TrackBar16.value(), 100);
    EXPECT_EQ(f.ColorButton2.color(), 0xFF102030u);
    // Recomputed: 17 in 3 x 2 gives 3 layers.
    EXPECT_EQ(f.QTYLAYER.value(), 3);
}

TEST_F(CartonRecordsTest, MissingKeysTakeTheReadersValues) {
    TForm1& f = startIn(true);
    // A record holding only its unit system. listCTN lists it again so "Bare" can be clicked, and
    // every other field must then take its reader's fallback, with no message shown.
    writeText(dir() / "Bare.ct", "[data]\nunitsystem=" + kMetric + "\n");
    f.listCTN.click();
    f.ListBoxCTNDB.itemClick(indexOf(f.ListBoxCTNDB, "Bare"));
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_TRUE(f.RadioButton1.isChecked());
    EXPECT_EQ(f.CTNL.value(), 10);
    EXPECT_EQ(f.CTNW.value(), 10);
    EXPECT_EQ(f.CTNH.value(), 10);
    EXPECT_EQ(f.CTNWGT.value(), 10);
    EXPECT_EQ(f.CTNQTY.value(), 1);  // 0, held as 1 by the field
    EXPECT_EQ(f.QTYPCTN.value(), 12);
    EXPECT_EQ(f.LQTY.value(), 4);
    EXPECT_EQ(f.WQTY.value(), 3);
    EXPECT_EQ(f.JointFlap.value(), 1);
    for (NumberBox* n : {&f.CTNPTH, &f.CTNPWG, &f.ISL, &f.ISW, &f.ISH, &f.OSL, &f.OSW, &f.OSH})
        EXPECT_EQ(n->value(), 0) << n->name();
    // The record has no colour key, so the colour falls back to 0 and TrackBar16 to 32.
    EXPECT_EQ(f.TrackBar16.value(), 32);
    EXPECT_EQ(f.ColorButton2.color(), 0u);
}

TEST_F(CartonRecordsTest, LoadRefusesOtherUnitSystemsAndMissingFiles) {
    // Imperial start, so a metric record is refused.
    TForm1& f = startIn(false);
    // No unit system in the file means metric: refused under imperial.
    writeText(dir() / "Old.ct", "[data]\n002=Old\n003=77\n");
    // A name ending in "ct" without a dot is listed with three characters cut.
    writeText(dir() / "notesct", "x");
    f.listCTN.click();
    // "notesct" shows as "note", its last three characters cut.
    EXPECT_EQ(itemsOf(f.ListBoxCTNDB), (std::vector<std::string>{"note", "Old"}));
    const double before = f.CTNL.value();
    f.ListBoxCTNDB.itemClick(indexOf(f.ListBoxCTNDB, "Old"));
    // "Old" is refused for its unit system, and "note" makes the load look for note.ct, which does
    // not exist, giving the two messages in this order.
    f.ListBoxCTNDB.itemClick(indexOf(f.ListBoxCTNDB, "note"));
    EXPECT_EQ(dialogs.messages(), (std::vector<std::string>{"Invalid unit system",
                                                            "Can not find " + (dir() / "note.ct").string()}));
    // Neither refused load touched the fields.
    EXPECT_EQ(f.CTNL.value(), before);
    EXPECT_EQ(f.Edit68.text(), "");
}

TEST_F(CartonRecordsTest, ListingWalksSubfoldersAndSkipsOneCharacterNames) {
    TForm1& f = startIn(true);
    // "x.ct" has a one-character name and "readme.txt" is not a record, so only AB and the
    // subfolder's CD are listed, the latter with its folder prefix.
    writeText(dir() / "AB.ct", "[data]\n");
    writeText(dir() / "x.ct", "[data]\n");
    writeText(dir() / "sub" / "CD.ct", "[data]\n002=CD\n");
    writeText(dir() / "readme.txt", "");
    f.listCTN.click();
    EXPECT_EQ(itemsOf(f.ListBoxCTNDB), (std::vector<std::string>{"AB", "sub/CD"}));
    EXPECT_EQ(f.Edit53.text(), "2");
    f.ListBoxCTNDB.itemClick(indexOf(f.ListBoxCTNDB, "sub/CD"));
    // The loaded ID comes from key 002, not from the file name.
    EXPECT_EQ(f.Edit68.text(), "CD");
    // A one-character ID is listed at once after its save, not by the next listing.
    saveAs(f, "y");
    EXPECT_NE(indexOf(f.ListBoxCTNDB, "y"), -1);
    f.listCTN.click();
    EXPECT_EQ(indexOf(f.ListBoxCTNDB, "y"), -1);
}

TEST_F(CartonRecordsTest, SaveAsksForAnIdAndConfirmsAReplace) {
    TForm1& f = startIn(true);
    // The ID field's text is offered as the prompt's default.
    f.Edit68.setText("Proposed");
    // Cancel takes the proposed ID.
    f.Button34.click();
    EXPECT_TRUE(fs::exists(dir() / "Proposed.ct"));
    // The recorded prompt reads title, prompt and default, joined by '|'.
    EXPECT_EQ(dialogs.shown.front().text, "Save|Please enter Cargo ID|Proposed");

    // An empty answer asks again.
    dialogs.clear();
    // The first answer is empty, so the prompt is shown a second time and "Second" is used.
    dialogs.inputs = {std::string(), std::string("Second")};
    f.Button34.click();
    EXPECT_EQ(dialogs.shown.size(), 2u);
    EXPECT_TRUE(fs::exists(dir() / "Second.ct"));

    // Replace: No writes nothing, Yes writes; the list keeps one item.
    f.CTNL.setValue(33);
    dialogs.clear();
    saveAs(f, "Second");
    // The replace question is shown with '\r' between its lines, and no queued answer means No.
    EXPECT_EQ(dialogs.questions(), std::vector<std::string>{"Please confirm to\rreplace : \rSecond"});
    // Key 003 still holds the CTNL written by the earlier save, 50, not the new 33.
    EXPECT_EQ(IniFile((dir() / "Second.ct").string()).readFloat("data", "003", 0), 50);
    dialogs.answers.push_back(true);
    saveAs(f, "Second");
    EXPECT_EQ(IniFile((dir() / "Second.ct").string()).readFloat("data", "003", 0), 33);
    // Replacing an existing ID does not add a second list item.
    EXPECT_EQ(itemsOf(f.ListBoxCTNDB), (std::vector<std::string>{"Proposed", "Second"}));
    EXPECT_EQ(f.Edit53.text(), "2");

    // Cancel with nothing to propose ends the save.
    f.Edit68.setText("");
    dialogs.clear();
    f.Button34.click();
    // With no ID to propose, the cancelled prompt is the only dialog and no question or message
    // follows.
    EXPECT_EQ(dialogs.shown.size(), 1u);
}

TEST_F(CartonRecordsTest, UnsafeIdsAreRefused) {
    TForm1& f = startIn(true);
    // Each ID holds a path separator, "..", a backslash or a control character.
    for (const std::string& id : std::vector<std::string>{"../escape", "sub/name", "..", "back\\slash", "bell\x07"}) {
        SCOPED_TRACE(id);
        dialogs.clear();
        saveAs(f, id);
        ASSERT_EQ(dialogs.messages().size(), 1u);
        // rfind with position 0 checks that the message begins with "Invalid ID : \r" followed by
        // the ID.
        EXPECT_EQ(dialogs.messages()[0].rfind("Invalid ID : \r" + id, 0), 0u);
    }
    // No refused ID wrote a file, neither outside the Carton folder nor inside it, and none was
    // listed.
    EXPECT_FALSE(fs::exists(root() / "escape.ct"));
    EXPECT_TRUE(fs::is_empty(dir()));
    EXPECT_EQ(f.ListBoxCTNDB.count(), 0);
}

TEST_F(CartonRecordsTest, AFailedWriteIsReportedAndListsNothing) {
    TForm1& f = startIn(true);
    // A folder where the record file should go: the write cannot replace it.
    fs::create_directories(dir() / "Blocked.ct");
    saveAs(f, "Blocked");
    EXPECT_EQ(dialogs.messages(), std::vector<std::string>{"Can not save file\r" + (dir() / "Blocked.ct").string()});
    // After the failed write the ID is not added to the list.
    EXPECT_EQ(f.ListBoxCTNDB.count(), 0);
}

TEST_F(CartonRecordsTest, DeleteOneAndDeleteAll) {
    TForm1& f = startIn(true);
    saveAs(f, "One");
    saveAs(f, "Two");
    writeText(dir() / "sub" / "Three.ct", "[data]\n");
    dialogs.clear();
    // With no item selected, delete shows a message and asks nothing.
    f.ListBoxCTNDB.setItemIndex(-1);
    f.Button37.click();
    EXPECT_EQ(dialogs.messages(), std::vector<std::string>{"Please choose any file to delete"});

    f.ListBoxCTNDB.setItemIndex(indexOf(f.ListBoxCTNDB, "One"));
    f.Button37.click();  // answered No
    EXPECT_TRUE(fs::exists(dir() / "One.ct"));
    dialogs.answers.push_back(true);
    f.Button37.click();
    // The confirmation names the selected ID.
    EXPECT_EQ(dialogs.questions().back(), "Please confirm to delete : \rOne");
    EXPECT_FALSE(fs::exists(dir() / "One.ct"));
    EXPECT_EQ(itemsOf(f.ListBoxCTNDB), std::vector<std::string>{"Two"});
    // The count follows the deleted item.
    EXPECT_EQ(f.Edit53.text(), "1");

    // Behind the list's back.
    fs::remove(dir() / "Two.ct");
    f.ListBoxCTNDB.setItemIndex(0);
    dialogs.clear();
    dialogs.answers.push_back(true);
    f.Button37.click();
    // The list still shows "Two", so the question is confirmed, and only then is the missing file
    // reported.
    EXPECT_EQ(dialogs.messages(), std::vector<std::string>{"File not exist"});

    // Delete all runs with no answer queued, yet it removes the record in the subfolder while
    // leaving the folder itself in place.
    f.DelAllCTN.click();
    EXPECT_FALSE(fs::exists(dir() / "sub" / "Three.ct"));
    EXPECT_TRUE(fs::is_directory(dir() / "sub"));
    EXPECT_EQ(f.ListBoxCTNDB.count(), 0);
    // With no designs left, the count field is blank rather than "0".
    EXPECT_EQ(f.Edit53.text(), "");
}

TEST_F(CartonRecordsTest, NewResetsTheDesign) {
    TForm1& f = startIn(true);
    f.Edit68.setText("X1");
    f.RadioButton2.click();
    f.ISL.setValue(4);
    f.SpeedButton14.click();
    // These two buttons are pressed so that New can be seen to press SpeedButton15 and
    // SpeedButton17 again.
    f.SpeedButton19.click();
    f.New.click();  // answered No
    EXPECT_EQ(f.Edit68.text(), "X1");
    dialogs.answers.push_back(true);
    f.New.click();
    EXPECT_EQ(dialogs.questions().back(), "Please confirm to\rcreate new carton design ?");
    EXPECT_EQ(f.Edit68.text(), "");
    EXPECT_TRUE(f.RadioButton1.isChecked());
    // The defaults New sets: sides of 40, quantity 1, joint flap 1, no inside allowance, elevation
    // 60, gold colour.
    EXPECT_EQ(f.CTNL.value(), 40);
    EXPECT_EQ(f.CTNQTY.value(), 1);
    EXPECT_EQ(f.JointFlap.value(), 1);
    EXPECT_EQ(f.ISL.value(), 0);
    EXPECT_EQ(f.TrackBar10.value(), 60);
    EXPECT_EQ(f.ColorButton2.color(), 0xFFFFD700u);
    EXPECT_TRUE(f.SpeedButton15.isPressed());
    EXPECT_TRUE(f.SpeedButton17.isPressed());
    EXPECT_TRUE(f.PanelCTNdetail.isVisible());
    EXPECT_FALSE(f.Panel12.isVisible());
    EXPECT_TRUE(f.Viewport3D2.isVisible());
    // 12 in 4 x 3 of 40-cubes: one layer, 160 x 120 x 40.
    EXPECT_EQ(f.NumberBox13.text(), "160.00");
    EXPECT_EQ(f.QTYLAYER.value(), 1);
}

TEST_F(CartonRecordsTest, UnitSystemChangeDeletesEveryDesign) {
    TForm1& f = startIn(true);
    saveAs(f, "Gone");
    // The unit-system change asks two questions, and both are confirmed.
    dialogs.answers = {true, true};
    f.ChangeUnitSystem.click();
    EXPECT_FALSE(fs::exists(dir() / "Gone.ct"));
    // The change removes every saved design and empties the list.
    EXPECT_EQ(f.ListBoxCTNDB.count(), 0);
}
