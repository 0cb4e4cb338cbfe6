/*
 * Keeps one clock per user through a named local socket. Claim hands a later start's Reload or
 * Toggle to a clock already answering there, or else listens itself; Serve gives each incoming
 * connection its own request reader and answers each request only after its callback has run.
 */
#include "clock/platform/single_instance.h"

#include "common/rendezvous/local_listener.h"
#include "common/rendezvous/local_rendezvous.h"

#include <QLocalSocket>
#include <memory>

namespace tikloom {

namespace {
const QString kClockClass = QStringLiteral("Tikloom");
}

ClockRendezvous::ClockRendezvous(std::function<void()> reload, std::function<void()> toggle)
    : reload_(std::move(reload)), toggle_(std::move(toggle)), server_(new LocalListener(this)) {
    connect(server_, &LocalListener::NewConnection, this, &ClockRendezvous::Serve);
}

bool ClockRendezvous::Claim(ClockRequest handOver) {
    // A running clock is found without touching any file, and does its part.
    const auto ask = handOver == ClockRequest::Toggle ? RequestClockToggle : RequestClockReload;
    // Any result but NoClock counts as a running clock having answered, so Claim is true only when
    // HandOverOrListen reports no hand-over.
    return !HandOverOrListen(*server_, LocalServerPath(kClockClass),
                             [ask] { return ask(kReloadTimeoutMs) != ReloadResult::NoClock; });
}

void ClockRendezvous::Serve() {
    while (QLocalSocket* socket = server_->NextPendingConnection()) {
        // Shared with the lambda, so each connection keeps its own reader for as long as its
        // readyRead slot exists.
        auto reader = std::make_shared<ClockRequestReader>();
        connect(socket, &QLocalSocket::readyRead, socket, [this, socket, reader] {
            for (const ClockRequest request : reader->Take(socket->readAll())) {
                if (request == ClockRequest::Reload)
                    reload_();
                else if (request == ClockRequest::Toggle)
                    toggle_();
                else
                    continue;
                // Written once per Reload or Toggle; any other request is skipped by the continue
                // and gets no answer.
                socket->write(kReloadAnswer);
                socket->flush();
            }
            // A peer whose input the reader finds overlong loses its connection.
            if (reader->Overlong())
                socket->abort();
        });
    }
}

} // namespace tikloom
