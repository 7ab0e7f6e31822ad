/*
 * Helpers for the archive subcommands: stepping an argument index onto an option's value, and
 * loading the catalogue of an archive folder or of a named tree file.
 */
#include "cli/archive_args.h"

#include "catalogue/tree_file.h"
#include "cli/command.h"

namespace lrv::cli {

const std::string& OptionValue(std::span<const std::string> args, std::size_t& i) {
  if (i + 1 >= args.size()) throw UsageError(args[i] + " expects a value");
  return args[++i];
}

Catalogue LoadArchiveCatalogue(const Dirs& dirs, const std::optional<std::string>& tree) {
  Catalogue catalogue;
  // Only a tree file named by the user is checked up front.
  if (tree) RequireTreeFile(*tree);
  const std::filesystem::path path = tree ? std::filesystem::path(*tree) : dirs.baseDir / "tree.info";
  if (!LoadTree(catalogue, path)) throw Failure("cannot load the tree file " + path.string());
  return catalogue;
}

}  // namespace lrv::cli
