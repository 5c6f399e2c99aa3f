#include "system/ansi_text.h"
#include "tests/support/deep_tree.h"
#include "tests/support/program_run.h"
#include "tests/support/qen_suche_run.h"
#include "tests/support/temp_tree.h"
#include "tests/support/unprivileged.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

namespace qen {
namespace {

using test::TempTree;

using Outcome = test::ProgramOutcome;
using test::runQenSuche;

// The copy of qen-suche in tree run as a user without the superuser's
// rights, so that permissions hold.
Outcome runQenSucheUnprivileged(const std::string& copy, const QStringList& arguments,
                                const std::string& workingDirectory)
{
    std::string command = test::unprivilegedShellPrefix() + test::shellQuoted(copy);
    for (const QString& argument : arguments)
        command += " " + test::shellQuoted(argument.toStdString());
    return test::runShell(command, workingDirectory);
}

std::string lines(const std::vector<std::string>& items)
{
    std::string text;
    for (const auto& item : items)
        text += item + "\n";
    return text;
}

class QenSuche : public ::testing::Test {
protected:
    void SetUp() override
    {
        // clang-format off
        tree.file("lst/A.LST", "10 PRINT \"Gr\xF6\xDF" "e\"\r\n20 END\r\n");
        // clang-format on
        tree.file("lst/b.lst", "10 print\r\n");
        tree.file("lst/c.Lst", "10 CLS\r\n20 PRINT");
        tree.file("lst/NONE.LST", "10 CLS\r\n20 PRI\r\nNT\r\n");
        tree.file("lst/.HIDDEN.LST", "10 PRINT\r\n");
        tree.file("lst/NOTE.TXT", "10 PRINT\r\n");
        tree.file("lst/OLD.LST/E.LST", "10 PRINT\r\n");
        tree.file("lst/sub/Z.LST", "10 PRINT\r\n");
        tree.file("lst/sub/\xE4.LST", "10 PRINT\r\n");
        tree.file("lst/.git/G.LST", "10 PRINT\r\n");
        tree.symlink("lst/sub/LOOP", "..");
        tree.fifo("lst/PIPE.LST");
        dir = tree.path("lst");
    }

    // Qt cannot remove a name that is not valid UTF-8.
    void TearDown() override { std::filesystem::remove(tree.path("lst/sub/\xE4.LST")); }

