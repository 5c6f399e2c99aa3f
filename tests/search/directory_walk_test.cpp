#include "search/directory_walk.h"
#include "search/walk_tree.h"
#include "system/ansi_text.h"
#include "tests/search/search_results.h"
#include "tests/support/deep_tree.h"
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

// Every listing of the walk from start (with its '/'), in the order the
// results come: each of them holds the term.
std::vector<std::string> walkOrder(const std::string& start)
{
    return test::hitsOf(test::treeResults(start.substr(0, start.size() - 1), "PRINT"));
}

TEST(StartDirectory, ExactlyOneTrailingSlash)
{
    // Slashes at the end shrink to one: "/a//" becomes "/a/", while the root stays "/" instead of
    // growing to "//".
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"/", "/"}, {"/home/qb/lst", "/home/qb/lst/"}, {"/home/qb/lst/", "/home/qb/lst/"}, {"/a//", "/a/"}};
    for (const auto& [current, start] : cases)
        EXPECT_EQ(startDirectory(current), start) << current;
}

// The results come in the order of the paths (upperAnsi forms, a prefix
// first); of paths that differ in letter case only, the one the walk on
// one thread meets first comes first: in a directory the subdirectories
// before the files, each in the order the directory gives them.
TEST(WalkDirectory, ResultsComeInTheOrderOfThePathsEqualOnesInTheOrderOfTheWalk)
{
    TempTree tree;
    for (const char* relative : {"S/2.LST", "S/A/1.LST", "S/A/B/0.LST", "S/C/3.LST", "TOP.LST", "S/x.lst", "S/X.LST",
                                 "T/d/n.LST", "T/D/N.lst", "T/d/z.LST", "T/D/y.LST", "T/b.LST"})
        tree.file(relative, "10 PRINT\r\n");
    const std::string s = tree.root() + "/";
    const auto files = tree.inDirectoryOrder("S", {"x.lst", "X.LST"});
    const auto twins = tree.inDirectoryOrder("T", {"d", "D"});
    const auto inTwin = [&](const std::string& twin) { return twin == "d" ? "n.LST" : "N.lst"; };
    EXPECT_EQ(walkOrder(s), (std::vector<std::string>{s + "S/2.LST", s + "S/A/1.LST", s + "S/A/B/0.LST",
                                                      s + "S/C/3.LST", s + "S/" + files[0], s + "S/" + files[1],
                                                      s + "T/b.LST", s + "T/" + twins[0] + "/" + inTwin(twins[0]),
                                                      s + "T/" + twins[1] + "/" + inTwin(twins[1]), s + "T/D/y.LST",
                                                      s + "T/d/z.LST", s + "TOP.LST"}));
}

TEST(WalkDirectory, WhatIsEnteredAndWhatIsHandedOn)
{
    TempTree tree;
    TempTree outside;
    outside.file("FAR.LST", "PRINT\n");
    tree.file("A.LST", "PRINT\n");
    tree.file("b.lst", "PRINT\n");
    tree.file("c.Lst", "PRINT\n");
    tree.file(".HIDDEN.LST", "PRINT\n");
    tree.file("NOTE.TXT", "PRINT\n");
    tree.file("A.LST.BAK", "PRINT\n");
    tree.file("OLD.LST/IN.LST", "PRINT\n");
    tree.file(".git/G.LST", "PRINT\n");
    tree.file(".hidden/H.LST", "PRINT\n");
    tree.file("sub/deeper/D.LST", "PRINT\n");
    // Links to directories are not entered: UP and SELF would lead the walk round in a circle, and
    // AWAY out of the tree. A link to a regular file is handed on under its own name, but a
    // dangling link and a pipe are not.
    tree.symlink("sub/UP", "..");
    tree.symlink("sub/SELF", ".");
    tree.symlink("AWAY", outside.root());
    tree.symlink("LINKED.LST", tree.path("A.LST"));
    tree.symlink("DANGLING.LST", tree.path("gone"));
    tree.fifo("PIPE.LST");
    const std::string s = tree.root() + "/";
    EXPECT_EQ(sorted(walkOrder(s)), sorted({s + "A.LST", s + "b.lst", s + "c.Lst", s + "OLD.LST/IN.LST",
                                            s + "sub/deeper/D.LST", s + "LINKED.LST"}));
}

