#pragma once
// The catalogue's articles by file name (trimmed and lower-cased), built
// once per update run: a list of ten thousand lines checked against a
// hundred thousand articles costs one look-up a line.

#include <string>
#include <string_view>
#include <unordered_map>

#include "catalogue/catalogue.h"

namespace lrv {

class ArticleFileIndex {
 public:
  // Of several articles with one file, the last in catalogue order.
  void Build(const Catalogue& catalogue);
  // nullptr for a blank name or none.
  CatalogueNode* Find(std::string_view fileName) const;
  // An article the run added; an earlier entry with that file stays.
  void Add(CatalogueNode* article);

  static std::string Key(std::string_view fileName);

 private:
  std::unordered_map<std::string, CatalogueNode*> byFile_;
};

}  // namespace lrv
