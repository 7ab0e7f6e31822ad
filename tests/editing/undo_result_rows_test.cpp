// Undoing and redoing a marking with the result list filled:
// the result list shows the states the catalogue goes back to, whichever
// way the step is taken (command or history menu).
#include <QApplication>
#include <QMenu>
#include <QtTest>

#include "editing_windows_support.h"
#include "search/ui/search_commands.h"
#include "search/ui/search_list.h"

namespace lrv::testing {
namespace {

// The editing windows with the search's result list.
TestShellSetup RowsShell() {
  TestShellSetup setup = EditingShell();
  setup.installers.push_back(&InstallSearchCommands);
  return setup;
}

struct RowsWindow : EditingWindow {
  RowsWindow() : EditingWindow(RowsShell()) {}
  TSearchList* list() { return dynamic_cast<TSearchList*>(tlSearch(w())); }
  // The state the result list holds for the article of that title and the
  // one its control shows. (A restore replaces the catalogue's nodes, so
  // articles are known by title here.)
  std::pair<std::string, std::string> RowState(const std::string& title) {
    std::string held = "no row";
    for (const ResultRow& row : w().results().rows)
      if (row.Value(ColTitle) == title) held = row.Value(ColState);
    std::string shown = "no row";
    for (const CatalogueNode* r : list()->ShownRows().Roots())
      if (r->Title() == title) shown = r->Value(ColState);
    return {held, shown};
  }
  void TakeHistoryItem(const char* menuName) {
    auto* menu = w().findChild<QMenu*>(QString::fromLatin1(menuName));
    QVERIFY(menu != nullptr);
    emit menu->aboutToShow();
    QVERIFY(!menu->actions().isEmpty());
    menu->actions().first()->trigger();
  }
};

}  // namespace

class UndoResultRowsTest : public QObject {
  Q_OBJECT
 private slots:
  void undoAndRedoOfAMarkingShowInTheResultList_data() {
    QTest::addColumn<bool>("byHistoryMenu");
    QTest::newRow("commands") << false;
    QTest::newRow("history menus") << true;
  }
  void undoAndRedoOfAMarkingShowInTheResultList() {
    QFETCH(bool, byHistoryMenu);
    RowsWindow v;
    // Every article in the result list, then back on the tree.
    QVERIFY(v.w().commands().Execute("acPointer"));
    nbMain(v.w())->setCurrentWidget(pageMenu(v.w()));
    CatalogueNode* article = SubcategoryWith(v.c(), 1)->Children().front();
    const std::string title = article->Title();
    const std::string before = article->Value(ColState);
    QVERIFY(before != "1");
    QCOMPARE(v.RowState(title), std::make_pair(before, before));

    v.Select(article);
    QVERIFY(v.w().commands().Execute("acCheckFavorite"));
    QCOMPARE(v.RowState(title), std::make_pair(std::string("1"), std::string("1")));

    if (byHistoryMenu) v.TakeHistoryItem("pmTreeHistoryBack");
    else QVERIFY(v.w().commands().Execute("acTreeUndo"));
    QCOMPARE(v.RowState(title), std::make_pair(before, before));

    if (byHistoryMenu) v.TakeHistoryItem("pmTreeHistoryForward");
    else QVERIFY(v.w().commands().Execute("acTreeRedo"));
    QCOMPARE(v.RowState(title), std::make_pair(std::string("1"), std::string("1")));
    QVERIFY(v.f.prompter.messages.empty());
  }
};

}  // namespace lrv::testing

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  lrv::testing::UndoResultRowsTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "undo_result_rows_test.moc"
