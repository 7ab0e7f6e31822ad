// The program scripts/crash_test kills and checks. Three modes, each over a
// real archive folder and the real main window (offscreen, fake platform
// services):
//
//   crash_editor prepare BASE
//       imports the archive's outline list as a first start does.
//   crash_editor edit BASE LOG SEED
//       performs random catalogue edits until killed; "done N" goes to LOG
//       after edit N has returned.
//   crash_editor check BASE LOG SEED START
//       starts the window on BASE as the next start after a crash does,
//       replays the logged edits on a copy of START (BASE as it was before
//       the editor ran) and checks that nothing logged was lost; then shuts
//       the window down cleanly. Exit code 1 and the reasons on failure.
#include <fcntl.h>
#include <unistd.h>

#include <QApplication>
#include <QTest>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>

#include "app/main_window.h"
#include "base/files.h"
#include "catalogue/catalogue_rules.h"
#include "catalogue/tree_file.h"
#include "../shell/fake_services.h"
#include "crash_edits.h"
#include "shell/command_list.h"

namespace fs = std::filesystem;
using namespace lrv;
using lrv::testing::FakePlatform;

namespace {

// If start-up already asked to end, the window is never shown; otherwise this waits until it is
// exposed. The wait result is ignored.
std::unique_ptr<TfmLrvMain> OpenWindow(AppServices& services) {
  auto window = std::make_unique<TfmLrvMain>(services, QStringList{});
  if (!window->EndRequested()) {
    window->show();
    [[maybe_unused]] const bool exposed = QTest::qWaitForWindowExposed(window.get());
  }
  return window;
}

// Counts every failed check in this process; Check exits 0 only while it is zero.
int failures = 0;
void Fail(const std::string& what) {
  std::cerr << "FAILED: " << what << "\n";
  ++failures;
}

// The fixed tree.* names, daily tree_*.day copies and any *.tree file.
bool IsTreeFile(const fs::path& path) {
  const std::string name = path.filename().string();
  const std::string ext = path.extension().string();
  return name == "tree.info" || name == "tree.first" || name == "tree.last" || name == "tree.auto" ||
         (name.starts_with("tree_") && ext == ".day") || ext == ".tree";
}

// Only the top level of base is scanned, and every tree file found there must load.
void CheckTreeFilesLoad(const fs::path& base, const char* when) {
  for (const auto& entry : fs::directory_iterator(base))
    if (entry.is_regular_file() && IsTreeFile(entry.path()) && !ReadTreeFile(entry.path()).ok)
      Fail(std::string(when) + ": " + entry.path().filename().string() + " does not load");
}

// Errors go into error, so a data folder that is missing is skipped instead of throwing; any name
// WriterOfTempFile recognises counts as a leftover.
void CheckNoStaleTempFiles(const Dirs& dirs) {
  for (const fs::path& folder : dirs.DataFolders()) {
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error))
      if (WriterOfTempFile(entry.path().filename().string()))
        Fail("a temporary file was left: " + entry.path().string());
  }
}

void PrintMessages(const FakePrompter& prompter) {
  for (const Message& m : prompter.messages) std::cerr << "  box " << m.helpContext << ": " << m.text << "\n";
}

// ---- edit

int Edit(const fs::path& base, const fs::path& log, std::uint64_t seed) {
  FakePlatform s(base);
  auto window = OpenWindow(*s.services);
  // The log is appended with raw write and no user-space buffer, so each line reaches the kernel
  // before the next edit starts and survives a kill of this process.
  const int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
  // 3 marks the editor itself being unable to go on, kept apart from check failures (1) and bad
  // usage (2).
  if (fd < 0 || window->EndRequested()) return 3;
  auto append = [fd](const std::string& line) {
    const std::string text = line + "\n";
    if (::write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size())) std::exit(3);
  };
  // start is logged only after the window opened, so its absence tells Check the kill came during
  // start-up.
  append("start");
  crash::Random random(seed);
  CommandList& commands = window->commands();
  // Edits that need the window run its named commands; a command that does not run stops the
  // process with 3.
  crash::EditTarget target{window->catalogue(), window->journal(), s.prompter, s.services->dirs, s.disk,
                           [&](const char* name) {
                             if (commands.Execute(name)) return true;
                             std::cerr << "the command " << name << " did not run\n";
                             std::exit(3);
                           }};
  // Runs until killed. The done line is written only after the edit returned and pending events
  // ran, so every logged edit must survive while the next may be lost.
  for (int number = 1;; ++number) {
    const std::string what = crash::RandomEdit(target, random, number);
    QApplication::processEvents();
    append("done " + std::to_string(number) + " " + what);
    // Refusals are part of the edits; an error box is not.
    for (const Message& m : s.prompter.messages)
      if (m.kind == MessageKind::Error) {
        PrintMessages(s.prompter);
        return 3;
      }
    // Cleared after each edit, so the error scan sees only the boxes from the latest edit.
    s.prompter.Clear();
  }
}

