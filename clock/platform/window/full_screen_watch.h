#pragma once
// The window in front of the desktop, for the clock to keep out of the way of
// a full-screen program (full_screen_rules.h). The window system reports every
// change as an event: the watch wakes the clock only when the window in front
// changes, or changes its state or place, never by polling.

#include "clock/core/rules/full_screen_rules.h"

#include <QObject>
#include <memory>

namespace tikloom {

class FullScreenWatch : public QObject {
    Q_OBJECT
public:
    FullScreenWatch();
    ~FullScreenWatch() override;

    // The window in front as last reported, in the desktop's coordinates (the
    // clock runs without Qt's scaling, so these are the window system's own).
    FrontWindow Front() const { return front_; }

signals:
    // The window in front is another one, or changed its state or place.
    void Changed();

private:
    void Update(const FrontWindow& front) {
        if (front == front_)
            return;
        front_ = front;
        emit Changed();
    }

    struct Native;
    std::unique_ptr<Native> native_;
    FrontWindow front_;
};

} // namespace tikloom
