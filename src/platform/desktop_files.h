#pragma once
// The files that register the program with a freedesktop desktop: a
// desktop entry that opens a file with the program, and a shared-mime-info
// package with the program's file types. The Debian package installs the
// same files that a program run from its build folder writes per user.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/shell.h"

namespace lrv {

// The program's reverse-DNS id: the name of its desktop entry, its
// shared-mime-info package, its icon and its AppStream metainfo.
inline constexpr std::string_view kDesktopId = "org.example.lorvane.Lorvane";

// One argument of an Exec line, quoted as the desktop-entry format wants:
// in double quotes with `"`, `` ` ``, `$` and `\` escaped, `%` doubled, and
// then the string-value escapes (a backslash written twice, line breaks as
// "\n").
std::string DesktopExecArgument(const std::string& argument);

// The type of a registration ("tree-day" -> "application/x-lorvane-tree-day"),
// or empty for a name that is not lower-case Latin letters, digits and "-".
std::string MimeTypeOf(const std::string& name);
// The icon name of that type ("application-x-lorvane-tree-day").
std::string IconNameOf(const std::string& name);
// The icon a registration shows: a kind of another type shares its
// parent's picture.
std::string TypeIconName(const FileTypeRegistration& type);
// A file-name pattern the desktop can take safely: Latin letters, digits,
// ".", "_", "-" and "*", and more than a bare "*" or "*.".
bool UsablePattern(const std::string& pattern);

// The desktop entry: Exec="<program>" %f, MimeType= every usable type.
std::string DesktopEntryText(const std::filesystem::path& program, const std::vector<FileTypeRegistration>& types,
                             const std::string& iconName);
// The shared-mime-info package: one <mime-type> per usable registration
// with its comment, parent, icon, usable patterns and content test.
std::string MimePackageText(const std::vector<FileTypeRegistration>& types);

}  // namespace lrv
