/*
 * Drives QtHttpClient against real loopback servers: a python http.server serving a temporary
 * folder, TCP servers that send fixed bytes, and, when installed, an authenticating proxy. The web
 * site starts once per class, and init clears the recorded statuses and progress, reinstalls the
 * event callbacks and empties the download folder before each test. Each request writes its body
 * to body.html and the response header to Head.txt in that folder. The tests then check the result
 * flags, which files exist or kept their old contents, and the order of the status texts reported
 * through HttpEvents.
 */
#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

#include <memory>

#include "base/files.h"
#include "platform/qt/qt_http_client.h"
#include "platform/qt/qt_text.h"

namespace lrv {

namespace {

quint16 FreePort() {
  // Port 0 lets the operating system pick a free port. The probe closes when the function returns,
  // so the port is free again, though another process could take it in the meantime.
  QTcpServer probe;
  probe.listen(QHostAddress::LocalHost, 0);
  return probe.serverPort();
}

bool WaitForPort(quint16 port) {
  // The wait lasts at most 100 attempts, each with a connect wait of up to 100 ms plus a 100 ms
  // pause, so about 20 s in all.
  for (int attempt = 0; attempt < 100; ++attempt) {
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    if (socket.waitForConnected(100)) return true;
    QTest::qWait(100);
  }
  return false;
}

// A real web site on the loopback address, serving a temporary folder.
class LocalWebSite {
 public:
  LocalWebSite() {
    port_ = FreePort();
    server_.setWorkingDirectory(root_.path());
    server_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    server_.start(QStringLiteral("python3"), {QStringLiteral("-m"), QStringLiteral("http.server"),
                                              QStringLiteral("--bind"), QStringLiteral("127.0.0.1"),
                                              QString::number(port_)});
    // The site counts as ready only if the process started and its port accepts connections.
    ready_ = server_.waitForStarted(5000) && WaitForPort(port_);
  }
  ~LocalWebSite() {
    // kill is followed by waitForFinished, so the process has exited before the QProcess is
    // destroyed.
    server_.kill();
    server_.waitForFinished(5000);
  }
  bool Ready() const { return ready_; }
  quint16 Port() const { return port_; }
  // The path is used as given, so callers must percent-encode it themselves, for example
  // "/base/art%201.html".
  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }
  void Put(const QString& name, const std::string& bytes) {
    const QString path = root_.filePath(name);
    // Missing subfolders of the served root are created first, so names such as "base/art 1.html"
    // can be written.
    QDir().mkpath(QFileInfo(path).path());
    WriteFileAtomic(ToPath(path), bytes);
  }

 private:
  QTemporaryDir root_;
  QProcess server_;
  quint16 port_ = 0;
  bool ready_ = false;
};

// A server that answers every request with fixed bytes and then either
// closes the connection or goes silent.
class ScriptedServer {
 public:
  // The server listens on a port the system picks. On every readyRead it discards what arrived and
  // writes the whole answer again. With closeAfter false the connection stays open and silent,
  // which is what the timeout and cancel tests rely on.
  ScriptedServer(QByteArray answer, bool closeAfter) {
    server_.listen(QHostAddress::LocalHost, 0);
    QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this, answer, closeAfter] {
      while (QTcpSocket* socket = server_.nextPendingConnection()) {
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket, answer, closeAfter] {
          socket->readAll();
          socket->write(answer);
          socket->flush();
          if (closeAfter) socket->disconnectFromHost();
        });
      }
    });
  }
  // The path is fixed, so a Location of "/file.html" in the answer points the client back at this
  // same URL.
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(server_.serverPort()) + "/file.html"; }

 private:
  QTcpServer server_;
};

}  // namespace

class QtHttpClientTest : public QObject {
  Q_OBJECT

  QTemporaryDir folder_;
  std::unique_ptr<LocalWebSite> site_;
  std::vector<std::string> statuses_;
  std::vector<std::pair<std::int64_t, std::int64_t>> progress_;
  HttpEvents events_;

  fs::path Local(const char* name) const { return ToPath(folder_.filePath(QString::fromUtf8(name))); }

