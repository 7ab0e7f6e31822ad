// The note panel under the browser on the real engine (offscreen): typing,
// saving, showing again and removing a note, and the note submenu.
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QToolBar>
#include <QtTest>

#include "shell/command_list.h"
#include "base/files.h"
#include "base/text.h"
#include "viewer/note_file.h"
#include "viewer/ui/note_panel.h"
#include "viewer_window.h"

namespace lrv::testing {

int RunNoteWindowsTests(int argc, char** argv);

namespace {

// Extends ViewerWindow with shortcuts to the window's note panel host: its panel, editor and
// toolbar. It also adds helpers that open articles, type into the editor and read command states
// the way the menus would.
struct NoteWindow : ViewerWindow {
  viewer::NotePanelHost& notes() { return *viewer::NotePanelHostOf(w()); }
  QWidget* panel() { return notes().Panel(); }
  QPlainTextEdit* editor() { return notes().Editor(); }
  bool ToolbarShown() { return notes().Toolbar()->isVisibleTo(&w()); }
  bool Enabled(const char* command) {
    // Refreshes every command before reading one, so the enabled flag reflects the panel as it is
    // now and not as it was at the last update pass.
    w().commands().UpdateAll();
    return w().commands()[command]->isEnabled();
  }
  std::filesystem::path NoteOf(const CatalogueNode* article) {
    // Dereferences the optional from NoteFileForAddress without a check, so it is only called for
    // articles that do map to a note file.
    return *NoteFileForAddress(f.services->dirs, AddressOf(article));
  }
  bool Open(CatalogueNode* article) {
    // Navigation on the engine is asynchronous. The window title turning into the article's title
    // is the sign that the page has completed. Returns false if that does not happen within
    // kLoadTimeout.
    OpenFromTree(article);
    return QTest::qWaitFor([&] { return w().windowTitle() == TitleFor(article); }, kLoadTimeout);
  }
  // Typed key by key into the editor (QTest's key clicks take Latin-1 only).
  void Type(const QString& text) {
    // Each character goes as a press and release pair with key code 0 and the character as the
    // event text, so the editor inserts Cyrillic and other non-Latin-1 characters directly.
    for (QChar ch : text) {
      QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
      QApplication::sendEvent(editor(), &press);
      QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(ch));
      QApplication::sendEvent(editor(), &release);
    }
  }
  // The edit menu opens; returns the note submenu's item.
  QAction* OpenEditMenu() {
    QMenu* edit = w().findChild<QMenu*>(QStringLiteral("miEdit"));
    // Emitting aboutToShow runs whatever is connected to it, such as the enabling of the note
    // submenu, without popping the menu up on screen.
    emit edit->aboutToShow();
    for (QAction* action : edit->actions())
      if (action->menu() && action->menu()->objectName() == QLatin1String("dxNote")) return action;
    return nullptr;
  }
};

class NoteWindowsTest : public QObject {
  Q_OBJECT
 private slots:
  // One note's whole life on the real window. Its state is checked at each stage: blank start,
  // article opened, note typed and saved, another page, back again, and removed.
  void aNoteIsTypedSavedShownAgainAndRemoved() {
    NoteWindow v;
    QVERIFY(v.WaitForBlankStart());
    // The blank page has no note: collapsed, no toolbar, nothing to add.
    QCOMPARE(v.panel()->height(), viewer::kCollapsedNoteHeight);
    QVERIFY(!v.ToolbarShown());
    QVERIFY(!v.Enabled("acNoteAdd"));
    QAction* submenu = v.OpenEditMenu();
    QVERIFY(submenu != nullptr);
    QVERIFY(!submenu->isEnabled());

    const auto articles = v.ArticlesWithFiles();
    CatalogueNode* a = articles[0];
    CatalogueNode* b = articles[1];
    QVERIFY(v.Open(a));
    QVERIFY(v.ToolbarShown());
    QVERIFY(v.Enabled("acNoteAdd"));
    QVERIFY(!v.Enabled("acNoteSave"));
    QCOMPARE(v.panel()->height(), viewer::kCollapsedNoteHeight);
    QVERIFY(v.OpenEditMenu()->isEnabled());
    // With no note file yet, the add command carries the add caption. Once a note exists it
    // switches to the change caption, as checked after going back.
    QCOMPARE(v.w().commands()["acNoteAdd"]->text(), QStringLiteral("&Добавить заметки"));

    QVERIFY(v.w().commands().Execute("acNoteAdd"));
    // QTRY because the panel's resize may land after the command returns.
    QTRY_COMPARE(v.panel()->height(), viewer::kInitialNotePanelHeight);
    const QString typed = QStringLiteral("Заметка к статье");
    v.Type(typed);
    QCOMPARE(v.editor()->toPlainText(), typed);
    QVERIFY(v.Enabled("acNoteDelete"));
    QVERIFY(v.w().commands().Execute("acNoteSave"));
    // The saved file holds the text converted to the ANSI code page, with CRLF after the last
    // line.
    QCOMPARE(ReadFile(v.NoteOf(a)), text::Ansi("Заметка к статье") + "\r\n");
    QVERIFY(!v.Enabled("acNoteSave"));

    // Another page: the panel collapses and the editor empties.
    QVERIFY(v.Open(b));
    QTRY_COMPARE(v.panel()->height(), viewer::kCollapsedNoteHeight);
    QVERIFY(v.editor()->toPlainText().isEmpty());

    // Back: the note is shown again, expanded; the submenu offers to change it.
    QVERIFY(v.w().commands().Execute("acBack"));
    // Back is asynchronous as well, so the title is waited on before the editor is read.
    QTRY_COMPARE_WITH_TIMEOUT(v.w().windowTitle(), v.TitleFor(a), kLoadTimeout);
    QCOMPARE(v.editor()->toPlainText(), typed);
    QTRY_COMPARE(v.panel()->height(), viewer::kInitialNotePanelHeight);
    QVERIFY(v.Enabled("acNoteDelete"));
    QVERIFY(!v.Enabled("acNoteSave"));
    QVERIFY(v.OpenEditMenu()->isEnabled());
    QCOMPARE(v.w().commands()["acNoteAdd"]->text(), QStringLiteral("&Изменить примечание"));

    QVERIFY(v.w().commands().Execute("acNoteDelete"));
    QVERIFY(!std::filesystem::exists(v.NoteOf(a)));
    QVERIFY(v.editor()->toPlainText().isEmpty());
    QTRY_COMPARE(v.panel()->height(), viewer::kCollapsedNoteHeight);
    // The only message recorded by the fake prompter is the removal's, identified by
    // kNoteRemoveHelp.
    QCOMPARE(v.f.prompter.messages.size(), std::size_t{1});
    QCOMPARE(v.f.prompter.messages[0].helpContext, viewer::kNoteRemoveHelp);
  }

