// Where the address box and the random article go, on the real engine
// (offscreen): Enter goes exactly to the typed text unless the user moved
// to an entry of the drop-down; a bare name of an archive file is that
// file; the random article finds its file as a double click does.
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QtTest>
#include <set>

#include "base/text.h"
#include "shell/command_list.h"
#include "search/ui/search_commands.h"
#include "editing/ui/editing_commands.h"
#include "viewer_window.h"

namespace lrv::testing {
namespace {

// The viewer with the editing and search windows below it, as the main
// window has them: opening found articles, the random article.
TestShellSetup WithSearch(TestShellSetup setup) {
  setup.installers.insert(setup.installers.begin(), {&InstallEditingCommands, &InstallSearchCommands});
  return setup;
}

struct AddressWindow : ViewerWindow {
  AddressWindow() : ViewerWindow(WithSearch(ViewerShell())) {}
  QComboBox* box() { return cbURLs(w()); }
  // Where the user's keys go: the open drop-down, else the box's text.
  QWidget* KeyTarget() {
    if (box()->view()->isVisible()) return box()->view();
    return box()->lineEdit();
  }
  // The user clicks into the box, selects its text and types over it.
  void TypeOver(const QString& text) {
    box()->lineEdit()->setFocus();
    box()->lineEdit()->selectAll();
    for (QChar ch : text) {
      QTest::keyClicks(KeyTarget(), QString(ch));
      QApplication::processEvents();
    }
  }
  void Key(Qt::Key key) { QTest::keyClick(KeyTarget(), key); }
  bool Reaches(const std::string& address) {
    return QTest::qWaitFor([&] { return history().LastCompletedAddress() == address; }, kLoadTimeout);
  }
  // Two articles visited: the address list has entries to offer.
  std::vector<CatalogueNode*> VisitTwo() {
    const auto articles = ArticlesWithFiles();
    for (CatalogueNode* article : {articles[0], articles[1]}) {
      OpenFromTree(article);
      [[maybe_unused]] const bool reached = Reaches(AddressOf(article));
    }
    return articles;
  }
};

}  // namespace

class AddressBoxTest : public QObject {
  Q_OBJECT
 private slots:
  void enterGoesToTheTypedTextNotToAnOfferedEntry() {
    AddressWindow v;
    QVERIFY(v.WaitForBlankStart());
    const auto articles = v.VisitTwo();
    QVERIFY(v.Reaches(v.AddressOf(articles[1])));
    const std::string typed = v.AddressOf(articles[2]);

    v.TypeOver(FromAnsi(typed));
    QVERIFY(v.box()->view()->isVisible());  // the earlier addresses are offered
    QVERIFY(!v.box()->view()->currentIndex().isValid());
    QCOMPARE(v.box()->currentText(), FromAnsi(typed));
    v.Key(Qt::Key_Return);
    QVERIFY(v.Reaches(typed));
    QCOMPARE(v.w().windowTitle(), v.TitleFor(articles[2]));

    // Moving to an entry takes it.
    v.TypeOver(QStringLiteral("x"));
    QVERIFY(v.box()->view()->isVisible());
    v.Key(Qt::Key_Down);
    const QString picked = v.box()->view()->currentIndex().data().toString();
    QCOMPARE(picked, FromAnsi(typed));  // the newest entry comes first
    v.Key(Qt::Key_Down);
    v.Key(Qt::Key_Return);
    QVERIFY(v.Reaches(v.AddressOf(articles[1])));
    QVERIFY(v.f.prompter.messages.empty());
  }

  void aBareNameOfAnArchiveFileOpensThatFile() {
    AddressWindow v;
    QVERIFY(v.WaitForBlankStart());
    CatalogueNode* sorting = nullptr;
    for (CatalogueNode* article : v.ArticlesWithFiles())
      if (article->Value(ColFileName) == "binary_heap.html") sorting = article;
    QVERIFY(sorting != nullptr);
    v.TypeOver(QStringLiteral("binary_heap.html"));
    v.Key(Qt::Key_Return);
    QVERIFY(v.Reaches(v.AddressOf(sorting)));
    QTRY_COMPARE(v.w().windowTitle(), v.TitleFor(sorting));
    QCOMPARE(v.box()->currentText(), FromAnsi(v.AddressOf(sorting)));
  }

  // Stored names in another letter case than the files on disk, as in an
  // archive copied from Windows: the random article still opens its page.
  void theRandomArticleFindsItsFileAsADoubleClickDoes() {
    AddressWindow v;
    QVERIFY(v.WaitForBlankStart());
    std::set<std::string> addresses;
    for (CatalogueNode* article : v.ArticlesWithFiles()) {
      addresses.insert(v.AddressOf(article));
      v.c().SetValue(article, ColFileName, text::Upper(article->Value(ColFileName)));
    }
    QVERIFY(v.w().commands().Execute("acRandArticle"));
    const std::string shown = PathToAnsi(ToPath(v.box()->currentText()));
    QVERIFY2(addresses.count(shown) == 1, shown.c_str());
    QVERIFY(v.Reaches(shown));
    QTRY_VERIFY_WITH_TIMEOUT(v.w().windowTitle().startsWith(QStringLiteral("Lorvane 6 Pro - ")), kLoadTimeout);
  }
};

}  // namespace lrv::testing

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  lrv::testing::AddressBoxTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "address_box_test.moc"
