// The help menu, the service menu's news and integration commands and the
// about box on a main window over the imported sample archive, run as the
// user runs them.
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QtTest>
#include <functional>
#include <memory>

#include "../app/app_fixture.h"
#include "../app/recording_providers.h"
#include "app/main_window.h"
#include "app/splash_window.h"
#include "info/ui/advices_window.h"
#include "info/ui/became_author_window.h"
#include "info/ui/new_in_version_window.h"
#include "integration/browser_buttons.h"
#include "integration/ui/integration_window.h"
#include "platform/qt/help_window.h"
#include "platform/qt/qt_help_viewer.h"
#include "shell/command_list.h"

namespace lrv::testing {
namespace {

// Runs `act` on the first modal window that shows up within 5 s; closes it
// afterwards if `act` left it open. `seen` tells whether one showed up.
void WhenModal(std::function<void(QWidget&)> act, std::shared_ptr<bool> seen = nullptr) {
  // The timer has no parent and deletes itself once it stops. It fires every 10 ms, so 500 tries
  // give the 5 s limit.
  auto* poll = new QTimer;
  auto tries = std::make_shared<int>(0);
  poll->setInterval(10);
  QObject::connect(poll, &QTimer::timeout, [poll, tries, act, seen] {
    QWidget* modal = QApplication::activeModalWidget();
    // Keeps waiting while no modal window is visible. On the 500th try it goes on even without
    // one.
    if ((modal == nullptr || !modal->isVisible()) && ++*tries < 500) return;
    poll->stop();
    poll->deleteLater();
    // Time ran out with no modal window: act is not run and seen stays false, which the caller
    // checks.
    if (modal == nullptr) return;
    if (seen) *seen = true;
    act(*modal);
    // Closing ends the modal loop, so the command that opened the window can return to the test.
    if (modal->isVisible()) modal->close();
  });
  poll->start();
}

// Separators are skipped. An entry that opens a submenu is named by the submenu's object name, so
// nested menus appear in the list by their own name.
QStringList ActionNames(const QList<QAction*>& actions) {
  QStringList names;
  for (QAction* a : actions)
    if (!a->isSeparator()) names << (a->menu() ? a->menu()->objectName() : a->objectName());
  return names;
}

// For example, a source ending in info.html#c17 gives "info.html#c17", and one without a fragment
// gives just the file name.
QString Page(const QUrl& url) { return url.fileName() + (url.hasFragment() ? "#" + url.fragment() : QString()); }

const char* const kSiteRoot = "http://site.example";

}  // namespace

class HelpMenuTest : public QObject {
  Q_OBJECT
 private slots:
  // Set before any window is built, so the site commands and the friend mail body below use this
  // root.
  void initTestCase() { qputenv("LORVANE_SITE_ROOT", kSiteRoot); }

  void everyCommandStandsWhereTheLayoutPutsIt() {
    SampleWindow s;
    QMenu* help = s.w().findChild<QMenu*>(QStringLiteral("miHelp"));
    QVERIFY(help);
    // The help menu must hold exactly these commands in this order, with submenus and separators
    // handled by ActionNames.
    QCOMPARE(ActionNames(help->actions()),
             QStringList({"acVersionNews", "acShortCuts", "acAdvices", "acSendArticleByMail", "acProjectHome",
                          "acSayToFriend", "acSendBagsRep", "acReviewsAndOffers", "acHelp", "acAbout"}));
    QCOMPARE(help->title(), QStringLiteral("Спр&авка"));
    QMenu* service = s.w().findChild<QMenu*>(QStringLiteral("miService"));
    QCOMPARE(ActionNames(service->actions()).first(), QStringLiteral("acGetNews"));
    QVERIFY(ActionNames(service->actions()).contains(QStringLiteral("acAppInIE")));
    QMenu* authors = s.w().findChild<QMenu*>(QStringLiteral("miAuthors"));
    QCOMPARE(ActionNames(authors->actions()).last(), QStringLiteral("acHowToBeAuthor"));
    const QStringList toolbar = ActionNames(tbNavigation(s.w())->actions());
    QVERIFY(toolbar.contains(QStringLiteral("acSendArticleByMail")));
    QVERIFY(toolbar.contains(QStringLiteral("acProjectHome")));

    CommandList& c = s.w().commands();
    QCOMPARE(c["acHelp"]->shortcut(), QKeySequence(Qt::Key_F1));
    QCOMPARE(c["acAbout"]->text(), QStringLiteral("О програ&мме..."));
    QCOMPARE(c["acAbout"]->statusTip(), QStringLiteral("Сведенья о программе"));
    QCOMPARE(c["acAppInIE"]->text(), QStringLiteral("&Интеграция программы..."));
    // No browser key on this system: the integration stays off all run.
    QVERIFY(!c.Execute("acAppInIE"));
    // After the failed run the command stays disabled.
    QVERIFY(!c["acAppInIE"]->isEnabled());
  }