    TempTree tree;
    std::string dir;
};

TEST_F(QenSuche, HitsStatusesAndTexts)
{
    const QString d = QString::fromStdString(dir);
    const std::string p = dir + "/";
    struct Case {
        QStringList arguments;
        int status;
        std::string out;
        std::string errStart;
        long errLines;
    };
    // clang-format off
    const std::vector<Case> cases = {
        // A place named names its hits, as grep and rg do.
        {{"PRINT", d}, 0, lines({p + "A.LST", p + "c.Lst"}), "", 0},
        {{"-i", "print", d}, 0, lines({p + "A.LST", p + "b.lst", p + "c.Lst"}), "", 0},
        {{"PRINT", d + "/"}, 0, lines({p + "A.LST", p + "c.Lst"}), "", 0},
        {{"-r", "PRINT", d}, 0,
         lines({p + "A.LST", p + "c.Lst", p + "OLD.LST/E.LST", p + "sub/Z.LST", p + "sub/\xE4.LST"}), "", 0},
        {{"-c", "-r", "PRINT", d}, 0, "Gefunden: 5\n", "", 0},
        {{"-c", "-i", "print", d}, 0, "Gefunden: 3\n", "", 0},
        {{"Gr\xC3\xB6\xC3\x9F" "e", d}, 0, lines({p + "A.LST"}), "", 0},
        {{"-ri", "gr\xC3\xB6\xC3\x9F" "e", d}, 0, lines({p + "A.LST"}), "", 0},
        {{"gr\xC3\xB6\xC3\x9F" "e", d}, 1, "", "", 0},
        {{"GOSUB", d}, 1, "", "", 0},
        {{"-c", "GOSUB", d}, 1, "Gefunden: 0\n", "", 0},
        {{"--", "-r", d}, 1, "", "", 0},
        {{"", d}, 2, "", "qen-suche: Nach NICHTS suche ich nicht!\n", 1},
        {{"-e", "", d}, 2, "", "qen-suche: Nach NICHTS suche ich nicht!\n", 1},
        {{"PRINT", d + "/gone"}, 2, "", "qen-suche: " + dir + "/gone: Datei oder Verzeichnis nicht gefunden\n", 1},
        {{"PRINT", d + "/A.LST"}, 0, lines({dir + "/A.LST"}), "", 0},
        {{"PRINT", d + "/gone", d + "/sub", d + "/c.Lst"}, 2, lines({p + "sub/Z.LST", p + "sub/\xE4.LST", p + "c.Lst"}),
         "qen-suche: " + dir + "/gone: Datei", 1},
        {{"-z", "PRINT", d}, 2, "", "qen-suche: unbekannte Option: -z\nqen-suche: Aufruf und Optionen: qen-suche --help\n", 2},
        {{"-iz", "PRINT", d}, 2, "", "qen-suche: unbekannte Option: -z (in -iz)\n", 2},
        {{"--threads=0", "PRINT", d}, 2, "", "qen-suche: --threads erwartet", 2},
        {{}, 2, "", "qen-suche: kein Suchbegriff", 2},
    };
    // clang-format on
    for (const auto& c : cases) {
        const Outcome outcome = runQenSuche(c.arguments, tree.root());
        const std::string call = c.arguments.join(' ').toStdString();
        EXPECT_EQ(outcome.status, c.status) << call << "\n" << outcome.err;
        EXPECT_EQ(outcome.out, c.out) << call;
        EXPECT_EQ(outcome.err.substr(0, c.errStart.size()), c.errStart) << call;
        EXPECT_EQ(std::count(outcome.err.begin(), outcome.err.end(), '\n'), c.errLines) << call << "\n" << outcome.err;
    }
}

TEST_F(QenSuche, DirectoryDefaultsToTheWorkingDirectoryAndIsMadeAbsolute)
{
    EXPECT_EQ(runQenSuche({"PRINT"}, dir).out, lines({"A.LST", "c.Lst"}));
    EXPECT_EQ(runQenSuche({"-r", "PRINT", "lst/sub"}, tree.root()).out,
              lines({dir + "/sub/Z.LST", dir + "/sub/\xE4.LST"}));
    EXPECT_EQ(runQenSuche({"-r", "PRINT"}, dir + "/OLD.LST").out, lines({dir + "/OLD.LST/E.LST"}));
}

TEST_F(QenSuche, HelpAndVersion)
{
    const Outcome help = runQenSuche({"--help"}, dir);
    EXPECT_EQ(help.status, 0);
    for (const char* option : {"--ignore-case", "--subdirectories", "--count", "--version", "QEN_DRIVES", "QEN_WINDIR"})
        EXPECT_NE(help.out.find(option), std::string::npos) << option;
    const Outcome version = runQenSuche({"--version"}, dir);
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out.rfind("qen-suche " QEN_VERSION "\n", 0), 0u) << version.out;
    EXPECT_NE(version.out.find("Qen-Suchmaschine developers\nLizenz: MIT\n"), std::string::npos) << version.out;
}

// Network and FUSE file systems hand over fewer bytes per read than asked
// for; the preloaded library makes every read of a file short that way.
TEST(QenSucheReads, FindsATermFarIntoAListingWhenReadsAreShort)
{
    TempTree tree;
    std::string bytes;
    while (bytes.size() < 200000)
        bytes += "10 X = X + 1\r\n";
    tree.file("lst/sub/LONG.LST", bytes + "20 GOSUB 100\r\n");
    tree.file("lst/FLAT.LST", bytes + "20 GOSUB 100\r\n");
    const QStringList shortReads = {QStringLiteral("LD_PRELOAD=" QEN_SHORT_READS_LIBRARY)};
    const std::string p = tree.path("lst/");
    const Outcome walked = runQenSuche({"-r", "GOSUB", "lst"}, tree.root(), shortReads);
    EXPECT_EQ(walked.status, 0) << walked.err;
    EXPECT_EQ(walked.out, lines({p + "FLAT.LST", p + "sub/LONG.LST"}));
    EXPECT_EQ(runQenSuche({"-i", "gosub", "lst"}, tree.root(), shortReads).out, lines({"lst/FLAT.LST"}));
}

// A listing whose reads fail part of the way (an I/O error after its first
// 20,000 bytes) shows the lines read before the error, then its message,
// the same for every number of threads, also while a long listing ahead of
// it in the results is still being read.
TEST(QenSucheReads, TheLinesBeforeAReadErrorAreTheSameForEveryNumberOfThreads)
{
    TempTree tree;
    std::string big;
    while (big.size() < (std::size_t{8} << 20))
        big += "10 X = X + 1\r\n";
    tree.file("lst/BIG.LST", "10 PRINT\r\n" + big);
    std::string failing;
    for (int line = 0; line < 3000; ++line)
        failing += "10 PRINT " + std::to_string(line) + "\r\n";
    for (int n = 0; n < 8; ++n)
        tree.file("lst/FAIL" + std::to_string(n) + ".LST", failing);
    const QStringList failingReads = {QStringLiteral("LD_PRELOAD=" QEN_SHORT_READS_LIBRARY),
                                      QStringLiteral("QEN_READ_FAILS_AFTER=20000")};
    for (const QString& mode : {QStringLiteral("-n"), QStringLiteral("--json")}) {
        const Outcome single = runQenSuche({mode, "-j", "1", "PRINT", "lst"}, tree.root(), failingReads);
        EXPECT_EQ(single.status, 2) << single.err;
        EXPECT_EQ(std::count(single.err.begin(), single.err.end(), '\n'), 8) << single.err;
        EXPECT_NE(single.out.find("FAIL7.LST"), std::string::npos) << mode.toStdString();
        for (const QString& threads : {QStringLiteral("2"), QStringLiteral("8")}) {
            const Outcome parallel = runQenSuche({mode, "-j", threads, "PRINT", "lst"}, tree.root(), failingReads);
            EXPECT_EQ(parallel.status, 2);
            EXPECT_EQ(parallel.err, single.err) << mode.toStdString() << " -j " << threads.toStdString();
            if (mode == QStringLiteral("--json")) // but for the times taken
                EXPECT_EQ(std::count(parallel.out.begin(), parallel.out.end(), '\n'),
                          std::count(single.out.begin(), single.out.end(), '\n'));
            else
                EXPECT_EQ(parallel.out, single.out) << "-j " << threads.toStdString();
        }
    }
}

// A FIFO or a device named as a place is named on standard error, status
// 2, and never opened: what a writer put into the FIFO is still there; the
// places after it are searched.
TEST(QenSuchePlaces, AFifoOrADeviceIsNamedAndNeverOpened)
{
    TempTree tree;
    tree.file("A.LST", "10 PRINT\r\n");
    ASSERT_EQ(::mkfifo(tree.path("F.LST").c_str(), 0600), 0);
    const int fifo = ::open(tree.path("F.LST").c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(fifo, 0);
    ASSERT_EQ(::write(fifo, "10 PRINT\r\n", 10), 10);
    for (const QStringList& arguments :
         {QStringList{"PRINT", "F.LST", "A.LST"}, QStringList{"-r", "PRINT", "F.LST", "A.LST"},
          QStringList{"-n", "PRINT", "F.LST", "A.LST"}}) {
        const Outcome outcome = runQenSuche(arguments, tree.root());
        EXPECT_EQ(outcome.status, 2) << arguments.join(' ').toStdString();
        EXPECT_EQ(outcome.err, "qen-suche: F.LST: weder Verzeichnis noch Listing (keine reguläre Datei)\n");
        EXPECT_NE(outcome.out.find("A.LST"), std::string::npos) << outcome.out;
    }
    char kept[16] = {};
    EXPECT_EQ(::read(fifo, kept, sizeof kept), 10);
    ::close(fifo);
    const Outcome device = runQenSuche({"PRINT", "/dev/null"}, tree.root());
    EXPECT_EQ(device.status, 2);
    EXPECT_EQ(device.err, "qen-suche: /dev/null: weder Verzeichnis noch Listing (keine reguläre Datei)\n");
}

// Under a tight limit of descriptors every listing of a deep tree is found,
// those the process holds already (inherited ones too) counted: a limit of
// 8 is enough. Each level's directory comes before its listing, so the
// listings are searched on the way back up, each level opened again.
TEST(QenSucheLimits, EveryListingOfADeepTreeUnderATightLimitOfDescriptors)
{
    TempTree tree;
    constexpr int levels = 1000;
    tree.directory("lst");
    test::makeDeepTree(tree.path("lst"), levels, 3);
    const std::string program = test::shellQuoted(QEN_SUCHE_PROGRAM);
    // Only standard input, output and error are inherited, but for the 12
    // opened on purpose.
    const std::string onlyThree =
        "for fd in /proc/$$/fd/*; do n=${fd##*/}; [ \"$n\" -gt 2 ] && eval \"exec $n>&-\"; done; ";
    const std::string inherited = "exec 3</dev/null 4</dev/null 5</dev/null 6</dev/null 7</dev/null 8</dev/null "
                                  "9</dev/null 10</dev/null 11</dev/null 12</dev/null 13</dev/null 14</dev/null; ";
    // A sanitizer's checks open descriptors of their own (a pipe to probe
    // memory), which a limit of 8 leaves none of.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    const std::string floor = "ulimit -n 16; ";
#else
    const std::string floor = "ulimit -n 8; ";
#endif
    for (const std::string& setting :
         {floor, std::string("ulimit -n 12; "), std::string("ulimit -n 20; "), "ulimit -n 24; " + inherited}) {
        for (const char* threads : {"1", "4"}) {
            const Outcome outcome = test::runShell(
                onlyThree + setting + "exec " + program + " -rc -j " + threads + " PRINT lst", tree.root());
            EXPECT_EQ(outcome.status, 0) << setting << threads << outcome.err;
            EXPECT_EQ(outcome.out, "Gefunden: " + std::to_string(levels) + "\n") << setting << threads;
            EXPECT_EQ(outcome.err, "") << setting << threads;
        }
    }
    const Outcome lines = test::runShell(onlyThree + "ulimit -n 12; exec " + program + " -rn -j 4 PRINT lst",
                                         tree.root());
    EXPECT_EQ(lines.status, 0) << lines.err;
    EXPECT_EQ(std::count(lines.out.begin(), lines.out.end(), '\n'), levels);
    test::removeEverythingBelow(tree.path("lst"));
}

// When the process has no descriptor free for a moment (every third open
// in a directory fails with EMFILE), the search lets go of what it keeps
// open, waits and opens again: nothing is lost, nothing is reported.
TEST(QenSucheLimits, AnOpenThatFindsNoDescriptorFreeIsTriedAgain)
{
    TempTree tree;
    constexpr int levels = 300;
    tree.directory("lst/deep");
    test::makeDeepTree(tree.path("lst/deep"), levels, 3);
    for (int n = 0; n < 50; ++n)
        tree.file("lst/W" + std::to_string(n) + ".LST", "10 PRINT\r\n");
    const QStringList failingOpens = {QStringLiteral("LD_PRELOAD=" QEN_FAILING_LISTINGS_LIBRARY),
                                      QStringLiteral("QEN_OPENS_FAIL_EVERY=3")};
    for (const char* threads : {"1", "4"}) {
        const Outcome walked = runQenSuche({"-rc", "-j", threads, "PRINT", "lst"}, tree.root(), failingOpens);
        EXPECT_EQ(walked.status, 0) << walked.err;
        EXPECT_EQ(walked.out, "Gefunden: " + std::to_string(levels + 50) + "\n") << threads;
        const Outcome lines = runQenSuche({"-rn", "-j", threads, "PRINT", "lst"}, tree.root(), failingOpens);
        EXPECT_EQ(lines.status, 0) << lines.err;
        EXPECT_EQ(std::count(lines.out.begin(), lines.out.end(), '\n'), levels + 50) << threads;
        const Outcome flat = runQenSuche({"-c", "-j", threads, "PRINT", "lst"}, tree.root(), failingOpens);
        EXPECT_EQ(flat.status, 0) << flat.err;
        EXPECT_EQ(flat.out, "Gefunden: 50\n") << threads;
    }
    test::removeEverythingBelow(tree.path("lst/deep"));
}

// Threads cost a bounded amount of memory each: under a limit of address
// space that -j 1 searches in, a thread on every processor (and more) finds
// and shows the same.
TEST(QenSucheMemory, EveryNumberOfThreadsSearchesUnderALimitOfAddressSpace)
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "a sanitizer reserves more address space than the limit";
#endif
    TempTree tree;
    std::string listing;
    for (int line = 0; line < 30; ++line)
        listing += std::to_string(10 * line) + " PRINT " + std::to_string(line) + "\r\n";
    for (int d = 0; d < 40; ++d)
        for (int f = 0; f < 100; ++f)
            tree.file("lst/D" + std::to_string(d) + "/F" + std::to_string(f) + ".LST", listing);
    const std::string program = test::shellQuoted(QEN_SUCHE_PROGRAM);
    const auto limited = [&](const std::string& arguments) {
        return test::runShell("ulimit -v 65536; exec " + program + " " + arguments + " PRINT lst", tree.root());
    };
    const Outcome single = limited("-rn -j 1");
    ASSERT_EQ(single.status, 0) << single.err;
    ASSERT_EQ(std::count(single.out.begin(), single.out.end(), '\n'), 120000);
    for (const char* threads : {"4", "15", "32"}) {
        const Outcome parallel = limited(std::string("-rn -j ") + threads);
        EXPECT_EQ(parallel.status, 0) << threads << parallel.err;
        EXPECT_TRUE(parallel.out == single.out) << threads << " threads";
        EXPECT_EQ(limited(std::string("-rc -j ") + threads).out, "Gefunden: 4000\n") << threads;
    }
}

// DIRECTORY is opened as given and resolved by the kernel: "link/.." is the
// parent of the link's target. Printed paths start with the directory as
// `cd DIRECTORY && pwd -P` names it.
TEST(QenSucheDirectory, IsWhatTheKernelMakesOfIt)
{
    TempTree tree;
    tree.file("real/deep/target/T.LST", "10 PRINT\r\n");
    tree.file("real/deep/D.LST", "10 PRINT\r\n");
    tree.file("lst/L.LST", "10 PRINT\r\n");
    tree.symlink("lst/link", tree.path("real/deep/target"));
    const std::string deep = tree.path("real/deep");
    EXPECT_EQ(runQenSuche({"-r", "PRINT", "lst/link/.."}, tree.root()).out,
              lines({deep + "/D.LST", deep + "/target/T.LST"}));
    EXPECT_EQ(runQenSuche({"PRINT", "lst/link/.."}, tree.root()).out, lines({"lst/link/../D.LST"}));
    EXPECT_EQ(runQenSuche({"-r", "PRINT", "link"}, tree.path("lst")).out, lines({deep + "/target/T.LST"}));
    EXPECT_EQ(runQenSuche({"-r", "PRINT", "lst/./link/../../lst"}, tree.root()).status, 2);
}

// A working directory without a name is never replaced by another one.
TEST(QenSucheDirectory, ARemovedWorkingDirectoryIsAnError)
{
    TempTree tree;
    tree.directory("gone");
    for (const QString& mode : {QStringLiteral("-r"), QStringLiteral("-c")}) {
        const Outcome outcome = test::runShell("cd gone && rmdir ../gone && exec " +
                                                   test::shellQuoted(QEN_SUCHE_PROGRAM) + " " + mode.toStdString() +
                                                   " PRINT",
                                               tree.root());
        EXPECT_EQ(outcome.status, 2) << mode.toStdString();
        EXPECT_EQ(outcome.out, "") << mode.toStdString();
        EXPECT_EQ(outcome.err, "qen-suche: Verzeichnis ist entfernt worden: .\n");
        tree.directory("gone");
    }
}

// A working directory whose path is longer than the kernel names, below a
// directory its user may enter but not read (so that the C library cannot
// find the names one by one either), has no name: status 2, and no search.
TEST(QenSucheDirectory, AWorkingDirectoryWithoutAPathIsAnError)
{
    TempTree tree;
    const std::string program = test::reachableCopy(tree, QEN_SUCHE_PROGRAM);
    const std::string name(200, 'n');
    const Outcome made = test::runShell("mkdir top && cd top && for i in $(seq 25); do mkdir " + name + " && cd " +
                                            name + " || exit 1; done && printf '10 PRINT\\r\\n' >X.LST",
                                        tree.root());
    ASSERT_EQ(made.status, 0) << made.err;
    ::chmod(tree.path("top").c_str(), test::enterableNotListable);
    const Outcome outcome =
        test::runShell("exec " + test::unprivilegedShellPrefix() + "bash -c 'cd top && for i in $(seq 25); do cd " +
                           name + " 2>/dev/null || exit 9; done; exec \"$0\" -r PRINT' " + test::shellQuoted(program),
                       tree.root());
    ::chmod(tree.path("top").c_str(), 0755);
    EXPECT_EQ(outcome.status, 2) << outcome.err;
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err, "qen-suche: Pfad des Verzeichnisses ist zu lang: .\n");
    test::runShell("rm -rf top", tree.root());
}