  HttpRequest Request(const std::string& url) {
    HttpRequest r;
    r.url = url;
    r.bodyFile = Local("body.html");
    // The body and the header go to separate files in the per-test folder, which is why a
    // successful run leaves exactly two files there.
    r.headerFile = Local("Head.txt");
    return r;
  }

  // Saw checks whether a status text was reported at any point, not only last.
  bool Saw(const char* status) const { return std::find(statuses_.begin(), statuses_.end(), status) != statuses_.end(); }

 private slots:
  void initTestCase() {
    site_ = std::make_unique<LocalWebSite>();
    QVERIFY2(site_->Ready(), "python3 -m http.server did not start");
  }
  void cleanupTestCase() { site_.reset(); }
  void init() {
    statuses_.clear();
    progress_.clear();
    events_.status = [this](const std::string& s) { statuses_.push_back(s); };
    events_.progress = [this](std::int64_t r, std::int64_t t) { progress_.emplace_back(r, t); };
    // The folder is emptied, so the file counts and existence checks see only the current test's
    // output.
    QDir(folder_.path()).removeRecursively();
    QDir().mkpath(folder_.path());
  }

  void downloadsABodyAndItsHeader() {
    std::string bytes;
    // The bytes step by 7 modulo 256, giving 0, 7, 14, and so on, so the body contains every byte
    // value rather than text.
    for (int i = 0; i < 200000; ++i) bytes.push_back(static_cast<char>((i * 7) & 0xFF));
    site_->Put(QStringLiteral("base/art 1.html"), bytes);
    QtHttpClient client;
    const HttpResult result = client.Get(Request(site_->Url("/base/art%201.html")), events_);
    QVERIFY2(result.ok, result.error.c_str());
    QCOMPARE(result.statusCode, 200);
    QVERIFY(ReadFile(Local("body.html")) == bytes);

    const std::string header = *ReadFile(Local("Head.txt"));
    QVERIFY2(header.starts_with("HTTP/1.1 200 OK\r\n"), header.c_str());
    QVERIFY2(header.find("\r\nContent-Length: 200000\r\n") != std::string::npos, header.c_str());
    QVERIFY(header.ends_with("\r\n"));
    // Every line feed in the saved header must be preceded by a carriage return.
    for (std::size_t i = 0; i < header.size(); ++i)
      if (header[i] == '\n') QVERIFY(i > 0 && header[i - 1] == '\r');

    QVERIFY(!progress_.empty());
    QCOMPARE(progress_.back().first, std::int64_t(200000));
    QCOMPARE(progress_.back().second, std::int64_t(200000));
    QCOMPARE(statuses_.front(), std::string("Поиск сервера..."));
    QVERIFY(Saw("Подключение..."));
    QVERIFY(Saw("Запрос на загрузку..."));
    QVERIFY(Saw("Загрузка..."));
    QCOMPARE(statuses_.back(), std::string("Успешная загрузка"));
    // Only body.html and Head.txt are present, with no temporary file left behind.
    QCOMPARE(QDir(folder_.path()).entryList(QDir::Files).size(), qsizetype(2));
  }

  void aMissingFileIsNotOkAndKeepsTheOldBody() {
    WriteFileAtomic(Local("body.html"), "old article");
    QtHttpClient client;
    const HttpResult result = client.Get(Request(site_->Url("/base/missing.html")), events_);
    QVERIFY(!result.ok);
    QCOMPARE(result.statusCode, 404);
    QVERIFY(!result.error.empty());
    QVERIFY(ReadFile(Local("body.html")) == std::string("old article"));
    // On a 404, the body keeps its old contents while the header of the error response is still
    // written.
    QVERIFY(ReadFile(Local("Head.txt"))->starts_with("HTTP/1.1 404 "));
    QCOMPARE(statuses_.back(), std::string("Ошибка загрузки!"));
    QCOMPARE(QDir(folder_.path()).entryList(QDir::Files).size(), qsizetype(2));  // no temporary left
  }

  void redirectsAreFollowed() {
    site_->Put(QStringLiteral("new/index.html"), "inner page");
    QtHttpClient client;
    const HttpResult result = client.Get(Request(site_->Url("/new")), events_);  // 301 to "/new/"
    QVERIFY2(result.ok, result.error.c_str());
    QVERIFY(ReadFile(Local("body.html")) == std::string("inner page"));
    QVERIFY(Saw("Перенаправление..."));
  }

