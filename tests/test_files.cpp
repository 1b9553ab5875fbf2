#include "platform/files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "full_disk.h"

namespace fs = std::filesystem;
using namespace tov;

namespace {

// A fresh folder per test, removed afterwards.
class FilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::random_device rd;
        root_ = fs::temp_directory_path() /
                ("tov-files-" + std::to_string(::getpid()) + "-" + std::to_string(rd()) + std::to_string(rd()));
        fs::create_directories(root_);
    }
    void TearDown() override
    {
        std::error_code ec;
        fs::remove_all(root_, ec);
    }

    std::string path(const std::string& rel) const { return (root_ / rel).string(); }

    void put(const std::string& rel, const std::string& content) const
    {
        fs::create_directories((root_ / rel).parent_path());
        std::ofstream(root_ / rel, std::ios::binary) << content;
    }

    std::string slurp(const std::string& rel) const
    {
        std::ifstream in(root_ / rel, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    // Every name in a folder, hidden and temporary files included.
    std::vector<std::string> namesIn(const std::string& rel) const
    {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(root_ / rel))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path root_;
};

TEST_F(FilesTest, ExistenceTestsTellFilesFoldersAndLinksApart)
{
    put("file.txt", "x");
    fs::create_directory(root_ / "dir");
    fs::create_symlink(root_ / "file.txt", root_ / "linkToFile");
    fs::create_directory_symlink(root_ / "dir", root_ / "linkToDir");
    fs::create_symlink(root_ / "nowhere", root_ / "dangling");

    struct Case {
        std::string path;
        bool file;
        bool dir;
    };
    const std::vector<Case> cases = {
        {path("file.txt"), true, false},  {path("dir"), false, true},         {path("linkToFile"), false, false},
        {path("linkToDir"), false, false}, {path("dangling"), false, false}, {path("missing"), false, false},
        {"", false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(files::fileExists(c.path), c.file) << c.path;
        EXPECT_EQ(files::directoryExists(c.path), c.dir) << c.path;
    }
}

TEST_F(FilesTest, ForceDirectoriesCreatesParentsAndNeverThrows)
{
    EXPECT_TRUE(files::forceDirectories(path("a/b/c")));
    EXPECT_TRUE(files::directoryExists(path("a/b/c")));
    EXPECT_TRUE(files::forceDirectories(path("a/b/c")));  // already there
    EXPECT_TRUE(files::forceDirectories(path("a/b/c/")));  // trailing separator

    put("plain", "x");
    EXPECT_FALSE(files::forceDirectories(path("plain")));
    EXPECT_FALSE(files::forceDirectories(path("plain/sub")));
    EXPECT_EQ(slurp("plain"), "x");
    EXPECT_FALSE(files::forceDirectories(""));
}

TEST_F(FilesTest, DeleteFileRemovesOnlyRegularFiles)
{
    put("victim.tvs", "data");
    put("outside/target.tvs", "keep me");
    fs::create_symlink(root_ / "outside/target.tvs", root_ / "link.tvs");
    fs::create_directory(root_ / "folder");

    EXPECT_TRUE(files::deleteFile(path("victim.tvs")));
    EXPECT_FALSE(fs::exists(root_ / "victim.tvs"));
    EXPECT_FALSE(files::deleteFile(path("victim.tvs")));  // already gone

    // A link is neither removed nor followed.
    EXPECT_FALSE(files::deleteFile(path("link.tvs")));
    EXPECT_TRUE(fs::is_symlink(root_ / "link.tvs"));
    EXPECT_EQ(slurp("outside/target.tvs"), "keep me");

    EXPECT_FALSE(files::deleteFile(path("folder")));
    EXPECT_TRUE(fs::is_directory(root_ / "folder"));
    EXPECT_FALSE(files::deleteFile(""));
}

// A shipment folder with upper-case and bare extensions, nested sub-folders,
// and links that lead out of the folder or back into it.
class ListFilesTest : public FilesTest {
protected:
    void SetUp() override
    {
        FilesTest::SetUp();
        put("ship/b.tvs", "");
        put("ship/A.tvs", "");
        put("ship/c.TVS", "");
        put("ship/.tvs", "");
        put("ship/notes.txt", "");
        put("ship/x/d.tvs", "");
        put("ship/x/y/e.tvs", "");
        put("outside/secret.tvs", "");
        put("outside/deeper/secret2.tvs", "");
        fs::create_symlink(root_ / "outside/secret.tvs", root_ / "ship/linked.tvs");
        fs::create_directory_symlink(root_ / "outside", root_ / "ship/linkdir");
        fs::create_directory_symlink(root_ / "ship", root_ / "ship/x/loop");
        ship_ = path("ship");
    }
    std::string ship_;
};

TEST_F(ListFilesTest, WalksSubfoldersSortedAndSkipsLinks)
{
    const std::vector<std::string> expected = {
        ship_ + "/.tvs", ship_ + "/A.tvs", ship_ + "/b.tvs", ship_ + "/x/d.tvs", ship_ + "/x/y/e.tvs",
    };
    EXPECT_EQ(files::listFiles(ship_, ".tvs"), expected);
    // A trailing separator on the folder does not double it in the result.
    EXPECT_EQ(files::listFiles(ship_ + "/", ".tvs"), expected);
}

TEST_F(ListFilesTest, TopLevelOnlyAndEveryExtension)
{
    EXPECT_EQ(files::listFiles(ship_, ".tvs", false),
              (std::vector<std::string>{ship_ + "/.tvs", ship_ + "/A.tvs", ship_ + "/b.tvs"}));
    EXPECT_EQ(files::listFiles(ship_, ""),
              (std::vector<std::string>{ship_ + "/.tvs", ship_ + "/A.tvs", ship_ + "/b.tvs", ship_ + "/c.TVS",
                                        ship_ + "/notes.txt", ship_ + "/x/d.tvs", ship_ + "/x/y/e.tvs"}));
    EXPECT_EQ(files::listFiles(ship_, ".TVS"), (std::vector<std::string>{ship_ + "/c.TVS"}));
}

TEST_F(ListFilesTest, MissingOrNonFolderGivesNothing)
{
    EXPECT_TRUE(files::listFiles(path("nope"), ".tvs").empty());
    EXPECT_TRUE(files::listFiles(path("ship/b.tvs"), "").empty());
    EXPECT_TRUE(files::listFiles("", "").empty());
}

TEST_F(FilesTest, WriteFileAtomicCreatesAndReplaces)
{
    const std::string target = path("data/tovset.ini");
    fs::create_directory(root_ / "data");
    const std::string binary("a\0b\r\nc\xFF", 7);
    ASSERT_TRUE(files::writeFileAtomic(target, binary));
    EXPECT_EQ(files::readFile(target), binary);

    ASSERT_TRUE(files::writeFileAtomic(target, "short"));
    EXPECT_EQ(slurp("data/tovset.ini"), "short");
    ASSERT_TRUE(files::writeFileAtomic(target, ""));
    EXPECT_EQ(files::readFile(target), std::string());
    // No temporary file is left behind.
    EXPECT_EQ(namesIn("data"), std::vector<std::string>{"tovset.ini"});
}

TEST_F(FilesTest, WriteFileAtomicKeepsAccessRightsOfTheEarlierFile)
{
    put("f", "old");
    fs::permissions(root_ / "f", fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_TRUE(files::writeFileAtomic(path("f"), "new"));
    EXPECT_EQ(fs::status(root_ / "f").permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(FilesTest, WriteFileAtomicFailsWithoutAUsableFolder)
{
    put("plain", "x");
    EXPECT_FALSE(files::writeFileAtomic(path("missing/f.ini"), "data"));
    EXPECT_FALSE(files::writeFileAtomic(path("plain/f.ini"), "data"));
    EXPECT_EQ(slurp("plain"), "x");
    EXPECT_FALSE(files::writeFileAtomic("", "data"));

    // A folder in the target's place stays a folder, and nothing is left over.
    put("busy/inner.txt", "in");
    EXPECT_FALSE(files::writeFileAtomic(path("busy"), "data"));
    EXPECT_EQ(slurp("busy/inner.txt"), "in");
    EXPECT_EQ(namesIn(""), (std::vector<std::string>{"busy", "plain"}));
}

// A write that breaks off half way (here: the process may not write files
// larger than a few bytes, the way a full disk behaves) keeps the old file.
TEST_F(FilesTest, WriteFileAtomicKeepsOldContentWhenTheWriteFails)
{
    put("job.tvs", "old content");
    bool ok = true;
    {
        test::FullDisk full(true, 16);
        ok = files::writeFileAtomic(path("job.tvs"), std::string(4096, 'n'));
    }
    EXPECT_FALSE(ok);
    EXPECT_EQ(slurp("job.tvs"), "old content");
    EXPECT_EQ(namesIn(""), std::vector<std::string>{"job.tvs"});
}

// Writing to a link replaces the link by a file; what it pointed to, which
// may lie outside the program's folders, stays untouched.
TEST_F(FilesTest, WriteFileAtomicNeverWritesThroughALink)
{
    put("outside/target", "theirs");
    fs::create_symlink(root_ / "outside/target", root_ / "link");
    ASSERT_TRUE(files::writeFileAtomic(path("link"), "ours"));
    EXPECT_FALSE(fs::is_symlink(root_ / "link"));
    EXPECT_EQ(slurp("link"), "ours");
    EXPECT_EQ(slurp("outside/target"), "theirs");
}

// What saves that a crash or a kill broke off left in a folder goes with the
// next write there: only regular files of the writer's own name shape, in
// that folder itself. Names that merely resemble it, a link of that name
// (and the file it points to) and a folder of that name stay.
TEST_F(FilesTest, AWriteRemovesTheLeftoversOfInterruptedWritesInItsFolder)
{
    const std::string a = ".tovrena-save-0123456789abcdef.tmp";
    const std::string b = ".tovrena-save-ffffffffffffffff.tmp";
    put("ship/" + a, "half a shipment");
    put("ship/" + b, "");
    std::vector<std::string> kept = {
        ".tovrena-save-0123456789ABCDEF.tmp",   // upper-case digits
        ".tovrena-save-0123456789abcde.tmp",    // fifteen digits
        ".tovrena-save-0123456789abcdef0.tmp",  // seventeen
        ".tovrena-save-0123456789abcdeg.tmp",   // not hex
        ".tovrena-save-0123456789abcdef.tmp.bak",
        "tovrena-save-0123456789abcdef.tmp",
        ".tovrena-save-0123456789abcdef.TMP",
        "job.tmp",
        "job.tvs",
    };
    for (const std::string& name : kept)
        put("ship/" + name, "users'");
    put("outside/theirs", "theirs");
    fs::create_symlink(root_ / "outside/theirs", root_ / "ship" / ".tovrena-save-00000000000000aa.tmp");
    fs::create_directory(root_ / "ship" / ".tovrena-save-00000000000000bb.tmp");
    put("ship/sub/" + a, "another folder's");
    // Earlier builds' leftovers go once they are an hour old; a fresh one may
    // still be written by such a build.
    put("ship/.tovtmp-9e3779b97f4a7c15", "old half");
    fs::last_write_time(root_ / "ship" / ".tovtmp-9e3779b97f4a7c15",
                        fs::file_time_type::clock::now() - std::chrono::hours(2));
    kept.push_back(".tovtmp-5ab1e");
    put("ship/.tovtmp-5ab1e", "users'");
    kept.push_back(".tovtmp-old-notes");
    put("ship/.tovtmp-old-notes", "users'");
    fs::last_write_time(root_ / "ship" / ".tovtmp-old-notes", fs::file_time_type::clock::now() - std::chrono::hours(2));

    ASSERT_TRUE(files::writeFileAtomic(path("ship/new.tvs"), "new"));

    std::vector<std::string> expected = kept;
    expected.insert(expected.end(), {".tovrena-save-00000000000000aa.tmp", ".tovrena-save-00000000000000bb.tmp",
                                     "new.tvs", "sub"});
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(namesIn("ship"), expected);
    for (const std::string& name : kept)
        EXPECT_EQ(slurp("ship/" + name), "users'") << name;
    EXPECT_TRUE(fs::is_symlink(root_ / "ship" / ".tovrena-save-00000000000000aa.tmp"));
    EXPECT_EQ(slurp("outside/theirs"), "theirs");
    EXPECT_EQ(slurp("ship/sub/" + a), "another folder's");
    EXPECT_EQ(slurp("ship/new.tvs"), "new");

    // A write that fails still clears the folder (on a full disk, that is
    // what may make room).
    put("ship/" + a, "left again");
    EXPECT_FALSE(files::writeFileAtomic(path("ship/sub"), "into a folder"));
    EXPECT_FALSE(fs::exists(root_ / "ship" / a));
}

// A save killed half way leaves its temporary file; the next save in that
// folder removes it, and the file the killed save replaced is whole.
TEST_F(FilesTest, TheTemporaryFileOfAKilledWriteGoesWithTheNextWrite)
{
    put("ship/job.tvs", "the earlier job");
    const std::string big(64u << 20, 'x');
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        files::writeFileAtomic(path("ship/job.tvs"), big);
        ::_exit(0);
    }
    // Killed as soon as its temporary file shows.
    std::string leftover;
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (leftover.empty() && std::chrono::steady_clock::now() < giveUp)
        for (const std::string& name : namesIn("ship"))
            if (name != "job.tvs")
                leftover = name;
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_FALSE(leftover.empty()) << "the write ended before it could be killed";
    EXPECT_TRUE(files::isOwnTemporaryName(leftover)) << leftover;
    ASSERT_TRUE(fs::exists(root_ / "ship" / leftover));
    EXPECT_EQ(slurp("ship/job.tvs"), "the earlier job");

    ASSERT_TRUE(files::writeFileAtomic(path("ship/other.tvs"), "other"));
    EXPECT_EQ(namesIn("ship"), (std::vector<std::string>{"job.tvs", "other.tvs"}));
}

// Writes that clear a folder never take the temporary file of a write that is
// still going on there, in this process or in another one.
TEST_F(FilesTest, AWriteUnderWayKeepsItsTemporaryFile)
{
    fs::create_directory(root_ / "ship");
    const std::string big(64u << 20, 'b');
    std::atomic<bool> done{false};
    bool bigWritten = false;
    std::thread writer([&] {
        bigWritten = files::writeFileAtomic(path("ship/big.tvs"), big);
        done = true;
    });
    int smallWrites = 0;
    while (!done) {
        EXPECT_TRUE(files::writeFileAtomic(path("ship/small.tvs"), std::to_string(smallWrites)));
        ++smallWrites;
    }
    writer.join();
    EXPECT_TRUE(bigWritten);
    EXPECT_EQ(fs::file_size(root_ / "ship" / "big.tvs"), big.size());

    // Another process writing: it holds its file the same way.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0)
        ::_exit(files::writeFileAtomic(path("ship/big.tvs"), std::string(64u << 20, 'c')) ? 0 : 1);
    int status = 0;
    while (::waitpid(child, &status, WNOHANG) == 0)
        files::removeStaleTemporaryFiles(path("ship"));
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(namesIn("ship"), (std::vector<std::string>{"big.tvs", "small.tvs"}));
}

TEST_F(FilesTest, ReadFileOnlyReadsFiles)
{
    EXPECT_EQ(files::readFile(path("missing")), std::nullopt);
    EXPECT_EQ(files::readFile(root_.string()), std::nullopt);
    EXPECT_EQ(files::readFile(""), std::nullopt);
    put("empty", "");
    EXPECT_EQ(files::readFile(path("empty")), std::string());
}

TEST(FileNames, SafeRelativeNames)
{
    struct Case {
        std::string name;
        bool flat;    // allowSubfolders = false
        bool nested;  // allowSubfolders = true
    };
    const std::vector<Case> cases = {
        {"cargo", true, true},
        {"20' Standard \"GP\"", true, true},
        {" blanks around ", true, true},
        {"Gr\xC3\xB6\xC3\x9F" "e", true, true},
        {"..a", true, true},
        {"a..b", true, true},
        {"...", true, true},
        {"a/b", false, true},
        {"sub/deeper/name", false, true},
        {"", false, false},
        {"/abs", false, false},
        {"a/", false, false},
        {"a//b", false, false},
        {".", false, false},
        {"..", false, false},
        {"./a", false, false},
        {"a/./b", false, false},
        {"a/../b", false, false},
        {"../up", false, false},
        {"a\\b", false, false},
        {"..\\up", false, false},
        {"tab\there", false, false},
        {"line\nbreak", false, false},
        {"del\x7F", false, false},
        {"\x1F", false, false},
        {std::string("nul\0x", 5), false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(files::isSafeRelativeName(c.name, false), c.flat) << '"' << c.name << '"';
        EXPECT_EQ(files::isSafeRelativeName(c.name, true), c.nested) << '"' << c.name << '"';
    }
}

TEST(FileNames, PathInside)
{
    EXPECT_EQ(files::pathInside("/d/Shipment", "20' Box", ".tvs"), "/d/Shipment/20' Box.tvs");
    EXPECT_EQ(files::pathInside("/d/Shipment", "sub/job", ".tvs"), std::nullopt);
    EXPECT_EQ(files::pathInside("/d/Shipment", "sub/job", ".tvs", true), "/d/Shipment/sub/job.tvs");
    EXPECT_EQ(files::pathInside("/d/Shipment", "../../etc/passwd", "", true), std::nullopt);
    EXPECT_EQ(files::pathInside("/d/Shipment", "", ".tvs"), std::nullopt);
}

TEST(FileNames, NameAndExtensionParts)
{
    struct Case {
        std::string path, name, ext, withCo, bare;
    };
    const std::vector<Case> cases = {
        {"a/b.cg", "b.cg", ".cg", "a/b.co", "a/b"},
        {"b.tar.gz", "b.tar.gz", ".gz", "b.tar.co", "b.tar"},
        {"a.d/b", "b", "", "a.d/b.co", "a.d/b"},
        {"noext", "noext", "", "noext.co", "noext"},
        {"dir/.tvs", ".tvs", ".tvs", "dir/.co", "dir/"},
        {"a/b.", "b.", ".", "a/b.co", "a/b"},
        {"dir/", "", "", "dir/.co", "dir/"},
        {"", "", "", ".co", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(files::extractFileName(c.path), c.name) << c.path;
        EXPECT_EQ(files::extractFileExt(c.path), c.ext) << c.path;
        EXPECT_EQ(files::changeFileExt(c.path, ".co"), c.withCo) << c.path;
        EXPECT_EQ(files::changeFileExt(c.path, ""), c.bare) << c.path;
    }
}

// No link between the program's folder and the file: a typed "linkdir/job"
// must not lead outside the tree. The folder itself may be a link (a user
// who relocated it), and so may the file (saves replace it, reads skip it).
TEST_F(FilesTest, PathInsideRefusesALinkOnTheWay)
{
    put("outside/job.tvs", "theirs");
    put("ship/real/deeper/x", "");
    put("ship/plain", "a file, not a folder");
    fs::create_directory_symlink(root_ / "outside", root_ / "ship/linkdir");
    fs::create_directory_symlink(root_ / "outside", root_ / "ship/real/linkdir");
    fs::create_symlink(root_ / "nowhere", root_ / "ship/dangling");
    fs::create_symlink(root_ / "outside/job.tvs", root_ / "ship/alias.tvs");
    fs::create_directory_symlink(root_ / "ship", root_ / "relocated");

    struct Case {
        std::string dir, name;
        bool accepted;
    };
    const std::vector<Case> cases = {
        {"ship", "job", true},
        {"ship", "real/job", true},
        {"ship", "real/deeper/job", true},
        {"ship", "missing/job", true},        // the write then fails on its own
        {"ship", "missing/linkdir/job", true},
        {"ship", "alias", true},              // the file itself may be a link
        {"ship", "linkdir/job", false},
        {"ship", "real/linkdir/job", false},
        {"ship", "dangling/job", false},
        {"ship", "plain/job", false},
        {"relocated", "real/job", true},
        {"relocated", "linkdir/job", false},
    };
    for (const auto& c : cases) {
        const auto p = files::pathInside(path(c.dir), c.name, ".tvs", true);
        EXPECT_EQ(p.has_value(), c.accepted) << c.dir << " " << c.name;
        if (p) {
            EXPECT_EQ(*p, path(c.dir) + "/" + c.name + ".tvs");
        }
    }
}

TEST_F(FilesTest, LinksAreNeverReadThroughAndAreTold)
{
    put("outside/secret", "theirs");
    put("mine", "ours");
    fs::create_symlink(root_ / "outside/secret", root_ / "link");
    fs::create_symlink(root_ / "nowhere", root_ / "dangling");
    fs::create_directory_symlink(root_ / "outside", root_ / "linkdir");

    EXPECT_EQ(files::readFile(path("mine")), "ours");
    EXPECT_EQ(files::readFile(path("link")), std::nullopt);
    EXPECT_EQ(files::readFile(path("dangling")), std::nullopt);
    // A link only at the folder above is no concern of readFile.
    EXPECT_EQ(files::readFile(path("linkdir/secret")), "theirs");

    for (const char* rel : {"link", "dangling", "linkdir"})
        EXPECT_TRUE(files::linkExists(path(rel))) << rel;
    for (const char* rel : {"mine", "outside", "missing", ""})
        EXPECT_FALSE(files::linkExists(path(rel))) << rel;
}

}  // namespace
