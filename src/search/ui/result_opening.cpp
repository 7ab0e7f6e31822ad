// Opening articles from the result list tlSearch: a found article (shown
// highlighted when the last search looked into page text) and the random
// article command acRandArticle.
#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <system_error>

#include "base/files.h"
#include "base/paths.h"
#include "platform/disk.h"
#include "platform/prompter.h"
#include "search/highlight_page.h"
#include "search/ui/search_commands.h"
#include "shell/command_list.h"
#include "shell/dialog_support.h"
#include "viewer/addresses.h"
#include "viewer/open_article.h"
#include "shell/command_ids.h"

namespace lrv {

void SearchCommands::OpenResultRow(const ResultRow& row) {
  ArticleBrowser* browser = w_.GetArticleBrowser();
  if (browser == nullptr) return;
  AppServices& s = w_.services();
  const std::string& fileName = row.Value(ColFileName);
  const auto file = viewer::ExistingArticleFileOrWarn(s.dirs, s.prompter, fileName);
  if (!file) return;
  // The temporary page may be the one shown: its note is kept before the
  // page is written over.
  if (!browser->MayLeavePage()) return;
  if (lastSearch_.lastSearchInText && !lastSearch_.highlight.words.empty() && s.disk.IsOnFixedDisk()) {
    TempPage& page = browser->TemporaryPage();
    try {
      WriteHighlightedPage(s.dirs, fileName, row.Value(ColTitle), lastSearch_.highlight, page);
      browser->GoToAddress(PathToAnsi(page.path));
      return;
    } catch (const IoError& e) {
      // The user still gets the article, only without the marks.
      ShowErrorBox(s.prompter, e);
    }
  }
  browser->GoToAddress(PathToAnsi(*file));
}

// The index fills the result list, one of its rows is opened; the left
// panel keeps the page it showed.
void SearchCommands::OpenRandomArticle() {
  const LeftPage shownPage = w_.CurrentLeftPage();
  w_.commands().Execute(cmd::acPointer);
  const auto& rows = w_.results().rows;
  ArticleBrowser* browser = w_.GetArticleBrowser();
  if (!rows.empty() && browser != nullptr) {
    std::mt19937 generator(static_cast<std::mt19937::result_type>(
        std::chrono::steady_clock::now().time_since_epoch().count()));
    std::uniform_int_distribution<std::size_t> pick(0, rows.size() - 1);
    // Found as a double click finds it; a missing file is not tested and
    // shows the browser's error page.
    const std::string& fileName = rows[pick(generator)].Value(ColFileName);
    browser->GoToAddress(PathToAnsi(viewer::ArticleFile(w_.services().dirs, fileName)));
  }
  w_.ShowLeftPage(shownPage, false);
}

}  // namespace lrv
