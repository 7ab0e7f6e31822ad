/*
 * Counts the shape of the catalogue and the states of its articles in one pass over categories,
 * subcategories and articles, and builds the per-node article counts of the distribution window.
 * NoteListing reads the notes folder once, before the pass, so each article's note question is
 * answered from two maps rather than from the file system. CountTreeStatistics reports each step
 * to a TreeStatisticsProgress; the overload without one passes a plain base instance, whose
 * methods do nothing.
 */
#include "editing/tree_statistics.h"

#include <filesystem>
#include <system_error>

#include "base/text.h"
#include "catalogue/columns.h"
#include "viewer/note_file.h"

namespace lrv {

NoteListing::NoteListing(const Dirs& dirs) {
  std::error_code ec;
  // A folder that cannot be opened, or an error while advancing, ends the listing with what was
  // read so far; notes not read count as missing.
  for (std::filesystem::directory_iterator it(dirs.NotesDir(), ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code typeError;
    // An entry whose type cannot be read counts as not a regular file.
    const bool regular = it->is_regular_file(typeError);  // follows links, as the note's own test does
    const std::string name = PathToAnsi(it->path().filename());
    exact_.emplace(name, regular);
    // emplace keeps the first entry for a key, so of "Note.txt" and "note.txt" the folded map
    // answers for whichever the directory listed first.
    folded_.emplace(text::Lower(name), regular);
  }
}

bool NoteListing::HasNote(std::string_view articleFile) const {
  const std::optional<std::string> name = NoteNameForAddress(articleFile);
  if (!name) return false;
  // An exact hit decides even when it is not a regular file; only a name with no exact entry falls
  // back to the case-blind map.
  if (const auto it = exact_.find(*name); it != exact_.end()) return it->second;
  const auto it = folded_.find(text::Lower(*name));
  return it != folded_.end() && it->second;
}

TreeStatistics CountTreeStatistics(const Catalogue& catalogue, const NoteListing& notes,
                                   TreeStatisticsProgress& progress) {
  TreeStatistics s;
  s.categories = catalogue.RootCount();
  const int count = catalogue.RootCount();
  for (int i = 0; i < count; ++i) {
    const CatalogueNode& category = *catalogue.Root(i);
    // Reported before the category is counted, with 1-based positions: the third of ten categories
    // gives (3, 10).
    progress.Category(i + 1, count, category);
    s.subcategories += category.ChildCount();
    // A category without subcategories adds nothing more and sends no Subcategory reports. For
    // example, a category whose subcategories hold 3 and 0 articles adds 2 subcategories, 3
    // articles and 1 empty subcategory.
    if (category.ChildCount() == 0) {
      ++s.emptyCategories;
      continue;
    }
    for (int j = 0; j < category.ChildCount(); ++j) {
      progress.Subcategory(j + 1);
      const CatalogueNode& sub = *category.Child(j);
      s.articles += sub.ChildCount();
      if (sub.ChildCount() == 0) ++s.emptySubcategories;
      for (const CatalogueNode* article : sub.Children()) {
        // Each article lands in exactly one of viewed/notViewed and one of withNote/withoutNote,
        // so each pair sums to articles.
        ++(article->Value(ColLook).empty() ? s.notViewed : s.viewed);
        switch (ArticleStateOf(article->Value(ColState))) {
          case ArticleState::Favourite: ++s.favourite; break;
          case ArticleState::New: ++s.newArticles; break;
          case ArticleState::Read: ++s.read; break;
          case ArticleState::NotRead: ++s.unread; break;
        }
        ++(notes.HasNote(article->Value(ColFileName)) ? s.withNote : s.withoutNote);
      }
    }
  }
  return s;
}

TreeStatistics CountTreeStatistics(const Catalogue& catalogue, const NoteListing& notes) {
  TreeStatisticsProgress quiet;
  return CountTreeStatistics(catalogue, notes, quiet);
}

std::string ZeroPad(std::string_view text, int width) {
  // A zero or negative width pads nothing; "42" at width 5 becomes "00042", and "123456" stays
  // whole.
  const std::size_t wanted = width > 0 ? static_cast<std::size_t>(width) : 0;
  if (text.size() >= wanted) return std::string(text);
  return std::string(wanted - text.size(), '0') + std::string(text);
}

std::string CountText(std::int64_t count) { return ZeroPad(text::IntToStr(count), kCountWidth); }

namespace {

bool TitleMatches(const CatalogueNode& node, std::string_view title) {
  return text::EqualsNoCase(text::Trim(node.Title()), text::Trim(title));
}

std::int64_t ArticlesUnder(const CatalogueNode& category) {
  std::int64_t sum = 0;
  for (const CatalogueNode* sub : category.Children()) sum += sub->ChildCount();
  return sum;
}

}  // namespace

std::int64_t ArticleCountOf(const Catalogue& catalogue, std::string_view title, bool isCategory) {
  for (const CatalogueNode* category : catalogue.Roots()) {
    if (isCategory) {
      // A matching category with no subcategories is passed over, so a later category of the same
      // title that has some can still answer.
      if (category->ChildCount() > 0 && TitleMatches(*category, title)) return ArticlesUnder(*category);
      continue;
    }
    // Subcategories are searched through all categories in order; the first match wins even if a
    // later one of the same title holds more articles.
    for (const CatalogueNode* sub : category->Children())
      if (TitleMatches(*sub, title)) return sub->ChildCount();
  }
  return 0;
}

// No title test here: every node gives its own row, in catalogue order.
std::vector<DistributionRow> DistributionRows(const Catalogue& catalogue, bool categories) {
  std::vector<DistributionRow> rows;
  for (const CatalogueNode* category : catalogue.Roots()) {
    if (categories) {
      rows.push_back({category->Title(), ArticlesUnder(*category)});
      continue;
    }
    for (const CatalogueNode* sub : category->Children()) rows.push_back({sub->Title(), sub->ChildCount()});
  }
  return rows;
}

}  // namespace lrv
