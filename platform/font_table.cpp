#include "platform/font_table.h"

#include "platform/ansi_text.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QStringList>
#include <QFontMetrics>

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

QString faceFor(const std::string& faceName)
{
    const QString wanted = upperAnsi(faceName) == "MS SANS SERIF" ? QStringLiteral("Liberation Sans") : displayText(faceName);
    if (!wanted.isEmpty() && faceInstalled(wanted))
        return wanted;
    return defaultSansFace();
}

FontTable::FontTable()
{
    fonts_[kSystemFont] = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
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
    return id;
}

void FontTable::remove(FontId font)
{
    if (font != kSystemFont)
        fonts_.erase(font);
}

const QFont& FontTable::font(FontId font) const
{
    const auto found = fonts_.find(font);
    return found != fonts_.end() ? found->second : fonts_.at(kSystemFont);
}

TextMetrics FontTable::metrics(FontId id) const
{
    const QFontMetrics measure(font(id));
    const QString letters = QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ");
    int total = 0;
    for (QChar letter : letters)
        total += measure.horizontalAdvance(letter);
    TextMetrics metrics;
    metrics.height = measure.height();
    metrics.aveCharWidth = static_cast<int>(std::lround(static_cast<double>(total) / letters.size()));
    metrics.overhang = 0;
    return metrics;
}

Size FontTable::extent(FontId id, const std::string& text) const
{
    const QFontMetrics measure(font(id));
    return {measure.horizontalAdvance(displayText(text)), measure.height()};
}

} // namespace qen
