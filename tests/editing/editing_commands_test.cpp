// The editing commands that work on the tree directly: rename by F2 and
// by the title box, delete, marking, undo and redo with their history
// menus, and drag and drop of an article onto another subcategory.
#include <QDragMoveEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QSplitter>
#include <QToolBar>
#include <QToolButton>

#include "catalogue/columns.h"
#include "catalogue/ui/catalogue_tree.h"
#include "editing_windows_support.h"

using namespace lrv;
using namespace lrv::testing;

class EditingCommandsTest : public QObject {
  Q_OBJECT
 private slots:
  // F2 on the main tree asks for a new title through the prompter, checks it, and adds a journal
  // entry only on success.
  void renameByF2() {
    EditingWindow e;
    CatalogueNode* first = e.c().Root(0);
    CatalogueNode* second = e.c().Root(1);
    e.Select(first);
    tlMain(e.w())->setFocus();
    const int entries = e.EntryCount();

    // The title of another category is refused with its message.
    e.f.prompter.Type(Q(second).toLower().toStdString());
    QTest::keyClick(tlMain(e.w()), Qt::Key_F2);
    QCOMPARE(e.f.prompter.inputBoxes.size(), std::size_t(1));
    QCOMPARE(e.f.prompter.inputBoxes[0].caption, std::string("Изменить заголовок"));
    QCOMPARE(e.f.prompter.inputBoxes[0].prompt, std::string("Заголовок категории"));
    QCOMPARE(e.f.prompter.inputBoxes[0].initial, Q(first).toStdString());
    QCOMPARE(e.f.prompter.Last()->text, std::string("Категория с таким названием уже существует!"));
    QCOMPARE(e.f.prompter.Last()->helpContext, 32);
    // A refused title adds no journal entry.
    QCOMPARE(e.EntryCount(), entries);

    // A title containing ~ is refused with a warning under a help context of its own.
    e.f.prompter.Type("a~b");
    QTest::keyClick(tlMain(e.w()), Qt::Key_F2);
    QCOMPARE(e.f.prompter.Last()->kind, MessageKind::Warning);
    QCOMPARE(e.f.prompter.Last()->helpContext, 35);

    // The spaces around the typed title are trimmed before it is stored.
    e.f.prompter.Type("  Переименованная  ");
    QTest::keyClick(tlMain(e.w()), Qt::Key_F2);
    QCOMPARE(first->Title(), A("Переименованная"));
    QCOMPARE(e.EntryCount(), entries + 1);
    QCOMPARE(e.LastOperation(), Op(JournalOp::Rename));

    // Two nodes selected: F2 asks nothing.
    e.c().Select(second);
    const auto boxes = e.f.prompter.inputBoxes.size();
    QTest::keyClick(tlMain(e.w()), Qt::Key_F2);
    QCOMPARE(e.f.prompter.inputBoxes.size(), boxes);
  }

  // The context menu's title box renames the single selected node on Return, then shows the
  // trimmed title.
  void renameByTitleBoxOfTheContextMenu() {
    EditingWindow e;
    CatalogueNode* article = SubcategoryWith(e.c(), 2)->Child(0);
    e.Select(article);
    QMenu* menu = TreeContextMenu(e.w());
    auto* box = menu->findChild<QLineEdit*>(QStringLiteral("edCaption"));
    QVERIFY(box);
    // aboutToShow is emitted directly, so the menu prepares its items without popping up.
    emit menu->aboutToShow();
    QVERIFY(e.w().commands().Find(QStringLiteral("edCaption"))->isVisible());
    QCOMPARE(box->text(), Q(article));
    box->setText(QStringLiteral("  Статья с новым названием "));
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(article->Title(), A("Статья с новым названием"));
    QCOMPARE(box->text(), QStringLiteral("Статья с новым названием"));
    QCOMPARE(e.LastOperation(), Op(JournalOp::Rename));
    // Renaming from the box raises no message.
    QVERIFY(e.f.prompter.messages.empty());

    // Two nodes: the box is hidden.
    e.c().Select(article->Parent()->Child(article->Row() == 0 ? 1 : 0));
    QCOMPARE(e.c().SelectedCount(), 2);
    emit menu->aboutToShow();
    QVERIFY(!e.w().commands().Find(QStringLiteral("edCaption"))->isVisible());
  }