// Listing a directory needs the read permission, entering it (and so
// opening what it holds) the search permission.
TEST(QenSucheDirectory, ADirectoryThatCanBeListedButNotEnteredIsAnError)
{
    TempTree tree;
    const std::string program = test::reachableCopy(tree, QEN_SUCHE_PROGRAM);
    tree.file("shut/S.LST", "10 PRINT\r\n");
    tree.file("open/O.LST", "10 PRINT\r\n");
    ::chmod(tree.path("shut").c_str(), test::listableNotEnterable);
    for (const QStringList& arguments : {QStringList{"-r", "PRINT", "shut"}, QStringList{"PRINT", "shut"}}) {
        const Outcome outcome = runQenSucheUnprivileged(program, arguments, tree.root());
        EXPECT_EQ(outcome.status, 2) << arguments.join(' ').toStdString();
        EXPECT_EQ(outcome.out, "");
        EXPECT_EQ(outcome.err, "qen-suche: Verzeichnis kann nicht betreten werden: shut\n");
    }
    EXPECT_EQ(runQenSucheUnprivileged(program, {"PRINT", "open"}, tree.root()).out, lines({"open/O.LST"}));
    ::chmod(tree.path("shut").c_str(), 0755);
}

// qen-suche runs where no Qt library is installed.
TEST(QenSucheProgram, LinksNoQtLibrary)
{
    const Outcome linked = test::runProgram("/usr/bin/ldd", {QEN_SUCHE_PROGRAM}, ".");
    ASSERT_EQ(linked.status, 0) << linked.err;
    EXPECT_NE(linked.out.find("libc.so"), std::string::npos) << linked.out;
    EXPECT_EQ(linked.out.find("libQt"), std::string::npos) << linked.out;
}

