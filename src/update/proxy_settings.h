#pragma once
// "Proxy.ini" in BaseDir: the proxy the update window offers, as the user
// typed it. Section "Proxy", values "Host", "Port" and "Use" ("true" or
// "false", read without regard to case).

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/http_client.h"

namespace lrv {

inline constexpr std::string_view kProxyFile = "Proxy.ini";
inline constexpr int kDefaultProxyPort = 8080;

struct ProxySettings {
  std::string host;  // Windows-1251, as typed
  std::string port;  // as typed
  bool use = false;
};

// Missing file or values: empty boxes, no proxy.
ProxySettings LoadProxySettings(const std::filesystem::path& file);
// Crash-safe; a read-only file is made writable first. Throws IoError.
void SaveProxySettings(const std::filesystem::path& file, const ProxySettings& settings);

// The port typed into the port box; 8080 when it is not a number (nor a
// port at all: 0 or above 65535).
int ProxyPort(std::string_view typed);
// The proxy of a request; nullopt when it is not used or has no host.
std::optional<HttpProxy> RequestProxy(const ProxySettings& settings);

}  // namespace lrv
