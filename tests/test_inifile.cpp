#include "platform/inifile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

#include "full_disk.h"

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

    bool threw = false;
    {
        test::FullDisk full(true, 16);
        try {
            ini.updateFile();
        } catch (const EFileError&) {
            threw = true;
        }
    }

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

// ---------------------------------------------------------------- files as users' disks hold them

// What a file reads as: every section with its keys and values, in order.
using Content = std::vector<std::pair<std::string, std::vector<std::pair<std::string, std::string>>>>;

Content contentOf(const IniFile& ini)
{
    Content c;
    for (const std::string& s : ini.sections()) {
        c.push_back({s, {}});
        for (const std::string& k : ini.readSection(s))
            c.back().second.push_back({k, ini.readString(s, k, "<missing>")});
    }
    return c;
}

// Rewrites the object's whole content to its file.
void rewrite(IniFile& ini)
{
    ini.writeString("zz-probe", "k", "v");
    ini.eraseSection("zz-probe");
    ini.updateFile();
}

// Older Mac tools end lines with a lone CR; such a settings file must read
// like any other instead of reading as empty (and then being overwritten).
TEST_F(IniFileTest, LfCrLfAndLoneCrLineEndsReadAlike)
{
    const Content expected = {{"data", {{"IsCM", "0"}, {"user1", "Acme Shipping"}, {"DefBoxName", "Carton "}}},
                              {"Form", {{"Top", "40"}}}};
    struct Case {
        const char* name;
        std::string text;
    };
    const std::vector<Case> cases = {
        {"LF", "[data]\nIsCM=0\nuser1=Acme Shipping\nDefBoxName=Carton \n[Form]\nTop=40\n"},
        {"CRLF", "[data]\r\nIsCM=0\r\nuser1=Acme Shipping\r\nDefBoxName=Carton \r\n[Form]\r\nTop=40\r\n"},
        {"CR", kBom + "[data]\rIsCM=0\ruser1=Acme Shipping\rDefBoxName=Carton \r[Form]\rTop=40\r"},
        {"mixed", "[data]\r\nIsCM=0\ruser1=Acme Shipping\nDefBoxName=Carton \r\r\n\r[Form]\n\rTop=40"},
        // A CR before the line end is a line end of its own, not part of the value.
        {"CR before CRLF", "[data]\r\r\nIsCM=0\r\r\nuser1=Acme Shipping\r\r\nDefBoxName=Carton \r\r\n[Form]\r\r\nTop=40\r\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        put(c.text);
        IniFile ini(file_);
        EXPECT_EQ(contentOf(ini), expected);
        EXPECT_EQ(ini.readInteger("form", "top", -1), 40);
        rewrite(ini);
        EXPECT_EQ(slurp(), kBom + "[data]\nIsCM=0\nuser1=Acme Shipping\nDefBoxName=Carton \n\n[Form]\nTop=40\n\n");
    }
}

// NUL bytes and blanks in names: read and written by the same rules, so that
// a header "[data \0]" is the section "data" both times.
TEST_F(IniFileTest, OddBytesInNamesAndValuesReadAsTheyAreRewritten)
{
    const char raw[] = "[data]\nk=1\n[data \0]\nj=2\n[Fo\0rm]\nke\0y =v\0al\n\0[x]\n";
    put(std::string(raw, sizeof raw - 1));
    {
        IniFile ini(file_);
        const Content expected = {{"data", {{"k", "1"}, {"j", "2"}}}, {"Form", {{"key", "val"}}}, {"x", {}}};
        EXPECT_EQ(contentOf(ini), expected);
        rewrite(ini);
        EXPECT_EQ(contentOf(IniFile(file_)), expected);
    }
    // Names written with blanks or breaks around them are stored as the reader
    // will find them.
    {
        IniFile ini((root_ / "written.ini").string());
        ini.writeString(" data\t", std::string("\0key \r", 6), " v ");
        ini.writeString("data", "key", " v ");  // the same key: nothing new
        EXPECT_EQ(contentOf(ini), (Content{{"data", {{"key", " v "}}}}));
        ini.updateFile();
        EXPECT_EQ(contentOf(IniFile(ini.fileName())), contentOf(ini));
    }
}

// Reading any file, writing it back and reading it again gives the same
// sections, keys and values, and a second rewrite the same bytes. The inputs
// are random texts made of the pieces that matter to the reader.
TEST_F(IniFileTest, ReadWriteReadIsStableOnOddInputs)
{
    const std::vector<std::string> pieces = {
        "[", "]", "=", ";", "#", " ", "\t", "\r", "\n", "\r\n", std::string(1, '\0'), "a", "B", "data", "Data",
        "key", "\xC3\xA9", kBom, "\xFF", "[data]\n", "k=v\n",
    };
    // Each rewrite is flushed to the disk; a folder in memory, where the
    // system has one, keeps the many rewrites quick.
    fs::path dir = root_;
    std::error_code ec;
    if (fs::is_directory("/dev/shm", ec)) {
        dir = fs::path("/dev/shm") / root_.filename();
        if (!fs::create_directories(dir, ec))
            dir = root_;
    }
    struct Cleanup {
        fs::path dir;
        bool remove;
        ~Cleanup()
        {
            std::error_code ignore;
            if (remove)
                fs::remove_all(dir, ignore);
        }
    } cleanup{dir, dir != root_};
    const std::string file = (dir / "odd.ini").string();
    const std::string copyPath = (dir / "copy.ini").string();
    auto write = [&](const std::string& text) { std::ofstream(file, std::ios::binary) << text; };
    auto read = [](const std::string& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };

    std::mt19937 rng(20261214);
    const int runs = 2000;
    for (int run = 0; run < runs; ++run) {
        std::string text;
        const int n = std::uniform_int_distribution<int>(0, 60)(rng);
        for (int i = 0; i < n; ++i)
            text += pieces[std::uniform_int_distribution<std::size_t>(0, pieces.size() - 1)(rng)];
        write(text);

        IniFile first(file);
        const Content content = contentOf(first);
        rewrite(first);
        const std::string bytes = read(file);
        IniFile second(file);
        ASSERT_EQ(contentOf(second), content) << "run " << run;
        rewrite(second);
        ASSERT_EQ(read(file), bytes) << "run " << run;

        // The same content through the writing calls gives the same file.
        fs::remove(copyPath, ec);
        IniFile copy(copyPath);
        for (const auto& [section, keys] : content) {
            copy.writeString(section, "zz-probe", "");
            copy.deleteKey(section, "zz-probe");
            for (const auto& [key, value] : keys)
                copy.writeString(section, key, value);
        }
        ASSERT_EQ(contentOf(copy), content) << "run " << run;
        if (!content.empty()) {
            copy.updateFile();
            ASSERT_EQ(read(copyPath), bytes) << "run " << run;
        }
    }
}

// A record file that is a link reads as empty: what it points to is never
// read, and a write replaces the link itself.
TEST_F(IniFileTest, ALinkIsNeverReadThrough)
{
    const fs::path outside = root_ / "outside.ini";
    std::ofstream(outside, std::ios::binary) << "[data]\nsecret=1\n";
    fs::create_symlink(outside, file_);
    {
        IniFile ini(file_);
        EXPECT_TRUE(ini.sections().empty());
        ini.writeString("data", "sku", "Box");
        ini.updateFile();
    }
    EXPECT_FALSE(fs::is_symlink(file_));
    EXPECT_EQ(slurp(), kBom + "[data]\nsku=Box\n\n");
    std::ifstream in(outside, std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()),
              "[data]\nsecret=1\n");
}

}  // namespace
