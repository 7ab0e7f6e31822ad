/*
 * Drives QtPrompter's real Qt boxes from inside their own modal loops, then checks what each box
 * showed and what the prompter call returned. Confirm, Show, Inform and Input block in exec(), so
 * each test first arms WhenModalShows with a callback and only then makes the call. The timer
 * fires inside the nested loop, inspects the active modal widget and closes it with a click, a key
 * or accept/reject. FakeHelpViewer records the help contexts the prompter asks for, so a test can
 * check which topic the help button opened. ButtonWithText finds buttons by their visible caption.
 */
#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

#include <functional>

#include "platform/fake/fake_help_viewer.h"
#include "platform/qt/qt_prompter.h"

namespace lrv {

namespace {

// Acts on the modal box once it is up: Show and Input block in exec().
void WhenModalShows(std::function<void(QWidget*)> act) {
  // The timer has no parent and deletes itself with deleteLater after acting, so each arming acts
  // at most once.
  auto* timer = new QTimer;
  timer->setInterval(10);
  QObject::connect(timer, &QTimer::timeout, timer, [timer, act] {
    QWidget* modal = QApplication::activeModalWidget();
    // Polls every 10 ms; before exec() shows a visible modal box this returns and the timer tries
    // again, so act never sees a half-built box.
    if (!modal || !modal->isVisible()) return;
    timer->stop();
    timer->deleteLater();
    // The timer is stopped before act runs, so a nested loop that act starts, for example by
    // clicking help, cannot fire it again.
    act(modal);
  });
  timer->start();
}

// The caption must match exactly, mnemonic ampersand included; null comes back when no button has
// it.
QPushButton* ButtonWithText(QWidget* box, const QString& text) {
  for (QPushButton* b : box->findChildren<QPushButton*>())
    if (b->text() == text) return b;
  return nullptr;
}

}  // namespace

class QtPrompterTest : public QObject {
  Q_OBJECT
 private slots:
  void helpOpensTheTopicAndLeavesTheBoxOpen() {
    FakeHelpViewer help;
    // With no parent widget the box is a top-level modal window.
    QtPrompter prompter(static_cast<QWidget*>(nullptr), help);
    QString title, text, helpText;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    bool stillOpenAfterHelp = false;
    WhenModalShows([&](QWidget* w) {
      auto* box = qobject_cast<QMessageBox*>(w);
      QVERIFY(box);
      title = box->windowTitle();
      text = box->text();
      icon = box->icon();
      QPushButton* helpButton = ButtonWithText(box, QStringLiteral("&Справка"));
      QVERIFY(helpButton);
      // processEvents lets any close triggered by the help click take effect before visibility is
      // read; the box must still be open.
      helpButton->click();
      QCoreApplication::processEvents();
      stillOpenAfterHelp = box->isVisible();
      ButtonWithText(box, QStringLiteral("Отмена"))->click();
    });
    // The \n\r in the prompt must reach the box as a bare \n, and 25 is the help context the
    // viewer must receive once.
    const bool confirmed = prompter.Confirm("Загрузить список из файла\n\r\"a.tree\"?", 25);
    QVERIFY(!confirmed);
    QCOMPARE(title, QStringLiteral("Lorvane 6 Pro"));
    QCOMPARE(text, QStringLiteral("Загрузить список из файла\n\"a.tree\"?"));
    QCOMPARE(icon, QMessageBox::Question);
    QVERIFY(stillOpenAfterHelp);
    QCOMPARE(help.contexts, std::vector<int>{25});
  }

