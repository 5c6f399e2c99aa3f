/*
 * Holds the plain row painter against the style's own painting. The same row description is drawn
 * once by each into images of equal size, and the two are compared pixel by pixel. Rows that are
 * not one simple line of text must instead be refused with false, which leaves them to the style.
 */
#include "platform/list_row_painter.h"
#include "tests/support/pictures.h"

#include <QApplication>
#include <QImage>
#include <QListView>
#include <QPainter>
#include <QStyle>
#include <gtest/gtest.h>

#include <vector>

namespace qen {
namespace {

// Describes a row by hand, without a model or a delegate. initFrom fills in the view's palette and
// font metrics but also a rectangle and a state, so both are set after it.
QStyleOptionViewItem rowOf(const QListView& view, const QString& text, QStyle::State state)
{
    QStyleOptionViewItem row;
    row.initFrom(&view);
    row.widget = &view;
    // The row covers x from 3 to 182 in an image 200 wide, which leaves a margin where painting
    // outside the row would show.
    row.rect = QRect(3, 2, 180, view.fontMetrics().height() + 2);
    row.text = text;
    row.features = QStyleOptionViewItem::HasDisplay;
    row.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    row.textElideMode = Qt::ElideNone;
    row.showDecorationSelected = view.style()->styleHint(QStyle::SH_ItemView_ShowDecorationSelected, nullptr, &view);
    row.state = state;
    return row;
}

// Both ways start from the same white image, so pixels that neither touches compare equal. The
// image ends three pixel rows below the row's rectangle.
QImage paintedBy(const QStyleOptionViewItem& row, bool byStyle)
{
    QImage image(200, row.rect.bottom() + 4, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    if (byStyle)
        row.widget->style()->drawControl(QStyle::CE_ItemViewItem, &row, &painter, row.widget);
    else
        EXPECT_TRUE(paintPlainRow(&painter, row)) << row.text.toStdString();
    return image;
}

// The row looks as the style paints it, pixel for pixel, in every state a
// list box's row can be in, with texts wider than the row and beyond ASCII.
TEST(PlainRow, IsPaintedAsTheStylePaintsIt)
{
    QListView view;
    view.resize(200, 100);
    // Colours of their own in every group, so a row painted in the wrong
    // group shows.
    QPalette palette = view.palette();
    palette.setColor(QPalette::Inactive, QPalette::Text, Qt::darkGreen);
    palette.setColor(QPalette::Inactive, QPalette::HighlightedText, Qt::yellow);
    palette.setColor(QPalette::Disabled, QPalette::Text, Qt::darkRed);
    view.setPalette(palette);
    const std::vector<QString> texts = {QStringLiteral("PROG00001.LST"), QStringLiteral("/qb/lst/Übung ärger.lst"),
                                        QStringLiteral("[..]"), QStringLiteral("tab\there"), QString(60, u'W')};
    using S = QStyle::StateFlag;
    // clang-format off
    const std::vector<QStyle::State> states = {
        S::State_Enabled | S::State_Active,
        S::State_Enabled | S::State_Active | S::State_Selected,
        S::State_Enabled | S::State_Active | S::State_Selected | S::State_HasFocus,
        S::State_Enabled | S::State_HasFocus,
        S::State_Enabled | S::State_Selected,
        S::State_None,
        S::State_Selected | S::State_HasFocus,
    };
    // clang-format on
    for (const int pointSize : {9, 17}) {
        // The view gets its font before rowOf runs, because the row's height and metrics are read
        // from the view.
        QFont font = view.font();
        font.setPointSize(pointSize);
        view.setFont(font);
        for (const QString& text : texts)
            for (const QStyle::State state : states) {
                const QStyleOptionViewItem row = rowOf(view, text, state);
                const QImage expected = paintedBy(row, true);
                // The whole image is compared, margins included, for 5 texts in 7 states at 2
                // sizes: 70 pairs.
                EXPECT_EQ(test::differingPixels(expected, paintedBy(row, false), expected.rect()), 0)
                    << text.toStdString() << " state " << state.toInt() << " at " << pointSize << " points";
            }
    }
}

// Each row departs from an acceptable one in a single point: a newline, a Unicode line separator,
// no text, a check box, or right-to-left direction. Only the refusal is checked here, not the
// pixels, so one painter serves the five rows.
TEST(PlainRow, LeavesToTheStyleWhatIsNotOneLineOfPlainText)
{
    QListView view;
    QImage image(200, 40, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    const QStyle::State state = QStyle::State_Enabled;
    QStyleOptionViewItem twoLines = rowOf(view, QStringLiteral("a\nb"), state);
    QStyleOptionViewItem separated = rowOf(view, QString(u'a') + QChar::LineSeparator + u'b', state);
    QStyleOptionViewItem empty = rowOf(view, QString(), state);
    QStyleOptionViewItem checked = rowOf(view, QStringLiteral("a"), state);
    checked.features |= QStyleOptionViewItem::HasCheckIndicator;
    QStyleOptionViewItem rightToLeft = rowOf(view, QStringLiteral("a"), state);
    rightToLeft.direction = Qt::RightToLeft;
    for (const QStyleOptionViewItem& row : {twoLines, separated, empty, checked, rightToLeft})
        EXPECT_FALSE(paintPlainRow(&painter, row)) << row.text.toStdString();
}

} // namespace
} // namespace qen
