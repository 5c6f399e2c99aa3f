#include "platform/file_reader.h"
#include "search/directory_walk.h"
#include "tests/support/temp_tree.h"
#include "tests/support/value_lists.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

namespace qen {
namespace {

using test::TempTree;
using test::sorted;

std::vector<std::string> walkOrder(const std::string& start, bool recurse = true)
{
    std::vector<std::string> visited;
    walkDirectory(start, "*.LST", recurse, [&](const std::string& path) { visited.push_back(path); });
    return visited;
}

std::ptrdiff_t indexOf(const std::vector<std::string>& v, const std::string& item)
{
    const auto at = std::find(v.begin(), v.end(), item);
    return at == v.end() ? -1 : at - v.begin();
}

TEST(StartDirectory, ExactlyOneTrailingSlash)
{
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"/", "/"}, {"/home/qb/lst", "/home/qb/lst/"}, {"/home/qb/lst/", "/home/qb/lst/"}, {"/a//", "/a/"}};
    for (const auto& [current, start] : cases)
        EXPECT_EQ(startDirectory(current), start) << current;
}

TEST(WalkDirectory, SubdirectoriesBeforeTheDirectorysOwnFiles)
{
    TempTree tree;
    tree.file("S/2.LST");
    tree.file("S/A/1.LST");
    tree.file("S/A/B/0.LST");
    tree.file("S/C/3.LST");
    tree.file("TOP.LST");
    const std::string s = tree.root() + "/";
    const auto order = walkOrder(s);
    ASSERT_EQ(sorted(order), sorted({s + "S/2.LST", s + "S/A/1.LST", s + "S/A/B/0.LST", s + "S/C/3.LST", s + "TOP.LST"}));
    EXPECT_LT(indexOf(order, s + "S/A/B/0.LST"), indexOf(order, s + "S/A/1.LST"));
    EXPECT_LT(indexOf(order, s + "S/A/1.LST"), indexOf(order, s + "S/2.LST"));
    EXPECT_LT(indexOf(order, s + "S/C/3.LST"), indexOf(order, s + "S/2.LST"));
    EXPECT_EQ(order.back(), s + "TOP.LST");
    // Each subtree is walked whole before the next sibling's.
    const auto a = indexOf(order, s + "S/A/1.LST");
    const auto c = indexOf(order, s + "S/C/3.LST");
    const auto b = indexOf(order, s + "S/A/B/0.LST");
    EXPECT_TRUE((c < b) || (c > a)) << "S/C walked inside S/A";
}

TEST(WalkDirectory, WhatIsEnteredAndWhatIsHandedOn)
{
    TempTree tree;
    TempTree outside;
    outside.file("FAR.LST");
    tree.file("A.LST");
    tree.file("b.lst");
    tree.file("c.Lst");
    tree.file(".HIDDEN.LST");
    tree.file("NOTE.TXT");
    tree.file("A.LST.BAK");
    tree.file("OLD.LST/IN.LST");
    tree.file(".git/G.LST");
    tree.file(".hidden/H.LST");
    tree.file("sub/deeper/D.LST");
    tree.symlink("sub/UP", "..");
    tree.symlink("sub/SELF", ".");
    tree.symlink("AWAY", outside.root());
    tree.symlink("LINKED.LST", tree.path("A.LST"));
    tree.symlink("DANGLING.LST", tree.path("gone"));
    tree.fifo("PIPE.LST");
    const std::string s = tree.root() + "/";
    EXPECT_EQ(sorted(walkOrder(s)), sorted({s + "A.LST", s + "b.lst", s + "c.Lst", s + "OLD.LST/IN.LST",
                                            s + "sub/deeper/D.LST", s + "LINKED.LST"}));
    EXPECT_EQ(sorted(walkOrder(s, false)), sorted({s + "A.LST", s + "b.lst", s + "c.Lst", s + "LINKED.LST"}));
}

TEST(WalkDirectory, NoDepthLimit)
{
    TempTree tree;
    std::string relative;
    std::vector<std::string> expected;
    for (int level = 1; level <= 40; ++level) {
        relative += "L" + std::to_string(level) + "/";
        expected.push_back(tree.file(relative + "F" + std::to_string(level) + ".LST"));
    }
    std::reverse(expected.begin(), expected.end());
    EXPECT_EQ(walkOrder(tree.root() + "/"), expected);
}