  // The delete command's caption follows the selection: articles with their count, or a category.
  // Then come one cancelled and one confirmed delete.
  void deleteAnArticleAndTheCaptionFollowsTheSelection() {
    EditingWindow e;
    CatalogueNode* sub = SubcategoryWith(e.c(), 2);
    const int articles = ArticleCount(e.c());
    const int inSub = sub->ChildCount();
    QAction* action = e.w().commands().Find(QStringLiteral("acDelArticleOrCat"));
    e.Select(sub->Child(0));
    e.c().Select(sub->Child(1));
    // UpdateAll is called so the caption reflects the new selection before it is read.
    e.w().commands().UpdateAll();
    QCOMPARE(action->text(), QStringLiteral("&Удалить статьи [2]"));
    e.Select(sub->Parent());
    e.w().commands().UpdateAll();
    QCOMPARE(action->text(), QStringLiteral("&Удалить категорию"));

    CatalogueNode* article = sub->Child(0);
    const QString title = Q(article);
    e.Select(article);
    e.f.prompter.Reply(Answer::Cancel);
    // The first Execute gets the Cancel reply and deletes nothing; the second goes ahead. Both
    // return true, so the child count shows which one acted.
    QVERIFY(e.w().commands().Execute("acDelArticleOrCat"));
    QCOMPARE(sub->ChildCount(), inSub);  // cancelled
    QVERIFY(e.w().commands().Execute("acDelArticleOrCat"));
    QCOMPARE(e.f.prompter.Last()->text,
             "Вы действительно хотите удалить\n\r\"" + title.toStdString() + "\"?");
    QCOMPARE(e.f.prompter.Last()->helpContext, 41);
    QCOMPARE(sub->ChildCount(), inSub - 1);
    // The subcategory's count column holds the new child count as a string.
    QCOMPARE(sub->Value(ColCount), std::to_string(inSub - 1));
    QCOMPARE(e.LastOperation(), Op(JournalOp::Delete));
    // The status panel's article total drops by one.
    QCOMPARE(pnArticlesCount(e.w())->text(), QStringLiteral("Статей в архиве: %1").arg(articles - 1));
  }

  void markTwoArticlesRead() {
    EditingWindow e;
    CatalogueNode* sub = SubcategoryWith(e.c(), 2);
    e.Select(sub->Child(0));
    e.c().Select(sub->Child(1));
    const int entries = e.EntryCount();
    // Both selected articles get state "3" in a single journal entry.
    QVERIFY(e.w().commands().Execute("acCheckReaded"));
    QCOMPARE(sub->Child(0)->Value(ColState), std::string("3"));
    QCOMPARE(sub->Child(1)->Value(ColState), std::string("3"));
    QCOMPARE(e.EntryCount(), entries + 1);
    QCOMPARE(e.LastOperation(), Op(JournalOp::MarkArticle));
    // Ctrl+4 reaches the same command from the keyboard.
    e.w().activateWindow();
    // Run again on articles already at "3", the command clears the state to empty.
    QTest::keyClick(tlMain(e.w()), Qt::Key_4, Qt::ControlModifier);
    QCOMPARE(sub->Child(0)->Value(ColState), std::string(""));
  }

