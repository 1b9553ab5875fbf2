// The shipment list: check-box mode, deleting one, the ticked or every
// shipment; saving under odd names and a failed write.
#include "platform/inifile.h"
#include "support.h"

using namespace tov;
using namespace tov::test;
namespace fs = std::filesystem;

namespace {
std::vector<std::string> entries(const TForm1& f) {
    std::vector<std::string> out;
    for (int i = 0; i < f.ListBoxShipmentDB.count(); ++i) out.push_back(f.ListBoxShipmentDB.item(i));
    return out;
}

int indexOf(const TForm1& f, const std::string& name) {
    for (int i = 0; i < f.ListBoxShipmentDB.count(); ++i)
        if (f.ListBoxShipmentDB.item(i) == name) return i;
    return -1;
}

// A window over a shipment folder holding a, B, c and sub/d.
class ShipmentListTest : public AppFixture {
protected:
    TForm1& startWithFiles() {
        for (const char* name : {"a.tvs", "B.tvs", "c.tvs", "sub/d.tvs"})
            writeText(folder() / name, "[data]\nunitsystem=Metric [ cm. / kg. / cbm. ]\n");
        TForm1& f = start();
        dialogs.clear();
        return f;
    }
    fs::path folder() const { return root() / "Shipment"; }
};
}  // namespace

TEST_F(ShipmentListTest, ListIsSortedWithoutRegardToCaseAndShowsItsToolBar) {
    TForm1& f = startWithFiles();
    EXPECT_EQ(entries(f), (std::vector<std::string>{"a", "B", "c", "sub/d"}));
    EXPECT_EQ(f.Edit25.text(), "4");
    for (Control* c : std::initializer_list<Control*>{&f.Text45, &f.Text46, &f.Edit25, &f.ComboBox4, &f.Button10,
                                                      &f.SelectShipment, &f.ButtonOpenShipment})
        EXPECT_TRUE(c->isVisible()) << c->name();
    EXPECT_FALSE(f.ListShipment.isVisible());

    f.ComboBox4.setItemIndex(2);
    EXPECT_EQ(f.ListBoxShipmentDB.columns(), 3);
    EXPECT_EQ(IniFile(settingsPath().string()).readInteger("data", "columnshipment", -1), 2);
}

TEST_F(ShipmentListTest, DeletingOneShipment) {
    TForm1& f = startWithFiles();
    // Nothing selected.
    f.Button10.click();
    EXPECT_EQ(dialogs.messages(), std::vector<std::string>{"Please choose any file to delete"});
    EXPECT_EQ(f.ListBoxShipmentDB.count(), 4);

    // "No" deletes nothing.
    f.CurFilename = "c";
    f.ShipChange = true;
    f.ListBoxShipmentDB.itemClick(indexOf(f, "sub/d"));
    dialogs.clear();
    dialogs.answers = {false};
    f.Button10.click();
    EXPECT_EQ(dialogs.questions(), std::vector<std::string>{"Please confirm to delete : \rsub/d"});
    EXPECT_TRUE(fs::exists(folder() / "sub" / "d.tvs"));

    // Another shipment than the shown one: the shown one keeps its name and
    // its change mark.
    dialogs.answers = {true};
    f.Button10.click();
    EXPECT_FALSE(fs::exists(folder() / "sub" / "d.tvs"));
    EXPECT_TRUE(fs::is_directory(folder() / "sub"));
    EXPECT_EQ(entries(f), (std::vector<std::string>{"a", "B", "c"}));
    EXPECT_EQ(f.Edit25.text(), "3");
    EXPECT_EQ(f.CurFilename, "c");
    EXPECT_TRUE(f.ShipChange);

    // The shown shipment's own file: it loses its name, not its changes.
    f.ListBoxShipmentDB.itemClick(indexOf(f, "c"));
    dialogs.answers = {true};
    f.Button10.click();
    EXPECT_EQ(f.CurFilename, "");
    EXPECT_TRUE(f.ShipChange);

    // A file removed behind the program's back stays listed.
    fs::remove(folder() / "B.tvs");
    f.ListBoxShipmentDB.itemClick(indexOf(f, "B"));
    dialogs.clear();
    dialogs.answers = {true};
    f.Button10.click();
    EXPECT_EQ(dialogs.messages(), std::vector<std::string>{"File not exist"});
    EXPECT_EQ(entries(f), (std::vector<std::string>{"a", "B"}));
}

