#pragma once
// An HttpClient without Qt, over libcurl: the command-line tool's client
// and the one the update tests run against real servers. It keeps the
// promises of HttpClient (only a final, complete 2xx body within the limit
// lands, at most maxRedirects redirects, timeoutSeconds without a byte
// fails, Cancel aborts at once) and reports the same status texts.

#include <atomic>

#include "platform/http_client.h"

namespace lrv {

class CurlHttpClient : public HttpClient {
 public:
  CurlHttpClient();
  ~CurlHttpClient() override;
  CurlHttpClient(const CurlHttpClient&) = delete;
  CurlHttpClient& operator=(const CurlHttpClient&) = delete;

  HttpResult Get(const HttpRequest& request, const HttpEvents& events) override;
  // Safe from an event handler, another thread or a signal handler.
  void Cancel() override { cancelRequested_ = true; }

 private:
  std::atomic<bool> cancelRequested_{false};
};

}  // namespace lrv
