#include "cli/json_text.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace qen {
namespace {

QJsonObject parsed(const std::string& json)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(json), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << json;
    return document.object();
}

TEST(JsonText, TextThatAParserReadsBack)
{
    // clang-format off
    const std::vector<std::string> texts = {"10 PRINT \"A\\B\"", "Gr\xC3\xB6\xC3\x9F" "e \xE2\x82\xAC \xF0\x9F\x98\x80",
                                            std::string("a\0b\x01\x1b[2J\t\r\n\x7f", 12), ""};
    // clang-format on
    for (const std::string& text : texts) {
        std::string json = "{\"value\":";
        appendJsonData(json, text);
        json += "}";
        const QJsonObject data = parsed(json)["value"].toObject();
        EXPECT_EQ(data.keys(), QStringList{"text"}) << json;
        EXPECT_EQ(data["text"].toString().toStdString(), text) << json;
    }
}

// No control character goes out raw, so none reaches a terminal: C0, DEL
// and C1 (U+009B, the one-byte CSI) are escapes, quotes and backslashes
// theirs, wherever they stand in a run of text; what is no control stays.
TEST(JsonText, EveryControlCharacterIsAnEscape)
{
    // clang-format off
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"\x1b[2J", "\"\\u001b[2J\""},
        {"a\x7f" "b", "\"a\\u007fb\""},
        {"\xC2\x9B" "2J", "\"\\u009b2J\""},
        {"\xC2\x80\xC2\x9F", "\"\\u0080\\u009f\""},
        {"\xC2\xA0\xC3\xA4", "\"\xC2\xA0\xC3\xA4\""},
        {"10 PRINT \"A\\B\"\t", "\"10 PRINT \\\"A\\\\B\\\"\\t\""},
        {"\r\nGOTO\xC2\x85", "\"\\r\\nGOTO\\u0085\""},
    };
    // clang-format on
    for (const auto& [text, json] : cases) {
        std::string written;
        appendJsonString(written, text);
        EXPECT_EQ(written, json);
        EXPECT_EQ(parsed("{\"v\":" + written + "}")["v"].toString().toStdString(), text) << json;
    }
}

TEST(JsonText, BytesThatAreNoUtf8AsBase64)
{
    // clang-format off
    const std::string bytes = "Gr\xF6\xDF" "e";
    // clang-format on
    std::string json;
    appendJsonData(json, bytes);
    EXPECT_EQ(json, "{\"bytes\":\"R3L232U=\"}");
    const QJsonObject data = parsed(json);
    EXPECT_EQ(QByteArray::fromBase64(data["bytes"].toString().toLatin1()).toStdString(), bytes);
}

TEST(JsonText, Base64OfEveryLength)
{
    // The inputs cover both kinds of padding and none. The last one needs "/", which the URL
    // variant of Base64 replaces.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"\xFF\xFE\xFD", "//79"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(base64(in), out);
}

} // namespace
} // namespace qen
