/*
 * Turns a checked stored name into a path under BaseDir. It uses the exact path when that exists;
 * otherwise it walks the name component by component, falling back to a case-insensitive match
 * from a cached folder listing. LocalPath then resolves the result and accepts it only when it
 * lies strictly inside the canonical BaseDir that the constructor computed.
 */
#include "update/archive_folder.h"

#include <system_error>

#include "base/paths.h"
#include "base/text.h"

namespace lrv {

namespace fs = std::filesystem;

ArchiveFolder::ArchiveFolder(fs::path baseDir) : base_(std::move(baseDir)) {
  std::error_code ec;
  canonicalBase_ = fs::weakly_canonical(base_, ec);
  // Without a canonical BaseDir, LocalPath refuses every name.
  if (ec) canonicalBase_.clear();
}

fs::path ArchiveFolder::FindNoCase(const fs::path& folder, const fs::path& component) {
  // A folder is listed on its first look-up only; a folder that cannot be read stays cached with
  // an empty listing.
  auto [it, fresh] = listings_.try_emplace(folder.native());
  if (fresh) {
    std::error_code ec;
    for (fs::directory_iterator entry(folder, ec), end; !ec && entry != end; entry.increment(ec))
      it->second.try_emplace(text::Lower(PathToAnsi(entry->path().filename())), entry->path());
  }
  const auto found = it->second.find(text::Lower(PathToAnsi(component)));
  return found == it->second.end() ? fs::path() : found->second;
}

fs::path ArchiveFolder::Resolve(std::string_view storedName) {
  const fs::path relative = StoredNameToNative(storedName);
  const fs::path exact = base_ / relative;
  std::error_code ec;
  if (fs::exists(exact, ec)) return exact;
  fs::path current = base_;
  for (const fs::path& component : relative) {
    const fs::path direct = current / component;
    if (fs::exists(direct, ec)) {
      current = direct;
      continue;
    }
    const fs::path found = FindNoCase(current, component);
    // When a component has no match in any case, the exact path is returned, which may not exist
    // yet.
    if (found.empty()) return exact;
    current = found;
  }
  return current;
}

std::optional<fs::path> ArchiveFolder::LocalPath(std::string_view storedName) {
  if (canonicalBase_.empty()) return std::nullopt;
  const fs::path local = Resolve(storedName);
  // Links on the way are resolved; a name whose real place is outside
  // BaseDir is refused, whatever the site intended.
  std::error_code ec;
  const fs::path real = fs::weakly_canonical(local, ec);
  if (ec) return std::nullopt;
  const fs::path inside = real.lexically_relative(canonicalBase_);
  // An empty result, "." (BaseDir itself) and a leading ".." are refused: with BaseDir /a, a real
  // place of /b gives "../b".
  if (inside.empty() || inside == "." || *inside.begin() == "..") return std::nullopt;
  return local;
}

}  // namespace lrv
