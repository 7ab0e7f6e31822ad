/*
 * Maps result views to their text names and back, and fills the result list with the catalogue
 * articles a view selects. RunResultView walks each category, then each subcategory, then each
 * article, reports progress as it goes, and adds a row for every article that ArticleInView
 * accepts. The two note views look on disk for each article's note file.
 */
#include "search/result_views.h"

#include <array>
#include <filesystem>
#include <system_error>

#include "base/files.h"
#include "catalogue/columns.h"
#include "viewer/note_file.h"

namespace lrv {
namespace {

struct ViewName {
  ResultView view;
  std::string_view name;
};
// Both lookups scan this table in order and return the first entry that matches.
constexpr std::array<ViewName, 9> kViewNames{{
    {ResultView::Favourite, "favourite"},
    {ResultView::New, "new"},
    {ResultView::Read, "read"},
    {ResultView::NotRead, "unread"},
    {ResultView::Index, "index"},
    {ResultView::WithNote, "with-note"},
    {ResultView::WithoutNote, "without-note"},
    {ResultView::Viewed, "viewed"},
    {ResultView::NotViewed, "not-viewed"},
}};

// True only when a note path is found for the article's file name and that path is a regular file.
bool HasNote(const Dirs& dirs, const CatalogueNode& article) {
  const auto note = NoteFileForArticle(dirs, article.Value(ColFileName));
  return note && IsRegularFile(*note);
}

}  // namespace

std::string_view ResultViewName(ResultView view) {
  for (const ViewName& v : kViewNames)
    if (v.view == view) return v.name;
  // A view with no entry in the table gets an empty name.
  return {};
}

std::optional<ResultView> ResultViewByName(std::string_view name) {
  for (const ViewName& v : kViewNames)
    if (v.name == name) return v.view;
  return std::nullopt;
}

bool ArticleInView(const Dirs& dirs, ResultView view, const CatalogueNode& article) {
  const std::string& state = article.Value(ColState);
  const std::string& look = article.Value(ColLook);
  switch (view) {
    case ResultView::Favourite: return state == kStateFavourite;
    case ResultView::New: return state == kStateNew;
    case ResultView::Read: return state == kStateRead;
    case ResultView::NotRead: return state == kStateNotRead;
    case ResultView::Index: return true;
    case ResultView::WithNote: return HasNote(dirs, article);
    case ResultView::WithoutNote: return !HasNote(dirs, article);
    case ResultView::Viewed: return look == kLookedYes;
    // A look value that is neither kLookedYes nor empty belongs to neither Viewed nor NotViewed.
    case ResultView::NotViewed: return look.empty();
  }
  return false;
}

void RunResultView(const Catalogue& catalogue, const Dirs& dirs, ResultView view, ResultList& list,
                   SearchProgress& progress, SearchHandover& handover) {
  ClearResultList(list);
  // A view selects articles without reading any page text, so the handover records that the last
  // search was not in text.
  handover.lastSearchInText = false;
  const int count = catalogue.RootCount();
  for (int i = 0; i < count; ++i) {
    const CatalogueNode* category = catalogue.Root(i);
    progress.Category(i + 1, count, category->Title(), category->ChildCount());
    for (int j = 0; j < category->ChildCount(); ++j) {
      progress.Subcategory(j + 1);
      for (const CatalogueNode* article : category->Child(j)->Children())
        if (ArticleInView(dirs, view, *article)) AddResultRow(*article, list);
    }
  }
}

}  // namespace lrv