// What qen-suche writes is the same byte for byte for every number of
// threads: the hits in the result list's order, equal ones (names that differ
// in letter case only) in the order of the walk on one thread, and the
// messages about what could not be read in that order too.
TEST(QenSucheThreads, EveryNumberOfThreadsWritesTheSame)
{
    TempTree tree;
    const std::string program = test::reachableCopy(tree, QEN_SUCHE_PROGRAM);
    for (int d = 0; d < 6; ++d) {
        for (const char* twin : {"x", "X"}) {
            const std::string directory = "lst/" + std::string(twin) + std::to_string(d) + "/";
            for (int f = 0; f < 30; ++f)
                tree.file(directory + (f % 2 ? "a" : "A") + std::to_string(f) + ".LST",
                          f % 4 ? "10 PRINT\r\n" : "10 CLS\r\n");
            tree.file(directory + "shut/S.LST", "10 PRINT\r\n");
            ::chmod(tree.path(directory + "shut").c_str(), 0);
        }
    }
    if (std::filesystem::exists("/proc/self/mem"))
        tree.symlink("lst/x0/BAD.LST", "/proc/self/mem");
    for (const QString& mode : {QStringLiteral("-r"), QStringLiteral("-ri")}) {
        const Outcome single = runQenSucheUnprivileged(program, {mode, "-j", "1", "PRINT", "lst"}, tree.root());
        EXPECT_EQ(single.status, 2) << single.err;
        EXPECT_GT(std::count(single.out.begin(), single.out.end(), '\n'), 100) << mode.toStdString();
        EXPECT_GE(std::count(single.err.begin(), single.err.end(), '\n'), 12) << single.err;
        for (const QString& threads : {QStringLiteral("2"), QStringLiteral("7")}) {
            const Outcome parallel = runQenSucheUnprivileged(program, {mode, "-j", threads, "PRINT", "lst"},
                                                             tree.root());
            EXPECT_EQ(parallel.status, single.status);
            EXPECT_EQ(parallel.out, single.out) << threads.toStdString();
            EXPECT_EQ(parallel.err, single.err) << threads.toStdString();
        }
        EXPECT_EQ(runQenSucheUnprivileged(program, {mode, "PRINT", "lst"}, tree.root()).out, single.out);
    }
    for (int d = 0; d < 6; ++d)
        for (const char* twin : {"x", "X"})
            ::chmod(tree.path("lst/" + std::string(twin) + std::to_string(d) + "/shut").c_str(), 0755);
}

