/*
 * Paints a row that holds one line of plain left-to-right text, or refuses it. The row's option is
 * screened first, then its text is laid out in a QTextLayout. Both checks come before anything is
 * drawn, so on false the painter is untouched and the caller can still hand the row to the style.
 * Background and focus frame are drawn by the widget's style, the text by the layout.
 */
#include "platform/list_row_painter.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QTextLayout>
#include <QWidget>

#include <cmath>

namespace qen {
namespace {

bool isPlainRow(const QStyleOptionViewItem& row)
{
    constexpr auto beyondText = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDecoration |
                                QStyleOptionViewItem::WrapText;
    if ((row.features & beyondText) || !(row.features & QStyleOptionViewItem::HasDisplay) || row.text.isEmpty())
        return false;
    if (row.direction != Qt::LeftToRight || (row.state & QStyle::State_Editing) ||
        row.decorationPosition != QStyleOptionViewItem::Left)
        return false;
    // Any of these characters would split the text into more than one line.
    for (const QChar c : row.text)
        if (c == u'\n' || c == u'\r' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            return false;
    return true;
}

QPalette::ColorGroup colorGroupOf(const QStyleOptionViewItem& row)
{
    // Disabled is tested before active, so a disabled row in the active window still takes the
    // disabled colours.
    if (!(row.state & QStyle::State_Enabled))
        return QPalette::Disabled;
    return (row.state & QStyle::State_Active) ? QPalette::Normal : QPalette::Inactive;
}

} // namespace

bool paintPlainRow(QPainter* painter, const QStyleOptionViewItem& row)
{
    if (!isPlainRow(row))
        return false;
    const QWidget* widget = row.widget;
    const QStyle* style = widget != nullptr ? widget->style() : QApplication::style();

    QTextOption textOption;
    // Lines are not wrapped at the width, so a text wider than the row stays one line and is cut
    // by the clip below.
    textOption.setWrapMode(QTextOption::ManualWrap);
    textOption.setTextDirection(row.direction);
    textOption.setAlignment(QStyle::visualAlignment(row.direction, row.displayAlignment));
    QTextLayout layout(row.text, row.font);
    layout.setTextOption(textOption);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    const bool oneLine = line.isValid();
    if (oneLine) {
        line.setLineWidth(row.rect.width());
        line.setPosition(QPointF(0, 0));
    }
    // A valid second line means the text needs more than one, and the row is refused. The layout
    // is ended before either refusal returns.
    const bool more = layout.createLine().isValid();
    layout.endLayout();
    if (!oneLine || more)
        return false;

    // Where the style puts the text: a box of the text's size and the
    // margins on either side, aligned in the row, or the whole row when the
    // style selects it whole; the text in it without the margins.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, &row, widget) + 1;
    // Rounded up so that no fraction of a pixel is lost: with a margin of 3, a width of 40.2 gives
    // 41 + 6 = 47.
    const QSize textSize(static_cast<int>(std::ceil(line.naturalTextWidth())) + 2 * margin,
                         static_cast<int>(std::ceil(line.height())));
    // Bounding the size keeps the box inside the row: a text 300 wide in a row 200 wide gets a box
    // of 200.
    const QRect textBox = row.showDecorationSelected
                              ? row.rect
                              : QStyle::alignedRect(row.direction, row.displayAlignment,
                                                    textSize.boundedTo(row.rect.size()), row.rect);
    const QRect textRect = textBox.adjusted(margin, 0, -margin, 0);
    // Gives only the top of the text; its left edge is taken from textRect when it is drawn.
    const QRect layoutRect = QStyle::alignedRect(Qt::LayoutDirectionAuto, row.displayAlignment,
                                                 layout.boundingRect().size().toSize(), textRect);

    painter->save();
    painter->setClipRect(row.rect);
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &row, painter, widget);
    const QPalette::ColorGroup group = colorGroupOf(row);
    painter->setPen(
        row.palette.color(group, (row.state & QStyle::State_Selected) ? QPalette::HighlightedText : QPalette::Text));
    layout.draw(painter, QPointF(textRect.x(), layoutRect.top()));
    if (row.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect focus;
        // Copies just the base part, such as state and palette, since the two options are of
        // different classes; the rectangle is then replaced.
        focus.QStyleOption::operator=(row);
        focus.rect = style->subElementRect(QStyle::SE_ItemViewItemFocusRect, &row, widget);
        focus.state |= QStyle::State_KeyboardFocusChange | QStyle::State_Item;
        const QPalette::ColorGroup focusGroup = (row.state & QStyle::State_Enabled) ? QPalette::Normal
                                                                                    : QPalette::Disabled;
        focus.backgroundColor = row.palette.color(focusGroup, (row.state & QStyle::State_Selected) ? QPalette::Highlight
                                                                                                   : QPalette::Window);
        style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, widget);
    }
    painter->restore();
    return true;
}

} // namespace qen
