#pragma once
// The fonts the program has created, by id. Id 1 is the desktop's general
// font and stays; id 0, no font, measures as that font too.

#include "platform/fonts.h"
#include "platform/geometry.h"
#include "platform/text_batch.h"

#include <QFont>

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qen {

class FontTable {
public:
    static constexpr FontId systemFontId = 1;

    FontTable();
    FontId create(const LogFont& font);
    void remove(FontId font);
    const QFont& font(FontId font) const; // unknown ids give the system font

    TextMetrics metrics(FontId font) const;
    Size extent(FontId font, std::string_view text) const;
    // The largest extent().width of texts, 0 for none. A text is measured
    // only from where it stops sharing the bytes of the one before it: a
    // search's hits come sorted, and most share their directory with the
    // hit before.
    int widestWidth(FontId font, const TextBatch& texts) const;

private:
    // What a text of ASCII letters only needs to be measured, kept per font.
    struct AsciiMeasure {
        std::array<qreal, 128> advance{};
        // The advances in 64ths of a pixel, when each is a whole number of
        // them (as the font engine gives them): such sums are exact, and a
        // hit is measured with integer additions.
        std::array<std::int64_t, 128> sixtyFourths{};
        bool inSixtyFourths = false;
        int height = 0;
    };
    const AsciiMeasure& asciiMeasure(FontId font) const;
    const AsciiMeasure& measureOf(FontId font) const;
    static std::optional<std::int64_t> asciiSixtyFourths(const AsciiMeasure& ascii, std::string_view text);
    static Size sixtyFourthsExtent(const AsciiMeasure& ascii, std::int64_t sum)
    {
        return {static_cast<int>((sum + 63) / 64), ascii.height};
    }

    std::map<FontId, QFont> fonts_;
    mutable std::map<FontId, AsciiMeasure> asciiMeasures_;
    // The one asked for last: a search measures thousands of hits in one font.
    mutable FontId lastMeasured_ = 0;
    mutable const AsciiMeasure* lastMeasure_ = nullptr;
    FontId next_ = systemFontId + 1;
};

// tmAveCharWidth of a font: the mean advance of the letters a-z and A-Z,
// rounded, as dialog units take it.
int averageCharWidth(const QFont& font);

// The face a layout's face name stands for here.
QString faceFor(const std::string& faceName);

} // namespace qen