// A directory whose listing fails part of the way (an I/O error after 100
// entries) is named with its errno and the status is 2, flat or walked;
// what it did list is searched.
TEST(QenSucheUnreadableDirectory, AListingThatFailsPartOfTheWayIsNamed)
{
    TempTree tree;
    for (int n = 0; n < 150; ++n)
        tree.file("lst/L" + std::to_string(n) + ".LST", "10 PRINT\r\n");
    const QStringList failing = {QStringLiteral("LD_PRELOAD=" QEN_FAILING_LISTINGS_LIBRARY)};
    // Named as the place was given, or by its absolute path with -r.
    for (const QString& mode : {QStringLiteral("-c"), QStringLiteral("-cr")}) {
        const std::string message = "qen-suche: " + (mode == "-c" ? std::string("lst") : tree.path("lst")) +
                                    ": Eingabe-/Ausgabefehler\n";
        const Outcome outcome = runQenSuche({mode, "PRINT", "lst"}, tree.root(), failing);
        EXPECT_EQ(outcome.status, 2) << mode.toStdString();
        EXPECT_EQ(outcome.err, message) << mode.toStdString();
        EXPECT_EQ(outcome.out, "Gefunden: 100\n") << mode.toStdString();
    }
    EXPECT_EQ(runQenSuche({"-c", "PRINT", "lst"}, tree.root()).out, "Gefunden: 150\n");
}

