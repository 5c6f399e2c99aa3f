/*
 * Runs qen-suche as a separate process and compares, mostly byte for byte, what reaches its output
 * and its error stream. The tests cover matching lines, colours, escaping on a terminal, names
 * ended by NUL, unreadable places, very deep paths, terms outside Windows-1252 and writes that
 * fail. Each test builds its own temporary tree first, partly in a fixture's SetUp. Most then
 * start the program directly; those that need a terminal, a redirection or another user go through
 * a shell, where words have to be quoted.
 */
#include "tests/support/program_run.h"
#include "tests/support/qen_suche_run.h"
#include "tests/support/temp_tree.h"
#include "tests/support/unprivileged.h"
#include "tests/support/value_lists.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>

namespace qen {
namespace {

using test::ProgramOutcome;
using test::runQenSuche;
using test::shellQuoted;
using test::TempTree;
using test::xs;

// The path comes from the build as a macro. It is needed where the command line is put together
// for a shell or the program is copied.
const std::string program = QEN_SUCHE_PROGRAM;

class QenSucheLines : public ::testing::Test {
protected:
    void SetUp() override
    {
        tree.file("lst/A.LST", "10 PRINT \"Hallo\"\r\n20 GOSUB 100\r\n30 print x\r\n");
        // clang-format off
        tree.file("lst/W.LST", "10 PRINT \"Gr\xF6\xDF" "e \x80\"\r\n");
        // The literal is split before e, which is a hex digit and would otherwise be taken into
        // the escape \x9F.
        tree.file("lst/U.LST", "10 PRINT \"Gr\xC3\xB6\xC3\x9F" "e\"\r\n");
        // clang-format on
        tree.file("lst/L.LST", "10 REM\r\n" + xs(258) + "PRINT y\r\n" + xs(261) + "PRINT\r\n");
        // The length is given because the text holds a NUL, at which a plain C string would end: 8
        // bytes of "10 PRINT", the NUL, X, CR and LF make 12.
        tree.file("lst/N.LST", std::string("10 PRINT\0X\r\n", 12));
        tree.file("lst/sub/S.LST", "10 GOSUB 20\n20 RETURN\n");
        dir = tree.path("lst");
    }

