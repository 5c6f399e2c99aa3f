// Writes the translated entries of one context of a Qt catalogue (.ts) as a
// C++ table, for a program that links no Qt.
//   qen-catalogue-table CONTEXT IN.ts OUT.cpp

#include <QFile>
#include <QXmlStreamReader>

#include <cstdio>
#include <map>
#include <string>

namespace {

// A C string literal of the bytes; octal escapes cannot run on into the next
// character as hexadecimal ones can.
std::string literal(const QString& text)
{
    std::string out = "\"";
    for (const unsigned char byte : text.toStdString()) {
        if (byte == '"' || byte == '\\' || byte < 0x20 || byte >= 0x7F) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\%03o", byte);
            out += escape;
        } else {
            out += static_cast<char>(byte);
        }
    }
    return out + "\"";
}

// The text of the element just started, up to its end: lupdate writes a
// control character as <byte value="xd"/>.
QString textOf(QXmlStreamReader& xml)
{
    QString text;
    while (xml.readNext() != QXmlStreamReader::Invalid && !xml.isEndElement()) {
        if (xml.isCharacters())
            text += xml.text();
        else if (xml.isStartElement() && xml.name() == u"byte") {
            text += QChar(xml.attributes().value(QStringLiteral("value")).toString().mid(1).toUInt(nullptr, 16));
            xml.skipCurrentElement();
        }
    }
    return text;
}

// source to translation, for the messages of context that are translated.
std::map<std::string, std::string> entriesOf(QXmlStreamReader& xml, const QString& context)
{
    std::map<std::string, std::string> entries;
    QString name, source, translation;
    bool unfinished = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"name")
            name = textOf(xml);
        else if (xml.isStartElement() && xml.name() == u"source")
            source = textOf(xml);
        else if (xml.isStartElement() && xml.name() == u"translation") {
            unfinished = !xml.attributes().value(QStringLiteral("type")).isEmpty();
            translation = textOf(xml);
        } else if (xml.isEndElement() && xml.name() == u"message" && name == context && !unfinished &&
                   !translation.isEmpty())
            entries[literal(source)] = literal(translation);
    }
    return entries;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: qen-catalogue-table CONTEXT IN.ts OUT.cpp\n");
        return 2;
    }
    QFile in(QString::fromLocal8Bit(argv[2]));
    if (!in.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "qen-catalogue-table: cannot read %s\n", argv[2]);
        return 1;
    }
    QXmlStreamReader xml(&in);
    const auto entries = entriesOf(xml, QString::fromLocal8Bit(argv[1]));
    if (xml.hasError()) {
        std::fprintf(stderr, "qen-catalogue-table: %s: %s\n", argv[2], qPrintable(xml.errorString()));
        return 1;
    }
    std::string out =
        "// Made from the catalogue by qen-catalogue-table.\n#include \"cli/catalogue.h\"\n\nnamespace qen {\n\n"
        "// Ends with an entry of two nulls.\nconst CatalogueEntry englishCatalogue[] = {\n";
    for (const auto& [source, translation] : entries)
        out += "    {" + source + ", " + translation + "},\n";
    out += "    {nullptr, nullptr},\n};\n\n} // namespace qen\n";
    std::FILE* file = std::fopen(argv[3], "wb");
    if (file == nullptr || std::fwrite(out.data(), 1, out.size(), file) != out.size() || std::fclose(file) != 0) {
        std::fprintf(stderr, "qen-catalogue-table: cannot write %s\n", argv[3]);
        return 1;
    }
    return 0;
}