// A directory larger than one batch of the listing whose listing fails
// after more than one batch: what was handed out before the failure is
// searched, and the failure is named once, on every number of threads.
TEST(QenSucheUnreadableDirectory, ALargeListingThatFailsAfterItsFirstBatchesIsNamed)
{
    TempTree tree;
    for (int n = 0; n < 2600; ++n)
        tree.file("lst/L" + std::to_string(n) + ".LST", "10 PRINT\r\n");
    const QStringList failing = {QStringLiteral("LD_PRELOAD=" QEN_FAILING_LISTINGS_LIBRARY),
                                 QStringLiteral("QEN_DIRECTORY_FAILS_AFTER=2100")};
    const std::string message = "qen-suche: " + tree.path("lst") + ": Eingabe-/Ausgabefehler\n";
    for (const QString& threads : {QStringLiteral("1"), QStringLiteral("6")}) {
        const Outcome outcome = runQenSuche({"-cr", "-j", threads, "PRINT", "lst"}, tree.root(), failing);
        EXPECT_EQ(outcome.status, 2) << threads.toStdString();
        EXPECT_EQ(outcome.err, message) << threads.toStdString();
        EXPECT_EQ(outcome.out, "Gefunden: 2100\n") << threads.toStdString();
    }
}

// The threaded search over and over on a tree where a third of the
// directories cannot be read (run by a user whom permissions deny): the
// same output and messages every time, whatever the number of threads.
TEST(QenSucheThreads, RepeatedSearchesOfATreeWithUnreadableDirectoriesWriteTheSame)
{
    if (::geteuid() == 0 && ::access("/usr/bin/setpriv", X_OK) != 0)
        GTEST_SKIP() << "root without setpriv: no user whom permissions deny";
    TempTree tree;
    const std::string program = test::reachableCopy(tree, QEN_SUCHE_PROGRAM);
    std::vector<std::string> locked;
    for (int d = 0; d < 45; ++d) {
        const std::string directory = "lst/" + std::string(d % 2 ? "p" : "P") + std::to_string(d % 15) + "/" +
                                      (d % 5 == 0 ? "tief/" : "") + "D" + std::to_string(d) + "/";
        for (int f = 0; f < 12; ++f)
            tree.file(directory + "F" + std::to_string(f) + (f % 2 ? ".LST" : ".lst"),
                      f % 3 ? "10 PRINT\r\n" : "10 CLS\r\n");
        if (d % 3 == 0)
            locked.push_back(tree.path(directory));
    }
    for (const std::string& directory : locked)
        ::chmod(directory.c_str(), 0);
    const Outcome single = runQenSucheUnprivileged(program, {"-r", "-j", "1", "PRINT", "lst"}, tree.root());
    EXPECT_EQ(single.status, 2) << single.err;
    EXPECT_EQ(std::count(single.err.begin(), single.err.end(), '\n'), static_cast<long>(locked.size())) << single.err;
    for (int round = 0; round < 40; ++round) {
        const QString threads = QString::number(2 + round % 14);
        const Outcome parallel = runQenSucheUnprivileged(program, {"-r", "-j", threads, "PRINT", "lst"}, tree.root());
        ASSERT_EQ(parallel.status, 2) << parallel.err;
        ASSERT_EQ(parallel.out, single.out) << threads.toStdString() << " threads, round " << round;
        ASSERT_EQ(parallel.err, single.err) << threads.toStdString() << " threads, round " << round;
    }
    for (const std::string& directory : locked)
        ::chmod(directory.c_str(), 0755);
}

