/*
 * Locates the executable, the archive folder and the XDG data and cache folders, and turns stored
 * Windows-1251 names into native paths. Resolve chooses the archive folder by precedence and may
 * seed it from the installed sample through CopyFolderAtomically. ForBaseDir then drops a trailing
 * separator. StoredNameToPath tries the exact mapping from StoredNameToNative first and only then
 * walks the components with a case-insensitive folder scan.
 */
#include "base/paths.h"

#include <cstdlib>
#include <system_error>
#include <vector>

#include "base/text.h"

#if defined(_WIN32)
#include <process.h>
#include <windows.h>
#else
#include <pwd.h>
#include <unistd.h>
#endif

namespace lrv {

fs::path ExecutablePath() {
#if defined(_WIN32)
  std::wstring buffer(32768, L'\0');
  const DWORD n = ::GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
  buffer.resize(n);
  return fs::path(buffer);
#else
  std::error_code ec;
  // Elsewhere the /proc/self/exe link is read; when it cannot be read, a file named lorvane in the
  // working folder is assumed.
  auto p = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return fs::current_path() / "lorvane";
  return p;
#endif
}

fs::path ExecutableDir() { return ExecutablePath().parent_path(); }

Dirs Dirs::ForBaseDir(const fs::path& baseDir) {
  Dirs d;
  d.programDir = ExecutableDir();
  // "base/" and "base" name the same folder; keep the form without the
  // trailing separator so that baseDir / name never doubles it.
  d.baseDir = baseDir.has_filename() ? baseDir : baseDir.parent_path();
  return d;
}

Dirs Dirs::ForThisProgram() {
  const char* env = std::getenv("LORVANE_BASE_DIR");
  // An unset variable is passed as empty, which Resolve treats as not set.
  Dirs d = Resolve(ExecutableDir(), env ? env : "", UserDataHome());
  d.cacheHome = UserCacheHome();
  return d;
}

Dirs Dirs::Resolve(const fs::path& programDir, std::string_view baseDirVariable, const fs::path& dataHome) {
  Dirs d = [&] {
    if (!baseDirVariable.empty()) return ForBaseDir(fs::path(std::string(baseDirVariable)));
    std::error_code ec;
    const fs::path beside = programDir / "base";
    if (fs::is_directory(beside, ec)) return ForBaseDir(beside);
    const fs::path own = dataHome / "lorvane" / "base";
    const fs::path sample = InstalledDataDir(programDir) / "sample";
    // The sample is copied only when the user's folder does not exist at all; an existing folder,
    // even an empty one, is used as it stands, and a failed copy still returns that path.
    if (!fs::exists(own, ec) && fs::is_directory(sample, ec)) CopyFolderAtomically(sample, own);
    return ForBaseDir(own);
  }();
  // Replaces the executable's folder set by ForBaseDir with the given one, so tests can pass any
  // program folder.
  d.programDir = programDir;
  return d;
}

fs::path InstalledDataDir(const fs::path& programDir) { return programDir.parent_path() / "share" / "lorvane"; }

fs::path HelpDir(const fs::path& programDir) {
  std::error_code ec;
  const fs::path beside = programDir / "help";
  if (fs::is_directory(beside, ec)) return beside;
  return InstalledDataDir(programDir) / "help";
}

namespace {

fs::path XdgHome(const char* variable, const fs::path& fallback) {
  const char* xdg = std::getenv(variable);
  // A relative XDG value is ignored, and HOME wins over the password database. With neither, home
  // stays empty and the result is the bare relative fallback, such as ".cache".
  if (xdg && *xdg && fs::path(xdg).is_absolute()) return fs::path(xdg);
  fs::path home;
  if (const char* env = std::getenv("HOME"); env && *env) {
    home = env;
  }
#if !defined(_WIN32)
  else if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) {
    home = pw->pw_dir;
  }
#endif
  return home / fallback;
}

}  // namespace

fs::path UserDataHome() { return XdgHome("XDG_DATA_HOME", fs::path(".local") / "share"); }

fs::path UserCacheHome() { return XdgHome("XDG_CACHE_HOME", ".cache"); }

