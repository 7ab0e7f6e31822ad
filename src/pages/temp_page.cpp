/*
 * Locates the temporary page in BaseDir and makes an empty-titled TempPage there.
 */
#include "pages/temp_page.h"

namespace lrv {

std::filesystem::path TempPagePath(const Dirs& dirs) { return dirs.BaseFile(kTempPageFile); }

TempPage MakeTempPage(const Dirs& dirs) { return TempPage{TempPagePath(dirs), {}}; }

}  // namespace lrv