// However deep the tree, every listing is found under the usual limit of
// 1024 descriptors, on one thread or several.
TEST(QenSucheDepth, EveryListingOfAThirteenThousandLevelTreeIsFoundUnderTheUsualDescriptorLimit)
{
    TempTree tree;
    test::makeDeepTree(tree.path(""), 13000, 2);
    for (const char* threads : {"1", "4"}) {
        const Outcome outcome = test::runShell(std::string("ulimit -n 1024 && exec ") +
                                                   test::shellQuoted(QEN_SUCHE_PROGRAM) + " -c -r -j " + threads +
                                                   " PRINT .",
                                               tree.root());
        EXPECT_EQ(outcome.status, 0) << outcome.err;
        EXPECT_EQ(outcome.out, "Gefunden: 13000\n") << threads << " threads";
    }
    test::removeEverythingBelow(tree.root());
}

// Under a low limit of descriptors (soft and hard) the search keeps fewer
// directories open and takes fewer threads, and finds every listing.
TEST(QenSucheDepth, EveryListingIsFoundUnderALowDescriptorLimitWhateverTheThreads)
{
    TempTree tree;
    const std::string listing = std::string(100000, 'x') + "\r\n10 PRINT\r\n";
    for (int d = 0; d < 300; ++d)
        tree.file("lst/D" + std::to_string(d) + "/L.LST", listing);
    for (const char* threads : {"1", "8", "15"}) {
        const Outcome outcome = test::runShell(std::string("ulimit -n 48 && exec ") +
                                                   test::shellQuoted(QEN_SUCHE_PROGRAM) + " -c -r -j " + threads +
                                                   " PRINT lst",
                                               tree.root());
        EXPECT_EQ(outcome.status, 0) << outcome.err;
        EXPECT_EQ(outcome.out, "Gefunden: 300\n") << threads << " threads";
    }
}