TEST_F(ShipmentListTest, DeletingTheTickedShipments) {
    TForm1& f = startWithFiles();
    f.SelectShipment.click();
    EXPECT_TRUE(f.ListBoxShipmentDB.showCheckboxes());
    for (Button* b : {&f.NewShipment, &f.ButtonOpenShipment, &f.ButtonSaveShipment}) EXPECT_FALSE(b->isEnabled());
    EXPECT_TRUE(f.ButtonSaveAs.isEnabled());

    for (const char* name : {"a", "c", "sub/d"}) f.ListBoxShipmentDB.setItemChecked(indexOf(f, name), true);
    // Ticked entries but none selected: nothing happens.
    f.Button10.click();
    EXPECT_EQ(dialogs.messages(), std::vector<std::string>{"Please choose any file to delete"});

    fs::remove(folder() / "c.tvs");
    f.CurFilename = "a";
    f.ShipChange = true;
    f.ListBoxShipmentDB.itemClick(indexOf(f, "B"));
    dialogs.clear();
    dialogs.answers = {true};
    f.Button10.click();
    EXPECT_EQ(dialogs.questions(), std::vector<std::string>{"Please confirm to delete all selected shipments"});
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_EQ(entries(f), (std::vector<std::string>{"B", "c"}));
    EXPECT_EQ(f.Edit25.text(), "2");
    EXPECT_TRUE(fs::exists(folder() / "B.tvs"));
    EXPECT_EQ(f.CurFilename, "");
    EXPECT_TRUE(f.ShipChange);
    // The mode lasts; the tool bar is usable again after a deletion.
    EXPECT_TRUE(f.ListBoxShipmentDB.showCheckboxes());
    EXPECT_TRUE(f.ButtonOpenShipment.isEnabled());
    f.SelectShipment.click();
    EXPECT_FALSE(f.ListBoxShipmentDB.showCheckboxes());
}

TEST_F(ShipmentListTest, DeleteAllTakesEveryFileAndLeavesTheFolders) {
    TForm1& f = startWithFiles();
    writeText(folder() / "000-last-load.tvs", "x");
    writeText(folder() / "notes.txt", "x");
    writeText(root() / "outside.tvs", "keep");
    fs::create_symlink(root() / "outside.tvs", folder() / "link.tvs");
    f.DelAllShip.click();
    EXPECT_TRUE(fs::is_directory(folder() / "sub"));
    std::vector<std::string> left;
    for (const auto& e : fs::recursive_directory_iterator(folder())) left.push_back(e.path().filename().string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"link.tvs", "sub"}));
    EXPECT_EQ(readText(root() / "outside.tvs"), "keep");
    EXPECT_EQ(f.ListBoxShipmentDB.count(), 0);
    EXPECT_EQ(f.Edit25.text(), "0");
}

