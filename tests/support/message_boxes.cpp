#include "tests/support/message_boxes.h"

#include "platform/display_text.h"
#include "system/ansi_text.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>

namespace qen::test {

MessageBoxAnswerer::MessageBoxAnswerer()
{
    timer_.setInterval(5);
    QObject::connect(&timer_, &QTimer::timeout, [this] { answerOpenBox(); });
    timer_.start();
}

MessageBoxAnswerer::~MessageBoxAnswerer()
{
    timer_.stop();
}

void MessageBoxAnswerer::answerOpenBox()
{
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr || !box->isVisible())
        return;
    seen_.push_back(
        {toWindows1252(box->text()), toWindows1252(box->windowTitle()), box->icon() == QMessageBox::Critical});
    // Answering once per box: closing it takes it off the modal stack before
    // the next poll can see it again.
    if (QAbstractButton* ok = box->button(QMessageBox::Ok))
        ok->click();
    else
        box->done(QMessageBox::Ok);
}

} // namespace qen::test
