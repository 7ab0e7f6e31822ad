// TfmAddCat, TfmAddArticle and TfmMove driven through their commands on
// the test shell's catalogue: the fields they open with, OK with the core's
// checks, the catalogue, the journal and the status counts afterwards.
#include <QComboBox>
#include <QMenu>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <filesystem>
#include <fstream>

#include "shell/progress_window.h"
#include "base/files.h"
#include "catalogue/columns.h"
#include "editing/ui/add_cat_dialog.h"
#include "catalogue/ui/catalogue_tree.h"
#include "editing/ui/article_dialog_window.h"
#include "editing/ui/move_dialog.h"
#include "editing_windows_support.h"

using namespace lrv;
using namespace lrv::testing;
namespace fs = std::filesystem;

// Each private slot is one Qt Test case, run in declaration order by QTest::qExec. Every slot
// builds its own EditingWindow, so no case sees another's catalogue, journal or prompter messages.
class EditingDialogsTest : public QObject {
  Q_OBJECT
 private slots:
  // WhenOpens is queued before the command runs: its zero-delay timer fires inside the modal loop
  // that Execute starts. The checks after Execute therefore see the catalogue only after the
  // dialog has closed.
  void addCategoryRefusesAnExistingTitleThenAdds() {
    EditingWindow e;
    const int categories = e.c().RootCount();
    // The upper-cased title of an existing category, with leading blanks added at the next step,
    // shows that the duplicate check trims the text and ignores case.
    const QString existing = Q(e.c().Root(0)).toUpper();
    const int entries = e.EntryCount();
    WhenOpens<TfmAddCat>([&](TfmAddCat& d) {
      QCOMPARE(d.windowTitle(), QStringLiteral("Добавление"));
      QVERIFY(d.rbAddCat->isChecked());  // nothing selected
      d.btHelp->click();
      // The Help button reports context 8 to the shell's help fake without closing the dialog.
      QCOMPARE(e.f.help.contexts, std::vector<int>{8});
      d.edCatName->setText(QStringLiteral("  ") + existing);
      d.btOk->click();
      // A refused OK keeps the dialog open and writes the trimmed text back into the field, so the
      // user can correct it.
      QVERIFY(d.isVisible());  // refused: stays open with the trimmed text
      QCOMPARE(d.edCatName->text(), existing);
      QCOMPARE(e.f.prompter.Last()->text, std::string("Категория с таким названием уже существует!"));
      QCOMPARE(e.f.prompter.Last()->helpContext, 32);
      // The trailing blanks are dropped from the stored title checked below.
      d.edCatName->setText(QStringLiteral("Сети и протоколы  "));
      d.btOk->click();
      QVERIFY(!d.isVisible());
    });
    QVERIFY(e.w().commands().Execute("acAddCategory"));
    QCOMPARE(e.c().RootCount(), categories + 1);
    CatalogueNode* added = e.c().SelectedNode(0);
    QVERIFY(added && added->IsCategory());
    QCOMPARE(added->Title(), A("Сети и протоколы"));
    // A new category starts with "0" in its count column.
    QCOMPARE(added->Value(ColCount), std::string("0"));
    QCOMPARE(e.EntryCount(), entries + 1);
    QCOMPARE(e.LastOperation(), Op(JournalOp::AddCategory));
    // The status panel is refreshed by the command itself, to categories + 1.
    QCOMPARE(pnCatsCount(e.w())->text(), QStringLiteral("Категорий: %1").arg(categories + 1));
  }

  // With an article selected, the dialog opens in subcategory mode on the article's category. The
  // new node goes under that category, and the category's count follows.
  void addSubcategoryStartsFromTheSelectedArticle() {
    EditingWindow e;
    // This relies on the shell's catalogue having a subcategory with at least one article, so that
    // Child(0) exists.
    CatalogueNode* sub = SubcategoryWith(e.c(), 1);
    CatalogueNode* category = sub->Parent();
    const int children = category->ChildCount();
    e.Select(sub->Child(0));
    WhenOpens<TfmAddCat>([&](TfmAddCat& d) {
      QVERIFY(d.rbAddSubCat->isChecked());
      QCOMPARE(d.cbCats->currentText(), Q(category));
      QVERIFY(d.edCatName->isReadOnly());  // the category field is switched off
      // A subcategory title that exists in any category is refused.
      d.edSubCatName->setText(Q(OtherSubcategory(e.c(), sub)));
      d.btOk->click();
      // A duplicate subcategory reports context 33, where a duplicate category reports 32.
      QCOMPARE(e.f.prompter.Last()->helpContext, 33);
      QVERIFY(d.isVisible());
      d.edSubCatName->setText(QStringLiteral("Новая подкатегория"));
      d.btOk->click();
    });
    QVERIFY(e.w().commands().Execute("acAddCategory"));
    QCOMPARE(category->ChildCount(), children + 1);
    // A category's count column holds its number of subcategories, here children + 1.
    QCOMPARE(category->Value(ColCount), std::to_string(children + 1));
    // The category is expanded so that the new, selected subcategory is shown.
    QVERIFY(category->Expanded());
    QCOMPARE(e.c().SelectedCount(), 1);
    QCOMPARE(e.c().SelectedNode(0)->Title(), A("Новая подкатегория"));
    QCOMPARE(e.LastOperation(), Op(JournalOp::AddSubcategory));
  }

