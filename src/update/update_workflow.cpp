/*
 * Carries out both update modes against the catalogue, the result list and the archive folder
 * under baseDir_. The internet run fetches the two list files, builds newArticles_ and the missing
 * linked files from them, then downloads each article's linked files and page, cleans the page and
 * enters it in the catalogue. The local run reads only the new-articles list and enters pages
 * already on disk. Both runs rebuild index_ and folder_ first, collect everything in report_ and
 * hand it back by move. Cancellation is a shared atomic flag that RequestCancel sets and that
 * CheckCancelled and TransferCancelled consume.
 */
#include "update/update_workflow.h"

#include <set>

#include "base/files.h"
#include "base/paths.h"
#include "base/text.h"
#include "catalogue/columns.h"
#include "editing/add_article.h"
#include "search/result_views.h"
#include "update/clean_page.h"

namespace lrv {

// For position 3 and maximum 10 the result is "3 из 10".
std::string CounterText(int position, int maximum) {
  return std::to_string(position) + " из " + std::to_string(maximum);
}

UpdateWorkflow::UpdateWorkflow(Catalogue& catalogue, ResultList& results, std::filesystem::path baseDir,
                               std::string siteRoot, Services services, UpdateView& view)
    : catalogue_(catalogue),
      results_(results),
      baseDir_(std::move(baseDir)),
      siteRoot_(std::move(siteRoot)),
      services_(std::move(services)),
      view_(view),
      folder_(baseDir_) {
  // Built here so that FindArticleByFile answers before any run; each run rebuilds it to see
  // catalogue edits made in between.
  index_.Build(catalogue_);
}

void UpdateWorkflow::RequestCancel() {
  // The flag also ends the pause function's wait early, and Cancel cuts short a transfer that is
  // blocking inside Get.
  cancel_ = true;
  services_.http.Cancel();
}

bool UpdateWorkflow::CheckCancelled() {
  // With a pause function set, each check waits up to kCancelCheckPauseMs (1000 ms), which is what
  // gives the cancel button time to be seen.
  if (services_.pause) services_.pause(kCancelCheckPauseMs, cancel_);
  if (!cancel_) return false;
  // Cleared on consumption so that one press stops only the current run.
  cancel_ = false;
  view_.ShowRunning(false);
  return true;
}

// A transfer ended by the cancel button counts as the next cancellation check.
bool UpdateWorkflow::TransferCancelled() {
  // Set only by DownloadFile when the client reports a cancelled transfer; a plain network failure
  // leaves it false.
  if (!transferCancelled_) return false;
  transferCancelled_ = false;
  cancel_ = false;
  view_.ShowRunning(false);
  return true;
}

void UpdateWorkflow::Skip(std::string_view list, std::string line, std::string reason) {
  // Skipped lines are only recorded for the report, never shown as they happen.
  report_.skipped.push_back({std::string(list), std::move(line), std::move(reason)});
}

void UpdateWorkflow::ShowIoError(const std::exception& e) {
  services_.prompter.Error(e.what(), 0, MessageButtons::Ok);
}

void UpdateWorkflow::Finish(MessageKind kind, std::string text, MessageButtons buttons, int help) {
  const Message message{kind, std::move(text), buttons, help};
  services_.prompter.Show(message);
  // The shown message is kept so the caller can tell which ending the user saw.
  report_.message = message;
}

std::optional<std::vector<std::string>> UpdateWorkflow::ReadList(std::string_view name) const {
  const std::filesystem::path path = baseDir_ / std::string(name);
  // A missing file gives nullopt rather than an empty list, which lets RunLocalUpdate tell "no
  // list" apart from "empty list".
  if (!IsRegularFile(path)) return std::nullopt;
  return ReadLines(path);
}

bool UpdateWorkflow::DownloadFile(const std::string& url, const std::filesystem::path& local, std::int64_t limit) {
  view_.ShowCurrentFile(PathToAnsi(local.filename()));
  HttpRequest request;
  request.url = url;
  request.proxy = proxy_;
  request.bodyFile = local;
  // Response headers always go to the same file under baseDir_, so each download overwrites the
  // previous one.
  request.headerFile = baseDir_ / std::string(kHeadFile);
  request.timeoutSeconds = timeoutSeconds_;
  request.maxBytes = limit;
  HttpEvents events;
  events.status = [this](const std::string& text) { view_.ShowStatus(text); };
  events.progress = [this](std::int64_t received, std::int64_t total) { view_.ShowFileProgress(received, total); };
  try {
    // A folder that cannot be created counts as a failed download but not a cancelled one, so
    // callers treat it as Failed.
    EnsureFolder(local.parent_path());
  } catch (const IoError& e) {
    ShowIoError(e);
    return false;
  }
  const HttpResult result = services_.http.Get(request, events);
  if (result.cancelled) transferCancelled_ = true;
  return result.ok;
}

bool UpdateWorkflow::DownloadLists() {
  // Fetched in this order; the first failure stops the loop, so the second list is not fetched
  // after the first one fails.
  for (std::string_view name : {kNewArticlesFile, kArticlesFilesFile}) {
    const std::filesystem::path local = baseDir_ / std::string(name);
    // Made writable before the download replaces the local copy.
    MakeWritable(local);
    if (!DownloadFile(siteRoot_ + "/new/" + std::string(name), local, kListFileLimit)) return false;
  }
  return true;
}

UpdateReport UpdateWorkflow::RunInternetUpdate() {
  report_ = UpdateReport();
  cancel_ = false;
  transferCancelled_ = false;
  index_.Build(catalogue_);
  // Rebuilt so that files which arrived or vanished since the last run are seen.
  folder_ = ArchiveFolder(baseDir_);
  auto stop = [this](UpdateReport::End end) {
    report_.end = end;
    view_.ShowRunning(false);
    // The report is moved out; the next run starts by assigning a fresh one.
    return std::move(report_);
  };

  view_.ShowRunning(true);
  view_.ShowStage(2);
  view_.ProcessMessages();
  view_.ShowProjectHome();
  if (!DownloadLists()) {
    // A cancelled list download ends quietly, without the failure warning.
    if (TransferCancelled()) return stop(UpdateReport::End::Cancelled);
    Finish(MessageKind::Warning, std::string(kListDownloadFailedText), MessageButtons::OkHelp, kListDownloadFailedHelp);
    return stop(UpdateReport::End::ListFailed);
  }
  view_.ShowStage(3);
  view_.ProcessMessages();
  if (CheckCancelled()) return stop(UpdateReport::End::Cancelled);
  if (!BuildNewArticlesList()) {
    Finish(MessageKind::Information, std::string(kNothingNewText), MessageButtons::OkHelp, kNothingNewHelp);
    // Nothing to download still counts as complete only if no listed line was rejected.
    report_.complete = report_.skipped.empty();
    return stop(UpdateReport::End::NothingNew);
  }
  view_.ShowStage(4);
  view_.ProcessMessages();
  if (CheckCancelled()) return stop(UpdateReport::End::Cancelled);
  const Outcome outcome = DownloadAllArticles();
  if (outcome == Outcome::Cancelled) return stop(UpdateReport::End::Cancelled);
  report_.complete = report_.skipped.empty();
  return stop(UpdateReport::End::Finished);
}

void UpdateWorkflow::BuildMissingLinkedFiles() {
  // Only linked files that are still absent from disk are kept; linkedByArticle_ maps an article's
  // file to their indexes in linkedFiles_.
  linkedFiles_.clear();
  linkedByArticle_.clear();
  const auto lines = ReadList(kArticlesFilesFile);
  if (!lines) return;
  const int n = static_cast<int>(lines->size());
  view_.ShowOverall(0, n);
  std::set<std::pair<std::string, std::string>> listed;
  for (int i = 0; i < n; ++i) {
    view_.ShowOverall(i + 1, n);
    const std::string& text = (*lines)[static_cast<std::size_t>(i)];
    const auto line = ParseLinkedFileLine(text);
    // Lines that do not parse are passed over without a report entry; lines that parse but break a
    // rule are reported.
    if (!line) continue;
    if (auto problem = LinkedFileLineProblem(*line)) {
      Skip(kArticlesFilesFile, text, std::move(*problem));
      continue;
    }
    const auto local = folder_.LocalPath(line->path);
    if (!local) {
      Skip(kArticlesFilesFile, text, "the path leads out of the archive folder");
      continue;
    }
    // A file already on disk, or a repeated article-and-path pair, is dropped without a report
    // entry.
    if (IsRegularFile(*local) || !listed.emplace(line->article, line->path).second) continue;
    linkedByArticle_[line->article].push_back(linkedFiles_.size());
    linkedFiles_.push_back({line->article, line->path, text});
  }
}

bool UpdateWorkflow::BuildNewArticlesList() {
  BuildMissingLinkedFiles();
  newArticles_.clear();
  // A missing list leaves newArticles_ empty, so the run ends as NothingNew.
  if (const auto lines = ReadList(kNewArticlesFile)) {
    const int n = static_cast<int>(lines->size());
    view_.ShowOverall(0, n);
    std::set<std::string> listed;
    for (int i = 0; i < n; ++i) {
      view_.ShowOverall(i + 1, n);
      const std::string& text = (*lines)[static_cast<std::size_t>(i)];
      const auto line = ParseNewArticleLine(text);
      if (!line) continue;
      if (auto problem = NewArticleLineProblem(*line)) {
        Skip(kNewArticlesFile, text, std::move(*problem));
        continue;
      }
      if (!folder_.LocalPath(line->file)) {
        Skip(kNewArticlesFile, text, "the path leads out of the archive folder");
        continue;
      }
      if (!listed.insert(ArticleFileIndex::Key(line->file)).second) {
        Skip(kNewArticlesFile, text, "the article is listed twice");
        continue;
      }
      // An article is queued when the catalogue lacks its file, its page is not on disk, or one of
      // its linked files is missing. A catalogued article with its page present and two missing
      // images gets a row with missingLinkedFiles 2.
      if (!ArticleFileKnown(line->file) || !AllLinkedFilesPresent(line->file)) AddNewArticleRow(*line, text);
    }
  }
  const int rows = static_cast<int>(newArticles_.size());
  // Both displays restart at 0 of the row count for the download stage.
  view_.ShowOverall(0, rows);
  view_.ShowCounter(0, rows);
  return rows > 0;
}

bool UpdateWorkflow::AllLinkedFilesPresent(const std::string& file) const {
  const auto it = linkedByArticle_.find(file);
  // An article with no missing linked files counts as complete.
  if (it == linkedByArticle_.end()) return true;
  for (std::size_t row : it->second) {
    const auto local = folder_.LocalPath(linkedFiles_[row].path);
    if (!local || !IsRegularFile(*local)) return false;
  }
  return true;
}

void UpdateWorkflow::AddNewArticleRow(const NewArticleLine& line, std::string listed) {
  const auto it = linkedByArticle_.find(line.file);
  const int count = it == linkedByArticle_.end() ? 0 : static_cast<int>(it->second.size());
  newArticles_.push_back({line.title, line.file, line.category, line.subcategory, count, std::move(listed)});
}

bool UpdateWorkflow::ArticleFileKnown(std::string_view file) const {
  // Both conditions are needed: a catalogue entry whose page was deleted still needs a download.
  if (!index_.Find(file)) return false;
  const auto page = folder_.LocalPath(file);
  return page && IsRegularFile(*page);
}

std::vector<LinkedFileRow> UpdateWorkflow::MissingLinkedFiles() const {
  std::vector<LinkedFileRow> rows;
  // Returns copies of the rows whose files have not yet arrived in this run.
  for (const LinkedFileRow& row : linkedFiles_)
    if (!row.arrived) rows.push_back(row);
  return rows;
}

CatalogueNode* UpdateWorkflow::FindArticleByFile(std::string_view file) const { return index_.Find(file); }

UpdateWorkflow::Outcome UpdateWorkflow::DownloadAllArticles() {
  const int maximum = static_cast<int>(newArticles_.size());
  bool allArrived = true;
  while (!newArticles_.empty()) {
    view_.ProcessMessages();
    if (CheckCancelled()) return Outcome::Cancelled;
    // The row leaves the list either way: a failed article waits for the
    // next run instead of blocking every article listed after it.
    const NewArticleRow row = newArticles_.front();
    newArticles_.erase(newArticles_.begin());
    const Outcome outcome = DownloadArticle(row);
    if (outcome == Outcome::Cancelled) return outcome;
    if (outcome == Outcome::Failed) {
      allArrived = false;
      Skip(kNewArticlesFile, row.line, "the download failed; the article waits for the next run");
    }
    // With maximum 5 and 4 rows left after the first article, the counter shows "1 из 5".
    const int position = maximum - static_cast<int>(newArticles_.size());
    view_.ShowOverall(position, maximum);
    view_.ShowCounter(position, maximum);
  }
  // With any failure no closing message is shown; the failures are only in report_.skipped.
  if (allArrived)
    Finish(MessageKind::Information, std::string(kAllDownloadedText), MessageButtons::Ok, kAllDownloadedHelp);
  return Outcome::Done;
}

UpdateWorkflow::Outcome UpdateWorkflow::DownloadLinkedFiles(const NewArticleRow& row) {
  const auto it = linkedByArticle_.find(row.file);
  if (it == linkedByArticle_.end()) return Outcome::Done;
  // Indexes are removed as files arrive, so after a cancellation only the files still pending stay
  // listed for that article.
  std::vector<std::size_t>& pending = it->second;
  while (!pending.empty()) {
    view_.ProcessMessages();
    if (CheckCancelled()) return Outcome::Cancelled;
    LinkedFileRow& linked = linkedFiles_[pending.front()];
    const auto local = folder_.LocalPath(linked.path);
    // Such paths were filtered out earlier; this check guards the array index against a path that
    // LocalPath rejects.
    if (!local) return Outcome::Failed;
    // Another article may have brought the same file already.
    if (!IsRegularFile(*local)) {
      if (!DownloadFile(SiteAddress(siteRoot_, "/base/", linked.path), *local, kOtherFileLimit))
        return TransferCancelled() ? Outcome::Cancelled : Outcome::Failed;
      // Only files actually fetched are listed; files that were already present are not.
      report_.downloaded.push_back(linked.path);
    }
    linked.arrived = true;
    pending.erase(pending.begin());
  }
  return Outcome::Done;
}

CatalogueNode* UpdateWorkflow::EnterArticle(const std::string& title, const std::string& file,
                                            const std::string& category, const std::string& subcategory) {
  CatalogueNode* article = FindArticleByFile(file);
  // An article already in the catalogue is reused: it appears in the results but not in
  // report_.added.
  if (!article) {
    // Stored trimmed, as the user's own titles are.
    article = AddArticleNode(catalogue_, text::Trim(title), text::Trim(subcategory), true, kStateNew, file,
                             text::Trim(category));
    // A null from AddArticleNode is handed back to the caller, which records the line as skipped.
    if (!article) return nullptr;
    // Indexed at once so a later line for the same file finds this node instead of adding a second
    // one.
    index_.Add(article);
    report_.added.push_back({file, std::string(text::Trim(category)), std::string(text::Trim(subcategory)),
                             std::string(text::Trim(title))});
  }
  AddResultRow(*article, results_);
  view_.ShowResultAdded(*article);
  return article;
}

UpdateWorkflow::Outcome UpdateWorkflow::DownloadArticle(const NewArticleRow& row) {
  // Linked files come first; a failure or cancellation there leaves the page undownloaded.
  if (row.missingLinkedFiles > 0)
    if (const Outcome linked = DownloadLinkedFiles(row); linked != Outcome::Done) return linked;
  if (CheckCancelled()) return Outcome::Cancelled;
  view_.ProcessMessages();
  const auto page = folder_.LocalPath(row.file);
  if (!page) return Outcome::Failed;
  if (!IsRegularFile(*page)) {
    if (!DownloadFile(SiteAddress(siteRoot_, "/base/", row.file), *page, kOtherFileLimit))
      return TransferCancelled() ? Outcome::Cancelled : Outcome::Failed;
    report_.downloaded.push_back(row.file);
  }
  // A refused entry is reported but the outcome stays Done, so the final "all downloaded" message
  // can still appear.
  if (!EnterArticle(row.title, row.file, row.category, row.subcategory))
    Skip(kNewArticlesFile, row.line, "the subcategory belongs to another category");
  try {
    // Every processed page is cleaned, including one that was already on disk; a cleaning error is
    // shown but does not fail the article.
    CleanDownloadedPage(*page);
  } catch (const IoError& e) {
    ShowIoError(e);
  }
  return Outcome::Done;
}

UpdateReport UpdateWorkflow::RunLocalUpdate() {
  report_ = UpdateReport();
  index_.Build(catalogue_);
  folder_ = ArchiveFolder(baseDir_);
  const auto lines = ReadList(kNewArticlesFile);
  // Without the list the run ends before ShowLocalRunning, so the local controls are never
  // disabled.
  if (!lines) {
    Finish(MessageKind::Information, std::string(kNoListFileText), MessageButtons::OkHelp, kNoListFileHelp);
    report_.end = UpdateReport::End::NoListFile;
    return std::move(report_);
  }
  view_.ShowLocalRunning(true);
  const int n = static_cast<int>(lines->size());
  bool allPresent = true;
  for (int i = 0; i < n; ++i) {
    const std::string& text = (*lines)[static_cast<std::size_t>(i)];
    const auto line = ParseNewArticleLine(text);
    view_.ProcessMessages();
    // Unparsed lines still move the bars, with an empty file name.
    view_.ShowLocalProgress(i + 1, n, line ? line->file : std::string());
    if (!line) continue;
    if (auto problem = NewArticleLineProblem(*line)) {
      Skip(kNewArticlesFile, text, std::move(*problem));
      continue;
    }
    const auto page = folder_.LocalPath(line->file);
    if (!page) {
      Skip(kNewArticlesFile, text, "the path leads out of the archive folder");
      continue;
    }
    const bool present = IsRegularFile(*page);
    if (!present) allPresent = false;
    // Only pages that are on disk and not yet in the catalogue are entered; there are no downloads
    // and no cancellation checks in this mode.
    if (!FindArticleByFile(line->file) && present &&
        !EnterArticle(line->title, line->file, line->category, line->subcategory))
      Skip(kNewArticlesFile, text, "the subcategory belongs to another category");
  }
  std::string text(kLocalAddedText);
  // The number is the result list's row count, not report_.added; with three rows the "%d" becomes
  // "3".
  text.replace(text.find("%d"), 2, std::to_string(results_.rows.size()));
  Finish(MessageKind::Information, std::move(text), MessageButtons::OkHelp, kLocalAddedHelp);
  view_.ShowLocalRunning(false);
  // Complete needs every listed page on disk and no rejected line.
  report_.complete = allPresent && report_.skipped.empty();
  report_.end = UpdateReport::End::Finished;
  return std::move(report_);
}

}  // namespace lrv
