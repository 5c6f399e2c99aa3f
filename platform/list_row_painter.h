#pragma once
// A list box's row painted as the widget's style paints an item of a view
// (background, text, focus frame, at the same pixels), with its text laid
// out once: the style lays out a row's text three times over to paint it.

#include <QStyleOptionViewItem>

class QPainter;

namespace qen {

// False, and nothing painted, for a row that is not one line of plain text
// from left to right: the style paints such a row itself.
bool paintPlainRow(QPainter* painter, const QStyleOptionViewItem& row);

} // namespace qen
