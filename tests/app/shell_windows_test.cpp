// The small windows of the application shell: progress, close-wait, splash.
#include <QApplication>
#include <QScreen>
#include <QtTest>

#include "shell/progress_window.h"
#include "app/splash_window.h"
#include "platform/fake/fake_registry.h"
#include "platform/fake/fake_shell.h"
#include "platform/fake/fake_system_info.h"

using namespace lrv;

class ShellWindowsTest : public QObject {
  Q_OBJECT
 private slots:
  // With no stored position, TfmProgress centres its 366 by 114 frame on the primary screen; on a
  // 1920 by 1080 screen, for example, that gives (777, 483).
  void progressOpensCentredThenWhereItWasLeft() {
    FakeRegistry registry;
    const QRect screen = QApplication::primaryScreen()->geometry();
    {
      TfmProgress first(registry, nullptr);
      QCOMPARE(first.pos(), QPoint((screen.width() - 366) / 2, (screen.height() - 114) / 2));
      first.ShowNow();
      first.move(12, 34);
      first.hide();  // every hiding records the position
    }
    // The window was destroyed at the end of the block, so the values read here are those recorded
    // by the hide call.
    QCOMPARE(registry.ReadInteger(RegistryRoot::CurrentUser, kSettingsKey, "ProgressFormLeft"), 12);
    QCOMPARE(registry.ReadInteger(RegistryRoot::CurrentUser, kSettingsKey, "ProgressFormTop"), 34);
    TfmProgress second(registry, nullptr);
    QCOMPARE(second.pos(), QPoint(12, 34));
  }

  // Only the left position is stored. 5000 is used as it is, even off the screen, and the missing
  // top falls back to the centred value.
  void progressUsesAFarAwayPositionUnchanged() {
    FakeRegistry registry;
    registry.WriteInteger(RegistryRoot::CurrentUser, kSettingsKey, "ProgressFormLeft", 5000);
    TfmProgress progress(registry, nullptr);
    QCOMPARE(progress.x(), 5000);
    QCOMPARE(progress.y(), (QApplication::primaryScreen()->geometry().height() - 114) / 2);
  }

  // Esc with no cancel target leaves the window open and does nothing. After SetCancelTarget, Esc
  // calls the target once, while Return does not call it.
  void escReachesOnlyARegisteredCancelTarget() {
    FakeRegistry registry;
    TfmProgress progress(registry, nullptr);
    progress.ShowNow();
    QTest::keyClick(&progress, Qt::Key_Escape);
    QVERIFY(progress.isVisible());  // no target: nothing happens, nothing closes
    int cancelled = 0;
    progress.SetCancelTarget([&] { ++cancelled; });
    QTest::keyClick(&progress, Qt::Key_Escape);
    QTest::keyClick(&progress, Qt::Key_Return);
    QCOMPARE(cancelled, 1);
    QVERIFY(progress.isVisible());
  }

  // These starting values are the ones callers rely on before they set their own: a 100-step first
  // bar, an empty second bar and the default caption.
  void progressControlsStartAsTheCallersExpect() {
    FakeRegistry registry;
    TfmProgress progress(registry, nullptr);
    QCOMPARE(progress.size(), QSize(366, 114));
    QCOMPARE(progress.Progress1->maximum(), 100);
    QCOMPARE(progress.Progress2->value(), 0);
    QCOMPARE(progress.lbCaption->text(), QStringLiteral("Перемещение"));
  }

  // TfmCloseWait sets a wait cursor through the application override. close() returns false and
  // the window stays visible until SetClosable(true).
  void closeWaitRefusesToCloseUntilClosable() {
    TfmCloseWait wait;
    wait.ShowNow();
    QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    QVERIFY(!wait.close());
    QVERIFY(wait.isVisible());
    wait.SetClosable(true);
    QVERIFY(wait.close());
  }

  void splashShowsTheComputerAndRefusesEarlyClosing() {
    FakeSystemInfo info;
    info.version = {OsPlatform::WindowsNtFamily, "", 5, 1, 2600, "Service Pack 2"};
    // 524288 KB is expressed in bytes. The label is checked only at its start and end, so whatever
    // separator groups the digits does not matter.
    info.memoryBytes = 524288ull * 1024;
    FakeShell shell;
    TfmSplash splash(info, shell);
    splash.ShowNow();
    QCOMPARE(splash.size(), QSize(448, 230));
    QCOMPARE(splash.lbWin->text(), QStringLiteral("Windows NT 5.1 (Build 2600: Service Pack 2)"));
    QVERIFY(splash.lbMem->text().startsWith(QStringLiteral("524")));
    QVERIFY(splash.lbMem->text().endsWith(QStringLiteral("288 KB")));
    QVERIFY(splash.imPhoto->isHidden());
    QVERIFY(splash.lbThanks->isHidden());
    // No text runs into the picture's shelf or out of its own box.
    for (QLabel* label : splash.findChildren<QLabel*>()) {
      if (label == splash.Image1 || label == splash.imPhoto || label == splash.lbThanks) continue;
      const int textWidth = label->fontMetrics().horizontalAdvance(label->text());
      QVERIFY2(textWidth <= label->width(), qPrintable(label->text()));
      // Only labels above y 150 must end left of kShelfLeft; the picture, the photo and the thanks
      // label are skipped because they are not text boxes.
      if (label->y() < 150) QVERIFY2(label->geometry().right() < TfmSplash::kShelfLeft, qPrintable(label->text()));
    }

    // Neither Esc, Return nor a click on the picture closes the splash while it is not closable.
    QTest::keyClick(&splash, Qt::Key_Escape);
    QTest::keyClick(&splash, Qt::Key_Return);
    QTest::mouseClick(splash.Image1, Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(splash.isVisible());

    QTest::mouseClick(splash.lbEmail, Qt::LeftButton);
    QTest::mouseClick(splash.lbSite, Qt::LeftButton);
    // The fake shell records each opened URL: the email label is opened as mailto: plus its text,
    // and the site label as its text alone.
    QCOMPARE(shell.urls.size(), size_t(2));
    QCOMPARE(QString::fromStdString(shell.urls[0]), QStringLiteral("mailto:") + splash.lbEmail->text());
    QCOMPARE(QString::fromStdString(shell.urls[1]), splash.lbSite->text());

    splash.SetClosable(true);
    QTest::keyClick(&splash, Qt::Key_Escape);
    QVERIFY(!splash.isVisible());
  }
};

QTEST_MAIN(ShellWindowsTest)
#include "shell_windows_test.moc"
