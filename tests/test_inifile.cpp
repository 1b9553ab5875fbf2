#include "platform/inifile.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <unistd.h>

#include "platform/exceptions.h"
#include "platform/format.h"

namespace fs = std::filesystem;
using namespace tov;

namespace {

const std::string kBom = "\xEF\xBB\xBF";

class IniFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::random_device rd;
        root_ = fs::temp_directory_path() /
                ("tov-ini-" + std::to_string(::getpid()) + "-" + std::to_string(rd()) + std::to_string(rd()));
        fs::create_directories(root_);
        file_ = (root_ / "tovset.ini").string();
    }
    void TearDown() override
    {
        std::error_code ec;
        fs::remove_all(root_, ec);
    }

    void put(const std::string& content) const { std::ofstream(file_, std::ios::binary) << content; }

    std::string slurp() const
    {
        std::ifstream in(file_, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    fs::path root_;
    std::string file_;
};

// Restores the process-wide number and date settings after a test changes them.
struct FormatSettingsGuard {
    FormatSettings saved = formatSettings();
    ~FormatSettingsGuard() { formatSettings() = saved; }
};

TEST_F(IniFileTest, ReadsSectionsKeysAndValuesAsWritten)
{
    put(kBom +
        "orphan=before any section\r\n"
        "; a comment\r\n"
        "[Data]\r\n"
        "IsCM=1\r\n"
        "  spaced key  =  two leading blanks\r\n"
        "eq=a=b=c\r\n"
        "semi=x;y#z\r\n"
        "no equals sign here\r\n"
        "\r\n"
        "   # an indented comment\r\n"
        "empty=\r\n"
        "=value without key\r\n"
        "user1=Stra\xC3\x9F" "e 20' \"GP\"\r\n"
        "ISCM=0\r\n"
        "[Form]\n"
        "Top=10\n"
        "  [data]  \n"
        "late=tail  \n"
        "last=no line end");

    IniFile ini(file_);
    EXPECT_FALSE(ini.modified());
    EXPECT_EQ(ini.fileName(), file_);
    EXPECT_EQ(ini.sections(), (std::vector<std::string>{"Data", "Form"}));
    // A repeated section continues the first one; of a repeated key the first counts.
    EXPECT_EQ(ini.readSection("data"),
              (std::vector<std::string>{"IsCM", "spaced key", "eq", "semi", "empty", "user1", "late", "last"}));
    EXPECT_EQ(ini.readInteger("data", "iscm", -1), 1);
    EXPECT_EQ(ini.readString("data", "spaced key", "?"), "  two leading blanks");
    EXPECT_EQ(ini.readString("data", "eq", "?"), "a=b=c");
    EXPECT_EQ(ini.readString("data", "semi", "?"), "x;y#z");
    EXPECT_EQ(ini.readString("data", "empty", "?"), "");
    EXPECT_TRUE(ini.valueExists("data", "empty"));
    EXPECT_EQ(ini.readString("data", "user1", "?"), "Stra\xC3\x9F" "e 20' \"GP\"");
    EXPECT_EQ(ini.readString("data", "late", "?"), "tail  ");
    EXPECT_EQ(ini.readString("data", "last", "?"), "no line end");
    EXPECT_EQ(ini.readString("form", "top", "?"), "10");
    EXPECT_FALSE(ini.valueExists("data", "orphan"));
    EXPECT_FALSE(ini.valueExists("Form", "orphan"));
}

TEST_F(IniFileTest, MissingFileIsEmptyAndStaysAbsentWhenOnlyRead)
{
    {
        IniFile ini(file_);
        EXPECT_TRUE(ini.sections().empty());
        EXPECT_FALSE(ini.sectionExists("data"));
        EXPECT_EQ(ini.readString("data", "user1", "def"), "def");
        EXPECT_TRUE(ini.readSection("data").empty());
        EXPECT_FALSE(ini.modified());
    }
    EXPECT_FALSE(fs::exists(file_));
}

TEST_F(IniFileTest, WritesTheDocumentedLayout)
{
    {
        IniFile ini(file_);
        ini.writeBool("data", "IsCM", true);
        ini.writeInteger("data", "Width", 1440);
        ini.writeInteger("Form", "Top", -20);
        ini.updateFile();
        EXPECT_FALSE(ini.modified());
    }
    EXPECT_EQ(slurp(), kBom + "[data]\nIsCM=1\nWidth=1440\n\n[Form]\nTop=-20\n\n");
}

TEST_F(IniFileTest, OddValuesComeBackAsWritten)
{
    struct Case {
        std::string key, written, readBack;
    };
    const std::vector<Case> cases = {
        {"lead", "   three blanks", "   three blanks"},
        {"trail", "two after  ", "two after  "},
        {"tab", "\tindented", "\tindented"},
        {"eq", "a=b", "a=b"},
        {"semi", ";starts like a comment", ";starts like a comment"},
        {"hash", "#also", "#also"},
        {"bracket", "[not a section]", "[not a section]"},
        {"utf8", "Gr\xC3\xB6\xC3\x9F" "e 20' \"GP\"", "Gr\xC3\xB6\xC3\x9F" "e 20' \"GP\""},
        {"empty", "", ""},
        {"pipes", "1||3|", "1||3|"},
        {"breaks", "line1\r\nline2\r", "line1line2"},
        {"lf", "\nx\n", "x"},
        {"nul", std::string("a\0b", 3), "ab"},
    };
    {
        IniFile ini(file_);
        for (const auto& c : cases)
            ini.writeString("data", c.key, c.written);
        for (const auto& c : cases)
            EXPECT_EQ(ini.readString("data", c.key, "?"), c.readBack) << c.key << " (in memory)";
        ini.updateFile();
    }
    IniFile again(file_);
    EXPECT_EQ(again.readSection("data").size(), cases.size());
    for (const auto& c : cases)
        EXPECT_EQ(again.readString("data", c.key, "?"), c.readBack) << c.key << " (from file)";
}

TEST_F(IniFileTest, LineBreaksInNamesCannotInjectLines)
{
    {
        IniFile ini(file_);
        ini.writeString("data", "evil\n[inject]\nk", "v");
        ini.updateFile();
    }
    IniFile again(file_);
    EXPECT_EQ(again.sections(), std::vector<std::string>{"data"});
    EXPECT_EQ(again.readString("data", "evil[inject]k", "?"), "v");
}

TEST_F(IniFileTest, NamesMatchWithoutCaseAndKeepFirstSpellingAndOrder)
{
    put("[Data]\nIsCM=1\nuser1=A\n\n[Form]\nTop=5\n\n");
    {
        IniFile ini(file_);
        ini.writeString("DATA", "ISCM", "0");
        ini.writeString("data", "New", "n");   // appended to its section
        ini.writeString("NewSec", "k", "v");   // appended to the file
        ini.writeString("form", "TOP", "5");   // same value
        EXPECT_TRUE(ini.sectionExists("newsec"));
        EXPECT_TRUE(ini.valueExists("FORM", "top"));
        ini.updateFile();
    }
    EXPECT_EQ(slurp(), kBom + "[Data]\nIsCM=0\nuser1=A\nNew=n\n\n[Form]\nTop=5\n\n[NewSec]\nk=v\n\n");
}

TEST_F(IniFileTest, ConversionsFallBackToTheDefault)
{
    put("[d]\none=1\nzero=0\ntwo=2\nneg=-1\nyes=yes\nempty=\nblank= 5 \nhalf=2.5\nbig=99999999999\nword=abc\n");
    IniFile ini(file_);

    struct BoolCase {
        std::string key;
        int expected;  // 0 false, 1 true, -1 the default
    };
    const std::vector<BoolCase> bools = {
        {"one", 1},  {"zero", 0},  {"two", 1},  {"neg", 1},  {"blank", 1},     {"big", 1},
        {"yes", -1}, {"empty", -1}, {"half", -1}, {"word", -1}, {"missing", -1},
    };
    for (const auto& c : bools) {
        for (const bool def : {false, true}) {
            const bool expected = c.expected < 0 ? def : c.expected == 1;
            EXPECT_EQ(ini.readBool("d", c.key, def), expected) << c.key << " default " << def;
        }
    }
    EXPECT_EQ(ini.readBool("nosection", "one", true), true);

    struct IntCase {
        std::string key;
        int expected;
    };
    const std::vector<IntCase> ints = {
        {"one", 1},   {"neg", -1},  {"blank", 5},  {"half", 77},    {"yes", 77},
        {"empty", 77}, {"big", 77}, {"word", 77}, {"missing", 77},
    };
    for (const auto& c : ints)
        EXPECT_EQ(ini.readInteger("d", c.key, 77), c.expected) << c.key;

    EXPECT_DOUBLE_EQ(ini.readFloat("d", "half", -1), 2.5);
    EXPECT_DOUBLE_EQ(ini.readFloat("d", "neg", 9), -1.0);
    EXPECT_DOUBLE_EQ(ini.readFloat("d", "word", 9.5), 9.5);
    EXPECT_DOUBLE_EQ(ini.readFloat("d", "empty", 9.5), 9.5);
    EXPECT_DOUBLE_EQ(ini.readFloat("d", "missing", 9.5), 9.5);
}

TEST_F(IniFileTest, NumbersFollowTheLocaleDecimalSeparator)
{
    {
        FormatSettingsGuard guard;
        formatSettings().decimalSeparator = ',';
        formatSettings().thousandSeparator = '.';
        IniFile ini(file_);
        ini.writeFloat("data", "conL", 14.4);
        ini.writeFloat("data", "neg", -0.5);
        ini.writeFloat("data", "whole", 590);
        EXPECT_EQ(ini.readString("data", "conL", ""), "14,4");
        EXPECT_EQ(ini.readString("data", "neg", ""), "-0,5");
        EXPECT_EQ(ini.readString("data", "whole", ""), "590");
        EXPECT_DOUBLE_EQ(ini.readFloat("data", "conL", 0), 14.4);
        ini.updateFile();
    }
    // Back under a decimal point, the comma text no longer converts.
    IniFile ini(file_);
    EXPECT_DOUBLE_EQ(ini.readFloat("data", "conL", -1), -1);
    EXPECT_DOUBLE_EQ(ini.readFloat("data", "whole", -1), 590);
}

TEST_F(IniFileTest, DatesRoundTripInTheShortDateFormat)
{
    FormatSettingsGuard guard;
    formatSettings().shortDateFormat = "dd/mm/yyyy";
    formatSettings().dateSeparator = '/';
    put("[data]\nbad=31/02/2024\nword=yes\n");
    IniFile ini(file_);
    ini.writeDate("data", "shipdate", Date{2024, 2, 29});
    EXPECT_EQ(ini.readString("data", "shipdate", ""), "29/02/2024");
    const Date def{2000, 1, 1};
    EXPECT_EQ(ini.readDate("data", "shipdate", def), (Date{2024, 2, 29}));
    EXPECT_EQ(ini.readDate("data", "bad", def), def);
    EXPECT_EQ(ini.readDate("data", "word", def), def);
    EXPECT_EQ(ini.readDate("data", "missing", def), def);
}

// Writing what the file already holds must not rewrite it: here another
// writer replaces the file meanwhile, and the unchanged object leaves that alone.
TEST_F(IniFileTest, UnchangedWritesNeverRewriteTheFile)
{
    put("[data]\nIsCM=1\nTop=0\nconL=1\nname=Box\n");
    {
        IniFile ini(file_);
        ini.writeBool("DATA", "iscm", true);
        ini.writeInteger("data", "TOP", 0);
        ini.writeFloat("data", "conL", 1.0);
        ini.writeString("data", "Name", "Box");
        ini.deleteKey("data", "missing");
        ini.deleteKey("nosection", "IsCM");
        ini.eraseSection("nosection");
        EXPECT_FALSE(ini.modified());
        put("changed elsewhere");
        ini.updateFile();
    }
    EXPECT_EQ(slurp(), "changed elsewhere");
}

TEST_F(IniFileTest, DestructorWritesPendingChanges)
{
    put("[data]\nIsCM=1\n");
    {
        IniFile ini(file_);
        ini.writeBool("data", "IsCM", false);
        EXPECT_TRUE(ini.modified());
    }
    EXPECT_EQ(slurp(), kBom + "[data]\nIsCM=0\n\n");
}

TEST_F(IniFileTest, FailedUpdateThrowsAndTheDestructorStaysQuiet)
{
    std::ofstream(root_ / "blocker") << "a plain file";
    const std::string inside = (root_ / "blocker" / "tovset.ini").string();
    EXPECT_NO_THROW({
        IniFile ini(inside);
        ini.writeString("data", "k", "v");
        try {
            ini.updateFile();
            ADD_FAILURE() << "updateFile did not throw";
        } catch (const EFileError& e) {
            EXPECT_EQ(e.message(), "Cannot create file " + inside);
        }
        EXPECT_TRUE(ini.modified());
    });  // the destructor's retry fails too, silently
    std::ifstream in(root_ / "blocker");
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()), "a plain file");
}

