// Notes on the real engine (offscreen) that must land on the right article
// and never vanish: the highlighted copy of a found article works on the
// article's own note, and a modified note is saved before its page is left
// or the program ends, or kept with the user's say when it cannot be saved.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTreeView>
#include <QWebEnginePage>
#include <QtTest>

#include "../search/when_search_opens.h"
#include "base/files.h"
#include "base/text.h"
#include "search/ui/search_window.h"
#include "shell/command_list.h"
#include "viewer/note_file.h"
#include "viewer/ui/note_panel.h"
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

struct NoteWindow : ViewerWindow {
  NoteWindow() : ViewerWindow(WithSearch(ViewerShell())) {}
  viewer::NotePanelHost& notes() { return *viewer::NotePanelHostOf(w()); }
  QPlainTextEdit* editor() { return notes().Editor(); }
  CatalogueNode* Article(std::string_view fileName) {
    for (CatalogueNode* article : ArticlesWithFiles())
      if (article->Value(ColFileName) == fileName) return article;
    return nullptr;
  }
  std::filesystem::path NoteOf(std::string_view fileName) {
    return *NoteFileForAddress(f.services->dirs, std::string(fileName));
  }
  bool Open(CatalogueNode* article) {
    OpenFromTree(article);
    return Shows(article);
  }
  bool Shows(const CatalogueNode* article) {
    return QTest::qWaitFor([&] { return history().LastCompletedAddress() == AddressOf(article); }, kLoadTimeout) &&
           QTest::qWaitFor([&] { return w().windowTitle() == TitleFor(article); }, kLoadTimeout);
  }
  // Typed key by key into the editor (QTest's key clicks take Latin-1 only).
  void Type(const QString& text) {
    for (QChar ch : text) {
      QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
      QApplication::sendEvent(editor(), &press);
      QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(ch));
      QApplication::sendEvent(editor(), &release);
    }
  }
  void AddAndType(const QString& text) {
    QVERIFY(w().commands().Execute("acNoteAdd"));
    Type(text);
  }
  // A text search for one word, then Enter on the row of that file: the
  // highlighted copy opens.
  bool OpenFound(const QString& word, std::string_view fileName) {
    bool ran = false;
    WhenSearchOpens([&](TfmSearch& form) {
      form.cbSearchInCaptions->setChecked(false);
      form.cbSearchSameWords->setChecked(false);
      form.edSearch->setEditText(word);
      form.btOk->click();
      ran = true;
    });
    if (!w().commands().Execute("acSearch") || !ran) return false;
    const auto& rows = w().results().rows;
    int row = -1;
    for (std::size_t i = 0; i < rows.size(); ++i)
      if (rows[i].Value(ColFileName) == fileName) row = static_cast<int>(i);
    if (row < 0) return false;
    QTreeView* view = tlSearch(w());
    view->selectionModel()->select(view->model()->index(row, 0),
                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    view->setFocus();
    QTest::keyClick(view, Qt::Key_Return);
    const std::string copy = PathToAnsi(TempPagePath(f.services->dirs));
    return QTest::qWaitFor([&] { return history().LastCompletedAddress() == copy; }, kLoadTimeout) &&
           QTest::qWaitFor([&] { return w().windowTitle().startsWith(QStringLiteral("Lorvane 6 Pro - ")); },
                           kLoadTimeout);
  }
  // The questions asked about an unsaved note.
  int Asked() const {
    int n = 0;
    for (const Message& m : f.prompter.messages) n += m.kind == MessageKind::Confirmation;
    return n;
  }
};

}  // namespace

class NoteKeepingTest : public QObject {
  Q_OBJECT
 private slots:
  void aNoteOnAHighlightedResultBelongsToItsArticle() {
    NoteWindow v;
    QVERIFY(v.WaitForBlankStart());
    CatalogueNode* heap = v.Article("binary_heap.html");
    QVERIFY(heap != nullptr);
    WriteFileAtomic(v.NoteOf("hash_tables.html"), "hash note\r\n");

    QVERIFY(v.OpenFound(QStringLiteral("планировщиков"), "binary_heap.html"));
    QVERIFY(v.w().commands()["acNoteAdd"]->isEnabled());
    v.AddAndType(QStringLiteral("к куче"));
    QVERIFY(v.w().commands().Execute("acNoteSave"));
    QCOMPARE(ReadFile(v.NoteOf("binary_heap.html")), text::Ansi("к куче") + "\r\n");
    QVERIFY(!std::filesystem::exists(v.NoteOf("_temp_.html")));

    // The article itself shows the note.
    QVERIFY(v.Open(heap));
    QCOMPARE(v.editor()->toPlainText(), QStringLiteral("к куче"));

    // Another article found: its own note, not the heap's.
    QVERIFY(v.OpenFound(QStringLiteral("коллизии"), "hash_tables.html"));
    QCOMPARE(v.editor()->toPlainText(), QStringLiteral("hash note"));
    QVERIFY(v.f.prompter.messages.empty());
  }