  // The mark submenu shows only for a selection of articles, with their count in its text. Its
  // checks follow the articles' current state.
  void theTreeMenusPrepareTheMarkSubmenu() {
    EditingWindow e;
    CatalogueNode* sub = SubcategoryWith(e.c(), 2);
    // Both articles set to "2", which the menu shows with acCheckNew checked.
    e.c().SetValue(sub->Child(0), ColState, "2");
    e.c().SetValue(sub->Child(1), ColState, "2");
    QMenu* menu = TreeContextMenu(e.w());
    QAction* submenu = menu->findChild<QMenu*>(QStringLiteral("miMarkArticlePopup"))->menuAction();
    e.Select(sub->Child(0));
    e.c().Select(sub->Child(1));
    emit menu->aboutToShow();
    QVERIFY(submenu->isVisible());
    QCOMPARE(submenu->text(), QStringLiteral("&Отметить статьи [2] как"));
    QVERIFY(e.w().commands()["acCheckNew"]->isChecked());
    QVERIFY(!e.w().commands()["acCheckReaded"]->isChecked());
    e.Select(sub);
    emit menu->aboutToShow();
    QVERIFY(!submenu->isVisible());
    // The tree hidden (left panel narrow): no submenu either.
    e.Select(sub->Child(0));
    Splitter(e.w())->setSizes({10, e.w().width() - 10});
    emit menu->aboutToShow();
    QVERIFY(!submenu->isVisible());
  }

  // Undo and redo walk the journal, and each history menu jumps several steps at once.
  void undoRedoAndTheHistoryMenus() {
    EditingWindow e;
    const int categories = e.c().RootCount();
    CommandList& c = e.w().commands();
    // With only the start-up entry there is nothing to undo, so Execute returns false.
    QVERIFY(!c.Execute("acTreeUndo"));  // only the start-up entry
    for (const char* title : {"Один", "Два", "Три"}) {
      CatalogueNode* added = e.c().AddRoot();
      e.c().SetValue(added, ColTitle, A(title));
      // Each addition is recorded as its own entry, giving three steps to undo.
      e.w().journal().RecordJournalEntry(e.c(), JournalOp::AddCategory, A(title));
    }
    e.w().UpdateStatusCounts();
    QVERIFY(c.Execute("acTreeUndo"));
    QCOMPARE(e.c().RootCount(), categories + 2);
    QCOMPARE(pnCatsCount(e.w())->text(), QStringLiteral("Категорий: %1").arg(categories + 2));
    QVERIFY(c.Execute("acTreeRedo"));
    QCOMPARE(e.c().RootCount(), categories + 3);
    // Redo past the newest entry fails.
    QVERIFY(!c.Execute("acTreeRedo"));

    // The back menu lists the three additions newest first; the oldest
    // returns to the state right after start-up.
    QMenu* back = c.DropDownMenu(c.Find(QStringLiteral("acTreeUndo")));
    QVERIFY(back);
    QCOMPARE(back->objectName(), QStringLiteral("pmTreeHistoryBack"));
    emit back->aboutToShow();
    QCOMPARE(back->actions().size(), 3);
    for (QAction* item : back->actions()) QCOMPARE(item->text(), QStringLiteral("Добавление категории"));
    // The last item is the oldest addition, so triggering it undoes all three.
    back->actions().last()->trigger();
    QCOMPARE(e.c().RootCount(), categories);
    QCOMPARE(pnCatsCount(e.w())->text(), QStringLiteral("Категорий: %1").arg(categories));

    QMenu* forward = c.DropDownMenu(c.Find(QStringLiteral("acTreeRedo")));
    QCOMPARE(forward->objectName(), QStringLiteral("pmTreeHistoryForward"));
    emit forward->aboutToShow();
    QCOMPARE(forward->actions().size(), 3);
    forward->actions().at(1)->trigger();  // up to the second addition
    QCOMPARE(e.c().RootCount(), categories + 2);
  }

