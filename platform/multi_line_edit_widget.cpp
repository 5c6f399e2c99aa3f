/*
 * Shows a byte text in a plain text editor and lets callers select and copy by byte offsets.
 * setBytes() replaces text_ and the editor's content together, because text_ converts offsets both
 * ways and must match what is shown. Vertical wheel turns leave as scroll codes through notify_;
 * the text itself does not move.
 */
#include "platform/multi_line_edit_widget.h"

#include "platform/font_table.h"
#include "platform/window_messages.h"

#include <QTextCursor>
#include <QWheelEvent>

#include <cstdlib>

namespace qen {

namespace {
constexpr int tabStopCharacters = 8;
}

MultiLineEditWidget::MultiLineEditWidget(bool horizontalBar, QWidget* parent) : QPlainTextEdit(parent)
{
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(horizontalBar ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    setUndoRedoEnabled(false);
    setTabChangesFocus(true);
    fitTabStops();
}

void MultiLineEditWidget::setBytes(std::string bytes)
{
    text_ = DisplayedBytes(std::move(bytes));
    setPlainText(text_.display());
}

void MultiLineEditWidget::setReadOnlyField(bool readOnly)
{
    setReadOnly(readOnly);
    // Must follow setReadOnly(), which sets the interaction flags itself and would leave out
    // selection by keyboard.
    if (readOnly)
        setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
}

void MultiLineEditWidget::selectBytes(int start, int end)
{
    QTextCursor cursor = textCursor();
    // The start becomes the anchor and the end the caret.
    cursor.setPosition(text_.displayOffset(start));
    cursor.setPosition(text_.displayOffset(end), QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}

std::pair<int, int> MultiLineEditWidget::selectedBytes() const
{
    const QTextCursor cursor = textCursor();
    // The cursor gives the smaller position as its start, so the pair is in order even when the
    // selection was made backwards.
    return {text_.byteOffset(cursor.selectionStart()), text_.byteOffset(cursor.selectionEnd())};
}

QString MultiLineEditWidget::selectedClipboardText() const
{
    const auto [start, end] = selectedBytes();
    return text_.clipboardText(start, end);
}

// Up and down are the pager's; a sideways turn moves the field's own bar.
void MultiLineEditWidget::wheelEvent(QWheelEvent* event)
{
    const int vertical = event->angleDelta().y();
    if (vertical == 0 || (event->modifiers() & Qt::AltModifier)) {
        QPlainTextEdit::wheelEvent(event);
        return;
    }
    // Accepted even if no whole line results, so the turn does not go on to the parent.
    event->accept();
    // The sign gives the direction: 3 sends SB_LINEUP three times, -2 sends SB_LINEDOWN twice, 0
    // sends nothing.
    const int lines = wheel_.linesFor(vertical);
    for (int i = 0; i < std::abs(lines); ++i)
        if (notify_)
            notify_(lines > 0 ? SB_LINEUP : SB_LINEDOWN);
}

void MultiLineEditWidget::changeEvent(QEvent* event)
{
    QPlainTextEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        fitTabStops();
}

void MultiLineEditWidget::fitTabStops()
{
    // In pixels: an average width of 6 puts the stops 48 apart.
    setTabStopDistance(tabStopCharacters * averageCharWidth(font()));
}

} // namespace qen