  void nobodyListeningIsAFailedConnection() {
    QtHttpClient client;
    // FreePort returns a port nobody is listening on, so the connection fails with status code 0
    // and no files are created.
    const HttpResult result = client.Get(Request("http://127.0.0.1:" + std::to_string(FreePort()) + "/x"), events_);
    QVERIFY(!result.ok);
    QCOMPARE(result.statusCode, 0);
    QCOMPARE(statuses_.back(), std::string("Не удалось подключиться!"));
    QVERIFY(!QFile::exists(folder_.filePath(QStringLiteral("body.html"))));
    QVERIFY(!QFile::exists(folder_.filePath(QStringLiteral("Head.txt"))));
  }

  void aBadAddressIsRefusedAtOnce() {
    QtHttpClient client;
    // Each of these addresses must be rejected with the bad-address status: an ftp URL, text that
    // is not an address, and an empty string.
    for (const char* url : {"ftp://127.0.0.1/x", "not an address", ""}) {
      statuses_.clear();
      const HttpResult result = client.Get(Request(url), events_);
      QVERIFY(!result.ok);
      QCOMPARE(statuses_.back(), std::string("Неверный адрес сервера!"));
    }
  }

  void aStalledTransferTimesOut() {
    WriteFileAtomic(Local("body.html"), "old article");
    // The server declares 100 bytes, sends 10 and then goes silent, so only the one-second timeout
    // can end the transfer.
    ScriptedServer server("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n0123456789", false);
    QtHttpClient client;
    HttpRequest request = Request(server.Url());
    request.timeoutSeconds = 1;
    const HttpResult result = client.Get(request, events_);
    QVERIFY(!result.ok);
    QVERIFY(result.timedOut);
    QVERIFY(!result.cancelled);
    QVERIFY(ReadFile(Local("body.html")) == std::string("old article"));
    QCOMPARE(statuses_.back(), std::string("Ошибка загрузки!"));
  }

  void aBodyCutShortIsNotOk() {
    WriteFileAtomic(Local("body.html"), "old article");
    // The server sends 50 of the declared 100 bytes and closes, which is a short body rather than
    // a timeout.
    ScriptedServer server("HTTP/1.1 200 OK\r\nContent-Length: 100\r\nConnection: close\r\n\r\n" + QByteArray(50, 'x'), true);
    QtHttpClient client;
    const HttpResult result = client.Get(Request(server.Url()), events_);
    QVERIFY(!result.ok);
    QVERIFY(!result.timedOut);
    QVERIFY(ReadFile(Local("body.html")) == std::string("old article"));
  }

  void aRedirectLoopFails() {
    WriteFileAtomic(Local("body.html"), "old article");
    // The server redirects every request to itself, so following redirects never ends and the
    // client must give up.
    ScriptedServer server("HTTP/1.1 302 Found\r\nLocation: /file.html\r\nContent-Length: 0\r\n\r\n", false);
    QtHttpClient client;
    const HttpResult result = client.Get(Request(server.Url()), events_);
    QVERIFY(!result.ok);
    QVERIFY(Saw("Перенаправление..."));
    QCOMPARE(statuses_.back(), std::string("Ошибка загрузки!"));
    QVERIFY(ReadFile(Local("body.html")) == std::string("old article"));
  }

  void anAnswerAboveTheLimitFails() {
    const QByteArray body(100, 'x');
    // The limit is checked both with a declared length and with a close-delimited body that has no
    // length; either way the 100-byte body exceeds a limit of 50.
    for (const QByteArray& head : {QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n"),
                                   QByteArray("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n")}) {
      WriteFileAtomic(Local("body.html"), "old article");
      ScriptedServer server(head + body, true);
      QtHttpClient client;
      HttpRequest request = Request(server.Url());
      request.maxBytes = 50;
      const HttpResult result = client.Get(request, events_);
      QVERIFY(!result.ok);
      QVERIFY(result.tooLarge);
      QVERIFY(ReadFile(Local("body.html")) == std::string("old article"));
      QCOMPARE(QDir(folder_.path()).entryList(QDir::Files).size(), qsizetype(2));  // no temporary left
      // A limit equal to the body size succeeds, so the limit is inclusive.
      request.maxBytes = 100;
      QVERIFY(client.Get(request, events_).ok);
    }
  }

