/*
 * Get runs one GET on a local QNetworkAccessManager inside a nested QEventLoop that ends when the
 * reply finishes. The reply's signals feed lambdas that share local state: the byte count, the
 * too-large and timed-out flags and a write error; each of them ends the transfer by aborting the
 * reply, which finishes the loop. An idle timer restarts on every sign of activity and aborts the
 * reply when it runs out. After the loop the causes are checked in a fixed order, and the
 * temporary body is committed only when none applies. Cancel sets a flag and aborts current_, the
 * reply of the running Get.
 */
#include "platform/qt/qt_http_client.h"

#include <optional>

#include <QAuthenticator>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

#include "base/files.h"
#include "platform/http_events.h"
#include "platform/qt/qt_text.h"

namespace lrv {

namespace {

bool IsSuccess(int status) { return status >= 200 && status < 300; }

int StatusOf(const QNetworkReply* reply) {
  // An absent status attribute converts to 0, which the result reports as no answer.
  return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

// The response header as the server sent it: the status line, then one
// line per field, each ended by CR LF.
std::string HeaderText(const QNetworkReply* reply) {
  const bool http2 = reply->attribute(QNetworkRequest::Http2WasUsedAttribute).toBool();
  // Any answer that was not HTTP/2 is written as HTTP/1.1.
  std::string out = http2 ? "HTTP/2 " : "HTTP/1.1 ";
  out += std::to_string(StatusOf(reply));
  const QByteArray reason = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toByteArray();
  if (!reason.isEmpty()) {
    out += ' ';
    out += reason.toStdString();
  }
  out += "\r\n";
  for (const auto& [name, value] : reply->rawHeaderPairs()) {
    out += name.toStdString();
    out += ": ";
    out += value.toStdString();
    out += "\r\n";
  }
  return out;
}

// Maps Qt's network errors to the status events; every error not listed is a generic failure.
HttpEvent FailureEvent(QNetworkReply::NetworkError error) {
  switch (error) {
    case QNetworkReply::HostNotFoundError: return HttpEvent::InvalidHost;
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyTimeoutError:
    case QNetworkReply::UnknownProxyError:
      return HttpEvent::ConnectionFailed;
    default: return HttpEvent::Failure;
  }
}

}  // namespace

void QtHttpClient::Cancel() {
  cancelRequested_ = true;
  // current_ is null outside a Get, so a Cancel then only sets the flag, which the next Get
  // clears.
  if (current_) current_->abort();
}

HttpResult QtHttpClient::Get(const HttpRequest& request, const HttpEvents& events) {
  cancelRequested_ = false;
  HttpResult result;
  auto status = [&](HttpEvent e) {
    if (events.status) events.status(HttpEventText(e));
  };

  const QUrl url(FromUtf8(request.url), QUrl::StrictMode);
  const QString scheme = url.scheme().toLower();
  if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
    result.error = "Invalid address: " + request.url;
    status(HttpEvent::InvalidHost);
    return result;
  }

  std::optional<AtomicFile> body;
  try {
    // The temporary body file is created before connecting, so a target that cannot be written
    // fails without network traffic.
    if (!request.bodyFile.empty()) body.emplace(request.bodyFile);
  } catch (const IoError& e) {
    result.error = e.what();
    status(HttpEvent::Failure);
    return result;
  }

  QNetworkAccessManager manager;
  if (request.proxy) {
    const HttpProxy& p = *request.proxy;
    manager.setProxy(QNetworkProxy(QNetworkProxy::HttpProxy, FromUtf8(p.host), static_cast<quint16>(p.port),
                                   FromUtf8(p.user), FromUtf8(p.password)));
  } else {
    // An explicit NoProxy keeps the application-wide proxy setting out of requests that name none.
    manager.setProxy(QNetworkProxy(QNetworkProxy::NoProxy));
  }
  QObject::connect(&manager, &QNetworkAccessManager::proxyAuthenticationRequired, &manager,
                   [&] { status(HttpEvent::Authentication); });
  QObject::connect(&manager, &QNetworkAccessManager::authenticationRequired, &manager,
                   [&] { status(HttpEvent::Authentication); });

  QNetworkRequest networkRequest(url);
  // NoLessSafeRedirectPolicy refuses a redirect from https to http; more than maxRedirects hops
  // fail the reply.
  networkRequest.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
  networkRequest.setMaximumRedirectsAllowed(request.maxRedirects);

  status(HttpEvent::HostResolved);
  QNetworkReply* reply = manager.get(networkRequest);
  // Kept so that Cancel, called from an event or the window, can abort this reply.
  current_ = reply;

  QEventLoop loop;
  QTimer idle;
  idle.setSingleShot(true);
  bool timedOut = false;
  QObject::connect(&idle, &QTimer::timeout, reply, [&] {
    // Once cancelled, an expiring timer is not counted as a timeout.
    if (cancelRequested_) return;
    timedOut = true;
    reply->abort();
  });
  auto restartIdle = [&] {
    // A timeoutSeconds of 0 or less never starts the timer, so there is no idle limit.
    if (request.timeoutSeconds > 0) idle.start(request.timeoutSeconds * 1000);
  };
  restartIdle();