  void windowCommandsOpenTheirWindowOverTheMainWindow() {
    SampleWindow s;
    struct Case {
      const char* command;
      const char* windowClass;
      QString caption;
      const char* shownPart;  // the one of the window's parts that is visible
    };
    // Each command must open a modal window of the given class and caption, parented to the main
    // window, with the named part visible.
    const Case cases[] = {
        {"acVersionNews", "lrv::TfmNewInVersion", QStringLiteral("Что нового в версии?"), "meNewInVersion"},
        {"acShortCuts", "lrv::TfmNewInVersion", QStringLiteral("Горячие клавиши"), "meHotKeys"},
        {"acAdvices", "lrv::TfmAdvices", QStringLiteral("Полезные советы"), "lbCaption"},
        {"acSendBagsRep", "lrv::TfmBecameAuthor", QStringLiteral("Написать о найденной ошибке"), "lbWriteAboutError"},
        {"acReviewsAndOffers", "lrv::TfmBecameAuthor", QStringLiteral("Отзывы и предложения"),
         "lbReviewsAndSupplies"},
        {"acHowToBeAuthor", "lrv::TfmBecameAuthor", QStringLiteral("Как стать автором?"), "lbBecameAuthor"},
    };
    for (const Case& c : cases) {
      QString className, caption;
      QWidget* parent = nullptr;
      bool partShown = false;
      auto seen = std::make_shared<bool>(false);
      // The poll is armed before Execute because Execute does not return until the modal window
      // closes. The timer fires inside that modal loop.
      WhenModal(
          [&](QWidget& w) {
            className = QString::fromLatin1(w.metaObject()->className());
            caption = w.windowTitle();
            parent = w.parentWidget();
            auto* part = w.findChild<QWidget*>(QString::fromLatin1(c.shownPart));
            partShown = part && part->isVisible();
          },
          seen);
      QVERIFY2(s.w().commands().Execute(c.command), c.command);
      // Without this check a command that opened no window would leave the fields empty, and the
      // failures below would not say why.
      QVERIFY2(*seen, c.command);
      QCOMPARE(className, QString::fromLatin1(c.windowClass));
      QCOMPARE(caption, c.caption);
      QCOMPARE(parent, &s.w());
      QVERIFY2(partShown, c.command);
    }
    QVERIFY(s.f.prompter.messages.empty());
  }

  void mailCommandsHandTheirMessageToTheDesktop() {
    SampleWindow s;
    // A name holding characters that must be escaped in a mailto address.
    s.f.systemInfo.userName = "Ann & Bob?";
    QVERIFY(s.w().commands().Execute("acSendArticleByMail"));
    QVERIFY(s.w().commands().Execute("acSayToFriend"));
    s.f.systemInfo.userName = "";  // cannot be read
    QVERIFY(s.w().commands().Execute("acSayToFriend"));
    const std::string friendStart = "mailto:friend@example.com?subject=Привет%2C%20это%20я%20";
    const std::string friendEnd = "&body=Зайди%20на%20http%3A%2F%2Fsite.example%20Тебе%20понравится%21%20%3B%29";
    // Three addresses in order. First the article mail, then the friend mail with the name
    // percent-encoded (space %20, & %26, ? %3F), then the same message with "Unknown" for the
    // unreadable name. The encoded body holds the site root set in initTestCase.
    QCOMPARE(s.f.shell.urls, (std::vector<std::string>{"mailto:support@lorvane.example.org?subject=NewArticle",
                                                       friendStart + "Ann%20%26%20Bob%3F" + friendEnd,
                                                       friendStart + "Unknown" + friendEnd}));
  }

  void siteCommandsNavigateTheProgramsBrowser() {
    SampleWindow s;
    RecordingBrowser browser(s.w());
    QVERIFY(s.w().commands().Execute("acProjectHome"));
    QVERIFY(s.w().commands().Execute("acGetNews"));
    // The project home is the site root itself, and the news is the root plus "/_news_.html".
    QCOMPARE(browser.addresses, (std::vector<std::string>{"http://site.example", "http://site.example/_news_.html"}));
    QVERIFY(s.f.shell.urls.empty());  // not the desktop's browser
  }

