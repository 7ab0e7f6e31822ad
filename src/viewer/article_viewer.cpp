/*
 * Answers the main window's questions about an address from the catalogue index, the browser
 * history and the optional temporary page, and runs the navigate-complete sequence over them.
 * index_ is built from dirs_, and the history calls back into PageTitleForAddress, which uses
 * index_. So dirs_ and index_ must be constructed before history_, as the member order has them.
 * Captions leave as UTF-8; addresses and titles stay Windows-1251.
 */
#include "viewer/article_viewer.h"

#include "base/text.h"
#include "viewer/note_file.h"
#include "pages/page_table.h"
#include "viewer/addresses.h"

namespace lrv::viewer {
namespace {

bool Blank(std::string_view s) { return text::Trim(s).empty(); }

// The generated page an address shows, by its file-name part. A part that
// still holds a "/" (an internet address) names no generated page.
std::string GeneratedTitleOf(std::string_view address) {
  const std::string_view part = AddressFileNamePart(address);
  if (part.find_first_of("\\/") != std::string_view::npos) return {};
  return pages::GeneratedPageTitle(part);
}

// The prefix is added after conversion, so only the page title is converted to UTF-8.
std::string WithPrefix(std::string_view pageTitle) {
  return std::string(kTitlePrefix) + text::Cp1251ToUtf8(pageTitle);
}

}  // namespace

ArticleViewer::ArticleViewer(Catalogue& catalogue, Dirs dirs, const TempPage* tempPage)
    : catalogue_(catalogue),
      dirs_(std::move(dirs)),
      tempPage_(tempPage),
      index_(catalogue, BaseDirAddress(dirs_)),
      history_([this](std::string_view address) { return PageTitleForAddress(address); }) {}

std::string ArticleViewer::TempPagePath() const {
  return tempPage_ != nullptr ? PathToAnsi(tempPage_->path) : std::string();
}

// Tried in order: an article by address key, a generated page by file-name part, then the
// temporary page by key. An empty catalogue answers "" even for a generated page.
std::string ArticleViewer::PageTitleForAddress(std::string_view address) {
  if (address.empty() || address == kAboutBlank || IsInternetAddress(address) || catalogue_.Empty())
    return {};
  if (const CatalogueNode* article = index_.Get().ByAddress(address)) return article->Title();
  std::string generated = GeneratedTitleOf(address);
  if (!generated.empty()) return generated;
  if (tempPage_ != nullptr && AddressKey(address) == AddressKey(TempPagePath())) return tempPage_->title;
  return {};
}

// While the temporary page shows a copy of an article, the note goes with the article's own
// address, so both share one note file.
std::string ArticleViewer::NoteAddressFor(std::string_view address) const {
  if (tempPage_ != nullptr && !tempPage_->articleFile.empty() && AddressKey(address) == AddressKey(TempPagePath()))
    return ArticleAddress(BaseDir(), tempPage_->articleFile);
  return std::string(address);
}

std::string ArticleViewer::AddressCaption(std::string_view address) {
  const std::string title = PageTitleForAddress(address);
  return text::Cp1251ToUtf8(Blank(title) ? address : std::string_view(title));
}

int ArticleViewer::ArticleStateImage(std::string_view address) {
  if (Blank(address) || address == kAboutBlank || catalogue_.Empty()) return kImageNotRead;
  const CatalogueNode* article = index_.Get().ByAddress(address);
  if (article == nullptr) return kImageNotRead;
  // The state is trimmed and lower-cased before comparison; any other value shows as not read.
  const std::string state = text::Lower(text::Trim(article->Value(ColState)));
  if (state == kStateFavourite) return kImageFavourite;
  if (state == kStateNew) return kImageNew;
  if (state == kStateRead) return kImageRead;
  return kImageNotRead;
}

int ArticleViewer::AddressImage(std::string_view address) {
  if (address == kAboutBlank) return kImageBlankPage;
  if (IsInternetAddress(address)) return kImageInternetPage;
  return ArticleStateImage(address);
}

int ArticleViewer::MarkViewedByFileName(std::string_view address) {
  const std::string_view fileName = AddressFileNamePart(address);
  if (Blank(fileName) || catalogue_.Empty()) return 0;
  const auto found = index_.Get().FirstInEachSubcategory(fileName);
  // Copied: marking notifies the index while we walk.
  const std::vector<CatalogueNode*> articles(found.begin(), found.end());
  // SetValue on ColLook notifies the index, but ColLook is no key, so the index stays valid.
  for (CatalogueNode* article : articles) catalogue_.SetValue(article, ColLook, kLookedYes);
  return static_cast<int>(articles.size());
}

WindowTitle ArticleViewer::UpdateWindowTitle() {
  WindowTitle title{std::string(kProductTitle), false, {}};
  const std::string entry = history_.CurrentEntry();
  if (Blank(entry) || entry == kAboutBlank) return title;
  const std::string tempPath = TempPagePath();
  // Here the entry is compared with the temporary page's path exactly, not by AddressKey.
  const bool isTempPage = tempPage_ != nullptr && entry == tempPath;
  if (!isTempPage) {
    std::string pageTitle = PageTitleForAddress(entry);
    // PageTitleForAddress gives "" for an empty catalogue; this second try still names a generated
    // page then.
    if (Blank(pageTitle)) pageTitle = GeneratedTitleOf(entry);
    if (!Blank(pageTitle)) title = {WithPrefix(pageTitle), true, std::move(pageTitle)};
  } else {
    // Even an empty title of the temporary page gives the prefixed caption.
    title = {WithPrefix(tempPage_->title), true, tempPage_->title};
  }
  return title;
}

CatalogueNode* ArticleViewer::SelectArticleByTitle(std::string_view title) {
  // The selection is cleared even when no article is found.
  catalogue_.ClearSelection();
  if (Blank(title) || catalogue_.Empty()) return nullptr;
  CatalogueNode* article = index_.Get().ByTitle(title);
  if (article == nullptr) return nullptr;
  // Index entries are always third-level nodes, so the article has a subcategory and a category
  // above it.
  CatalogueNode* sub = article->Parent();
  catalogue_.SetExpanded(sub->Parent(), true);
  catalogue_.SetExpanded(sub, true);
  catalogue_.SetFocused(article);
  catalogue_.Select(article);
  catalogue_.SetValue(article, ColLook, kLookedYes);
  return article;
}

NavigateCompleteSteps ArticleViewer::NavigateComplete(std::string_view address, bool leftPanelVisible) {
  NavigateCompleteSteps steps;
  // History is updated first so UpdateWindowTitle reads the new current entry.
  history_.NavigateComplete(address);
  MarkViewedByFileName(address);
  steps.title = UpdateWindowTitle();
  if (leftPanelVisible && steps.title.hasPageTitle) {
    steps.syncLists = true;
    steps.selectedArticle = SelectArticleByTitle(steps.title.pageTitle);
  }
  // The note test uses the completed address, not the history's current entry.
  steps.noteAllowed = !Blank(PageTitleForAddress(address));
  if (steps.noteAllowed) steps.noteFile = NoteFileForAddress(dirs_, NoteAddressFor(address));
  steps.correction = history_.CorrectAddressBox();
  return steps;
}

std::vector<HistoryMenuItem> ArticleViewer::MenuItems(int step) {
  std::vector<HistoryMenuItem> items;
  const auto& entries = history_.Entries();
  const int count = static_cast<int>(entries.size());
  // Walks away from the current entry. With Index() 5 and 8 entries, step +1 visits 6 and 7, and
  // step -1 visits 4 down to 0. Blank entries are skipped and at most 15 items are kept.
  for (int i = history_.Index() + step; i >= 0 && i < count; i += step) {
    if (Blank(entries[i])) continue;
    items.push_back({AddressCaption(entries[i]), entries[i], AddressImage(entries[i])});
    if (static_cast<int>(items.size()) == kHistoryMenuLimit) break;
  }
  return items;
}

std::vector<HistoryMenuItem> ArticleViewer::BackMenuItems() { return MenuItems(-1); }
std::vector<HistoryMenuItem> ArticleViewer::ForwardMenuItems() { return MenuItems(+1); }

}  // namespace lrv::viewer
