#include "platform/control_factory.h"

#include "platform/display_text.h"
#include "platform/group_box.h"

#include "platform/ansi_text.h"
#include "platform/list_box_view.h"
#include "platform/multi_line_edit.h"
#include "platform/scroll_control.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>

namespace qen {

namespace {

bool has(std::uint32_t style, std::uint32_t bits)
{
    return (style & bits) == bits;
}

// Statics and group boxes let the mouse through to what lies under them.
void makeTransparentToMouse(QWidget* widget)
{
    widget->setAttribute(Qt::WA_TransparentForMouseEvents);
    widget->setFocusPolicy(Qt::NoFocus);
}

Qt::FocusPolicy focusFor(std::uint32_t style)
{
    return has(style, WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus;
}

void buildListBox(WindowRegistry& registry, int window, const ControlSpec& spec, QWidget* parent, ControlEntry& entry)
{
    const ListBoxStyle style{has(spec.style, LBS_SORT), has(spec.style, WS_VSCROLL), has(spec.style, WS_HSCROLL),
                             !has(spec.style, LBS_NOINTEGRALHEIGHT)};
    auto* list = new ListBoxView(style, parent);
    if (!has(spec.style, WS_BORDER))
        list->setFrameShape(QFrame::NoFrame);
    if (has(spec.style, WS_TABSTOP))
        list->setFocusPolicy(Qt::StrongFocus);
    if (has(spec.style, LBS_NOTIFY))
        list->setNotify([&registry, window, id = spec.id](std::uint16_t code) { registry.postCommand(window, id, code); });
    entry.list = list;
    entry.widget = list;
}

void buildSingleLineEdit(const ControlSpec& spec, QWidget* parent, ControlEntry& entry)
{
    auto* edit = new QLineEdit(displayText(spec.text), parent);
    edit->setFrame(has(spec.style, WS_BORDER));
    edit->setReadOnly(has(spec.style, ES_READONLY));
    edit->setFocusPolicy(focusFor(spec.style));
    entry.line = edit;
    entry.widget = edit;
}

void buildMultiLineEdit(WindowRegistry& registry, int window, const ControlSpec& spec, QWidget* parent,
                        ControlEntry& entry)
{
    auto* edit = new MultiLineEdit(has(spec.style, WS_HSCROLL), parent);
    if (!has(spec.style, WS_BORDER))
        edit->setFrameShape(QFrame::NoFrame);
    edit->setFocusPolicy(focusFor(spec.style));
    edit->setNotify([&registry, window, id = spec.id](std::uint16_t code) {
        Message message;
        message.window = window;
        message.message = WM_VSCROLL;
        message.controlId = id;
        message.scrollCode = code;
        registry.post(message);
    });
    edit->setBytes(spec.text);
    edit->setReadOnlyField(has(spec.style, ES_READONLY));
    entry.multiLine = edit;
    entry.widget = edit;
}

void buildButton(WindowRegistry& registry, int window, const ControlSpec& spec, QWidget* parent, ControlEntry& entry)
{
    const auto type = spec.style & BS_TYPEMASK;
    if (type == BS_GROUPBOX) {
        auto* group = new GroupBox(displayText(spec.text), parent);
        makeTransparentToMouse(group);
        entry.widget = group;
        return;
    }
    QAbstractButton* button = nullptr;
    if (type == BS_AUTOCHECKBOX) {
        entry.check = new QCheckBox(displayText(spec.text), parent);
        button = entry.check;
    } else {
        auto* push = new QPushButton(displayText(spec.text), parent);
        push->setAutoDefault(false);
        push->setDefault(type == BS_DEFPUSHBUTTON);
        button = push;
    }
    button->setFocusPolicy(focusFor(spec.style));
    QObject::connect(button, &QAbstractButton::clicked, button,
        [&registry, window, id = spec.id] { registry.postCommand(window, id, BN_CLICKED); });
    entry.button = button;
    entry.widget = button;
}

void buildStatic(const ControlSpec& spec, QWidget* parent, ControlEntry& entry)
{
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    makeTransparentToMouse(label);
    if ((spec.style & 0xF) == SS_ICON)
        label->setPixmap(QPixmap::fromImage(spec.icon));
    else
        label->setText(displayText(spec.text));
    entry.label = label;
    entry.widget = label;
}

void buildScrollBar(WindowRegistry& registry, int window, const ControlSpec& spec, QWidget* parent, ControlEntry& entry)
{
    auto* bar = new ScrollControl(parent);
    bar->setNotify([&registry, window, id = spec.id](std::uint16_t code, int position) {
        Message message;
        message.window = window;
        message.message = WM_VSCROLL;
        message.controlId = id;
        message.scrollCode = code;
        message.position = position;
        registry.post(message);
    });
    entry.scroll = bar;
    entry.widget = bar;
}

// An icon static takes the size of its icon, as the old statics did.
QRect placeFor(const ControlSpec& spec)
{
    const QRect wanted(spec.rect.x, spec.rect.y, spec.rect.width, spec.rect.height);
    if (spec.controlClass == ControlClass::Static && (spec.style & 0xF) == SS_ICON && !spec.icon.isNull())
        return QRect(wanted.topLeft(), spec.icon.size());
    return wanted;
}

} // namespace

ControlEntry buildControl(WindowRegistry& registry, WindowEntry& window, const ControlSpec& spec)
{
    ControlEntry entry;
    entry.id = spec.id;
    entry.controlClass = spec.controlClass;
    entry.style = spec.style;
    entry.text = spec.text;
    QWidget* parent = window.widget.get();
    switch (spec.controlClass) {
    case ControlClass::ListBox: buildListBox(registry, window.number, spec, parent, entry); break;
    case ControlClass::Edit:
        if (has(spec.style, ES_MULTILINE))
            buildMultiLineEdit(registry, window.number, spec, parent, entry);
        else
            buildSingleLineEdit(spec, parent, entry);
        break;
    case ControlClass::Button: buildButton(registry, window.number, spec, parent, entry); break;
    case ControlClass::Static: buildStatic(spec, parent, entry); break;
    case ControlClass::ScrollBar: buildScrollBar(registry, window.number, spec, parent, entry); break;
    }
    if (spec.font != 0)
        entry.widget->setFont(registry.fonts.font(spec.font));
    entry.widget->setGeometry(placeFor(spec));
    if (spec.controlClass == ControlClass::Button && (spec.style & BS_TYPEMASK) == BS_GROUPBOX)
        entry.widget->lower();
    entry.widget->setVisible(has(spec.style, WS_VISIBLE));
    return entry;
}

} // namespace qen