// The write breaks off after a few bytes (the process may not write larger
// files, the way a full disk behaves): the earlier file must survive whole.
TEST_F(IniFileTest, FailedUpdateKeepsTheEarlierFile)
{
    const std::string old = "[data]\nk=old\n";
    put(old);
    IniFile ini(file_);
    ini.writeString("data", "k", std::string(4096, 'n'));

    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    auto* oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 16;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    bool threw = false;
    try {
        ini.updateFile();
    } catch (const EFileError&) {
        threw = true;
    }
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_TRUE(threw);
    EXPECT_EQ(slurp(), old);
    // Once the disk takes it again, the pending change is written.
    ini.updateFile();
    EXPECT_EQ(IniFile(file_).readString("data", "k", ""), std::string(4096, 'n'));
}

// Two objects on one file: the one opened first keeps answering from the
// file as it was when it was opened.
TEST_F(IniFileTest, ObjectsDoNotSeeEachOthersWrites)
{
    put("[data]\ncolumncargo=2\n");
    IniFile loader(file_);
    {
        IniFile handler(file_);
        handler.writeInteger("data", "columncargo", 0);
        handler.updateFile();
    }
    EXPECT_EQ(loader.readInteger("data", "columncargo", -1), 2);
    EXPECT_EQ(IniFile(file_).readInteger("data", "columncargo", -1), 0);
}

