// The main window on a real full or read-only file system: an edit whose
// autosave fails and a shutdown whose saves fail are each reported once,
// the files on disk stay as they were, the running marker stays, and the
// next start recovers the last edit that reached the disk.
#include <QtTest>
#include <filesystem>
#include <map>
#include <memory>
#include <set>

#include "app/main_window.h"
#include "base/files.h"
#include "catalogue/tree_file.h"
#include "platform/fake/fake_clock.h"
#include "platform/fake/fake_disk.h"
#include "platform/fake/fake_help_viewer.h"
#include "platform/fake/fake_http_client.h"
#include "platform/fake/fake_prompter.h"
#include "platform/fake/fake_registry.h"
#include "platform/fake/fake_shell.h"
#include "platform/fake/fake_system_info.h"
#include "shell/command_list.h"
#include "tiny_disk.h"

using namespace lrv;
namespace fs = std::filesystem;

namespace {

// The sample archive, imported, on a tmpfs of its own.
struct TinyArchive {
  testing::TinyDisk disk{2048};
  FakePrompter prompter;
  FakeDisk fixedDisk;
  FakeRegistry registry;
  FakeShell shell;
  FakeSystemInfo systemInfo;
  FakeClock clock;
  FakeHttpClient http;
  FakeHelpViewer help;
  // The base folder lies inside the tmpfs root, so every file the window writes lands on the disk
  // the tests fill.
  AppServices services{Dirs::ForBaseDir(disk.Root() / "base"), prompter, fixedDisk, registry, shell, systemInfo,
                       clock, http, help};

  // Imports the sample through a window that opens and closes, and succeeds only when tree.info
  // then exists; with no tmpfs it returns false and the test skips.
  bool Ready() {
    if (!disk.Available()) return false;
    clock.now.date = {2026, 12, 11};
    fs::copy(fs::path(LRV_SOURCE_DIR) / "sample" / "base", Base(), fs::copy_options::recursive);
    TfmLrvMain importing(services, {});
    importing.close();
    // Drops the import's messages so each test counts only its own.
    prompter.Clear();
    return fs::exists(Base() / "tree.info");
  }
  fs::path Base() const { return services.dirs.baseDir; }
  std::unique_ptr<TfmLrvMain> Open() {
    auto window = std::make_unique<TfmLrvMain>(services, QStringList{});
    window->show();
    [[maybe_unused]] const bool exposed = QTest::qWaitForWindowExposed(window.get());
    return window;
  }
  std::map<fs::path, std::string> Files() const {
    std::map<fs::path, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(Base()))
      if (entry.is_regular_file()) files[entry.path()] = ReadFile(entry.path()).value_or("");
    return files;
  }
  std::string Texts() const {
    std::string texts;
    // One line per message, help context then text, for failure output.
    for (const Message& m : prompter.messages) texts += std::to_string(m.helpContext) + ": " + m.text + "\n";
    return texts;
  }
  int Errors() const {
    int n = 0;
    // Counts only Error messages.
    for (const Message& m : prompter.messages) n += m.kind == MessageKind::Error;
    return n;
  }
};

// Marks the first article as a favourite through the command list.
void MarkFirstArticle(TfmLrvMain& window) {
  Catalogue& c = window.catalogue();
  // Takes the first article of the first subcategory of the first category; all three levels must
  // exist.
  CatalogueNode* article = c.Root(0)->Child(0)->Child(0);
  c.SelectOnly(article);
  c.SetFocused(article);
  QVERIFY(window.commands().Execute("acCheckFavorite"));
}

std::string FirstArticleState(const fs::path& treeFile) {
  TreeReadResult read = ReadTreeFile(treeFile);
  // A file that does not load gives a marker instead of a state, so the comparison fails rather
  // than crashing.
  return read.ok ? read.catalogue.Root(0)->Child(0)->Child(0)->Value(ColState) : "<does not load>";
}

}  // namespace

