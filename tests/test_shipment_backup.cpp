// The last-load backup "000-last-load.tvs" written when CALCULATE starts a
// calculation.
#include <functional>
#include <sstream>

#include "calc/work_tables.h"
#include "calc_support.h"
#include "plan_checker.h"
#include "platform/inifile.h"
#include "support.h"

using namespace tov;
using namespace tov::test;
namespace fs = std::filesystem;

namespace {
std::vector<std::string> keysOf(const fs::path& p) {
    std::vector<std::string> keys;
    std::istringstream in(readText(p));
    for (std::string l; std::getline(in, l);)
        if (l.find('=') != std::string::npos) keys.push_back(l.substr(0, l.find('=')));
    return keys;
}

class BackupTest : public AppFixture {
protected:
    fs::path backup() const { return root() / "Shipment" / "000-last-load.tvs"; }
    std::vector<Control*> heldBack(TForm1& f) {
        return {&f.ButtonLoadList, &f.ButtonCargoList, &f.StringToploadd, &f.StringLoadCargoList, &f.ButtonReport,
                &f.ButtonInput};
    }
    // Two sample lines of the shipment SHIP, calculated: the press writes
    // the backup.
    TForm1& startWithABackup() {
        TForm1& f = start();
        dialogs.inputs.push_back("2");
        f.DirectInput.click();
        f.Edit35.setText("SHIP");
        f.Button1.click();
        return f;
    }
};
}  // namespace

TEST_F(BackupTest, WritesTheWholeStateWithItsOwnKeyOrder) {
    TForm1& f = start();
    dialogs.inputs.push_back("3");
    f.DirectInput.click();
    f.Edit35.setText("SHIP");
    f.PIT = true;
    f.StringToploadd.setRowCount(1);
    f.StringToploadd.setCells(0, 0, "  81.25 % = 62.10 cbm. *");
    f.StringGrid12.setRowCount(4);

    // What the user sees while the rows are written, and that no second
    // backup and no calculation can start meanwhile.
    std::vector<double> bar;
    std::vector<std::string> percent;
    bool calculateOffThroughout = true, heldThroughout = true;
    application.processMessagesHook = [&] {
        if (f.Edit30.text() == "Backup Shipment" && f.ProgressBar1.value() >= 25 && f.ProgressBar1.value() < 50) {
            bar.push_back(f.ProgressBar1.value());
            percent.push_back(f.Edit31.text());
        }
        calculateOffThroughout = calculateOffThroughout && !f.Button1.isEnabled();
        for (Control* c : heldBack(f)) heldThroughout = heldThroughout && !c->isEnabled();
        f.SaveLastLoad1.click();  // ignored while the first one writes
    };
    const bool calculateWasEnabled = f.Button1.isEnabled();
    f.SaveLastLoad1.click();
    application.processMessagesHook = nullptr;

    EXPECT_EQ(bar, (std::vector<double>{25, 31, 37, 44}));
    EXPECT_EQ(percent, (std::vector<std::string>{"25.00 %", "31.00 %", "37.00 %", "44.00 %"}));
    EXPECT_TRUE(calculateOffThroughout);
    EXPECT_TRUE(heldThroughout);
    EXPECT_EQ(f.Button1.isEnabled(), calculateWasEnabled);
    for (Control* c : heldBack(f)) EXPECT_TRUE(c->isEnabled()) << c->name();
    EXPECT_EQ(f.Edit30.text(), "");
    EXPECT_EQ(f.Edit31.text(), "");
    EXPECT_FALSE(f.OnSaveLastLoad);
    EXPECT_TRUE(dialogs.messages().empty());

    const std::vector<std::string> keys = keysOf(backup());
    ASSERT_GE(keys.size(), 8u);
    EXPECT_EQ(std::vector<std::string>(keys.begin(), keys.begin() + 8),
              (std::vector<std::string>{"filedate", "unitsystem", "shipdate", "ship1", "ship2", "ship3", "shipcurrency",
                                        "currency"}));
    EXPECT_EQ(std::count(keys.begin(), keys.end(), "PIT"), 0);
    const auto filoo = std::find(keys.begin(), keys.end(), "FILOO");
    ASSERT_NE(filoo, keys.end());
    EXPECT_EQ(*(filoo + 1), "cust1");
    EXPECT_EQ(keys.back(), "ToTProductText");
    // Rows keep their leading blanks; the file is otherwise a shipment file.
    EXPECT_NE(readText(backup()).find("\nstringtopload-0=  81.25 % = 62.10 cbm. *|\n"), std::string::npos);
    EXPECT_EQ(IniFile(backup().string()).readInteger("data", "cargolistrowcount", -1), 3);

    // The next press writes the file anew: fewer lines leave no old rows.
    f.CargoList.setRowCount(1);
    f.SaveLastLoad1.click();
    const std::vector<std::string> again = keysOf(backup());
    EXPECT_EQ(std::count(again.begin(), again.end(), "cargolist-2"), 0);

    // Opened like any shipment; a backup has no PIT, so the flag is off.
    f.StringCargoInputList.setRowCount(1);
    f.SaveLastLoad1.click();
    f.ListBoxShipmentDB.add("000-last-load");
    f.ListBoxShipmentDB.itemClick(0);
    f.ButtonOpenShipment.click();
    EXPECT_EQ(f.CurFilename, "000-last-load");
    EXPECT_FALSE(f.PIT);
    EXPECT_EQ(f.StringToploadd.cells(0, 0), "81.25 % = 62.10 cbm. *");
}