  void cancelFromAnEventEndsTheTransfer() {
    ScriptedServer server("HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n" + QByteArray(100, 'x'), false);
    QtHttpClient client;
    // Cancel is called from inside the progress callback, at the first report that has data.
    events_.progress = [&](std::int64_t received, std::int64_t total) {
      progress_.emplace_back(received, total);
      if (received > 0) client.Cancel();
    };
    HttpRequest request = Request(server.Url());
    request.timeoutSeconds = 20;  // only the cancel may end it
    const HttpResult result = client.Get(request, events_);
    // After the cancel there are no further progress reports; the single report shows 100 of the
    // declared 1000 bytes.
    QCOMPARE(progress_.size(), size_t(1));
    QCOMPARE(progress_[0].first, std::int64_t(100));
    QCOMPARE(progress_[0].second, std::int64_t(1000));
    QVERIFY(!result.ok);
    QVERIFY(result.cancelled);
    QVERIFY(!result.timedOut);
    // No body file existed before the transfer, and none is created by a cancelled one.
    QVERIFY(!QFile::exists(folder_.filePath(QStringLiteral("body.html"))));
    QCOMPARE(statuses_.back(), std::string("Отключились"));

    // The next transfer is not cancelled by the old request.
    site_->Put(QStringLiteral("after.txt"), "after");
    events_.progress = nullptr;
    // The same client object is reused; a leftover cancel flag would make this transfer fail.
    QVERIFY(client.Get(Request(site_->Url("/after.txt")), events_).ok);
  }

  void goesThroughAProxy() {
    const QString tinyproxy = QStandardPaths::findExecutable(QStringLiteral("tinyproxy"));
    if (tinyproxy.isEmpty()) QSKIP("tinyproxy is not installed");
    const quint16 port = FreePort();
    QTemporaryDir proxyDir;
    const QString config = proxyDir.filePath(QStringLiteral("tinyproxy.conf"));
    // The proxy listens and accepts connections only on the loopback address, and it requires
    // basic authentication with the given user name and password.
    WriteFileAtomic(ToPath(config), "Port " + std::to_string(port) +
                                        "\nListen 127.0.0.1\nAllow 127.0.0.1\nTimeout 30\nMaxClients 5\n"
                                        "BasicAuth lorvane secret\n");
    QProcess proxy;
    proxy.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    proxy.start(tinyproxy, {QStringLiteral("-d"), QStringLiteral("-c"), config});
    QVERIFY(proxy.waitForStarted(5000));
    QVERIFY2(WaitForPort(port), "tinyproxy did not start");

    site_->Put(QStringLiteral("new/new_articles.txt"), "index.html|A|B|C|\r\n");
    QtHttpClient client;
    HttpRequest request = Request(site_->Url("/new/new_articles.txt"));
    request.proxy = HttpProxy{"127.0.0.1", port, "lorvane", "secret"};
    HttpResult result = client.Get(request, events_);
    QVERIFY2(result.ok, result.error.c_str());
    QVERIFY(ReadFile(Local("body.html")) == std::string("index.html|A|B|C|\r\n"));
    const std::string header = *ReadFile(Local("Head.txt"));
    QVERIFY2(header.find("tinyproxy") != std::string::npos, header.c_str());  // its Via field

    // Wrong credentials: the proxy refuses.
    statuses_.clear();
    request.proxy->password = "wrong";
    // A fresh body file name is used, so its absence shows that the refused request wrote nothing.
    request.bodyFile = Local("refused.html");
    result = client.Get(request, events_);
    QVERIFY(!result.ok);
    QVERIFY(Saw("Аутентификация..."));
    QVERIFY(!QFile::exists(folder_.filePath(QStringLiteral("refused.html"))));

    // The proxy process is killed and waited for, so it does not outlive the test.
    proxy.kill();
    proxy.waitForFinished(5000);
  }
};

}  // namespace lrv

// qExec runs every slot and returns 0 only when all of them pass.
int RunQtHttpClientTests(int argc, char** argv) {
  lrv::QtHttpClientTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "qt_http_client_test.moc"
