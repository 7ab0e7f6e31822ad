// The tree control in a real (offscreen) window: pictures, sorting,
// selection among siblings, keys and mouse, and the catalogue's view state
// in step with the control both ways.

#include <QElapsedTimer>
#include <QHeaderView>
#include <QMimeData>
#include <QSignalSpy>
#include <QToolTip>
#include <QtTest>
#include <memory>

#include "catalogue/catalogue_rules.h"
#include "catalogue/ui/catalogue_model.h"
#include "catalogue/ui/catalogue_tree.h"
#include "catalogue/ui/tree_images.h"
#include "tree_test_support.h"

using namespace lrv;
using lrv::test::A;
using lrv::test::AddNode;
using lrv::test::SmallCatalogue;

namespace {

// Returns the TreeImages index of the picture the model draws for the node, or -1 when none of the
// kCount pictures matches. Tests compare it with the node's stored ImageIndex to see that what is
// drawn and what is stored agree.
int Shown(const TCatalogueTree& tree, const CatalogueNode* node) {
  const CatalogueModel& model = *tree.Model();
  // Copies of a QPixmap share their cache key, so equal keys mean the decoration is one of the
  // image list's own pixmaps.
  const qint64 key = model.data(model.IndexFromNode(node), Qt::DecorationRole).value<QPixmap>().cacheKey();
  for (int i = 0; i < TreeImages::kCount; ++i)
    if (model.Images().Pixmap(i).cacheKey() == key) return i;
  return -1;
}

// Reads the title column of the rows under parent in the order the view shows them, so sort
// results can be compared as one list. A null parent gives the top-level rows, as
// sortsCountsAsNumbers uses it.
QStringList Titles(const TCatalogueTree& tree, const CatalogueNode* parent) {
  QStringList titles;
  const QModelIndex p = tree.IndexFromNode(parent);
  for (int row = 0; row < tree.model()->rowCount(p); ++row) titles << tree.model()->index(row, 0, p).data().toString();
  return titles;
}

// Scrolls first because a row outside the viewport has a visual rectangle off screen, and mouse
// events sent there would miss the node.
QPoint CentreOf(TCatalogueTree& tree, const CatalogueNode* node) {
  tree.scrollTo(tree.IndexFromNode(node));
  return tree.visualRect(tree.IndexFromNode(node)).center();
}

// Middle of a header section in header-viewport coordinates. sectionViewportPosition already
// includes horizontal scrolling, and half the header height keeps the point inside the section.
QPoint HeaderPoint(TCatalogueTree& tree, int column) {
  QHeaderView* h = tree.header();
  return QPoint(h->sectionViewportPosition(column) + h->sectionSize(column) / 2, h->height() / 2);
}

// Clicks the node's centre on the viewport, which is where the view takes mouse input. Ctrl and
// Shift in modifiers drive the extended selection.
void Click(TCatalogueTree& tree, const CatalogueNode* node, Qt::KeyboardModifiers modifiers = {}) {
  QTest::mouseClick(tree.viewport(), Qt::LeftButton, modifiers, CentreOf(tree, node));
}

// Sends a button-less MouseMove straight to the viewport, so hot tracking and the cursor shape
// update without moving a real pointer.
void MoveMouse(TCatalogueTree& tree, const QPoint& pos) {
  QMouseEvent move(QEvent::MouseMove, pos, tree.viewport()->mapToGlobal(pos), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
  QApplication::sendEvent(tree.viewport(), &move);
}

// Nodes behind the view's selected rows, one per row because of SelectRows. Used to compare the
// control's selection with the catalogue's.
QList<const CatalogueNode*> ShownSelection(const TCatalogueTree& tree) {
  QList<const CatalogueNode*> nodes;
  for (const QModelIndex& i : tree.selectionModel()->selectedRows()) nodes << tree.NodeFromIndex(i);
  return nodes;
}

// The tree with its small catalogue, shown and with every node expanded.
struct ShownTree {
  // Declared before tree, so it is constructed first and destroyed last. The tree works against
  // s.c until the tree itself is gone.
  SmallCatalogue s;
  std::unique_ptr<TCatalogueTree> tree;
  // With expandAll false the catalogue's starting expansion stays, for tests that follow expansion
  // step by step.
  explicit ShownTree(bool expandAll = true) {
    tree = std::make_unique<TCatalogueTree>(s.c);
    tree->resize(320, 400);
    tree->show();
    // Stops the whole run, because the geometry-based clicks in every test mean nothing without an
    // exposed window.
    if (!QTest::qWaitForWindowExposed(tree.get())) qFatal("the tree window was not shown");
    s.c.SetFocused(nullptr);  // the control focuses the first row when it gets the keyboard
    if (expandAll) tree->SetAllExpanded(true);
  }
};

}  // namespace

class CatalogueTreeTest : public QObject {
  Q_OBJECT
 private slots:
  // Checks the columns, sizes, modes and colours the main tree sets up on construction, without
  // showing it.
  void showsTitleAndCountColumnsOnly() {
    SmallCatalogue s;
    TCatalogueTree tree(s.c);
    QCOMPARE(tree.objectName(), QStringLiteral("tlMain"));
    QVERIFY(!tree.isColumnHidden(ColTitle));
    QVERIFY(!tree.isColumnHidden(ColCount));
    // Every column from ColFileName up to kColumnCount is hidden, leaving only ColTitle and
    // ColCount visible.
    for (int column = ColFileName; column < kColumnCount; ++column) QVERIFY(tree.isColumnHidden(column));
    QCOMPARE(tree.header()->sectionSize(ColCount), 12);
    QCOMPARE(tree.header()->sectionResizeMode(ColTitle), QHeaderView::Stretch);
    QCOMPARE(tree.selectionBehavior(), QAbstractItemView::SelectRows);
    QCOMPARE(tree.selectionMode(), QAbstractItemView::ExtendedSelection);
    QCOMPARE(tree.editTriggers(), QAbstractItemView::NoEditTriggers);
    // Selected rows: window background, lightened highlight text, also unfocused.
    const QColor base = QApplication::palette(&tree).color(QPalette::Active, QPalette::Base);
    // Both the Active and Inactive groups are checked, so selected rows look the same when the
    // tree loses focus.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
      QCOMPARE(tree.palette().color(group, QPalette::Highlight), base);
      QCOMPARE(tree.palette().color(group, QPalette::HighlightedText), test::LightenedHighlight(&tree));
    }
    // Title ascending is the starting sort that the later sorting tests build on.
    QCOMPARE(tree.header()->sortIndicatorSection(), int(ColTitle));
    QCOMPARE(tree.header()->sortIndicatorOrder(), Qt::AscendingOrder);
  }

