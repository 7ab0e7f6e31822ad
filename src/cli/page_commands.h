#pragma once
#include <span>
#include <string>

namespace lrv::cli {

// lorvane-cli page index BASEDIR [CATEGORY] [--subcategory S] [--prefix P]
// [--tree FILE] --out OUT: the index page the program writes for CATEGORY
// ("Все статьи" by default; with --subcategory, the category holding S,
// listing only S). BASEDIR stands in the links exactly as given. Prints the
// name of the page file the program would write.
int PageIndex(std::span<const std::string> args);
// lorvane-cli page authors BASEDIR [--rating] [--prefix P] [--tree FILE]
// --out OUT: the authors list or the authors rating.
int PageAuthors(std::span<const std::string> args);
// lorvane-cli stats BASEDIR [--tree FILE]: the tree statistics and the
// distribution of articles as one JSON object.
int Stats(std::span<const std::string> args);

}  // namespace lrv::cli
