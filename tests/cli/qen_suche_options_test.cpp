/*
 * Runs qen-suche on four small listings and checks its status, output and messages option by
 * option, then the objects that --json writes. The fixture writes the listings anew before each
 * test, and its run starts the program on that tree, so expected names are relative to it. Plain
 * output is compared whole. JSON output is parsed first and its objects are then picked by
 * position, so the sequence of objects has to be checked before their contents. The text of A.LST
 * is shared, as one expected offset is computed from it.
 */
#include "tests/support/json_lines.h"
#include "tests/support/program_run.h"
#include "tests/support/qen_suche_run.h"
#include "tests/support/temp_tree.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <filesystem>

namespace qen {
namespace {

using test::ProgramOutcome;
using test::runQenSuche;
using test::TempTree;

const std::string listingA = "10 PRINT \"Hallo\"\r\n20 PRINTER$ = \"x\"\r\n30 GOTO 10\r\n40 REM\r\n50 REM\r\n"
                             "60 PRINT X\r\n70 END\r\n80 X = -1\r\n";

class QenSucheOptions : public ::testing::Test {
protected:
    void SetUp() override
    {
        tree.file("A.LST", listingA);
        // clang-format off
        tree.file("U.LST", "10 PRINT \"Gr\xC3\xB6\xC3\x9F" "e\"\r\n20 PRINT_X\r\n");
        // The same word as in U.LST, but in capitals and as Windows-1252 bytes. The literal is
        // split before E because E is a hex digit and would otherwise be read as part of the
        // escape \xDF.
        tree.file("W.LST", "10 PRINT \"GR\xD6\xDF" "E\"\r\n");
        // clang-format on
        tree.file("sub/S.LST", "10 GOSUB 20\r\n20 PRINT\r\n");
    }

    ProgramOutcome run(const QStringList& arguments) { return runQenSuche(arguments, tree.root()); }

