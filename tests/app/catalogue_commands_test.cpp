// The catalogue commands of the main window and the restore window, on a
// fake platform and a temporary archive.
#include <QApplication>
#include <QFileDialog>
#include <QSplitter>
#include <algorithm>
#include <QTimer>
#include <QtTest>

#include "recording_providers.h"
#include "shell/command_list.h"
#include "app/main_window.h"
#include "window_parts.h"
#include "when_modal.h"
#include "shell/dialog_support.h"
#include "editing/article_dialog.h"
#include "app_fixture.h"
#include "base/files.h"
#include "catalogue/tree_file.h"
#include "catalogue/ui/restore_tree_window.h"

using namespace lrv;
using namespace lrv::testing;
using lrv::testing::AppFixture;
namespace fs = std::filesystem;

namespace {

// Counts the recorded messages that carry the given help context, so a test can require a message
// exactly once and not just at all.
int CountHelp(const FakePrompter& prompter, int help) {
  int n = 0;
  for (const auto& m : prompter.messages) n += m.helpContext == help;
  return n;
}

// A catalogue with one root whose title column holds `title`; once saved as a backup, it is easy
// to recognise after a load.
Catalogue OneCategory(const char* title) {
  Catalogue c;
  c.SetValue(c.AddRoot(), ColTitle, title);
  return c;
}

// Runs `act` on the restore window as soon as it is shown modally.
void WhenRestoreWindowOpens(std::function<void(TfmRestoreTree&)> act) {
  // A zero-delay timer runs on the next turn of the event loop, which is the restore window's own
  // modal loop. The test can therefore drive the window while TfmLrvMain's constructor is still
  // waiting on it.
  QTimer::singleShot(0, [act] {
    auto* window = qobject_cast<TfmRestoreTree*>(QApplication::activeModalWidget());
    // Inside the lambda, QVERIFY only returns from the lambda, but the failure is still recorded
    // against the test.
    QVERIFY(window);
    act(*window);
  });
}

// An archive whose tree file is damaged and which has two backups.
void DamagedArchiveWithBackups(AppFixture& f) {
  fs::create_directories(f.Base());
  // These bytes only need to fail as a tree file. The two backups written next give the restore
  // window its two entries.
  WriteFileAtomic(f.Base() / "tree.info", "\xFF\xFF\xFF\xFF\x05\x00\x00\x00garbage");
  SaveTree(OneCategory("First"), f.Base() / "tree.first");
  SaveTree(OneCategory("Auto"), f.Base() / "tree.auto");
}

}  // namespace

class CatalogueCommandsTest : public QObject {
  Q_OBJECT
 private slots:
  void restoreWindowRestoresAndContinues() {
    AppFixture f;
    DamagedArchiveWithBackups(f);
    WhenRestoreWindowOpens([](TfmRestoreTree& w) {
      QCOMPARE(w.windowTitle(), QStringLiteral("Восстановление дерева статей"));
      // Index 0 is the first-run copy and index 1 the autosave copy, so restoring index 1 loads
      // the root titled "Auto".
      QCOMPARE(w.cbCopies->count(), 2);
      QCOMPARE(w.cbCopies->currentIndex(), 0);
      w.cbCopies->setCurrentIndex(1);  // "Копия автосохранения"
      w.btRestore->click();
      w.btOk->click();
    });
    TfmLrvMain window(*f.services, {});
    // After a restore and OK, the program carries on instead of ending.
    QVERIFY(!window.EndRequested());
    QCOMPARE(window.catalogue().RootCount(), 1);
    QCOMPARE(window.catalogue().Root(0)->Title(), std::string("Auto"));
    QCOMPARE(CountHelp(f.prompter, 77), 1);
  }

  void restoreWindowCancelEndsTheProgramWithoutSaving() {
    AppFixture f;
    DamagedArchiveWithBackups(f);
    const auto damaged = ReadFile(f.Base() / "tree.info");
    WhenRestoreWindowOpens([](TfmRestoreTree& w) { w.btCancel->click(); });
    {
      TfmLrvMain window(*f.services, {});
      QVERIFY(window.EndRequested());
    }
    // Cancel saves nothing: the damaged tree file stays byte for byte and no form.ini is written.
    QCOMPARE(ReadFile(f.Base() / "tree.info"), damaged);
    QVERIFY(fs::exists(f.Base() / "tmp.tmp"));  // the marker stays
    QVERIFY(!fs::exists(f.Base() / "form.ini"));
  }

