// Symbolic links in the data tree: record and shipment saves never read or
// write through one, and a folder the user relocated works as before.
#include <filesystem>
#include <functional>
#include <map>

#include "platform/inifile.h"
#include "support.h"

using namespace tov;
using namespace tov::test;
namespace fs = std::filesystem;

namespace {

const std::string kOutsideRecord = "[data]\nsecret=42\nsku=Outside\nunitsystem=Metric [ cm. / kg. / cbm. ]\n";

// Every file below a folder with its bytes, links shown as "-> target".
std::map<std::string, std::string> snapshot(const fs::path& dir) {
    std::map<std::string, std::string> out;
    for (auto it = fs::recursive_directory_iterator(dir); it != fs::recursive_directory_iterator(); ++it) {
        const std::string rel = fs::relative(it->path(), dir).string();
        if (it->is_symlink())
            out[rel] = "-> " + fs::read_symlink(it->path()).string();
        else if (it->is_regular_file())
            out[rel] = readText(it->path());
    }
    return out;
}

class LinksTest : public AppFixture {
protected:
    TForm1& startMetric() {
        writeText(settingsPath(), "[data]\nIsCM=1\n");
        return start();
    }

    // One record kind: its folder, extension, a key its save writes, and how
    // the user saves the editor under an ID.
    struct Kind {
        const char* name;
        const char* folder;
        const char* ext;
        const char* key;
        std::function<ListBox&(TForm1&)> list;
        std::function<void(TForm1&, ScriptedDialogs&, const std::string&)> save;
    };
    static std::vector<Kind> kinds() {
        return {
            {"cargo", "Cargo", ".cg", "cargoL", [](TForm1& f) -> ListBox& { return f.ListBoxCargoDB; },
             [](TForm1& f, ScriptedDialogs&, const std::string& id) {
                 f.Edit4.setText(id);
                 f.Button11.click();
             }},
            {"container", "Container", ".co", "conL", [](TForm1& f) -> ListBox& { return f.ListBoxContainerDB; },
             [](TForm1& f, ScriptedDialogs& d, const std::string& id) {
                 d.inputs.push_back(id);
                 f.Button17.click();
             }},
            {"customer", "Customer", ".cs", "data1", [](TForm1& f) -> ListBox& { return f.ListBoxCustomerDB; },
             [](TForm1& f, ScriptedDialogs& d, const std::string& id) {
                 d.inputs.push_back(id);
                 f.Button31.click();
             }},
        };
    }

    TempDir outside;
};

}  // namespace

// A record file that is a link (to a file outside the tree, or to nothing)
// is an existing record: the save asks before replacing it, and a Yes
// replaces the link itself with a record holding only the editor's keys.
TEST_F(LinksTest, SavingOverALinkedRecordAsksAndReplacesTheLinkItself) {
    TForm1& f = startMetric();
    writeText(outside.path() / "far.ini", kOutsideRecord);
    for (const Kind& k : kinds()) {
        for (const bool dangling : {false, true}) {
            SCOPED_TRACE(std::string(k.name) + (dangling ? " dangling" : " to a file"));
            const fs::path file = root() / k.folder / (std::string("Linked") + k.ext);
            fs::create_symlink(dangling ? outside.path() / "none.ini" : outside.path() / "far.ini", file);
            const auto before = snapshot(outside.path());
            const int listed = k.list(f).count();
            dialogs.clear();
            dialogs.answers = {false};
            k.save(f, dialogs, "Linked");
            EXPECT_EQ(dialogs.questions(), std::vector<std::string>{"Please confirm to\rreplace : \rLinked"});
            EXPECT_TRUE(fs::is_symlink(file));

            dialogs.clear();
            dialogs.answers = {true};
            k.save(f, dialogs, "Linked");
            EXPECT_EQ(dialogs.questions(), std::vector<std::string>{"Please confirm to\rreplace : \rLinked"});
            EXPECT_TRUE(dialogs.messages().empty());
            ASSERT_FALSE(fs::is_symlink(file));
            IniFile ini(file.string());
            EXPECT_TRUE(ini.valueExists("data", k.key));
            EXPECT_FALSE(ini.valueExists("data", "secret"));
            EXPECT_EQ(snapshot(outside.path()), before);
            // A replace leaves the list as it was.
            EXPECT_EQ(k.list(f).count(), listed);
            fs::remove(file);
        }
    }
}

