/*
 * Turns listing bytes into Qt strings and typed text back into bytes. displayText settles on one
 * encoding for everything it is given, while displayPiece may mix two: the span utf8SpanOf finds
 * is decoded as UTF-8 and the bytes around it one by one as Windows-1252.
 */
#include "platform/display_text.h"

#include "system/ansi_text.h"
#include "system/windows1252.h"

#include <algorithm>

namespace qen {

QString displayText(std::string_view bytes)
{
    if (isValidUtf8(bytes))
        return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QString text;
    text.reserve(static_cast<qsizetype>(bytes.size()));
    for (const char c : bytes)
        text.append(windows1252Char(static_cast<unsigned char>(c)));
    return text;
}

QChar windows1252Char(unsigned char byte)
{
    return QChar(static_cast<char16_t>(windows1252ToUnicode(byte)));
}

QString displayPiece(std::string_view piece)
{
    const Utf8Span span = utf8SpanOf(piece);
    QString text;
    text.reserve(static_cast<qsizetype>(piece.size()));
    // In a five-byte piece whose span is 1 to 4, byte 0 goes through this loop, bytes 1 to 3 are
    // decoded together, and byte 4 goes through the last loop.
    for (std::size_t i = 0; i < span.begin; ++i)
        text.append(windows1252Char(static_cast<unsigned char>(piece[i])));
    const std::string_view utf8 = piece.substr(span.begin, span.end - span.begin);
    text.append(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
    for (std::size_t i = std::max(span.begin, span.end); i < piece.size(); ++i)
        text.append(windows1252Char(static_cast<unsigned char>(piece[i])));
    return text;
}

QString displayName(std::string_view name)
{
    std::vector<PieceCharacter> characters;
    readName(name, characters);
    QString text;
    text.reserve(static_cast<qsizetype>(name.size()));
    // fromUcs4 is needed because a code above U+FFFF takes two QChars.
    for (const PieceCharacter& c : characters)
        text.append(isControlCharacter(c.code) ? QString(QChar(controlBox)) : QString::fromUcs4(&c.code, 1));
    return text;
}

std::string toWindows1252(const QString& text)
{
    return encodeWindows1252(text.toStdString()).bytes;
}

} // namespace qen
