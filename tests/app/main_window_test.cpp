// The main window's life: creation, first show and shutdown on a fake
// platform and a temporary archive.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QWebEngineView>
#include <QSignalSpy>
#include <QtTest>

#include "recording_providers.h"
#include "shell/command_list.h"
#include "app/main_window.h"
#include "app/menu_layout.h"
#include "window_parts.h"
#include "app_fixture.h"
#include "base/files.h"
#include "catalogue/catalogue_rules.h"
#include "catalogue/tree_file.h"
#include "catalogue/ui/catalogue_tree.h"
#include <cstdlib>
#include <set>
#include <string>

using namespace lrv;
using namespace lrv::testing;
using lrv::testing::AppFixture;
namespace fs = std::filesystem;

namespace {

bool HasMessage(const FakePrompter& prompter, int help) {
  for (const auto& m : prompter.messages)
    if (m.helpContext == help) return true;
  return false;
}

}  // namespace

class MainWindowTest : public QObject {
  Q_OBJECT
 private slots:
  void freshArchiveImportsClosesItselfSavesAndAsksForARelaunch() {
    AppFixture f;
    f.CopySampleArchive();
    {
      TfmLrvMain window(*f.services, {});
      QCOMPARE(window.windowTitle(), QStringLiteral("Lorvane 6 Pro"));
      QCOMPARE(window.objectName(), QStringLiteral("TfmLrvMain"));
      QVERIFY(window.catalogue().RootCount() >= 8);
      QVERIFY(pnCatsCount(window)->text().startsWith(QStringLiteral("Категорий: ")));
      window.show();
      QTRY_VERIFY(!window.isVisible());  // the import run closes at once
      QVERIFY(window.RelaunchRequested());
    }
    QVERIFY(fs::exists(f.Base() / "tree.info"));
    QVERIFY(!fs::exists(f.Base() / "tmp.tmp"));  // clean shutdown
    QVERIFY(!fs::exists(f.Base() / "temp"));
    QVERIFY(f.prompter.messages.empty());

    // The relaunched program loads the saved tree and writes the backups.
    TfmLrvMain again(*f.services, {});
    QVERIFY(again.catalogue().RootCount() >= 8);
    for (const char* backup : {"tree.first", "tree.last", "tree.auto", "tree_20261211.day"})
      QVERIFY2(fs::exists(f.Base() / backup), backup);
    QVERIFY(!again.RelaunchRequested());
  }

  void aCrashIsRecoveredFromTheAutosaveCopy() {
    AppFixture f;
    f.ImportSampleArchive();  // import and save tree.info
    // The previous run died after an edit: the marker stayed, tree.auto is newer.
    Catalogue edited;
    QVERIFY(LoadTree(edited, f.Base() / "tree.info"));
    edited.SetValue(edited.AddRoot(), ColTitle, "Recovered");
    SaveTree(edited, f.Base() / "tree.auto");
    WriteFileAtomic(f.Base() / "tmp.tmp", "");
    TfmLrvMain window(*f.services, {});
    QVERIFY(HasMessage(f.prompter, 24));
    bool found = false;
    for (auto* root : window.catalogue().Roots()) found = found || root->Title() == "Recovered";
    QVERIFY(found);
  }

  void aRemovableMediumWritesNothing() {
    AppFixture f;
    fs::create_directories(f.Base());
    f.disk.fixed = false;
    {
      TfmLrvMain window(*f.services, {});
      window.show();
      QVERIFY(QTest::qWaitForWindowExposed(&window));
      window.close();
    }
    QVERIFY(HasMessage(f.prompter, 26));  // no tree file and no outline list
    QVERIFY(HasMessage(f.prompter, 36));  // nothing saved at shutdown
    QVERIFY(fs::is_empty(f.Base()));
    QCOMPARE(f.registry.writeCount, 0);
  }

  // A catalogue that was never loaded (a plain file stands where a folder
  // must be made) is not saved over the tree file, and the marker stays.
  void aCatalogueNeverLoadedIsNeverSaved() {
    AppFixture f;
    f.ImportSampleArchive();
    const std::optional<std::string> before = ReadFile(f.Base() / "tree.info");
    QVERIFY(before && before->size() > 100);
    fs::remove_all(f.Base() / "notes");
    WriteFileAtomic(f.Base() / "notes", "a plain file where the notes folder belongs");
    {
      TfmLrvMain window(*f.services, {});
      window.show();
      QVERIFY(QTest::qWaitForWindowExposed(&window));
      window.close();
    }
    QVERIFY(!f.prompter.messages.empty());  // the folder could not be made
    QVERIFY(ReadFile(f.Base() / "tree.info") == before);
  }

