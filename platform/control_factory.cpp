/*
 * Builds the Qt widget for one control of a window and wraps it in the adapter of its class. The
 * control class picks a builder, which translates the style bits into widget settings and connects
 * user actions to messages posted to the registry. Afterwards the steps common to all classes
 * follow: font, place, fitted style, stacking, visibility and, for a static, its tie to the
 * control it labels. Each widget is created as a child of the window's widget, and the
 * notification callbacks keep a reference to the registry, which therefore has to outlive them.
 */
#include "platform/control_factory.h"

#include "platform/display_text.h"
#include "platform/fitted_style.h"
#include "platform/group_box.h"
#include "platform/list_box_view.h"
#include "platform/multi_line_edit_widget.h"
#include "platform/scroll_bar_widget.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>

#include <algorithm>
#include <cmath>

namespace qen {

namespace {

// The size of an icon static in the window's pixels (SM_CXICON, SM_CYICON),
// shrunk with a window that was fitted to a small screen; the picture is
// drawn for the screen's scale.
QSize iconControlSize(double shrink)
{
    // A shrink of 0.75 gives 24 pixels; the lower bound of 1 keeps a very small factor from giving
    // an empty size.
    const int side = std::max(1, static_cast<int>(std::lround(32 * shrink)));
    return {side, side};
}

// True only when all the given bits are set. It cannot test for a style whose value is 0, since
// that would match everything.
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
    // Both policies take the focus on a click; the tab stop style adds reaching the control with
    // the Tab key.
    return has(style, WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus;
}

ControlAdapter buildListBox(WindowRegistry& registry, int window, const ControlParams& params, QWidget* parent)
{
    const ListBoxStyle style{has(params.style, LBS_SORT), has(params.style, WS_VSCROLL), has(params.style, WS_HSCROLL),
                             !has(params.style, LBS_NOINTEGRALHEIGHT)};
    auto* list = new ListBoxView(style, parent);
    if (!has(params.style, WS_BORDER))
        list->setFrameShape(QFrame::NoFrame);
    if (has(params.style, WS_TABSTOP))
        list->setFocusPolicy(Qt::StrongFocus);
    // The id is copied because params is only borrowed for this call, while the callback stays
    // with the list. Without LBS_NOTIFY no callback is set.
    if (has(params.style, LBS_NOTIFY))
        list->setNotify(
            [&registry, window, id = params.id](std::uint16_t code) { registry.postCommand(window, id, code); });
    return ListBoxControl(*list, params.text);
}

ControlAdapter buildSingleLineEdit(const ControlParams& params, QWidget* parent)
{
    auto* edit = new QLineEdit(displayText(params.text), parent);
    edit->setFrame(has(params.style, WS_BORDER));
    edit->setReadOnly(has(params.style, ES_READONLY));
    edit->setFocusPolicy(focusFor(params.style));
    return EditControl(*edit, params.text);
}

ControlAdapter buildMultiLineEdit(WindowRegistry& registry, int window, const ControlParams& params, QWidget* parent)
{
    auto* edit = new MultiLineEditWidget(has(params.style, WS_HSCROLL), parent);
    if (!has(params.style, WS_BORDER))
        edit->setFrameShape(QFrame::NoFrame);
    edit->setFocusPolicy(focusFor(params.style));
    edit->setNotify(
        [&registry, window, id = params.id](std::uint16_t code) { registry.postScroll(window, id, code, 0); });
    // The bytes go in through the widget's own setter, and the adapter gets the same bytes, so
    // both start from one text.
    edit->setBytes(params.text);
    edit->setReadOnlyField(has(params.style, ES_READONLY));
    return MultiLineEditControl(*edit, params.text);
}

// A push button or check box posts BN_CLICKED when clicked.
void wireButton(WindowRegistry& registry, int window, const ControlParams& params, QAbstractButton& button)
{
    button.setFocusPolicy(focusFor(params.style));
    // Qt emits clicked for user actions but not for setChecked, so setting a check box from the
    // program posts no command. With the button as context, the connection ends when the button is
    // destroyed.
    QObject::connect(&button, &QAbstractButton::clicked, &button,
                     [&registry, window, id = params.id] { registry.postCommand(window, id, BN_CLICKED); });
}

ControlAdapter buildButton(WindowRegistry& registry, int window, const ControlParams& params, QWidget* parent)
{
    // The button type is a number in the low bits, not a set of flags, so it is masked out and
    // compared whole.
    const auto type = params.style & BS_TYPEMASK;
    if (type == BS_GROUPBOX) {
        auto* group = new GroupBox(displayText(params.text), parent);
        makeTransparentToMouse(group);
        return GroupBoxControl(*group, params.text);
    }
    if (type == BS_AUTOCHECKBOX) {
        auto* box = new QCheckBox(displayText(params.text), parent);
        wireButton(registry, window, params, *box);
        return CheckBoxControl(*box, params.text);
    }
    auto* push = new QPushButton(displayText(params.text), parent);
    // Otherwise a push button in a dialog could become the default merely by getting the focus.
    // Here only the style decides.
    push->setAutoDefault(false);
    push->setDefault(type == BS_DEFPUSHBUTTON);
    wireButton(registry, window, params, *push);
    return PushButtonControl(*push, params.text);
}

ControlAdapter buildStatic(const ControlParams& params, QWidget* parent, double shrink)
{
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    // SS_LEFT is 0, so the word wrap below compares the masked type instead of testing a bit with
    // has().
    label->setAlignment(Qt::AlignLeft | (has(params.style, SS_CENTERIMAGE) ? Qt::AlignVCenter : Qt::AlignTop));
    // A left-aligned text static breaks its text between words where a
    // line is full, as the window system's does.
    label->setWordWrap((params.style & 0xF) == SS_LEFT);
    makeTransparentToMouse(label);
    if (isIconStyle(params.style))
        label->setPixmap(params.icon.pixmap(iconControlSize(shrink), parent->devicePixelRatioF()));
    else
        label->setText(displayText(params.text));
    return LabelControl(*label, params.text);
}

ControlAdapter buildScrollBar(WindowRegistry& registry, int window, const ControlParams& params, QWidget* parent)
{
    auto* bar = new ScrollBarWidget(parent);
    bar->setNotify([&registry, window, id = params.id](std::uint16_t code, int position) {
        registry.postScroll(window, id, code, position);
    });
    return ScrollBarControl(*bar, params.text);
}

// An icon static takes the size of an icon, whatever size its row asks for.
QRect placeFor(const ControlParams& params, double shrink)
{
    // The place given by the row counts for everything but a static that really has an icon. With
    // a null icon the requested size stays.
    const QRect wanted(params.rect.x, params.rect.y, params.rect.width, params.rect.height);
    if (params.controlClass == ControlClass::Static && isIconStyle(params.style) && !params.icon.isNull())
        return QRect(wanted.topLeft(), iconControlSize(shrink));
    return wanted;
}

ControlAdapter buildAdapter(WindowRegistry& registry, const WindowEntry& window, const ControlParams& params)
{
    QWidget* parent = window.widget.get();
    switch (params.controlClass) {
    case ControlClass::ListBox: return buildListBox(registry, window.number, params, parent);
    case ControlClass::Edit:
        if (has(params.style, ES_MULTILINE))
            return buildMultiLineEdit(registry, window.number, params, parent);
        return buildSingleLineEdit(params, parent);
    case ControlClass::Button: return buildButton(registry, window.number, params, parent);
    case ControlClass::ScrollBar: return buildScrollBar(registry, window.number, params, parent);
    // Statics leave the switch and are built by the return below it, so every path yields an
    // adapter. They get no registry, as they post nothing.
    case ControlClass::Static: break;
    }
    return buildStatic(params, parent, window.shrink);
}

// The label names its control for a screen reader, and is related to it as
// its label.
void nameLabelled(WindowEntry& window, const ControlParams& params, QWidget* labelWidget)
{
    // Does nothing if the widget is no label, if the labelled control is not found in the window,
    // or if the id is -1, which stands for no labelled control. The lookup needs the labelled
    // control to be in the window already, so it has to be added before its label.
    auto* label = qobject_cast<QLabel*>(labelWidget);
    ControlEntry* named = window.control(params.labels);
    if (label == nullptr || named == nullptr || params.labels == -1)
        return;
    label->setBuddy(named->widget());
    named->widget()->setAccessibleName(label->text());
}

} // namespace

ControlEntry buildControl(WindowRegistry& registry, WindowEntry& window, const ControlParams& params)
{
    // The adapter is built first, since the widget that the following steps work on is reached
    // through the entry.
    ControlEntry entry{params.id, params.controlClass, params.style, buildAdapter(registry, window, params)};
    QWidget* widget = entry.widget();
    // Font number 0 means that none was given, and the widget keeps the one it has.
    if (params.font != 0)
        widget->setFont(registry.fonts.font(params.font));
    widget->setGeometry(placeFor(params, window.shrink));
    if (window.fittedStyle)
        applyStyle(*widget, window.fittedStyle.get());
    // Qt stacks a new child above its siblings. A group box goes to the bottom so that its frame
    // does not cover controls built before it.
    if (params.controlClass == ControlClass::Button && (params.style & BS_TYPEMASK) == BS_GROUPBOX)
        widget->lower();
    widget->setVisible(has(params.style, WS_VISIBLE));
    if (params.controlClass == ControlClass::Static)
        nameLabelled(window, params, widget);
    // The entry is only returned, not added to the window here; that is left to the caller.
    return entry;
}

} // namespace qen
