#include "search/directory_walk.h"
#include "search/search_engine.h"
#include "tests/support/temp_tree.h"
#include "tests/support/unprivileged.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>

namespace qen {
namespace {

using test::TempTree;

std::string failureText(const ReadFailure& failure)
{
    return std::string(failure.kind == ReadFailure::Kind::Listing ? "listing " : "directory ") + failure.path + " " +
           std::to_string(failure.error);
}

// Everything a search handed to its sinks, one line each, in order.
struct Recorded {
    std::vector<std::string> events;

    SearchSinks sinks()
    {
        SearchSinks sinks;
        sinks.hit = [this](const std::string& hit) { events.push_back("hit " + hit); };
        sinks.beforeFile = [this](const std::string& listing) { events.push_back("before " + listing); };
        sinks.failure = [this](const ReadFailure& failure) { events.push_back(failureText(failure)); };
        return sinks;
    }
};

TEST(SearchEngineTerm, UpperCasedOnlyWhenCaseIsIgnored)
{
    EXPECT_EQ(SearchEngine("print \xE4", true).term().matched(), "print \xC3\xA4");
    EXPECT_EQ(SearchEngine("print \xE4", false).term().matched(), "PRINT \xC3\x84");
    EXPECT_EQ(SearchEngine("Print", false).term().matched(), "PRINT");
    EXPECT_EQ(SearchEngine("Print", true).term().matched(), "Print");
}

TEST(SearchEngine, FlatSearchTakesTheNamesInTheirOrderAndPassesOverWhatIsNoListing)
{
    TempTree tree;
    tree.file("B.LST", "10 print\r\n");
    tree.file("A.LST", "10 PRINT\r\n");
    tree.file("C.LST", "10 CLS\r\n");
    tree.file(".H.LST", "10 PRINT\r\n");
    tree.directory("D.LST");
    Recorded ignoring;
    SearchEngine("print", false).searchListings(tree.root(), {"B.LST", "GONE.LST", "A.LST", "C.LST", ".H.LST", "D.LST"},
                                                 ignoring.sinks());
    EXPECT_EQ(ignoring.events,
              (std::vector<std::string>{"before B.LST", "hit B.LST", "before GONE.LST", "before A.LST", "hit A.LST",
                                        "before C.LST", "before .H.LST", "before D.LST"}));
    Recorded matching;
    SearchEngine("print", true).searchListings(tree.root() + "/", {"A.LST", "B.LST"}, matching.sinks());
    EXPECT_EQ(matching.events, (std::vector<std::string>{"before A.LST", "before B.LST", "hit B.LST"}));
}

TEST(SearchEngine, WalkHandsOnPathsInWalkOrder)
{
    TempTree tree;
    tree.file("S/2.LST", "PRINT\n");
    tree.file("S/A/1.LST", "PRINT\n");
    tree.file("S/A/NO.LST", "CLS\n");
    tree.file("S/X.TXT", "PRINT\n");
    const std::string s = tree.root() + "/";
    std::vector<std::string> walked;
    walkDirectory(s, listingPattern, true, [&](const std::string& path) { walked.push_back(path); });
    Recorded recorded;
    SearchEngine("PRINT", true).searchTree(s, recorded.sinks());
    std::vector<std::string> expected;
    for (const auto& path : walked) {
        expected.push_back("before " + path);
        if (path.find("NO.LST") == std::string::npos)
            expected.push_back("hit " + path);
    }
    EXPECT_EQ(walked.size(), 3u);
    EXPECT_EQ(recorded.events, expected);
}

// A listing whose reads fail, also for root: reading /proc/self/mem at its
// start is an I/O error.
TEST(SearchEngine, TellsOfAListingThatCannotBeRead)
{
    if (!std::filesystem::exists("/proc/self/mem"))
        GTEST_SKIP() << "no /proc/self/mem";
    TempTree tree;
    tree.symlink("BAD.LST", "/proc/self/mem");
    tree.file("GOOD.LST", "PRINT\n");
    const std::string s = tree.root() + "/";
    Recorded flat;
    SearchEngine("PRINT", true).searchListings(tree.root(), {"BAD.LST", "GOOD.LST"}, flat.sinks());
    EXPECT_EQ(flat.events, (std::vector<std::string>{"before BAD.LST", "listing BAD.LST " + std::to_string(EIO),
                                                     "before GOOD.LST", "hit GOOD.LST"}));
    std::vector<std::string> failures;
    SearchSinks sinks;
    sinks.hit = [](const std::string&) {};
    sinks.failure = [&](const ReadFailure& failure) { failures.push_back(failure.path); };
    SearchEngine("PRINT", true).searchTree(s, sinks);
    EXPECT_EQ(failures, std::vector<std::string>{s + "BAD.LST"});
}

TEST(SearchEngine, TellsOfADirectoryThatCannotBeRead)
{
    TempTree tree;
    tree.openToOthers();
    tree.file("LOCKED/IN.LST", "PRINT\n");
    tree.file("OPEN/IN.LST", "PRINT\n");
    ::chmod(tree.path("LOCKED").c_str(), 0);
    const std::string s = tree.root() + "/";
    const std::string told = test::runUnprivileged([&] {
        std::string events;
        SearchSinks sinks;
        sinks.hit = [&](const std::string& hit) { events += "hit " + hit + "\n"; };
        sinks.failure = [&](const ReadFailure& failure) { events += failureText(failure) + "\n"; };
        SearchEngine("PRINT", true).searchTree(s, sinks);
        return events;
    });
    ::chmod(tree.path("LOCKED").c_str(), 0755);
    const std::string locked = "directory " + s + "LOCKED " + std::to_string(EACCES) + "\n";
    const std::string hit = "hit " + s + "OPEN/IN.LST\n";
    EXPECT_TRUE(told == locked + hit || told == hit + locked) << told;
}

// Without a failure sink what cannot be read is passed over in silence.
TEST(SearchEngine, PassesOverWhatCannotBeReadWithoutAFailureSink)
{
    if (!std::filesystem::exists("/proc/self/mem"))
        GTEST_SKIP() << "no /proc/self/mem";
    TempTree tree;
    tree.symlink("BAD.LST", "/proc/self/mem");
    tree.file("GOOD.LST", "PRINT\n");
    std::vector<std::string> hits;
    SearchSinks sinks;
    sinks.hit = [&](const std::string& hit) { hits.push_back(hit); };
    SearchEngine("PRINT", true).searchTree(tree.root() + "/", sinks);
    EXPECT_EQ(hits, std::vector<std::string>{tree.root() + "/GOOD.LST"});
}

// Many listings in many directories, hits and misses and unreadable ones
// mixed: every number of threads tells the sinks the same things in the
// same order, the order of the walk on one thread.
TEST(SearchEngine, EveryNumberOfThreadsTellsTheSameInTheSameOrder)
{
    TempTree tree;
    const bool withMem = std::filesystem::exists("/proc/self/mem");
    for (int d = 0; d < 12; ++d) {
        const std::string directory = "D" + std::to_string(d) + (d % 3 == 0 ? "/SUB/" : "/");
        for (int f = 0; f < 40; ++f) {
            const std::string name = directory + "F" + std::to_string(f) + (f % 2 == 0 ? ".LST" : ".lst");
            tree.file(name, f % 3 == 0 ? std::string(300000, 'x') + "\nPRINT\n" : f % 3 == 1 ? "10 print\n" : "10 CLS\n");
        }
        if (withMem)
            tree.symlink(directory + "BAD.LST", "/proc/self/mem");
    }
    const auto run = [&](bool matchCase, unsigned threads) {
        Recorded recorded;
        SearchSinks sinks = recorded.sinks();
        sinks.beforeFile = nullptr;
        SearchEngine("print", matchCase, threads).searchTree(tree.root() + "/", sinks);
        return recorded.events;
    };
    for (const bool matchCase : {true, false}) {
        const auto single = run(matchCase, 1);
        EXPECT_GT(single.size(), 150u);
        for (const unsigned threads : {2u, 3u, 8u, 17u})
            EXPECT_EQ(run(matchCase, threads), single) << threads << " threads, matchCase " << matchCase;
    }
    const int d1 = ::open(tree.path("D1").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const auto flatRun = [&](unsigned threads) {
        Recorded recorded;
        SearchSinks sinks = recorded.sinks();
        sinks.beforeFile = nullptr;
        SearchEngine("print", false, threads).searchListings(d1, listingNamesIn(d1), sinks);
        return recorded.events;
    };
    const auto flat = flatRun(1);
    EXPECT_EQ(flatRun(5), flat);
    ::close(d1);
    EXPECT_GT(flat.size(), 20u);
}

} // namespace
} // namespace qen
