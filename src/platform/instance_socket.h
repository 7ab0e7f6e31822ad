#pragma once
// Where the running program's single-instance socket lies, and a probe of
// it that needs no Qt: the command-line tool asks whether the program runs
// before it changes an archive behind the program's back.

#include <filesystem>
#include <string_view>

namespace lrv {

// "<name>-<uid>" in $XDG_RUNTIME_DIR when that folder exists (only the user
// can enter it), else in the system's temporary folder.
std::filesystem::path InstanceSocketPath(std::string_view name);

// Whether a program listens on that socket now (a socket left by a crashed
// program answers no).
bool InstanceAnswers(std::string_view name);

}  // namespace lrv