  // In the Edit menu the undo action stays a plain item; only a toolbar button gets the history
  // drop-down.
  void undoStaysAPlainCommandInTheEditMenu() {
    EditingWindow e;
    QAction* undo = e.w().commands().Find(QStringLiteral("acTreeUndo"));
    auto* edit = e.w().findChild<QMenu*>(QStringLiteral("miEdit"));
    QVERIFY(edit && edit->actions().contains(undo));
    emit edit->aboutToShow();
    QVERIFY(undo->menu() == nullptr);  // clickable there, not a sub-menu
    // A toolbar button of the command carries the history as its drop-down.
    QToolBar bar;
    // FillToolBar builds a button for acTreeUndo from a single spec.
    FillToolBar(&bar, {MenuItemSpec{"acTreeUndo", {}, nullptr, {}}}, e.w().commands());
    auto* button = qobject_cast<QToolButton*>(bar.widgetForAction(undo));
    QVERIFY(button && button->menu() == e.w().commands().DropDownMenu(undo));
    // MenuButtonPopup keeps the button clickable for a single undo, while its arrow opens the
    // history.
    QCOMPARE(button->popupMode(), QToolButton::MenuButtonPopup);
  }

  // Dragging an article over a category is refused with a status message and picture. Over a
  // subcategory it is accepted, and the reported drop moves the node.
  void dragAnArticleOntoAnotherSubcategory() {
    EditingWindow e;
    CatalogueNode* from = SubcategoryWith(e.c(), 1);
    CatalogueNode* to = OtherSubcategory(e.c(), from);
    CatalogueNode* article = from->Child(0);
    // Set before the drag, so the check after the drop can tell that the node kept its fields.
    e.c().SetValue(article, ColLook, kLookedYes);
    const int fromCount = from->ChildCount(), toCount = to->ChildCount();
    // Both parents are expanded so the two targets have rows on screen to drag over.
    e.c().SetExpanded(from->Parent(), true);
    e.c().SetExpanded(to->Parent(), true);
    e.Select(article);
    TCatalogueTree* tree = tlMain(e.w());

    auto dragOver = [&](CatalogueNode* node) {
      tree->scrollTo(tree->IndexFromNode(node));
      const QRect rect = tree->visualRect(tree->IndexFromNode(node));
      // Only warns; a wrong node under the pointer would show up in the acceptance checks that
      // follow.
      if (tree->NodeAt(rect.center()) != node) qWarning("no node under the pointer");
      std::unique_ptr<QMimeData> data(tree->CreateDragData());
      QDragEnterEvent enter(rect.center(), Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(tree->viewport(), &enter);
      QDragMoveEvent move(rect.center(), Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(tree->viewport(), &move);
      return move.isAccepted();
    };
    QVERIFY(!dragOver(to->Parent()));  // a category cannot hold an article
    QCOMPARE(pnStatusLarge(e.w())->text(), QStringLiteral("Сюда переместить нельзя!"));
    QVERIFY(!pnStatusLargeImage(e.w())->pixmap().isNull());
    QVERIFY(dragOver(to));
    QCOMPARE(pnStatusLarge(e.w())->text(), QStringLiteral("Переместить в \"%1\"").arg(Q(to)));
    QVERIFY(pnStatusLargeImage(e.w())->pixmap().isNull());

    // The drop the tree reports over that node.
    emit tree->nodesDropped(to);
    QCOMPARE(article->Parent(), to);
    QCOMPARE(article->Value(ColLook), std::string(kLookedYes));  // the node itself moved
    QCOMPARE(from->Value(ColCount), std::to_string(fromCount - 1));
    QCOMPARE(to->Value(ColCount), std::to_string(toCount + 1));
    QCOMPARE(e.LastOperation(), Op(JournalOp::Move));

    // Dropping a subcategory on another subcategory breaks the levels.
    e.Select(from);
    // A subcategory dropped onto a subcategory is refused with a message, and from keeps depth 1.
    emit tree->nodesDropped(to);
    QCOMPARE(e.f.prompter.Last()->helpContext, 30);
    QCOMPARE(from->Depth(), 1);
  }
};

// Runs every slot of EditingCommandsTest and returns qExec's result.
int RunEditingCommandTests(int argc, char** argv) {
  EditingCommandsTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "editing_commands_test.moc"