  // A character with no Windows-1251 form makes the save refuse. No file is written, the message
  // names the character, and save stays enabled.
  void aNoteWithACharacterOutsideWindows1251IsNotSaved() {
    NoteWindow v;
    QVERIFY(v.WaitForBlankStart());
    CatalogueNode* a = v.ArticlesWithFiles()[0];
    QVERIFY(v.Open(a));
    QVERIFY(v.w().commands().Execute("acNoteAdd"));
    v.Type(QStringLiteral("готово ✓"));
    QVERIFY(v.w().commands().Execute("acNoteSave"));
    QVERIFY(!std::filesystem::exists(v.NoteOf(a)));
    QCOMPARE(v.f.prompter.messages.size(), std::size_t{1});
    QVERIFY(QString::fromStdString(v.f.prompter.messages[0].text).contains(QStringLiteral("✓")));
    QVERIFY(v.Enabled("acNoteSave"));  // the note is still there to be corrected
  }

  void aLoadedFileIsShownAndSavedAsTheNote() {
    NoteWindow v;
    QVERIFY(v.WaitForBlankStart());
    CatalogueNode* a = v.ArticlesWithFiles()[0];
    QVERIFY(v.Open(a));
    const std::filesystem::path file = v.f.Base() / "other.txt";
    WriteFileAtomic(file, text::Ansi("первая") + "\r\n\xA0second\r\n");
    // The file chooser is replaced by a lambda returning the prepared file, so no dialog opens and
    // the load reads that file.
    v.notes().ChooseNoteFile = [&] { return std::optional<std::filesystem::path>(file); };
    QVERIFY(v.w().commands().Execute("acNoteLoad"));
    QCOMPARE(v.editor()->toPlainText().split(QLatin1Char('\n')).value(0), QStringLiteral("первая"));
    QTRY_COMPARE(v.panel()->height(), viewer::kInitialNotePanelHeight);
    // Loading only fills the editor. The note file appears only with the save that follows.
    QVERIFY(!std::filesystem::exists(v.NoteOf(a)));
    QVERIFY(v.Enabled("acNoteSave"));
    QVERIFY(v.w().commands().Execute("acNoteSave"));
    // Byte-for-byte equality shows that the conversion from the file into the editor and back
    // keeps every byte of the source.
    QCOMPARE(ReadFile(v.NoteOf(a)), ReadFile(file));  // byte for byte, the no-break space too
  }
};

}  // namespace

// Entry point called by the test runner. Returns QTest::qExec's result, zero when every slot
// passed.
int RunNoteWindowsTests(int argc, char** argv) {
  NoteWindowsTest test;
  return QTest::qExec(&test, argc, argv);
}

}  // namespace lrv::testing

#include "note_windows_test.moc"
