// Writes the desktop entry and the shared-mime-info package that the
// Debian package installs, from the same rules as the per-user
// registration, so the two never drift apart.
//   lorvane-desktop-files OUT_DIR PROGRAM
#include <cstdio>
#include <exception>
#include <string>

#include "base/files.h"
#include "catalogue/file_types.h"
#include "platform/desktop_files.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: lorvane-desktop-files OUT_DIR PROGRAM\n");
    return 2;
  }
  try {
    const lrv::fs::path out = argv[1];
    const std::string id(lrv::kDesktopId);
    // Every type has a picture: the package installs the tree-file icon.
    const auto types = lrv::TreeFileTypes(lrv::Dirs::ForBaseDir("/"));
    lrv::fs::create_directories(out);
    lrv::WriteFileAtomic(out / (id + ".desktop"), lrv::DesktopEntryText(argv[2], types, id));
    lrv::WriteFileAtomic(out / (id + ".xml"), lrv::MimePackageText(types));
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "lorvane-desktop-files: %s\n", e.what());
    return 1;
  }
}
