/*
 * Runs the archive update from the command line. It parses the site, proxy, local mode, pause and
 * tree options and refuses to run while the program holds the archive. It then loads the tree, or
 * starts from an empty catalogue when there is no tree file, and drives UpdateWorkflow with a curl
 * client, a silent prompter and a pause that can be cancelled. Ctrl+C during the run reaches the
 * workflow through a global pointer. The tree is saved only when articles were added, and the
 * report is printed as one JSON line.
 */
#include "cli/archive_args.h"
#include "cli/update_command.h"

#include <csignal>
#include <iostream>
#include <optional>
#include <thread>

#include "base/files.h"
#include "base/paths.h"
#include "base/text.h"
#include "catalogue/json_cursor.h"
#include "catalogue/tree_file.h"
#include "cli/command.h"
#include "platform/curl_http_client.h"
#include "platform/instance_socket.h"
#include "platform/single_instance.h"
#include "update/proxy_settings.h"
#include "update/update_workflow.h"

namespace lrv::cli {
namespace {

// The boxes the window would show, kept for the summary instead.
class QuietPrompter : public Prompter {
 public:
  // Every box is answered Ok and every input request is refused with nullopt, so the workflow
  // never waits for a person.
  Answer Show(const Message&) override { return Answer::Ok; }
  std::optional<std::string> Input(const std::string&, const std::string&, const std::string&) override {
    return std::nullopt;
  }
};

// Changing the catalogue file while the program holds it in memory would be
// undone by the program's next save; after an unclean end, its next start
// replaces the file by the autosave copy.
void RefuseWhileProgramUsesArchive(const Dirs& dirs) {
  // The autosave file tmp.tmp is the sign that the archive is in use. With no such file the update
  // goes ahead; otherwise the error depends on whether a running instance answers.
  if (!std::filesystem::exists(dirs.BaseFile("tmp.tmp"))) return;
  if (InstanceAnswers(kInstanceName))
    throw Failure("the program is running on this archive; close it and run the update again");
  throw Failure("the program did not close cleanly on this archive; start it once so it recovers its catalogue, "
                "close it, then run the update again");
}

// Set only for the length of the workflow run, so Ctrl+C before or after it does nothing here.
UpdateWorkflow* g_running = nullptr;

// Only asks for a cancel; the workflow stops at its own checks, such as the pause loop below.
extern "C" void OnInterrupt(int) {
  if (g_running) g_running->RequestCancel();
}

// Archive strings are Windows-1251 and are converted to UTF-8 before JSON escaping.
void AppendArchive(std::string& out, std::string_view cp1251) { json::AppendString(out, text::Cp1251ToUtf8(cp1251)); }

// JSON is built by hand. For example, one added article and nothing else gives
// {"added":[{"file":…,"category":…,"subcategory":…,"title":…}],"downloaded":[],"skipped":[],"message":null,"complete":false}.
std::string ReportJson(const UpdateReport& report) {
  std::string out = "{\"added\":[";
  for (std::size_t i = 0; i < report.added.size(); ++i) {
    const AddedArticle& a = report.added[i];
    out += i ? ",{\"file\":" : "{\"file\":";
    AppendArchive(out, a.file);
    out += ",\"category\":";
    AppendArchive(out, a.category);
    out += ",\"subcategory\":";
    AppendArchive(out, a.subcategory);
    out += ",\"title\":";
    AppendArchive(out, a.title);
    out += "}";
  }
  out += "],\"downloaded\":[";
  for (std::size_t i = 0; i < report.downloaded.size(); ++i) {
    if (i) out += ",";
    AppendArchive(out, report.downloaded[i]);
  }
  out += "],\"skipped\":[";
  for (std::size_t i = 0; i < report.skipped.size(); ++i) {
    const SkippedLine& s = report.skipped[i];
    out += i ? ",{\"list\":" : "{\"list\":";
    // The list name and the reason are escaped without conversion; only the skipped line itself is
    // archive text.
    json::AppendString(out, s.list);
    out += ",\"line\":";
    AppendArchive(out, s.line);
    out += ",\"reason\":";
    json::AppendString(out, s.reason);
    out += "}";
  }
  out += "],\"message\":";
  if (report.message) json::AppendString(out, report.message->text);
  else out += "null";
  out += report.complete ? ",\"complete\":true}" : ",\"complete\":false}";
  return out;
}

}  // namespace

int Update(std::span<const std::string> args) {
  if (args.empty()) throw UsageError("expects BASEDIR");
  const Dirs dirs = Dirs::ForBaseDir(args[0]);
  std::string site = ProjectSiteRoot();
  std::optional<HttpProxy> proxy;
  std::optional<std::string> tree;
  bool local = false;
  int pauseMs = kCancelCheckPauseMs;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--site") {
      site = OptionValue(args, i);
      while (!site.empty() && site.back() == '/') site.pop_back();
    } else if (arg == "--proxy") {
      const std::string& value = OptionValue(args, i);
      // The split is at the last colon, so "proxy:8080" gives host "proxy" and port "8080". With
      // no colon the whole value is the host and the port is empty.
      const std::size_t colon = value.rfind(':');
      ProxySettings settings{value.substr(0, colon), colon == std::string::npos ? "" : value.substr(colon + 1), true};
      // A blank host, as in ":8080", is rejected.
      if (text::Trim(settings.host).empty()) throw UsageError("--proxy expects HOST:PORT");
      proxy = RequestProxy(settings);
    } else if (arg == "--local") {
      local = true;
    } else if (arg == "--pause-ms") {
      const auto ms = text::StrToInt(OptionValue(args, i));
      // Zero is accepted and makes each pause return at once; a negative value or a non-number is
      // rejected.
      if (!ms || *ms < 0) throw UsageError("--pause-ms expects a number of milliseconds");
      pauseMs = *ms;
    } else if (arg == "--tree") {
      tree = OptionValue(args, i);
      // The --tree file is checked as soon as it is parsed, before the archive folder is.
      RequireTreeFile(*tree);
    } else {
      throw UsageError("unknown option " + arg);
    }
  }
  if (!std::filesystem::is_directory(dirs.baseDir)) throw Failure("no archive folder " + dirs.baseDir.string());
  RefuseWhileProgramUsesArchive(dirs);

  const std::filesystem::path treeFile = tree ? std::filesystem::path(*tree) : dirs.BaseFile("tree.info");
  Catalogue catalogue;
  // A missing tree file means an empty catalogue; a file that exists but fails to load stops the
  // update.
  if (std::filesystem::exists(treeFile) && !LoadTree(catalogue, treeFile))
    throw Failure("cannot load the tree file " + treeFile.string());

  CurlHttpClient http;
  QuietPrompter prompter;
  UpdateView view;
  ResultList results;
  // Sleeps in 10 ms steps, checking the cancel flag before each one; for 25 ms the steps are 10,
  // 10 and 5. The first argument is ignored.
  PauseFunction pause = [pauseMs](int, const std::atomic<bool>& cancel) {
    // The window's one-second pace, shortened by --pause-ms; Ctrl+C cuts it.
    for (int waited = 0; waited < pauseMs && !cancel; waited += 10)
      std::this_thread::sleep_for(std::chrono::milliseconds(std::min(10, pauseMs - waited)));
  };
  UpdateWorkflow workflow(catalogue, results, dirs.baseDir, site, {http, prompter, pause}, view);
  workflow.SetProxy(proxy);

  g_running = &workflow;
  // The handler is installed just before the run and the previous one is restored right after it.
  const auto previous = std::signal(SIGINT, OnInterrupt);
  const UpdateReport report = local ? workflow.RunLocalUpdate() : workflow.RunInternetUpdate();
  std::signal(SIGINT, previous);
  g_running = nullptr;

  // Runs that only downloaded pages, or added nothing, leave the tree file untouched.
  if (!report.added.empty()) SaveTree(catalogue, treeFile);
  std::cout << ReportJson(report) << "\n";
  // The report is printed whatever the outcome; any end other than Finished or NothingNew exits
  // with kFailed.
  switch (report.end) {
    case UpdateReport::End::Finished:
    case UpdateReport::End::NothingNew: return kSuccess;
    default: return kFailed;
  }
}

}  // namespace lrv::cli
