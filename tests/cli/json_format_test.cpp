/*
 * Checks the JSON records that the append functions write, by parsing them back and comparing
 * single fields. Records are appended to one string, so the index of a parsed object is the order
 * of the calls. The first test follows submatch offsets from Windows-1252 into UTF-8; the second
 * takes a listing through begin, context, end and summary.
 */
#include "cli/json_format.h"
#include "tests/support/json_lines.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace qen {
namespace {

std::string utf8Of(const QJsonValue& value)
{
    // A value that is no string gives an empty one, so a wrong type shows up as a failed
    // comparison.
    return value.toString().toStdString();
}

TEST(JsonFormat, ALineAsItIsReadWithSubmatchesInItsText)
{
    // Windows-1252: the submatch after the o and the sharp s move by the
    // byte each takes more in UTF-8.
    // clang-format off
    const std::string line = "10 PRINT \"Gr\xF6\xDF" "e\": PRINT";
    // clang-format on
    const std::vector<Submatch> submatches = {{3, 8}, {18, 23}};
    std::string out;
    // The flag at the end chooses the type: true gives "match" here, false gives "context" in the
    // next test.
    appendJsonLine(out, JsonPath("A.LST"), {7, 120, line, "\r\n", submatches, true});
    const auto objects = test::jsonObjectsOf(out);
    ASSERT_EQ(objects.size(), 1u);
    EXPECT_EQ(utf8Of(objects[0]["type"]), "match");
    const QJsonObject data = objects[0]["data"].toObject();
    EXPECT_EQ(utf8Of(data["path"].toObject()["text"]), "A.LST");
    const std::string text = utf8Of(data["lines"].toObject()["text"]);
    EXPECT_EQ(text, "10 PRINT \"Größe\": PRINT\r\n");
    EXPECT_EQ(data["line_number"].toInteger(), 7);
    EXPECT_EQ(data["absolute_offset"].toInteger(), 120);
    const QJsonArray found = data["submatches"].toArray();
    ASSERT_EQ(found.size(), 2);
    for (const auto& value : found) {
        const QJsonObject submatch = value.toObject();
        const auto start = static_cast<std::size_t>(submatch["start"].toInteger());
        const auto end = static_cast<std::size_t>(submatch["end"].toInteger());
        // The offsets count bytes of the UTF-8 text, with the end exclusive.
        EXPECT_EQ(text.substr(start, end - start), "PRINT");
        EXPECT_EQ(utf8Of(submatch["match"].toObject()["text"]), "PRINT");
    }
    // The two letters at bytes 12 and 13 come before the second PRINT, so its start moves from 18
    // to 20; the first, at 3, stays.
    EXPECT_EQ(found[1].toObject()["start"].toInteger(), 20);
}

TEST(JsonFormat, ContextBeginEndAndSummary)
{
    std::string out;
    const std::string path = "lst/\xC4.LST"; // no UTF-8: the path goes as bytes
    const JsonPath member(path);
    appendJsonBegin(out, member);
    appendJsonLine(out, member, {2, 14, "20 GOTO 10", "\n", {}, false});
    JsonFigures figures;
    figures.searches = 1;
    figures.searchesWithMatch = 1;
    figures.matchedLines = 2;
    figures.matches = 3;
    figures.bytesSearched = 47;
    // Splits into 1 second and 500000123 nanoseconds. The human form has six decimals, so the last
    // 123 nanoseconds do not show in it.
    figures.elapsedNanoseconds = 1'500'000'123;
    appendJsonEnd(out, member, figures);
    // Changes two figures and leaves the rest, so the checks below can tell the summary's values
    // from those of the end record. The total time is passed separately.
    JsonFigures total = figures;
    total.searches = 2;
    total.matchedLines = 4;
    appendJsonSummary(out, total, 4'000'000'000);
    const auto objects = test::jsonObjectsOf(out);
    ASSERT_EQ(objects.size(), 4u);
    const std::vector<std::string> types = {"begin", "context", "end", "summary"};
    for (std::size_t i = 0; i < types.size(); ++i)
        EXPECT_EQ(utf8Of(objects[i]["type"]), types[i]);
    const QJsonObject begin = objects[0]["data"].toObject();
    EXPECT_EQ(QByteArray::fromBase64(begin["path"].toObject()["bytes"].toString().toLatin1()).toStdString(), path);
    const QJsonObject context = objects[1]["data"].toObject();
    EXPECT_EQ(utf8Of(context["lines"].toObject()["text"]), "20 GOTO 10\n");
    EXPECT_TRUE(context["submatches"].toArray().isEmpty());
    const QJsonObject stats = objects[2]["data"].toObject()["stats"].toObject();
    EXPECT_EQ(stats["matches"].toInteger(), 3);
    EXPECT_EQ(stats["bytes_searched"].toInteger(), 47);
    EXPECT_EQ(stats["elapsed"].toObject()["secs"].toInteger(), 1);
    EXPECT_EQ(stats["elapsed"].toObject()["nanos"].toInteger(), 500'000'123);
    EXPECT_EQ(utf8Of(stats["elapsed"].toObject()["human"]), "1.500000s");
    EXPECT_TRUE(objects[2]["data"].toObject()["binary_offset"].isNull());
    const QJsonObject summary = objects[3]["data"].toObject();
    EXPECT_EQ(summary["stats"].toObject()["searches"].toInteger(), 2);
    EXPECT_EQ(summary["stats"].toObject()["matched_lines"].toInteger(), 4);
    EXPECT_EQ(summary["elapsed_total"].toObject()["secs"].toInteger(), 4);
}

} // namespace
} // namespace qen
