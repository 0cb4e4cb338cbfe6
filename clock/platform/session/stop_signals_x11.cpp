#include "clock/platform/session/stop_signals.h"

#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <thread>
#include <unistd.h>

namespace tikloom {

namespace {

// The orderly exit takes a few milliseconds; one that has not ended the
// process by then never will.
constexpr int kOrderlyExitMs = 2000;
constexpr int kStoppedBySignal = 0; // as the orderly exit ends

int g_pipe[2] = {-1, -1};  // to the GUI thread
int g_watch[2] = {-1, -1}; // to the watching thread

extern "C" void OnStopSignal(int) {
    const char byte = 1;
    // Nothing else is safe in a signal handler; a full pipe already holds a request.
    [[maybe_unused]] const ssize_t written = write(g_pipe[1], &byte, 1);
    [[maybe_unused]] const ssize_t watched = write(g_watch[1], &byte, 1);
}

// Sleeps until a stop signal, gives the orderly exit its time, then saves
// and ends the process; it costs no wake-up before the signal.
void WatchStop(const std::function<void()>& lastResort) {
    pollfd signalled{g_watch[0], POLLIN, 0};
    while (poll(&signalled, 1, -1) < 0 && errno == EINTR) {
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(kOrderlyExitMs));
    lastResort();
    _exit(kStoppedBySignal);
}

} // namespace

StopSignals::StopSignals(std::function<void()> lastResort) {
    if (pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0 || pipe2(g_watch, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    notifier_ = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this] {
        char buffer[16];
        while (read(g_pipe[0], buffer, sizeof buffer) > 0) {
        }
        emit StopRequested();
    });
    std::thread(WatchStop, std::move(lastResort)).detach();
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : {SIGTERM, SIGHUP, SIGINT})
        sigaction(signal, &action, nullptr);
}

} // namespace tikloom
