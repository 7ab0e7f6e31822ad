#pragma once
// Where the program's folders lie and how stored names become real paths.
//
// Folders are std::filesystem::path values in the native encoding. Names
// stored in the archive (article files, tree files) are Windows-1251 bytes
// and may use backslashes as folder separators; StoredNameToPath maps them
// to the native separator and file-name encoding.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace lrv {

namespace fs = std::filesystem;

// The program's folder layout. BaseDir holds the articles and every data
// file; NotesDir, TempDir and the images folder lie inside it.
struct Dirs {
  fs::path programDir;  // folder of the executable
  fs::path baseDir;     // see Resolve
  // The user's cache folder for derived data (the page-text index); empty
  // (no such data kept) unless ForThisProgram set it.
  fs::path cacheHome;

  fs::path NotesDir() const { return baseDir / "notes"; }
  fs::path TempDir() const { return baseDir / "temp"; }
  fs::path ImagesDir() const { return baseDir / "images"; }
  fs::path HelpFile() const { return programDir / "lrvhelp.hlp"; }
  // A file directly in BaseDir by its fixed name ("tree.info", "menu.list").
  fs::path BaseFile(std::string_view name) const { return baseDir / fs::path(std::string(name)); }
  // The folders where the program writes its data files crash-safe.
  std::vector<fs::path> DataFolders() const { return {baseDir, NotesDir(), TempDir()}; }

  // Resolve for the running executable, LORVANE_BASE_DIR and the user's
  // data folder.
  static Dirs ForThisProgram();
  // BaseDir is `baseDirVariable` when it is not empty (with or without a
  // trailing separator); else "base" beside the program when that folder
  // exists (a build-folder or portable copy); else the user's own archive
  // `dataHome`/lorvane/base (an installed program). That folder is created
  // from the installed sample archive when it does not exist yet, so the
  // first start is a fresh installation; when the copy fails nothing
  // half-made is left and the folder stays missing.
  static Dirs Resolve(const fs::path& programDir, std::string_view baseDirVariable, const fs::path& dataHome);
  // For tests and tools that work on some archive folder.
  static Dirs ForBaseDir(const fs::path& baseDir);
};

// Folder of the running executable.
fs::path ExecutableDir();
fs::path ExecutablePath();

// The shared files of an installed program: <prefix>/share/lorvane for a
// program in <prefix>/bin. The sample archive lies in its "sample" folder.
fs::path InstalledDataDir(const fs::path& programDir);
// The help pages: "help" beside the program when it exists, else the
// installed "help" folder.
fs::path HelpDir(const fs::path& programDir);
// $XDG_DATA_HOME when it is an absolute path, else ~/.local/share.
fs::path UserDataHome();
// $XDG_CACHE_HOME when it is an absolute path, else ~/.cache: derived data
// that can be rebuilt (the page-text index).
fs::path UserCacheHome();

// Copies the folder `sample` to `target` (which must not exist) through a
// temporary sibling renamed into place. False, with nothing left behind,
// when any step fails.
bool CopyFolderAtomically(const fs::path& sample, const fs::path& target);

// A stored Windows-1251 name (relative to `folder`, backslashes allowed) as
// a native path. When no file of exactly that name exists, each component is
// looked up again without regard to letter case (archives copied from
// case-insensitive systems); the exact mapping is returned when neither exists.
fs::path StoredNameToPath(const fs::path& folder, std::string_view storedName);

// Whether the name stands for one entry directly inside a folder: not
// empty, not "." or "..", without "/" or a NUL byte. A tree file named on
// the command line must be one, or BaseDir itself or its parent would be
// taken for it.
bool IsPlainFileName(std::string_view name);

// The exact native form of a stored name, without the file-system lookup.
fs::path StoredNameToNative(std::string_view storedName);
// The same as UTF-8 with forward slashes into `out` (replaced), not made a
// path: a walk over every page of an archive would pay for parsing each
// name into its parts, and for a string of its own.
void StoredNameToUtf8(std::string_view storedName, std::string& out);

// A native path as the archive's Windows-1251 bytes (characters with no
// Windows-1251 form become '?'), and back.
std::string PathToAnsi(const fs::path& p);
fs::path AnsiToPath(std::string_view ansi);

// The root of the project web site and its e-mail address.
// LORVANE_SITE_ROOT overrides the site root (tests, mirrors); no trailing "/".
std::string ProjectSiteRoot();
inline constexpr std::string_view kDefaultProjectSiteRoot = "http://lorvane.example.org";
inline constexpr std::string_view kProjectEmail = "support@lorvane.example.org";

}  // namespace lrv