  // Starts collapsed, so each expand, collapse and click can be seen changing both the drawn
  // picture and the stored ImageIndex.
  void picturesFollowFocusAndExpansion() {
    ShownTree w(false);
    TCatalogueTree& tree = *w.tree;
    tree.expand(tree.IndexFromNode(w.s.programming));
    QVERIFY(w.s.programming->Expanded());  // the catalogue follows the control
    QCOMPARE(w.s.programming->ImageIndex(), 2);
    // zeta, still collapsed and unfocused, shows 0; once expanded it shows 2, the value
    // programming stored when it was expanded.
    QCOMPARE(Shown(tree, w.s.zeta), 0);
    tree.expand(tree.IndexFromNode(w.s.zeta));
    QCOMPARE(Shown(tree, w.s.zeta), 2);
    QCOMPARE(w.s.zeta->ImageIndex(), 2);  // stored by RefreshNodeImage

    // A new article: plain page; focused and selected, the lighter one.
    QCOMPARE(Shown(tree, w.s.yolka), 4);
    // The click sets the catalogue's focus. The article's drawn picture goes from 4 to 5, and 5 is
    // stored both as ImageIndex and as SelectedIndex.
    Click(tree, w.s.yolka);
    QCOMPARE(w.s.c.Focused(), w.s.yolka);
    QCOMPARE(Shown(tree, w.s.yolka), 5);
    QCOMPARE(w.s.yolka->ImageIndex(), 5);
    QCOMPARE(w.s.yolka->SelectedIndex(), 5);

    // Focused and expanded, zeta shows 3; collapsed it shows 1. In these cases focus raises the
    // picture by one: 0 to 1, 2 to 3, 4 to 5.
    Click(tree, w.s.zeta);
    QCOMPARE(Shown(tree, w.s.zeta), 3);
    tree.collapse(tree.IndexFromNode(w.s.zeta));
    QVERIFY(!w.s.zeta->Expanded());
    QCOMPARE(Shown(tree, w.s.zeta), 1);
    QCOMPARE(w.s.zeta->ImageIndex(), 1);

    // The catalogue expands a node: the control shows it at once.
    w.s.c.SetExpanded(w.s.zeta, true);
    // Checked straight after the catalogue call, with no event-loop turn, so the view follows
    // synchronously.
    QVERIFY(tree.isExpanded(tree.IndexFromNode(w.s.zeta)));
    QCOMPARE(w.s.zeta->ImageIndex(), 3);
  }

