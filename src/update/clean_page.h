#pragma once
// The cleaning every page the update adds goes through: the tail after the
// last line holding "</html>" goes, and so do the two counter blocks of the
// site's pages (cut by line count, not by parsing the markup).

#include <filesystem>
#include <string>
#include <vector>

namespace lrv {

// The lines of a page after cleaning.
void CleanPageLines(std::vector<std::string>& lines);

// Loads the page, cleans it and writes it back crash-safe with CR LF line
// ends. Nothing happens for an empty path or a missing file. Throws IoError
// when the page cannot be written.
void CleanDownloadedPage(const std::filesystem::path& page);

}  // namespace lrv
