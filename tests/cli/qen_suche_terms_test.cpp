/*
 * Runs qen-suche on a small temporary tree and compares exit status, standard output and standard
 * error with literal expected values. The fixture writes the listings and term files before each
 * test, and its run() starts the program inside that tree, so relative names in the arguments and
 * in the expected output refer to the same place. Two tests walk tables of argument lists, one for
 * searches that succeed or find nothing, one for terms that are refused. The others examine
 * colour, JSON and a costly pattern on single runs.
 */
#include "tests/support/json_lines.h"
#include "tests/support/program_run.h"
#include "tests/support/qen_suche_run.h"
#include "tests/support/temp_tree.h"
#include "tests/support/value_lists.h"

#include <QJsonArray>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace qen {
namespace {

using test::ProgramOutcome;
using test::runQenSuche;
using test::TempTree;

// Several terms, files of terms, patterns and listings that must hold every
// term, as a user types them.
class QenSucheTerms : public ::testing::Test {
protected:
    // The expected results depend on these exact contents: a new .LST file or a changed line here
    // can alter many rows of the tables below.
    void SetUp() override
    {
        // GoogleTest builds a new fixture for each test, so files that one test adds do not reach
        // the others.
        tree.file("G.LST", "10 GOSUB 100\r\n20 GOTO 10\r\n100 RETURN\r\n");
        tree.file("O.LST", "10 OPEN \"A\" FOR INPUT AS #1\r\n20 CLOSE #1\r\n");
        // clang-format off
        tree.file("P.LST", "10 OPEN \"B\" FOR OUTPUT AS #2\r\n20 PRINT #2, \"Gr\xF6\xDF" "e\"\r\n");
        // clang-format on
        tree.file("U.LST", "10 PRINT \"\xC3\xA4rger\"\r\n20 gosub 30\r\n");
        // Mixes CR LF, an empty line and a bare LF, and yields two terms, GOSUB and "CLOSE #". The
        // file contains both terms itself, yet a search without a named place is expected to list
        // only G.LST and O.LST.
        tree.file("T.TXT", "GOSUB\r\n\r\nCLOSE #\n");
        // Line ends without any text, against a file of zero bytes below: both must give the same
        // message.
        tree.file("E.TXT", "\r\n\n");
        tree.file("N.TXT", "");
    }

    ProgramOutcome run(const QStringList& arguments) { return runQenSuche(arguments, tree.root()); }