  std::int64_t received = 0;
  std::optional<std::string> writeError;
  bool tooLarge = false;
  auto takeData = [&] {
    const QByteArray chunk = reply->readAll();
    // An empty read is not counted as activity.
    if (chunk.isEmpty()) return;
    restartIdle();
    // Bodies of redirects and error pages are not the file asked for.
    if (!IsSuccess(StatusOf(reply))) return;
    received += chunk.size();
    // With maxBytes 1000 and chunks of 600 and 500, the count reaches 1100 and the reply is
    // aborted before the second chunk is written.
    if (request.maxBytes > 0 && received > request.maxBytes) {
      tooLarge = true;
      reply->abort();
      return;
    }
    if (body && !writeError) {
      try {
        // After the first write error, later chunks are not written.
        body->Write(std::string_view(chunk.constData(), static_cast<std::size_t>(chunk.size())));
      } catch (const IoError& e) {
        writeError = e.what();
        reply->abort();
        return;
      }
    }
    status(HttpEvent::PacketReceived);
    // Reported per packet: Qt's own progress signal is throttled and can
    // stay silent about a packet that arrived just before a stall.
    if (events.progress) {
      const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
      // The total is -1 when the answer has no Content-Length.
      events.progress(received, length.isValid() ? length.toLongLong() : -1);
    }
  };

  QObject::connect(reply, &QNetworkReply::socketStartedConnecting, &loop, [&] { status(HttpEvent::Connected); });
  QObject::connect(reply, &QNetworkReply::requestSent, &loop, [&] {
    restartIdle();
    status(HttpEvent::RequestSending);
  });
  QObject::connect(reply, &QNetworkReply::redirected, &loop, [&] { status(HttpEvent::Redirect); });
  // An announced length above the limit fails before the body comes.
  QObject::connect(reply, &QNetworkReply::metaDataChanged, &loop, [&] {
    const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
    if (request.maxBytes > 0 && IsSuccess(StatusOf(reply)) && length.isValid() &&
        length.toLongLong() > request.maxBytes) {
      tooLarge = true;
      reply->abort();
    }
  });
  QObject::connect(reply, &QNetworkReply::readyRead, &loop, takeData);
  QObject::connect(reply, &QNetworkReply::downloadProgress, &loop, [&] { restartIdle(); });
  QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);

  // The loop only ends on finished, so it runs only while the reply is still going.
  if (!reply->isFinished()) loop.exec();
  idle.stop();
  // Collects bytes left unread after the last readyRead, unless the transfer was ended on purpose.
  if (!writeError && !cancelRequested_ && !timedOut && !tooLarge) takeData();
  // Cleared so that a later Cancel does not abort a reply that has already ended.
  current_ = nullptr;

  result.statusCode = StatusOf(reply);
  // Whichever ended the transfer first is its cause.
  result.timedOut = timedOut;
  // When the timer aborted first and a cancel came later, the result is a timeout, not a cancel.
  result.cancelled = cancelRequested_ && !timedOut;
  result.tooLarge = tooLarge;

  // The header is written whenever an HTTP status came, error answers included; its write error
  // never replaces an earlier body write error.
  if (result.statusCode != 0 && !request.headerFile.empty()) {
    try {
      WriteFileAtomic(request.headerFile, HeaderText(reply));
    } catch (const IoError& e) {
      if (!writeError) writeError = e.what();
    }
  }

  // A body cut short by a closed connection must not count as the file.
  bool complete = true;
  const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
  // With Content-Encoding set, the announced length need not match the bytes handed over, so
  // completeness is not checked.
  if (length.isValid() && !reply->hasRawHeader("Content-Encoding")) complete = received == length.toLongLong();

  // Only the first matching cause is reported, in this order.
  if (result.cancelled) {
    result.error = "Cancelled";
    status(HttpEvent::Disconnected);
  } else if (result.timedOut) {
    result.error = "No data arrived for " + std::to_string(request.timeoutSeconds) + " seconds";
    status(HttpEvent::Failure);
  } else if (result.tooLarge) {
    result.error = "The answer is larger than " + std::to_string(request.maxBytes) + " bytes";
    status(HttpEvent::Failure);
  } else if (writeError) {
    result.error = *writeError;
    status(HttpEvent::Failure);
  } else if (reply->error() != QNetworkReply::NoError) {
    result.error = ToUtf8(reply->errorString());
    status(FailureEvent(reply->error()));
  } else if (!IsSuccess(result.statusCode)) {
    result.error = "HTTP status " + std::to_string(result.statusCode);
    status(HttpEvent::Failure);
  } else if (!complete) {
    result.error = "The answer ended before its whole body arrived";
    status(HttpEvent::Failure);
  } else {
    try {
      // With no body file requested, a complete 2xx answer succeeds without writing anything.
      if (body) body->Commit();
      result.ok = true;
      status(HttpEvent::Success);
    } catch (const IoError& e) {
      result.error = e.what();
      status(HttpEvent::Failure);
    }
  }
  return result;
}

}  // namespace lrv
