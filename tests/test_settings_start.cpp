// Settings files as users' disks hold them, read at start-up: any line ends,
// and window geometry that no window can have.
#include <chrono>
#include <filesystem>
#include <limits>
#include <memory>


#include "platform/inifile.h"
#include "platform/window_bounds.h"
#include "support.h"

using namespace tov;
using namespace tov::test;
namespace fs = std::filesystem;

namespace {

class SettingsStart : public AppFixture {
protected:
    // A start over nothing but this settings file.
    TForm1& startWith(const std::string& settings) {
        form.reset();
        fs::remove_all(root());
        writeText(settingsPath(), settings);
        dialogs.clear();
        return start();
    }
};

// Lines joined by `eol`; the last one ends too.
std::string lines(const std::vector<std::string>& ls, const std::string& eol) {
    std::string out;
    for (const std::string& l : ls) out += l + eol;
    return out;
}

}  // namespace

// A settings file whose lines end in CR, CRLF or a mix loads like any other,
// and the writes of the start-up keep the user's texts in it.
TEST_F(SettingsStart, AnyLineEndsLoadAndTheUsersTextsSurvive) {
    const std::vector<std::string> body = {"[data]",     "IsCM=0",    "user1=Acme Shipping", "DefBoxName=Carton",
                                           "columncargo=2", "[Form]", "Left=30",   "Top=40",
                                           "Width=1200", "Height=700"};
    struct Case {
        const char* name;
        std::string text;
    };
    const std::vector<Case> cases = {
        {"LF", lines(body, "\n")},
        {"CRLF", lines(body, "\r\n")},
        {"CR", "\xEF\xBB\xBF" + lines(body, "\r")},
        {"mixed", "[data]\r\nIsCM=0\ruser1=Acme Shipping\nDefBoxName=Carton\r\r\ncolumncargo=2\r"
                  "[Form]\nLeft=30\r\nTop=40\rWidth=1200\n\rHeight=700"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TForm1& f = startWith(c.text);
        EXPECT_FALSE(f.PanelDefSetting.isVisible());
        EXPECT_FALSE(f.IsCM.isPressed());
        EXPECT_EQ(f.Text34.text(), "Imperial [ inch / lbs. / cu.ft. ]");
        EXPECT_EQ(f.UserDn(1).text(), "Acme Shipping");
        EXPECT_EQ(f.isBox.text(), "Carton");
        EXPECT_EQ(f.ComboBox3.itemIndex(), 2);
        EXPECT_EQ(f.Form1.left(), 30);
        EXPECT_EQ(f.Form1.top(), 40);
        EXPECT_EQ(f.Form1.width(), 1200);
        EXPECT_EQ(f.Form1.height(), 700);
        EXPECT_TRUE(dialogs.messages().empty());

        f.close();
        IniFile ini(settingsPath().string());
        EXPECT_EQ(ini.readString("data", "user1", "?"), "Acme Shipping");
        EXPECT_EQ(ini.readString("data", "DefBoxName", "?"), "Carton");
        EXPECT_EQ(ini.readBool("data", "IsCM", true), false);
        EXPECT_EQ(ini.readInteger("data", "columncargo", -1), 2);
        EXPECT_EQ(ini.readInteger("Form", "Width", -1), 1200);
    }
}

// Stored geometry is brought into bounds before the window uses it: a size
// below the window's minimum takes the minimum, and a position or size beyond
// any screen stops at the largest extent instead of overflowing.
TEST_F(SettingsStart, HostileGeometryIsBounded) {
    const int kMax = kWindowMaxExtent;
    struct Case {
        const char* form;
        int left, top, width, height;
    };
    const std::vector<Case> cases = {
        {"Left=2147483000\nTop=0\nWidth=1440\nHeight=900", kMax, 0, 1440, 900},
        {"Left=-2147483648\nTop=2147483647\nWidth=2147483647\nHeight=2147483647", -kMax, kMax, kMax, kMax},
        {"Left=10\nTop=20\nWidth=0\nHeight=-5", 10, 20, kWindowMinWidth, kWindowMinHeight},
        {"Left=-20\nTop=-30\nWidth=-2147483648\nHeight=0", -20, -30, kWindowMinWidth, kWindowMinHeight},
        {"Width=639\nHeight=481", 0, 0, kWindowMinWidth, 481},
        // Numbers that do not fit take the defaults, as any unreadable value.
        {"Left=99999999999\nTop=x\nWidth=1e9\nHeight=", 0, 0, 1440, 900},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        TForm1& f = startWith(std::string("[data]\nIsCM=1\n[Form]\n") + c.form + "\n");
        EXPECT_EQ(f.Form1.left(), c.left);
        EXPECT_EQ(f.Form1.top(), c.top);
        EXPECT_EQ(f.Form1.width(), c.width);
        EXPECT_EQ(f.Form1.height(), c.height);

        // Closing stores the bounded geometry, which the next start restores.
        TForm1& g = restart();
        EXPECT_EQ(g.Form1.left(), c.left);
        EXPECT_EQ(g.Form1.width(), c.width);
    }
}

// A start over a settings file that holds what the start would store leaves
// the file as it is: same bytes, same modification time, nothing beside it.
TEST_F(SettingsStart, AStartWithNothingChangedWritesNothing) {
    TForm1& f = startWith("[data]\nIsCM=1\ncolumn27=1\ncolumncon=2\ncolumncargo=3\ncolumnshipment=1\n");
    EXPECT_EQ(f.ComboBox3.itemIndex(), 3);
    f.close();  // adds the window geometry
    form.reset();
    const fs::path file = settingsPath();
    const std::string bytes = readText(file);
    const auto before = fs::file_time_type::clock::now() - std::chrono::hours(24);
    fs::last_write_time(file, before);

    dialogs.clear();
    TForm1& g = start();
    EXPECT_EQ(g.ComboBox2.itemIndex(), 2);
    EXPECT_EQ(g.ComboBox3.itemIndex(), 3);
    EXPECT_EQ(g.ListBoxCargoDB.columns(), 4);
    EXPECT_EQ(readText(file), bytes);
    EXPECT_EQ(fs::last_write_time(file), before);
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(file.parent_path())) names.push_back(e.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"tovset.ini"});
    EXPECT_TRUE(dialogs.messages().empty());
}

