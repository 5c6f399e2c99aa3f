#pragma once
// Output of one JSON object a line, read back by Qt's JSON parser: every
// line must be one object.

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qen::test {

inline std::vector<QJsonObject> jsonObjectsOf(const std::string& out)
{
    std::vector<QJsonObject> objects;
    EXPECT_TRUE(out.empty() || out.back() == '\n') << "the last object has no line end";
    for (const QByteArray& line : QByteArray::fromStdString(out).split('\n')) {
        if (line.isEmpty())
            continue;
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(line, &error);
        EXPECT_EQ(error.error, QJsonParseError::NoError) << line.toStdString();
        EXPECT_TRUE(document.isObject()) << line.toStdString();
        objects.push_back(document.object());
    }
    return objects;
}

} // namespace qen::test
