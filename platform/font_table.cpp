#include "platform/font_table.h"

#include "platform/display_text.h"
#include "system/ansi_text.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>

namespace qen {

namespace {

bool isAscii(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

QString defaultSansFace()
{
    QFont sans;
    sans.setStyleHint(QFont::SansSerif);
    return QFontInfo(sans).family();
}

bool faceInstalled(const QString& face)
{
    return QFontDatabase::families().contains(face, Qt::CaseInsensitive);
}

QFont::Weight qtWeight(int weight)
{
    // Zero or less gives Normal; other weights are forced into 100 to 900, so 50 becomes 100.
    if (weight <= 0)
        return QFont::Normal;
    return static_cast<QFont::Weight>(std::clamp(weight, 100, 900));
}

} // namespace

int averageCharWidth(const QFont& font)
{
    const QFontMetrics measure(font);
    const QString letters = QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ");
    int total = 0;
    for (QChar letter : letters)
        total += measure.horizontalAdvance(letter);
    // Rounded to the nearest pixel: a total of 338 over the 52 letters is 6.5 and gives 7.
    return static_cast<int>(std::lround(static_cast<double>(total) / letters.size()));
}

QString faceFor(const std::string& faceName)
{
    const QString wanted = upperAnsi(faceName) == "MS SANS SERIF" ? QStringLiteral("Liberation Sans")
                                                                  : displayText(faceName);
    if (!wanted.isEmpty() && faceInstalled(wanted))
        return wanted;
    return defaultSansFace();
}

FontTable::FontTable()
{
    fonts_[systemFontId] = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
}

FontId FontTable::create(const LogFont& logFont)
{
    QFont font(faceFor(logFont.faceName));
    if (logFont.height != 0 && logFont.shrink == 1.0)
        font.setPointSize(std::abs(logFont.height));
    else if (logFont.height != 0)
        font.setPointSizeF(std::abs(logFont.height) * logFont.shrink);
    font.setWeight(qtWeight(logFont.weight));
    font.setItalic(logFont.italic);
    const FontId id = next_++;
    fonts_[id] = font;
    lastMeasure_ = nullptr; // an id asked for before it existed measured as the system font
    return id;
}

void FontTable::remove(FontId font)
{
    // The system font has to stay, because font() falls back on it with at(), which throws when
    // the entry is missing.
    if (font != systemFontId) {
        fonts_.erase(font);
        asciiMeasures_.erase(font);
        // The remembered pointer may refer to the entry just erased.
        if (lastMeasured_ == font)
            lastMeasure_ = nullptr;
    }
}

const QFont& FontTable::font(FontId font) const
{
    const auto found = fonts_.find(font);
    return found != fonts_.end() ? found->second : fonts_.at(systemFontId);
}

TextMetrics FontTable::metrics(FontId id) const
{
    TextMetrics metrics;
    metrics.height = QFontMetrics(font(id)).height();
    metrics.aveCharWidth = averageCharWidth(font(id));
    metrics.overhang = 0;
    return metrics;
}

// GetTextExtent adds up the widths of the characters, as the list boxes show
// them (displayName), in the fractions they are drawn with, rounded up once
// at the end: a sum of rounded widths falls short of a long drawn text.
// Shaping each text instead would cost more than the search that lists
// thousands of them.
Size FontTable::extent(FontId id, std::string_view text) const
{
    const AsciiMeasure& ascii = asciiMeasure(id);
    if (ascii.inSixtyFourths) {
        if (const std::optional<std::int64_t> sum = asciiSixtyFourths(ascii, text))
            return sixtyFourthsExtent(ascii, *sum);
    } else if (isAscii(text)) {
        qreal asciiWidth = 0;
        for (const char c : text)
            asciiWidth += ascii.advance[static_cast<unsigned char>(c)];
        return {static_cast<int>(std::ceil(asciiWidth)), ascii.height};
    }
    const QFontMetricsF measure(font(id));
    const QString shown = displayName(text);
    qreal width = 0;
    for (qsizetype i = 0; i < shown.size(); ++i) {
        const bool pair = shown[i].isHighSurrogate() && i + 1 < shown.size();
        width += pair ? measure.horizontalAdvance(shown.mid(i, 2)) : measure.horizontalAdvance(shown[i]);
        i += pair ? 1 : 0;
    }
    return {static_cast<int>(std::ceil(width)), QFontMetrics(font(id)).height()};
}

// In whole 64ths the width of a text's first bytes is the same in every
// text that starts with them, so each text adds only the advances of the
// bytes after those it shares with the text before. A text with other than
// ASCII bytes is measured whole, and shares with the next one only its
// ASCII start.
int FontTable::widestWidth(FontId id, const TextBatch& texts) const
{
    const AsciiMeasure& ascii = asciiMeasure(id);
    int widest = 0;
    if (!ascii.inSixtyFourths) {
        for (std::size_t i = 0; i < texts.size(); ++i)
            widest = std::max(widest, extent(id, texts[i]).width);
        return widest;
    }
    std::string_view before;
    std::vector<std::int64_t> sumsBefore{0}; // of before's first k bytes, those that are ASCII
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const std::string_view text = texts[i];
        std::size_t at = std::min(commonPrefixLength(before, text), sumsBefore.size() - 1);
        sumsBefore.resize(at + 1);
        std::int64_t sum = sumsBefore.back();
        for (; at < text.size(); ++at) {
            const auto c = static_cast<unsigned char>(text[at]);
            if (c >= 0x80)
                break;
            sum += ascii.sixtyFourths[c];
            sumsBefore.push_back(sum);
        }
        before = text;
        widest = std::max(widest, at == text.size() ? sixtyFourthsExtent(ascii, sum).width : extent(id, text).width);
    }
    return widest;
}

// The sum of an ASCII text's advances, in four sums that do not wait for one
// another; none for a text with other bytes.
std::optional<std::int64_t> FontTable::asciiSixtyFourths(const AsciiMeasure& ascii, std::string_view text)
{
    std::array<std::int64_t, 4> sums{};
    unsigned char seen = 0;
    std::size_t at = 0;
    for (; at + 4 <= text.size(); at += 4)
        for (std::size_t k = 0; k < 4; ++k) {
            const auto c = static_cast<unsigned char>(text[at + k]);
            seen |= c;
            // The mask keeps the index below 128 for other bytes too; their sum is thrown away at
            // the end, when seen shows the high bit.
            sums[k] += ascii.sixtyFourths[c & 0x7F];
        }
    for (; at < text.size(); ++at) {
        const auto c = static_cast<unsigned char>(text[at]);
        seen |= c;
        sums[0] += ascii.sixtyFourths[c & 0x7F];
    }
    if (seen >= 0x80)
        return std::nullopt;
    return sums[0] + sums[1] + sums[2] + sums[3];
}

const FontTable::AsciiMeasure& FontTable::asciiMeasure(FontId id) const
{
    if (lastMeasure_ != nullptr && lastMeasured_ == id)
        return *lastMeasure_;
    lastMeasured_ = id;
    lastMeasure_ = &measureOf(id);
    return *lastMeasure_;
}

const FontTable::AsciiMeasure& FontTable::measureOf(FontId id) const
{
    // An unknown id shares the system font's entry, so no measure is stored under an id that
    // create() may hand out later.
    const FontId known = fonts_.count(id) != 0 ? id : systemFontId;
    const auto found = asciiMeasures_.find(known);
    if (found != asciiMeasures_.end())
        return found->second;
    const QFontMetricsF measure(font(known));
    AsciiMeasure ascii;
    ascii.inSixtyFourths = true;
    for (std::size_t c = 0; c < ascii.advance.size(); ++c) {
        const char16_t shown = isControlCharacter(static_cast<char32_t>(c)) ? controlBox : static_cast<char16_t>(c);
        ascii.advance[c] = measure.horizontalAdvance(QChar(shown));
        ascii.sixtyFourths[c] = std::llround(ascii.advance[c] * 64);
        // One advance that is negative or not a whole number of sixty-fourths turns the flag off
        // for the font: 7.25 is exactly 464, while 7.3 would be 467.2.
        ascii.inSixtyFourths = ascii.inSixtyFourths && ascii.advance[c] >= 0 &&
                               static_cast<qreal>(ascii.sixtyFourths[c]) == ascii.advance[c] * 64;
    }
    ascii.height = QFontMetrics(font(known)).height();
    return asciiMeasures_.emplace(known, ascii).first->second;
}

} // namespace qen
