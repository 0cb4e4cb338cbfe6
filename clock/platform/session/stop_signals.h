#pragma once
// SIGTERM, SIGHUP and SIGINT end the clock the orderly way (its window
// section saved), on the GUI thread: the handler only writes a byte to a pipe
// that the event loop watches. A GUI thread that is stuck (Qt's own D-Bus
// users wait without end on a bus that never answers) cannot do that: a
// thread of its own then runs the last resort and ends the process.

#include <QObject>
#include <functional>

class QSocketNotifier;

namespace tikloom {

class StopSignals : public QObject {
    Q_OBJECT
public:
    // `lastResort` runs on another thread when the orderly exit has not ended
    // the process within two seconds of a stop signal; it must touch only
    // data of its own.
    explicit StopSignals(std::function<void()> lastResort);

signals:
    void StopRequested();

private:
    QSocketNotifier* notifier_ = nullptr;
};

} // namespace tikloom
