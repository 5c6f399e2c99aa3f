#include "platform/message_box.h"

#include "platform/display_text.h"
#include "platform/program_window.h"
#include "platform/translation.h"
#include "system/ansi_text.h"

#include <QMessageBox>

namespace qen {

void showMessageBox(const std::string& text, const std::optional<std::string>& caption, unsigned flags)
{
    QMessageBox box;
    box.setWindowTitle(shownTitle(cutTo(caption.value_or(uiText("MessageBox", "Fehler")), shownTextLimit)));
    box.setTextFormat(Qt::PlainText);
    // A carriage return starts a new line in a box, as a line feed does.
    QString shown = displayText(cutTo(text, shownTextLimit));
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    box.setText(shown);
    box.setIcon((flags & MB_ICONSTOP) != 0 ? QMessageBox::Critical : QMessageBox::NoIcon);
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
}

} // namespace qen