// A settings file that cannot be written (a folder in its place; a full disk)
// is told once, and the start runs to its end: the shipment and container
// lists are built and every page can be chosen. The write that failed is not
// tried again when its object goes, also when the user makes room while the
// message shows.
TEST_F(SettingsStart, ASettingsFileThatCannotBeWrittenIsToldOnceAndTheStartGoesOn) {
    struct Case {
        const char* name;
        bool fullDisk;
        bool roomMadeMeanwhile = false;  // while the message shows
    };
    for (const Case c : {Case{"folder in its place", false}, Case{"full disk", true},
                         Case{"full disk, room made while the message shows", true, true}}) {
        SCOPED_TRACE(c.name);
        form.reset();
        fs::remove_all(root());
        writeText(root() / "Shipment" / "Job 7.tvs", "[data]\n");
        writeText(root() / "Container" / "Box.co", "[data]\nsku=Box\n");
        if (c.roomMadeMeanwhile)  // the shipment list's column count, stored last, is missing
            writeText(settingsPath(), "[data]\nIsCM=1\ncolumn27=0\ncolumncon=0\ncolumncargo=0\nuser1=" +
                                          std::string(300, 'u') + "\n");
        else if (c.fullDisk)  // lacks the list columns, which the start stores
            writeText(settingsPath(), "[data]\nIsCM=1\nuser1=" + std::string(300, 'u') + "\n");
        else
            fs::create_directories(settingsPath());
        const std::string before = c.fullDisk ? readText(settingsPath()) : "";
        dialogs.clear();

        TForm1* started = nullptr;
        {
            auto full = std::make_unique<FullDisk>(c.fullDisk, 64);
            if (c.roomMadeMeanwhile) dialogs.onMessage = [&](const std::string&) { full.reset(); };
            started = &start();
            dialogs.onMessage = nullptr;
        }
        TForm1& f = *started;

        EXPECT_EQ(dialogs.messages(), std::vector<std::string>{"Cannot create file " + settingsPath().string() +
                                                               "\r\rThe program starts without saving its settings."});
        EXPECT_EQ(f.Edit25.text(), "1");
        ASSERT_EQ(f.ListBoxShipmentDB.count(), 1);
        EXPECT_EQ(f.ListBoxShipmentDB.item(0), "Job 7");
        EXPECT_FALSE(f.ListShipment.isVisible());
        EXPECT_FALSE(f.Edit23.text().empty());
        EXPECT_GE(f.ListBox4.count(), 1);
        for (TabItem* t : {&f.TabShipment, &f.TabContainerDatabase, &f.TabCargoDatabase, &f.TabCartonDesigner,
                           &f.TabSetting})
            EXPECT_TRUE(t->isEnabled()) << t->name();
        EXPECT_TRUE(f.TabControl3.isEnabled());
        EXPECT_EQ(f.ComboBox4.itemIndex(), 0);
        if (c.fullDisk) {
            EXPECT_EQ(f.Text34.text(), "Metric [ cm. / kg. / cbm. ]");
            EXPECT_EQ(f.UserDn(1).text(), std::string(300, 'u'));
            EXPECT_EQ(readText(settingsPath()), before);
            EXPECT_TRUE(f.TabControl3.isVisible());
        } else {
            EXPECT_TRUE(fs::is_directory(settingsPath()));
        }
    }
}

TEST(WindowBounds, EveryValueIsClampedToItsRange) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double left, top, width, height;
        WindowBounds expected;
    };
    const std::vector<Case> cases = {
        {30, 40, 1200, 700, {30, 40, 1200, 700}},
        {-1e300, 1e300, -inf, inf, {-kWindowMaxExtent, kWindowMaxExtent, kWindowMinWidth, kWindowMaxExtent}},
        {nan, nan, nan, nan, {0, 0, kWindowMinWidth, kWindowMinHeight}},
        {10.4, -10.6, 800.5, 600.49, {10, -11, 801, 600}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(saneWindowBounds(c.left, c.top, c.width, c.height), c.expected) << c.left << " " << c.width;
}
