#pragma once
// The update service's order of work, without a window: the internet mode
// (list files, what is missing, downloads, cleaning, catalogue entries) and
// the local mode (entries for pages unpacked into BaseDir by hand).
//
// The window shows what the workflow reports through UpdateView, passes
// the cancel button to RequestCancel and gives a pause function that
// returns early once the cancel flag is set. Tests and the command-line
// tool run the same workflow with a fake or a plain HTTP client.

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "catalogue/catalogue.h"
#include "catalogue/result_list.h"
#include "platform/http_client.h"
#include "platform/prompter.h"
#include "update/archive_folder.h"
#include "update/article_file_index.h"
#include "update/list_files.h"

namespace lrv {

// Messages of the update window (UTF-8) and their help contexts.
inline constexpr std::string_view kListDownloadFailedText = "Не получилось загрузить информацию о наличии новых статей!";
inline constexpr int kListDownloadFailedHelp = 86;
inline constexpr std::string_view kNothingNewText = "Среди новых статей нет незагруженных!";
inline constexpr int kNothingNewHelp = 87;
inline constexpr std::string_view kAllDownloadedText = "Все новые статьи были загружены!";
inline constexpr int kAllDownloadedHelp = 84;
inline constexpr std::string_view kNoListFileText =
    "Не найден файл со списком новых статей! Этот файл появится в каталоге программы, после того как Вы скачаете "
    "архив новых статей и разархивируете его ТОЧНО в каталог программы LorvaneWorks";
inline constexpr int kNoListFileHelp = 89;
inline constexpr std::string_view kLocalAddedText = "Найдено и добавлено в архив новых статей: %d";
inline constexpr int kLocalAddedHelp = 88;

inline constexpr std::int64_t kListFileLimit = 16 * 1024 * 1024;
inline constexpr std::int64_t kOtherFileLimit = 64 * 1024 * 1024;
inline constexpr int kCancelCheckPauseMs = 1000;

// "%d из %d" (UTF-8) of the article counters.
std::string CounterText(int position, int maximum);

// What the window shows. Every call is optional.
class UpdateView {
 public:
  virtual ~UpdateView() = default;
  // "Let pending window messages run".
  virtual void ProcessMessages() {}
  // Stage 2, 3 or 4: the arrow moves to lb2, lb3 or lb4.
  virtual void ShowStage(int /*stage*/) {}
  // Running: "&Загрузить" and "Использовать прокси" disabled, the cancel
  // button "О&тмена". Not running: both enabled, the cancel button "За&крыть".
  virtual void ShowRunning(bool /*running*/) {}
  // lbCurFileName (Windows-1251), lbStatus (UTF-8) and pbCurFile (total -1: unknown).
  virtual void ShowCurrentFile(const std::string& /*fileName*/) {}
  virtual void ShowStatus(const std::string& /*text*/) {}
  virtual void ShowFileProgress(std::int64_t /*received*/, std::int64_t /*total*/) {}
  // pbDownload, and lb_n_from_m with CounterText.
  virtual void ShowOverall(int /*position*/, int /*maximum*/) {}
  virtual void ShowCounter(int /*position*/, int /*maximum*/) {}
  // The project-home command: the main browser shows the site.
  virtual void ShowProjectHome() {}
  // A row was appended to the result list (the window repaints and counts).
  virtual void ShowResultAdded(const CatalogueNode& /*article*/) {}
  // Local mode: the cancel button and "&Загрузить" disabled while running;
  // lbFName, lb_n_from_m2 and the bars pbNew1 and pbNew2.
  virtual void ShowLocalRunning(bool /*running*/) {}
  virtual void ShowLocalProgress(int /*position*/, int /*maximum*/, const std::string& /*fileName*/) {}
};

// Waits about `milliseconds`; returns early once `cancel` is set.
using PauseFunction = std::function<void(int milliseconds, const std::atomic<bool>& cancel)>;

struct AddedArticle {
  std::string file, category, subcategory, title;  // Windows-1251
};
struct SkippedLine {
  std::string list;    // "new_articles.txt" or "articles_files.txt"
  std::string line;    // Windows-1251, as listed
  std::string reason;  // UTF-8
};

struct UpdateReport {
  enum class End { Finished, NothingNew, ListFailed, Cancelled, NoListFile };
  End end = End::Finished;
  std::vector<AddedArticle> added;
  std::vector<std::string> downloaded;  // stored names relative to BaseDir
  std::vector<SkippedLine> skipped;
  std::optional<Message> message;       // what was shown at the end
  bool complete = false;                // every listed article arrived
};

// tlNewArticles: an article still to download.
struct NewArticleRow {
  std::string title, file, category, subcategory;
  int missingLinkedFiles = 0;
  std::string line;  // as listed, for the report
};
// tlArticlesFiles: a linked file still missing.
struct LinkedFileRow {
  std::string article, path;
  std::string line;
  bool arrived = false;  // the row is gone from the list
};

class UpdateWorkflow {
 public:
  struct Services {
    HttpClient& http;
    Prompter& prompter;
    PauseFunction pause;  // empty: no pause
  };

