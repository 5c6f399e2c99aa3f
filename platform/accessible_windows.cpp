#include "platform/accessible_windows.h"

#include "platform/group_box.h"
#include "platform/program_window.h"

#include <QAccessibleWidget>

namespace qen {
namespace {

class AccessibleProgramWindow : public QAccessibleWidget {
public:
    explicit AccessibleProgramWindow(ProgramWindow* window)
        : QAccessibleWidget(window, window->hasMinimizeBox() ? QAccessible::Window : QAccessible::Dialog)
    {
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name)
            return widget()->windowTitle();
        return QAccessibleWidget::text(kind);
    }
};

class AccessibleGroupBox : public QAccessibleWidget {
public:
    explicit AccessibleGroupBox(GroupBox* group) : QAccessibleWidget(group, QAccessible::Grouping) {}

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name)
            return static_cast<const GroupBox*>(widget())->caption();
        return QAccessibleWidget::text(kind);
    }
};

// Qt asks for each class name of the object's chain; the program's widgets
// declare no class name of their own, so they are known by their type.
QAccessibleInterface* accessibleFor(const QString&, QObject* object)
{
    if (auto* window = dynamic_cast<ProgramWindow*>(object))
        return new AccessibleProgramWindow(window);
    if (auto* group = dynamic_cast<GroupBox*>(object))
        return new AccessibleGroupBox(group);
    return nullptr;
}

} // namespace

AccessibleWindows::AccessibleWindows()
{
    QAccessible::installFactory(accessibleFor);
}

AccessibleWindows::~AccessibleWindows()
{
    QAccessible::removeFactory(accessibleFor);
}

} // namespace qen