  void f1OpensTheHelpContents() {
    SampleWindow s;
    s.w().activateWindow();
    tlMain(s.w())->setFocus();
    // F1 is sent to the focused tree, not run as a command, to test the shortcut as the user
    // presses it.
    QTest::keyClick(tlMain(s.w()), Qt::Key_F1);
    // F1 opens the contents once and asks for no context topic.
    QCOMPARE(s.f.help.contentsCalls, 1);
    QVERIFY(s.f.help.contexts.empty());
  }

  void helpWindowShowsContentsAndTheTopicOfADialogsHelpButton() {
    QTemporaryDir cache;
    // A real help viewer over the built help collection, with its cache in a temporary folder so
    // each run starts empty.
    QtHelpViewer viewer(LRV_HELP_QCH, cache.filePath(QStringLiteral("lorvane.qhc")));
    AppFixture f;
    f.ImportSampleArchive();
    // The fixture's services, except that the recording help provider is swapped for the real
    // viewer.
    AppServices services{f.services->dirs, f.prompter, f.disk, f.registry, f.shell, f.systemInfo, f.clock, f.http,
                         viewer};
    TfmLrvMain w(services, {});
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));

    QVERIFY(w.commands().Execute("acHelp"));
    HelpWindow* help = viewer.Window();
    QVERIFY(help && help->isVisible());
    // On failure the viewer's own problem text is printed.
    QVERIFY2(help->Problem().isEmpty(), qPrintable(help->Problem()));
    QCOMPARE(Page(help->browser->source()), QStringLiteral("index.html"));
    help->close();