  // Sorting is driven from both ends. Header clicks must set the catalogue's sort mark, and
  // SetSortMark on the catalogue must move the header indicator and reorder the rows.
  void sortsByHeaderClickAndBySortMark() {
    ShownTree w;
    TCatalogueTree& tree = *w.tree;
    // Upper case comes before lower case here (Zeta before alpha, Арбуз before арбуз), and Ё
    // before А, which matches the order of their code points.
    const QStringList ascending{QStringLiteral("Ёлка"), QStringLiteral("Арбуз"), QStringLiteral("арбуз")};
    QCOMPARE(Titles(tree, w.s.programming), (QStringList{"Zeta", "alpha"}));
    QCOMPARE(Titles(tree, w.s.zeta), ascending);

    // The title column carries the ascending mark: a click turns it round.
    QTest::mouseClick(tree.header()->viewport(), Qt::LeftButton, {}, HeaderPoint(tree, ColTitle));
    QCOMPARE(w.s.c.GetSortMark(ColTitle), SortMark::Descending);
    QCOMPARE(tree.header()->sortIndicatorOrder(), Qt::DescendingOrder);
    QCOMPARE(Titles(tree, w.s.programming), (QStringList{"alpha", "Zeta"}));
    // The descending order is the ascending list reversed, at the subcategory level as well as one
    // level up.
    QCOMPARE(Titles(tree, w.s.zeta), (QStringList{ascending[2], ascending[1], ascending[0]}));
    QTest::mouseClick(tree.header()->viewport(), Qt::LeftButton, {}, HeaderPoint(tree, ColTitle));
    QCOMPARE(w.s.c.GetSortMark(ColTitle), SortMark::Ascending);
    QCOMPARE(tree.header()->sortIndicatorOrder(), Qt::AscendingOrder);
    QCOMPARE(Titles(tree, w.s.zeta), ascending);

    // Setting the mark on the catalogue re-sorts the rows and moves the header indicator without
    // any click.
    w.s.c.SetSortMark(ColTitle, SortMark::Descending);
    QCOMPARE(Titles(tree, w.s.zeta), (QStringList{ascending[2], ascending[1], ascending[0]}));
    QCOMPARE(tree.header()->sortIndicatorOrder(), Qt::DescendingOrder);
    w.s.c.SetSortMark(ColTitle, SortMark::Ascending);
    QCOMPARE(Titles(tree, w.s.programming), (QStringList{"Zeta", "alpha"}));
  }

  // Counts are stored as strings. Numeric sorting puts 9 before 10, whereas string comparison
  // would put "10" first.
  void sortsCountsAsNumbers() {
    ShownTree w;
    TCatalogueTree& tree = *w.tree;
    w.s.c.SetValue(w.s.programming, ColCount, "10");
    w.s.c.SetValue(w.s.networks, ColCount, "9");
    // The count column has no mark yet: the click sets it ascending and,
    // without Shift, clears the title's.
    QTest::mouseClick(tree.header()->viewport(), Qt::LeftButton, {}, HeaderPoint(tree, ColCount));
    QCOMPARE(w.s.c.GetSortMark(ColCount), SortMark::Ascending);
    QCOMPARE(w.s.c.GetSortMark(ColTitle), SortMark::None);
    QCOMPARE(tree.header()->sortIndicatorSection(), int(ColCount));
    // Сети with 9 coming before Программирование with 10 shows the counts compared as numbers.
    QCOMPARE(Titles(tree, nullptr), (QStringList{QStringLiteral("Сети"), QStringLiteral("Программирование")}));
    // With Shift the title keeps its mark; the first marked column decides.
    w.s.c.SetSortMark(ColTitle, SortMark::None, true);
    QTest::mouseClick(tree.header()->viewport(), Qt::LeftButton, Qt::ShiftModifier, HeaderPoint(tree, ColTitle));
    QCOMPARE(w.s.c.GetSortMark(ColTitle), SortMark::Ascending);
    QCOMPARE(w.s.c.GetSortMark(ColCount), SortMark::Ascending);
    QCOMPARE(tree.header()->sortIndicatorSection(), int(ColTitle));
    // Программирование now comes before Сети although its count 10 is larger, so the title mark
    // decides over the count mark.
    QCOMPARE(Titles(tree, nullptr), (QStringList{QStringLiteral("Программирование"), QStringLiteral("Сети")}));
  }

  // A re-sort moves rows. The view's current index, selection and per-node expansion must follow
  // the nodes, not the old row positions.
  void aResortKeepsFocusSelectionAndExpansion() {
    ShownTree w;
    TCatalogueTree& tree = *w.tree;
    // alpha is collapsed and zeta expanded before the re-sort, so if expansion stuck to rows, the
    // swap would show as swapped expansion.
    tree.collapse(tree.IndexFromNode(w.s.alpha));
    Click(tree, w.s.yolka);
    // Ctrl-click adds the sibling and makes it current, which is why the current index must be
    // arbuzLower afterwards.
    Click(tree, w.s.arbuzLower, Qt::ControlModifier);
    w.s.c.SetSortMark(ColTitle, SortMark::Descending);  // alpha and Zeta change places
    QCOMPARE(tree.NodeFromIndex(tree.currentIndex()), w.s.arbuzLower);
    QCOMPARE(ShownSelection(tree).size(), 2);
    QVERIFY(ShownSelection(tree).contains(w.s.yolka));
    QVERIFY(tree.isExpanded(tree.IndexFromNode(w.s.zeta)));
    QVERIFY(!tree.isExpanded(tree.IndexFromNode(w.s.alpha)));
  }