// Job names that stay inside the shipment folder are saved as typed; names
// that would leave it are refused and nothing is written.
TEST_F(ShipmentListTest, SavingUnderOddNames) {
    TForm1& f = startWithFiles();
    fs::create_directory(root() / "elsewhere");
    fs::create_directory_symlink(root() / "elsewhere", folder() / "linked");
    struct Case {
        std::string name;
        bool saved;
    };
    const std::vector<Case> cases = {
        {"20' box \"A\"", true}, {"sub/e", true},      {"x", true},         {"../up", false},
        {"/abs/olute", false},   {"tab\there", false}, {"sub/../c", false}, {"linked/job", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.clear();
        dialogs.inputs = {c.name};
        const int before = f.ListBoxShipmentDB.count();
        f.ButtonSaveAs.click();
        if (c.saved) {
            EXPECT_TRUE(dialogs.messages().empty());
            EXPECT_TRUE(fs::exists(folder() / (c.name + ".tvs")));
            EXPECT_EQ(f.CurFilename, c.name);
            EXPECT_EQ(f.ListBoxShipmentDB.count(), before + 1);
        } else {
            EXPECT_EQ(dialogs.messages(),
                      std::vector<std::string>{"Invalid job name : " + c.name +
                                               "\r\rThe name must stay inside the shipment folder."});
            EXPECT_EQ(f.ListBoxShipmentDB.count(), before);
        }
    }
    EXPECT_TRUE(fs::is_empty(root() / "elsewhere"));
    EXPECT_FALSE(fs::exists(root() / "up.tvs"));

    // The box dismissed: saved under the proposed name, the shipment ID.
    f.Edit35.setText("ID-7");
    dialogs.inputs = {std::nullopt};
    f.ButtonSaveAs.click();
    EXPECT_TRUE(fs::exists(folder() / "ID-7.tvs"));
    // A silent save without a current name asks for one instead of writing
    // a nameless file.
    f.CurFilename.clear();
    f.Confirmtosave = false;
    dialogs.clear();
    dialogs.inputs = {std::string("named")};
    f.ButtonSaveShipment.click();
    EXPECT_EQ(dialogs.shown.at(0).text, "Save|Please enter your job name|ID-7");
    EXPECT_TRUE(fs::exists(folder() / "named.tvs"));
    EXPECT_FALSE(fs::exists(folder() / ".tvs"));
    // A replaced file that had vanished from the list is listed once.
    const int before = f.ListBoxShipmentDB.count();
    dialogs.inputs = {std::string("named")};
    dialogs.answers = {true};
    f.ButtonSaveAs.click();
    EXPECT_EQ(f.ListBoxShipmentDB.count(), before);

    // The document editor's "Save" writes under the current name, and asks
    // for one when the shown shipment has none.
    f.CurFilename = "x";
    f.Edit36.setText("from the editor");
    dialogs.clear();
    f.Button47.click();
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_EQ(IniFile((folder() / "x.tvs").string()).readString("data", "ship2", "?"), "from the editor");
    EXPECT_TRUE(f.Confirmtosave);
    EXPECT_FALSE(f.Text192.isVisible());
    EXPECT_TRUE(f.ToolBar21.isEnabled());
    f.CurFilename.clear();
    dialogs.inputs = {std::string("from-editor")};
    f.Button47.click();
    EXPECT_TRUE(fs::exists(folder() / "from-editor.tvs"));
    EXPECT_FALSE(fs::exists(folder() / ".tvs"));

    // While the test loop runs, shipments are named with six random digits.
    f.Timer3.setEnabled(true);
    dialogs.clear();
    f.ButtonSaveAs.click();
    f.Timer3.setEnabled(false);
    EXPECT_TRUE(dialogs.shown.empty());
    ASSERT_EQ(f.CurFilename.size(), 6u);
    EXPECT_EQ(f.CurFilename.find_first_not_of("0123456789"), std::string::npos);
    EXPECT_TRUE(fs::exists(folder() / (f.CurFilename + ".tvs")));
}

// A write that breaks off (here the process may write only small files,
// the way a full disk behaves) keeps the earlier file and says so; also when
// the user makes room while the message is on screen: the failed save is not
// written afterwards behind the user's back.
TEST_F(ShipmentListTest, FailedSaveKeepsTheEarlierFile) {
    for (const bool roomMadeMeanwhile : {false, true}) {
        SCOPED_TRACE(roomMadeMeanwhile ? "room made while the message shows" : "the disk stays full");
        TForm1& f = startWithFiles();
        const std::string before = readText(folder() / "a.tvs");
        f.CurFilename = "a";
        f.Confirmtosave = false;
        dialogs.clear();
        auto full = std::make_unique<FullDisk>(true, 200);
        if (roomMadeMeanwhile) dialogs.onMessage = [&](const std::string&) { full.reset(); };
        f.ButtonSaveShipment.click();
        full.reset();
        dialogs.onMessage = nullptr;

        EXPECT_EQ(readText(folder() / "a.tvs"), before);
        EXPECT_EQ(dialogs.messages(), std::vector<std::string>{"Can not save file : " + (folder() / "a.tvs").string()});
        EXPECT_TRUE(f.TabControl3.isEnabled());
        EXPECT_FALSE(f.ProgressBar1.isVisible());
        EXPECT_TRUE(f.Confirmtosave);
    }
}
