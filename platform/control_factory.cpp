#include "platform/control_factory.h"

#include "platform/display_text.h"
#include "platform/group_box.h"
#include "platform/list_box_view.h"
#include "platform/multi_line_edit_widget.h"
#include "platform/scroll_bar_widget.h"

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

ControlAdapter buildListBox(WindowRegistry& registry, int window, const ControlSpec& spec, QWidget* parent)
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
    return ListBoxControl(*list, spec.text);
}

ControlAdapter buildSingleLineEdit(const ControlSpec& spec, QWidget* parent)
{
    auto* edit = new QLineEdit(displayText(spec.text), parent);
    edit->setFrame(has(spec.style, WS_BORDER));
    edit->setReadOnly(has(spec.style, ES_READONLY));
    edit->setFocusPolicy(focusFor(spec.style));
    return EditControl(*edit, spec.text);
}

ControlAdapter buildMultiLineEdit(WindowRegistry& registry, int window, const ControlSpec& spec, QWidget* parent)
{
    auto* edit = new MultiLineEditWidget(has(spec.style, WS_HSCROLL), parent);
    if (!has(spec.style, WS_BORDER))
        edit->setFrameShape(QFrame::NoFrame);
    edit->setFocusPolicy(focusFor(spec.style));
    edit->setNotify([&registry, window, id = spec.id](std::uint16_t code) { registry.postScroll(window, id, code, 0); });
    edit->setBytes(spec.text);
    edit->setReadOnlyField(has(spec.style, ES_READONLY));
    return MultiLineEditControl(*edit, spec.text);
}

// A push button or check box posts BN_CLICKED when clicked.
void wireButton(WindowRegistry& registry, int window, const ControlSpec& spec, QAbstractButton& button)
{
    button.setFocusPolicy(focusFor(spec.style));
    QObject::connect(&button, &QAbstractButton::clicked, &button,
        [&registry, window, id = spec.id] { registry.postCommand(window, id, BN_CLICKED); });
}

ControlAdapter buildButton(WindowRegistry& registry, int window, const ControlSpec& spec, QWidget* parent)
{
    const auto type = spec.style & BS_TYPEMASK;
    if (type == BS_GROUPBOX) {
        auto* group = new GroupBox(displayText(spec.text), parent);
        makeTransparentToMouse(group);
        return GroupBoxControl(*group, spec.text);
    }
    if (type == BS_AUTOCHECKBOX) {
        auto* box = new QCheckBox(displayText(spec.text), parent);
        wireButton(registry, window, spec, *box);
        return CheckBoxControl(*box, spec.text);
    }
    auto* push = new QPushButton(displayText(spec.text), parent);
    push->setAutoDefault(false);
    push->setDefault(type == BS_DEFPUSHBUTTON);
    wireButton(registry, window, spec, *push);
    return PushButtonControl(*push, spec.text);
}

ControlAdapter buildStatic(const ControlSpec& spec, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    makeTransparentToMouse(label);
    if (isIconStyle(spec.style))
        label->setPixmap(QPixmap::fromImage(spec.icon));
    else
        label->setText(displayText(spec.text));
    return LabelControl(*label, spec.text);
}

ControlAdapter buildScrollBar(WindowRegistry& registry, int window, const ControlSpec& spec, QWidget* parent)
{
    auto* bar = new ScrollBarWidget(parent);
    bar->setNotify([&registry, window, id = spec.id](std::uint16_t code, int position) {
        registry.postScroll(window, id, code, position);
    });
    return ScrollBarControl(*bar, spec.text);
}

// An icon static takes the size of its icon, as the old statics did.
QRect placeFor(const ControlSpec& spec)
{
    const QRect wanted(spec.rect.x, spec.rect.y, spec.rect.width, spec.rect.height);
    if (spec.controlClass == ControlClass::Static && isIconStyle(spec.style) && !spec.icon.isNull())
        return QRect(wanted.topLeft(), spec.icon.size());
    return wanted;
}

ControlAdapter buildAdapter(WindowRegistry& registry, int window, const ControlSpec& spec, QWidget* parent)
{
    switch (spec.controlClass) {
    case ControlClass::ListBox: return buildListBox(registry, window, spec, parent);
    case ControlClass::Edit:
        if (has(spec.style, ES_MULTILINE))
            return buildMultiLineEdit(registry, window, spec, parent);
        return buildSingleLineEdit(spec, parent);
    case ControlClass::Button: return buildButton(registry, window, spec, parent);
    case ControlClass::ScrollBar: return buildScrollBar(registry, window, spec, parent);
    case ControlClass::Static: break;
    }
    return buildStatic(spec, parent);
}

} // namespace

ControlEntry buildControl(WindowRegistry& registry, WindowEntry& window, const ControlSpec& spec)
{
    ControlEntry entry{spec.id, spec.controlClass, spec.style,
                       buildAdapter(registry, window.number, spec, window.widget.get())};
    QWidget* widget = entry.widget();
    if (spec.font != 0)
        widget->setFont(registry.fonts.font(spec.font));
    widget->setGeometry(placeFor(spec));
    if (spec.controlClass == ControlClass::Button && (spec.style & BS_TYPEMASK) == BS_GROUPBOX)
        widget->lower();
    widget->setVisible(has(spec.style, WS_VISIBLE));
    return entry;
}

} // namespace qen
