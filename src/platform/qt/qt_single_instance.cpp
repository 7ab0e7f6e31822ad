#include "platform/qt/qt_single_instance.h"

#include "platform/instance_socket.h"

#include <QByteArray>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>

namespace lrv {

namespace {

constexpr int kConnectMs = 1000;
const QByteArray kActivate = QByteArrayLiteral("activate\n");

}  // namespace

QtSingleInstance::QtSingleInstance(std::string name) {
  // One rule for the socket's place, shared with the command-line tool's probe.
  serverName_ = QString::fromStdString(InstanceSocketPath(name).string());
}

QtSingleInstance::~QtSingleInstance() { Release(); }

bool QtSingleInstance::AnotherIsRunning() {
  if (server_ && server_->isListening()) return false;  // that one is us
  QLocalSocket socket;
  socket.connectToServer(serverName_);
  const bool answered = socket.waitForConnected(kConnectMs);
  socket.abort();
  return answered;
}

void QtSingleInstance::ActivateOther() {
  QLocalSocket socket;
  socket.connectToServer(serverName_);
  if (!socket.waitForConnected(kConnectMs)) return;
  socket.write(kActivate);
  socket.waitForBytesWritten(kConnectMs);
  socket.disconnectFromServer();
  if (socket.state() != QLocalSocket::UnconnectedState) socket.waitForDisconnected(kConnectMs);
}

bool QtSingleInstance::Claim(std::function<void()> onActivate) {
  if (server_ && server_->isListening()) return true;
  // Two starts at the same moment must not both find the name free.
  QLockFile lock(QDir::isAbsolutePath(serverName_) ? serverName_ + QStringLiteral(".lock")
                                                   : QDir::temp().filePath(serverName_ + QStringLiteral(".lock")));
  lock.setStaleLockTime(10000);
  if (!lock.tryLock(5000)) return false;
  if (AnotherIsRunning()) return false;
  // Nobody answered: a socket file left by a crashed program is stale.
  QLocalServer::removeServer(serverName_);
  auto server = std::make_unique<QLocalServer>();
  server->setSocketOptions(QLocalServer::UserAccessOption);
  if (!server->listen(serverName_)) return false;
  onActivate_ = std::move(onActivate);
  QLocalServer* raw = server.get();
  QObject::connect(raw, &QLocalServer::newConnection, raw, [this, raw] {
    while (QLocalSocket* client = raw->nextPendingConnection()) {
      QObject::connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
      auto handle = [this, client] {
        if (!client->canReadLine()) return;
        const QByteArray line = client->readLine(64);
        client->disconnectFromServer();
        if (line == kActivate && onActivate_) onActivate_();
      };
      QObject::connect(client, &QLocalSocket::readyRead, client, handle);
      handle();  // the request may have arrived with the connection
    }
  });
  server_ = std::move(server);
  return true;
}

void QtSingleInstance::Release() {
  if (!server_) return;
  server_->close();
  server_.reset();
  onActivate_ = nullptr;
}

}  // namespace lrv