  void addCategoryToAnEmptyCatalogueOffersOnlyTheCategory() {
    EditingWindow e;
    e.c().Clear();
    // The status counts are refreshed by hand after Clear, so the panel does not still show the
    // old count.
    e.w().UpdateStatusCounts();
    QVERIFY(e.c().Empty());
    WhenOpens<TfmAddCat>([&](TfmAddCat& d) {
      // With no category to add under, the subcategory choice and its group are hidden.
      QVERIFY(d.rbAddSubCat->isHidden());
      QVERIFY(d.gbAddSubCat->isHidden());
      QCOMPARE(d.gbAddCat->title(), QStringLiteral("Добавить новую категорию"));
      // An empty name is refused with context 68, and the dialog stays open.
      d.btOk->click();  // empty name
      QCOMPARE(e.f.prompter.Last()->text, std::string("Введите название категории!"));
      QCOMPARE(e.f.prompter.Last()->helpContext, 68);
      d.edCatName->setText(QStringLiteral("Первая"));
      d.btOk->click();
    });
    QVERIFY(e.w().commands().Execute("acAddCategory"));
    QCOMPARE(e.c().RootCount(), 1);
    QCOMPARE(pnCatsCount(e.w())->text(), QStringLiteral("Категорий: 1"));
  }

  void cancelChangesNothing() {
    EditingWindow e;
    const int entries = e.EntryCount();
    WhenOpens<TfmAddCat>([](TfmAddCat& d) {
      d.edCatName->setText(QStringLiteral("Не будет"));
      // Escape rejects the dialog. The checks below find no message and no new journal entry.
      QTest::keyClick(&d, Qt::Key_Escape);
    });
    QVERIFY(e.w().commands().Execute("acAddCategory"));
    QVERIFY(e.f.prompter.messages.empty());
    QCOMPARE(e.EntryCount(), entries);
  }

  // The add dialog checks first for a title, then that the file exists in BaseDir. After each
  // refusal it stays open.
  void addArticleChecksTheFileThenAdds() {
    EditingWindow e;
    CatalogueNode* sub = SubcategoryWith(e.c(), 1);
    const int articles = sub->ChildCount();
    // The page is written into BaseDir first, so that the last OK passes the file check.
    WriteFileAtomic(e.f.Base() / "new_page.html", "<html></html>");
    e.Select(sub);
    WhenOpens<TfmAddArticle>([&](TfmAddArticle& d) {
      QCOMPARE(d.windowTitle(), QStringLiteral("Добавление статьи"));
      QCOMPARE(d.pcMain->count(), 3);  // "Важно" in add mode
      QCOMPARE(d.cbCats->currentText(), Q(sub->Parent()));
      QCOMPARE(d.lbSubCats->currentItem()->text(), Q(sub));
      QVERIFY(d.rbNew->isChecked());
      // OK without a title is refused with context 79.
      d.btOk->click();
      QCOMPARE(e.f.prompter.Last()->text, std::string("Введите название статьи!"));
      QCOMPARE(e.f.prompter.Last()->helpContext, 79);
      d.edName->setText(QStringLiteral("Новая статья"));
      // A file picked in another folder gives only its name; BaseDir lacks it.
      d.ChooseFileDialog = [](const QString&, const QString&) { return QStringLiteral("/elsewhere/other.html"); };
      // ChooseFileDialog has been replaced by the lambda above, so no real file dialog opens.
      d.btChooseFile->click();
      QCOMPARE(d.edFileName->text(), QStringLiteral("other.html"));
      d.btOk->click();
      // A file missing from BaseDir gives context 51. The dialog switches to the properties tab,
      // where the file name is edited.
      QCOMPARE(e.f.prompter.Last()->helpContext, 51);
      QVERIFY(e.f.prompter.Last()->text.starts_with("Присваиваемый статье файл\n\r\"other.html\""));
      QCOMPARE(d.pcMain->currentWidget(), d.tsProperties);
      d.edFileName->setText(QStringLiteral("new_page.html"));
      // The favourite mark becomes state "1" in the new article.
      d.rbFav->setChecked(true);
      d.btOk->click();
      QVERIFY(!d.isVisible());
    });
    QVERIFY(e.w().commands().Execute("acAddArticle"));
    QCOMPARE(sub->ChildCount(), articles + 1);
    CatalogueNode* added = e.c().SelectedNode(0);
    QCOMPARE(added->Title(), A("Новая статья"));
    QCOMPARE(added->Value(ColFileName), std::string("new_page.html"));
    QCOMPARE(added->Value(ColState), std::string("1"));
    QCOMPARE(added->Parent(), sub);
    QCOMPARE(e.LastOperation(), Op(JournalOp::AddArticle));
    // The status panel agrees with a fresh count over every subcategory.
    QCOMPARE(pnArticlesCount(e.w())->text(), QStringLiteral("Статей в архиве: %1").arg(ArticleCount(e.c())));
  }