// A backup that cannot be written (a folder in its place, a full disk) is
// told once, naming the file, and the calculation runs all the same: the
// load shown is a real one. The earlier backup stays as it was and every
// control comes back, so that the next press writes again.
TEST_F(BackupTest, ABackupThatCannotBeWrittenIsToldAndTheCalculationRuns) {
    struct Case {
        const char* name;
        bool fullDisk;
    };
    for (const Case c : {Case{"folder in its place", false}, Case{"full disk", true}}) {
        SCOPED_TRACE(c.name);
        TForm1& f = restart();
        fs::remove_all(backup());
        if (c.fullDisk)
            writeText(backup(), "earlier backup");
        else
            writeText(backup() / "inside.txt", "a user's folder");
        // 60 x 40 x 40 cm boxes in a 600 x 240 x 240 cm space: 10 x 6 x 6 = 360.
        setShipment(f, {{.qty = 400, .length = "60", .width = "40", .height = "40", .minSize = "40"}}, 600, 240, 240);
        dialogs.clear();

        {
            FullDisk full(c.fullDisk, 100);
            f.Button1.click();
        }

        EXPECT_EQ(dialogs.messages(), std::vector<std::string>{"Can not save the last-load backup : " +
                                                               backup().string() +
                                                               "\r\rThe calculation goes on without it."});
        ASSERT_TRUE(f.LoadOK);
        EXPECT_EQ(f.CargoList.cells(worktables::cargo::Load, 0), "360");
        EXPECT_EQ(f.Edit5.text(), "100.00");
        const PlanReport rep = checkShownLoad(f);
        EXPECT_TRUE(rep.ok()) << rep.text();
        EXPECT_TRUE(f.PanelLoadPlan.isVisible());
        EXPECT_EQ(f.Button1.text(), "CALCULATE");
        if (c.fullDisk) {
            EXPECT_EQ(readText(backup()), "earlier backup");
        } else {
            EXPECT_EQ(readText(backup() / "inside.txt"), "a user's folder");
        }
        EXPECT_FALSE(f.OnSaveLastLoad);
        for (Control* ctl : heldBack(f)) EXPECT_TRUE(ctl->isEnabled()) << ctl->name();

        if (c.fullDisk) {
            dialogs.clear();
            f.Button1.click();
            EXPECT_TRUE(dialogs.messages().empty());
            EXPECT_NE(readText(backup()), "earlier backup");
        }
    }
}

// Only the press that starts a calculation writes the backup: a press while
// a run or a rebuild is still ending writes nothing.
TEST_F(BackupTest, OnlyTheStartPressOfCalculateWritesIt) {
    TForm1& f = start();
    dialogs.inputs.push_back("2");
    f.DirectInput.click();
    f.Edit35.setText("SHIP");

    f.calcRunning = true;  // a run that is still ending
    f.Button1.click();
    EXPECT_FALSE(fs::exists(backup()));
    f.calcRunning = false;

    f.TopLoadClick = true;  // a candidate being rebuilt
    f.Button1.click();
    EXPECT_FALSE(fs::exists(backup()));
    f.TopLoadClick = false;

    f.Button1.click();  // a start press
    EXPECT_TRUE(fs::exists(backup()));
}