  void restoreWindowOkWithoutRestoringAsksFirst() {
    AppFixture f;
    DamagedArchiveWithBackups(f);
    // Replies are used in the order the questions come, one per question.
    f.prompter.Reply(Answer::Cancel).Reply(Answer::Ok);  // help 75: first no, then yes
    WhenRestoreWindowOpens([](TfmRestoreTree& w) {
      w.btOk->click();
      QVERIFY(w.isVisible());  // Cancel on the question keeps the window
      // The second question gets Ok, so this click closes the window and the catalogue stays
      // empty, since nothing was restored.
      w.btOk->click();
    });
    TfmLrvMain window(*f.services, {});
    QVERIFY(!window.EndRequested());
    QCOMPARE(CountHelp(f.prompter, 75), 2);
    QVERIFY(window.catalogue().Empty());
  }

  void loadSaveAndClearByCommand() {
    AppFixture f;
    f.ImportSampleArchive();
    TfmLrvMain window(*f.services, {});
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Clearing the start's messages makes the counts below see only what the commands report.
    f.prompter.messages.clear();

    // A backup outside BaseDir is refused.
    window.SaveTreeDialog = [&] { return f.temp.path() + QStringLiteral("/outside.tree"); };
    QVERIFY(window.commands().Execute("acTreeSave"));
    QCOMPARE(CountHelp(f.prompter, 39), 1);
    // The refused path gets no file.
    QVERIFY(!fs::exists(fs::path(f.temp.path().toStdString()) / "outside.tree"));
    // Inside BaseDir it is written.
    window.SaveTreeDialog = [&] { return QString::fromStdString((f.Base() / "mine.tree").string()); };
    QVERIFY(window.commands().Execute("acTreeSave"));
    QVERIFY(fs::exists(f.Base() / "mine.tree"));

    // The one-root tree replaces the sample catalogue, and the count label follows at once.
    SaveTree(OneCategory("Loaded"), f.Base() / "small.tree");
    window.OpenTreeDialog = [&] { return QString::fromStdString((f.Base() / "small.tree").string()); };
    QVERIFY(window.commands().Execute("acTreeLoad"));
    QCOMPARE(window.catalogue().RootCount(), 1);
    QCOMPARE(pnCatsCount(window)->text(), QStringLiteral("Категорий: 1"));

    f.prompter.Reply(Answer::Ok).Reply(Answer::Cancel);  // clear: yes; notes: keep
    QVERIFY(window.commands().Execute("acTreeClear"));
    QVERIFY(window.catalogue().Empty());
    QCOMPARE(pnCatsCount(window)->text(), QStringLiteral("Категорий: 0"));
    QVERIFY(fs::exists(f.Base() / "notes"));
    QVERIFY(!window.commands().Execute("acTreeClear"));  // nothing left to clear: disabled
  }

  // Both dialogs open in BaseDir, where every backup must be; the load
  // dialog shows every kind of tree file at first.
  void treeFileDialogsStartInBaseDirWithEveryTreeFile() {
    AppFixture f;
    f.ImportSampleArchive();
    TfmLrvMain window(*f.services, {});
    const QString base = QDir(QString::fromStdString(f.Base().string())).absolutePath();
    // Each command's dialog is caught as it opens; its folder and first name filter are read, and
    // it is rejected, so the command ends without a file.
    for (const char* command : {"acTreeLoad", "acTreeSave"}) {
      QString folder, filter;
      WhenModal<QFileDialog>([&](QFileDialog& dialog) {
        folder = dialog.directory().absolutePath();
        filter = dialog.nameFilters().value(0);
        dialog.reject();
      });
      QVERIFY(window.commands().Execute(command));
      QCOMPARE(folder, base);
      QCOMPARE(filter, QString(command) == "acTreeLoad"
                           ? QStringLiteral("Все копии дерева (*.tree *.day *.auto *.first *.last *.info)")
                           : QStringLiteral("Резервные копии дерева (*.tree)"));
    }
    // Rejecting the save dialog writes nothing, not even a file named by the extension alone.
    QVERIFY(!fs::exists(f.Base() / ".tree"));
  }

