#include "platform/list_box_view.h"

#include "platform/font_table.h"
#include "platform/list_row_painter.h"
#include "platform/window_messages.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyledItemDelegate>

#include <algorithm>

namespace qen {

namespace {

// Every row is as wide as the list's scrollable width, so no entry is cut
// short of what can be scrolled to; a row the list cannot show whole is not
// drawn.
class RowDelegate : public QStyledItemDelegate {
public:
    explicit RowDelegate(ListBoxView* view) : QStyledItemDelegate(view), view_(view) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setWidth(view_->rowWidth());
        return size;
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        if (!view_->showsWhole(option.rect))
            return;
        QStyleOptionViewItem row = option;
        initStyleOption(&row, index);
        if (paintPlainRow(painter, row))
            return;
        const QStyle* style = row.widget != nullptr ? row.widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &row, painter, row.widget);
    }

private:
    ListBoxView* view_;
};

} // namespace

ListBoxView::ListBoxView(const ListBoxStyle& style, QWidget* parent)
    : QListView(parent), model_(style.sorted), horizontalBar_(style.horizontalBar),
      integralHeight_(style.integralHeight)
{
    setModel(&model_);
    setItemDelegate(new RowDelegate(this));
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTextElideMode(Qt::ElideNone);
    setFocusPolicy(Qt::ClickFocus);
    setVerticalScrollBarPolicy(style.verticalBar ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(style.horizontalBar ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

// Rows start at the top of the viewport, as the list scrolls by rows.
bool ListBoxView::showsWhole(const QRect& row) const
{
    if (!integralHeight_ || row.height() <= 0)
        return true;
    const int wholeRows = viewport()->height() / row.height();
    return row.bottom() < wholeRows * row.height();
}

QModelIndex ListBoxView::indexAt(const QPoint& point) const
{
    const QModelIndex index = QListView::indexAt(point);
    return index.isValid() && showsWhole(visualRect(index)) ? index : QModelIndex();
}

int ListBoxView::currentSelection() const
{
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    return selected.isEmpty() ? -1 : selected.front().row();
}

void ListBoxView::setCurrentSelection(int row)
{
    if (row < 0 || row >= model_.count()) {
        selectionModel()->clearSelection();
        return;
    }
    const QModelIndex index = model_.index(row);
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    scrollTo(index);
}

void ListBoxView::setHorizontalExtent(int pixels)
{
    extent_ = std::max(0, pixels);
    scheduleDelayedItemsLayout();
}

// Not the viewport's own width: that changes as the vertical bar comes and
// goes, and rows that follow it would bring the horizontal bar and take it
// away again without end. The width left beside a vertical bar never changes.
int ListBoxView::rowWidth() const
{
    const bool verticalBar = verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff;
    const int besideBar = contentsRect().width() - (verticalBar ? verticalScrollBar()->sizeHint().width() : 0);
    return std::max(extent_, besideBar);
}

// Moving the shown pixels would slide the empty strip below the last whole
// row up into the rows that take its place.
void ListBoxView::scrollContentsBy(int dx, int dy)
{
    QListView::scrollContentsBy(dx, dy);
    viewport()->update();
}

void ListBoxView::updateGeometries()
{
    QListView::updateGeometries();
    fitHorizontalRange();
}

void ListBoxView::doItemsLayout()
{
    QListView::doItemsLayout();
    fitHorizontalRange();
}

void ListBoxView::fitHorizontalRange()
{
    // QListView keeps an empty list's range at 0; setting another one here
    // would show and hide the bar in turn without end.
    if (!horizontalBar_ || model_.count() == 0)
        return;
    // An arrow moves an average character, the trough a list's width.
    QScrollBar* bar = horizontalScrollBar();
    bar->setRange(0, std::max(0, extent_ - viewport()->width()));
    bar->setSingleStep(averageCharWidth(font()));
    bar->setPageStep(viewport()->width());
}

void ListBoxView::mousePressEvent(QMouseEvent* event)
{
    QListView::mousePressEvent(event);
    if (event->button() == Qt::LeftButton && indexAt(event->position().toPoint()).isValid())
        notify(LBN_SELCHANGE);
}

void ListBoxView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !indexAt(event->position().toPoint()).isValid()) {
        mousePressEvent(event);
        return;
    }
    QListView::mouseDoubleClickEvent(event);
    notify(LBN_DBLCLK);
}

void ListBoxView::keyPressEvent(QKeyEvent* event)
{
    const int before = currentSelection();
    QListView::keyPressEvent(event);
    if (currentSelection() != before)
        notify(LBN_SELCHANGE);
}

void ListBoxView::notify(std::uint16_t code) const
{
    if (notify_)
        notify_(code);
}

} // namespace qen
