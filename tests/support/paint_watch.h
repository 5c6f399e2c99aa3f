#pragma once
// Tells of each paint of the widgets it is installed on, while it lives.

#include <QEvent>
#include <QObject>

#include <functional>
#include <utility>

namespace qen::test {

class PaintWatch : public QObject {
public:
    explicit PaintWatch(std::function<void(QObject*)> painted = {}) : painted(std::move(painted)) {}

    std::function<void(QObject*)> painted; // called with the widget painted

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && painted)
            painted(object);
        return false;
    }
};

} // namespace qen::test