// Builds levels directories of nameLength-byte names, one in the other, below
// root, with one listing in each, by names relative to open directories: the
// deepest paths are longer than any path the kernel takes whole. Returns the
// listings' paths, deepest first.
std::vector<std::string> deepTree(const std::string& root, int levels, std::size_t nameLength)
{
    std::vector<std::string> listings;
    std::string path = root + "/";
    int here = ::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    for (int level = 1; level <= levels && here >= 0; ++level) {
        const std::string number = std::to_string(level);
        const std::string name = number + std::string(nameLength - number.size(), 'n');
        ::mkdirat(here, name.c_str(), 0755);
        const int below = ::openat(here, name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ::close(here);
        here = below;
        path += name + "/";
        const std::string listing = "F" + number + ".LST";
        const int file = ::openat(here, listing.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
        (void)!::write(file, "10 PRINT\r\n", 10);
        ::close(file);
        listings.push_back(path + listing);
    }
    ::close(here);
    std::reverse(listings.begin(), listings.end());
    return listings;
}

TEST(WalkDirectory, NoLengthOfPathLimitsTheWalk)
{
    TempTree tree;
    const auto listings = deepTree(tree.root(), 30, 200);
    ASSERT_EQ(listings.size(), 30u);
    ASSERT_GT(listings.front().size(), 6000u);
    EXPECT_EQ(walkOrder(tree.root() + "/"), listings);
    // The tree is removed by names relative to open directories too.
    std::filesystem::remove_all(tree.path(std::to_string(1) + std::string(199, 'n')));
}

// Deeper than the walk keeps directories open at once.
TEST(WalkDirectory, ATreeDeeperThanTheOpenLevelsIsWalkedWhole)
{
    TempTree tree;
    const auto listings = deepTree(tree.root(), 150, 3);
    EXPECT_EQ(walkOrder(tree.root() + "/"), listings);
}

TEST(WalkDirectory, LongPathsReachTheFileSystemWhole)
{
    TempTree tree;
    const std::string name(200, 'n');
    const std::string deep = tree.file(name + "/" + name + "/" + name + "/X.LST");
    EXPECT_EQ(walkOrder(tree.root() + "/"), std::vector<std::string>{deep});
}

// Each file's content is its own path, so that opening it by name in the
// directory handed on shows which file that is.
TEST(WalkDirectoryFiles, SameWalkWithEachFileOpenInItsDirectory)
{
    TempTree tree;
    for (const char* relative : {"S/2.LST", "S/A/1.LST", "S/A/B/0.LST", "S/C/3.LST", "TOP.LST", "S/N.TXT"})
        tree.file(relative, tree.path(relative));
    tree.symlink("S/LINKED.LST", tree.path("TOP.LST"));
    const std::string s = tree.root() + "/";
    std::vector<std::string> order;
    walkDirectoryFiles(s, "*.LST", true, [&](const WalkedFile& file) {
        order.push_back(file.path);
        const std::string directory = file.path.substr(0, file.path.rfind('/') + 1);
        EXPECT_EQ(file.path, directory + file.name);
        FileReader reader;
        ASSERT_EQ(reader.openFoundAt(file.directoryFd, file.name), 0) << file.path;
        char content[4096];
        const long got = reader.read(content, sizeof content);
        ASSERT_GT(got, 0) << file.path;
        const std::string target = file.name == "LINKED.LST" ? s + "TOP.LST" : file.path;
        EXPECT_EQ(std::string(content, static_cast<std::size_t>(got)), target);
    });
    EXPECT_EQ(order, walkOrder(s));
    EXPECT_EQ(order.size(), 6u);
}

// More names than one level keeps from its single enumeration.
TEST(WalkDirectory, ALargeDirectoryIsWalkedWhole)
{
    TempTree tree;
    std::vector<std::string> expected;
    for (int n = 0; n < 1200; ++n) {
        const std::string number = std::to_string(n);
        expected.push_back(tree.file(std::string(240 - number.size(), 'n') + number + ".LST"));
    }
    tree.file("OTHER.TXT");
    EXPECT_EQ(sorted(walkOrder(tree.root() + "/")), sorted(expected));
}

TEST(WalkDirectory, AMissingStartYieldsNothing)
{
    TempTree tree;
    EXPECT_TRUE(walkOrder(tree.path("gone/")).empty());
}

} // namespace
} // namespace qen
