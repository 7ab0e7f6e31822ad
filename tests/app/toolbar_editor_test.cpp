// The toolbar customisation dialog on the real window: buttons put on bars,
// own bars, what the layout file keeps, the initial layout, damaged files.
#include <QApplication>
#include <QListWidget>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

#include "app/main_window.h"
#include "app_fixture.h"
#include "base/files.h"
#include "base/text.h"
#include "catalogue/catalogue_rules.h"
#include "shell/command_list.h"
#include "shell/toolbar_editor.h"
#include "when_modal.h"
#include "window_parts.h"

using namespace lrv;
using namespace lrv::testing;
namespace fs = std::filesystem;

namespace {

// Converts a UTF-8 literal with text::Ansi, the form the tests use for catalogue values and
// layout-file captions.
std::string A(std::string_view utf8) { return text::Ansi(utf8); }

// Lists a bar's actions by object name, writing separators as "|", the same notation the layout
// file uses.
QStringList ActionNames(const QToolBar* bar) {
  QStringList names;
  for (QAction* action : bar->actions()) names << (action->isSeparator() ? QStringLiteral("|") : action->objectName());
  return names;
}

// Finds a toolbar by its visible title, taking only direct children of the window that carry an
// object name.
QToolBar* BarTitled(QMainWindow& w, const QString& title) {
  for (QToolBar* bar : w.findChildren<QToolBar*>())
    if (bar->windowTitle() == title && bar->parent() == &w && !bar->objectName().isEmpty()) return bar;
  return nullptr;
}

void Click(QDialog& d, const char* button) { QTest::mouseClick(Part<QPushButton>(d, button), Qt::LeftButton); }

// Selects a bar by its exact title; a missing title fails with the title printed.
void ChooseBar(QDialog& d, const QString& title) {
  auto* bars = Part<QListWidget>(d, "lbBars");
  const auto found = bars->findItems(title, Qt::MatchExactly);
  QVERIFY2(!found.isEmpty(), qPrintable(title));
  bars->setCurrentItem(found.first());
}

// Picks a command in the command list by its name.
void ChooseCommand(QDialog& d, const QString& name) {
  // Commands are matched by the name held in Qt::UserRole + 1 of column 0, not by their visible
  // caption. A name that is not found fails the test through QFAIL, which returns from this helper
  // only.
  auto* tree = Part<QTreeWidget>(d, "tvCommands");
  for (QTreeWidgetItemIterator it(tree); *it; ++it) {
    if ((*it)->data(0, Qt::UserRole + 1).toString() == name) {
      tree->setCurrentItem(*it);
      return;
    }
  }
  QFAIL(qPrintable(QStringLiteral("no command ") + name));
}

// Adds the chosen command to the current bar through the dialog's add button.
void AddCommand(QDialog& d, const QString& name) {
  ChooseCommand(d, name);
  Click(d, "btAddButton");
}

// Reads the visible captions of the current bar's buttons in list order.
QStringList ButtonCaptions(QDialog& d) {
  QStringList captions;
  auto* list = Part<QListWidget>(d, "lbButtons");
  for (int i = 0; i < list->count(); ++i) captions << list->item(i)->text();
  return captions;
}

// Opens the dialog through its command, runs `edit` in it; `accept` clicks OK.
void Customise(TfmLrvMain& w, std::function<void(QDialog&)> edit, bool accept = true) {
  // The handler must be set up before Execute, because the modal dialog blocks inside Execute
  // until it closes. The edit runs while the dialog is open, and then OK or Cancel ends it.
  WhenModal<TfmCustomizeToolbars>([edit, accept](TfmCustomizeToolbars& d) {
    edit(d);
    Click(d, accept ? "btOk" : "btCancel");
  });
  QVERIFY(w.commands().Execute("acToolbarsSettings"));
}

// Restart closes the window, which saves the layout, then destroys it. It flushes deferred
// deletions so nothing of the old window remains before a new one reads the files. The prompter is
// cleared so later checks see only the new session's messages.
void Restart(SampleWindow& s) {
  s.window->close();
  s.window.reset();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  s.window = std::make_unique<TfmLrvMain>(*s.f.services, QStringList{});
  s.window->show();
  QVERIFY(QTest::qWaitForWindowExposed(s.window.get()));
  s.f.prompter.Clear();
}

}  // namespace

