#pragma once
// Index pages: all articles, one category, or one subcategory of a category,
// as nested lists made from the page template.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/catalogue.h"
#include "pages/page_template.h"

namespace lrv::pages {

// The category argument that lists every category (UTF-8).
inline constexpr std::string_view kAllArticlesTitle = "Все статьи";

// The body of an index page: the categories titled `category` (every one
// when it is "Все статьи" after trimming) with their subcategories (only
// those titled `subcategoryFilter` when it is not blank) and articles.
void WriteCatalogueList(std::vector<std::string>& out, const Catalogue& catalogue, std::string_view category,
                        std::string_view subcategoryFilter, const PageLinks& links);

// The category holding a subcategory of that exact title; the last such
// category in tree order when several do. Empty for a blank title or when
// none does.
std::string CategoryOfSubcategory(const Catalogue& catalogue, std::string_view subcategoryTitle);

// An index page as the program shows it: the page file from the page table
// (the temporary page for a category without a row of its own, whose title
// then goes to tempPageTitle), the header edited with the heading (the
// category when the heading is blank), the list, the rest of the template.
// A heading that is not blank also limits the list to that subcategory.
// nullopt for an empty catalogue: nothing is to be written or shown.
struct IndexPage : GeneratedPage {
  std::optional<std::string> tempPageTitle;
};
std::optional<IndexPage> GenerateIndexPage(const Catalogue& catalogue, const std::vector<std::string>& templateLines,
                                           std::string_view category, std::string_view heading,
                                           const PageLinks& links);

}  // namespace lrv::pages