bool CopyFolderAtomically(const fs::path& sample, const fs::path& target) {
  std::error_code ec;
  if (fs::exists(target, ec) || !fs::is_directory(sample, ec)) return false;
  // A crash or a full disk during the copy must not leave a half archive
  // that the next start would take for the user's own.
  const fs::path parent = target.parent_path();
  // The staging name carries the process id so two starting processes use different staging
  // folders; any leftover of the same name is cleared first.
  const fs::path staging = parent / (target.filename().string() + ".new-" + std::to_string(static_cast<long>(::getpid())));
  fs::create_directories(parent, ec);
  if (ec) return false;
  fs::remove_all(staging, ec);
  fs::copy(sample, staging, fs::copy_options::recursive, ec);
  // The rename makes the archive appear whole in one step. On any error the staging copy is
  // removed and the target stays missing.
  if (!ec) fs::rename(staging, target, ec);
  if (ec) {
    std::error_code ignored;
    fs::remove_all(staging, ignored);
    return false;
  }
  return true;
}

// Each stored byte becomes one code point, then backslashes become forward slashes; stored
// "dir\page.htm" becomes "dir/page.htm".
void StoredNameToUtf8(std::string_view storedName, std::string& out) {
  out.clear();
  text::AppendCp1251AsUtf8(out, storedName);
  for (char& c : out)
    if (c == '\\') c = '/';
}

fs::path StoredNameToNative(std::string_view storedName) {
  std::string utf8;
  StoredNameToUtf8(storedName, utf8);
#if defined(_WIN32)
  return fs::u8path(utf8);
#else
  return fs::path(utf8);
#endif
}

std::string PathToAnsi(const fs::path& p) {
  // Uses the generic form, so separators are '/'. Each UTF-16 unit becomes one byte or '?', so the
  // output has exactly as many bytes as there are units.
  const std::u16string u = p.generic_u16string();
  std::string out;
  out.reserve(u.size());
  for (char16_t c : u) {
    auto b = text::ByteOf(c);
    out.push_back(b ? static_cast<char>(*b) : '?');
  }
  return out;
}

fs::path AnsiToPath(std::string_view ansi) { return fs::path(text::Cp1251ToUtf16(ansi)); }

namespace {

// The entry of `folder` whose name equals `component` without regard to
// letter case (compared as Windows-1251 text), or an empty path.
fs::path FindNoCase(const fs::path& folder, const fs::path& component) {
  const std::string wanted = PathToAnsi(component);
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path name = it->path().filename();
    if (text::EqualsNoCase(PathToAnsi(name), wanted)) return it->path();
  }
  return {};
}

}  // namespace

fs::path StoredNameToPath(const fs::path& folder, std::string_view storedName) {
  const fs::path relative = StoredNameToNative(storedName);
  const fs::path exact = folder / relative;
  std::error_code ec;
  // An absolute stored name is never searched for case-insensitively.
  if (fs::exists(exact, ec) || relative.is_absolute()) return exact;

  fs::path current = folder;
  for (const auto& component : relative) {
    // Empty, "." and ".." parts are appended as they are, without a lookup.
    if (component.empty() || component == "." || component == "..") {
      current /= component;
      continue;
    }
    const fs::path direct = current / component;
    if (fs::exists(direct, ec)) {
      current = direct;
      continue;
    }
    const fs::path found = FindNoCase(current, component);
    // One component that cannot be found ends the walk and returns the exact mapping. Stored
    // "Pages\Intro.htm", with a folder named "pages" on disk, resolves to folder/pages/Intro.htm
    // when that file exists under it.
    if (found.empty()) return exact;
    current = found;
  }
  return current;
}

bool IsPlainFileName(std::string_view name) {
  // The two-byte view holds both '/' and NUL; a plain literal would end at the NUL.
  return !name.empty() && name != "." && name != ".." && name.find_first_of(std::string_view("/\0", 2)) == std::string_view::npos;
}

std::string ProjectSiteRoot() {
  const char* env = std::getenv("LORVANE_SITE_ROOT");
  std::string root = (env && *env) ? std::string(env) : std::string(kDefaultProjectSiteRoot);
  while (!root.empty() && root.back() == '/') root.pop_back();
  return root;
}

}  // namespace lrv