  // Qt's dialogs read patterns separated by spaces; "*.*" would hide files
  // without an extension.
  void fileFiltersBecomeQtFilters() {
    QCOMPARE(FileDialogFilter(kArticleFileFilter),
             QStringLiteral("WEB-документы (*.html *.htm *.shtml *.shtm *.xml *.mht);;Все файлы (*)"));
    // Patterns are split on ';' and trimmed, and empty ones are dropped. A trailing description
    // with no pattern, "Лишнее" here, is left out entirely.
    QCOMPARE(FileDialogFilter("Один|*.a|Без описания маски|*.b; *.c ;|Лишнее"),
             QStringLiteral("Один (*.a);;Без описания маски (*.b *.c)"));
  }

  void droppedFiles() {
    AppFixture f;
    f.ImportSampleArchive();
    TfmLrvMain window(*f.services, {});
    f.prompter.messages.clear();
    SaveTree(OneCategory("Dropped"), f.Base() / "CAPS.TREE");
    window.DropFiles({f.Base() / "CAPS.TREE"});
    QCOMPARE(window.catalogue().RootCount(), 1);  // capitals load too
    // Dropping two tree files at once is reported under help 53, a file that is not a tree under
    // 52, and a page outside the archive under 51.
    window.DropFiles({f.Base() / "a.tree", f.Base() / "b.tree"});
    QCOMPARE(CountHelp(f.prompter, 53), 1);
    window.DropFiles({f.Base() / "css.css"});
    QCOMPARE(CountHelp(f.prompter, 52), 1);
    window.DropFiles({fs::path("/elsewhere/page.html")});
    QCOMPARE(CountHelp(f.prompter, 51), 1);
    RecordingEditor editor(window);
    window.DropFiles({f.Base() / "binary_search.html"});
    // A page inside the archive goes to the editor under its name relative to the archive folder.
    QCOMPARE(editor.dropped, std::vector<std::string>{"binary_search.html"});
  }

  void sortCommandsOrderTheSampleCatalogue() {
    AppFixture f;
    f.ImportSampleArchive();
    TfmLrvMain window(*f.services, {});
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto titles = [&] {
      std::vector<std::string> t;
      for (auto* root : window.catalogue().Roots()) t.push_back(root->Title());
      return t;
    };
    QVERIFY(window.commands().Execute("acSortName"));
    auto ascending = titles();
    // Comparing as unsigned char sorts bytes above 127 after ASCII rather than as negative values,
    // matching a plain byte order.
    QVERIFY(std::is_sorted(ascending.begin(), ascending.end(), [](const std::string& a, const std::string& b) {
      return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                          [](char x, char y) { return static_cast<unsigned char>(x) < static_cast<unsigned char>(y); });
    }));
    // Applied after the name sort, acSortOrder reverses it and marks the title column as
    // descending.
    QVERIFY(window.commands().Execute("acSortOrder"));
    auto descending = titles();
    std::reverse(descending.begin(), descending.end());
    QCOMPARE(descending, ascending);
    QCOMPARE(window.catalogue().GetSortMark(ColTitle), SortMark::Descending);

    // By count: every subcategory list runs from the fewest articles up.
    QVERIFY(window.commands().Execute("acSortCount"));
    // Sorting by count clears the title column's mark.
    QCOMPARE(window.catalogue().GetSortMark(ColTitle), SortMark::None);
    for (auto* category : window.catalogue().Roots()) {
      // Starting at -1 lets the first subcategory pass whatever its count.
      int previous = -1;
      for (auto* sub : category->Children()) {
        QVERIFY(sub->ChildCount() >= previous);
        previous = sub->ChildCount();
      }
    }
    // The tree must be in view for the sort commands.
    Splitter(window)->setSizes({18, 800});
    // processEvents lets the splitter apply the new sizes before the panel's width is read.
    QApplication::processEvents();
    QCOMPARE(pnLeft(window)->width(), 18);
    QVERIFY(!window.commands().Execute("acSortName"));
    // At that width, both the sort commands and acTreeList report that they did not run.
    QVERIFY(!window.commands().Execute("acTreeList"));  // exactly 18 px: neither hidden nor in view
  }
};

// QTEST_MAIN provides a main that creates the QApplication and runs every private slot as a test.
QTEST_MAIN(CatalogueCommandsTest)
#include "catalogue_commands_test.moc"
