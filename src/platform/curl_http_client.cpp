/*
 * Performs HTTP GET transfers through libcurl, which is loaded once per process by LoadCurl:
 * linked directly on Windows and opened with dlopen elsewhere. Get sets up a Transfer that all
 * four callbacks share. OnHeader tracks the latest response's status and header text, OnBody
 * writes only 2xx bodies and enforces maxBytes, OnProgress turns a cancel or a stall into an
 * abort, and OnConnected reports the connection. After the transfer, Get writes the headers to
 * headerFile and picks a single outcome in a fixed priority order, committing the body only when
 * nothing failed.
 */
#include "platform/curl_http_client.h"

#include <curl/curl.h>

#if !defined(_WIN32)
#include <dlfcn.h>
#endif

#include <chrono>
#include <optional>
#include <string>
#include <type_traits>

#include "base/files.h"
#include "platform/http_events.h"

namespace lrv {

namespace {

using Clock = std::chrono::steady_clock;

// The libcurl calls the client makes. On Linux the library is loaded at the
// first transfer rather than linked: it brings some thirty libraries of its
// own, and loading them took most of the start of every lorvane-cli
// command, though only the update fetches anything.
struct CurlApi {
  // Function pointers let the same calls work whether libcurl is linked in or opened at run time.
  CURLcode (*globalInit)(long flags);
  CURL* (*easyInit)();
  CURLcode (*easySetopt)(CURL* curl, CURLoption option, ...);
  CURLcode (*easyPerform)(CURL* curl);
  CURLcode (*easyGetinfo)(CURL* curl, CURLINFO info, ...);
  void (*easyCleanup)(CURL* curl);
  const char* (*easyStrerror)(CURLcode code);
};

struct LoadedCurl {
  // Empty when libcurl, or one of its functions, could not be obtained; error then says which.
  std::optional<CurlApi> api;
  std::string error;  // why there is none
};

LoadedCurl LoadCurl() {
  LoadedCurl loaded;
#if defined(_WIN32)
  loaded.api = CurlApi{curl_global_init,  curl_easy_init,    curl_easy_setopt,  curl_easy_perform,
                       curl_easy_getinfo, curl_easy_cleanup, curl_easy_strerror};
#else
  // The same interface in either build of libcurl Debian offers; the
  // first one's failure is the one told.
  void* library = ::dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    const char* why = ::dlerror();
    loaded.error = std::string("libcurl could not be loaded") + (why != nullptr ? ": " + std::string(why) : "");
    library = ::dlopen("libcurl-gnutls.so.4", RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) return loaded;
    // The second name loaded, so the first name's failure is no longer reported.
    loaded.error.clear();
  }
  CurlApi api{};
  bool complete = true;
  // Casts each symbol to its field's own pointer type. A missing symbol clears complete, but the
  // remaining symbols are still tried.
  const auto bind = [&](auto& function, const char* symbol) {
    void* address = ::dlsym(library, symbol);
    if (address == nullptr) complete = false;
    function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(address);
  };
  bind(api.globalInit, "curl_global_init");
  bind(api.easyInit, "curl_easy_init");
  bind(api.easySetopt, "curl_easy_setopt");
  bind(api.easyPerform, "curl_easy_perform");
  bind(api.easyGetinfo, "curl_easy_getinfo");
  bind(api.easyCleanup, "curl_easy_cleanup");
  bind(api.easyStrerror, "curl_easy_strerror");
  if (!complete) {
    loaded.error = "libcurl could not be loaded: a function is missing";
    return loaded;  // the library stays loaded, as it would once used
  }
  loaded.api = api;
#endif
  // Global initialisation happens here, and only once, because Curl() calls LoadCurl only once.
  if (loaded.api) loaded.api->globalInit(CURL_GLOBAL_DEFAULT);
  return loaded;
}

// Loaded once, at the first transfer, for the whole process.
const LoadedCurl& Curl() {
  // A function-local static is initialised on the first call, and C++ makes that initialisation
  // thread-safe.
  static const LoadedCurl loaded = LoadCurl();
  return loaded;
}

// Accepts only 2xx: for example, 204 counts as success and 304 does not.
bool IsSuccess(long status) { return status >= 200 && status < 300; }

// One transfer's state, shared with libcurl's callbacks.
struct Transfer {
  // Holds references to Get's request, events and cancel flag, so it must not outlive Get.
  Transfer(const HttpRequest& r, const HttpEvents& e, const std::atomic<bool>& c) : request(r), events(e), cancel(c) {}