  // An import that cannot be saved (a removable medium) must not start the
  // program again: the next start would import and relaunch for ever.
  void anImportNotSavedDoesNotRelaunch() {
    AppFixture f;
    f.CopySampleArchive();
    f.disk.fixed = false;
    TfmLrvMain window(*f.services, {});
    window.show();
    QTRY_VERIFY(!window.isVisible());
    QVERIFY(!window.RelaunchRequested());
    QVERIFY(!fs::exists(f.Base() / "tree.info"));
  }

  void freeSpaceWarnings() {
    struct Case { std::int64_t megabytes; int help; };
    for (const Case c : {Case{1, 28}, Case{2, 29}, Case{4, 29}, Case{5, 0}}) {
      AppFixture f;
      fs::create_directories(f.Base());
      f.disk.freeMegabytes = c.megabytes;
      f.prompter.defaultAnswer = Answer::Ok;
      TfmLrvMain window(*f.services, {});
      QCOMPARE(HasMessage(f.prompter, 28), c.help == 28);
      QCOMPARE(HasMessage(f.prompter, 29), c.help == 29);
    }
  }

  void aTreeFileArgumentIsLoadedFromBaseDirAfterConfirmation() {
    AppFixture f;
    f.CopySampleArchive();
    Catalogue small;
    small.SetValue(small.AddRoot(), ColTitle, "Only");
    SaveTree(small, f.Base() / "mine.tree");
    TfmLrvMain window(*f.services, {QStringLiteral("  /elsewhere/mine.tree ")});
    QCOMPARE(f.prompter.messages.front().helpContext, 25);
    QCOMPARE(f.prompter.messages.front().text,
             std::string("Вы действительно хотите загрузить список статей из файла\n\r\"/elsewhere/mine.tree\"?"));
    QCOMPARE(window.catalogue().RootCount(), 1);
    QCOMPARE(window.catalogue().Root(0)->Title(), std::string("Only"));
  }

  void capitalExtensionsAskNothing() {
    AppFixture f;
    f.CopySampleArchive();
    TfmLrvMain window(*f.services, {QStringLiteral("MINE.TREE")});
    QVERIFY(!HasMessage(f.prompter, 25));
  }

  void shutdownWithAFailingSaveKeepsTheMarkerAndStillCloses() {
    AppFixture f;
    f.ImportSampleArchive();
    TfmLrvMain window(*f.services, {});
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    f.prompter.messages.clear();
    // A folder where the tree file should be: the save fails.
    fs::remove(f.Base() / "tree.info");
    fs::create_directories(f.Base() / "tree.info" / "blocked");
    QVERIFY(window.close());
    QCOMPARE(f.prompter.messages.size(), size_t(1));  // reported once
    QCOMPARE(f.prompter.messages[0].kind, MessageKind::Error);
    QVERIFY(fs::exists(f.Base() / "tmp.tmp"));
    QVERIFY(fs::exists(f.Base() / "interface.ini"));  // the later steps still ran
    QVERIFY(fs::exists(f.Base() / "form.ini"));
  }

  // Every command the menus and toolbars name exists, or is one of those
  // still to come (the list shrinks as their windows land); a misspelt name
  // would otherwise leave its place empty without a word.
  void everyCommandOfTheLayoutExists() {
    static const std::set<std::string> kStillToCome = {};
    AppFixture f;
    f.ImportSampleArchive();
    TfmLrvMain window(*f.services, {});
    std::vector<const char*> names = CommandNames(NavigationToolbarLayout());
    for (const auto* layout : {&TreeContextMenuLayout(), &SearchContextMenuLayout()})
      for (const char* name : CommandNames(*layout)) names.push_back(name);
    for (const MenuSpec& menu : MainMenuLayout())
      for (const char* name : CommandNames(menu.items)) names.push_back(name);
    std::set<std::string> missing;
    for (const char* name : names)
      if (window.commands().Find(QString::fromLatin1(name)) == nullptr) missing.insert(name);
    QCOMPARE(missing, kStillToCome);
  }

