/*
 * Each wait takes a message from the window system, runs it through the window procedure and
 * returns the shared record. The reference stays the same, so the next wait overwrites what a
 * caller still holds. Messages without a kind of their own are returned too, with kind None.
 */
#include "platform/ui_event.h"

namespace qen {

const UiEvent& EventPump::waitEvent()
{
    windowProcedure(windows_.getMessage());
    return event_;
}

const UiEvent& EventPump::pollEvent()
{
    event_ = UiEvent{};
    if (const auto message = windows_.peekMessage())
        windowProcedure(*message);
    return event_;
}

// Records what the message was; the loop that waited does the work.
void EventPump::windowProcedure(const Message& message)
{
    event_ = UiEvent{message};
    if (message.message == WM_CLOSE) {
        event_.kind = UiEventKind::Close;
        return;
    }
    if (message.message != WM_VSCROLL)
        return;
    switch (message.scrollCode) {
    case SB_LINEUP: event_.kind = UiEventKind::LineUp; break;
    case SB_LINEDOWN: event_.kind = UiEventKind::LineDown; break;
    case SB_PAGEUP: event_.kind = UiEventKind::PageUp; break;
    case SB_PAGEDOWN: event_.kind = UiEventKind::PageDown; break;
    case SB_THUMBPOSITION:
        // The thumb is set before the waiting loop sees the event.
        windows_.setScrollPos(message.window, message.controlId, message.position);
        event_.kind = UiEventKind::Thumb;
        break;
    default: break;
    }
}

} // namespace qen
