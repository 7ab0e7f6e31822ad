#pragma once
// The tree files open with the program. Their types are known by the
// program's own file names ("tree.info", "tree_*.day", "*.tree") and by
// their first bytes, never by a bare extension that other programs use
// ("*.info" is a GNU info manual).

#include <filesystem>
#include <vector>

#include "base/paths.h"
#include "platform/shell.h"

namespace lrv {

// The tree file type with the content test, and one kind of it per role
// (first view, last good load, day backup, autosave, saved backup), each
// with the icon BaseDir/images/tree.ico.
std::vector<FileTypeRegistration> TreeFileTypes(const Dirs& dirs);

// The folders where installed packages put shared data: $XDG_DATA_DIRS or
// its default, without the user's own data folder.
std::vector<std::filesystem::path> SystemDataDirs();
// True when one of `dataDirs` holds the program's shared-mime-info package
// (the Debian package installed the types).
bool FileTypesInstalledBySystem(const std::vector<std::filesystem::path>& dataDirs);

// When the types are not installed for the whole system, registers them
// per user to open with `executable` (the shell quotes its path in the
// command), only when the icon file exists; when they are, removes an
// earlier per-user registration that would shadow them. True when they
// were registered; a failure is never an error, start-up goes on.
bool RegisterTreeFileTypes(const Dirs& dirs, Shell& shell, const std::filesystem::path& executable,
                           const std::vector<std::filesystem::path>& systemDataDirs = SystemDataDirs());

}  // namespace lrv
