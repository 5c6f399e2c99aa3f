/*
 * Runs directory listing, file opening, the drive table and directory changes against real
 * temporary trees. A finder yields names from one directory; a reader then opens such a name
 * relative to the finder's descriptor and confirms afterwards that it is a regular file. The file
 * system object keeps a current drive and a directory for each drive, which later calls build on,
 * so the order of calls within a test matters. Two tests also depend on process-wide state: one on
 * permissions, one on the working directory and environment.
 */
#include "system/file_reader.h"
#include "system/file_system.h"
#include "tests/support/temp_tree.h"
#include "tests/support/unprivileged.h"
#include "tests/support/value_lists.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace qen {
namespace {

using test::TempTree;
using test::sorted;

// Drains a finder into one sorted list, since a directory is listed in no fixed order. A slash
// after the name marks an entry reported with the directory attribute, so "OLD.LST/" can't be
// taken for a file.
std::vector<std::string> foundNames(const std::string& dir, const std::string& pattern, std::uint8_t attributes)
{
    std::vector<std::string> names;
    FileFinder finder(dir, pattern, attributes);
    while (auto entry = finder.next())
        names.push_back(entry->name + ((entry->attributes & ATTR_DIRECTORY) ? "/" : ""));
    return sorted(names);
}

// The names are chosen so that several entries fit *.lst but differ in kind: regular file, hidden
// file, directory, FIFO, link to a file and link to nowhere. A test can then tell a refusal by
// kind from a refusal by name.
struct Fixture : ::testing::Test {
    TempTree tree;
    void SetUp() override
    {
        tree.file("A.LST", "x");
        tree.file("b.lst", "x");
        tree.file(".hidden.lst", "x");
        tree.file("notes.txt", "x");
        tree.file("a.lst.bak", "x");
        tree.directory("OLD.LST");
        tree.directory("sub");
        tree.directory(".dot");
        tree.fifo("pipe.lst");
        tree.symlink("link.lst", tree.path("A.LST"));
        tree.symlink("dirlink", tree.path("sub"));
        tree.symlink("dangling.lst", tree.path("missing"));
    }
};

TEST_F(Fixture, FinderReturnsRegularVisibleMatchingFiles)
{
    // Of the names that fit the pattern, OLD.LST is a directory, pipe.lst a FIFO, .hidden.lst
    // hidden and dangling.lst leads nowhere; link.lst counts because its target is a regular file.
    EXPECT_EQ(foundNames(tree.root(), "*.lst", 0), (std::vector<std::string>{"A.LST", "b.lst", "link.lst"}));
    EXPECT_EQ(foundNames(tree.root(), "*.*", ATTR_DIRECTORY),
              (std::vector<std::string>{"A.LST", "OLD.LST/", "a.lst.bak", "b.lst", "dirlink/", "link.lst", "notes.txt",
                                        "sub/"}));
    // The link leads to the empty directory sub. Even with directories asked for, nothing comes
    // back, so "." and ".." are not reported as entries.
    FileFinder finder(tree.path("dirlink"), "*.*", ATTR_DIRECTORY);
    EXPECT_FALSE(finder.next().has_value());
    FileFinder links(tree.root(), "dirlink", ATTR_DIRECTORY);
    auto entry = links.next();
    ASSERT_TRUE(entry.has_value());
    EXPECT_TRUE(entry->isSymbolicLink);
}

TEST_F(Fixture, ListFillsShowHiddenListingsButNoOtherFiles)
{
    FileSystem fs({{'C', tree.root(), tree.root()}}, tree.root());
    // Unlike the plain finder above, the list fill includes .hidden.lst; the FIFO, the directory
    // and the dangling link stay out here too.
    EXPECT_EQ(sorted(fs.fileEntries("*.lst")), (std::vector<std::string>{".hidden.lst", "A.LST", "b.lst", "link.lst"}));
    EXPECT_EQ(sorted(fs.directoryEntries()), (std::vector<std::string>{"[OLD.LST]", "[dirlink]", "[sub]"}));
    ASSERT_EQ(fs.changeDirectory("sub"), DOS_OK);
    // The way up is offered here because sub lies below the drive's root; at the root itself, two
    // lines earlier, there is no "[..]".
    EXPECT_EQ(fs.directoryEntries(), (std::vector<std::string>{"[..]"}));
    EXPECT_TRUE(fs.fileEntries("*.lst").empty());
}

// Because the test works like a search, a wildcard counts as existing as soon as one file fits it,
// and hidden files and directories count as missing.
TEST_F(Fixture, ExistenceTestIsFindFirstWithReadOnlyAttribute)
{
    FileSystem fs({{'C', tree.root(), tree.root()}}, tree.root());
    struct Case {
        std::string name;
        bool exists;
    };
    // clang-format off
    const Case cases[] = {
        {"A.LST", true}, {"link.lst", true}, {".hidden.lst", false}, {"OLD.LST", false},
        {"pipe.lst", false}, {"dangling.lst", false}, {"missing.lst", false}, {"*.lst", true},
        {"*.xyz", false}, {tree.path("b.lst"), true}, {"sub/../A.LST", true},
    };
    // clang-format on
    for (const auto& c : cases)
        EXPECT_EQ(fs.fileExists(c.name), c.exists) << c.name;
    EXPECT_TRUE(plainFileExists(tree.path("notes.txt")));
    EXPECT_FALSE(plainFileExists(tree.path("sub")));
}

TEST_F(Fixture, ReaderOpensOnlyRegularFiles)
{
    FileReader reader;
    // A plain blocking open of a FIFO for reading waits until a writer comes, and here none ever
    // does.
    EXPECT_EQ(reader.open(tree.path("pipe.lst")), DOS_ACCESS_DENIED); // and does not hang
    EXPECT_EQ(reader.open(tree.path("OLD.LST")), DOS_ACCESS_DENIED);
    EXPECT_EQ(reader.open(tree.path("missing")), DOS_FILE_NOT_FOUND);
    ASSERT_EQ(reader.open(tree.path("A.LST")), DOS_OK);
    char buffer[8];
    EXPECT_EQ(reader.read(buffer, sizeof buffer), 1);
    // The file holds one byte, so the second read meets the end and gives 0. After closing, a read
    // gives -1, which keeps "at the end" apart from "not open".
    EXPECT_EQ(reader.read(buffer, sizeof buffer), 0);
    reader.close();
    // Closing twice must do no harm.
    reader.close();
    EXPECT_EQ(reader.read(buffer, sizeof buffer), -1);
}

// Opening a found entry takes two steps: openFoundAt opens the name, and confirmRegular checks
// what was opened. The size is -1 until the second step has succeeded.
TEST_F(Fixture, FoundEntriesOpenByNameInTheFindersDirectory)
{
    FileFinder finder(tree.root(), "*.lst", 0);
    ASSERT_GE(finder.directoryFd(), 0);
    int opened = 0;
    while (const auto entry = finder.next()) {
        FileReader reader;
        ASSERT_EQ(reader.openFoundAt(finder.directoryFd(), entry->name), DOS_OK) << entry->name;
        EXPECT_EQ(reader.sizeAtOpen(), -1) << entry->name;
        ASSERT_EQ(reader.confirmRegular(), DOS_OK) << entry->name;
        EXPECT_EQ(reader.sizeAtOpen(), 1) << entry->name;
        char byte = 0;
        EXPECT_EQ(reader.read(&byte, 1), 1);
        EXPECT_EQ(byte, 'x');
        ++opened;
    }
    // A.LST, b.lst and link.lst. Without this count the test would also pass if the finder
    // returned nothing and the loop never ran.
    EXPECT_EQ(opened, 3);
    FileReader reader;
    EXPECT_EQ(reader.openFoundAt(finder.directoryFd(), "missing"), DOS_FILE_NOT_FOUND);
}

TEST_F(Fixture, WhatReplacedAFoundFileIsRefusedOnConfirming)
{
    FileFinder finder(tree.root(), "*.*", 0);
    // The names are handed over directly, as if a FIFO or directory had taken a file's place
    // between listing and opening. Opening still succeeds; the refusal comes from confirmRegular,
    // which also closes the reader.
    for (const char* name : {"pipe.lst", "OLD.LST"}) {
        FileReader reader;
        ASSERT_EQ(reader.openFoundAt(finder.directoryFd(), name), DOS_OK) << name; // and does not hang
        EXPECT_EQ(reader.confirmRegular(), DOS_ACCESS_DENIED) << name;
        EXPECT_FALSE(reader.isOpen()) << name;
    }
}

TEST(FileFinder, AnUnreadableDirectoryHasNoDescriptor)
{
    TempTree tree;
    FileFinder finder(tree.path("gone"), "*.*", ATTR_DIRECTORY);
    EXPECT_EQ(finder.directoryFd(), -1);
    EXPECT_FALSE(finder.next().has_value());
}

TEST(DriveTable, ParsesSettingAndRemembersDirectoryPerDrive)
{
    TempTree c, d;
    c.directory("qb/lst");
    d.directory("demo");
    // Two of the four entries survive: the lower-case letter becomes C and the slash after D's
    // root is dropped, while the missing directory and the entry without an equals sign are passed
    // over.
    const auto drives = parseDriveTable("c=" + c.root() + ",D=" + d.root() + "/,X=/no/such/dir,bogus");
    ASSERT_EQ(drives.size(), 2u);
    EXPECT_EQ(drives[0].letter, 'C');
    EXPECT_EQ(drives[1].root, d.root());
    EXPECT_EQ(parseDriveTable("").front().root, "/");

    FileSystem fs(drives, c.path("qb"));
    EXPECT_EQ(fs.currentDriveLetter(), 'C');
    EXPECT_EQ(fs.currentDirectory(), c.path("qb"));
    EXPECT_EQ(fs.driveEntries(), (std::vector<std::string>{"[-c-]", "[-d-]"}));
    ASSERT_EQ(fs.changeDirectory("lst"), DOS_OK);
    // Drives are numbered from 0 for A, so D is 3, C is 2 and Z is 25.
    fs.selectDrive('D' - 'A');
    EXPECT_EQ(fs.currentDirectory(), d.root());
    EXPECT_TRUE(fs.atDriveRoot());
    EXPECT_EQ(fs.changeDirectory(".."), DOS_PATH_NOT_FOUND); // never above a drive's root
    ASSERT_EQ(fs.changeDirectory("demo"), DOS_OK);
    fs.selectDrive(2);
    // Coming back to C finds the directory it was left in, not its root.
    EXPECT_EQ(fs.currentDirectory(), c.path("qb/lst"));
    fs.selectDrive(25); // no drive Z: nothing changes
    EXPECT_EQ(fs.currentDirectory(), c.path("qb/lst"));
    fs.selectDrive(3);
    EXPECT_EQ(fs.currentDirectory(), d.path("demo"));
    EXPECT_EQ(fs.absolutePath("X.LST"), d.path("demo/X.LST"));
}

TEST(DriveTable, StartsOnTheLongestRootHoldingTheWorkingDirectory)
{
    TempTree t;
    t.directory("inner/deep");
    // The working directory lies below both roots, "/" and inner; the longer one decides, although
    // C comes first in the table.
    FileSystem fs({{'C', "/", "/"}, {'D', t.path("inner"), t.path("inner")}}, t.path("inner/deep"));
    EXPECT_EQ(fs.currentDriveLetter(), 'D');
    EXPECT_EQ(fs.currentDirectory(), t.path("inner/deep"));
}

TEST(ChangeDirectory, RefusedTargetsLeaveTheDirectory)
{
    TempTree t;
    t.directory("a");
    t.file("file.lst");
    FileSystem fs({{'C', t.root(), t.root()}}, t.root());
    for (const char* bad : {"gone", "file.lst", ""})
        EXPECT_NE(fs.changeDirectory(bad), DOS_OK) << bad;
    EXPECT_EQ(fs.currentDirectory(), t.root());
    ASSERT_EQ(fs.changeDirectory("a"), DOS_OK);
    ASSERT_EQ(fs.changeDirectory(".."), DOS_OK);
    EXPECT_EQ(fs.currentDirectory(), t.root());
}

// Entering needs the search permission: a directory that can be listed but
// not entered is refused, and the directory stays what it was.
TEST(ChangeDirectory, ADirectoryThatCanBeListedButNotEnteredIsRefused)
{
    TempTree t;
    t.openToOthers();
    t.file("shut/S.LST");
    t.directory("open");
    ::chmod(t.path("shut").c_str(), test::listableNotEnterable);
    // The superuser passes permission checks on directories, so the refusal can be seen only
    // without those rights. The lambda packs both results and both directories into one string,
    // which is compared outside.
    const std::string outcome = test::runUnprivileged([&] {
        FileSystem fs({{'C', t.root(), t.root()}}, t.root());
        const int shut = fs.changeDirectory("shut");
        const std::string afterShut = fs.currentDirectory();
        const int open = fs.changeDirectory("open");
        return std::to_string(shut) + " " + afterShut + " " + std::to_string(open) + " " + fs.currentDirectory();
    });
    ::chmod(t.path("shut").c_str(), 0755);
    EXPECT_EQ(outcome,
              std::to_string(DOS_ACCESS_DENIED) + " " + t.root() + " " + std::to_string(DOS_OK) + " " + t.path("open"));
}

// A working directory that has no name (removed) gives no start inside it:
// the program starts at the root of its first drive.
TEST(DriveTable, StartsAtTheFirstDrivesRootWithoutAWorkingDirectory)
{
    TempTree t;
    t.directory("gone");
    t.directory("drive");
    // The name has to be saved now: once the process stands in a removed directory, it can no
    // longer ask for its path.
    const std::string before = std::filesystem::current_path().string();
    ASSERT_EQ(::chdir(t.path("gone").c_str()), 0);
    ::rmdir(t.path("gone").c_str());
    ::setenv("QEN_DRIVES", ("D=" + t.path("drive") + ",C=/").c_str(), 1);
    // The object must be built while the process still stands in the removed directory and
    // QEN_DRIVES is set; both are undone right after, before the checks, so that a failed
    // expectation leaves neither behind.
    const FileSystem fs = FileSystem::fromEnvironment();
    ::unsetenv("QEN_DRIVES");
    ASSERT_EQ(::chdir(before.c_str()), 0);
    EXPECT_EQ(fs.currentDriveLetter(), 'D');
    EXPECT_EQ(fs.currentDirectory(), t.path("drive"));
}

} // namespace
} // namespace qen