// ---- check

struct Expected {
  // Catalogue content as crash::CatalogueLines gives it; compared whole against the recovered
  // window.
  std::vector<std::string> lines;
  // Note files as crash::NoteFiles gives them; Check turns them into a map keyed by the first
  // string.
  std::vector<std::pair<std::string, std::string>> notes;
};

// The states after edit `done` and after the one that may have been in flight.
std::vector<Expected> Replay(const fs::path& start, const fs::path& scratch, std::uint64_t seed, bool started,
                             int done) {
  // The replay starts from a fresh copy of START, so the same seed reproduces the editor's
  // sequence of random edits without a window.
  fs::remove_all(scratch);
  fs::copy(start, scratch, fs::copy_options::recursive);
  const Dirs dirs = Dirs::ForBaseDir(scratch);
  FakeDisk disk;
  FakePrompter prompter;
  Catalogue catalogue;
  UndoJournal journal(dirs, disk);
  std::vector<Expected> states;
  if (!LoadTree(catalogue, dirs.BaseFile("tree.info"))) {
    Fail("the start copy has no loadable tree.info");
    return states;
  }
  // The journal is reset and given a Startup entry before any edit is replayed.
  journal.Reset();
  journal.RecordJournalEntry(catalogue, JournalOp::Startup);
  RecountChildren(catalogue);
  auto keep = [&] { states.push_back({crash::CatalogueLines(catalogue), crash::NoteFiles(dirs)}); };
  // With done 0 the untouched start counts; if start was never logged, that is the only state
  // returned.
  if (done == 0) keep();
  if (!started) return states;
  crash::Random random(seed);
  crash::EditTarget target{catalogue, journal, prompter, dirs, disk, {}};
  // Runs edits 1 to done+1 and keeps states from done on: for done 3, edits 1 to 4 run and the
  // states after 3 and 4 are kept.
  for (int number = 1; number <= done + 1; ++number) {
    crash::RandomEdit(target, random, number);
    if (number >= done) keep();
  }
  return states;
}

void ReportDifference(const std::vector<std::string>& got, const std::vector<std::string>& want) {
  std::vector<std::string> missing, extra;
  // Both inputs must be sorted for set_difference.
  std::set_difference(want.begin(), want.end(), got.begin(), got.end(), std::back_inserter(missing));
  std::set_difference(got.begin(), got.end(), want.begin(), want.end(), std::back_inserter(extra));
  for (const auto& line : missing) std::cerr << "  missing: " << line << "\n";
  for (const auto& line : extra) std::cerr << "  extra:   " << line << "\n";
}