  // Set by Get only once libcurl is loaded; OnBody's length query goes through it.
  const CurlApi* api = nullptr;
  const HttpRequest& request;
  const HttpEvents& events;
  const std::atomic<bool>& cancel;
  CURL* curl = nullptr;
  // Empty when the request names no body file; the body is then counted and reported but not kept.
  std::optional<AtomicFile> body;
  std::string header;       // of the latest response: status line and fields, CR LF
  long status = 0;          // of the latest response
  std::int64_t received = 0;
  // Refreshed by every callback that sees traffic; OnProgress measures the stall from this time.
  Clock::time_point lastByte = Clock::now();
  bool timedOut = false;
  bool tooLarge = false;
  std::optional<std::string> writeError;

  void Status(HttpEvent e) const {
    if (events.status) events.status(HttpEventText(e));
  }
};

// libcurl calls this once per header line, status line included, for every response in a redirect
// chain. For example, with a 301 followed by a 200, the 200 line reports Redirect, clears the
// 301's headers and sets status to 200.
std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* user) {
  auto& t = *static_cast<Transfer*>(user);
  const std::size_t n = size * count;
  t.lastByte = Clock::now();
  // Line endings are stripped and re-added as CR LF, so the empty line that ends each header block
  // is dropped.
  std::string line(data, n);
  while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
  if (line.rfind("HTTP/", 0) == 0) {
    // A new response: the one before was a redirect (or an interim answer).
    if (t.status >= 300 && t.status < 400) t.Status(HttpEvent::Redirect);
    t.header.clear();
    t.status = 0;
    const std::size_t space = line.find(' ');
    // Parses the number after the first space: "HTTP/1.1 404 Not Found" gives 404, and "HTTP/2
    // 200" gives 200.
    if (space != std::string::npos) t.status = std::strtol(line.c_str() + space + 1, nullptr, 10);
    if (t.status == 401 || t.status == 407) t.Status(HttpEvent::Authentication);
  }
  if (!line.empty()) t.header += line + "\r\n";
  // Returning any value other than n makes libcurl abort the transfer.
  return n;
}

std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
  auto& t = *static_cast<Transfer*>(user);
  const std::size_t n = size * count;
  t.lastByte = Clock::now();
  // Bodies of redirects and error pages are not the file asked for.
  if (!IsSuccess(t.status)) return n;
  // Bytes are counted before the check, so the chunk that crosses the limit is the one rejected:
  // with maxBytes 1000, chunks of 600 and 600 reach 1200 and set tooLarge.
  t.received += static_cast<std::int64_t>(n);
  if (t.request.maxBytes > 0 && t.received > t.request.maxBytes) {
    t.tooLarge = true;
    return CURL_WRITEFUNC_ERROR;
  }
  if (t.body) {
    try {
      t.body->Write(std::string_view(data, n));
    } catch (const IoError& e) {
      // Kept for Get, which reports it unless a cancel, a stall or a size overflow came first.
      t.writeError = e.what();
      return CURL_WRITEFUNC_ERROR;
    }
  }
  t.Status(HttpEvent::PacketReceived);
  if (t.events.progress) {
    // Stays at -1 when the size is unknown, and is passed on to progress as -1.
    curl_off_t length = -1;
    t.api->easyGetinfo(t.curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    t.events.progress(t.received, length);
  }
  return n;
}