    // "&Справка" of the hot-key window: the topic of its context, 17.
    QString shown;
    // The help button is clicked while the hot-key window is open as a modal window. The page is
    // read and the help window closed before the dialog is rejected.
    WhenModal([&](QWidget& dialog) {
      auto* window = qobject_cast<TfmNewInVersion*>(&dialog);
      QVERIFY(window);
      window->btHelp->click();
      shown = Page(viewer.Window()->browser->source());
      viewer.Window()->close();
      QTimer::singleShot(0, window, [window] { window->reject(); });
    });
    QVERIFY(w.commands().Execute("acShortCuts"));
    QCOMPARE(shown, QStringLiteral("info.html#c17"));
    // The button opens the same page as the viewer's own topic address for context 17.
    QCOMPARE(shown, Page(viewer.Window()->TopicUrl(17)));
  }

  void aboutBoxShowsTheThanksOrWithShiftThePhoto() {
    SampleWindow s;
    struct Case {
      bool shift;
      bool photo;
    };
    // Without Shift the about box shows the thanks. With Shift held it shows the photo instead.
    for (const Case& c : {Case{false, false}, Case{true, true}}) {
      bool closable = false, photoShown = false, thanksShown = false, photoDrawn = false, closedByEsc = false;
      WhenModal([&](QWidget& w) {
        auto* about = qobject_cast<TfmSplash*>(&w);
        QVERIFY(about);
        closable = about->closable();
        photoShown = about->imPhoto->isVisible();
        photoDrawn = !about->imPhoto->pixmap().isNull();
        thanksShown = about->lbThanks->isVisible();
        QTest::keyClick(about, Qt::Key_Escape);
        // Checked right after Esc, inside the modal loop, so closedByEsc proves Esc itself closed
        // the box.
        closedByEsc = !about->isVisible();
      });
      // The key is pressed before Execute, so the command sees Shift down while the box opens, and
      // it is released only after the box has closed.
      if (c.shift) QTest::keyPress(&s.w(), Qt::Key_Shift, Qt::ShiftModifier);
      QVERIFY(s.w().commands().Execute("acAbout"));
      if (c.shift) QTest::keyRelease(&s.w(), Qt::Key_Shift);
      QVERIFY(closable);
      QCOMPARE(photoShown, c.photo);
      QCOMPARE(photoDrawn, c.photo);
      QCOMPARE(thanksShown, !c.photo);
      QVERIFY(closedByEsc);
    }
  }

  void thanksLabelOpensTheCredits() {
    AppFixture f;
    TfmSplash about(f.systemInfo, f.shell);
    QString title;
    WhenModal([&](QWidget& w) {
      title = w.windowTitle();
      if (auto* box = qobject_cast<QMessageBox*>(&w)) box->accept();
    });
    // The zero-delay timer runs once ShowAbout has started, clicks the thanks label and then
    // closes the box. The click opens the credits message box, which the poll finds and accepts.
    QTimer::singleShot(0, &about, [&about] { QTest::mouseClick(about.lbThanks, Qt::LeftButton); about.close(); });
    about.ShowAbout(false);
    QCOMPARE(title, QStringLiteral("Благодарности"));
  }

  void integrationRepairsMovedIconsAtFirstShowAndRunsItsDialog() {
    AppFixture f;
    f.ImportSampleArchive();
    using integration::BrowserButton;
    const std::string mailKey = std::string(integration::kExtensionsKey) + "\\" +
                                std::string(integration::kMailButtonId);
    // Unlike the default run, the browser key exists here, so integration can run.
    f.registry.CreateKey(RegistryRoot::LocalMachine, std::string(integration::kBrowserKey));
    f.registry.CreateKey(RegistryRoot::LocalMachine, mailKey);
    // Icons under an old base folder, which the first show of the main window is expected to move
    // to the current one.
    f.registry.WriteString(RegistryRoot::LocalMachine, mailKey, "Icon", "C:\\Old\\base\\images\\mail.ico");
    f.registry.WriteString(RegistryRoot::LocalMachine, mailKey, "HotIcon", "C:\\Old\\base\\images\\mail.ico");
    f.registry.WriteString(RegistryRoot::LocalMachine, mailKey, "ButtonText", "LV Mail");

    TfmLrvMain w(*f.services, {});
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Built only to compute the icon path the repair should have written.
    integration::BrowserButtons buttons(f.registry, f.services->dirs, "", "");
    const std::string icon = buttons.IconPath(BrowserButton::Mail);
    // Both icon values now point to the current mail icon, while the button text is left as
    // written.
    QCOMPARE(f.registry.ReadString(RegistryRoot::LocalMachine, mailKey, "Icon"), std::optional<std::string>(icon));
    QCOMPARE(f.registry.ReadString(RegistryRoot::LocalMachine, mailKey, "HotIcon"), std::optional<std::string>(icon));
    QCOMPARE(f.registry.ReadString(RegistryRoot::LocalMachine, mailKey, "ButtonText"),
             std::optional<std::string>("LV Mail"));

    // siteChecked starts true, so its later false value shows the dialog set it.
    bool mailChecked = false, siteChecked = true;
    WhenModal([&](QWidget& dialog) {
      auto* d = qobject_cast<TfmIntegration*>(&dialog);
      QVERIFY(d);
      mailChecked = d->cbMail->isChecked();
      siteChecked = d->cbSite->isChecked();
      d->btCancel->click();
    });
    QVERIFY(w.commands().Execute("acAppInIE"));
    // The mail box starts checked because its registry entry exists, and the site box starts
    // unchecked because none was written for it.
    QVERIFY(mailChecked);
    QVERIFY(!siteChecked);
    QVERIFY(f.prompter.messages.empty());
  }

  void aRefusedRepairAtFirstShowLeavesTheStartQuiet() {
    AppFixture f;
    f.ImportSampleArchive();
    const std::string siteKey = std::string(integration::kExtensionsKey) + "\\" +
                                std::string(integration::kSiteButtonId);
    f.registry.CreateKey(RegistryRoot::LocalMachine, siteKey);
    f.registry.WriteString(RegistryRoot::LocalMachine, siteKey, "Icon", "C:\\Old\\site.ico");
    TfmLrvMain w(*f.services, {});
    // Cleared after construction, so only messages from the first show are checked below.
    f.prompter.Clear();
    // Writes are refused only while the window is first shown, making the icon repair fail at that
    // moment.
    f.registry.refuseWrites = true;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    f.registry.refuseWrites = false;
    // The refused write left the old icon in place.
    QCOMPARE(f.registry.ReadString(RegistryRoot::LocalMachine, siteKey, "Icon"),
             std::optional<std::string>("C:\\Old\\site.ico"));
    // A refused repair may leave messages, but none of them may be errors.
    for (const auto& m : f.prompter.messages) QVERIFY2(m.kind != MessageKind::Error, m.text.c_str());
  }
};

}  // namespace lrv::testing

// Creates the application the widgets need and runs every private slot of the test class.
QTEST_MAIN(lrv::testing::HelpMenuTest)
#include "help_menu_test.moc"
