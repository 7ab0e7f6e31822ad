/*
 * Maps each article's trimmed, lower-cased file name to its node by walking categories, then
 * subcategories, then their articles; Find uses the same Key, so " A.HTML" finds "a.html".
 */
#include "update/article_file_index.h"

#include "base/text.h"
#include "catalogue/columns.h"

namespace lrv {

std::string ArticleFileIndex::Key(std::string_view fileName) { return text::Lower(text::Trim(fileName)); }

void ArticleFileIndex::Build(const Catalogue& catalogue) {
  byFile_.clear();
  for (CatalogueNode* category : catalogue.Roots())
    for (CatalogueNode* subcategory : category->Children())
      for (CatalogueNode* article : subcategory->Children()) {
        std::string key = Key(article->Value(ColFileName));
        // operator[] overwrites, so the last article in catalogue order wins; blank names are not
        // indexed.
        if (!key.empty()) byFile_[std::move(key)] = article;
      }
}

CatalogueNode* ArticleFileIndex::Find(std::string_view fileName) const {
  const std::string key = Key(fileName);
  if (key.empty()) return nullptr;
  const auto it = byFile_.find(key);
  return it == byFile_.end() ? nullptr : it->second;
}

void ArticleFileIndex::Add(CatalogueNode* article) {
  std::string key = Key(article->Value(ColFileName));
  if (!key.empty()) byFile_.try_emplace(std::move(key), article);
}

}  // namespace lrv
