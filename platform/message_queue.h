#pragma once
// The program's message FIFO: messages come out in the order they were
// posted, one at a time.

#include "platform/window_messages.h"

#include <deque>
#include <optional>

namespace qen {

class MessageQueue {
public:
    void post(const Message& message) { messages_.push_back(message); }
    bool empty() const { return messages_.empty(); }
    void clear() { messages_.clear(); }

    std::optional<Message> take()
    {
        if (messages_.empty())
            return std::nullopt;
        Message front = messages_.front();
        messages_.pop_front();
        return front;
    }

    // A destroyed window's messages go with it.
    void dropWindow(int window)
    {
        std::erase_if(messages_, [window](const Message& m) { return m.window == window; });
    }

private:
    std::deque<Message> messages_;
};

} // namespace qen