TEST_F(IniFileTest, DeletingKeysAndSections)
{
    put("[a]\nk1=1\nk2=2\n[b]\nx=1\n");
    {
        IniFile ini(file_);
        ini.deleteKey("A", "K1");
        EXPECT_TRUE(ini.modified());
        EXPECT_FALSE(ini.valueExists("a", "k1"));
        EXPECT_EQ(ini.readString("a", "k1", "gone"), "gone");
        ini.writeString("a", "K1", "back");  // comes back at the end, in its new spelling
        EXPECT_EQ(ini.readSection("a"), (std::vector<std::string>{"k2", "K1"}));

        ini.deleteKey("a", "k2");
        ini.deleteKey("a", "k1");
        EXPECT_TRUE(ini.sectionExists("a"));  // an emptied section stays
        EXPECT_TRUE(ini.readSection("a").empty());

        ini.eraseSection("B");
        EXPECT_FALSE(ini.sectionExists("b"));
        EXPECT_FALSE(ini.valueExists("b", "x"));
        EXPECT_EQ(ini.sections(), std::vector<std::string>{"a"});
        ini.updateFile();
    }
    EXPECT_EQ(slurp(), kBom + "[a]\n\n");
}

// Shipment files hold one key per table row, thousands of them.
TEST_F(IniFileTest, ManyKeysKeepOrderAndLookups)
{
    const int n = 3000;
    {
        IniFile ini(file_);
        ini.writeInteger("data", "cargolistrowcount", n);
        for (int i = 0; i < n; ++i)
            ini.writeString("data", "cargolist-" + std::to_string(i), std::to_string(i) + "|x|");
        ini.deleteKey("data", "cargolist-1500");
        ini.updateFile();
    }
    IniFile ini(file_);
    const auto keys = ini.readSection("data");
    ASSERT_EQ(keys.size(), static_cast<std::size_t>(n));
    EXPECT_EQ(keys[0], "cargolistrowcount");
    EXPECT_EQ(keys[1500], "cargolist-1499");
    EXPECT_EQ(keys[1501], "cargolist-1501");
    EXPECT_EQ(keys.back(), "cargolist-2999");
    EXPECT_EQ(ini.readString("data", "CARGOLIST-2999", ""), "2999|x|");
    EXPECT_FALSE(ini.valueExists("data", "cargolist-1500"));
    EXPECT_EQ(ini.readInteger("data", "cargolistrowcount", 0), n);
}

}  // namespace
