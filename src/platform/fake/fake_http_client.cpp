/*
 * Get plays back the scripted Response for the request's URL and raises the status events of a
 * real transfer in order: host resolved, then either a failed connection (status 0) or connected,
 * request sending, one event per chunk, and a final outcome. running_ and cancelRequested_ are
 * shared with Cancel. Cancel only raises the flag while a Get runs, and Get looks at it after each
 * chunk, so a cancel has to come from inside an event callback. The header file is written before
 * the size check. The body goes to an AtomicFile that is committed only at the end of a complete
 * 2xx answer.
 */
#include "platform/fake/fake_http_client.h"

#include <algorithm>

#include "base/files.h"
#include "platform/http_events.h"

namespace lrv {

// A code outside this list gets the generic phrase, so a 418 answer writes the header line
// "HTTP/1.1 418 Status".
std::string HttpReasonPhrase(int status) {
  switch (status) {
    case 200: return "OK";
    case 204: return "No Content";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 304: return "Not Modified";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 407: return "Proxy Authentication Required";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
    default: return "Status";
  }
}

void FakeHttpClient::Cancel() {
  ++cancelCalls;
  // Outside a Get only the count grows; the flag would not survive anyway, because Get clears it
  // when it starts.
  if (running_) cancelRequested_ = true;
}

HttpResult FakeHttpClient::Get(const HttpRequest& request, const HttpEvents& events) {
  requests.push_back(request);
  running_ = true;
  cancelRequested_ = false;
  auto status = [&](HttpEvent e) {
    if (events.status) events.status(HttpEventText(e));
  };
  HttpResult result;
  auto finish = [&](HttpResult r) {
    running_ = false;
    return r;
  };

  Response response;
  // An address with no scripted response answers 404 with an empty body, as the header promises.
  if (const auto it = responses.find(request.url); it != responses.end()) response = it->second;
  else response.status = 404;

  status(HttpEvent::HostResolved);
  if (response.status == 0) {
    status(HttpEvent::ConnectionFailed);
    result.error = "Connection refused";
    return finish(result);
  }
  status(HttpEvent::Connected);
  status(HttpEvent::RequestSending);
  result.statusCode = response.status;

  if (!request.headerFile.empty()) {
    std::string header = "HTTP/1.1 " + std::to_string(response.status) + " " + HttpReasonPhrase(response.status) + "\r\n";
    for (const std::string& line : response.headerLines) header += line + "\r\n";
    try {
      WriteFileAtomic(request.headerFile, header);
    } catch (const IoError& e) {
      result.error = e.what();
      status(HttpEvent::Failure);
      return finish(result);
    }
  }

  const bool success = response.status >= 200 && response.status < 300;
  // maxBytes 0 means no limit. With maxBytes 10 an 11-byte 2xx body fails here, before any body
  // file is opened.
  if (success && request.maxBytes > 0 && static_cast<std::int64_t>(response.body.size()) > request.maxBytes) {
    result.tooLarge = true;
    result.error = "The answer is larger than " + std::to_string(request.maxBytes) + " bytes";
    status(HttpEvent::Failure);
    return finish(result);
  }
  std::optional<AtomicFile> body;
  try {
    // The file is opened only for a 2xx answer; an error page's bytes still pass through the
    // progress events but are never written.
    if (success && !request.bodyFile.empty()) body.emplace(request.bodyFile);
    const std::size_t total = response.body.size();
    // Only the bytes before the stall are delivered: stallAfter 0 sends nothing, and stallAfter 5
    // on a 3-byte body sends all 3.
    const std::size_t deliver = response.stallAfter ? std::min(*response.stallAfter, total) : total;
    std::size_t sent = 0;
    while (sent < deliver) {
      // A chunkSize of 0 is treated as 1 so the loop always advances. A 10000-byte body in
      // 4096-byte chunks goes out as 4096, 4096 and 1808.
      const std::size_t n = std::min(std::max<std::size_t>(chunkSize, 1), deliver - sent);
      if (body) body->Write(std::string_view(response.body).substr(sent, n));
      sent += n;
      status(HttpEvent::PacketReceived);
      if (events.progress) events.progress(static_cast<std::int64_t>(sent), static_cast<std::int64_t>(total));
      if (cancelRequested_) {
        result.cancelled = true;
        result.error = "Operation cancelled";
        status(HttpEvent::Disconnected);
        return finish(result);
      }
    }
    // Any set stallAfter ends in a timeout, even when it is not below the body's size.
    if (response.stallAfter) {
      result.timedOut = true;
      result.error = "No data for " + std::to_string(request.timeoutSeconds) + " seconds";
      status(HttpEvent::Failure);
      return finish(result);
    }
    if (!success) {
      result.error = std::to_string(response.status) + " " + HttpReasonPhrase(response.status);
      status(HttpEvent::Failure);
      return finish(result);
    }
    // The target is replaced only here; every earlier return leaves without committing.
    if (body) body->Commit();
  } catch (const IoError& e) {
    result.error = e.what();
    status(HttpEvent::Failure);
    return finish(result);
  }
  result.ok = true;
  status(HttpEvent::Success);
  return finish(result);
}

}  // namespace lrv
