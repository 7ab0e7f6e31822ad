#include "catalogue/file_types.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <system_error>

#include "catalogue/tree_file.h"
#include "platform/desktop_files.h"

namespace lrv {

namespace fs = std::filesystem;

namespace {

fs::path TreeIcon(const Dirs& dirs) { return dirs.ImagesDir() / "tree.ico"; }

// "/usr/share/" and "/usr/share" are one folder.
fs::path FolderForm(const fs::path& p) {
  const fs::path normal = p.lexically_normal();
  return normal.has_filename() ? normal : normal.parent_path();
}

}  // namespace

std::vector<FileTypeRegistration> TreeFileTypes(const Dirs& dirs) {
  // The marker, then a root count that a catalogue can have: below 65536
  // and never negative.
  const std::vector<ContentMatch> treeContent = {
      {0, static_cast<std::uint32_t>(kTreeFileMarker), 0xFFFFFFFF},
      {4, 0, 0xFFFF0000},
  };
  const fs::path icon = TreeIcon(dirs);
  return {
      {"tree", "Дерево статей Lorvane", {"tree.info"}, icon, "", treeContent},
      {"tree-first", "Первоначальный вид дерева статей Lorvane", {"tree.first"}, icon, "tree", {}},
      {"tree-last", "Дерево статей Lorvane: последняя успешная загрузка", {"tree.last"}, icon, "tree", {}},
      {"tree-day", "Дерево статей Lorvane: копия за день", {"tree_*.day"}, icon, "tree", {}},
      {"tree-auto", "Дерево статей Lorvane: копия автосохранения", {"tree.auto"}, icon, "tree", {}},
      {"tree-backup", "Резервная копия дерева статей Lorvane", {"*.tree"}, icon, "tree", {}},
  };
}

std::vector<fs::path> SystemDataDirs() {
  const char* env = std::getenv("XDG_DATA_DIRS");
  const std::string list = (env && *env) ? env : "/usr/local/share/:/usr/share/";
  // Some sessions list the user's own folder too; what the program wrote
  // there itself must not count as installed by the system.
  const fs::path own = FolderForm(UserDataHome());
  std::vector<fs::path> dirs;
  std::size_t start = 0;
  while (start <= list.size()) {
    const std::size_t end = std::min(list.find(':', start), list.size());
    const fs::path dir = FolderForm(list.substr(start, end - start));
    if (dir.is_absolute() && dir != own) dirs.push_back(dir);
    start = end + 1;
  }
  return dirs;
}

bool FileTypesInstalledBySystem(const std::vector<fs::path>& dataDirs) {
  std::error_code ec;
  for (const fs::path& dir : dataDirs)
    if (fs::is_regular_file(dir / "mime" / "packages" / (std::string(kDesktopId) + ".xml"), ec)) return true;
  return false;
}

bool RegisterTreeFileTypes(const Dirs& dirs, Shell& shell, const fs::path& executable,
                           const std::vector<fs::path>& systemDataDirs) {
  try {
    if (FileTypesInstalledBySystem(systemDataDirs)) {
      shell.UnregisterFileTypes();
      return false;
    }
    std::error_code ec;
    if (!fs::is_regular_file(TreeIcon(dirs), ec)) return false;
    return shell.RegisterFileTypes(TreeFileTypes(dirs), executable);
  } catch (...) {
    // A desktop that refuses the registration must not stop the start-up.
    return false;
  }
}

}  // namespace lrv
