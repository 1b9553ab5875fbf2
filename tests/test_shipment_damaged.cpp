// Files in the shipment folder that are not what a save wrote: files of
// another kind or encoding are refused and change nothing on screen; a saved
// shipment cut short opens what it holds and says it is incomplete.
#include <QString>

#include <algorithm>
#include <random>

#include "files/shipment_file.h"
#include "platform/bitmap.h"
#include "platform/inifile.h"
#include "qt_app.h"
#include "support.h"

using namespace tov;
using namespace tov::test;
namespace fs = std::filesystem;

namespace {

const std::string kMetric = "Metric [ cm. / kg. / cbm. ]";

class DamagedFiles : public AppFixture {
protected:
    DamagedFiles() : f(start()) { ensureQtApp(); }

    fs::path folder() const { return root() / "Shipment"; }

    void list() {
        f.ListShipment.setVisible(true);
        f.ListShipment.click();
    }
    void select(const std::string& name) {
        for (int i = 0; i < f.ListBoxShipmentDB.count(); ++i)
            if (f.ListBoxShipmentDB.item(i) == name) f.ListBoxShipmentDB.itemClick(i);
        ASSERT_EQ(f.ListBoxShipmentDB.selectedText(), name);
    }
    void open(const std::string& name) {
        select(name);
        dialogs.clear();
        f.ButtonOpenShipment.click();
    }

    // A shipment as a clerk makes it: a container record picked, three lines
    // typed in, CALCULATE, a customer, saved under `name`.
    void calculateAndSave(const std::string& name) {
        writeText(root() / "Container" / "T20.co",
                  "[data]\nunitsystem=" + kMetric +
                      "\nsku=20' STD\ndetail=dry\ncontainerispallet=0\nconL=590\nconW=234\nconH=238\n"
                      "MaxLoadH=238\nconWGT=30400\nconpalleth=12\n");
        f.ListContainer.click();
        for (int i = 0; i < f.ListBox4.count(); ++i)
            if (f.ListBox4.item(i) == "T20") f.ListBox4.itemClick(i);
        ASSERT_EQ(f.Edit26.text(), "20' STD");
        dialogs.inputs.push_back("3");
        f.DirectInput.click();
        const char* qty[] = {"10", "5", "8"};
        for (int r = 0; r < 3; ++r) f.StringCargoInputList.editCell(4, r, qty[r]);
        f.Edit35.setText(name);
        f.Button1.click();
        ASSERT_TRUE(f.LoadOK);
        f.Custn(1).setText("Client Co.");
        dialogs.inputs.push_back(name);
        f.ButtonSaveAs.click();
        ASSERT_TRUE(dialogs.messages().empty()) << dialogs.messages()[0];
        dialogs.clear();
        list();
    }

    TForm1& f;
};

std::string jpegBytes(const fs::path& where) {
    gfx::Bitmap picture(64, 48);
    picture.drawText("Tovrena", gfx::Rect{2, 2, 60, 40}, 12, gfx::HAlign::Left, gfx::VAlign::Top, false);
    std::string error;
    EXPECT_TRUE(picture.saveJpeg(where.string(), error)) << error;
    return readText(where);
}

std::string utf16le(const std::string& utf8) {
    std::string out = "\xFF\xFE";
    for (char16_t c : QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())).toStdU16String()) {
        out += static_cast<char>(c & 0xFF);
        out += static_cast<char>(c >> 8);
    }
    return out;
}

}  // namespace

// Files of another kind are refused before anything is asked or cleared:
// the shown, changed shipment stays as it was, with its name and lines.
TEST_F(DamagedFiles, AFileThatIsNoShipmentIsRefusedAndChangesNothing) {
    calculateAndSave("REAL");
    const std::string saved = readText(folder() / "REAL.tvs");
    std::mt19937 gen(20261214);
    std::string noise(4096, '\0');
    for (char& c : noise) c = static_cast<char>(gen() & 0xFF);
    // The file as an editor writes it in UTF-16: its own mark, or none.
    const std::string utf16 = utf16le(saved.substr(3));

    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"empty", ""},
        {"only a byte-order mark", "\xEF\xBB\xBF"},
        {"utf-16", utf16},
        {"utf-16 without a mark", utf16.substr(2)},
        {"photo", jpegBytes(root() / "photo.jpg")},
        {"random bytes", noise},
        {"another ini file", "[Settings]\nIsCM=1\nunitsystem=" + kMetric + "\n"},
        {"no unit system", "[data]\nship2=x\ncargolistrowcount=0\n"},
    };
    for (const Case& c : cases) writeText(folder() / (std::string(c.name) + ".tvs"), c.bytes);
    list();

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The shipment on screen: the calculated one, changed since its save.
        open("REAL");
        ASSERT_TRUE(dialogs.messages().empty());
        f.Edit36.setText("typed after the save");
        f.ShipChange = true;
        const int lines = f.Totitems;

        open(c.name);
        EXPECT_EQ(dialogs.messages(),
                  std::vector<std::string>{"Can not open " + std::string(c.name) +
                                           "\r\rThe file is empty, damaged or not a shipment file."});
        EXPECT_TRUE(dialogs.questions().empty());
        EXPECT_EQ(f.CurFilename, "REAL");
        EXPECT_EQ(f.Edit35.text(), "REAL");
        EXPECT_EQ(f.Edit36.text(), "typed after the save");
        EXPECT_EQ(f.Totitems, lines);
        EXPECT_EQ(f.CargoList.rowCount(), 3);
        EXPECT_TRUE(f.LoadOK);
        EXPECT_TRUE(f.ButtonOutput.isVisible());
        EXPECT_TRUE(f.ShipChange);
        EXPECT_TRUE(f.TabControl3.isEnabled());
    }
}