  // AddArticleFromDrop fills in the dropped page's name and leaves the new mark on. That mark
  // gives state "2", as checked below.
  void droppedPageOpensTheAddDialogWithItsName() {
    EditingWindow e;
    WriteFileAtomic(e.f.Base() / "dropped.html", "<html></html>");
    const int before = ArticleCount(e.c());
    WhenOpens<TfmAddArticle>([&](TfmAddArticle& d) {
      QCOMPARE(d.edFileName->text(), QStringLiteral("dropped.html"));
      QVERIFY(d.rbNew->isChecked());
      d.edName->setText(QStringLiteral("Брошенная статья"));
      d.btOk->click();
    });
    // The main window hands a dropped page of BaseDir over by its name.
    e.w().GetCatalogueEditor()->AddArticleFromDrop("dropped.html");
    CatalogueNode* added = e.c().SelectedNode(0);
    QVERIFY(added && added->IsArticle());
    QCOMPARE(added->Value(ColState), std::string("2"));
    QCOMPARE(ArticleCount(e.c()), before + 1);
    QCOMPARE(pnArticlesCount(e.w())->text(), QStringLiteral("Статей в архиве: %1").arg(before + 1));
  }

  // The same dialog class edits an article: it has another title, no "Важно" tab and fields filled
  // from the node.
  void propertiesChangeTheStateInPlace() {
    EditingWindow e;
    CatalogueNode* article = SubcategoryWith(e.c(), 1)->Child(0);
    const std::string title = article->Title();
    e.Select(article);
    WhenOpens<TfmAddArticle>([&](TfmAddArticle& d) {
      QCOMPARE(d.windowTitle(), QStringLiteral("Редактирование свойств статьи"));
      QCOMPARE(d.pcMain->count(), 2);  // no "Важно"
      QCOMPARE(d.edName->text(), Q(article));
      // The read mark becomes state "3".
      d.rbRea->setChecked(true);
      d.btOk->click();
    });
    QVERIFY(e.w().commands().Execute("acArticlesProperties"));
    // The selected node is the very same pointer, so the properties edit changes the node rather
    // than replacing it.
    QCOMPARE(e.c().SelectedNode(0), article);  // the same node, changed in place
    QCOMPARE(article->Value(ColState), std::string("3"));
    QCOMPARE(article->Title(), title);
    QCOMPARE(e.LastOperation(), Op(JournalOp::ArticleProperties));
  }