  void ctrlClickSelectsSiblingsOnly() {
    ShownTree w;
    TCatalogueTree& tree = *w.tree;
    // selectedCountChanged carries the new count and a flag. The flag is false after a plain click
    // and true after a Ctrl-click change, as the checks below show.
    QSignalSpy counts(&tree, &TCatalogueTree::selectedCountChanged);
    // One plain click gives exactly one signal, not one for clearing and another for selecting.
    Click(tree, w.s.arbuzUpper);
    QCOMPARE(counts.count(), 1);
    QCOMPARE(counts.last().at(0).toInt(), 1);
    QCOMPARE(counts.last().at(1).toBool(), false);

    Click(tree, w.s.yolka, Qt::ControlModifier);
    QCOMPARE(counts.count(), 2);
    QCOMPARE(counts.last().at(0).toInt(), 2);
    QCOMPARE(counts.last().at(1).toBool(), true);
    // In the order the user picked them.
    QCOMPARE(w.s.c.SelectedNode(0), w.s.arbuzUpper);
    QCOMPARE(w.s.c.SelectedNode(1), w.s.yolka);
    QCOMPARE(w.s.yolka->ImageIndex(), 5);  // selected nodes' pictures refreshed

    // Another parent cannot join.
    Click(tree, w.s.tcp, Qt::ControlModifier);
    QCOMPARE(w.s.c.SelectedCount(), 2);
    QCOMPARE(ShownSelection(tree).size(), 2);
    QVERIFY(!ShownSelection(tree).contains(w.s.tcp));
    // readme belongs to alpha, yet another parent, and is refused the same way.
    Click(tree, w.s.readme, Qt::ControlModifier);
    QCOMPARE(w.s.c.SelectedCount(), 2);

    // A plain click starts afresh, anywhere.
    Click(tree, w.s.tcp);
    QCOMPARE(w.s.c.SelectedCount(), 1);
    QCOMPARE(w.s.c.SelectedNode(0), w.s.tcp);
    QCOMPARE(counts.last().at(0).toInt(), 1);
    QCOMPARE(counts.last().at(1).toBool(), false);

    // Ctrl+click on a selected sibling takes it out again.
    Click(tree, w.s.udp, Qt::ControlModifier);
    QCOMPARE(w.s.c.SelectedCount(), 2);
    Click(tree, w.s.udp, Qt::ControlModifier);
    QCOMPARE(w.s.c.SelectedCount(), 1);
    // The count is back at 1, but the flag is true, because the change came from a Ctrl-click.
    QCOMPARE(counts.last().at(0).toInt(), 1);
    QCOMPARE(counts.last().at(1).toBool(), true);
  }

  // A Shift range that crosses into another parent is cut to the anchor's siblings. From Ёлка to
  // readme, only zeta's three articles are kept.
  void shiftClickStaysAmongSiblings() {
    ShownTree w;
    TCatalogueTree& tree = *w.tree;
    Click(tree, w.s.yolka);
    // From the first article of Zeta down into alpha's article.
    Click(tree, w.s.readme, Qt::ShiftModifier);
    QCOMPARE(w.s.c.SelectedCount(), 3);  // Ёлка, Арбуз, арбуз
    for (const CatalogueNode* n : w.s.c.Selection()) QCOMPARE(n->Parent(), w.s.zeta);
    QCOMPARE(ShownSelection(tree).size(), w.s.c.SelectedCount());
    // arbuzLower is zeta's last article in ascending order, so the range from the same anchor
    // covers the same three rows.
    Click(tree, w.s.arbuzLower, Qt::ShiftModifier);
    QCOMPARE(w.s.c.SelectedCount(), 3);
  }