    TempTree tree;
    std::string dir;
};

TEST_F(QenSucheLines, EachLineThatHoldsTheTermAsNameNumberText)
{
    // With -r the expected names start with the directory; without it they are relative and
    // nothing from lst/sub appears.
    const std::string p = dir + "/";
    // Built as a string of length one so that joining keeps the NUL; within a literal it would end
    // the expected text early.
    const std::string nul(1, '\0');
    struct Case {
        QStringList arguments;
        int status;
        std::string out;
    };
    // clang-format off
    const std::vector<Case> cases = {
        // Windows-1252 lines become UTF-8, UTF-8 lines stay as they are.
        {{"-n", "PRINT"}, 0,
         "A.LST:1:10 PRINT \"Hallo\"\n"
         "L.LST:5:PRINT\n"
         "N.LST:1:10 PRINT" + nul + "X\n"
         "U.LST:1:10 PRINT \"Gr\xC3\xB6\xC3\x9F" "e\"\n"
         "W.LST:1:10 PRINT \"Gr\xC3\xB6\xC3\x9F" "e \xE2\x82\xAC\"\n"},
        {{"-n", "-i", "print"}, 0,
         "A.LST:1:10 PRINT \"Hallo\"\n"
         "A.LST:3:30 print x\n"
         "L.LST:5:PRINT\n"
         "N.LST:1:10 PRINT" + nul + "X\n"
         "U.LST:1:10 PRINT \"Gr\xC3\xB6\xC3\x9F" "e\"\n"
         "W.LST:1:10 PRINT \"Gr\xC3\xB6\xC3\x9F" "e \xE2\x82\xAC\"\n"},
        // A term is found where it stands as a line is read: U.LST is UTF-8.
        {{"--lines", "-i", "gr\xC3\xB6\xC3\x9F" "e"}, 0,
         "U.LST:1:10 PRINT \"Gr\xC3\xB6\xC3\x9F" "e\"\n"
         "W.LST:1:10 PRINT \"Gr\xC3\xB6\xC3\x9F" "e \xE2\x82\xAC\"\n"},
        {{"-n", "PRI"}, 0,
         "A.LST:1:10 PRINT \"Hallo\"\n"
         "L.LST:2:" + xs(258) + "PRI\n"
         "L.LST:5:PRINT\n"
         "N.LST:1:10 PRINT" + nul + "X\n"
         "U.LST:1:10 PRINT \"Gr\xC3\xB6\xC3\x9F" "e\"\n"
         "W.LST:1:10 PRINT \"Gr\xC3\xB6\xC3\x9F" "e \xE2\x82\xAC\"\n"},
        {{"-n", "NT y"}, 0, "L.LST:3:NT y\n"},
        {{"-n", "PRINT y"}, 1, ""},
        {{"-nr", "GOSUB"}, 0, p + "A.LST:2:20 GOSUB 100\n" + p + "sub/S.LST:1:10 GOSUB 20\n"},
        {{"-n", "GOTO"}, 1, ""},
    };
    // clang-format on
    // The lines are gathered where the listings are scanned: on one thread
    // or on several, the output is the same.
    for (const auto& c : cases) {
        for (const QString threads : {"-j1", "-j4"}) {
            // The thread option goes in front of the case's own arguments, and the expected output
            // is the same for both, so the order of the listings may not depend on which thread
            // finishes first.
            const ProgramOutcome outcome = runQenSuche(QStringList{threads} + c.arguments, dir);
            const std::string call = threads.toStdString() + " " + c.arguments.join(' ').toStdString();
            EXPECT_EQ(outcome.status, c.status) << call << "\n" << outcome.err;
            EXPECT_EQ(outcome.out, c.out) << call;
            EXPECT_EQ(outcome.err, "") << call;
        }
    }
}

TEST_F(QenSucheLines, CountingAndLinesDoNotGoTogether)
{
    const ProgramOutcome outcome = runQenSuche({"-c", "-n", "PRINT"}, dir);
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(outcome.out, "");
    // rfind with position 0 only tries the start of the text, so this checks how the message
    // begins and leaves its rest open.
    EXPECT_EQ(outcome.err.rfind("qen-suche: -c und -n", 0), 0u) << outcome.err;
}

// Runs qen-suche on a terminal (script gives it one) and returns what the
// terminal got.
std::string onTerminal(const std::string& arguments, const std::string& directory, const QStringList& environment)
{
    // The command is quoted twice: the inner quoting protects the program's path in the shell that
    // script starts, the outer one makes the whole command a single argument of -c. With -e script
    // passes on the program's status, and /dev/null takes the transcript it would otherwise write
    // to a file.
    const ProgramOutcome outcome = test::runShell(
        "script -qec " + shellQuoted(shellQuoted(program) + " " + arguments) + " /dev/null", directory, environment);
    EXPECT_EQ(outcome.status, 0) << arguments << "\n" << outcome.err;
    // A terminal usually turns LF into CR LF, so callers look for pieces in this text instead of
    // comparing it whole.
    return outcome.out;
}

TEST_F(QenSucheLines, ColoursOnlyWhenAskedForOrOnATerminal)
{
    // Name, separator, line number and occurrence each have their own colour and are each reset
    // with \x1b[0m, so the text between them stays uncoloured. An explicit --color=always yields
    // exactly this even with NO_COLOR=1.
    const std::string colouredLine = "\x1b[35mA.LST\x1b[0m\x1b[36m:\x1b[0m\x1b[32m2\x1b[0m\x1b[36m:\x1b[0m"
                                     "20 \x1b[1;31mGOSUB\x1b[0m 100\n";
    const std::string plainLine = "A.LST:2:20 GOSUB 100\n";
    struct Case {
        QStringList arguments;
        QStringList environment;
        std::string out;
    };
    // clang-format off
    const std::vector<Case> cases = {
        {{"--color=always", "-n", "GOSUB"}, {"NO_COLOR"}, colouredLine},
        {{"--color=always", "-n", "GOSUB"}, {"NO_COLOR=1"}, colouredLine},
        {{"--colour=always", "GOSUB"}, {}, "\x1b[35mA.LST\x1b[0m\n"},
        {{"--color=always", "-ni", "gosub"}, {}, colouredLine},
        // A mark is around the characters of the occurrence, in either
        // reading.
        {{"--color=always", "-n", "\xC3\xB6"}, {},
         "\x1b[35mU.LST\x1b[0m\x1b[36m:\x1b[0m\x1b[32m1\x1b[0m\x1b[36m:\x1b[0m"
         "10 PRINT \"Gr\x1b[1;31m\xC3\xB6\x1b[0m\xC3\x9F" "e\"\n"
         "\x1b[35mW.LST\x1b[0m\x1b[36m:\x1b[0m\x1b[32m1\x1b[0m\x1b[36m:\x1b[0m"
         "10 PRINT \"Gr\x1b[1;31m\xC3\xB6\x1b[0m\xC3\x9F" "e \xE2\x82\xAC\"\n"},
        {{"--color=never", "-n", "GOSUB"}, {}, plainLine},
        {{"--color=auto", "-n", "GOSUB"}, {"NO_COLOR"}, plainLine},
        {{"--color", "-n", "GOSUB"}, {"NO_COLOR"}, plainLine},
        {{"-n", "GOSUB"}, {"NO_COLOR"}, plainLine},
    };
    // clang-format on
    for (const auto& c : cases) {
        // The output is captured here, not shown on a terminal, so auto, a bare --color and no
        // option at all have to give the plain line although NO_COLOR has no value.
        const ProgramOutcome outcome = runQenSuche(c.arguments, dir, c.environment);
        EXPECT_EQ(outcome.status, 0) << c.arguments.join(' ').toStdString();
        EXPECT_EQ(outcome.out, c.out) << c.arguments.join(' ').toStdString();
    }
    EXPECT_EQ(runQenSuche({"--color=bunt", "GOSUB"}, dir).status, 2);
    // Each occurrence in a line gets its own mark: in "10 GOSUB 20" both zeros are marked, the one
    // in the line number of the BASIC text included.
    EXPECT_EQ(runQenSuche({"--color=always", "-n", "0"}, tree.path("lst/sub")).out,
              "\x1b[35mS.LST\x1b[0m\x1b[36m:\x1b[0m\x1b[32m1\x1b[0m\x1b[36m:\x1b[0m"
              "1\x1b[1;31m0\x1b[0m GOSUB 2\x1b[1;31m0\x1b[0m\n"
              "\x1b[35mS.LST\x1b[0m\x1b[36m:\x1b[0m\x1b[32m2\x1b[0m\x1b[36m:\x1b[0m"
              "2\x1b[1;31m0\x1b[0m RETURN\n");

    // The skip comes only now, so the checks above still run on a machine without script.
    if (::access("/usr/bin/script", X_OK) != 0)
        GTEST_SKIP() << "script (util-linux) is missing: no terminal to test colours on";
    // The one terminal run that has to show colour. The three after it each change one thing,
    // NO_COLOR=1, TERM=dumb or --color=never, and each alone has to switch the colours off.
    EXPECT_NE(onTerminal("-n GOSUB", dir, {"NO_COLOR", "TERM=xterm"}).find("\x1b[1;31mGOSUB"), std::string::npos);
    EXPECT_EQ(onTerminal("-n GOSUB", dir, {"NO_COLOR=1", "TERM=xterm"}).find('\x1b'), std::string::npos);
    EXPECT_EQ(onTerminal("-n GOSUB", dir, {"NO_COLOR", "TERM=dumb"}).find('\x1b'), std::string::npos);
    EXPECT_EQ(onTerminal("--color=never -n GOSUB", dir, {"NO_COLOR", "TERM=xterm"}).find('\x1b'), std::string::npos);
}

TEST(QenSucheTerminal, BytesOfListingsAndNamesNeverReachATerminalRaw)
{
    if (::access("/usr/bin/script", X_OK) != 0)
        GTEST_SKIP() << "script (util-linux) is missing: no terminal to test on";
    TempTree tree;
    // Sent raw, the first sequence would clear the screen and the second would turn the text red;
    // the name of the other listing begins with one that inverts colours.
    tree.file("A.LST", "10 PRINT \"\x1b[2J\"\r\n20 PRINT \"\x1b[31m\"\r\n");
    tree.file("\x1b[7mB.LST", "10 PRINT\r\n");
    // NO_COLOR=1 keeps the program's own colours out, so an escape byte found in this output could
    // only come from a listing or a name.
    const std::string shown = onTerminal("-n PRINT", tree.root(), {"NO_COLOR=1", "TERM=xterm"});
    EXPECT_EQ(shown.find('\x1b'), std::string::npos) << shown;
    // The doubled backslash stands for four visible characters, \x1b, which are expected in place
    // of the single escape byte.
    EXPECT_NE(shown.find("A.LST:1:10 PRINT \"\\x1b[2J\""), std::string::npos) << shown;
    EXPECT_NE(shown.find("\\x1b[7mB.LST:1:10 PRINT"), std::string::npos) << shown;
    // The colours are the program's own; what the listing holds is text.
    const std::string coloured = onTerminal("--color=always -n 31m", tree.root(), {"TERM=xterm"});
    EXPECT_NE(coloured.find("\\x1b[\x1b[1;31m31m\x1b[0m"), std::string::npos) << coloured;
    // To a pipe the bytes are as they are.
    EXPECT_EQ(runQenSuche({"-n", "2J"}, tree.root()).out, "A.LST:1:10 PRINT \"\x1b[2J\"\n");
    // The escape byte, 0x1B, sorts before 'A', 0x41, so B.LST comes first here.
    EXPECT_EQ(runQenSuche({"PRINT"}, tree.root()).out, "\x1b[7mB.LST\nA.LST\n");
}

TEST(QenSucheNull, ANulEndsEachNameThatMayHoldALineFeed)
{
    TempTree tree;
    tree.file("A\nB.LST", "10 PRINT\r\n20 PRINT X\r\n");
    tree.file("C.LST", "10 PRINT\r\n");
    const std::string nul(1, '\0');
    // The NUL replaces the line feed after a name. With -n, as in the next check, it replaces only
    // the colon after the name, and the line still ends with a line feed. A count holds no name,
    // so -0 leaves it unchanged.
    EXPECT_EQ(runQenSuche({"-0", "PRINT"}, tree.root()).out, "A\nB.LST" + nul + "C.LST" + nul);
    EXPECT_EQ(runQenSuche({"--null", "-n", "X"}, tree.root()).out, "A\nB.LST" + nul + "2:20 PRINT X\n");
    EXPECT_EQ(runQenSuche({"-0r", "X"}, tree.root()).out, tree.path("A\nB.LST") + nul);
    EXPECT_EQ(runQenSuche({"-0c", "PRINT"}, tree.root()).out, "Gefunden: 2\n");
}

// What cannot be read is named on standard error, the rest is still
// searched, and the status is 2. Root may read anything, so the program runs
// as a user who is not.
TEST(QenSucheUnreadable, ListingsAndDirectoriesThatCannotBeReadAreNamedAndEndInStatusTwo)
{
    TempTree tree;
    const std::string copy = test::reachableCopy(tree, program);
    const std::string dir = tree.directory("lst");
    tree.file("lst/A.LST", "10 PRINT\r\n");
    ::chmod(tree.file("lst/LOCKED.LST", "10 PRINT\r\n").c_str(), 0);
    // The listing has to be written before the directory loses its permissions. Later only SECRET
    // is named in an error, not what lies in it.
    tree.file("lst/SECRET/S.LST", "10 PRINT\r\n");
    ::chmod(tree.path("lst/SECRET").c_str(), 0);
    tree.file("lst/sub/Z.LST", "10 PRINT\r\n");
    // Opening a FIFO for reading normally waits for a writer, and none comes here. The expected
    // output names neither this nor the socket, so both have to be passed over without a message.
    tree.fifo("lst/PIPE.LST");
    const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string socketPath = tree.path("lst/SOCKET.LST");
    // Strictly less, because the copy below also takes the closing NUL. A temporary directory with
    // a very long path would fail here instead of writing past sun_path.
    ASSERT_LT(socketPath.size(), sizeof address.sun_path);
    std::memcpy(address.sun_path, socketPath.c_str(), socketPath.size() + 1);
    // Binding is what creates the socket's entry in the directory.
    ASSERT_EQ(::bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    // It is as unreadable as LOCKED.LST but appears in no expected message: hidden listings are
    // left out before anything tries to open them.
    tree.file("lst/.HIDDEN.LST", "10 PRINT\r\n");
    ::chmod(tree.path("lst/.HIDDEN.LST").c_str(), 0);
    // Were the link followed, -r would list Z.LST a second time below LINK.
    tree.symlink("lst/LINK", "sub");
    if (std::filesystem::exists("/dev/null"))
        tree.symlink("lst/NULL.LST", "/dev/null");

    // German reasons, as the messages around them are, in any locale.
    const std::string denied = ": Keine Berechtigung\n";
    // The arguments are one string here because they go into a shell command unquoted; each has to
    // be made of plain shell words.
    struct Case {
        std::string arguments;
        std::string out, err;
    };
    // With -s or --no-messages the error output is empty, but the status stays 2. The last case
    // finds nothing either, and the unreadable listing still outweighs the 1 of a search without
    // hits.
    const std::vector<Case> cases = {
        {"PRINT", "A.LST\n", "qen-suche: LOCKED.LST" + denied},
        {"-n PRINT", "A.LST:1:10 PRINT\n", "qen-suche: LOCKED.LST" + denied},
        {"-r PRINT", dir + "/A.LST\n" + dir + "/sub/Z.LST\n",
         "qen-suche: " + dir + "/LOCKED.LST" + denied + "qen-suche: " + dir + "/SECRET" + denied},
        {"-s -r PRINT", dir + "/A.LST\n" + dir + "/sub/Z.LST\n", ""},
        {"--no-messages GOSUB", "", ""},
    };
    for (const auto& c : cases) {
        const ProgramOutcome outcome = test::runShell(test::unprivilegedShellPrefix() + shellQuoted(copy) + " " +
                                                          c.arguments,
                                                      dir, {"LANG=en_US.UTF-8", "LANGUAGE=en"});
        EXPECT_EQ(outcome.status, 2) << c.arguments << "\n" << outcome.err;
        EXPECT_EQ(outcome.out, c.out) << c.arguments;
        EXPECT_EQ(outcome.err, c.err) << c.arguments;
    }
    ::close(socket);
}

// /proc/self/mem is a file whose first read fails whoever reads it.
TEST(QenSucheUnreadable, AListingWhoseReadFailsIsNamed)
{
    if (!std::filesystem::exists("/proc/self/mem"))
        GTEST_SKIP() << "no /proc/self/mem: no file whose read fails";
    TempTree tree;
    tree.file("A.LST", "10 PRINT\r\n");
    // Opening it works and only reading fails, since no memory is mapped at address 0. That sets
    // it apart from a listing that cannot be opened.
    tree.symlink("BAD.LST", "/proc/self/mem");
    const ProgramOutcome outcome = runQenSuche({"PRINT"}, tree.root());
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(outcome.out, "A.LST\n");
    EXPECT_EQ(outcome.err, "qen-suche: BAD.LST: Eingabe-/Ausgabefehler\n");
    const ProgramOutcome lines = runQenSuche({"-n", "PRINT"}, tree.root());
    EXPECT_EQ(lines.status, 2);
    EXPECT_EQ(lines.out, "A.LST:1:10 PRINT\n");
    EXPECT_EQ(lines.err, "qen-suche: BAD.LST: Eingabe-/Ausgabefehler\n");
}

// The walk has no limit on the length of a path, so neither has reading a
// hit again for its lines.
TEST(QenSucheLinesDeep, AListingBelowTheLongestPathShowsItsLines)
{
    TempTree tree;
    std::string relative;
    // 30 levels of 201 characters make 6030, more than the 4096 that Linux allows in a single
    // path.
    for (int level = 0; level < 30; ++level)
        relative += std::string(200, 'd') + "/";
    // Made a level at a time: no single path may be that long.
    std::string made = tree.root();
    int fd = ::open(made.c_str(), O_RDONLY | O_DIRECTORY);
    for (int level = 0; level < 30 && fd >= 0; ++level) {
        const std::string name(200, 'd');
        ::mkdirat(fd, name.c_str(), 0755);
        // Each directory is opened relative to the one above, which is then closed, so no more
        // than two are open at a time. If one step fails, the loop ends with a negative fd and the
        // check below stops the test.
        const int next = ::openat(fd, name.c_str(), O_RDONLY | O_DIRECTORY);
        ::close(fd);
        fd = next;
    }
    ASSERT_GE(fd, 0);
    const int file = ::openat(fd, "TIEF.LST", O_WRONLY | O_CREAT, 0644);
    ASSERT_GE(file, 0);
    const std::string bytes = "10 CLS\r\n20 PRINT \"unten\"\r\n";
    ASSERT_EQ(::write(file, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    ::close(file);
    ::close(fd);

    const ProgramOutcome outcome = runQenSuche({"-n", "-r", "PRINT"}, tree.root());
    EXPECT_EQ(outcome.status, 0) << outcome.err.substr(0, 300);
    // Compared inside EXPECT_TRUE so that a failure prints the size and the last 60 bytes instead
    // of two paths of more than 6000 characters.
    EXPECT_TRUE(outcome.out == tree.root() + "/" + relative + "TIEF.LST:2:20 PRINT \"unten\"\n")
        << outcome.out.size() << " bytes: ..."
        << outcome.out.substr(outcome.out.size() - std::min<std::size_t>(outcome.out.size(), 60));
    EXPECT_TRUE(outcome.err.empty()) << "..."
                                     << outcome.err.substr(outcome.err.size() -
                                                           std::min<std::size_t>(outcome.err.size(), 80));
    // Neither Qt nor std::filesystem removes a tree deeper than a path can name.
    test::runShell("rm -rf " + shellQuoted(std::string(200, 'd')), tree.root());
}

// A character that Windows-1252 lacks stands in UTF-8 listings only; where
// none holds it, the search finds nothing, and a '?' is no stand-in for it.
TEST(QenSucheTerm, ACharacterWindows1252LacksIsFoundInUtf8Listings)
{
    TempTree tree;
    // clang-format off
    tree.file("A.LST", "10 PRINT \"?d\xF3" "d\"\r\n20 PRINT \"\x80\"\r\n");
    tree.file("U.LST", "10 PRINT \"\xC5\x81\xC3\xB3" "d\xC5\xBA\"\r\n");
    EXPECT_EQ(runQenSuche({"-n", "\xC5\x81\xC3\xB3" "d\xC5\xBA"}, tree.root()).out,
              "U.LST:1:10 PRINT \"\xC5\x81\xC3\xB3" "d\xC5\xBA\"\n");
    // The first two terms stand in no listing. The third shares its beginning with A.LST and its
    // end with U.LST, but neither holds it whole.
    for (const char* term : {"\xE2\x82\xBD", "\xF0\x9F\x98\x80", "?\xC3\xB3" "d\xC5\xBA"}) {
        const ProgramOutcome outcome = runQenSuche({"-n", term}, tree.root());
        EXPECT_EQ(outcome.status, 1) << term;
        EXPECT_EQ(outcome.out, "") << term;
        EXPECT_EQ(outcome.err, "") << term;
    }
    // What the code page has is found in both kinds of listings.
    EXPECT_EQ(runQenSuche({"-n", "\xE2\x82\xAC"}, tree.root()).out, "A.LST:2:20 PRINT \"\xE2\x82\xAC\"\n");
    // The accented letter is one byte in A.LST and two in U.LST; both are found, and both are
    // printed as UTF-8.
    EXPECT_EQ(runQenSuche({"-n", "\xC3\xB3" "d"}, tree.root()).out,
              "A.LST:1:10 PRINT \"?d\xC3\xB3" "d\"\nU.LST:1:10 PRINT \"\xC5\x81\xC3\xB3" "d\xC5\xBA\"\n");
    // clang-format on
}

class QenSucheWriting : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Far more lines than a pipe holds, so that a reader that quits
        // early is met by writes that fail.
        std::string many;
        // The numbers add up to some 409,000 bytes of listing, and the output adds a name and a
        // line number to each line, while a Linux pipe holds 65,536 by default.
        for (int line = 1; line <= 20000; ++line)
            many += std::to_string(line) + " PRINT \"Zeile\"\r\n";
        tree.file("MANY.LST", many);
    }

    // The redirection is appended unquoted, since the shell has to interpret it; only the
    // program's path is quoted.
    ProgramOutcome run(const std::string& redirection)
    {
        return test::runShell(shellQuoted(program) + " -n PRINT " + redirection, tree.root());
    }

    TempTree tree;
};

TEST_F(QenSucheWriting, AFailedWriteIsNamedAndEndsInStatusTwo)
{
    // Each write to /dev/full fails as if the disk were full, and >&- starts the program with its
    // standard output closed.
    for (const std::string redirection : {">/dev/full", ">&-"}) {
        const ProgramOutcome outcome = run(redirection);
        EXPECT_EQ(outcome.status, 2) << redirection;
        EXPECT_EQ(outcome.err.rfind("qen-suche: Fehler beim Schreiben: ", 0), 0u) << redirection << ": " << outcome.err;
        // With thousands of lines to write, the failure may still be reported only once.
        EXPECT_EQ(std::count(outcome.err.begin(), outcome.err.end(), '\n'), 1) << outcome.err;
    }
    const ProgramOutcome help = test::runShell(shellQuoted(program) + " --help >/dev/full", tree.root());
    EXPECT_EQ(help.status, 2);
    EXPECT_NE(help.err.find("Fehler beim Schreiben"), std::string::npos);
}

TEST_F(QenSucheWriting, AReaderThatQuitsEarlyEndsItQuietly)
{
    // A pipeline's status is that of its last command, here head, so PIPESTATUS[0] is used to pass
    // on that of qen-suche. Ending by SIGPIPE would show as 141 instead of 0.
    const ProgramOutcome outcome = run("| head -1; exit ${PIPESTATUS[0]}");
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.out, "MANY.LST:1:1 PRINT \"Zeile\"\n");
    EXPECT_EQ(outcome.err, "");
}

// The reader's leaving is seen when it leaves, not at the next write: here
// none comes, as the next place is an input that never ends (a FIFO that
// qen-suche itself holds open for writing).
TEST_F(QenSucheWriting, AReaderThatQuitsEndsTheRunWhileNoMoreIsWritten)
{
    const std::string fifo = tree.path("input");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string lines : {"", " -n"}) {
        // "<>" opens the FIFO for reading and writing, so the open does not wait and the input
        // never reports its end. After MANY.LST the program waits on "-"; head has its one line
        // and leaves, and unless that is noticed the run never finishes. Without -n the name is
        // all the output there is, so no later write could reveal it.
        const ProgramOutcome outcome = test::runShell(
            shellQuoted(program) + lines + " PRINT MANY.LST - <>input | head -1; exit ${PIPESTATUS[0]}", tree.root());
        EXPECT_EQ(outcome.status, 0) << lines;
        EXPECT_EQ(outcome.out, lines.empty() ? "MANY.LST\n" : "MANY.LST:1:1 PRINT \"Zeile\"\n") << lines;
        EXPECT_EQ(outcome.err, "") << lines;
    }
}

} // namespace
} // namespace qen