TEST(WalkDirectory, NoDepthLimit)
{
    TempTree tree;
    std::string relative;
    std::vector<std::string> expected;
    for (int level = 1; level <= 40; ++level) {
        relative += "L" + std::to_string(level) + "/";
        // Each level holds F<level>.LST beside the directory L<level+1>. F sorts before L, so the
        // hits come from the top down, in the order the files are made here.
        expected.push_back(tree.file(relative + "F" + std::to_string(level) + ".LST", "10 PRINT\r\n"));
    }
    EXPECT_EQ(walkOrder(tree.root() + "/"), expected);
}

// A directory of more entries than one batch is handed out while it is
// being listed, each entry once, in the order listed; its entries then stand
// in the result order of a small one, twins whose names differ in letter
// case only (one in an early batch, one in a late one) in the order listed.
TEST(WalkDirectory, ALargeDirectoryIsHandedOutWhileListedAndOrderedAsASmallOne)
{
    TempTree tree;
    const std::size_t listings = 2 * listedBatch + 300;
    for (std::size_t n = 0; n < listings; ++n)
        tree.file((n % 2 ? "f" : "F") + std::to_string(n / 2) + (n % 3 ? ".LST" : ".lst"), "10 PRINT\r\n");
    tree.file("SUB/IN.LST", "10 PRINT\r\n");
    tree.file("NOTE.TXT", "10 PRINT\r\n");
    const int fd = ::open(tree.root().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    WalkDirectory directory(nullptr, nullptr);
    std::vector<std::size_t> batches;
    std::vector<std::string> listed;
    listDirectory(fd, directory, [&](WalkEntry* first, std::size_t count) {
        batches.push_back(count);
        for (std::size_t i = 0; i < count; ++i)
            listed.push_back(std::string(first[i].name()));
    });
    ::close(fd);
    EXPECT_EQ(batches, (std::vector<std::size_t>{listedBatch, listedBatch, 301}));
    ASSERT_EQ(directory.entryCount, listings + 1);
    std::vector<std::string> ordered;
    for (std::size_t i = 0; i < directory.entryCount; ++i)
        ordered.push_back(std::string(directory.entryAt(i).name()));
    std::vector<std::string> expected = listed;
    std::stable_sort(expected.begin(), expected.end(),
                     [](const auto& a, const auto& b) { return lessByUpperAnsi(a, b); });
    EXPECT_EQ(ordered, expected);
    EXPECT_EQ(sorted(listed), sorted(ordered));
    EXPECT_TRUE(directory.entryAt(std::find(ordered.begin(), ordered.end(), "SUB/") - ordered.begin()).isDirectory());
    const std::string s = tree.root() + "/";
    std::vector<std::string> walked;
    for (const std::string& name : expected)
        walked.push_back(s + (name == "SUB/" ? "SUB/IN.LST" : name));
    for (const unsigned threads : {1u, 4u, 9u})
        EXPECT_EQ(test::hitsOf(test::treeResults(tree.root(), "PRINT", CaseMode::Match, threads)), walked)
            << threads << " threads";
}

// The listings of test::makeDeepTree, deepest first.
std::vector<std::string> deepTree(const std::string& root, int levels, std::size_t nameLength)
{
    test::makeDeepTree(root, levels, nameLength);
    std::vector<std::string> listings;
    std::string path = root + "/";
    for (int level = 1; level <= levels; ++level) {
        path += test::deepLevelName(level, nameLength) + "/";
        listings.push_back(path + "F" + std::to_string(level) + ".LST");
    }
    // Level names begin with a digit, as in "1nn", which sorts before the F of the listing beside
    // them. The subdirectory's results therefore precede the listing, and the deepest listing
    // comes first.
    std::reverse(listings.begin(), listings.end());
    return listings;
}

TEST(WalkDirectory, NoLengthOfPathLimitsTheWalk)
{
    TempTree tree;
    const auto listings = deepTree(tree.root(), 30, 200);
    ASSERT_EQ(listings.size(), 30u);
    // 30 levels of 200 bytes and a slash make 6030 bytes, more than the 4096 that Linux accepts in
    // one path, so the walk cannot hand the whole path to a system call.
    ASSERT_GT(listings.front().size(), 6000u);
    EXPECT_EQ(walkOrder(tree.root() + "/"), listings);
    test::removeEverythingBelow(tree.root());
}

// Deeper than the walk keeps directories open at once.
TEST(WalkDirectory, ATreeDeeperThanTheOpenLevelsIsWalkedWhole)
{
    TempTree tree;
    const auto listings = deepTree(tree.root(), 150, 3);
    EXPECT_EQ(walkOrder(tree.root() + "/"), listings);
}

// A level that was let go and is needed again must be the same directory:
// one that took its name meanwhile is a failure for each listing below it
// that is still to come, none is lost in silence, and the rest is searched.
TEST(WalkDirectory, ALevelThatAnotherDirectoryReplacedIsAFailure)
{
    TempTree tree;
    constexpr int levels = 400;
    test::makeDeepTree(tree.root(), levels, 3);
    const std::string third = tree.path("1nn/2nn/3nn");
    class ReplacingSink : public test::RecordingSink {
    public:
        explicit ReplacingSink(std::string level) : level_(std::move(level)) {}
        SinkReply hit(std::string_view path) override
        {
            if (events.empty()) {
                std::filesystem::rename(level_, level_ + ".old");
                std::filesystem::create_directory(level_);
            }
            return RecordingSink::hit(path);
        }

    private:
        std::string level_;
    } sink(third);
    const int fd = ::open(tree.root().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    {
        SearchRun run(test::settingsFor("PRINT", CaseMode::Match, 1), SearchTarget::tree(fd, tree.root() + "/"), sink);
        run.work();
    }
    ::close(fd);
    ASSERT_EQ(sink.events.size(), std::size_t{levels});
    std::size_t failures = 0;
    for (std::size_t i = 0; i < sink.events.size(); ++i) {
        const std::string& event = sink.events[i];
        const std::string listing = "F" + std::to_string(levels - i) + ".LST";
        const bool hit = event.rfind("hit ", 0) == 0;
        const bool lost = event.rfind("listing ", 0) == 0 && event.find(third + "/") != std::string::npos &&
                          event.find(listing + " " + std::to_string(ENOENT)) != std::string::npos;
        EXPECT_TRUE(hit || lost) << event;
        EXPECT_NE(event.find("/" + listing), std::string::npos) << event;
        failures += lost;
    }
    EXPECT_GT(failures, 0u);
    EXPECT_EQ(sink.events.back(), "hit " + tree.path("1nn/F1.LST"));
    EXPECT_EQ(sink.events[levels - 2], "hit " + tree.path("1nn/2nn/F2.LST"));
    test::removeEverythingBelow(tree.root());
}

TEST(WalkDirectory, LongPathsReachTheFileSystemWhole)
{
    TempTree tree;
    const std::string name(200, 'n');
    const std::string deep = tree.file(name + "/" + name + "/" + name + "/X.LST", "PRINT\n");
    EXPECT_EQ(walkOrder(tree.root() + "/"), std::vector<std::string>{deep});
}

TEST(WalkDirectory, ALargeDirectoryIsWalkedWhole)
{
    TempTree tree;
    std::vector<std::string> expected;
    for (int n = 0; n < 1200; ++n) {
        const std::string number = std::to_string(n);
        // Padding gives every name 244 bytes, under the usual limit of 255, and the number keeps
        // them distinct. 1200 of them make about 290 KB of names for one directory.
        expected.push_back(tree.file(std::string(240 - number.size(), 'n') + number + ".LST", "PRINT\n"));
    }
    tree.file("OTHER.TXT");
    EXPECT_EQ(sorted(walkOrder(tree.root() + "/")), sorted(expected));
}

} // namespace
} // namespace qen