// Called often during a transfer and about once a second while it idles:
// the place to notice a cancel or a stall.
int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  auto& t = *static_cast<Transfer*>(user);
  // Any non-zero return aborts the transfer; Get tells a cancel from a stall by timedOut.
  if (t.cancel) return 1;
  // With timeoutSeconds 30 and the last byte 31 seconds ago, timedOut is set. A timeoutSeconds of
  // 0 disables the check.
  if (t.request.timeoutSeconds > 0 && Clock::now() - t.lastByte > std::chrono::seconds(t.request.timeoutSeconds)) {
    t.timedOut = true;
    return 1;
  }
  return 0;
}

// libcurl calls this after connecting and before sending the request; returning OK lets the
// request go ahead.
int OnConnected(void* user, char*, char*, int, int) {
  auto& t = *static_cast<Transfer*>(user);
  t.lastByte = Clock::now();
  t.Status(HttpEvent::Connected);
  t.Status(HttpEvent::RequestSending);
  return CURL_PREREQFUNC_OK;
}

// Maps name and URL problems to InvalidHost, a failed connect to ConnectionFailed, and every other
// code to Failure.
HttpEvent FailureEvent(CURLcode code) {
  switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_URL_MALFORMAT:
    case CURLE_UNSUPPORTED_PROTOCOL:
      return HttpEvent::InvalidHost;
    case CURLE_COULDNT_CONNECT: return HttpEvent::ConnectionFailed;
    default: return HttpEvent::Failure;
  }
}

}  // namespace

CurlHttpClient::CurlHttpClient() = default;

CurlHttpClient::~CurlHttpClient() = default;

