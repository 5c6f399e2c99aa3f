/*
 * Runs the built program on small listings and compares status, output and messages for the uses
 * an editor or script has: line and column numbers, JSON, counts, globs, smart case, standard
 * input and threads. The fixture writes the same listings before each of its tests and starts the
 * program inside lst, so a call without a place searches them. Tests that need more add files to
 * that tree, and pipelines go through runShell. The expected status is 0 when there is something
 * to report, 1 when there is nothing and 2 for a bad call or an unreadable place.
 */
#include "tests/support/json_lines.h"
#include "tests/support/program_run.h"
#include "tests/support/qen_suche_run.h"
#include "tests/support/temp_tree.h"
#include "tests/support/unprivileged.h"
#include "tests/support/value_lists.h"

#include <QJsonArray>
#include <QJsonObject>

#include <sys/stat.h>

#include <gtest/gtest.h>

namespace qen {
namespace {

using test::ProgramOutcome;
using test::runQenSuche;
using test::shellQuoted;
using test::TempTree;
using test::xs;

const std::string program = QEN_SUCHE_PROGRAM;

// A first line of 300 bytes is two lines for the viewer and one for an
// editor: the lines after it differ by one.
const std::string aListing = "10 PRINT \"Hallo\"\r\n20 GOSUB 100\r\n30 PRINT X: PRINT Y\r\n";
// clang-format off
const std::string longFirst = xs(290) + " PRINT x\r\n20 PRINT \"Gr\xF6\xDF" "e\"\r\n30 END\r\n";
// clang-format on

class QenSucheForEditors : public ::testing::Test {
protected:
    void SetUp() override
    {
        // N.LST is the one listing here without PRINT. The two .BAS files hold it too, but by
        // default .LST names are searched, so they show up under -g alone. Changing any of these
        // texts shifts the numbers expected in several tests.
        tree.file("lst/A.LST", aListing);
        tree.file("lst/L.LST", longFirst);
        tree.file("lst/N.LST", "10 CLS\r\n");
        tree.file("lst/P.BAS", "10 PRINT\r\n");
        tree.file("lst/OLD.BAS", "10 PRINT\r\n");
    }

    ProgramOutcome run(const QStringList& arguments) { return runQenSuche(arguments, tree.path("lst")); }