// The backup's name is the program's own: a shipment saved under it would be
// replaced by the next CALCULATE without a word. Letter case and a typed
// ".tvs" make no difference to the file system, nor here.
TEST_F(BackupTest, NoShipmentIsSavedUnderTheBackupsName) {
    TForm1& f = startWithABackup();
    const std::string backupText = readText(backup());
    ASSERT_FALSE(backupText.empty());
    f.ListShipment.setVisible(true);
    f.ListShipment.click();
    const int listed = f.ListBoxShipmentDB.count();

    for (const std::string name : {"000-last-load", "000-LAST-LOAD", "000-Last-Load.tvs", "000-last-load.TVS"}) {
        SCOPED_TRACE(name);
        dialogs.clear();
        dialogs.inputs = {name};
        f.CurFilename = "before";
        f.ButtonSaveAs.click();
        EXPECT_EQ(dialogs.messages(),
                  std::vector<std::string>{"Invalid job name : " + name +
                                           "\r\rThis name belongs to the last-load backup, which every CALCULATE "
                                           "replaces.\rPlease choose another job name."});
        EXPECT_TRUE(dialogs.questions().empty());  // no offer to replace it either
        EXPECT_EQ(f.CurFilename, "before");
        EXPECT_EQ(f.ListBoxShipmentDB.count(), listed);
        EXPECT_EQ(readText(backup()), backupText);
        if (name != "000-last-load") {
            EXPECT_FALSE(fs::exists(root() / "Shipment" / (name + ".tvs")));
        }
    }

    // The backup opened from the list: "Save" asks for a job name, and the
    // backup's own name, which the box proposes, is refused too.
    for (int i = 0; i < f.ListBoxShipmentDB.count(); ++i)
        if (f.ListBoxShipmentDB.item(i) == "000-last-load") f.ListBoxShipmentDB.itemClick(i);
    f.ButtonOpenShipment.click();
    ASSERT_EQ(f.CurFilename, "000-last-load");
    f.Edit36.setText("my own notes");
    dialogs.clear();
    dialogs.inputs = {std::string("000-last-load")};
    f.ButtonSaveShipment.click();
    ASSERT_EQ(dialogs.shown.size(), 2u);
    EXPECT_EQ(dialogs.shown[0].text, "Save|Please enter your job name|000-last-load");
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].rfind("Invalid job name : 000-last-load\r\rThis name belongs", 0), 0u);
    EXPECT_EQ(readText(backup()), backupText);
    EXPECT_EQ(f.CurFilename, "000-last-load");

    // A name that only resembles it is an ordinary job name.
    dialogs.clear();
    dialogs.inputs = {std::string("000-last-load 2")};
    f.ButtonSaveAs.click();
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_TRUE(fs::exists(root() / "Shipment" / "000-last-load 2.tvs"));
}