// A saved shipment cut short (an interrupted copy, a disk fault) opens with
// what it holds and says once that it is incomplete, naming the first entry
// it lacks; the keys after the cut take their defaults. The last-load backup
// (which has no `PIT`) and a file whose last line lost its line end are whole.
TEST_F(DamagedFiles, ACutShipmentOpensWhatItHoldsAndSaysItIsIncomplete) {
    calculateAndSave("REAL");
    const std::string saved = readText(folder() / "REAL.tvs");
    auto before = [&](const std::string& line) {
        const size_t at = saved.find("\n" + line);
        EXPECT_NE(at, std::string::npos) << line;
        return saved.substr(0, at + 1);
    };
    const std::string incomplete = "This file is incomplete: entries the program always saves are missing (the first: ";
    const std::string defaults = ").\rWhat the file holds is opened; the missing values take their defaults.";

    struct Case {
        const char* name;
        std::string bytes;
        std::string message;  // empty: none
        int lines;
        bool load;
    };
    const Case cases[] = {
        // Cut in the middle of the container length: "conL=5" stays.
        {"cut in a value", before("conL=") + "conL=5", incomplete + "\"conW\"" + defaults, 0, false},
        // Cut after the first row of the placed blocks.
        {"cut in a table", before("stringgrid12-1="), incomplete + "\"stringgrid12-1\"" + defaults, 0, false},
        {"cut before the load mark", before("LoadOK="), incomplete + "\"LoadOK\"" + defaults, 3, false},
        {"cut before the documents", before("cust1="), incomplete + "\"cust1\"" + defaults, 3, true},
        {"no line end at the end", saved.substr(0, saved.size() - 2), "", 3, true},
    };
    for (const Case& c : cases) writeText(folder() / (std::string(c.name) + ".tvs"), c.bytes);
    list();

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open(c.name);
        EXPECT_EQ(dialogs.messages(), c.message.empty() ? std::vector<std::string>{}
                                                        : std::vector<std::string>{c.message});
        EXPECT_EQ(f.CurFilename, c.name);
        EXPECT_EQ(f.Totitems, c.lines);
        EXPECT_EQ(f.LoadOK, c.load);
        EXPECT_EQ(f.ButtonOutput.isVisible(), c.load);
        EXPECT_EQ(f.Custn(1).text(), c.load ? (c.message.empty() ? "Client Co." : "") : "");
        EXPECT_FALSE(f.ShipChange);
    }

    // The backup written by CALCULATE and the saved file itself are whole.
    for (const char* whole : {"000-last-load", "REAL"}) {
        SCOPED_TRACE(whole);
        open(whole);
        EXPECT_TRUE(dialogs.messages().empty()) << dialogs.messages()[0];
        EXPECT_EQ(f.Totitems, 3);
    }
}

// The list an open holds a file against is what the writers write: every key
// of a save in its order (row keys after their count), and of the backup the
// same keys but `PIT`.
TEST_F(DamagedFiles, TheKeysEveryFileMustHoldAreWhatTheWritersWrite) {
    calculateAndSave("REAL");
    for (const char* name : {"REAL", "000-last-load"}) {
        SCOPED_TRACE(name);
        const IniFile ini((folder() / (std::string(name) + ".tvs")).string());
        const bool backup = std::string(name) == "000-last-load";
        std::vector<std::string> expected;
        for (const shipfile::WrittenKey& k : shipfile::writtenKeys()) {
            if (backup && k.saveOnly) continue;
            expected.push_back(k.name);
            if (!k.rowCount) continue;
            const std::string prefix = k.name.substr(0, k.name.size() - 8);
            const int rows = ini.readInteger("data", k.name, -1);
            for (int r = 0; r < rows; ++r) expected.push_back(prefix + "-" + std::to_string(r));
        }
        std::vector<std::string> written = ini.readSection("data");
        if (backup) {
            std::sort(expected.begin(), expected.end());
            std::sort(written.begin(), written.end());
        }
        EXPECT_EQ(written, expected);
    }
}
