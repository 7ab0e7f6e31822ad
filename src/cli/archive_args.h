#pragma once
// Argument helpers shared by the subcommands that work on an archive folder.

#include <optional>
#include <span>
#include <string>

#include "base/paths.h"
#include "catalogue/catalogue.h"

namespace lrv::cli {

// The value after the option at args[i] (i moves onto it), or a usage error.
const std::string& OptionValue(std::span<const std::string> args, std::size_t& i);

// The catalogue of BaseDir + "tree.info", or of `tree` when given; a file
// that cannot be loaded is a failure.
Catalogue LoadArchiveCatalogue(const Dirs& dirs, const std::optional<std::string>& tree);

}  // namespace lrv::cli