  void moveTwoArticlesToAnotherSubcategory() {
    EditingWindow e;
    // The source needs at least three articles, so it keeps at least one after two have moved.
    CatalogueNode* from = SubcategoryWith(e.c(), 3);
    QVERIFY(from);
    CatalogueNode* to = OtherSubcategory(e.c(), from);
    const int fromCount = from->ChildCount(), toCount = to->ChildCount();
    CatalogueNode* a = from->Child(0);
    CatalogueNode* b = from->Child(1);
    const std::string aTitle = a->Title(), bTitle = b->Title();
    e.Select(a);
    // Select(a) selects only a, then Select(b) adds b. The dialog title's "[2]" shows the
    // selection count.
    e.c().Select(b);
    WhenOpens<TfmMove>([&](TfmMove& d) {
      QCOMPARE(d.windowTitle(), QStringLiteral("Перемещение [2]"));
      QCOMPARE(d.cbCats->currentText(), Q(from->Parent()));
      QCOMPARE(d.cbSubCats->currentText(), Q(from));
      d.cbCats->setCurrentIndex(d.cbCats->findText(Q(to->Parent())));
      d.cbSubCats->setCurrentIndex(d.cbSubCats->findText(Q(to)));
      d.btOk->click();
    });
    QVERIFY(e.w().commands().Execute("acMove"));
    QCOMPARE(from->ChildCount(), fromCount - 2);
    QCOMPARE(to->ChildCount(), toCount + 2);
    // The target's count column follows its new number of articles.
    QCOMPARE(to->Value(ColCount), std::to_string(toCount + 2));
    CatalogueNode* last = e.c().SelectedNode(0);
    QCOMPARE(last->Parent(), to);
    // The first selected node afterwards is one of the moved articles; the test does not fix which
    // one.
    QVERIFY(last->Title() == aTitle || last->Title() == bTitle);
    QCOMPARE(e.LastOperation(), Op(JournalOp::Move));
    // After the move, no progress window is left and the tree has updates enabled again.
    QVERIFY(e.w().findChildren<TfmProgress*>().isEmpty());  // the progress window has gone
    QVERIFY(tlMain(e.w())->updatesEnabled());
  }

  // The move dialog, under another title, picks a subcategory to jump to. The command then selects
  // and focuses it, expands its category and switches the left side back to the tree.
  void findSubcategorySelectsTheChosenOne() {
    EditingWindow e;
    CatalogueNode* target = SubcategoryWith(e.c(), 2);
    QVERIFY(target);
    // The parent is collapsed first, so that the expansion checked at the end is the command's
    // doing.
    e.c().SetExpanded(target->Parent(), false);
    e.Select(e.c().Root(0));
    e.w().ShowLeftPage(LeftPage::Results, false);  // found from the results page
    WhenOpens<TfmMove>([&](TfmMove& d) {
      QCOMPARE(d.windowTitle(), QStringLiteral("Найти подкатегорию"));
      QCOMPARE(d.cbCats->count(), e.c().RootCount());
      // The dialog opens on the first category, whatever was selected before.
      QCOMPARE(d.cbCats->currentIndex(), 0);
      QVERIFY(d.cbSubCats->isVisible());
      d.cbCats->setCurrentIndex(d.cbCats->findText(Q(target->Parent())));
      d.cbSubCats->setCurrentIndex(d.cbSubCats->findText(Q(target)));
      d.btOk->click();
    });
    QVERIFY(e.w().commands().Execute("acFindSubCat"));
    QCOMPARE(e.c().SelectedCount(), 1);
    QCOMPARE(e.c().SelectedNode(0), target);
    QCOMPARE(e.c().Focused(), target);
    QVERIFY(target->Parent()->Expanded());
    QVERIFY(e.w().CurrentLeftPage() == LeftPage::Tree);
  }

  // A catalogue with a single subcategory leaves nowhere to move. The command only reports this,
  // with context 44, and opens no dialog.
  void moveWithOneSubcategoryIsRefused() {
    EditingWindow e;
    Catalogue& c = e.c();
    c.Clear();
    CatalogueNode* category = c.AddRoot();
    c.SetValue(category, ColTitle, "A");
    CatalogueNode* sub = c.AddChild(category);
    c.SetValue(sub, ColTitle, "S");
    CatalogueNode* article = c.AddChild(sub);
    c.SetValue(article, ColTitle, "T");
    e.Select(article);
    // The prompter is cleared first, so that Last() is this command's message.
    e.f.prompter.Clear();
    QVERIFY(e.w().commands().Execute("acMove"));
    QCOMPARE(e.f.prompter.Last()->text,
             std::string("Перемещение не может быть произведено, т.к. есть только одна подкатегория"));
    QCOMPARE(e.f.prompter.Last()->helpContext, 44);
    // Tree updates are on again, even though the command was refused.
    QVERIFY(tlMain(e.w())->updatesEnabled());
  }
};

// Runs every slot on one test object and returns QTest::qExec's result, which is zero when all of
// them pass.
int RunEditingDialogTests(int argc, char** argv) {
  EditingDialogsTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "editing_dialogs_test.moc"
