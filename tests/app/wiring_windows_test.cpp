// The main window with every subsystem installed: what the window itself
// wires to the subsystems (menus and toolbars from the layout, the title
// strip's button, window-wide keys) and what it keeps for them between
// runs. The subsystems' own windows are tested on the test shell.
#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QSplitter>
#include <QToolButton>
#include <QtTest>
#include <memory>

#include "../search/when_search_opens.h"
#include "../shell/one_renderer.h"
#include "app/main_window.h"
#include "app_fixture.h"
#include "base/paths.h"
#include "platform/qt/qt_text.h"
#include "shell/command_list.h"
#include "viewer/ui/browser_host.h"
#include "viewer/ui/note_panel.h"
#include "window_parts.h"

namespace lrv::testing {
namespace {

constexpr int kLoadTimeout = 20000;

// The sample window with the viewer's parts at hand, for the runs that
// close it and start a new one on the same archive.
struct RestartedWindow : SampleWindow {
  viewer::BrowserHost& host() { return *viewer::BrowserHostOf(*window); }
  const viewer::BrowserHistory& history() { return host().Viewer().History(); }
  bool WaitForBlankStart() {
    return QTest::qWaitFor([this] { return history().LastCompletedAddress() == "about:blank"; }, kLoadTimeout);
  }
  // The next run on the same archive.
  void Restart() {
    window->close();
    window = std::make_unique<TfmLrvMain>(*f.services, QStringList{});
    window->show();
  }
  // The first article with a file, opened from the tree; its address.
  std::string OpenFirstArticle() {
    for (CatalogueNode* category : c().Roots())
      for (CatalogueNode* sub : category->Children())
        for (CatalogueNode* article : sub->Children()) {
          const auto file = StoredNameToPath(f.services->dirs.baseDir, article->Value(ColFileName));
          if (!std::filesystem::is_regular_file(file)) continue;
          c().SelectOnly(article);
          c().SetFocused(article);
          tlMain(w())->setFocus();
          QTest::keyClick(tlMain(w()), Qt::Key_Return);
          const QString title = QStringLiteral("Lorvane 6 Pro - ") + FromAnsi(article->Title());
          if (!QTest::qWaitFor([&] { return w().windowTitle() == title; }, kLoadTimeout)) return {};
          return PathToAnsi(file);
        }
    return {};
  }
};

}  // namespace

class WiringWindowsTest : public QObject {
  Q_OBJECT
 private slots:
  void theLayoutPlacesTheSubsystemsCommands() {
    SampleWindow s;
    CommandList& c = s.w().commands();
    auto menu = [&](const char* name) { return s.w().menuBar()->findChild<QMenu*>(QString::fromLatin1(name)); };
    // "Найти подкатегорию" sits in the search menu after the two choosers.
    QVERIFY(menu("miSelect")->actions().contains(c["acFindSubCat"]));
    QVERIFY(menu("miEdit")->actions().contains(c["acTreeUndo"]));
    // The browser menu and the navigation toolbar show the browser's commands.
    QVERIFY(tbNavigation(s.w())->actions().contains(c["acBack"]));
    QVERIFY(tbNavigation(s.w())->actions().contains(c["acRefresh"]));
  }

  void theTreePagesButtonLeadsToTheResults() {
    SampleWindow s;
    auto resultPageShown = [&] { return nbMain(s.w())->currentWidget() == pageSearch(s.w()); };
    QVERIFY(!resultPageShown());
    s.w().findChild<QToolButton*>(QStringLiteral("sbGoToFounded"))->click();
    QVERIFY(resultPageShown());
    // And the page's back button to the tree.
    pageSearch(s.w())->findChild<QToolButton*>(QStringLiteral("sbBack"))->click();
    QVERIFY(!resultPageShown());
  }

