#include "customizer/form/single_instance.h"

#include "common/rendezvous/foreground_handover.h"
#include "common/rendezvous/local_listener.h"
#include "common/rendezvous/local_rendezvous.h"

#include <QLocalSocket>

namespace tikloom {

namespace {
constexpr char kActivateRequest[] = "activate\n";
// Sent once the request was read: a request sent by a client that hangs up
// at once can be lost with the connection (Windows' pipes), so the client
// waits for it.
constexpr char kActivateAnswer[] = "ok\n";
constexpr int kConnectTimeoutMs = 2000;
} // namespace

SingleInstance::SingleInstance(const QString& serverPath, QObject* parent)
    : QObject(parent), ServerPath(serverPath) {}

bool SingleInstance::HandOverToRunningInstance() {
    Server = new LocalListener(this);
    connect(Server, &LocalListener::NewConnection, this, &SingleInstance::AcceptConnections);
    return HandOverOrListen(*Server, ServerPath, [this] { return AskToComeForward(); });
}

bool SingleInstance::AskToComeForward() const {
    QLocalSocket socket;
    socket.connectToServer(ServerPath);
    if (!socket.waitForConnected(kConnectTimeoutMs))
        return false;
    AllowForegroundHandOver();
    socket.write(kActivateRequest);
    socket.waitForBytesWritten(kConnectTimeoutMs);
    // The first instance came forward, or is too busy to say so: either way
    // it runs and this one gives way.
    socket.waitForReadyRead(kConnectTimeoutMs);
    socket.disconnectFromServer();
    return true;
}

void SingleInstance::AcceptConnections() {
    while (QLocalSocket* client = Server->NextPendingConnection()) {
        connect(client, &QLocalSocket::readyRead, this, [this, client] {
            if (client->readAll().contains(kActivateRequest[0])) {
                emit activationRequested();
                client->write(kActivateAnswer);
                client->flush();
            }
        });
    }
}

} // namespace tikloom
