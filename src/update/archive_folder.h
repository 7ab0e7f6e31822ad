#pragma once
// BaseDir as the update service sees it: where a stored name from a list
// file lands, found without regard to case as elsewhere in the program, and
// never outside the folder. Folder listings for the case-insensitive lookup
// are read once per folder, so ten thousand new names in a folder of a
// hundred thousand pages cost ten thousand look-ups, not a billion
// comparisons. Build one per run: files written later are found by their
// exact names.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace lrv {

class ArchiveFolder {
 public:
  explicit ArchiveFolder(std::filesystem::path baseDir);

  // BaseDir + name (the existing entry of another letter case when there is
  // one); nullopt when its real place, every link on the way resolved,
  // is not inside BaseDir. The name must have passed StoredNameProblem.
  std::optional<std::filesystem::path> LocalPath(std::string_view storedName);

 private:
  std::filesystem::path Resolve(std::string_view storedName);
  // The entry of `folder` whose name equals `component` without regard to case.
  std::filesystem::path FindNoCase(const std::filesystem::path& folder, const std::filesystem::path& component);

  std::filesystem::path base_;
  std::filesystem::path canonicalBase_;  // empty when BaseDir cannot be resolved
  // folder -> lower-cased Windows-1251 name -> entry
  std::unordered_map<std::string, std::unordered_map<std::string, std::filesystem::path>> listings_;
};

}  // namespace lrv
