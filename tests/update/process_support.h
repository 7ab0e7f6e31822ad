/*
 * Starts child programs with fork and execvp, sends their stdout and stderr to files, and stops
 * them with SIGTERM, then SIGKILL after five seconds. Run waits for a child to finish and reads
 * both files back. WaitForLine polls a file until a server prints a line, such as its address.
 * FreePort asks the kernel for an unused loopback port, and WaitForPort keeps trying to connect
 * until a server accepts there.
 */
#pragma once
// Programs the update tests start and stop themselves: a web site, a
// proxy, the command-line tool. Output goes to files the tests read.

#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "base/files.h"

namespace lrv::test {

namespace fs = std::filesystem;

// Starts argv[0] (looked up on PATH) with stdout and stderr to files and
// extra "NAME=value" environment entries.
inline pid_t Spawn(const std::vector<std::string>& argv, const fs::path& out, const fs::path& err,
                   const std::vector<std::string>& env = {}) {
  const pid_t pid = ::fork();
  // The parent gets the child's pid, or -1 if fork failed; everything below runs only in the
  // child.
  if (pid != 0) return pid;
  const int o = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  const int e = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ::dup2(o, 1);
  ::dup2(e, 2);
  // putenv keeps the pointer it is given, which works here because exec follows at once in this
  // copied address space.
  for (const std::string& entry : env) ::putenv(const_cast<char*>(entry.c_str()));
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  // execvp needs a null-terminated array. If it returns, the program did not start, and the child
  // leaves through _exit(127) without running the test binary's exit handlers.
  args.push_back(nullptr);
  ::execvp(args[0], args.data());
  ::_exit(127);
}

class ChildProcess {
 public:
  ChildProcess(const std::vector<std::string>& argv, const fs::path& out, const fs::path& err,
               const std::vector<std::string>& env = {})
      : pid_(Spawn(argv, out, err, env)) {}
  ~ChildProcess() { Stop(); }
  // Copying is refused so that one pid is never signalled and reaped by two owners.
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // Polls 50 times at 100 ms after SIGTERM, then kills and reaps the child. Setting pid_ to -1
  // makes later calls do nothing, including the destructor's call and the case where fork failed.
  void Stop() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    for (int i = 0; i < 50; ++i) {
      if (::waitpid(pid_, nullptr, WNOHANG) == pid_) {
        pid_ = -1;
        return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_;
};

// Runs a program to its end: exit status, standard output and error.
struct RunResult {
  // Stays -1 when the child ended through a signal instead of exiting.
  int exit = -1;
  std::string out, err;
};
inline RunResult Run(const std::vector<std::string>& argv, const fs::path& folder,
                     const std::vector<std::string>& env = {}) {
  // Each call overwrites run.out and run.err in the folder, so a result must be read before the
  // next run.
  const fs::path out = folder / "run.out", err = folder / "run.err";
  const pid_t pid = Spawn(argv, out, err, env);
  int status = 0;
  ::waitpid(pid, &status, 0);
  RunResult r;
  r.exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  r.out = ReadFile(out).value_or("");
  r.err = ReadFile(err).value_or("");
  return r;
}

// The text after `prefix` on a line of the file, once it appears.
inline std::optional<std::string> WaitForLine(const fs::path& file, std::string_view prefix, int seconds = 15) {
  // Polls 20 times a second. Example: a file holding "X=abc\n" with prefix "X=" gives "abc"; text
  // without its closing newline is not returned yet, so a half-written line is never read.
  for (int i = 0; i < seconds * 20; ++i) {
    if (const auto text = ReadFile(file)) {
      const std::size_t at = text->find(prefix);
      const std::size_t end = at == std::string::npos ? at : text->find('\n', at);
      if (end != std::string::npos) return text->substr(at + prefix.size(), end - at - prefix.size());
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return std::nullopt;
}

inline int FreePort() {
  // Binding to port 0, taken from the zeroed address, lets the kernel pick a free port, which
  // getsockname reports before the socket is closed.
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
  socklen_t size = sizeof a;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &size);
  ::close(fd);
  return ntohs(a.sin_port);
}

inline bool WaitForPort(int port, int seconds = 15) {
  for (int i = 0; i < seconds * 20; ++i) {
    // A fresh socket is made for each try; a successful connect means a server is listening on the
    // port.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    ::close(fd);
    if (ok) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

}  // namespace lrv::test