  // Keys, the double-click and the right-click do not act on the tree themselves. Each becomes a
  // signal, and the spies count them.
  void keysAndButtonsBecomeRequests() {
    ShownTree w;
    TCatalogueTree& tree = *w.tree;
    // Keyboard focus is needed for the keyClick events below to reach the tree's key handling.
    tree.setFocus();
    Click(tree, w.s.tcp);
    QSignalSpy open(&tree, &TCatalogueTree::openRequested);
    QSignalSpy rename(&tree, &TCatalogueTree::renameRequested);
    QSignalSpy panelMenu(&tree, &TCatalogueTree::contextMenuRequestedAtPanel);
    QSignalSpy mouseMenu(&tree, &TCatalogueTree::contextMenuRequested);

    // Return with Shift or with Ctrl asks for nothing. Only plain Return and keypad Enter count as
    // open requests.
    QTest::keyClick(&tree, Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClick(&tree, Qt::Key_Return, Qt::ControlModifier);
    QCOMPARE(open.count(), 0);
    QTest::keyClick(&tree, Qt::Key_Return);
    QTest::keyClick(&tree, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(open.count(), 2);
    // A double-click on a row is the third way to ask for opening.
    QTest::mouseDClick(tree.viewport(), Qt::LeftButton, {}, CentreOf(tree, w.s.tcp));
    QCOMPARE(open.count(), 3);

    QTest::keyClick(&tree, Qt::Key_F2);
    QCOMPARE(rename.count(), 1);

    // Shift+F10 asks for the menu at the panel, not at a mouse position.
    QTest::keyClick(&tree, Qt::Key_F10, Qt::ShiftModifier);
    QCOMPARE(panelMenu.count(), 1);
    QTest::keyClick(&tree, Qt::Key_Menu);
    // Some platforms follow the key with a context-menu event: one menu only.
    QContextMenuEvent fromKey(QContextMenuEvent::Keyboard, QPoint(1, 1), tree.mapToGlobal(QPoint(1, 1)));
    QApplication::sendEvent(&tree, &fromKey);
    QCOMPARE(panelMenu.count(), 2);
    // F10 without Shift requests nothing, so the count stays at 2.
    QTest::keyClick(&tree, Qt::Key_F10);
    QCOMPARE(panelMenu.count(), 2);

    const QPoint at = CentreOf(tree, w.s.udp);
    // Press and release are sent separately, as a right-click arrives. The signal carries the
    // click point mapped to global coordinates.
    QTest::mousePress(tree.viewport(), Qt::RightButton, {}, at);
    QTest::mouseRelease(tree.viewport(), Qt::RightButton, {}, at);
    QCOMPARE(mouseMenu.count(), 1);
    QCOMPARE(mouseMenu.first().at(0).toPoint(), tree.viewport()->mapToGlobal(at));
    // The mouse menu has its own signal, so the panel count does not change.
    QCOMPARE(panelMenu.count(), 2);
  }

  // Typing on the tree jumps to a matching visible title and moves the catalogue's focus with it.
  void incrementalSearchFindsVisibleTitles() {
    ShownTree w;
    TCatalogueTree& tree = *w.tree;
    tree.setFocus();
    Click(tree, w.s.networks);
    // Starting from Сети, the typed prefix rea finds readme, which expand-all made visible.
    QTest::keyClicks(&tree, QStringLiteral("rea"));
    QCOMPARE(tree.NodeFromIndex(tree.currentIndex()), w.s.readme);
    QCOMPARE(w.s.c.Focused(), w.s.readme);
    // Waiting past keyboardInputInterval ends the typed run, so the next search starts a new
    // prefix instead of extending rea.
    QTest::qWait(QApplication::keyboardInputInterval() + 50);
    // Calling keyboardSearch directly moves the catalogue's focus just as typed keys do.
    tree.keyboardSearch(QStringLiteral("Прот"));
    QCOMPARE(w.s.c.Focused(), w.s.protocols);
  }

  // Starts collapsed. Focusing udp from the catalogue must expand its ancestors in both the view
  // and the catalogue, and scroll udp into the viewport.
  void catalogueFocusAndSelectionMoveTheControl() {
    ShownTree w(false);
    TCatalogueTree& tree = *w.tree;
    w.s.c.SelectOnly(w.s.udp);
    w.s.c.SetFocused(w.s.udp);
    QCOMPARE(tree.NodeFromIndex(tree.currentIndex()), w.s.udp);
    QCOMPARE(ShownSelection(tree), (QList<const CatalogueNode*>{w.s.udp}));
    QVERIFY(tree.isExpanded(tree.IndexFromNode(w.s.protocols)));
    QVERIFY(w.s.protocols->Expanded() && w.s.networks->Expanded());
    // The row rectangle overlapping the viewport shows that the control scrolled to the node.
    QVERIFY(tree.viewport()->rect().intersects(tree.visualRect(tree.IndexFromNode(w.s.udp))));

    // Select adds to the selection and keeps udp, unlike SelectOnly.
    w.s.c.Select(w.s.tcp);
    QCOMPARE(ShownSelection(tree).size(), 2);
    w.s.c.ClearSelection();
    QVERIFY(ShownSelection(tree).isEmpty());
    // Clearing the catalogue's focus leaves the view with no current index.
    w.s.c.SetFocused(nullptr);
    QVERIFY(!tree.currentIndex().isValid());
  }

  // Structural changes made in the catalogue must keep the view's current row, selection and
  // expansion on the same nodes.
  void movingAndDeletingNodesKeepsTheViewInStep() {
    ShownTree w;
    TCatalogueTree& tree = *w.tree;
    Click(tree, w.s.readme);
    // readme moves from alpha to protocols and stays focused and selected at its new place in the
    // view.
    QVERIFY(w.s.c.MoveNode(w.s.readme, w.s.protocols));
    QCOMPARE(w.s.c.Focused(), w.s.readme);
    QCOMPARE(tree.NodeFromIndex(tree.currentIndex()), w.s.readme);
    QCOMPARE(ShownSelection(tree), (QList<const CatalogueNode*>{w.s.readme}));
    // A moved subcategory arrives expanded when it was.
    QVERIFY(w.s.c.MoveNode(w.s.zeta, w.s.networks));
    QVERIFY(tree.isExpanded(tree.IndexFromNode(w.s.zeta)));

    QSignalSpy counts(&tree, &TCatalogueTree::selectedCountChanged);
    // Deleting protocols takes the selected readme with it. The selection empties, the current
    // index goes, and exactly one signal reports 0.
    w.s.c.DeleteNode(w.s.protocols);
    QCOMPARE(w.s.c.SelectedCount(), 0);
    QVERIFY(!tree.currentIndex().isValid());
    QCOMPARE(counts.count(), 1);
    QCOMPARE(counts.last().at(0).toInt(), 0);
  }

  // CatalogueBatch gathers changes for as long as it lives. The view then gets one modelReset and
  // no rowsInserted for the 1000 additions.
  void batchOfInsertionsReachesTheViewAsOneReset() {
    ShownTree w;
    TCatalogueTree& tree = *w.tree;
    Click(tree, w.s.udp);
    QSignalSpy resets(tree.model(), &QAbstractItemModel::modelReset);
    QSignalSpy inserted(tree.model(), &QAbstractItemModel::rowsInserted);
    {
      // The batch ends at the closing brace, and the single reset comes out there.
      CatalogueBatch batch(w.s.c);
      for (int i = 0; i < 1000; ++i) AddNode(w.s.c, w.s.alpha, "Статья " + std::to_string(i), "2");
    }
    QCOMPARE(resets.count(), 1);
    QCOMPARE(inserted.count(), 0);
    // 1001 rows: the 1000 new articles plus alpha's one existing row.
    QCOMPARE(tree.model()->rowCount(tree.IndexFromNode(w.s.alpha)), 1001);
    // Expansion, focus and selection come back after the reset.
    QVERIFY(tree.isExpanded(tree.IndexFromNode(w.s.alpha)));
    QCOMPARE(tree.NodeFromIndex(tree.currentIndex()), w.s.udp);
    QCOMPARE(ShownSelection(tree), (QList<const CatalogueNode*>{w.s.udp}));
  }

  // SetAllExpanded(true) expands every category and subcategory and stores picture 2 on each.
  // SetAllExpanded(false) collapses them all again.
  void expandsAndCollapsesEverything() {
    ShownTree w(false);
    TCatalogueTree& tree = *w.tree;
    tree.SetAllExpanded(true);
    for (CatalogueNode* n : {w.s.programming, w.s.networks, w.s.zeta, w.s.alpha, w.s.protocols}) {
      QVERIFY(tree.isExpanded(tree.IndexFromNode(n)));
      QCOMPARE(n->ImageIndex(), 2);
    }
    tree.SetAllExpanded(false);
    for (CatalogueNode* n : {w.s.programming, w.s.networks, w.s.zeta, w.s.alpha, w.s.protocols})
      QVERIFY(!tree.isExpanded(tree.IndexFromNode(n)));
  }

  // Hovering an article makes it the hot-tracked node, with a hand cursor, picture 9 and lightened
  // text. Moving elsewhere undoes this.
  void hotTrackingHighlightsArticles() {
    ShownTree w;
    TCatalogueTree& tree = *w.tree;
    MoveMouse(tree, CentreOf(tree, w.s.tcp));
    QCOMPARE(tree.Model()->HotTracked(), w.s.tcp);
    QCOMPARE(tree.viewport()->cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(Shown(tree, w.s.tcp), 9);
    QCOMPARE(tree.IndexFromNode(w.s.tcp).data(Qt::ForegroundRole).value<QColor>(), test::LightenedHighlight(&tree));

    // Over the count column of the same row: no hand.
    const QRect count = tree.visualRect(tree.model()->index(w.s.tcp->Row(), ColCount, tree.IndexFromNode(w.s.protocols)));
    MoveMouse(tree, count.center());
    QCOMPARE(tree.viewport()->cursor().shape(), Qt::ArrowCursor);

    // A category can be hot-tracked too, but it gets the arrow cursor.
    MoveMouse(tree, CentreOf(tree, w.s.protocols));
    QCOMPARE(tree.Model()->HotTracked(), w.s.protocols);
    QCOMPARE(tree.viewport()->cursor().shape(), Qt::ArrowCursor);
    // Once the pointer leaves it, tcp goes back from 9 to 8.
    QCOMPARE(Shown(tree, w.s.tcp), 8);
    // A Leave event on the viewport clears the hot node, so nothing stays highlighted after the
    // pointer goes.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(tree.viewport(), &leave);
    QCOMPARE(tree.Model()->HotTracked(), nullptr);
  }

  // HeaderHintAt returns the hint for the header section under a point given in header
  // coordinates.
  void headerHints() {
    ShownTree w;
    TCatalogueTree& tree = *w.tree;
    QCOMPARE(tree.HeaderHintAt(HeaderPoint(tree, ColTitle)), QStringLiteral("Названия категорий и статей"));
    QCOMPARE(tree.HeaderHintAt(HeaderPoint(tree, ColCount)), QStringLiteral("Количество вложений"));
  }

  // A title the column cuts short gets the whole title as its tooltip; one
  // that shows whole gets none.
  void cutTitlesHaveATooltip() {
    ShownTree w;
    TCatalogueTree& tree = *w.tree;
    const std::string long_ = "Разбор устойчивой сортировки слиянием на связных списках без лишней памяти";
    // A title long enough to be cut short in the 320-pixel-wide tree.
    w.s.c.SetValue(w.s.tcp, ColTitle, A(long_.c_str()));
    // Lets the view lay out the new title before it is measured.
    QApplication::processEvents();
    const QString whole = QString::fromStdString(long_);
    QCOMPARE(tree.CutTitleAt(CentreOf(tree, w.s.tcp)), whole);
    // udp's short title fits, so there is no tooltip text.
    QCOMPARE(tree.CutTitleAt(CentreOf(tree, w.s.udp)), QString());

    const QPoint at = CentreOf(tree, w.s.tcp);
    // A ToolTip help event on the viewport asks for the tooltip, and the shown text must be the
    // whole title.
    QHelpEvent help(QEvent::ToolTip, at, tree.viewport()->mapToGlobal(at));
    QApplication::sendEvent(tree.viewport(), &help);
    QCOMPARE(QToolTip::text(), whole);

    // Widened so the same title fits. CutTitleAt then returns empty, so the result depends on the
    // current width, not on the title alone.
    tree.resize(2000, 400);
    QApplication::processEvents();
    QCOMPARE(tree.CutTitleAt(CentreOf(tree, w.s.tcp)), QString());
  }

  // Only the tree's own drag data is accepted, only over nodes the drop filter allows. A drop is
  // reported through nodesDropped with its target.
  void dropsOnlyItsOwnNodesOnANode() {
    ShownTree w;
    TCatalogueTree& tree = *w.tree;
    Click(tree, w.s.readme);
    QSignalSpy dropped(&tree, &TCatalogueTree::nodesDropped);
    const QPoint over = CentreOf(tree, w.s.protocols);
    // Drag data made by the tree itself while readme is selected.
    std::unique_ptr<QMimeData> own(tree.CreateDragData());

    // With no filter set, entering over protocols is accepted.
    QDragEnterEvent enter(over, Qt::MoveAction, own.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(tree.viewport(), &enter);
    QVERIFY(enter.isAccepted());
    const CatalogueNode* asked = nullptr;
    tree.SetDropFilter([&](CatalogueNode* target) {
      asked = target;
      // Allows only a target one level above the dragged node. readme is at depth 2, so protocols
      // (depth 1) passes and networks (depth 0) fails.
      return target->Depth() + 1 == w.s.c.SelectedNode(0)->Depth();
    });
    QDragMoveEvent overCategory(CentreOf(tree, w.s.networks), Qt::MoveAction, own.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(tree.viewport(), &overCategory);
    QVERIFY(!overCategory.isAccepted());
    // The filter was asked about networks, the node under the pointer.
    QCOMPARE(asked, w.s.networks);
    QDragMoveEvent overSub(over, Qt::MoveAction, own.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(tree.viewport(), &overSub);
    QVERIFY(overSub.isAccepted());

    QDropEvent drop(over, Qt::MoveAction, own.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(tree.viewport(), &drop);
    QCOMPARE(dropped.count(), 1);
    // The signal carries the node under the drop point.
    QCOMPARE(dropped.first().at(0).value<CatalogueNode*>(), w.s.protocols);

    // Data from anywhere else is refused.
    QMimeData foreign;
    // Same MIME type but data the tree did not make itself: the drop is refused and no signal
    // follows.
    foreign.setData(QString::fromLatin1(CatalogueModel::kNodesMimeType), "1");
    QDropEvent strange(over, Qt::MoveAction, &foreign, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(tree.viewport(), &strange);
    QCOMPARE(dropped.count(), 1);
  }

  // The ResultList kind shows the articles flat, with no root decoration and only the title
  // column. Its article pictures are 8, and 9 under the pointer.
  void resultListIsAFlatListOfArticles() {
    Catalogue rows;
    CatalogueNode* favourite = AddNode(rows, nullptr, "Избранная", "1", "a.html");
    AddNode(rows, nullptr, "Прочитанная", "3", "b.html");
    TCatalogueTree list(rows, TCatalogueTree::Kind::ResultList);
    list.resize(300, 200);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    // As in ShownTree, focus is cleared after showing, so the first picture check sees an
    // unfocused article.
    rows.SetFocused(nullptr);
    QCOMPARE(list.objectName(), QStringLiteral("tlSearch"));
    QVERIFY(!list.rootIsDecorated());
    QVERIFY(!list.isColumnHidden(ColTitle));
    for (int column = ColCount; column < kColumnCount; ++column) QVERIFY(list.isColumnHidden(column));
    QCOMPARE(Shown(list, favourite), 8);
    MoveMouse(list, CentreOf(list, favourite));
    QCOMPARE(list.viewport()->cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(Shown(list, favourite), 9);
    // After the click, favourite is the catalogue's focus and stores 9.
    Click(list, favourite);
    QCOMPARE(favourite->ImageIndex(), 9);
    QCOMPARE(rows.Focused(), favourite);
  }

  // 100 000 articles in 12 categories and 1 000 subcategories: the control
  // takes them in one reset and expands everything. Times are information.
  void largeCatalogueLoadsAndExpands() {
    // Builds the whole load inside one batch to check that the view takes it as a single reset.
    Catalogue c;
    TCatalogueTree tree(c);
    tree.resize(320, 600);
    tree.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tree));
    QSignalSpy resets(tree.model(), &QAbstractItemModel::modelReset);
    QElapsedTimer timer;
    timer.start();
    CatalogueNode* lastArticle = nullptr;
    {
      CatalogueBatch batch(c);
      for (int cat = 0; cat < 12; ++cat) {
        CatalogueNode* category = AddNode(c, nullptr, "Категория " + std::to_string(cat));
        // With 100 articles in each, the 1000 subcategories give the 100000 articles checked
        // below.
        const int subs = cat < 4 ? 84 : 83;  // 4 * 84 + 8 * 83 = 1000
        for (int sub = 0; sub < subs; ++sub) {
          CatalogueNode* subcategory = AddNode(c, category, "Раздел " + std::to_string(cat) + "." + std::to_string(sub));
          for (int art = 0; art < 100; ++art)
            lastArticle = AddNode(c, subcategory, "Статья " + std::to_string(cat) + "." + std::to_string(sub) + "." +
                                                      std::to_string(art), "", "a.html");
        }
      }
      // Run inside the batch, so the recount's changes join the same single reset.
      RecountChildren(c);
    }
    QCOMPARE(resets.count(), 1);
    QCOMPARE(CountCatalogue(c).articles, 100000LL);
    // restart returns the elapsed time and starts again, so each figure covers one phase only.
    const qint64 built = timer.restart();
    tree.scrollToBottom();
    QCoreApplication::processEvents();
    const qint64 shown = timer.restart();

    tree.SetAllExpanded(true);
    const QModelIndex last = tree.IndexFromNode(lastArticle);
    tree.scrollTo(last);
    QCoreApplication::processEvents();
    const qint64 expanded = timer.restart();
    // After SetAllExpanded, the subcategory and the category above the last article are both
    // expanded.
    QVERIFY(tree.isExpanded(last.parent()));
    QVERIFY(tree.isExpanded(last.parent().parent()));
    QVERIFY(tree.viewport()->rect().intersects(tree.visualRect(last)));
    // Expanding everything does not reset the model a second time.
    QCOMPARE(resets.count(), 1);

    tree.SetAllExpanded(false);
    tree.scrollToTop();
    QCoreApplication::processEvents();
    const qint64 collapsed = timer.elapsed();
    QVERIFY(!tree.isExpanded(last.parent()));
    // The times are only logged; nothing fails on them.
    qInfo("100 000 articles: built %lld ms, shown %lld ms, expanded all %lld ms, collapsed all %lld ms", built, shown,
          expanded, collapsed);
  }
};

// Runs every slot of CatalogueTreeTest with the given command line and returns qExec's result,
// zero when all passed.
int RunCatalogueTreeTests(int argc, char** argv) {
  CatalogueTreeTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "catalogue_tree_test.moc"
