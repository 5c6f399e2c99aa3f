/*
 * Converts between Windows-1252 bytes, UTF-8 and Qt's Unicode strings, and gives byte strings
 * their upper-case form and sort order. Display starts with a strict UTF-8 check: what passes is
 * decoded as UTF-8, and the rest is mapped byte by byte through the code page table. For a single
 * piece, a span marks which bytes are UTF-8, so that a character cut at either end does not turn
 * the whole piece into Windows-1252. Typed text and command line terms go the other way, back to
 * code page bytes. The functions share no mutable state and can be called in any order.
 */
#include "platform/ansi_text.h"

#include <QList>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace qen {

namespace {

// Unicode code points of the bytes 0x80-0x9F in Windows-1252. The five bytes
// the code page leaves undefined stand for the C1 control of the same value,
// so every byte has a character and every such character its byte.
constexpr std::array<char16_t, 32> charactersOf0x80To0x9F = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char16_t windows1252ToUnicode(unsigned char byte)
{
    if (byte >= 0x80 && byte <= 0x9F)
        return charactersOf0x80To0x9F[byte - 0x80];
    return byte;
}

// Returns the byte, or -1 when the code page has no such character. U+20AC is found at index 0 and
// gives 0x80, while U+0080 is not in the table and gives -1.
int unicodeToWindows1252(char32_t code)
{
    if (code < 0x80 || (code >= 0xA0 && code <= 0xFF))
        return static_cast<int>(code);
    for (std::size_t i = 0; i < charactersOf0x80To0x9F.size(); ++i)
        if (charactersOf0x80To0x9F[i] == code)
            return static_cast<int>(0x80 + i);
    return -1;
}

} // namespace

char upperAnsiByte(char byte)
{
    const auto b = static_cast<unsigned char>(byte);
    // 0xE4 becomes 0xC4. 0xFF is left out of the range because clearing its bit would give 0xDF, a
    // different letter.
    if ((b >= 0x61 && b <= 0x7A) || (b >= 0xE0 && b <= 0xFE))
        return static_cast<char>(b & ~0x20);
    return byte;
}

std::string upperAnsi(std::string_view text)
{
    std::string result(text);
    for (char& c : result)
        c = upperAnsiByte(c);
    return result;
}