    TempTree tree;
};

TEST_F(QenSucheOptions, EachOptionAsGrepUsersTypeIt)
{
    struct Case {
        QStringList arguments;
        int status;
        std::string out;
    };
    // clang-format off
    const std::vector<Case> cases = {
        // A whole word: PRINTER$ and PRINT_X do not count, PRINTER does.
        {{"-w", "-n", "PRINT"}, 0,
         "A.LST:1:10 PRINT \"Hallo\"\nA.LST:6:60 PRINT X\nU.LST:1:10 PRINT \"Gr\xC3\xB6\xC3\x9F" "e\"\n"
         "W.LST:1:10 PRINT \"GR\xC3\x96\xC3\x9F" "E\"\n"},
        {{"--word", "PRINTER"}, 0, "A.LST\n"},
        {{"-w", "PRIN"}, 1, ""},
        // Both readings, either case.
        {{"-i", "gr\xC3\xB6\xC3\x9F" "e"}, 0, "U.LST\nW.LST\n"},
        {{"-w", "Gr\xC3\xB6\xC3\x9F" "e"}, 0, "U.LST\n"},
        {{"-i", "\xC3\x83"}, 1, ""},
        // Context as grep prints it.
        {{"-w", "-C", "1", "PRINT", "A.LST"}, 0,
         "A.LST:1:10 PRINT \"Hallo\"\nA.LST-2-20 PRINTER$ = \"x\"\n--\nA.LST-5-50 REM\nA.LST:6:60 PRINT X\n"
         "A.LST-7-70 END\n"},
        {{"-B2", "GOTO", "A.LST"}, 0, "A.LST-1-10 PRINT \"Hallo\"\nA.LST-2-20 PRINTER$ = \"x\"\nA.LST:3:30 GOTO 10\n"},
        {{"-A", "1", "-w", "PRINT", "W.LST", "sub"}, 0,
         "W.LST:1:10 PRINT \"GR\xC3\x96\xC3\x9F" "E\"\n--\nsub/S.LST:2:20 PRINT\n"},
        {{"-C", "0", "REM", "A.LST"}, 0, "A.LST:4:40 REM\nA.LST:5:50 REM\n"},
        // At most so many matching lines, then the context after the last.
        {{"-n", "-m", "1", "PRINT", "A.LST"}, 0, "A.LST:1:10 PRINT \"Hallo\"\n"},
        {{"-m1", "-A1", "PRINT", "A.LST"}, 0, "A.LST:1:10 PRINT \"Hallo\"\nA.LST-2-20 PRINTER$ = \"x\"\n"},
        {{"--max-count", "0", "PRINT"}, 1, ""},
        // A term that begins with '-'.
        {{"-n", "-e", "-1", "A.LST"}, 0, "A.LST:8:80 X = -1\n"},
        {{"-c", "-e", "-1"}, 0, "Gefunden: 1\n"},
        // Several places in the order given; a listing is searched itself.
        {{"PRINT", "W.LST", "sub", "A.LST"}, 0, "W.LST\nsub/S.LST\nA.LST\n"},
        {{"-c", "PRINT", "sub", "."}, 0, "Gefunden: 4\n"},
        // Quiet: nothing, and the status.
        {{"-q", "PRINT"}, 0, ""},
        {{"-q", "GOSUB", "A.LST"}, 1, ""},
        {{"-q", "-n", "-C", "1", "PRINT"}, 0, ""},
        {{"-q", "--json", "PRINT"}, 0, ""},
    };
    // clang-format on
    for (const auto& c : cases) {
        const ProgramOutcome outcome = run(c.arguments);
        const std::string call = c.arguments.join(' ').toStdString();
        EXPECT_EQ(outcome.status, c.status) << call << "\n" << outcome.err;
        EXPECT_EQ(outcome.out, c.out) << call;
        EXPECT_EQ(outcome.err, "") << call;
    }
}

TEST_F(QenSucheOptions, AMissingPlaceIsNamedAndTheOthersAreSearched)
{
    // The missing place stands between the term and the good ones, so a run that gave up at the
    // first error would print nothing.
    const ProgramOutcome outcome = run({"PRINT", "gone", "W.LST", "sub"});
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(outcome.out, "W.LST\nsub/S.LST\n");
    EXPECT_EQ(outcome.err, "qen-suche: gone: Datei oder Verzeichnis nicht gefunden\n");
    // A hit ends a quiet search with status 0 all the same, as with grep.
    const ProgramOutcome quiet = run({"-q", "PRINT", "gone", "A.LST"});
    EXPECT_EQ(quiet.status, 0);
    EXPECT_EQ(quiet.out, "");
}

// Qt gives an empty object or string for whatever is absent or of another type, so a value without
// "text" comes back as "" and fails the comparison instead of crashing.
std::string text(const QJsonValue& value)
{
    return value.toObject()["text"].toString().toStdString();
}

// The objects ripgrep's --json writes, read back by a JSON parser: an editor
// that reads ripgrep's output can read these.
TEST_F(QenSucheOptions, JsonInRipgrepsShape)
{
    const ProgramOutcome outcome = run({"--json", "-w", "-A", "1", "PRINT", "A.LST", "W.LST"});
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    const std::vector<QJsonObject> objects = test::jsonObjectsOf(outcome.out);
    std::vector<std::string> types;
    for (const QJsonObject& object : objects)
        types.push_back(object["type"].toString().toStdString());
    // A.LST has two hits with one line of context after each; W.LST has a single line, hence no
    // context. The indexes used below count in this list, so a different sequence has to stop the
    // test here.
    const std::vector<std::string> expected = {"begin", "match", "context", "match", "context",
                                               "end",   "begin", "match",   "end",   "summary"};
    ASSERT_EQ(types, expected) << outcome.out;

    const QJsonObject first = objects[1]["data"].toObject();
    EXPECT_EQ(text(first["path"]), "A.LST");
    EXPECT_EQ(text(first["lines"]), "10 PRINT \"Hallo\"\r\n");
    EXPECT_EQ(first["line_number"].toInteger(), 1);
    EXPECT_EQ(first["absolute_offset"].toInteger(), 0);
    const QJsonObject sixth = objects[3]["data"].toObject();
    EXPECT_EQ(sixth["line_number"].toInteger(), 6);
    EXPECT_EQ(static_cast<std::size_t>(sixth["absolute_offset"].toInteger()), listingA.find("60 PRINT X"));
    const QJsonObject context = objects[2]["data"].toObject();
    EXPECT_EQ(text(context["lines"]), "20 PRINTER$ = \"x\"\r\n");
    // The line does contain the letters PRINT, but with -w PRINTER$ is no hit, so nothing in it
    // may be marked.
    EXPECT_TRUE(context["submatches"].toArray().isEmpty());

    // A Windows-1252 line is the text it is read as; the offsets count its bytes.
    const QJsonObject windows1252 = objects[7]["data"].toObject();
    const std::string line = text(windows1252["lines"]);
    // clang-format off
    EXPECT_EQ(line, "10 PRINT \"GR\xC3\x96\xC3\x9F" "E\"\r\n");
    // clang-format on
    const QJsonArray submatches = windows1252["submatches"].toArray();
    ASSERT_EQ(submatches.size(), 1);
    const QJsonObject submatch = submatches[0].toObject();
    // The end is exclusive: PRINT after "10 " runs from 3 to 8. It stands before the first letter
    // outside ASCII, so these offsets also fit the UTF-8 text.
    const auto start = static_cast<std::size_t>(submatch["start"].toInteger());
    const auto end = static_cast<std::size_t>(submatch["end"].toInteger());
    EXPECT_EQ(line.substr(start, end - start), "PRINT");
    EXPECT_EQ(text(submatch["match"]), "PRINT");

    const QJsonObject stats = objects[5]["data"].toObject()["stats"].toObject();
    EXPECT_EQ(stats["matched_lines"].toInteger(), 2);
    EXPECT_EQ(stats["matches"].toInteger(), 2);
    const QJsonObject summary = objects[9]["data"].toObject()["stats"].toObject();
    EXPECT_EQ(summary["searches"].toInteger(), 2);
    EXPECT_EQ(summary["searches_with_match"].toInteger(), 2);
    // Summed over both listings: two lines from A.LST and one from W.LST.
    EXPECT_EQ(summary["matched_lines"].toInteger(), 3);
}

TEST_F(QenSucheOptions, JsonNamesAPathThatIsNoUtf8ByItsBytes)
{
    // clang-format off
    tree.file("odd/\xC4.LST", "10 PRINT \"Gr\xC3\xB6\xC3\x9F" "e\"\r\n");
    const ProgramOutcome outcome = run({"--json", "Gr\xC3\xB6\xC3\x9F" "e", "odd"});
    // clang-format on
    // Qt cannot remove a name that is not valid UTF-8.
    std::filesystem::remove(tree.path("odd/\xC4.LST"));
    // The odd name is removed before this check because a failing ASSERT leaves the test at once
    // and would leave the file behind.
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    const std::vector<QJsonObject> objects = test::jsonObjectsOf(outcome.out);
    // One listing with one hit and no context: begin, match, end and summary.
    ASSERT_EQ(objects.size(), 4u);
    const QJsonObject path = objects[0]["data"].toObject()["path"].toObject();
    EXPECT_EQ(QByteArray::fromBase64(path["bytes"].toString().toLatin1()).toStdString(), "odd/\xC4.LST");
    const QJsonObject match = objects[1]["data"].toObject();
    // clang-format off
    EXPECT_EQ(text(match["lines"]), "10 PRINT \"Gr\xC3\xB6\xC3\x9F" "e\"\r\n");
    // clang-format on
    EXPECT_EQ(match["submatches"].toArray()[0].toObject()["start"].toInteger(), 10);
    // The term starts after the 10 bytes of '10 PRINT "' and takes 7 bytes, two each for its two
    // letters outside ASCII, so it ends at 17. Counted in characters, it would end at 15.
    EXPECT_EQ(match["submatches"].toArray()[0].toObject()["end"].toInteger(), 17);
}

} // namespace
} // namespace qen
