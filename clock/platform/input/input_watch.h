#pragma once
// Pointer movement and modifier changes as events, so that a clock at rest
// need not ask where the pointer is twenty times a second. Where the window
// system sends no such events the watch is not Available and the clock keeps
// reading the pointer at every tick.

#include <QObject>
#include <memory>

class QWindow;

namespace tikloom {

class InputWatch : public QObject {
    Q_OBJECT
public:
    InputWatch();
    ~InputWatch() override;

    bool Available() const { return available_; }

    // A clock's own window. Under XWayland it takes the pointer even while
    // click-through (see clicks_beneath.h), and the motion over it goes to it
    // rather than to the root: the watch asks for that motion there too.
    // Each of the user's clocks' windows is watched over; a clock that goes
    // is forgotten before its window.
    void WatchOver(const QWindow* window);
    void ForgetWindow(const QWindow* window);

    // Events are asked for only while the clock is shown; a hidden clock
    // leaves the pointer alone.
    void SetWatching(bool on);
    // True when the pointer moved or a modifier changed since the last call.
    bool TakeChanges();
    // While the clock sleeps, the first change emits Changed at once; while
    // it ticks, changes wait for the next TakeChanges and wake nothing.
    void SetSleeping(bool on);
    // True while the pointer is over something the window system cannot see
    // (a native Wayland window, seen from XWayland): the position it reports
    // is then only the last place it saw, and the clock counts the pointer as
    // far. Such a move is a change too.
    bool PointerOutOfSight();

signals:
    void Changed();

private:
    struct Native;
    std::unique_ptr<Native> native_;
    bool available_ = false;
};

} // namespace tikloom