// The opened backup is saved as a new shipment: "Save" and a Yes to the
// save-changes question of an open, a new shipment or closing ask for a job
// name. A dismissed name box saves nothing, and the open, the new shipment
// or the close stops with the shipment on screen.
TEST_F(BackupTest, TheOpenedBackupIsSavedUnderANewJobName) {
    TForm1& f = startWithABackup();
    const std::string backupText = readText(backup());
    // Another whole shipment file to open.
    writeText(root() / "Shipment" / "OTHER.tvs", backupText);
    f.ListShipment.setVisible(true);
    f.ListShipment.click();
    auto select = [&](const std::string& name) {
        for (int i = 0; i < f.ListBoxShipmentDB.count(); ++i)
            if (f.ListBoxShipmentDB.item(i) == name) f.ListBoxShipmentDB.itemClick(i);
    };
    // Opens the backup and changes it, as a clerk picking up the last load.
    auto openBackupAndChange = [&] {
        select("000-last-load");
        f.ShipChange = false;
        dialogs.clear();
        f.ButtonOpenShipment.click();
        ASSERT_EQ(f.CurFilename, "000-last-load");
        ASSERT_EQ(f.Totitems, 2);
        f.Edit36.setText("my own notes");
        f.StringCargoInputList.editCell(4, 0, "7");
        ASSERT_TRUE(f.ShipChange);
        dialogs.clear();
    };
    const std::string question =
        "Do You want to save change to\r\rshipment : 000-last-load\r\r before open this shipment ?";
    const std::string nameBox = "Save|Please enter your job name|000-last-load";
    auto savedNotes = [&](const std::string& job) {
        return IniFile((root() / "Shipment" / (job + ".tvs")).string()).readString("data", "ship2", "?");
    };

    // "Save": a job name is asked; the file is written under it and becomes
    // the shown shipment's.
    openBackupAndChange();
    dialogs.inputs = {std::string("KEPT1")};
    f.ButtonSaveShipment.click();
    EXPECT_TRUE(dialogs.messages().empty());
    ASSERT_FALSE(dialogs.shown.empty());
    EXPECT_EQ(dialogs.shown[0].text, nameBox);
    EXPECT_EQ(savedNotes("KEPT1"), "my own notes");
    EXPECT_EQ(f.CurFilename, "KEPT1");
    bool listed = false;
    for (int i = 0; i < f.ListBoxShipmentDB.count(); ++i) listed = listed || f.ListBoxShipmentDB.item(i) == "KEPT1";
    EXPECT_TRUE(listed);
    EXPECT_EQ(readText(backup()), backupText);

    // Yes to the question of an open, then a name: saved, and the open goes on.
    openBackupAndChange();
    select("OTHER");
    dialogs.answers = {true};
    dialogs.inputs = {std::string("KEPT2")};
    f.ButtonOpenShipment.click();
    EXPECT_EQ(dialogs.questions(), std::vector<std::string>{question});
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_EQ(savedNotes("KEPT2"), "my own notes");
    EXPECT_EQ(f.CurFilename, "OTHER");

    // Yes to the question of a new shipment, then a name: saved, then the
    // confirmation.
    openBackupAndChange();
    dialogs.answers = {true, true};
    dialogs.inputs = {std::string("KEPT3")};
    f.NewShipment.click();
    EXPECT_EQ(dialogs.questions(), (std::vector<std::string>{question, "Please confirm to\rcreate new shipment ?"}));
    EXPECT_EQ(savedNotes("KEPT3"), "my own notes");
    EXPECT_EQ(f.Totitems, 0);

    // Yes to the closing question, then a name: saved, and the window closes.
    openBackupAndChange();
    dialogs.choices = {Dialogs::Answer::Yes};
    dialogs.inputs = {std::string("KEPT4")};
    EXPECT_TRUE(f.close());
    EXPECT_EQ(dialogs.questions(), std::vector<std::string>{
                                       "Do You want to save change to\r\rshipment : 000-last-load\r\rbefore closing ?"});
    EXPECT_EQ(savedNotes("KEPT4"), "my own notes");

    // The name box dismissed: nothing saved, and each of them stops with the
    // changed shipment on screen.
    struct Stop {
        const char* what;
        std::function<bool()> run;  // true when the window closed
    };
    const std::vector<Stop> stops = {
        {"save", [&] { f.ButtonSaveShipment.click(); return false; }},
        {"open", [&] { select("OTHER"); dialogs.answers = {true}; f.ButtonOpenShipment.click(); return false; }},
        {"new", [&] { dialogs.answers = {true, true}; f.NewShipment.click(); return false; }},
        {"close", [&] { dialogs.choices = {Dialogs::Answer::Yes}; return f.close(); }},
    };
    for (const Stop& s : stops) {
        SCOPED_TRACE(s.what);
        openBackupAndChange();
        const auto countFiles = [&] {
            return std::distance(fs::directory_iterator(root() / "Shipment"), fs::directory_iterator());
        };
        const auto files = countFiles();
        EXPECT_FALSE(s.run());
        EXPECT_TRUE(dialogs.messages().empty());
        std::vector<std::string> boxes;
        for (const auto& shown : dialogs.shown)
            if (shown.kind == ScriptedDialogs::Shown::Input) boxes.push_back(shown.text);
        EXPECT_EQ(boxes, std::vector<std::string>{nameBox});
        EXPECT_EQ(countFiles(), files);
        EXPECT_EQ(readText(backup()), backupText);
        EXPECT_EQ(f.CurFilename, "000-last-load");
        EXPECT_EQ(f.Edit36.text(), "my own notes");
        EXPECT_EQ(f.StringCargoInputList.cells(4, 0), "7");
        EXPECT_EQ(f.Totitems, 2);
    }
}