class ToolbarEditorTest : public QObject {
  Q_OBJECT
 private slots:
  void theUndoButtonCarriesItsHistoryAndSurvivesARestart() {
    SampleWindow s;
    // The typed text is what the prompter returns when btNewBar asks for the new bar's title.
    s.f.prompter.Type("Шаги");
    for (const char* title : {"Один", "Два"}) {
      CatalogueNode* added = s.c().AddRoot();
      s.c().SetValue(added, ColTitle, A(title));
      // Two journal entries for added categories give the undo history two items.
      s.w().journal().RecordJournalEntry(s.c(), JournalOp::AddCategory, A(title));
    }
    Customise(s.w(), [](QDialog& d) {
      ChooseBar(d, QStringLiteral("Навигация"));
      // Row 1 is the forward button; the new button goes after the current row, so undo ends up at
      // index 2.
      Part<QListWidget>(d, "lbButtons")->setCurrentRow(1);  // after "forward"
      AddCommand(d, QStringLiteral("acTreeUndo"));
      QCOMPARE(ButtonCaptions(d).at(2), QStringLiteral("Отменить действие"));
      // The new bar becomes the current one, so redo is put on it and not on the navigation bar.
      Click(d, "btNewBar");
      AddCommand(d, QStringLiteral("acTreeRedo"));
    });
    QCOMPARE(ActionNames(tbNavigation(s.w())).mid(0, 3),
             (QStringList{QStringLiteral("acBack"), QStringLiteral("acForward"), QStringLiteral("acTreeUndo")}));

    // The button's arrow opens the history menu, which lists the journal.
    auto checkButton = [](TfmLrvMain& w, int entries) {
      QAction* undo = w.commands().Find(QStringLiteral("acTreeUndo"));
      auto* button = qobject_cast<QToolButton*>(tbNavigation(w)->widgetForAction(undo));
      QVERIFY(button);
      QCOMPARE(button->popupMode(), QToolButton::MenuButtonPopup);
      QVERIFY(button->menu());
      QCOMPARE(button->menu()->objectName(), QStringLiteral("pmTreeHistoryBack"));
      QStringList shown;
      QTimer::singleShot(50, button->menu(), [&shown, menu = button->menu()] {
        for (QAction* item : menu->actions()) shown << item->text();
        menu->close();
      });
      button->showMenu();
      QCOMPARE(shown.size(), entries);
      for (const QString& caption : shown) QCOMPARE(caption, QStringLiteral("Добавление категории"));
    };
    checkButton(s.w(), 2);

    // Kept at once; the next start shows it with its menu again.
    Restart(s);
    // After a restart the history is empty, so 0 entries are expected, yet the button keeps its
    // drop-down menu.
    checkButton(s.w(), 0);
    QVERIFY(ActionNames(tbNavigation(s.w())).contains(QStringLiteral("acTreeUndo")));

    QVERIFY(BarTitled(s.w(), QStringLiteral("Шаги")));

    // The initial layout has no such button and no own bar.
    s.f.prompter.Reply(Answer::Ok);
    QVERIFY(s.w().commands().Execute("acRestoreToolbars"));
    QVERIFY(!ActionNames(tbNavigation(s.w())).contains(QStringLiteral("acTreeUndo")));
    // The removed own bar is deleted later, so deferred deletions are flushed before looking for
    // it.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!BarTitled(s.w(), QStringLiteral("Шаги")));
    Restart(s);
    QVERIFY(!ActionNames(tbNavigation(s.w())).contains(QStringLiteral("acTreeUndo")));
    QVERIFY(!BarTitled(s.w(), QStringLiteral("Шаги")));
  }

