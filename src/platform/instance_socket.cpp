/*
 * Builds the per-user path of the single-instance socket and probes it by connecting a Unix stream
 * socket. Whether the connection succeeds alone decides the answer; nothing is sent.
 */
#include "platform/instance_socket.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

namespace lrv {

std::filesystem::path InstanceSocketPath(std::string_view name) {
  // The uid suffix keeps the sockets of different users apart when the shared temporary folder is
  // used.
  const std::string file = std::string(name) + "-" + std::to_string(::getuid());
  std::error_code ec;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime && *runtime && std::filesystem::is_directory(runtime, ec)) return std::filesystem::path(runtime) / file;
  std::filesystem::path temp = std::filesystem::temp_directory_path(ec);
  if (ec) temp = "/tmp";
  return temp / file;
}

bool InstanceAnswers(std::string_view name) {
  const std::string path = InstanceSocketPath(name).string();
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // sun_path also needs room for the terminating NUL; a path that does not fit cannot be addressed
  // and is reported as no instance.
  if (path.size() >= sizeof(address.sun_path)) return false;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  // A socket file left with no listener refuses the connection, so it reads as not running.
  const bool answered = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
  ::close(fd);
  return answered;
}

}  // namespace lrv
