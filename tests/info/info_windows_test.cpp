// The help menu's windows and the integration window, driven as a user
// would: buttons, clicks on the e-mail label, the help buttons.
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QPushButton>
#include <QtTest>
#include <filesystem>
#include <fstream>

#include "base/paths.h"
#include "info/ui/about_photo.h"
#include "info/ui/advices_window.h"
#include "info/ui/became_author_window.h"
#include "info/ui/info_windows.h"
#include "info/ui/new_in_version_window.h"
#include "integration/browser_buttons.h"
#include "integration/ui/integration_window.h"
#include "platform/fake/fake_help_viewer.h"
#include "platform/fake/fake_prompter.h"
#include "platform/fake/fake_registry.h"
#include "platform/fake/fake_shell.h"

using namespace lrv;
namespace fs = std::filesystem;

namespace {

// Acts on the modal dialog of type T once it is up.
template <class T>
void WhenOpens(std::function<void(T&)> act) {
  // The check is queued on a zero timer, so it runs only once the event loop spins, which happens
  // inside the modal loop of the command the caller starts next; WhenOpens must therefore be
  // called before that command, not after.
  QTimer::singleShot(0, [act] {
    // qobject_cast gives null both when no modal widget is up and when the one up is of another
    // type.
    auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
    if (!dialog) {
      // Closing the wrong modal widget lets its modal loop return, so the test fails instead of
      // hanging; QFAIL then returns from the lambda before act runs.
      if (QWidget* other = QApplication::activeModalWidget()) other->close();
      QFAIL("the expected dialog did not open");
    }
    act(*dialog);
    // When act only inspected the dialog and left it open, rejecting it ends the modal loop so the
    // command under test can return.
    if (dialog->isVisible()) dialog->reject();
  });
}

}  // namespace