  void ownBarsAreMadeFilledRenamedHiddenAndDeleted() {
    SampleWindow s;
    s.f.prompter.Type("Мои команды");
    Customise(s.w(), [](QDialog& d) {
      Click(d, "btNewBar");
      QCOMPARE(Part<QListWidget>(d, "lbBars")->currentItem()->text(), QStringLiteral("Мои команды"));
      AddCommand(d, QStringLiteral("acTreeRedo"));
      Click(d, "btAddSeparator");
      AddCommand(d, QStringLiteral("acRandArticle"));
      ChooseCommand(d, QStringLiteral("dxShowArticles"));
      // Return in the command tree adds the chosen command, just as the add button does.
      QTest::keyClick(Part<QTreeWidget>(d, "tvCommands"), Qt::Key_Return);  // adds, the dialog stays
      QVERIFY(d.isVisible());
      // Adding a command already on the bar selects its existing button at row 0 instead of adding
      // it twice.
      AddCommand(d, QStringLiteral("acTreeRedo"));  // once per bar: picks the button
      QCOMPARE(Part<QListWidget>(d, "lbButtons")->currentRow(), 0);
      // The order starts as redo, separator, random article; two moves down give separator, random
      // article, redo.
      Click(d, "btButtonDown");  // redo after the separator
      Click(d, "btButtonDown");  // and after the random article
      QCOMPARE(ButtonCaptions(d).at(0), QStringLiteral("——— Разделитель ———"));
    });
    QToolBar* own = BarTitled(s.w(), QStringLiteral("Мои команды"));
    QVERIFY(own);
    QVERIFY(own->isVisible());
    // The leading separator is dropped; the submenu drops down.
    QCOMPARE(ActionNames(own).mid(0, 2), (QStringList{QStringLiteral("acRandArticle"), QStringLiteral("acTreeRedo")}));
    // Three actions remain: random article, redo, and the show-articles submenu, whose button
    // opens its menu at once.
    QCOMPARE(own->actions().size(), 3);
    auto* showButton = qobject_cast<QToolButton*>(own->widgetForAction(own->actions().at(2)));
    QCOMPARE(showButton->popupMode(), QToolButton::InstantPopup);
    auto* redoButton = qobject_cast<QToolButton*>(own->widgetForAction(own->actions().at(1)));
    QCOMPARE(redoButton->menu()->objectName(), QStringLiteral("pmTreeHistoryForward"));
    // The view menu's toolbar list holds it, with the dialog at its end.
    auto* list = s.w().findChild<QMenu*>(QStringLiteral("miToolbarsList"));
    // Emitting aboutToShow by hand fills the list as opening the menu would.
    emit list->aboutToShow();
    QCOMPARE(list->actions().last()->text(), QStringLiteral("&Настройка..."));
    QVERIFY(list->actions().contains(own->toggleViewAction()));

    Restart(s);
    own = BarTitled(s.w(), QStringLiteral("Мои команды"));
    QVERIFY(own);
    QCOMPARE(own->actions().size(), 3);

    // Rename refuses a name in use and an empty one; hide it.
    s.f.prompter.Type("навигация").Type("  ").Type("Избранное");
    Customise(s.w(), [&s](QDialog& d) {
      ChooseBar(d, QStringLiteral("Мои команды"));
      Click(d, "btRenameBar");
      Click(d, "btRenameBar");
      Click(d, "btRenameBar");
      QCOMPARE(s.f.prompter.Texts(), (std::vector<std::string>{"Панель с таким названием уже есть!",
                                                               "Название панели не может быть пустым!"}));
      // Unchecking the bar in the list hides it after OK, and the hidden state survives the
      // restart.
      Part<QListWidget>(d, "lbBars")->currentItem()->setCheckState(Qt::Unchecked);
    });
    own = BarTitled(s.w(), QStringLiteral("Избранное"));
    QVERIFY(own);
    QVERIFY(own->isHidden());
    Restart(s);
    own = BarTitled(s.w(), QStringLiteral("Избранное"));
    QVERIFY(own);
    QVERIFY(own->isHidden());

    // Cancel changes nothing; deleting asks first.
    Customise(s.w(), [](QDialog& d) {
      ChooseBar(d, QStringLiteral("Избранное"));
      Click(d, "btDeleteBar");
    }, false);
    QVERIFY(BarTitled(s.w(), QStringLiteral("Избранное")));
    // Cancel answers the first delete question and Ok the second, so only the second click removes
    // the bar.
    s.f.prompter.Reply(Answer::Cancel).Reply(Answer::Ok);
    Customise(s.w(), [](QDialog& d) {
      ChooseBar(d, QStringLiteral("Избранное"));
      Click(d, "btDeleteBar");
      Click(d, "btDeleteBar");
      QVERIFY(Part<QListWidget>(d, "lbBars")->findItems(QStringLiteral("Избранное"), Qt::MatchExactly).isEmpty());
      // Design bars can be neither renamed nor deleted.
      ChooseBar(d, QStringLiteral("Навигация"));
      // The Адрес and Навигация bars are design bars, so both buttons are disabled when one of
      // them is chosen.
      QVERIFY(!Part<QPushButton>(d, "btDeleteBar")->isEnabled());
      QVERIFY(!Part<QPushButton>(d, "btRenameBar")->isEnabled());
    });
    QCOMPARE(s.f.prompter.Texts().back(), std::string("Удалить панель \"Избранное\"?"));
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!BarTitled(s.w(), QStringLiteral("Избранное")));
  }

  void commandsDroppedOnTheButtonListGoWhereTheyFall() {
    SampleWindow s;
    Customise(s.w(), [](QDialog& d) {
      ChooseBar(d, QStringLiteral("Адрес"));
      auto* list = Part<QListWidget>(d, "lbButtons");
      // The address bar's box and go button are not listed as buttons, so its list starts empty.
      QCOMPARE(list->count(), 0);  // the box and the go button stay as they are
      auto drop = [list](const char* name, QPoint at) {
        QMimeData data;
        data.setData(QStringLiteral("application/x-lorvane-bar-item"), QByteArray(name));
        // A drop goes where the drag entered.
        QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(list->viewport(), &enter);
        QDropEvent event(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(list->viewport(), &event);
      };
      drop("acRefresh", QPoint(5, 5));
      // Dropping on the centre of the first item inserts before it, and an unknown command name is
      // ignored, leaving stop then refresh.
      drop("acStop", list->visualItemRect(list->item(0)).center());  // before the refresh button
      drop("acNoSuchCommand", QPoint(5, 5));
      QCOMPARE(ButtonCaptions(d), (QStringList{QStringLiteral("Остановить загрузку"), QStringLiteral("Обновить страницу")}));
      // Delete takes the chosen button off.
      list->setCurrentRow(0);
      QTest::keyClick(list, Qt::Key_Delete);
      QCOMPARE(list->count(), 1);
    });
    // After OK the address bar keeps its go button and visible box, with refresh last.
    const QStringList names = ActionNames(tbAddress(s.w()));
    QCOMPARE(names.last(), QStringLiteral("acRefresh"));
    QVERIFY(names.contains(QStringLiteral("dxGoAddress")));
    QVERIFY(cbURLs(s.w())->isVisible());
  }

  void theDialogIsReachedByKeyboard() {
    SampleWindow s;
    WhenModal<TfmCustomizeToolbars>([](TfmCustomizeToolbars& d) {
      QCOMPARE(d.windowTitle(), QStringLiteral("Настройка панелей инструментов"));
      // The bar list gets focus once the dialog opens; choosing a command only sets the current
      // item and does not move the focus.
      QTRY_VERIFY(Part<QListWidget>(d, "lbBars")->hasFocus());
      ChooseCommand(d, QStringLiteral("acTreeUndo"));
      // Tab runs through the controls in their order on the screen.
      QStringList order;
      // The seven Tab presses start at the bar list and must follow the on-screen order of the
      // controls.
      for (int i = 0; i < 7; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        order << QApplication::focusWidget()->objectName();
      }
      QCOMPARE(order, (QStringList{QStringLiteral("btNewBar"), QStringLiteral("tvCommands"), QStringLiteral("btAddButton"),
                                   QStringLiteral("lbButtons"), QStringLiteral("btAddSeparator"),
                                   QStringLiteral("btRemoveButton"), QStringLiteral("btButtonDown")}));
      // Mnemonics: Alt+К the command list, Alt+Н the buttons, Alt+П the bars.
      for (auto [key, name] : {std::pair{u'К', "tvCommands"}, std::pair{u'Н', "lbButtons"}, std::pair{u'П', "lbBars"}}) {
        // The Cyrillic letter is sent both as the key code and as the event text, with Alt held.
        QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key(key), QString(QChar(key)), Qt::AltModifier);
        QCOMPARE(QApplication::focusWidget()->objectName(), QString::fromLatin1(name));
      }
      QTest::keyClick(&d, Qt::Key_Escape);
    });
    // The last entry of the toolbar list opens the dialog again. The Esc in the handler closes it,
    // so no modal widget is left once trigger returns.
    auto* list = s.w().findChild<QMenu*>(QStringLiteral("miToolbarsList"));
    emit list->aboutToShow();
    list->actions().last()->trigger();
    QVERIFY(!QApplication::activeModalWidget());
  }

  void aDamagedLayoutFileIsReadAsFarAsItIsSound() {
    SampleWindow s;
    s.window->close();
    s.window.reset();
    std::string file =
        "[Layout]\r\nState=!!! not a state\r\nStyle=7\r\n"
        "[Toolbars]\r\nBars=tbNavigation,bad name,tbUser1,tbUser2,tbUser2,tbAddress,tbGone\r\n"
        "[Toolbar.tbNavigation]\r\nItems=acBack,acNoSuchCommand,|,|,acTreeUndo,acBack,edCaption,dxCatsList\r\n"
        "[Toolbar.tbUser1]\r\nOwn=1\r\nCaption=\r\nItems=acTreeRedo\r\n"
        "[Toolbar.tbUser2]\r\nOwn=1\r\nCaption=" +
        A("Вторая") + "\r\nItems=acTreeRedo,\x01\xff,,\r\n"
        "@\x01 junk without a section\r\n[Toolbar.tbAddress]\r\nOwn=1\r\nCaption=x\r\nItems=acStop\r\n";
    // The '@' starting the junk line becomes a zero byte, so the file holds a NUL in the middle of
    // its text.
    file[file.find("junk") - 3] = '\0';
    // The file is written while no window exists, so the new window reads it at startup.
    WriteFileAtomic(s.f.Base() / "interface.ini", file);
    s.window = std::make_unique<TfmLrvMain>(*s.f.services, QStringList{});
    s.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(s.window.get()));
    // From the damaged list, only acBack, one merged separator and acTreeUndo remain: unknown
    // names, the repeated acBack, edCaption and dxCatsList are dropped.
    QCOMPARE(ActionNames(tbNavigation(s.w())),
             (QStringList{QStringLiteral("acBack"), QStringLiteral("|"), QStringLiteral("acTreeUndo")}));
    QVERIFY(!s.w().findChild<QToolBar*>(QStringLiteral("tbUser1")));  // no caption
    QToolBar* second = s.w().findChild<QToolBar*>(QStringLiteral("tbUser2"));
    QVERIFY(second);
    QCOMPARE(second->windowTitle(), QStringLiteral("Вторая"));
    // tbUser2 is listed twice but built once, with only acTreeRedo kept from its damaged item
    // list.
    QCOMPARE(ActionNames(second), QStringList{QStringLiteral("acTreeRedo")});
    // A design bar marked as own keeps its design content.
    QVERIFY(!ActionNames(tbAddress(s.w())).contains(QStringLiteral("acStop")));
    // The stored Style of 7 is out of range, so the window falls back to a style value between 0
    // and 2.
    QVERIFY(s.w().ToolbarStyleValue() >= 0 && s.w().ToolbarStyleValue() <= 2);

    // A file that is not an ini file at all gives the design layout.
    s.window->close();
    s.window.reset();
    // The explicit length of 11 keeps the trailing zero bytes in the written file.
    WriteFileAtomic(s.f.Base() / "interface.ini", std::string("\x89PNG\r\n\x1a\n\0\0\0", 11));
    s.window = std::make_unique<TfmLrvMain>(*s.f.services, QStringList{});
    s.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(s.window.get()));
    // A file that cannot be read as an ini file still leaves the design navigation bar, starting
    // with acBack.
    QCOMPARE(ActionNames(tbNavigation(s.w())).first(), QStringLiteral("acBack"));
  }
};

QTEST_MAIN(ToolbarEditorTest)
#include "toolbar_editor_test.moc"
