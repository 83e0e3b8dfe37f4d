/*
 * Lets a later start of the program pass a design path to the window already running for the same
 * catalogue lock, over a local socket whose name is derived from the lock path. The client writes
 * one line holding the tag "OPEN", a tab and the percent-encoded path, then counts the hand-over
 * as done only when the reply is exactly the "TAKEN" line. The server answers each well-formed
 * line at once. It then keeps the path in `waiting_` until `ready()` sets `ready_`, and from then
 * on emits `openRequested` directly.
 */
#include "shell/ui/instance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <utility>

namespace plx {

namespace {

// Percent-encoding the path keeps tabs and newlines inside it from breaking the one-line framing.
const QByteArray kOpen = "OPEN\t";
const QByteArray kTaken = "TAKEN\n";
// A design path is short; anything longer is not one of ours.
constexpr qint64 kMaxRequest = 64 * 1024;

}  // namespace

// The same absolute lock path always gives the same name: the first 16 hex digits of the SHA-256
// of its encoded form.
QString InstanceSocketPath(const QString& lockPath) {
    QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    // Without a runtime folder the socket goes to the temporary folder.
    if (runtime.isEmpty()) runtime = QDir::tempPath();
    const QString canonical = QFileInfo(lockPath).absoluteFilePath();
    const QByteArray id =
        QCryptographicHash::hash(QFile::encodeName(canonical), QCryptographicHash::Sha256)
            .toHex()
            .left(16);
    return runtime + QStringLiteral("/pillarix-") + QString::fromLatin1(id) +
           QStringLiteral(".socket");
}

bool HandToRunningWindow(const QString& socketPath, const QString& designPath, int timeoutMs) {
    QLocalSocket socket;
    socket.connectToServer(socketPath);
    if (!socket.waitForConnected(timeoutMs)) return false;
    socket.write(kOpen + designPath.toUtf8().toPercentEncoding() + '\n');
    if (!socket.waitForBytesWritten(timeoutMs)) return false;
    QByteArray answer;
    // The reply is read until a newline or 64 bytes. A timeout, an early close or any other text
    // leaves `answer` different from kTaken, so the call returns false.
    while (!answer.endsWith('\n') && answer.size() < 64) {
        if (!socket.bytesAvailable() && !socket.waitForReadyRead(timeoutMs)) break;
        answer += socket.read(64 - answer.size());
    }
    return answer == kTaken;
}

InstanceServer::InstanceServer(QObject* parent) : QObject(parent), server_(new QLocalServer(this)) {
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server_, &QLocalServer::newConnection, this, &InstanceServer::accept);
}

bool InstanceServer::listen(const QString& socketPath) {
    // Without removing the stale socket file first, `listen` would fail because the name is in
    // use.
    QLocalServer::removeServer(socketPath);
    return server_->listen(socketPath);
}

QString InstanceServer::errorString() const {
    return server_->errorString();
}

void InstanceServer::accept() {
    // Every pending connection is taken in one call, since one `newConnection` may stand for
    // several.
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            // A client that sends this much without a complete line is dropped rather than
            // buffered further.
            if (socket->bytesAvailable() > kMaxRequest) {
                socket->abort();
                return;
            }
            // A partial line stays buffered until a later `readyRead` completes it.
            if (!socket->canReadLine()) return;
            const QByteArray line = socket->readLine().chopped(1);
            if (!line.startsWith(kOpen)) {
                socket->abort();
                return;
            }
            // The reply goes out before `take`, so the client is not kept waiting while
            // `openRequested` handlers run.
            socket->write(kTaken);
            socket->flush();
            socket->disconnectFromServer();
            take(QString::fromUtf8(QByteArray::fromPercentEncoding(line.mid(kOpen.size()))));
        });
    }
}

void InstanceServer::take(const QString& designPath) {
    if (ready_)
        Q_EMIT openRequested(designPath);
    else
        waiting_ << designPath;
}

void InstanceServer::ready() {
    ready_ = true;
    // Emptying `waiting_` before emitting means a second `ready()` announces nothing again. Paths
    // arriving meanwhile are emitted directly, because `ready_` is already set.
    const QStringList waiting = std::exchange(waiting_, {});
    for (const QString& path : waiting) Q_EMIT openRequested(path);
}

}  // namespace plx
