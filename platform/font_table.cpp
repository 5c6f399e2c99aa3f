#include "platform/font_table.h"

#include "platform/ansi_text.h"
#include "platform/display_text.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QStringList>
#include <QFontMetrics>
#include <QFontMetricsF>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace qen {

namespace {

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
    return static_cast<int>(std::lround(static_cast<double>(total) / letters.size()));
}

QString faceFor(const std::string& faceName)
{
    const QString wanted = upperAnsi(faceName) == "MS SANS SERIF" ? QStringLiteral("Liberation Sans") : displayText(faceName);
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
    if (logFont.height != 0)
        font.setPointSize(std::abs(logFont.height));
    font.setWeight(qtWeight(logFont.weight));
    font.setItalic(logFont.italic);
    const FontId id = next_++;
    fonts_[id] = font;
    lastMeasure_ = nullptr; // an id asked for before it existed measured as the system font
    return id;
}

void FontTable::remove(FontId font)
{
    if (font != systemFontId) {
        fonts_.erase(font);
        asciiMeasures_.erase(font);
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
    qreal asciiWidth = 0;
    std::size_t at = 0;
    for (; at < text.size() && static_cast<unsigned char>(text[at]) < 0x80; ++at)
        asciiWidth += ascii.advance[static_cast<unsigned char>(text[at])];
    if (at == text.size())
        return {static_cast<int>(std::ceil(asciiWidth)), ascii.height};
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
    const FontId known = fonts_.count(id) != 0 ? id : systemFontId;
    const auto found = asciiMeasures_.find(known);
    if (found != asciiMeasures_.end())
        return found->second;
    const QFontMetricsF measure(font(known));
    AsciiMeasure ascii;
    for (std::size_t c = 0; c < ascii.advance.size(); ++c) {
        const char16_t shown = isControlCharacter(static_cast<char32_t>(c)) ? controlBox : static_cast<char16_t>(c);
        ascii.advance[c] = measure.horizontalAdvance(QChar(shown));
    }
    ascii.height = QFontMetrics(font(known)).height();
    return asciiMeasures_.emplace(known, ascii).first->second;
}

} // namespace qen
