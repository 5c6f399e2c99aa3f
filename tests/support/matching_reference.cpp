/*
 * Finds occurrences of a term or a regular expression in a line of bytes by first decoding the
 * line into the characters it shows, each carrying the byte range it came from. Both searches work
 * on those characters and translate every hit back into byte offsets through the ranges. They
 * differ in folding and boundaries: the term search compares code points itself, the pattern
 * search leaves both to QRegularExpression. Nothing is kept between calls.
 */
#include "tests/support/matching_reference.h"

#include "platform/display_text.h"
#include "system/ansi_text.h"

#include <QChar>
#include <QList>
#include <QRegularExpression>
#include <QString>

namespace qen::test {

namespace {

struct ShownCharacter {
    char32_t code;
    std::size_t begin, end;
    int part; // 0: bytes before the UTF-8, 1: the UTF-8, 2: bytes after it
};

// Folds ASCII a-z and the range 0xE0 to 0xFE by subtracting 0x20, so 0xE9 becomes 0xC9. Other code
// points stay as they are, even when case is ignored.
char32_t upperCased(char32_t code, bool ignoreCase)
{
    const bool small = (code >= U'a' && code <= U'z') || (code >= 0xE0 && code <= 0xFE);
    return ignoreCase && small ? code - 0x20 : code;
}

std::u32string codePoints(const QString& text)
{
    std::u32string codes;
    for (const char32_t code : text.toUcs4())
        codes.push_back(code);
    return codes;
}

std::vector<ShownCharacter> shownCharacters(std::string_view line)
{
    const Utf8Span span = utf8SpanOf(line);
    std::vector<ShownCharacter> shown;
    const auto singleBytes = [&](std::size_t from, std::size_t to, int part) {
        for (std::size_t at = from; at < to; ++at)
            shown.push_back({windows1252Char(static_cast<unsigned char>(line[at])).unicode(), at, at + 1, part});
    };
    singleBytes(0, span.begin, 0);
    std::size_t at = span.begin;
    for (const char32_t code : codePoints(QString::fromUtf8(line.data() + span.begin, span.end - span.begin))) {
        // Encoding the character again gives the number of bytes it took in the line: U+20AC moves
        // at on by 3. This relies on the span holding valid UTF-8.
        const auto length = static_cast<std::size_t>(QString::fromUcs4(&code, 1).toUtf8().size());
        shown.push_back({code, at, at + length, 1});
        at += length;
    }
    singleBytes(std::max(span.begin, span.end), line.size(), 2);
    return shown;
}

} // namespace

std::string referenceTermText(std::string_view bytes)
{
    const QByteArray raw(bytes.data(), static_cast<qsizetype>(bytes.size()));
    const QString utf8 = QString::fromUtf8(raw);
    // Invalid UTF-8 decodes to replacement characters and so does not survive the round trip. A
    // lone byte 0xE9 fails here, is read as Windows-1252 and comes back as the two bytes C3 A9.
    if (utf8.toUtf8() == raw)
        return std::string(bytes);
    QString text;
    for (const char c : bytes)
        text.append(windows1252Char(static_cast<unsigned char>(c)));
    return text.toStdString();
}

bool referenceWordCharacter(char32_t code)
{
    return code == U'_' || QChar::isLetter(code) || QChar::category(code) == QChar::Number_DecimalDigit;
}

std::vector<std::pair<std::size_t, std::size_t>> referenceOccurrences(std::string_view line, std::string_view termUtf8,
                                                                      ReferenceOptions options)
{
    std::u32string term = codePoints(QString::fromUtf8(termUtf8.data(), static_cast<qsizetype>(termUtf8.size())));
    for (char32_t& code : term)
        code = upperCased(code, options.ignoreCase);
    const std::vector<ShownCharacter> shown = shownCharacters(line);
    std::vector<std::pair<std::size_t, std::size_t>> found;
    if (term.empty())
        return found;
    // The bound is written as a sum because the sizes are unsigned: subtracting would wrap when
    // the term is longer than the line.
    for (std::size_t start = 0; start + term.size() <= shown.size();) {
        // Beyond ASCII, the characters of an occurrence are all UTF-8 or all
        // Windows-1252.
        bool same = true;
        // -1 until a character beyond ASCII is met, then 1 for UTF-8 or 0 for single bytes; parts
        // 0 and 2 count alike.
        int readAsUtf8 = -1;
        for (std::size_t k = 0; k < term.size() && same; ++k) {
            const ShownCharacter& c = shown[start + k];
            same = upperCased(c.code, options.ignoreCase) == term[k];
            if (c.code >= 0x80) {
                const int utf8 = c.part == 1 ? 1 : 0;
                same = same && (readAsUtf8 < 0 || readAsUtf8 == utf8);
                readAsUtf8 = utf8;
            }
        }
        const std::size_t last = start + term.size() - 1;
        // The line's ends count as word boundaries. A candidate that fails here moves the search
        // on by one character only, so an overlapping one is still tried.
        if (same && options.wholeWord)
            same = (start == 0 || !referenceWordCharacter(shown[start - 1].code)) &&
                   (last + 1 == shown.size() || !referenceWordCharacter(shown[last + 1].code));
        if (!same) {
            ++start;
            continue;
        }
        found.emplace_back(shown[start].begin, shown[last].end);
        // Going on behind the hit keeps occurrences apart: "aa" in "aaaa" gives [0, 2) and [2, 4),
        // in "aaa" only [0, 2).
        start = last + 1;
    }
    return found;
}

std::vector<std::pair<std::size_t, std::size_t>> referencePatternOccurrences(std::string_view line,
                                                                             std::string_view patternUtf8,
                                                                             ReferenceOptions options)
{
    const std::vector<ShownCharacter> shown = shownCharacters(line);
    QString text;
    // Qt reports matches in UTF-16 units, so both halves of a surrogate pair map to their
    // character's first byte. For the bytes 61 C3 A9 62 this holds 0, 1, 3, 4, and a match of the
    // middle character, units [1, 2), becomes bytes [1, 3).
    std::vector<std::size_t> byteAt; // of each UTF-16 unit of text, then the line's end
    for (const ShownCharacter& c : shown) {
        const QString character = QString::fromUcs4(&c.code, 1);
        for (qsizetype unit = 0; unit < character.size(); ++unit)
            byteAt.push_back(c.begin);
        text += character;
    }
    byteAt.push_back(line.size());
    QString pattern = QString::fromUtf8(patternUtf8.data(), static_cast<qsizetype>(patternUtf8.size()));
    // The group keeps an alternation such as a|b whole between the two lookarounds, which consume
    // no characters themselves.
    if (options.wholeWord)
        pattern = "(?<![\\p{L}\\p{Nd}_])(?:" + pattern + ")(?![\\p{L}\\p{Nd}_])";
    QRegularExpression::PatternOptions patternOptions = QRegularExpression::UseUnicodePropertiesOption;
    if (options.ignoreCase)
        patternOptions |= QRegularExpression::CaseInsensitiveOption;
    const QRegularExpression expression(pattern, patternOptions);
    std::vector<std::pair<std::size_t, std::size_t>> found;
    for (auto matches = expression.globalMatch(text); matches.hasNext();) {
        const QRegularExpressionMatch match = matches.next();
        if (match.capturedLength() > 0)
            found.emplace_back(byteAt[static_cast<std::size_t>(match.capturedStart())],
                               byteAt[static_cast<std::size_t>(match.capturedEnd())]);
    }
    return found;
}

} // namespace qen::test
