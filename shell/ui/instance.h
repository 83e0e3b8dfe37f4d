#pragma once
/// One window per user and catalogue: the running window listens on a local socket in the
/// user's runtime folder, and a later start of the same user hands its design file to it.

#include <QObject>
#include <QString>
#include <QStringList>

class QLocalServer;

namespace plx {

/// The socket of the window that holds the catalogue lock `lockPath`: in the user's runtime
/// folder, so only the same user reaches it.
QString InstanceSocketPath(const QString& lockPath);

/// Hands `designPath` ("" to only bring the window forward) to the window listening at
/// `socketPath`. True when it took it; false when no window answers there.
bool HandToRunningWindow(const QString& socketPath, const QString& designPath,
                         int timeoutMs = 5000);

/// The running window's side: each request that arrives is answered at once, and announced
/// once the window is ready for it (requests that come during start-up wait).
class InstanceServer : public QObject {
    Q_OBJECT
  public:
    explicit InstanceServer(QObject* parent = nullptr);
    /// Listens at `socketPath`; the caller holds the lock, so a socket left there is stale.
    bool listen(const QString& socketPath);
    QString errorString() const;
    /// From now on requests are announced, those that waited first.
    void ready();

  Q_SIGNALS:
    /// A later start asked to open `designPath` ("" to bring the window forward).
    void openRequested(const QString& designPath);

  private:
    void accept();
    void take(const QString& designPath);
    QLocalServer* server_;
    bool ready_ = false;
    QStringList waiting_;
};

}  // namespace plx
