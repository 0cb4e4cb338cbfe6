/*
 * Client and server halves of a one-line protocol on the clock's local socket. SendClockRequest
 * connects, writes one request and waits for a reply line. ClockRequestReader collects a
 * connection's bytes and cuts them into parsed requests, keeping any unfinished line for the next
 * call.
 */
#include "common/rendezvous/clock_link.h"

#include <QLocalSocket>

namespace tikloom {

namespace {

ReloadResult SendClockRequest(const char* request, int timeoutMs) {
    QLocalSocket socket;
    socket.connectToServer(LocalServerPath(QStringLiteral("Tikloom")));
    if (!socket.waitForConnected(timeoutMs))
        return ReloadResult::NoClock;
    socket.write(request);
    if (!socket.waitForBytesWritten(timeoutMs))
        return ReloadResult::NoAnswer;
    QByteArray answer;
    // The answer may arrive in pieces, so reading goes on until a line end is present; every wait
    // gets the full timeoutMs again.
    while (!answer.contains('\n')) {
        if (!socket.waitForReadyRead(timeoutMs))
            return ReloadResult::NoAnswer;
        answer += socket.readAll();
    }
    // Only a reply that begins with "ok\n" counts; any other line reads as no answer.
    return answer.startsWith(kReloadAnswer) ? ReloadResult::Reloaded : ReloadResult::NoAnswer;
}

} // namespace

ReloadResult RequestClockReload(int timeoutMs) {
    return SendClockRequest(kReloadRequest, timeoutMs);
}

ReloadResult RequestClockToggle(int timeoutMs) {
    return SendClockRequest(kToggleRequest, timeoutMs);
}

ClockRequest ParseClockRequest(QByteArrayView line) {
    if (line == kReloadRequest)
        return ClockRequest::Reload;
    if (line == kToggleRequest)
        return ClockRequest::Toggle;
    return ClockRequest::Unknown;
}

QList<ClockRequest> ClockRequestReader::Take(QByteArrayView bytes) {
    QList<ClockRequest> requests;
    pending_ += bytes;
    qsizetype start = 0;
    // Each pass cuts the line from start through its '\n'. For example, "reload\ntog" yields one
    // Reload with start at 7, and "tog" waits for the next Take.
    for (qsizetype end = pending_.indexOf('\n'); end >= 0; end = pending_.indexOf('\n', start)) {
        requests << ParseClockRequest(QByteArrayView(pending_).sliced(start, end + 1 - start));
        start = end + 1;
    }
    // Only the unfinished tail stays.
    pending_.remove(0, start);
    return requests;
}

// After Take, pending_ holds only bytes without a line end.
bool ClockRequestReader::Overlong() const {
    return pending_.size() > kLongestClockRequest;
}

} // namespace tikloom
