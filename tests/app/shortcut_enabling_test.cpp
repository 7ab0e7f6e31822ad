// A shortcut pressed right after the state changed, before the idle
// refresh of the commands has run: the key acts on the state as it is now.
#include <QApplication>
#include <QtTest>

#include "app_fixture.h"
#include "editing/ui/article_dialog_window.h"
#include "shell/command_list.h"
#include "when_modal.h"

namespace lrv::testing {
namespace {

CatalogueNode* FirstArticle(Catalogue& c) {
  for (CatalogueNode* category : c.Roots())
    for (CatalogueNode* sub : category->Children())
      if (sub->ChildCount() > 0) return sub->Children().front();
  return nullptr;
}

}  // namespace

class ShortcutEnablingTest : public QObject {
  Q_OBJECT
 private slots:
  // Alt+Enter on a category does nothing; on an article just selected it
  // opens the article's properties rather than the article.
  void altEnterRightAfterSelectingAnArticleOpensItsProperties() {
    SampleWindow v;
    CatalogueNode* article = FirstArticle(v.c());
    QVERIFY(article != nullptr);
    CatalogueNode* category = article->Parent()->Parent();
    v.c().SelectOnly(category);
    v.c().SetFocused(category);
    tlMain(v.w())->setFocus();
    v.w().commands().UpdateAll();
    QVERIFY(!v.w().commands()["acArticlesProperties"]->isEnabled());

    v.c().SelectOnly(article);
    v.c().SetFocused(article);
    bool opened = false;
    WhenModal<TfmAddArticle>([&](TfmAddArticle& dialog) {
      opened = true;
      dialog.reject();
    });
    QTest::keyClick(tlMain(v.w()), Qt::Key_Return, Qt::AltModifier);
    QTRY_VERIFY(opened);
  }

  // Ctrl+Z right after the first edit undoes it.
  void ctrlZRightAfterTheFirstEditUndoesIt() {
    SampleWindow v;
    CatalogueNode* article = FirstArticle(v.c());
    const std::string before = article->Value(ColState);
    v.c().SelectOnly(article);
    v.c().SetFocused(article);
    tlMain(v.w())->setFocus();
    v.w().commands().UpdateAll();
    QVERIFY(!v.w().commands()["acTreeUndo"]->isEnabled());

    QVERIFY(v.w().commands().Execute(before == "1" ? "acCheckNew" : "acCheckFavorite"));
    const std::string marked = article->Value(ColState);
    QVERIFY(marked != before);
    QTest::keyClick(tlMain(v.w()), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(FirstArticle(v.c())->Value(ColState), before);

    QVERIFY(v.f.prompter.messages.empty());
  }
};

}  // namespace lrv::testing

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  lrv::testing::ShortcutEnablingTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "shortcut_enabling_test.moc"