  void shiftF3PreselectsSelectedCategories() {
    SampleWindow t;
    QVERIFY(t.c().RootCount() >= 3);
    CatalogueNode* first = t.c().Root(0);
    CatalogueNode* third = t.c().Root(2);
    t.c().SelectOnly(first);
    t.c().Select(third);
    QApplication::processEvents();
    auto checkedTitles = [](const TfmSearch& form) {
      std::vector<std::string> titles;
      for (int i = 0; i < form.clbCats->count(); ++i)
        if (form.clbCats->item(i)->checkState() == Qt::Checked) titles.push_back(AnsiOfTyped(form.clbCats->item(i)->text()));
      return titles;
    };
    std::vector<std::string> seen;
    t.w().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&t.w()));
    WhenSearchOpens([&](TfmSearch& form) { seen = checkedTitles(form); });
    QTest::keyClick(&t.w(), Qt::Key_F3, Qt::ShiftModifier);
    QCOMPARE(seen, (std::vector<std::string>{first->Title(), third->Title()}));
    // Without Shift: every category.
    QTest::keyRelease(&t.w(), Qt::Key_Shift, Qt::NoModifier);
    QCOMPARE(QGuiApplication::keyboardModifiers(), Qt::NoModifier);
    seen.clear();
    WhenSearchOpens([&](TfmSearch& form) { seen = checkedTitles(form); });
    QVERIFY(t.w().commands().Execute("acSearch"));
    QCOMPARE(static_cast<int>(seen.size()), t.c().RootCount());
    // A subcategory first among the selected: every category too.
    t.c().SelectOnly(first->Child(0));
    QApplication::processEvents();
    seen.clear();
    t.w().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&t.w()));
    WhenSearchOpens([&](TfmSearch& form) { seen = checkedTitles(form); });
    QTest::keyClick(&t.w(), Qt::Key_F3, Qt::ShiftModifier);
    QCOMPARE(static_cast<int>(seen.size()), t.c().RootCount());
  }

  void theAddressListAndTheLastPageAreKeptBetweenRuns() {
    RestartedWindow v;
    QVERIFY(v.WaitForBlankStart());
    const std::string address = v.OpenFirstArticle();
    QVERIFY(!address.empty());
    const auto list = v.history().AddressList();
    QCOMPARE(list.size(), std::size_t{2});
    const QString title = v.w().windowTitle();
    v.Restart();
    // The page shown last opens again.
    QVERIFY(QTest::qWaitFor([&] { return v.history().LastCompletedAddress() == address; }, kLoadTimeout));
    QCOMPARE(v.w().windowTitle(), title);
    // The list as it was, with that page at its top.
    auto now = v.history().AddressList();
    QVERIFY(now.size() >= list.size());
    for (const std::string& address : list)
      QVERIFY2(std::find(now.begin(), now.end(), address) != now.end(), address.c_str());
    QCOMPARE(cbURLs(v.w())->count(), static_cast<int>(now.size()));
  }

  void theNotePanelsPinAndHeightSurviveARestart() {
    RestartedWindow v;
    auto notes = [&]() -> viewer::NotePanelHost& { return *viewer::NotePanelHostOf(v.w()); };
    QVERIFY(v.WaitForBlankStart());
    QAction* lock = v.w().commands()["acNoteLockPanel"];
    QVERIFY(lock->isCheckable());
    QVERIFY(v.w().commands().Execute("acNoteLockPanel"));
    QVERIFY(lock->isChecked());
    QVERIFY(notes().Rules().Pinned());
    // The user drags the splitter up to make the panel taller.
    QSplitter* splitter = v.host().NoteSplitter();
    QSplitterHandle* handle = splitter->handle(1);
    const int before = notes().Panel()->height();
    QTest::mousePress(handle, Qt::LeftButton, {}, QPoint(10, 1));
    QTest::mouseMove(handle, QPoint(10, -120));
    QTest::mouseRelease(handle, Qt::LeftButton, {}, QPoint(10, -120));
    QTRY_VERIFY(notes().Panel()->height() > before + 50);
    const int dragged = notes().Panel()->height();
    QCOMPARE(notes().Rules().Height(), dragged);

    v.Restart();
    QVERIFY(v.WaitForBlankStart());
    QVERIFY(v.w().commands()["acNoteLockPanel"]->isChecked());
    QCOMPARE(notes().Panel()->height(), dragged);  // pinned: the first show keeps it

    // Unpinned at the next close: the start collapses the panel and keeps
    // the height for the next note.
    QVERIFY(v.w().commands().Execute("acNoteLockPanel"));
    v.Restart();
    QVERIFY(v.WaitForBlankStart());
    QVERIFY(!v.w().commands()["acNoteLockPanel"]->isChecked());
    QCOMPARE(notes().Panel()->height(), viewer::kCollapsedNoteHeight);
    QCOMPARE(notes().Rules().RememberedHeight(), dragged);
  }
};

}  // namespace lrv::testing

int main(int argc, char** argv) {
  lrv::testing::UseOneRenderer();
  QApplication app(argc, argv);
  app.setAttribute(Qt::AA_Use96Dpi, true);
  const auto renderer = lrv::testing::KeepRendererAlive();
  lrv::testing::WiringWindowsTest test;
  return QTest::qExec(&test, argc, argv);
}
#include "wiring_windows_test.moc"