// A run that meets a limit of memory ends with a message and status 2,
// never by an abort: from a limit too low to hold what the search needs to
// one that holds it, each run either finds everything or says so. The
// sanitizers reserve more address space than any such limit leaves.
TEST(QenSucheMemory, RunningOutOfMemoryIsAMessageAndStatusTwo)
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "a sanitizer build cannot run under a limit of address space";
#endif
    TempTree tree;
    const std::string prefix(230, 'n');
    for (int n = 0; n < 20000; ++n)
        tree.file("lst/sub/" + prefix + std::to_string(n) + ".LST", "10 PRINT\r\n");
    int failed = 0;
    int found = 0;
    for (const int kilobytes : {6000, 8000, 10000, 12000, 16000, 20000, 24000, 32000, 48000, 64000, 128000}) {
        // Below some limit the loader cannot map the program and its
        // libraries at all: nothing of the program runs there.
        const std::string limit = "ulimit -v " + std::to_string(kilobytes) + " && ";
        if (test::runShell(limit + test::shellQuoted(QEN_SUCHE_PROGRAM) + " --version", tree.root()).status == 127)
            continue;
        // Two threads, so that the limits that hold the search are the same
        // on every machine.
        for (const char* mode : {"-j 2 -c", "-j 2 -c -r", "-j 2 -n -r"}) {
            const Outcome outcome = test::runShell("ulimit -v " + std::to_string(kilobytes) + " && " +
                                                       test::shellQuoted(QEN_SUCHE_PROGRAM) + " " + mode +
                                                       " PRINT lst" + (std::string(mode) == "-j 2 -c" ? "/sub" : "") +
                                                       " | tail -c 20; exit ${PIPESTATUS[0]}",
                                                   tree.root());
            const std::string call = mode + std::string(" under ") + std::to_string(kilobytes) + " KiB";
            if (outcome.err.empty()) {
                EXPECT_EQ(outcome.status, 0) << call;
                // The last line in result order is that of ...9999.LST, whose
                // last 20 bytes tail keeps.
                EXPECT_TRUE(outcome.out == "Gefunden: 20000\n" || outcome.out == "9999.LST:1:10 PRINT\n")
                    << call << ": " << outcome.out;
                ++found;
            } else {
                // Or a directory that the system had no memory to list.
                const bool said = outcome.err == "qen-suche: zu wenig Speicher\n" ||
                                  outcome.err.find(": Nicht genügend Hauptspeicher verfügbar\n") != std::string::npos;
                EXPECT_TRUE(said) << call << ": " << outcome.err;
                EXPECT_EQ(outcome.status, 2) << call;
                ++failed;
            }
        }
    }
    EXPECT_GT(failed, 0);
    EXPECT_GT(found, 0);
}

// A system that gives no more threads gets a search on the threads it gives.
TEST(QenSucheThreads, SearchesOnWhatThreadsTheSystemGives)
{
    TempTree tree;
    const std::string program = test::reachableCopy(tree, QEN_SUCHE_PROGRAM);
    tree.file("lst/sub/A.LST", "10 PRINT\r\n");
    // LeakSanitizer's check at exit needs a thread of its own, which this
    // limit refuses; a sanitizer build skips only that check here.
    // clang-format off
    const Outcome outcome = test::runShell(
        "exec " + test::unprivilegedShellPrefix() + "bash -c 'ulimit -u 1; "
        "export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0; exec \"$0\" -r -j 8 PRINT lst' " +
            test::shellQuoted(program),
        tree.root());
    // clang-format on
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(outcome.out, lines({tree.path("lst/sub/A.LST")}));
}

} // namespace
} // namespace qen