// Qt Test runs each private slot below as its own test case, and QTEST_MAIN at the end supplies
// the application object the windows need.
class InfoWindowsTest : public QObject {
  Q_OBJECT
 private slots:
  void tipsStartAtTheDrawnTipAndWrapThroughTheButtons() {
    // The draw function gets the tip count and returns count - 1, so with 21 tips the first tip
    // shown is index 20, the last one.
    TfmAdvices window(info::FillTips(kProjectEmail), [](int count) { return count - 1; });
    QCOMPARE(window.windowTitle(), QStringLiteral("Полезные советы"));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.CurrentTip(), 20);
    QCOMPARE(window.lbCaption->text(), QStringLiteral("Переместить окно выполнения"));
    QCOMPARE(QApplication::focusWidget(), window.btNext);
    // Next from the last tip wraps to 0.
    window.btNext->click();
    QCOMPARE(window.CurrentTip(), 0);
    QCOMPARE(window.lbCaption->text(), QStringLiteral("Фото автора проекта"));
    QVERIFY(window.lbText->text().startsWith(QStringLiteral("Чтобы увидеть фото автора проекта ;)")));
    // From 0 the first Prior wraps to 20 and the second reaches 19.
    window.btPrior->click();
    window.btPrior->click();
    QCOMPARE(window.CurrentTip(), 19);
    QCOMPARE(window.lbCaption->text(), QStringLiteral("Поиск в нужных категориях"));
    QCOMPARE(window.btPrior->text(), QStringLiteral("<< Назад"));
    QCOMPARE(window.btNext->text(), QStringLiteral("Дальше >>"));
    // Every tip fits in the fixed window.
    for (int i = 0; i < 21; ++i) {
      // Starting at 19, the 21 clicks visit 20, then 0 to 19, so each tip is shown exactly once,
      // and each label must be at least as tall as its text needs at its width.
      window.btNext->click();
      QVERIFY2(window.lbText->height() >= window.lbText->heightForWidth(window.lbText->width()),
               qPrintable(window.lbCaption->text()));
    }
    window.btClose->click();
    QVERIFY(!window.isVisible());
  }

  void whatsNewShowsOneListWithItsCaption() {
    FakeHelpViewer help;
    struct Case {
      info::NewsList list;
      QString caption;
      int lines;
      QString first;
    };
    for (const Case& c : {Case{info::NewsList::Features, QStringLiteral("Что нового в версии?"), 78,
                               QStringLiteral("Быстрая загрузка большого количества статей")},
                          Case{info::NewsList::HotKeys, QStringLiteral("Горячие клавиши"), 60,
                               QStringLiteral("Alt+Ins - добавить категорию")}}) {
      // A new window for each case shows that both lists start hidden until ShowList picks one.
      TfmNewInVersion window(help);
      QVERIFY(window.meNewInVersion->isHidden() && window.meHotKeys->isHidden());
      window.ShowList(c.list);
      window.show();
      QCOMPARE(window.windowTitle(), c.caption);
      QPlainTextEdit* shown = c.list == info::NewsList::Features ? window.meNewInVersion : window.meHotKeys;
      QPlainTextEdit* other = c.list == info::NewsList::Features ? window.meHotKeys : window.meNewInVersion;
      QVERIFY(shown->isVisible());
      QVERIFY(!other->isVisible());
      QVERIFY(shown->isReadOnly());
      // 78 and 60 are the line counts of the two lists that news_contact_test checks; each line
      // becomes one text block.
      QCOMPARE(shown->document()->blockCount(), c.lines);
      QCOMPARE(shown->document()->firstBlock().text(), c.first);
      // Help asks the help viewer for context 17 and must not close the window.
      window.btHelp->click();
      QVERIFY(window.isVisible());  // help leaves the window open
      QVERIFY(window.btOk->isDefault());
      QTest::keyClick(&window, Qt::Key_Escape);
      QVERIFY(!window.isVisible());
    }
    // Each of the two cases pressed Help once, so context 17 is recorded twice.
    QCOMPARE(help.contexts, (std::vector<int>{17, 17}));
  }

  void contactWindowHasThreeModesAndAMailLink() {
    FakeShell shell;
    FakeHelpViewer help;
    struct Case {
      info::ContactKind kind;
      QString caption;
      const char* label;
    };
    for (const Case& c : {Case{info::ContactKind::BecameAuthor, QStringLiteral("Как стать автором?"), "lbBecameAuthor"},
                          Case{info::ContactKind::WriteAboutError, QStringLiteral("Написать о найденной ошибке"),
                               "lbWriteAboutError"},
                          Case{info::ContactKind::ReviewsAndSupplies, QStringLiteral("Отзывы и предложения"),
                               "lbReviewsAndSupplies"}}) {
      // The address passed here is what lbEmail shows and what the mail link uses.
      TfmBecameAuthor window(shell, help, "me@project.example");
      window.ShowContact(c.kind);
      window.show();
      QVERIFY(QTest::qWaitForWindowExposed(&window));
      QCOMPARE(window.windowTitle(), c.caption);
      // Exactly one of the three labels is visible: the one whose object name the case names.
      for (QLabel* label : {window.lbBecameAuthor, window.lbWriteAboutError, window.lbReviewsAndSupplies}) {
        QCOMPARE(label->isVisible(), label->objectName() == QLatin1String(c.label));
        // The whole text fits in the fixed window.
        if (label->isVisible()) QVERIFY(label->height() >= label->heightForWidth(label->width()));
      }
      QCOMPARE(window.lbEmail->text(), QStringLiteral("me@project.example"));
      QCOMPARE(window.lbEmail->toolTip(), QStringLiteral("Написать письмо"));
      QCOMPARE(window.lbEmail->cursor().shape(), Qt::PointingHandCursor);
      // A click on the address asks the shell to open a mailto URL; three cases give the three
      // identical URLs checked after the loop.
      QTest::mouseClick(window.lbEmail, Qt::LeftButton);
      window.btHelp->click();
      window.btOk->click();
      QVERIFY(!window.isVisible());
    }
    QCOMPARE(shell.urls, (std::vector<std::string>(3, "mailto:me@project.example")));
    QCOMPARE(help.contexts, (std::vector<int>{11, 11, 11}));
  }

  void integrationDialogShowsTheButtonsAndAppliesTheBoxes() {
    // The folder is wiped first so files from an earlier run cannot change which icons exist.
    const fs::path base = fs::temp_directory_path() / "lrv_info_windows" / "base";
    fs::remove_all(base.parent_path());
    fs::create_directories(base / "images");
    // With only site.ico present, registering the mail button fails and gives one error box with
    // help context 38.
    std::ofstream(base / "images" / "site.ico") << "ico";  // mail.ico is missing
    FakeRegistry registry;
    // The browser's extensions key must exist, or registration writes nothing.
    registry.CreateKey(RegistryRoot::LocalMachine, std::string(integration::kExtensionsKey));
    integration::BrowserButtons buttons(registry, Dirs::ForBaseDir(base), "me@project.example", "http://p.example");
    FakePrompter prompter;
    FakeHelpViewer help;

    // The dialog runs modally inside acAppInIEExecute, so its actions are queued here first.
    WhenOpens<TfmIntegration>([&](TfmIntegration& d) {
      QCOMPARE(d.windowTitle(), QStringLiteral("Интеграция программы"));
      QCOMPARE(d.gbIE->title(), QStringLiteral("Интеграция программы в Internet Explorer"));
      QVERIFY(!d.cbSite->isChecked());
      QVERIFY(!d.cbMail->isChecked());
      // Help records context 6 and leaves the dialog open.
      d.btHelp->click();
      QVERIFY(d.isVisible());
      d.cbSite->setChecked(true);
      d.cbMail->setChecked(true);
      // OK applies both boxes: the site button is registered, while the mail button fails for its
      // missing icon.
      d.btOk->click();
    });
    acAppInIEExecute(buttons, prompter, help);
    QCOMPARE(help.contexts, std::vector<int>{6});
    QCOMPARE(buttons.BrowserButtonState(integration::BrowserButton::Site), integration::kRegistered);
    QCOMPARE(buttons.BrowserButtonState(integration::BrowserButton::Mail), integration::kNotRegistered);
    QCOMPARE(prompter.messages.size(), std::size_t(1));
    QCOMPARE(prompter.messages[0].helpContext, 38);

    // Opened again: the site box is checked; cancelling changes nothing.
    WhenOpens<TfmIntegration>([&](TfmIntegration& d) {
      // The boxes reflect the registry when the dialog opens: the site button is registered, the
      // mail button is not.
      QVERIFY(d.cbSite->isChecked());
      QVERIFY(!d.cbMail->isChecked());
      d.cbSite->setChecked(false);
      d.btCancel->click();
    });
    // Cancel discards the unchecked box, so the site button stays registered.
    acAppInIEExecute(buttons, prompter, help);
    QCOMPARE(buttons.BrowserButtonState(integration::BrowserButton::Site), integration::kRegistered);

    // A registry that refuses the write: the error box, and the command ends.
    registry.refuseWrites = true;
    // Unchecking a registered button asks for a registry change, which the refusing registry turns
    // into an error.
    WhenOpens<TfmIntegration>([&](TfmIntegration& d) {
      d.cbSite->setChecked(false);
      d.btOk->click();
    });
    acAppInIEExecute(buttons, prompter, help);
    // Only one new message is added, and it is an error.
    QCOMPARE(prompter.messages.size(), std::size_t(2));
    QCOMPARE(prompter.messages[1].kind, MessageKind::Error);
    fs::remove_all(base.parent_path());
  }

  // Each Show function opens its window modally and returns only after it closes, so the captured
  // caption is compared after the call.
  void commandsOpenTheirWindowsModally() {
    FakeShell shell;
    FakeHelpViewer help;
    QString caption;
    WhenOpens<TfmNewInVersion>([&](TfmNewInVersion& d) {
      caption = d.windowTitle();
      QVERIFY(d.meHotKeys->isVisible() && !d.meNewInVersion->isVisible());
      d.btOk->click();
    });
    ShowNewsWindow(info::NewsList::HotKeys, help);
    QCOMPARE(caption, QStringLiteral("Горячие клавиши"));
    WhenOpens<TfmAdvices>([&](TfmAdvices& d) {
      caption = d.lbCaption->text();
      d.btClose->click();
    });
    ShowTipsWindow("me@project.example");
    // The first tip is drawn at random, so only that some caption was shown is checked.
    QVERIFY(!caption.isEmpty());  // a tip was shown on opening
    WhenOpens<TfmBecameAuthor>([&](TfmBecameAuthor& d) {
      caption = d.windowTitle();
      QVERIFY(d.lbWriteAboutError->isVisible());
      d.btOk->click();
    });
    ShowContactWindow(info::ContactKind::WriteAboutError, shell, help, "me@project.example");
    QCOMPARE(caption, QStringLiteral("Написать о найденной ошибке"));
  }

  void aboutPhotoShipsWithTheProgram() {
    // A null pixmap would mean the photo could not be loaded.
    const QPixmap photo = AboutPhoto();
    QVERIFY(!photo.isNull());
    QCOMPARE(photo.size(), QSize(100, 60));  // the splash window's imPhoto area
  }
};

QTEST_MAIN(InfoWindowsTest)
#include "info_windows_test.moc"
