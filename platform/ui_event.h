#pragma once
// The one shared event record of the program and the two waits that fill it.
//
// The window procedure does no command work: it records what the dispatched
// message was in UiEvent, and the loop that waited reads the record and acts.
// There is no queue of events: every wait overwrites the record.

#include "platform/window_messages.h"
#include "platform/window_system.h"

namespace qen {

enum class UiEventKind {
    None,
    Close,
    LineUp,
    LineDown,
    PageUp,
    PageDown,
    Thumb,
};

// The message a wait retrieved, and what the window procedure made of it.
// After a pollEvent that found nothing, message is 0 and kind None.
struct UiEvent : Message {
    UiEventKind kind = UiEventKind::None;
};

class EventPump {
public:
    explicit EventPump(WindowSystem& windows) : windows_(windows) {}

    // Blocks until one message is retrieved and handled.
    const UiEvent& waitEvent();
    // Handles one pending message if there is one and returns at once; with
    // none pending the record is cleared (UiEventKind::None, message 0).
    const UiEvent& pollEvent();

private:
    void windowProcedure(const Message& message);

    WindowSystem& windows_;
    UiEvent event_;
};

} // namespace qen