    TempTree tree;
};

TEST_F(QenSucheTerms, SeveralTermsPatternsAndAllTerms)
{
    // Holds no field for standard error because every row expects it empty, also those with status
    // 1, which means that nothing matched.
    struct Case {
        QStringList arguments;
        int status;
        std::string out;
    };
    // clang-format off
    const std::vector<Case> cases = {
        // A line matches when it holds any term, as with grep -e.
        {{"-e", "GOSUB", "-e", "GOTO"}, 0, "G.LST\n"},
        {{"-e", "GOTO", "-e", "CLOSE", "-n"}, 0, "G.LST:2:20 GOTO 10\nO.LST:2:20 CLOSE #1\n"},
        {{"-i", "-e", "gosub", "-e", "\xC3\x84RGER"}, 0, "G.LST\nU.LST\n"},
        {{"-w", "-e", "GO", "-e", "RETURN", "-n"}, 0, "G.LST:3:100 RETURN\n"},
        {{"-m", "1", "-n", "-e", "GOTO", "-e", "RETURN"}, 0, "G.LST:2:20 GOTO 10\n"},
        {{"-A", "1", "-e", "GOSUB", "-e", "CLOSE", "G.LST", "O.LST"}, 0,
         "G.LST:1:10 GOSUB 100\nG.LST-2-20 GOTO 10\n--\nO.LST:2:20 CLOSE #1\n"},
        {{"-B", "1", "-e", "RETURN", "-e", "CLOSE", "G.LST"}, 0, "G.LST-2-20 GOTO 10\nG.LST:3:100 RETURN\n"},
        {{"-q", "-e", "NIX", "-e", "CLOSE"}, 0, ""},
        {{"-c", "-e", "OPEN", "-e", "GOSUB"}, 0, "Gefunden: 3\n"},
        // Terms from a file, LF or CR LF; empty lines are no terms.
        {{"-f", "T.TXT"}, 0, "G.LST\nO.LST\n"},
        {{"-f", "T.TXT", "-e", "PRINT"}, 0, "G.LST\nO.LST\nP.LST\nU.LST\n"},
        {{"--file=T.TXT", "-n", "O.LST"}, 0, "O.LST:2:20 CLOSE #1\n"},
        // Every term somewhere in the listing; the lines that hold any.
        {{"-a", "-e", "OPEN", "-e", "CLOSE"}, 0, "O.LST\n"},
        {{"--all-terms", "-n", "-e", "OPEN", "-e", "CLOSE"}, 0,
         "O.LST:1:10 OPEN \"A\" FOR INPUT AS #1\nO.LST:2:20 CLOSE #1\n"},
        {{"-a", "-e", "OPEN", "-e", "NIX"}, 1, ""},
        {{"-a", "-L", "-e", "OPEN", "-e", "CLOSE"}, 0, "G.LST\nP.LST\nU.LST\n"},
        // Patterns in RE2's syntax, on the line's text as Unicode.
        {{"-E", "GOSUB +[0-9]+", "-n"}, 0, "G.LST:1:10 GOSUB 100\n"},
        {{"-E", "-e", "OPEN .* FOR (INPUT|OUTPUT)"}, 0, "O.LST\nP.LST\n"},
        {{"-E", "-i", "print +#"}, 0, "P.LST\n"},
        {{"-E", "Gr..e", "-n"}, 0, "P.LST:2:20 PRINT #2, \"Gr\xC3\xB6\xC3\x9F" "e\"\n"},
        {{"-E", "[\xC3\xA4\xC3\xB6]", "-o"}, 0, "P.LST:2:\xC3\xB6\nU.LST:1:\xC3\xA4\n"},
        {{"-E", "-w", "-e", "GO", "-e", "RET"}, 1, ""},
        {{"-E", "-a", "-e", "^10 OPEN", "-e", "CLOSE #[0-9]"}, 0, "O.LST\n"},
        {{"-E", "--vimgrep", "-e", "GO(SUB|TO)"}, 0, "G.LST:1:4:10 GOSUB 100\nG.LST:2:4:20 GOTO 10\n"},
    };
    // clang-format on
    for (const auto& c : cases) {
        const ProgramOutcome outcome = run(c.arguments);
        const std::string call = c.arguments.join(' ').toStdString();
        // Standard error is added to the failure text, since it usually tells why the status
        // differs.
        EXPECT_EQ(outcome.status, c.status) << call << "\n" << outcome.err;
        EXPECT_EQ(outcome.out, c.out) << call;
        EXPECT_EQ(outcome.err, "") << call;
    }
}

// Some rows pair the bad term with a good one, which must not rescue the call: N.TXT gives no
// term, so the run fails although PRINT is valid.
TEST_F(QenSucheTerms, WrongTermsAreToldBeforeAnythingIsSearched)
{
    struct Case {
        QStringList arguments;
        std::string err;
    };
    // clang-format off
    const std::vector<Case> cases = {
        {{"-E", "-e", "GOSUB (", "-e", "PRINT"},
         "qen-suche: Ausdruck \"GOSUB (\" nicht verwendbar (RE2: missing ): GOSUB ()\n"},
        {{"-E", "-e", "OK", "-e", "a{2,1}"}, "qen-suche: Ausdruck \"a{2,1}\" nicht verwendbar (RE2: invalid repetition size: {2,1})\n"},
        {{"-f", "E.TXT"}, "qen-suche: E.TXT: kein Suchbegriff in der Datei (nur leere Zeilen)\n"},
        {{"-f", "N.TXT", "-e", "PRINT"}, "qen-suche: N.TXT: kein Suchbegriff in der Datei (nur leere Zeilen)\n"},
        {{"-f", "GONE.TXT"}, "qen-suche: GONE.TXT: Datei oder Verzeichnis nicht gefunden\n"},
        {{"-e", "PRINT", "-e", ""}, "qen-suche: Nach NICHTS suche ich nicht!\n"},
    };
    // clang-format on
    for (const auto& c : cases) {
        const ProgramOutcome outcome = run(c.arguments);
        const std::string call = c.arguments.join(' ').toStdString();
        EXPECT_EQ(outcome.status, 2) << call;
        // PRINT occurs in P.LST and U.LST, so a search begun before the bad term was noticed could
        // show up here.
        EXPECT_EQ(outcome.out, "") << call;
        EXPECT_EQ(outcome.err, c.err) << call;
    }
}

// Colour marks every occurrence of every term, leftmost first, the longer of
// two that start at one place.
TEST_F(QenSucheTerms, ColourMarksEveryOccurrenceOfEveryTerm)
{
    // Colour is demanded outright because the output is captured, not shown on a terminal.
    const ProgramOutcome outcome = run({"--color=always", "-n", "-e", "GO", "-e", "GOSUB", "-e", "10", "G.LST"});
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    const std::string on = "\x1b[1;31m";
    const std::string off = "\x1b[0m";
    // In "10 GOSUB 100" GOSUB wins over GO at the same start, and only the first two digits of 100
    // are marked, so the last 0 follows the reset sequence.
    EXPECT_NE(outcome.out.find(on + "10" + off + " " + on + "GOSUB" + off + " " + on + "10" + off + "0"),
              std::string::npos)
        << outcome.out;
    // GOTO is not among the terms, so in "20 GOTO 10" only GO is coloured and TO stays plain.
    EXPECT_NE(outcome.out.find("20 " + on + "GO" + off + "TO " + on + "10" + off), std::string::npos) << outcome.out;
}

TEST_F(QenSucheTerms, JsonWithSeveralTermsThroughAParser)
{
    const ProgramOutcome outcome = run({"--json", "-e", "GOTO", "-e", "10", "-e", "GO", "G.LST"});
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    const std::vector<QJsonObject> objects = test::jsonObjectsOf(outcome.out);
    // Must stop the test on a mismatch, as the fixed indexes 1 to 4 below rely on this count.
    ASSERT_EQ(objects.size(), 6u) << outcome.out;
    // Flattens the submatches of one line into "text@start " pieces in their reported order, so
    // one string comparison checks text, offset and order together.
    const auto spans = [](const QJsonObject& object) {
        std::string text;
        for (const QJsonValue& submatch : object["data"].toObject()["submatches"].toArray())
            text += submatch.toObject()["match"].toObject()["text"].toString().toStdString() + "@" +
                    std::to_string(submatch.toObject()["start"].toInteger()) + " ";
        return text;
    };
    // Offsets count from 0 within the line: in "10 GOSUB 100" GO starts at 3 and the 10 of 100 at
    // 9. GOSUB is no term in this run, so GO is the match.
    EXPECT_EQ(spans(objects[1]), "10@0 GO@3 10@9 ");
    // GOTO and GO both start at 3; the longer one is reported, and GO is not reported again inside
    // it.
    EXPECT_EQ(spans(objects[2]), "GOTO@3 10@8 ");
    EXPECT_EQ(spans(objects[3]), "10@0 ");
    const QJsonObject stats = objects[4]["data"].toObject()["stats"].toObject();
    // Counts occurrences, 3 + 2 + 1 over the three lines, whereas matched_lines counts each line
    // once.
    EXPECT_EQ(stats["matches"].toInteger(), 6);
    EXPECT_EQ(stats["matched_lines"].toInteger(), 3);
}

// RE2's time is linear in the line: a pattern that would take a
// backtracking engine years ends.
TEST_F(QenSucheTerms, APatternThatWouldHangABacktrackingEngineEnds)
{
    // One line of 1 MiB without a line end and without any b, so the pattern must fail after the
    // nested stars could have split the text in countless ways.
    tree.file("A.LST", std::string(1024 * 1024, 'a'));
    const ProgramOutcome outcome = run({"-E", "-c", "(a*)*b", "A.LST"});
    EXPECT_EQ(outcome.status, 1) << outcome.err;
    // With -c the count is printed even when it is zero and the status is 1.
    EXPECT_EQ(outcome.out, "Gefunden: 0\n");
}

} // namespace
} // namespace qen