class DiskWindowsTest : public QObject {
  Q_OBJECT
 private slots:
  void shutdownOnAFullDiskKeepsTheMarkerAndTheNextStartRecovers() {
    TinyArchive a;
    if (!a.Ready()) QSKIP(a.disk.Reason().c_str());
    auto window = a.Open();
    a.prompter.Clear();
    MarkFirstArticle(*window);
    QCOMPARE(a.Errors(), 0);
    const auto before = a.Files();
    // The disk fills after the edit, so only the shutdown saves meet the full disk.
    a.disk.Fill();

    window->close();
    window.reset();
    // Every failed shutdown save is gathered into this single error box.
    QCOMPARE(a.prompter.messages.size(), std::size_t{1});
    const Message& box = a.prompter.messages[0];
    QCOMPARE(box.kind, MessageKind::Error);
    QVERIFY(box.text.starts_with("Не все данные удалось сохранить при завершении работы:\n\r"));
    QVERIFY(box.text.ends_with("\n\rСписок статей будет восстановлен при следующем запуске."));
    // The running marker tmp.tmp must remain after the failed shutdown.
    QVERIFY(fs::exists(a.Base() / "tmp.tmp"));
    const auto after = a.Files();
    for (const auto& [path, bytes] : before)
      QVERIFY2(after.count(path) || path.parent_path().filename() == "temp", path.c_str());
    for (const auto& [path, bytes] : after) {
      // The filler files are what filled the disk, not something the window wrote.
      if (path.filename() == "filler" || path.filename() == "filler-tail") continue;
      QVERIFY2(before.count(path), path.c_str());
      // Apart from temp files, every file must keep its bytes.
      QVERIFY2(before.at(path) == bytes || path.parent_path().filename() == "temp", path.c_str());
    }

    // Room again: the next start takes the edit from "tree.auto".
    fs::remove(a.disk.Root() / "filler");
    fs::remove(a.disk.Root() / "filler-tail");
    a.prompter.Clear();
    window = a.Open();
    // The restart gives one message, and the article holds the state "1" that the earlier mark
    // set.
    QCOMPARE(a.prompter.messages.size(), std::size_t{1});
    QCOMPARE(a.prompter.messages[0].helpContext, 24);
    QCOMPARE(window->catalogue().Root(0)->Child(0)->Child(0)->Value(ColState), std::string("1"));
    window->close();
  }

  void anEditOnAFullDiskIsReportedOnceAndKeepsTheAutosave() {
    TinyArchive a;
    if (!a.Ready()) QSKIP(a.disk.Reason().c_str());
    auto window = a.Open();
    a.prompter.Clear();
    // Records tree.auto's state before the disk fills, so the failed autosave can be shown to
    // leave it unchanged.
    const std::string autoState = FirstArticleState(a.Base() / "tree.auto");
    a.disk.Fill();
    MarkFirstArticle(*window);
    QCOMPARE(a.prompter.messages.size(), std::size_t{1});
    QCOMPARE(a.Errors(), 1);
    QCOMPARE(FirstArticleState(a.Base() / "tree.auto"), autoState);
    window->close();
  }

  void aStartOnAFullDiskLoadsTheCatalogueAndReportsOnce() {
    TinyArchive a;
    if (!a.Ready()) QSKIP(a.disk.Reason().c_str());
    // Keeps tree.info's bytes to show that neither the start nor the shutdown rewrites it on the
    // full disk.
    const auto tree = ReadFile(a.Base() / "tree.info");
    a.disk.Fill();
    auto window = a.Open();
    // The start-up backups and the first show's layout copy fail apart:
    // each once, nothing twice.
    std::set<std::string> texts;
    for (const Message& m : a.prompter.messages) texts.insert(m.text);
    // At least one error, every message an error, and no text repeated.
    QVERIFY2(a.Errors() >= 1 && a.Errors() == static_cast<int>(a.prompter.messages.size()) &&
                 texts.size() == a.prompter.messages.size(),
             a.Texts().c_str());
    QVERIFY(!window->catalogue().Empty());
    // Start-up messages are cleared so the shutdown is judged on its own.
    a.prompter.Clear();
    window->close();
    window.reset();
    QVERIFY2(a.Errors() == 1 && a.prompter.messages.size() == 1, a.Texts().c_str());
    QVERIFY(ReadFile(a.Base() / "tree.info") == tree);
  }

  void shutdownOnAReadOnlyDiskIsReportedOnce() {
    TinyArchive a;
    if (!a.Ready()) QSKIP(a.disk.Reason().c_str());
    auto window = a.Open();
    MarkFirstArticle(*window);
    a.prompter.Clear();
    const auto before = a.Files();
    // Remounts after the edit and the snapshot, so only the shutdown meets the read-only disk.
    QVERIFY(a.disk.RemountReadOnly());
    window->close();
    window.reset();
    // The undo snapshots that cannot be removed are part of the one report.
    QVERIFY2(a.prompter.messages.size() == 1, a.Texts().c_str());
    QCOMPARE(a.Errors(), 1);
    QVERIFY(fs::exists(a.Base() / "tmp.tmp"));
    // Nothing on disk changed, the temp folder included.
    QVERIFY(a.Files() == before);
    QVERIFY(ReadTreeFile(a.Base() / "tree.info").ok);
    // tree.auto already held the mark from the edit made before the remount.
    QCOMPARE(FirstArticleState(a.Base() / "tree.auto"), std::string("1"));
  }
};

QTEST_MAIN(DiskWindowsTest)
#include "disk_windows_test.moc"
