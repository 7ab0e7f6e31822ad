// The help window over the built help file: "&Справка" of a message box
// and of a dialog opens the topic of its context; contents, index, search,
// back and forward work without any browser of the desktop.
#include <QApplication>
#include <QDialog>
#include <QHelpContentWidget>
#include <QHelpEngine>
#include <QHelpIndexWidget>
#include <QHelpSearchEngine>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtTest>

#include "shell/dialog_support.h"
#include "platform/qt/help_window.h"
#include "platform/qt/qt_help_viewer.h"
#include "platform/qt/qt_prompter.h"

namespace lrv {

namespace {

// Runs `act` on the modal window once one is up.
void WhenModal(std::function<void(QWidget*)> act) {
  // The helper polls every 10 ms on a heap-allocated timer. It deletes itself after acting once,
  // so each call handles exactly one modal window.
  auto* timer = new QTimer;
  timer->setInterval(10);
  QObject::connect(timer, &QTimer::timeout, timer, [timer, act] {
    QWidget* modal = QApplication::activeModalWidget();
    // The check waits both for a modal widget to exist and for it to become visible.
    if (!modal || !modal->isVisible()) return;
    // The timer stops before act runs, so a modal loop started inside act cannot trigger this
    // handler again.
    timer->stop();
    timer->deleteLater();
    act(modal);
  });
  timer->start();
}

// The URL is reduced to its file name plus any fragment; for example, ".../doc/start.html#c21"
// becomes "start.html#c21".
QString Page(const QUrl& url) { return url.fileName() + (url.hasFragment() ? "#" + url.fragment() : QString()); }

}  // namespace

class QtHelpViewerTest : public QObject {
  Q_OBJECT
 private:
  // This folder holds the help collection file that the viewer creates. It lives for the whole
  // class, so every test shares one collection.
  QTemporaryDir cache_;
  std::unique_ptr<QtHelpViewer> viewer_;

 private slots:
  void initTestCase() {
    QVERIFY(cache_.isValid());
    viewer_ = std::make_unique<QtHelpViewer>(LRV_HELP_QCH, cache_.filePath(QStringLiteral("lorvane.qhc")));
  }
  void cleanupTestCase() { viewer_.reset(); }

  void messageBoxHelpOpensTheTopicOfItsMessage() {
    // The prompter has no parent widget and opens its help through the shared viewer.
    QtPrompter prompter(static_cast<QWidget*>(nullptr), *viewer_);
    QString shown;
    bool helpWasModal = false;
    // The help button is clicked while the message box is still modal, which is the case the help
    // window must handle.
    WhenModal([&](QWidget* box) {
      for (QPushButton* b : box->findChildren<QPushButton*>())
        if (b->text() == QStringLiteral("&Справка")) b->click();
      HelpWindow* window = viewer_->Window();
      QVERIFY(window && window->isVisible());
      // Opened from a modal box, the help window must take input itself.
      helpWasModal = window->isModal() && QApplication::activeModalWidget() == window;
      shown = Page(window->browser->source());
      QVERIFY(window->browser->toPlainText().contains(QStringLiteral("Экземпляр этой программы уже запущен!")));
      window->close();
      // After the help window closes, a fresh poll waits for the box to be active again and
      // accepts it, so that Inform returns.
      WhenModal([](QWidget* stillTheBox) { qobject_cast<QDialog*>(stillTheBox)->accept(); });
    });
    // Inform blocks in the box's modal loop; 21 is the help context that the box's help button
    // opens.
    prompter.Inform("Экземпляр этой программы уже запущен!", 21);
    QCOMPARE(shown, QStringLiteral("start.html#c21"));
    QVERIFY(helpWasModal);
  }

  void dialogHelpButtonOpensTheTopicOfTheDialog() {
    QDialog dialog;
    auto* layout = new QVBoxLayout(&dialog);
    // 8 is the dialog's help context; the expected topic below ends in "#c8".
    const DialogButtons buttons = AddDialogButtons(&dialog, layout, *viewer_, 8);
    QString shown;
    WhenModal([&](QWidget*) {
      buttons.help->click();
      shown = Page(viewer_->Window()->browser->source());
      viewer_->Window()->close();
      dialog.reject();
    });
    // exec blocks until the handler rejects the dialog.
    dialog.exec();
    QCOMPARE(shown, QStringLiteral("editing.html#c8"));
  }

  void everyContextLeadsToItsOwnSection() {
    HelpWindow& window = *viewer_->Window();
    QVERIFY2(window.Problem().isEmpty(), qPrintable(window.Problem()));
    struct Case {
      int context;
      const char* page;
    };
    // Context 0 and an unknown context such as 999 both fall back to index.html.
    for (const Case& c : {Case{0, "index.html"}, Case{6, "integration.html#c6"}, Case{37, "integration.html#c37"},
                          Case{49, "notes.html#c49"}, Case{64, "search.html#c64"}, Case{89, "update.html#c89"},
                          Case{999, "index.html"}})
      QCOMPARE(Page(window.TopicUrl(c.context)), QString::fromLatin1(c.page));
  }