  void keysOfTheWholeWindow() {
    AppFixture f;
    f.ImportSampleArchive();
    TfmLrvMain window(*f.services, {});
    RecordingBrowser browser(window);
    RecordingEditor editor(window);
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    tlMain(window)->setFocus();
    window.catalogue().SelectOnly(window.catalogue().Root(0));
    window.catalogue().SetFocused(window.catalogue().Root(0));
    QTest::keyClick(tlMain(window), Qt::Key_Return);
    QTest::keyClick(tlMain(window), Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClick(tlMain(window), Qt::Key_F2);
    QCOMPARE(browser.openedFromTree, 1);
    QCOMPARE(editor.renamed, 1);
    QTest::keyClick(tlMain(window), Qt::Key_F6, Qt::ControlModifier);
    QVERIFY(cbURLs(window)->hasFocus() || cbURLs(window)->lineEdit()->hasFocus());
  }

  // The edit menu's title box, shown once for a single node, must not stay
  // drawn over the other entries when the menu opens without it.
  void theEditMenuHidesItsTitleBoxWhenNotWanted() {
    SampleWindow s;
    auto* menu = s.w().findChild<QMenu*>(QStringLiteral("miEdit"));
    QVERIFY(menu);
    auto* box = menu->findChild<QLineEdit*>(QStringLiteral("edCaption"));
    QVERIFY(box);
    CatalogueNode* category = s.c().Root(0);
    for (const int selected : {1, 2, 1}) {
      s.c().SelectOnly(category);
      if (selected == 2) s.c().Select(s.c().Root(1));
      menu->popup(s.w().geometry().center());
      QVERIFY(QTest::qWaitForWindowExposed(menu));
      QCOMPARE(box->parentWidget()->isVisible(), selected == 1);
      menu->close();
    }
  }

  // The status text follows the pointer: a menu's hint goes when the menu
  // closes, a link's address when the pointer leaves the page.
  void statusHintsGoWithThePointer() {
    SampleWindow s;
    auto* menu = s.w().findChild<QMenu*>(QStringLiteral("miEdit"));
    QVERIFY(menu);
    menu->popup(s.w().geometry().center());
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    QAction* entry = nullptr;
    for (QAction* action : menu->actions())
      if (action->isVisible() && action->isEnabled() && !action->isSeparator() && !action->statusTip().isEmpty())
        entry = action;
    QVERIFY(entry);
    menu->setActiveAction(entry);
    QCOMPARE(pnStatusLarge(s.w())->text(), entry->statusTip());
    menu->close();
    QCOMPARE(pnStatusLarge(s.w())->text(), QString());

    auto* browser = s.w().findChild<QWebEngineView*>(QStringLiteral("WebBrowser"));
    QVERIFY(browser);
    emit browser->page()->linkHovered(QStringLiteral("https://example.org/article.html"));
    QCOMPARE(pnStatusLarge(s.w())->text(), QString());  // the pointer is elsewhere
    browser->setAttribute(Qt::WA_UnderMouse, true);
    emit browser->page()->linkHovered(QStringLiteral("https://example.org/article.html"));
    QCOMPARE(pnStatusLarge(s.w())->text(), QStringLiteral("https://example.org/article.html"));
    browser->setAttribute(Qt::WA_UnderMouse, false);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(browser, &leave);
    QCOMPARE(pnStatusLarge(s.w())->text(), QString());
  }

  // A subsystem keeping unsaved work (a note that cannot be saved) keeps the
  // window open.
  void aCloseCheckKeepsTheWindowOpen() {
    SampleWindow s;
    bool mayClose = false;
    int asked = 0;
    s.w().OnCloseRequest([&] {
      ++asked;
      return mayClose;
    });
    QVERIFY(!s.w().close());
    QVERIFY(s.w().isVisible());
    mayClose = true;
    QVERIFY(s.w().close());
    QCOMPARE(asked, 2);
  }

  // Each page of the left panel shows its own title strip only.
  void eachLeftPageShowsItsOwnTitle() {
    SampleWindow s;
    QWidget* treeTitle = Part<QWidget>(s.w(), "pnTreeTitle");
    QVERIFY(treeTitle);
    QVERIFY(treeTitle->isVisible());
    s.w().ShowLeftPage(LeftPage::Results, true);
    QVERIFY(!treeTitle->isVisible());
    s.w().ShowLeftPage(LeftPage::Tree, true);
    QVERIFY(treeTitle->isVisible());
  }

  void aCatalogueOfAHundredThousandArticlesOpensAndExpands() {
    AppFixture f;
    const std::string gen = "python3 '" + std::string(LRV_SOURCE_DIR) + "/scripts/gen_archive' '" +
                            f.Base().string() + "' --no-pages --articles 100000 --seed 1 >/dev/null";
    QCOMPARE(std::system(gen.c_str()), 0);
    TfmLrvMain window(*f.services, {});
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(pnArticlesCount(window)->text(), QStringLiteral("Статей в архиве: 100000"));
    QVERIFY(window.commands().Execute("acExpand"));
    QApplication::processEvents();
    for (auto* category : window.catalogue().Roots()) QVERIFY(category->Expanded());
    QVERIFY(tlMain(window)->isExpanded(tlMain(window)->model()->index(0, 0)));
    QVERIFY(window.commands().Execute("acCollapse"));
    QVERIFY(!window.catalogue().Root(0)->Expanded());
  }
};

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
