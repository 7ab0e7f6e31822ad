/*
 * Writes index pages as nested HTML lists: categories with their subcategory counts, subcategories
 * with their article counts, and a link to each article. GenerateIndexPage takes the page file
 * from the page table, edits the template header, and fills the body through WriteCatalogueList.
 * CategoryOfSubcategory is a separate lookup over the same three-level tree.
 */
#include "pages/index_page.h"

#include "base/text.h"
#include "pages/page_table.h"

namespace lrv::pages {

void WriteCatalogueList(std::vector<std::string>& out, const Catalogue& catalogue, std::string_view category,
                        std::string_view subcategoryFilter, const PageLinks& links) {
  static const std::string kAll = text::Ansi(kAllArticlesTitle);
  // Only the all-articles test trims; any other category must equal a root's title exactly.
  const bool all = text::Trim(category) == kAll;
  const bool filtered = !text::Trim(subcategoryFilter).empty();
  out.push_back("<ul type=disk>");
  for (const CatalogueNode* cat : catalogue.Roots()) {
    if (!all && cat->Title() != category) continue;
    // A category shows the number of its subcategories, a subcategory the number of its articles.
    out.push_back("<li>" + EscapeHtml(cat->Title()) + " - <b>[" + text::IntToStr(cat->ChildCount()) + "]</b></li>");
    // Empty categories and subcategories get no inner list.
    if (cat->ChildCount() == 0) continue;
    out.push_back("  <ul type=circle>");
    for (const CatalogueNode* sub : cat->Children()) {
      if (filtered && sub->Title() != subcategoryFilter) continue;
      out.push_back("    <li>" + EscapeHtml(sub->Title()) + " - [" + text::IntToStr(sub->ChildCount()) + "]</li>");
      if (sub->ChildCount() == 0) continue;
      out.push_back("    <ul type=circle>");
      for (const CatalogueNode* article : sub->Children())
        WriteArticleLink(out, article->Title(), links, article->Value(ColFileName));
      out.push_back("    </ul>");
    }
    out.push_back("  </ul>");
  }
  out.push_back("</ul>");
}

std::string CategoryOfSubcategory(const Catalogue& catalogue, std::string_view subcategoryTitle) {
  std::string found;
  if (text::Trim(subcategoryTitle).empty()) return found;
  for (const CatalogueNode* cat : catalogue.Roots())
    for (const CatalogueNode* sub : cat->Children())
      if (sub->Title() == subcategoryTitle) {
        found = cat->Title();
        // break leaves only the subcategory loop, so later categories are still searched.
        break;
      }
  return found;
}

std::optional<IndexPage> GenerateIndexPage(const Catalogue& catalogue, const std::vector<std::string>& templateLines,
                                           std::string_view category, std::string_view heading,
                                           const PageLinks& links) {
  if (catalogue.Empty()) return std::nullopt;
  IndexPage page;
  page.pageFile = PageFileForTitle(category);
  // Every category without a row shares the temporary file, so its title is kept to tell which
  // category that file now holds.
  if (page.pageFile == kTempPageFile) page.tempPageTitle = std::string(category);

  SplitTemplate parts = SplitAtBodyMarker(templateLines);
  // The heading is also passed below as the subcategory filter, so a non-blank heading narrows the
  // list.
  ApplyPageHeader(parts.header, text::Trim(heading).empty() ? category : heading, category);
  std::vector<std::string> body;
  WriteCatalogueList(body, catalogue, category, heading, links);
  page.lines = AssemblePage(std::move(parts), std::move(body));
  return page;
}

}  // namespace lrv::pages