// An ID through a linked sub-folder is refused on every record save, and a
// job name through one on the shipment save; nothing is written anywhere.
TEST_F(LinksTest, SavesThroughALinkedSubFolderAreRefused) {
    TForm1& f = startMetric();
    for (const Kind& k : kinds()) {
        SCOPED_TRACE(k.name);
        fs::create_directory_symlink(outside.path(), root() / k.folder / "linkdir");
        dialogs.clear();
        k.save(f, dialogs, "linkdir/Box");
        EXPECT_EQ(dialogs.messages(), std::vector<std::string>{"Invalid ID : \rlinkdir/Box"});
        EXPECT_TRUE(dialogs.questions().empty());
        EXPECT_TRUE(snapshot(outside.path()).empty());
        fs::remove(root() / k.folder / "linkdir");
    }

    fs::create_directory_symlink(outside.path(), root() / "Shipment" / "linkdir");
    f.Edit35.setText("SHIP-1");
    dialogs.clear();
    dialogs.inputs = {std::string("linkdir/job")};
    f.ButtonSaveShipment.click();
    EXPECT_EQ(dialogs.messages(),
              std::vector<std::string>{"Invalid job name : linkdir/job\r\rThe name must stay inside the shipment folder."});
    EXPECT_TRUE(f.Confirmtosave);
    EXPECT_EQ(f.ListBoxShipmentDB.count(), 0);

    // The stored name of a later save is checked the same way.
    dialogs.clear();
    f.FShipname = "linkdir/job";
    f.SaveShip.click();
    EXPECT_EQ(dialogs.messages(),
              std::vector<std::string>{"Invalid job name : linkdir/job\r\rThe name must stay inside the shipment folder."});
    EXPECT_TRUE(snapshot(outside.path()).empty());

    // A real sub-folder of the shipment folder still takes a job.
    fs::create_directories(root() / "Shipment" / "2026");
    dialogs.clear();
    dialogs.inputs = {std::string("2026/job")};
    f.ButtonSaveShipment.click();
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_TRUE(fs::is_regular_file(root() / "Shipment" / "2026" / "job.tvs"));
}

// A shipment file that is a link is an existing file too: asked about, then
// replaced itself.
TEST_F(LinksTest, SavingAShipmentOverALinkAsksFirst) {
    TForm1& f = startMetric();
    writeText(outside.path() / "their.tvs", kOutsideRecord);
    const fs::path file = root() / "Shipment" / "job.tvs";
    fs::create_symlink(outside.path() / "their.tvs", file);
    f.Edit35.setText("SHIP-1");

    dialogs.inputs = {std::string("job")};
    dialogs.answers = {false};
    f.ButtonSaveShipment.click();
    EXPECT_EQ(dialogs.questions(), std::vector<std::string>{"Please confirm to replace : \rjob"});
    EXPECT_TRUE(fs::is_symlink(file));

    dialogs.clear();
    dialogs.inputs = {std::string("job")};
    dialogs.answers = {true};
    f.ButtonSaveShipment.click();
    ASSERT_FALSE(fs::is_symlink(file));
    EXPECT_EQ(IniFile(file.string()).readString("data", "ship1", "?"), "SHIP-1");
    EXPECT_EQ(readText(outside.path() / "their.tvs"), kOutsideRecord);
}

// A user who moved the cargo folder elsewhere and left a link in its place
// keeps working there: records are saved and listed through it, and the
// unit-system change empties it; links inside it are still not followed.
TEST_F(LinksTest, ARelocatedFolderWorksThroughItsLink) {
    TempDir moved;
    TempDir precious;
    writeText(precious.path() / "keep.cg", kOutsideRecord);
    fs::create_directories(root());
    fs::create_directory_symlink(moved.path(), root() / "Cargo");
    fs::create_directory_symlink(precious.path(), moved.path() / "inner");
    TForm1& f = startMetric();

    f.Edit4.setText("Box1");
    f.Button11.click();
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_TRUE(fs::is_regular_file(moved.path() / "Box1.cg"));
    f.ListCargo.click();
    EXPECT_EQ(f.Edit24.text(), "1");

    dialogs.answers = {true, true};
    f.ChangeUnitSystem.click();
    EXPECT_FALSE(fs::exists(moved.path() / "Box1.cg"));
    EXPECT_TRUE(fs::is_symlink(root() / "Cargo"));
    EXPECT_EQ(readText(precious.path() / "keep.cg"), kOutsideRecord);
}