// Sorted lists compare long shared prefixes (paths) thousands of times, so
// equal bytes, a word at a time where they can, are passed over without
// upper-casing them.
int compareByUpperAnsi(std::string_view a, std::string_view b)
{
    const std::size_t n = std::min(a.size(), b.size());
    std::size_t i = 0;
    while (i + sizeof(std::uint64_t) <= n && std::memcmp(a.data() + i, b.data() + i, sizeof(std::uint64_t)) == 0)
        i += sizeof(std::uint64_t);
    // Starts at the first word that differs, or at the tail shorter than a word. Words that differ
    // only in case end up here too, so equality is still decided by the upper-cased bytes.
    for (; i < n; ++i) {
        if (a[i] == b[i])
            continue;
        // Compared as unsigned, since a signed char would sort 0xC4 before the ASCII letters.
        const auto x = static_cast<unsigned char>(upperAnsiByte(a[i]));
        const auto y = static_cast<unsigned char>(upperAnsiByte(b[i]));
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

bool lessByUpperAnsi(std::string_view a, std::string_view b)
{
    return compareByUpperAnsi(a, b) < 0;
}

bool isValidUtf8(std::string_view bytes)
{
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        std::size_t length = 0;
        char32_t code = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            // The lead byte gives the length and the top bits of the code, and each following byte
            // adds six bits: E2 82 AC starts with 0x02, becomes 0x82 and ends as 0x20AC. 0xC0 and
            // 0xC1 are no leads, as they could only begin overlong forms.
            length = 2;
            code = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            code = lead & 0x0F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            code = lead & 0x07;
        } else {
            return false;
        }
        // Checked before the loop below, which would otherwise read past the end of a cut
        // sequence.
        if (i + length > bytes.size())
            return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(bytes[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (next & 0x3F);
        }
        // Rejects what has the right shape but is no character: E0 80 80 decodes to 0, which needs
        // only one byte, and F4 90 80 80 decodes to 0x110000, beyond Unicode. Surrogates are
        // refused as well.
        const bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
        if (overlong || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}

QString displayText(std::string_view bytes)
{
    if (isValidUtf8(bytes))
        return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QString text;
    text.reserve(static_cast<qsizetype>(bytes.size()));
    for (char c : bytes)
        text.append(QChar(windows1252ToUnicode(static_cast<unsigned char>(c))));
    return text;
}

QChar windows1252Char(unsigned char byte)
{
    return QChar(windows1252ToUnicode(byte));
}

namespace {

bool isContinuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

// Goes by the size of the byte alone, so the caller has to rule out continuation bytes and invalid
// leads, or leave them to the validity check.
std::size_t sequenceLength(unsigned char lead)
{
    if (lead >= 0xF0)
        return 4;
    if (lead >= 0xE0)
        return 3;
    if (lead >= 0xC0)
        return 2;
    return 1;
}

// The bytes at the piece's end that begin a character the piece cuts short:
// a lead byte with fewer continuation bytes after it than it announces.
std::size_t cutTail(std::string_view piece)
{
    // Looks back at most three bytes, the most that a cut four-byte character can leave. A piece
    // ending in E2 82 finds E2 at back 2, which announces 3 bytes, so 2 are cut off; one ending in
    // C3 A4 is complete and gives 0.
    for (std::size_t back = 1; back <= 3 && back <= piece.size(); ++back) {
        const auto byte = static_cast<unsigned char>(piece[piece.size() - back]);
        if (isContinuation(byte))
            continue;
        return byte >= 0xC2 && sequenceLength(byte) > back ? back : 0;
    }
    return 0;
}

} // namespace

Utf8Span utf8SpanOf(std::string_view piece)
{
    // An empty piece is valid and gives the span {0, 0}.
    if (isValidUtf8(piece))
        return {0, piece.size()};
    std::size_t begin = 0;
    // A character cut at the front leaves at most three continuation bytes. A fourth one stays in
    // the middle part and makes it fail the check below.
    while (begin < 3 && begin < piece.size() && isContinuation(static_cast<unsigned char>(piece[begin])))
        ++begin;
    const std::size_t end = piece.size() - cutTail(piece.substr(begin));
    if (begin < end && isValidUtf8(piece.substr(begin, end - begin)))
        return {begin, end};
    return {};
}

QString displayPiece(std::string_view piece)
{
    const Utf8Span span = utf8SpanOf(piece);
    QString text;
    text.reserve(static_cast<qsizetype>(piece.size()));
    for (std::size_t i = 0; i < span.begin; ++i)
        text.append(windows1252Char(static_cast<unsigned char>(piece[i])));
    const std::string_view utf8 = piece.substr(span.begin, span.end - span.begin);
    text.append(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
    // For a piece that is Windows-1252 whole, the span is {0, 0}: the two steps above add nothing
    // and this loop converts everything.
    for (std::size_t i = std::max(span.begin, span.end); i < piece.size(); ++i)
        text.append(windows1252Char(static_cast<unsigned char>(piece[i])));
    return text;
}

// C0 and C1 controls, and the two separators that would break a row.
bool isControlCharacter(char32_t code)
{
    return code < 0x20 || (code >= 0x7F && code <= 0x9F) || code == 0x2028 || code == 0x2029;
}

QString displayName(std::string_view name)
{
    QString text;
    std::size_t start = 0;
    for (;;) {
        // Each name is decided alone, so one in Windows-1252 does not change how its UTF-8
        // neighbours in the path are read.
        const std::size_t slash = name.find('/', start);
        text.append(displayPiece(name.substr(start, slash == std::string_view::npos ? slash : slash - start)));
        if (slash == std::string_view::npos)
            break;
        text.append(QLatin1Char('/'));
        start = slash + 1;
    }
    // Testing single UTF-16 units is enough: the control characters all fit in one unit, and no
    // surrogate half has such a value.
    for (QChar& c : text)
        if (isControlCharacter(c.unicode()))
            c = QChar(kControlBox);
    return text;
}

std::string toWindows1252(const QString& text)
{
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(text.size()));
    // Goes by whole code points, so a character outside the 16-bit range becomes one '?' and not
    // two.
    for (char32_t code : text.toUcs4()) {
        const int byte = unicodeToWindows1252(code);
        bytes.push_back(byte < 0 ? '?' : static_cast<char>(byte));
    }
    return bytes;
}

std::string termFromArgument(std::string_view argument)
{
    // An argument that is not UTF-8 is taken to be in the code page already. A valid C3 A4 becomes
    // the single byte E4.
    if (!isValidUtf8(argument))
        return std::string(argument);
    return toWindows1252(QString::fromUtf8(argument.data(), static_cast<qsizetype>(argument.size())));
}

std::string decimal(long long value)
{
    return std::to_string(value);
}

std::string cutTo(std::string_view text, std::size_t n)
{
    return std::string(text.substr(0, std::min(n, text.size())));
}

} // namespace qen