  void aModifiedNoteIsSavedWhenThePageChangesAndAtTheEnd() {
    NoteWindow v;
    QVERIFY(v.WaitForBlankStart());
    const auto articles = v.ArticlesWithFiles();
    CatalogueNode* a = articles[0];
    CatalogueNode* b = articles[1];
    const std::string aFile = a->Value(ColFileName);
    const std::string bFile = b->Value(ColFileName);

    QVERIFY(v.Open(a));
    v.AddAndType(QStringLiteral("первая"));
    QVERIFY(v.Open(b));  // another page
    QCOMPARE(ReadFile(v.NoteOf(aFile)), text::Ansi("первая") + "\r\n");

    v.AddAndType(QStringLiteral("вторая"));
    QVERIFY(v.w().commands().Execute("acBack"));  // back in the history
    QVERIFY(v.Shows(a));
    QCOMPARE(ReadFile(v.NoteOf(bFile)), text::Ansi("вторая") + "\r\n");
    QCOMPARE(v.editor()->toPlainText(), QStringLiteral("первая"));

    v.editor()->moveCursor(QTextCursor::End);
    v.Type(QStringLiteral(" и ещё"));
    v.f.prompter.Clear();
    v.OpenFromTree(a);  // the same page again
    QTRY_COMPARE(ReadFile(v.NoteOf(aFile)), text::Ansi("первая и ещё") + "\r\n");
    QTRY_COMPARE_WITH_TIMEOUT(v.editor()->toPlainText(), QStringLiteral("первая и ещё"), kLoadTimeout);

    v.editor()->moveCursor(QTextCursor::End);
    v.Type(QStringLiteral("!"));
    QVERIFY(v.shell->close());  // the end
    QCOMPARE(ReadFile(v.NoteOf(aFile)), text::Ansi("первая и ещё!") + "\r\n");
    QCOMPARE(v.Asked(), 0);
  }

  // Cancel keeps the page and the text; OK leaves without the note.
  void anUnsavableNoteStaysUntilTheUserDecides() {
    NoteWindow v;
    QVERIFY(v.WaitForBlankStart());
    const auto articles = v.ArticlesWithFiles();
    CatalogueNode* a = articles[0];
    CatalogueNode* b = articles[1];
    QVERIFY(v.Open(a));
    v.AddAndType(QStringLiteral("готово ✓"));

    v.f.prompter.answers = {Answer::Cancel};
    v.OpenFromTree(b);
    QCOMPARE(v.Asked(), 1);
    const Message& asked = v.f.prompter.messages.back();
    QVERIFY(QString::fromStdString(asked.text).contains(QStringLiteral("✓")));
    QVERIFY(QString::fromStdString(asked.text).endsWith(FromUtf8(std::string(viewer::kLeavePageUnsavedQuestion))));
    QTest::qWait(300);
    QCOMPARE(v.history().LastCompletedAddress(), v.AddressOf(a));
    QCOMPARE(cbURLs(v.w())->currentText(), FromAnsi(v.AddressOf(a)));
    QCOMPARE(v.editor()->toPlainText(), QStringLiteral("готово ✓"));

    // A link in the page: cancelled at once, asked right after.
    v.f.prompter.answers = {Answer::Cancel};
    const QString bUrl = QUrl::fromLocalFile(FromAnsi(v.AddressOf(b))).toString();
    v.host().Browser()->page()->runJavaScript(QStringLiteral("window.location.href = '%1';").arg(bUrl));
    QTRY_COMPARE(v.Asked(), 2);
    QTest::qWait(300);
    QCOMPARE(v.history().LastCompletedAddress(), v.AddressOf(a));
    QCOMPARE(v.editor()->toPlainText(), QStringLiteral("готово ✓"));

    // The end, cancelled: the window stays open with the text.
    v.f.prompter.answers = {Answer::Cancel};
    QVERIFY(!v.shell->close());
    QVERIFY(v.shell->isVisible());
    QCOMPARE(v.Asked(), 3);
    QVERIFY(v.f.prompter.messages.back().text.ends_with(viewer::kCloseUnsavedQuestion));

    // The link again, now given up: the page goes.
    v.f.prompter.answers = {Answer::Ok};
    v.host().Browser()->page()->runJavaScript(QStringLiteral("window.location.href = '%1';").arg(bUrl));
    QVERIFY(v.Shows(b));
    QCOMPARE(v.Asked(), 4);
    QVERIFY(v.editor()->toPlainText().isEmpty());
    QVERIFY(!std::filesystem::exists(v.NoteOf(a->Value(ColFileName))));
    QVERIFY(v.shell->close());
    QCOMPARE(v.Asked(), 4);
  }
};

}  // namespace lrv::testing

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  lrv::testing::NoteKeepingTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "note_keeping_test.moc"
