/*
 * Maps the Proxy section of an ini file to ProxySettings and back, and turns typed settings into
 * the proxy that a request uses.
 */
#include "update/proxy_settings.h"

#include "base/files.h"
#include "base/ini_file.h"
#include "base/text.h"

namespace lrv {

namespace {
constexpr std::string_view kSection = "Proxy";
}

ProxySettings LoadProxySettings(const std::filesystem::path& file) {
  ProxySettings settings;
  const std::optional<IniFile> ini = IniFile::Load(file);
  // A file that cannot be loaded gives an empty host and port and no proxy.
  if (!ini) return settings;
  settings.host = ini->ReadString(kSection, "Host", "");
  settings.port = ini->ReadString(kSection, "Port", "");
  // Anything but "true" in some letter case, a missing value included, means the proxy is not
  // used.
  settings.use = text::EqualsNoCase(ini->ReadString(kSection, "Use", "false"), "true");
  return settings;
}

void SaveProxySettings(const std::filesystem::path& file, const ProxySettings& settings) {
  MakeWritable(file);
  // Loading first keeps the file's other sections and keys; a missing file starts empty.
  IniFile ini = IniFile::Load(file).value_or(IniFile());
  ini.Write(kSection, "Host", settings.host);
  ini.Write(kSection, "Port", settings.port);
  ini.Write(kSection, "Use", settings.use ? "true" : "false");
  ini.Save(file);
}

int ProxyPort(std::string_view typed) {
  const std::optional<int> port = text::StrToInt(typed);
  // "3128" gives 3128, while "0", "70000" and "abc" give 8080.
  return port && *port > 0 && *port <= 65535 ? *port : kDefaultProxyPort;
}

std::optional<HttpProxy> RequestProxy(const ProxySettings& settings) {
  if (!settings.use || text::Trim(settings.host).empty()) return std::nullopt;
  HttpProxy proxy;
  proxy.host = text::Cp1251ToUtf8(text::Trim(settings.host));
  proxy.port = ProxyPort(settings.port);
  return proxy;
}

}  // namespace lrv