int Check(const fs::path& base, const fs::path& log, std::uint64_t seed, const fs::path& start) {
  bool started = false;
  int done = 0;
  {
    std::ifstream in(log);
    std::string line;
    // The last done line wins, so done is the latest edit known to have returned.
    while (std::getline(in, line)) {
      if (line == "start") started = true;
      else if (line.starts_with("done ")) done = std::stoi(line.substr(5));
    }
  }
  std::cout << "edits logged: " << done << (started ? "" : " (killed during start-up)") << "\n";
  CheckTreeFilesLoad(base, "after the kill");

  FakePlatform s(base);
  // Sampled before the window opens; when the killed run's marker is there, a box with help
  // context 24 is the one start-up box allowed.
  const bool wasRunning = fs::exists(base / "tmp.tmp");
  auto window = OpenWindow(*s.services);
  if (window->EndRequested()) Fail("the start-up asked to end the program");
  for (const Message& m : s.prompter.messages)
    if (!(wasRunning && m.helpContext == 24)) Fail("unexpected box at start-up");
  if (!s.prompter.messages.empty() && failures > 0) PrintMessages(s.prompter);
  CheckNoStaleTempFiles(s.services->dirs);

  // The replay folder sits beside base, and START must be the copy made before the editor ran.
  const auto states = Replay(start, base.parent_path() / "replay", seed, started, done);
  const auto got = crash::CatalogueLines(window->catalogue());
  const auto notes = crash::NoteFiles(s.services->dirs);
  bool matched = false;
  // With no states, the start copy failed to load and is already counted, so the comparison is
  // skipped.
  for (const Expected& state : states) matched = matched || state.lines == got;
  if (!matched && !states.empty()) {
    Fail("the recovered catalogue is neither the state after edit " + std::to_string(done) + " nor the next");
    ReportDifference(got, states.front().lines);
  }
  // Every note as the last logged edit left it, or as the one in flight did.
  using Notes = std::map<std::string, std::string>;
  const Notes now(notes.begin(), notes.end());
  std::vector<Notes> wanted;
  for (const Expected& state : states) wanted.emplace_back(state.notes.begin(), state.notes.end());
  // Names come from every wanted state and from the disk, so both a lost note and one that should
  // be gone fail; a missing note compares as an empty optional.
  std::set<std::string> names;
  for (const Notes& n : wanted)
    for (const auto& note : n) names.insert(note.first);
  for (const auto& note : now) names.insert(note.first);
  auto at = [](const Notes& n, const std::string& name) {
    auto it = n.find(name);
    return it == n.end() ? std::optional<std::string>() : it->second;
  };
  for (const std::string& name : names) {
    bool ok = false;
    // Each note is judged on its own, so it may match a different state than the catalogue did.
    for (const Notes& n : wanted) ok = ok || at(n, name) == at(now, name);
    if (!ok && !wanted.empty()) Fail("the note " + name + " is not as the logged edits left it");
  }

  const std::size_t before = s.prompter.messages.size();
  // Closing and destroying the window is the clean shutdown; any new box during it fails, and the
  // running marker must be gone afterwards.
  window->close();
  window.reset();
  if (s.prompter.messages.size() != before) {
    Fail("a box at shutdown");
    PrintMessages(s.prompter);
  }
  if (fs::exists(base / "tmp.tmp")) Fail("the running marker stayed after a clean shutdown");
  TreeReadResult saved = ReadTreeFile(base / "tree.info");
  if (!saved.ok) Fail("tree.info does not load after shutdown");
  // Recounted before comparing, so the saved tree.info must hold the same lines as the recovered
  // catalogue.
  RecountChildren(saved.catalogue);
  if (saved.ok && crash::CatalogueLines(saved.catalogue) != got) Fail("tree.info differs from the recovered catalogue");
  CheckTreeFilesLoad(base, "after shutdown");
  return failures == 0 ? 0 : 1;
}

// Constructing and closing the window once performs the first-start import; success is judged only
// by tree.info existing.
int Prepare(const fs::path& base) {
  FakePlatform s(base);
  auto window = std::make_unique<TfmLrvMain>(*s.services, QStringList{});
  window->close();
  return fs::exists(base / "tree.info") ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const std::vector<std::string> args(argv + 1, argv + argc);
  try {
    if (args.size() == 2 && args[0] == "prepare") return Prepare(args[1]);
    // std::stoull throws on a bad seed; the handler below reports it as a failure with exit code
    // 1.
    if (args.size() == 4 && args[0] == "edit") return Edit(args[1], args[2], std::stoull(args[3]));
    if (args.size() == 5 && args[0] == "check") return Check(args[1], args[2], std::stoull(args[3]), args[4]);
  } catch (const std::exception& e) {
    std::cerr << "FAILED: " << e.what() << "\n";
    return 1;
  }
  // Reached for any unknown mode or wrong argument count; exit code 2 keeps usage errors apart
  // from failures.
  std::cerr << "usage: crash_editor prepare BASE | edit BASE LOG SEED | check BASE LOG SEED START\n";
  return 2;
}