    // GoogleTest builds a new fixture object for each test, so listings added by one test do not
    // show up in the results of another.
    TempTree tree;
};

std::string text(const QJsonValue& value)
{
    // Takes the object that wraps a text, such as {"text": "A.LST"}. If the text went out as bytes
    // instead, the result is empty.
    return value.toObject()["text"].toString().toStdString();
}

TEST_F(QenSucheForEditors, LinesNumberedByTheViewerOrByLineFeeds)
{
    struct Case {
        QStringList arguments;
        std::string out;
    };
    // clang-format off
    const std::vector<Case> cases = {
        {{"-n", "PRINT", "L.LST"}, "L.LST:2:" + xs(29) + " PRINT x\nL.LST:3:20 PRINT \"Gr\xC3\xB6\xC3\x9F" "e\"\n"},
        {{"--vimgrep", "PRINT", "L.LST"},
         "L.LST:1:292:" + xs(290) + " PRINT x\nL.LST:2:4:20 PRINT \"Gr\xC3\xB6\xC3\x9F" "e\"\n"},
        // One line per occurrence, the column counts bytes of the UTF-8 text.
        {{"--vimgrep", "PRINT", "A.LST"},
         "A.LST:1:4:10 PRINT \"Hallo\"\nA.LST:3:4:30 PRINT X: PRINT Y\nA.LST:3:13:30 PRINT X: PRINT Y\n"},
        {{"--vimgrep", "Gr\xC3\xB6\xC3\x9F" "e", "L.LST"}, "L.LST:2:11:20 PRINT \"Gr\xC3\xB6\xC3\x9F" "e\"\n"},
        {{"--vimgrep", "-o", "-i", "print x"}, "A.LST:3:4:PRINT X\nL.LST:1:292:PRINT x\n"},
        {{"-o", "PRINT", "A.LST"}, "A.LST:1:PRINT\nA.LST:3:PRINT\nA.LST:3:PRINT\n"},
        {{"--column", "PRINT", "A.LST"}, "A.LST:1:4:10 PRINT \"Hallo\"\nA.LST:3:4:30 PRINT X: PRINT Y\n"},
        {{"-n", "--column", "-o", "Y"}, "A.LST:3:19:Y\n"},
        {{"--vimgrep", "GOSUB", "."}, "./A.LST:2:4:20 GOSUB 100\n"},
    };
    // clang-format on
    for (const auto& c : cases) {
        const ProgramOutcome outcome = run(c.arguments);
        EXPECT_EQ(outcome.status, 0) << c.arguments.join(' ').toStdString() << outcome.err;
        EXPECT_EQ(outcome.out, c.out) << c.arguments.join(' ').toStdString();
    }
}

// A match object is one line of the file: its whole text, its number by
// line feeds, the offset of its first byte, the occurrences in that text.
TEST_F(QenSucheForEditors, JsonGivesTheFilesOwnLines)
{
    const ProgramOutcome outcome = run({"--json", "PRINT", "L.LST"});
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    const std::vector<QJsonObject> objects = test::jsonObjectsOf(outcome.out);
    // One begin, two matches, one end and the summary; the third line of L.LST has no PRINT.
    ASSERT_EQ(objects.size(), 5u) << outcome.out;
    const QJsonObject first = objects[1]["data"].toObject();
    EXPECT_EQ(text(first["lines"]), xs(290) + " PRINT x\r\n");
    EXPECT_EQ(first["line_number"].toInteger(), 1);
    EXPECT_EQ(first["absolute_offset"].toInteger(), 0);
    // Submatches count from 0, so this is 291 where --vimgrep gives column 292.
    EXPECT_EQ(first["submatches"].toArray()[0].toObject()["start"].toInteger(), 291);
    const QJsonObject second = objects[2]["data"].toObject();
    EXPECT_EQ(second["line_number"].toInteger(), 2);
    // The first line takes 290 letters, the 8 bytes of " PRINT x" and 2 for its line end.
    EXPECT_EQ(second["absolute_offset"].toInteger(), 300);
}

// The figures rg --json gives: bytes_printed all that was printed of a
// listing before its end (here far more than the engine hands on at once),
// bytes_searched the whole listing; the summary sums the listings.
TEST_F(QenSucheForEditors, JsonFiguresAsRipgrepReportsThem)
{
    std::string many;
    for (int n = 0; n < 1000; ++n)
        many += std::to_string(n) + " PRINT \"" + xs(150) + "\"\r\n";
    tree.file("lst/M.LST", many);
    // N.LST has no hit and must add no end object: the loop below compares every end other than
    // that of M.LST with the size of aListing.
    const ProgramOutcome outcome = run({"--json", "-e", "PRINT", "M.LST", "A.LST", "N.LST"});
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    const std::vector<QJsonObject> objects = test::jsonObjectsOf(outcome.out);
    std::size_t printed = 0;
    std::uint64_t listingsPrinted = 0;
    std::uint64_t listingsSearched = 0;
    // Walks the raw output and the parsed objects side by side, which relies on one object per
    // line. The variable end lies one past the line feed, so that byte is counted as printed.
    for (std::size_t at = 0, line = 0; line < objects.size(); ++line) {
        const std::size_t end = outcome.out.find('\n', at) + 1;
        const QString type = objects[line]["type"].toString();
        if (type == "end") {
            const QJsonObject stats = objects[line]["data"].toObject()["stats"].toObject();
            // The end line reports what came before it, so its own length is not added; the
            // counter goes back to 0 for the next listing.
            EXPECT_EQ(static_cast<std::size_t>(stats["bytes_printed"].toInteger()), printed);
            const std::string name = text(objects[line]["data"].toObject()["path"]);
            const auto size = static_cast<std::uint64_t>(stats["bytes_searched"].toInteger());
            EXPECT_EQ(size, name == "M.LST" ? many.size() : aListing.size()) << name;
            listingsPrinted += printed;
            listingsSearched += size;
            printed = 0;
        } else if (type != "summary") {
            printed += end - at;
        }
        at = end;
    }
    // Makes sure the output really was large, since small listings would not reach the case of
    // several portions.
    EXPECT_GT(listingsPrinted, 200000u);
    const QJsonObject summary = objects.back()["data"].toObject()["stats"].toObject();
    EXPECT_EQ(static_cast<std::uint64_t>(summary["bytes_printed"].toInteger()), listingsPrinted);
    EXPECT_EQ(static_cast<std::uint64_t>(summary["bytes_searched"].toInteger()), listingsSearched);
    EXPECT_EQ(summary["searches_with_match"].toInteger(), 2);
    // The 1000 lines of M.LST and 2 of A.LST. The last line of A.LST holds PRINT twice but counts
    // once.
    EXPECT_EQ(summary["matched_lines"].toInteger(), 1002);
}

TEST_F(QenSucheForEditors, ListingsWithoutAHitAndCountsPerListing)
{
    struct Case {
        QStringList arguments;
        int status;
        std::string out;
    };
    // Every .LST file contains a 0, so -L has nothing to name and ends with 1. Counts are of
    // lines, so A.LST has 2 despite three occurrences, and a listing without a hit is still
    // written with 0. Named listings keep the order of the arguments: N.LST comes before A.LST.
    const std::vector<Case> cases = {
        {{"-L", "PRINT"}, 0, "N.LST\n"},
        {{"-L", "GOSUB"}, 0, "L.LST\nN.LST\n"},
        {{"--files-without-match", "-r", "X", "."}, 0, tree.path("lst/L.LST") + "\n" + tree.path("lst/N.LST") + "\n"},
        {{"-L", "0"}, 1, ""},
        {{"-l", "GOSUB"}, 0, "A.LST\n"},
        {{"--count-lines", "PRINT"}, 0, "A.LST:2\nL.LST:2\nN.LST:0\n"},
        {{"--count-lines", "-m", "1", "PRINT", "A.LST"}, 0, "A.LST:1\n"},
        {{"--count-lines", "CLS", "N.LST", "A.LST"}, 0, "N.LST:1\nA.LST:0\n"},
    };
    for (const auto& c : cases) {
        const ProgramOutcome outcome = run(c.arguments);
        EXPECT_EQ(outcome.status, c.status) << c.arguments.join(' ').toStdString() << outcome.err;
        EXPECT_EQ(outcome.out, c.out) << c.arguments.join(' ').toStdString();
    }
}

TEST_F(QenSucheForEditors, GlobsSayWhichNamesAreListings)
{
    struct Case {
        QStringList arguments;
        std::string out;
    };
    // Globs ignore case, so "*.bas" finds P.BAS. A glob without '!' replaces the default of .LST
    // names, and several of them add up. One with '!' takes names away, from the default if it
    // stands alone: "!L*" leaves A.LST and N.LST, of which A.LST has a hit.
    const std::vector<Case> cases = {
        {{"PRINT"}, "A.LST\nL.LST\n"},
        {{"-g", "*.bas", "PRINT"}, "OLD.BAS\nP.BAS\n"},
        {{"-g", "*.BAS", "--glob=!old*", "PRINT"}, "P.BAS\n"},
        {{"-g", "*.LST", "-g", "*.BAS", "PRINT"}, "A.LST\nL.LST\nOLD.BAS\nP.BAS\n"},
        {{"-g", "!L*", "PRINT"}, "A.LST\n"},
        {{"-r", "-g", "P.*", "PRINT", "."}, tree.path("lst/P.BAS") + "\n"},
    };
    for (const auto& c : cases) {
        const ProgramOutcome outcome = run(c.arguments);
        EXPECT_EQ(outcome.status, 0) << c.arguments.join(' ').toStdString() << outcome.err;
        EXPECT_EQ(outcome.out, c.out) << c.arguments.join(' ').toStdString();
    }
}

TEST_F(QenSucheForEditors, SmartCaseIgnoresCaseUnlessATermHasACapital)
{
    // The one listing with a lower-case print, which tells an exact search from one that ignores
    // case.
    tree.file("lst/S.LST", "10 print\r\n20 \xC4rger\r\n");
    struct Case {
        QStringList arguments;
        std::string out;
    };
    // One capital in any term makes all terms exact: with "print" and "GOSUB" L.LST drops out,
    // since it holds PRINT in capitals alone. Umlauts follow the same rule, so the small form
    // finds the capital in S.LST. An explicit -i wins over a capital.
    const std::vector<Case> cases = {
        {{"-S", "print"}, "A.LST\nL.LST\nS.LST\n"},
        {{"-S", "Print"}, ""},
        {{"-S", "PRINT"}, "A.LST\nL.LST\n"},
        {{"-S", "\xC3\xA4rger"}, "S.LST\n"},
        {{"-S", "\xC3\x84rger"}, "S.LST\n"},
        {{"-S", "-e", "print", "-e", "GOSUB"}, "A.LST\nS.LST\n"},
        {{"-S", "-i", "Print"}, "A.LST\nL.LST\nS.LST\n"},
        // An escape is no capital.
        {{"-S", "-E", "\\Dprint"}, "A.LST\nL.LST\nS.LST\n"},
    };
    for (const auto& c : cases) {
        const ProgramOutcome outcome = run(c.arguments);
        EXPECT_EQ(outcome.out, c.out) << c.arguments.join(' ').toStdString() << outcome.err;
    }
}

// Without -r a place names its hits and its messages, as grep and rg do;
// without a place the names stay bare; -r names absolute paths.
TEST_F(QenSucheForEditors, APlaceNamesItsHitsAndMessages)
{
    // Root could read U.LST in spite of its mode 0, so the calls run behind
    // unprivilegedShellPrefix and use the copy that reachableCopy makes. This local name hides the
    // constant of the same name above.
    const std::string program = test::reachableCopy(tree, QEN_SUCHE_PROGRAM);
    tree.file("lst/U.LST", "10 PRINT\r\n");
    ::chmod(tree.path("lst/U.LST").c_str(), 0);
    const std::string call = test::unprivilegedShellPrefix() + shellQuoted(program);
    const ProgramOutcome flat = test::runShell(call + " PRINT lst", tree.root());
    EXPECT_EQ(flat.out, "lst/A.LST\nlst/L.LST\n");
    EXPECT_EQ(flat.err, "qen-suche: lst/U.LST: Keine Berechtigung\n");
    // The hits are written all the same, but a single listing that cannot be read makes the status
    // 2.
    EXPECT_EQ(flat.status, 2);
    const ProgramOutcome bare = test::runShell(call + " PRINT", tree.path("lst"));
    EXPECT_EQ(bare.err, "qen-suche: U.LST: Keine Berechtigung\n");
    const ProgramOutcome walked = test::runShell(call + " -r PRINT lst", tree.root());
    EXPECT_EQ(walked.err, "qen-suche: " + tree.path("lst/U.LST") + ": Keine Berechtigung\n");
    // The slash that ends the place is not doubled in the names.
    const ProgramOutcome lines = test::runShell(call + " -n GOSUB lst/", tree.root());
    EXPECT_EQ(lines.out, "lst/A.LST:2:20 GOSUB 100\n");
    ::chmod(tree.path("lst/U.LST").c_str(), 0644);
}

TEST_F(QenSucheForEditors, StandardInputIsOneListing)
{
    struct Case {
        std::string command;
        int status;
        std::string out;
    };
    const std::string q = shellQuoted(program);
    // The dash may stand alone or among other places and is named "(standard input)" in the
    // results. Input without a line end and empty input are accepted and end with 1 if nothing is
    // found. In the -L case A.LST has a hit, so standard input is the one listing named.
    const std::vector<Case> cases = {
        {"printf '10 PRINT\\r\\n20 END\\r\\n' | " + q + " PRINT -", 0, "(standard input)\n"},
        {"printf '10 PRINT\\r\\n20 END\\r\\n' | " + q + " -n END - N.LST", 0, "(standard input):2:20 END\n"},
        {q + " --vimgrep GOSUB - < A.LST", 0, "(standard input):2:4:20 GOSUB 100\n"},
        {"printf '10 CLS\\n' | " + q + " -L PRINT A.LST -", 0, "(standard input)\n"},
        {"printf 'x' | " + q + " PRINT -", 1, ""},
        {q + " PRINT - < /dev/null", 1, ""},
        // Binary bytes are searched as any listing's.
        {"printf 'a\\0\\377PRINT\\n' | " + q + " -c PRINT -", 0, "Gefunden: 1\n"},
    };
    for (const auto& c : cases) {
        const ProgramOutcome outcome = test::runShell(c.command, tree.path("lst"));
        EXPECT_EQ(outcome.status, c.status) << c.command << "\n" << outcome.err;
        EXPECT_EQ(outcome.out, c.out) << c.command;
    }
    const ProgramOutcome json = test::runShell("printf '10 PRINT\\n' | " + q + " --json PRINT -", tree.path("lst"));
    const std::vector<QJsonObject> objects = test::jsonObjectsOf(json.out);
    // One begin, one match, one end and the summary.
    ASSERT_EQ(objects.size(), 4u) << json.out;
    EXPECT_EQ(text(objects[0]["data"].toObject()["path"]), "(standard input)");
}

// Threads take the work nearest to what is written next once output waits:
// what is written stays the same for every number of threads.
TEST(QenSucheLineThreads, EveryNumberOfThreadsWritesTheSameLines)
{
    TempTree tree;
    std::string many;
    for (int n = 0; n < 300; ++n)
        many += std::to_string(n * 10) + " LOCATE " + std::to_string(n) + ", 1\r\n20 X = 1\r\n";
    // Writes 96 listings. The 24 whose f is 0, 5 or 10 have no hit; the other 72 have 300 each,
    // which makes 21600 hits for every output form.
    for (int d = 0; d < 8; ++d)
        for (int f = 0; f < 12; ++f)
            tree.file("lst/D" + std::to_string(d) + "/S" + std::to_string(f % 3) + "/F" + std::to_string(f) + ".LST",
                      f % 5 == 0 ? "10 CLS\r\n" : many);
    for (const QString& output : {QStringLiteral("-n"), QStringLiteral("--json"), QStringLiteral("--vimgrep")}) {
        // The run on one thread is the reference for the runs on 3 and 8.
        const ProgramOutcome single = runQenSuche({"-r", output, "-j", "1", "LOCATE", "lst"}, tree.root());
        ASSERT_EQ(single.status, 0) << single.err;
        EXPECT_GT(single.out.size(), 500000u);
        for (const QString& threads : {QStringLiteral("3"), QStringLiteral("8")}) {
            const ProgramOutcome parallel = runQenSuche({"-r", output, "-j", threads, "LOCATE", "lst"}, tree.root());
            EXPECT_EQ(parallel.status, 0);
            // The summary's and the ends' times differ from run to run.
            const auto withoutTimes = [](std::string text) {
                // The search text has no closing quote, so it finds "elapsed" and "elapsed_total"
                // alike. Their values are flat objects, so the next '}' is their end. Plain output
                // has no such key and comes back unchanged.
                for (std::size_t at = 0; (at = text.find("\"elapsed", at)) != std::string::npos;)
                    text.erase(at, text.find('}', at) + 1 - at);
                return text;
            };
            // EXPECT_EQ would print both texts on a failure, each more than 500000 bytes long.
            EXPECT_TRUE(withoutTimes(parallel.out) == withoutTimes(single.out))
                << output.toStdString() << " on " << threads.toStdString() << " threads";
        }
    }
}

// Bad input has a clear answer or a quiet end: never a hang, a crash or a
// part of a JSON object.
TEST_F(QenSucheForEditors, BadInputIsAMessageOrAQuietEnd)
{
    // Opening a FIFO to read normally blocks until a writer comes, and none does here, so a
    // program that simply opened it would hang. Named as a place it gives a message and status 2,
    // with A.LST still searched; a search of the whole directory passes over it silently.
    tree.fifo("lst/PIPE.LST");
    struct Case {
        std::string command;
        int status;
        std::string out;
        std::string err;
    };
    const std::string q = shellQuoted(program);
    // In the last case pipefail lets a failure of the program show through head's success, so it
    // has to end with 0 although its reader takes a single line.
    const std::vector<Case> cases = {
        {q + " -g '' PRINT", 2, "", "qen-suche: -g erwartet ein Muster, das einen Namen treffen kann: \"\"\n"},
        {q + " PRINT - - < A.LST", 2, "", "qen-suche: - (die Standardeingabe) steht mehr als einmal\n"},
        {q + " PRINT PIPE.LST A.LST", 2, "A.LST\n",
         "qen-suche: PIPE.LST: weder Verzeichnis noch Listing (keine reguläre Datei)\n"},
        {q + " PRINT", 0, "A.LST\nL.LST\n", ""},
        {"set -o pipefail; " + q + " --json PRINT A.LST L.LST | head -1", 0,
         "{\"type\":\"begin\",\"data\":{\"path\":{\"text\":\"A.LST\"}}}\n", ""},
    };
    for (const auto& c : cases) {
        const ProgramOutcome outcome = test::runShell(c.command, tree.path("lst"));
        EXPECT_EQ(outcome.status, c.status) << c.command << "\n" << outcome.err;
        EXPECT_EQ(outcome.out, c.out) << c.command;
        // Cuts off the usage text that follows some messages. Where there is none, find returns
        // npos and the whole message is compared.
        EXPECT_EQ(outcome.err.substr(0, outcome.err.find("qen-suche: Aufruf")), c.err) << c.command;
    }
}

} // namespace
} // namespace qen