HttpResult CurlHttpClient::Get(const HttpRequest& request, const HttpEvents& events) {
  // Cleared at the start, so a Cancel made before Get begins has no effect on this transfer.
  cancelRequested_ = false;
  HttpResult result;
  Transfer t(request, events, cancelRequested_);
  t.Status(HttpEvent::HostResolved);
  try {
    // The body file is opened before libcurl is loaded, so a bad path fails without any network
    // work.
    if (!request.bodyFile.empty()) t.body.emplace(request.bodyFile);
  } catch (const IoError& e) {
    result.error = e.what();
    t.Status(HttpEvent::Failure);
    return result;
  }

  const LoadedCurl& library = Curl();
  if (!library.api) {
    result.error = library.error;
    t.Status(HttpEvent::Failure);
    return result;
  }
  const CurlApi& api = *library.api;
  t.api = &api;
  CURL* curl = api.easyInit();
  if (!curl) {
    result.error = "libcurl could not start a transfer";
    t.Status(HttpEvent::Failure);
    return result;
  }
  t.curl = curl;
  // libcurl writes its detailed message here; as a local of Get, the buffer lives past perform and
  // cleanup.
  char errorText[CURL_ERROR_SIZE] = {};
  std::string proxy;
  api.easySetopt(curl, CURLOPT_URL, request.url.c_str());
  api.easySetopt(curl, CURLOPT_ERRORBUFFER, errorText);
  // Only http and https are allowed, both for the first request and for every redirect target.
  api.easySetopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  api.easySetopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  api.easySetopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  api.easySetopt(curl, CURLOPT_MAXREDIRS, static_cast<long>(request.maxRedirects));
  // Stops libcurl from using signals for its timeouts, which libcurl requires in multi-threaded
  // programs.
  api.easySetopt(curl, CURLOPT_NOSIGNAL, 1L);
  // The connect phase reuses timeoutSeconds; stalls during the transfer are caught by OnProgress
  // instead.
  if (request.timeoutSeconds > 0) api.easySetopt(curl, CURLOPT_CONNECTTIMEOUT, static_cast<long>(request.timeoutSeconds));
  // With a limit set, libcurl refuses a response whose size exceeds it and fails with
  // CURLE_FILESIZE_EXCEEDED.
  if (request.maxBytes > 0) api.easySetopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxBytes));
  // Without a proxy of its own the update never takes one from the environment.
  if (request.proxy) {
    proxy = "http://" + request.proxy->host + ":" + std::to_string(request.proxy->port);
    api.easySetopt(curl, CURLOPT_PROXY, proxy.c_str());
    if (!request.proxy->user.empty()) {
      api.easySetopt(curl, CURLOPT_PROXYUSERNAME, request.proxy->user.c_str());
      api.easySetopt(curl, CURLOPT_PROXYPASSWORD, request.proxy->password.c_str());
    }
  } else {
    api.easySetopt(curl, CURLOPT_PROXY, "");
  }
  api.easySetopt(curl, CURLOPT_HEADERFUNCTION, OnHeader);
  api.easySetopt(curl, CURLOPT_HEADERDATA, &t);
  api.easySetopt(curl, CURLOPT_WRITEFUNCTION, OnBody);
  api.easySetopt(curl, CURLOPT_WRITEDATA, &t);
  // Progress callbacks are off by default; without this, OnProgress never runs, so neither Cancel
  // nor the stall check would take effect.
  api.easySetopt(curl, CURLOPT_NOPROGRESS, 0L);
  api.easySetopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
  api.easySetopt(curl, CURLOPT_XFERINFODATA, &t);
  api.easySetopt(curl, CURLOPT_PREREQFUNCTION, OnConnected);
  api.easySetopt(curl, CURLOPT_PREREQDATA, &t);

  const CURLcode code = api.easyPerform(curl);
  long status = 0;
  // Reads the code of the last response after any redirects; this must happen before cleanup frees
  // the handle.
  api.easyGetinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  api.easyCleanup(curl);

  result.statusCode = static_cast<int>(status);
  // When both a cancel and a stall occurred, the stall is the one reported.
  result.cancelled = cancelRequested_ && !t.timedOut;
  result.timedOut = t.timedOut;
  // Set by either OnBody's own byte count or libcurl's file-size check.
  result.tooLarge = t.tooLarge || code == CURLE_FILESIZE_EXCEEDED;

  // Headers are written whenever any arrived, even if the transfer then failed; a failure here is
  // recorded only if no body write failed first.
  if (!t.header.empty() && !request.headerFile.empty()) {
    try {
      WriteFileAtomic(request.headerFile, t.header);
    } catch (const IoError& e) {
      if (!t.writeError) t.writeError = e.what();
    }
  }

  // Exactly one outcome is reported, checked in this order: cancel, stall, size, write failure,
  // libcurl error, non-2xx status, then success.
  if (result.cancelled) {
    result.error = "Cancelled";
    t.Status(HttpEvent::Disconnected);
  } else if (result.timedOut) {
    result.error = "No data arrived for " + std::to_string(request.timeoutSeconds) + " seconds";
    t.Status(HttpEvent::Failure);
  } else if (result.tooLarge) {
    result.error = "The answer is larger than " + std::to_string(request.maxBytes) + " bytes";
    t.Status(HttpEvent::Failure);
  } else if (t.writeError) {
    result.error = *t.writeError;
    t.Status(HttpEvent::Failure);
  } else if (code != CURLE_OK) {
    // Prefers libcurl's detailed text and falls back to the generic text for the code when the
    // buffer is empty.
    result.error = errorText[0] ? std::string(errorText) : std::string(api.easyStrerror(code));
    t.Status(FailureEvent(code));
  } else if (!IsSuccess(status)) {
    result.error = "HTTP status " + std::to_string(status);
    t.Status(HttpEvent::Failure);
  } else {
    try {
      // This is the only place the body is committed; every earlier branch leaves it uncommitted.
      if (t.body) t.body->Commit();
      result.ok = true;
      t.Status(HttpEvent::Success);
    } catch (const IoError& e) {
      result.error = e.what();
      t.Status(HttpEvent::Failure);
    }
  }
  return result;
}

}  // namespace lrv