  void contentsBackAndForward() {
    viewer_->ShowContents();
    HelpWindow& window = *viewer_->Window();
    QVERIFY(window.isVisible());
    QVERIFY(!window.isModal());  // from the main window it does not block the program
    QCOMPARE(Page(window.browser->source()), QStringLiteral("index.html"));
    // The history is cleared, so going back stops at index.html and the back action then becomes
    // disabled.
    window.browser->clearHistory();
    viewer_->ShowContext(38);
    viewer_->ShowContext(53);
    window.acBack->trigger();
    QCOMPARE(Page(window.browser->source()), QStringLiteral("integration.html#c38"));
    window.acBack->trigger();
    QCOMPARE(Page(window.browser->source()), QStringLiteral("index.html"));
    QVERIFY(!window.acBack->isEnabled());
    window.acForward->trigger();
    QCOMPARE(Page(window.browser->source()), QStringLiteral("integration.html#c38"));
    // A section far down the page is scrolled into view.
    window.resize(800, 400);
    viewer_->ShowContext(75);
    // QTRY keeps polling because the scroll position settles only after the page has been laid
    // out.
    QTRY_VERIFY(window.browser->verticalScrollBar()->value() > 0);
    // The contents tree lists the topics, and choosing one shows it.
    QTRY_VERIFY(window.contents->model()->rowCount() > 0);
    const QModelIndex top = window.contents->model()->index(0, 0);
    QTRY_VERIFY(window.contents->model()->rowCount(top) >= 14);
    // Emitting linkActivated directly follows the same path as choosing that entry in the contents
    // tree.
    emit window.contents->linkActivated(QUrl(QStringLiteral("qthelp://org.lorvane.help/doc/hotkeys.html")));
    QCOMPARE(Page(window.browser->source()), QStringLiteral("hotkeys.html"));
    QVERIFY(window.browser->toPlainText().contains(QStringLiteral("вызов справки")));
    window.close();
  }

  void indexFindsMessagesByTheirWords() {
    viewer_->ShowContents();
    HelpWindow& window = *viewer_->Window();
    QTRY_VERIFY(window.index->model()->rowCount() > 50);
    window.edIndex->setText(QStringLiteral("Перетаскивать"));
    // Typing the word narrows the index to a single entry.
    QTRY_COMPARE(window.index->model()->rowCount(), 1);
    window.index->setCurrentIndex(window.index->model()->index(0, 0));
    window.index->activateCurrentItem();
    QCOMPARE(Page(window.browser->source()), QStringLiteral("catalogue.html#c53"));
    window.close();
  }

  void fullTextSearchFindsPages() {
    HelpWindow& window = *viewer_->Window();
    QHelpSearchEngine* search = window.Engine().searchEngine();
    QSignalSpy finished(search, &QHelpSearchEngine::searchingFinished);
    // The search index is built in the background when the collection is
    // new; until then a search finds nothing.
    int results = 0;
    // The loop makes up to 40 attempts, each waiting up to 5 s for searchingFinished and pausing
    // 250 ms after an empty result, until the background index has been built.
    for (int attempt = 0; attempt < 40 && results == 0; ++attempt) {
      search->search(QStringLiteral("прокси"));
      if (finished.wait(5000)) results = search->searchResultCount();
      if (results == 0) QTest::qWait(250);
    }
    QVERIFY(search->searchResultCount() > 0);
    bool updatePage = false;
    for (const auto& result : search->searchResults(0, search->searchResultCount()))
      updatePage |= result.url().fileName() == QLatin1String("update.html");
    QVERIFY(updatePage);
  }

  void missingHelpFileIsReportedInTheWindow() {
    QTemporaryDir dir;
    // The help file does not exist, so the window shows the problem text instead of a topic.
    QtHelpViewer viewer(dir.filePath(QStringLiteral("none.qch")).toStdString(),
                        dir.filePath(QStringLiteral("c.qhc")));
    viewer.ShowContext(21);
    QVERIFY(viewer.Window()->isVisible());
    QVERIFY(!viewer.Window()->Problem().isEmpty());
    QVERIFY(viewer.Window()->browser->toPlainText().contains(QStringLiteral("Не удалось открыть файл справки")));
  }
};

}  // namespace lrv

// qExec runs every slot and returns 0 only when all of them pass.
int RunQtHelpViewerTests(int argc, char** argv) {
  lrv::QtHelpViewerTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "qt_help_viewer_test.moc"
