#include "search/search_engine.h"
#include "search/walk_tree.h"
#include "system/ansi_text.h"
#include "system/file_finder.h"
#include "tests/search/search_results.h"
#include "tests/support/temp_tree.h"
#include "tests/support/unprivileged.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <random>

namespace qen {
namespace {

using test::hitsOf;
using test::listingResults;
using test::TempTree;
using test::treeResults;

TEST(SearchTerm, UpperCasedOnlyWhenCaseIsIgnored)
{
    EXPECT_EQ(SearchTerm("print \xE4", CaseMode::Match).matchedText(), "print \xC3\xA4");
    EXPECT_EQ(SearchTerm("print \xE4", CaseMode::Ignore).matchedText(), "PRINT \xC3\x84");
}

TEST(SearchEngine, FlatSearchTellsTheNamesInResultOrderAndPassesOverWhatIsNoListing)
{
    TempTree tree;
    tree.file("B.LST", "10 print\r\n");
    tree.file("A.LST", "10 PRINT\r\n");
    tree.file("a.lst", "10 PRINT\r\n");
    tree.file("C.LST", "10 CLS\r\n");
    tree.file(".H.LST", "10 PRINT\r\n");
    tree.directory("D.LST");
    // Not in result order on purpose. The missing file, the dot file and the directory must leave
    // no event at all, not even a failure.
    const std::vector<std::string> names = {"B.LST", "GONE.LST", "a.lst", "A.LST", "C.LST", ".H.LST", "D.LST"};
    // a.lst and A.LST are equal once upper-cased, so they keep the order in which they were given.
    EXPECT_EQ(listingResults(tree.root(), names, "print", CaseMode::Ignore),
              (std::vector<std::string>{"hit a.lst", "hit A.LST", "hit B.LST"}));
    EXPECT_EQ(listingResults(tree.root(), names, "print"), (std::vector<std::string>{"hit B.LST"}));
}

// A listing whose reads fail, also for root: reading /proc/self/mem at its
// start is an I/O error.
TEST(SearchEngine, TellsOfAListingThatCannotBeRead)
{
    // Without this file there is no read that fails for root as well, and the link below would
    // lead nowhere.
    if (!std::filesystem::exists("/proc/self/mem"))
        GTEST_SKIP() << "no /proc/self/mem";
    TempTree tree;
    tree.symlink("BAD.LST", "/proc/self/mem");
    tree.file("GOOD.LST", "PRINT\n");
    const std::string s = tree.root() + "/";
    // A flat search tells the bare name it was given, a walk the whole path. In both the failure
    // stands where a hit of that file would, before GOOD.LST.
    const std::string bad = "listing BAD.LST " + std::to_string(EIO);
    EXPECT_EQ(listingResults(tree.root(), {"GOOD.LST", "BAD.LST"}, "PRINT"),
              (std::vector<std::string>{bad, "hit GOOD.LST"}));
    EXPECT_EQ(treeResults(tree.root(), "PRINT"),
              (std::vector<std::string>{"listing " + s + "BAD.LST " + std::to_string(EIO), "hit " + s + "GOOD.LST"}));
}

// A FIFO where a listing was named (one that took a listing's name since it
// was listed) is passed over in silence, though a writer holds it open and
// what it holds matches: its reads never block, and what they hand over is
// no listing's text. The search goes on to the next.
TEST(SearchEngine, PassesOverAFifoInAListingsPlace)
{
    TempTree tree;
    ASSERT_EQ(::mkfifo(tree.path("A.LST").c_str(), 0600), 0);
    tree.file("B.LST", "10 PRINT\r\n");
    const int reader = ::open(tree.path("A.LST").c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    const int writer = ::open(tree.path("A.LST").c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(writer, 0);
    const int fd = ::open(tree.root().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    for (const bool lines : {false, true}) {
        ASSERT_EQ(::write(writer, "10 PRINT\r\n", 10), 10);
        test::RecordingSink sink;
        SearchSettings settings = test::settingsFor("PRINT", CaseMode::Match, 1);
        if (lines)
            settings.formatters = [] { return std::unique_ptr<ListingFormatter>(new test::NamingLines); };
        {
            SearchRun run(std::move(settings), SearchTarget::files(fd, {"A.LST", "B.LST"}), sink);
            run.work();
        }
        EXPECT_EQ(test::hitsOf(sink.events), (std::vector<std::string>{"B.LST"})) << lines;
        EXPECT_EQ(sink.events.size(), lines ? 2u : 1u) << testing::PrintToString(sink.events);
    }
    ::close(fd);
    ::close(writer);
    ::close(reader);
}

TEST(SearchEngine, TellsOfADirectoryThatCannotBeReadInItsPlace)
{
    TempTree tree;
    tree.openToOthers();
    tree.file("A/IN.LST", "PRINT\n");
    tree.file("LOCKED/IN.LST", "PRINT\n");
    tree.file("OPEN/IN.LST", "PRINT\n");
    ::chmod(tree.path("LOCKED").c_str(), 0);
    const std::string s = tree.root() + "/";
    // Permissions do not hold root back, so the search runs without privileges, or LOCKED would be
    // read like the others. The events come back joined in one string.
    const std::string told = test::runUnprivileged([&] {
        std::string events;
        for (const std::string& event : treeResults(tree.root(), "PRINT"))
            events += event + "\n";
        return events;
    });
    ::chmod(tree.path("LOCKED").c_str(), 0755);
    // The failure sits between the hits of A and OPEN, at the place of the directory's own path.
    // The rights were given back just before, so that the tree can be cleared away.
    EXPECT_EQ(told, "hit " + s + "A/IN.LST\ndirectory " + s + "LOCKED " + std::to_string(EACCES) + "\nhit " + s +
                        "OPEN/IN.LST\n");
}

// Directories that are prefixes of one another, names that sort before or
// after the separator, equal forms in different directories: the hits come
// in the order of the whole paths, equal ones in the order in which the
// walk on one thread meets them.
TEST(SearchEngine, HitsComeInTheOrderOfTheirWholePaths)
{
    TempTree tree;
    std::mt19937 random(7);
    const std::vector<std::string> pieces = {"a", "A",    "a/",   "A/",    "b",     "-",
                                             "/", "\xE4", "\xC4", "x.LST", "X.lst", "0"};
    for (int n = 0; n < 400; ++n) {
        std::string relative;
        const std::size_t count = 1 + random() % 5;
        for (std::size_t i = 0; i < count; ++i)
            relative += pieces[random() % pieces.size()];
        if (relative.back() == '/')
            relative += "n";
        relative += ".LST";
        std::error_code error;
        std::filesystem::create_directories(std::filesystem::path(tree.path(relative)).parent_path(), error);
        if (!error && !std::filesystem::is_directory(tree.path(relative)))
            tree.file(relative, "PRINT\n");
    }
    // The walk on one thread, as it meets the listings: in each directory
    // the subdirectories, then the files, each in the order the directory
    // gives them.
    std::vector<std::string> walked;
    std::vector<std::string> directories{tree.root() + "/"};
    const std::function<void(const std::string&)> walk = [&](const std::string& directory) {
        std::vector<std::string> files;
        FileFinder finder(directory, "*.*", ATTR_DIRECTORY);
        while (const auto entry = finder.next()) {
            if ((entry->attributes & ATTR_DIRECTORY) != 0)
                walk(directory + entry->name + "/");
            else
                files.push_back(directory + entry->name);
        }
        walked.insert(walked.end(), files.begin(), files.end());
    };
    walk(tree.root() + "/");
    std::stable_sort(walked.begin(), walked.end(),
                     [](const std::string& a, const std::string& b) { return lessByUpperAnsi(a, b); });
    EXPECT_GT(walked.size(), 200u);
    for (const unsigned threads : {1u, 3u, 8u})
        EXPECT_EQ(hitsOf(treeResults(tree.root(), "PRINT", CaseMode::Match, threads)), walked) << threads << " threads";
    std::filesystem::remove_all(tree.root() + "/");
}

// Many listings in many directories, hits and misses and unreadable ones
// mixed: every number of threads tells the sink the same in the same order.
TEST(SearchEngine, EveryNumberOfThreadsTellsTheSameInTheSameOrder)
{
    TempTree tree;
    const bool withMem = std::filesystem::exists("/proc/self/mem");
    for (int d = 0; d < 12; ++d) {
        const std::string directory = std::string(d % 2 ? "d" : "D") + std::to_string(d / 2) +
                                      (d % 3 == 0 ? "/SUB/" : "/");
        for (int f = 0; f < 40; ++f) {
            const std::string name = directory + "F" + std::to_string(f) + (f % 2 == 0 ? ".LST" : ".lst");
            tree.file(name, f % 3 == 0   ? std::string(300000, 'x') + "\nPRINT\n"
                            : f % 3 == 1 ? "10 print\n"
                                         : "10 CLS\n");
        }
        if (withMem)
            tree.symlink(directory + "BAD.LST", "/proc/self/mem");
    }
    for (const CaseMode mode : {CaseMode::Match, CaseMode::Ignore}) {
        const auto single = treeResults(tree.root(), "print", mode, 1);
        EXPECT_GT(single.size(), 150u);
        for (const unsigned threads : {2u, 3u, 8u, 17u})
            EXPECT_EQ(treeResults(tree.root(), "print", mode, threads), single) << threads << " threads";
    }
    const int d1 = ::open(tree.path("d0").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const std::vector<std::string> names = listingNamesIn(d1).names;
    ::close(d1);
    const auto flat = listingResults(tree.path("d0"), names, "print", CaseMode::Ignore, 1);
    EXPECT_GT(flat.size(), 20u);
    EXPECT_EQ(listingResults(tree.path("d0"), names, "print", CaseMode::Ignore, 5), flat);
}

// Directories far ahead of the results are set aside while too many
// entries wait (none at all may wait here, or a few): the walk then lists
// them when the results come to them or when no other work is left, and
// tells the same in the same order, lines too. The tree has directories one
// in the other, twins in letter case, empty ones, and one larger than a
// listing's batch.
TEST(SearchEngine, DirectoriesSetAsideFarAheadOfTheResultsChangeNothing)
{
    TempTree tree;
    for (int d = 0; d < 24; ++d) {
        const std::string directory = std::string(d % 2 ? "p" : "P") + std::to_string(d / 2) + "/" +
                                      (d % 3 == 0   ? "TEIL/UNTER/"
                                       : d % 3 == 1 ? "TEIL/"
                                                    : "");
        for (int f = 0; f < 5 + d % 4; ++f)
            tree.file(directory + "F" + std::to_string(f) + ".LST", f % 3 ? "10 PRINT\r\n" : "10 CLS\r\n");
        std::filesystem::create_directories(tree.path("P" + std::to_string(d) + "LEER/LEER"));
    }
    for (std::size_t f = 0; f < listedBatch + 40; ++f)
        tree.file("GROSS/G" + std::to_string(f) + ".LST", "10 PRINT\r\n");
    tree.file("GROSS/ZZ/IN.LST", "10 PRINT\r\n");
    const auto results = [&](std::size_t entriesAhead, unsigned threads, bool lines) {
        SearchSettings settings = test::settingsFor("PRINT", CaseMode::Match, threads);
        settings.entriesAhead = entriesAhead;
        if (lines)
            settings.formatters = [] { return std::unique_ptr<ListingFormatter>(new test::NamingLines); };
        return treeResults(tree.root(), std::move(settings));
    };
    for (const bool lines : {false, true}) {
        const auto single = results(SearchSettings{}.entriesAhead, 1, lines);
        EXPECT_GT(single.size(), listedBatch + 100);
        for (const std::size_t entriesAhead : {0, 1, 30})
            for (const unsigned threads : {1u, 2u, 4u, 9u})
                EXPECT_EQ(results(entriesAhead, threads, lines), single)
                    << entriesAhead << " entries ahead, " << threads << " threads, lines " << lines;
    }
}

// A sink that says stop is told nothing more, and the search ends.
TEST(SearchEngine, ASinkEndsTheSearch)
{
    TempTree tree;
    for (int n = 0; n < 300; ++n)
        tree.file("D" + std::to_string(n % 10) + "/F" + std::to_string(n) + ".LST", "10 PRINT\r\n");
    for (const unsigned threads : {1u, 4u}) {
        test::RecordingSink sink;
        sink.stopAfter = 3;
        const int fd = ::open(tree.root().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        SearchRun run(test::settingsFor("PRINT", CaseMode::Match, threads), SearchTarget::tree(fd, tree.root() + "/"),
                      sink);
        EXPECT_TRUE(run.work());
        ::close(fd);
        EXPECT_EQ(sink.events.size(), 3u) << threads << " threads";
    }
}

// The caller stops a search it works on in slices, as the window does. It
// works alone, so nothing but its own first slice can run before the stop.
TEST(SearchEngine, TheCallerEndsTheSearchBetweenSlices)
{
    TempTree tree;
    for (int n = 0; n < 2000; ++n)
        tree.file("D" + std::to_string(n % 20) + "/F" + std::to_string(n) + ".LST", "10 PRINT\r\n");
    test::RecordingSink sink;
    const int fd = ::open(tree.root().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    SearchRun run(test::settingsFor("PRINT", CaseMode::Match, 1), SearchTarget::tree(fd, tree.root() + "/"), sink);
    bool over = run.work(std::chrono::steady_clock::now());
    run.stop();
    while (!over)
        over = run.work(std::chrono::steady_clock::now() + std::chrono::milliseconds(20));
    ::close(fd);
    EXPECT_LT(sink.events.size(), 2000u);
}

} // namespace
} // namespace qen