  UpdateWorkflow(Catalogue& catalogue, ResultList& results, std::filesystem::path baseDir, std::string siteRoot,
                 Services services, UpdateView& view);

  // Taken when "&Загрузить" is pressed.
  void SetProxy(std::optional<HttpProxy> proxy) { proxy_ = std::move(proxy); }
  void SetTimeoutSeconds(int seconds) { timeoutSeconds_ = seconds; }

  UpdateReport RunInternetUpdate();
  UpdateReport RunLocalUpdate();

  // The cancel button while a download runs: sets UpdateCancelRequested and
  // aborts the running transfer at once.
  void RequestCancel();
  bool CancelRequested() const { return cancel_; }

  // The steps, for the window's tests and the tools.
  bool CheckCancelled();
  void BuildMissingLinkedFiles();
  bool BuildNewArticlesList();
  bool AllLinkedFilesPresent(const std::string& file) const;
  void AddNewArticleRow(const NewArticleLine& line, std::string listed);
  bool ArticleFileKnown(std::string_view file) const;
  CatalogueNode* FindArticleByFile(std::string_view file) const;

  const std::vector<NewArticleRow>& NewArticles() const { return newArticles_; }
  std::vector<LinkedFileRow> MissingLinkedFiles() const;

 private:
  enum class Outcome { Done, Failed, Cancelled };

  bool DownloadFile(const std::string& url, const std::filesystem::path& local, std::int64_t limit);
  bool DownloadLists();
  Outcome DownloadAllArticles();
  Outcome DownloadArticle(const NewArticleRow& row);
  Outcome DownloadLinkedFiles(const NewArticleRow& row);
  CatalogueNode* EnterArticle(const std::string& title, const std::string& file, const std::string& category,
                              const std::string& subcategory);
  bool TransferCancelled();
  void Skip(std::string_view list, std::string line, std::string reason);
  void ShowIoError(const std::exception& e);
  std::optional<std::vector<std::string>> ReadList(std::string_view name) const;
  void Finish(MessageKind kind, std::string text, MessageButtons buttons, int help);

  Catalogue& catalogue_;
  ResultList& results_;
  std::filesystem::path baseDir_;
  std::string siteRoot_;
  Services services_;
  UpdateView& view_;
  std::optional<HttpProxy> proxy_;
  int timeoutSeconds_ = 30;
  std::atomic<bool> cancel_{false};
  bool transferCancelled_ = false;

  std::vector<NewArticleRow> newArticles_;
  std::vector<LinkedFileRow> linkedFiles_;
  std::unordered_map<std::string, std::vector<std::size_t>> linkedByArticle_;  // rows of linkedFiles_
  ArticleFileIndex index_;
  mutable ArchiveFolder folder_;  // BaseDir's listings, read afresh each run
  UpdateReport report_;
};

}  // namespace lrv