  void onlyOkAnswersOk() {
    FakeHelpViewer help;
    QtPrompter prompter(static_cast<QWidget*>(nullptr), help);
    // A key of 0 means the OK button is clicked; otherwise that key goes to the box. Escape gives
    // Cancel on the OkCancelHelp confirmation but still Ok on the OkHelp warning, which has no
    // cancel button.
    const struct {
      MessageKind kind;
      MessageButtons buttons;
      int key;  // 0: click OK
      Answer answer;
      QMessageBox::Icon icon;
    } cases[] = {
        {MessageKind::Confirmation, MessageButtons::OkCancelHelp, 0, Answer::Ok, QMessageBox::Question},
        {MessageKind::Confirmation, MessageButtons::OkCancelHelp, Qt::Key_Escape, Answer::Cancel, QMessageBox::Question},
        {MessageKind::Warning, MessageButtons::OkHelp, Qt::Key_Escape, Answer::Ok, QMessageBox::Warning},
        {MessageKind::Error, MessageButtons::Ok, 0, Answer::Ok, QMessageBox::Critical},
        {MessageKind::Information, MessageButtons::OkHelp, Qt::Key_Return, Answer::Ok, QMessageBox::Information},
    };
    for (const auto& c : cases) {
      bool hasHelp = false;
      QMessageBox::Icon icon = QMessageBox::NoIcon;
      WhenModalShows([&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        icon = box->icon();
        hasHelp = ButtonWithText(box, QStringLiteral("&Справка")) != nullptr;
        if (c.key) QTest::keyClick(box, static_cast<Qt::Key>(c.key));
        else ButtonWithText(box, QStringLiteral("OK"))->click();
      });
      // The help context is 5, but no case presses help, so the viewer must end with no contexts.
      QCOMPARE(prompter.Show({c.kind, "text", c.buttons, 5}), c.answer);
      QCOMPARE(icon, c.icon);
      // Only MessageButtons::Ok comes without a help button.
      QCOMPARE(hasHelp, c.buttons != MessageButtons::Ok);
    }
    QVERIFY(help.contexts.empty());
  }

  void markupInAMessageIsShownAsText() {
    FakeHelpViewer help;
    QtPrompter prompter(static_cast<QWidget*>(nullptr), help);
    Qt::TextFormat format = Qt::AutoText;
    WhenModalShows([&](QWidget* w) {
      auto* box = qobject_cast<QMessageBox*>(w);
      format = box->textFormat();
      box->accept();
    });
    // A message that looks like HTML must be set as PlainText, so the tags show literally.
    prompter.Inform("<b>file</b>.html", 1, MessageButtons::Ok);
    QCOMPARE(format, Qt::PlainText);
  }

  void inputBoxGivesTheTextOrNothing() {
    FakeHelpViewer help;
    QtPrompter prompter(static_cast<QWidget*>(nullptr), help);
    QString caption, label, initial;
    WhenModalShows([&](QWidget* w) {
      auto* dialog = qobject_cast<QInputDialog*>(w);
      QVERIFY(dialog);
      caption = dialog->windowTitle();
      label = dialog->labelText();
      initial = dialog->textValue();
      dialog->setTextValue(QStringLiteral("Новая категория"));
      dialog->accept();
    });
    // Accepting returns the edited text as a UTF-8 std::string; the caption, label and starting
    // text are read as the dialog showed them.
    QCOMPARE(prompter.Input("Заголовок", "Название:", "старое"), std::optional<std::string>("Новая категория"));
    QCOMPARE(caption, QStringLiteral("Заголовок"));
    QCOMPARE(label, QStringLiteral("Название:"));
    QCOMPARE(initial, QStringLiteral("старое"));

    // Rejecting gives an empty optional rather than the initial text.
    WhenModalShows([](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); });
    QVERIFY(!prompter.Input("C", "P", "x").has_value());
  }

  // A long title shows whole in the box rather than cut at a fixed width.
  void inputBoxIsAsWideAsItsText() {
    FakeHelpViewer help;
    QtPrompter prompter(static_cast<QWidget*>(nullptr), help);
    const QString title = QStringLiteral("Очень длинное название статьи о сортировке слиянием и её устойчивости");
    int shown = 0, needed = 0;
    WhenModalShows([&](QWidget* w) {
      auto* edit = w->findChild<QLineEdit*>();
      QVERIFY(edit);
      shown = edit->width();
      needed = edit->fontMetrics().horizontalAdvance(title);
      qobject_cast<QDialog*>(w)->reject();
    });
    prompter.Input("Переименование", "Название:", title.toStdString());
    // The line edit must be wider than the title's pixel advance in its own font; on failure both
    // numbers are printed.
    QVERIFY2(shown > needed, qPrintable(QStringLiteral("%1 <= %2").arg(shown).arg(needed)));
  }
};

}  // namespace lrv

int RunQtPrompterTests(int argc, char** argv) {
  lrv::QtPrompterTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "qt_prompter_test.moc"
