/*
 * Builds a frameless, fixed-size window with a painted picture, text labels and link labels; it
 * serves both as the start-up splash and as the About box. The window installs itself as event
 * filter on its child labels, so clicks on them are all handled in eventFilter. closeEvent refuses
 * to close until closable_ is set, and on success it emits closed. ShowAbout runs a local event
 * loop that ends on that signal.
 */
#include "app/splash_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QLocale>
#include <QEventLoop>
#include <QMessageBox>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>

#include "base/paths.h"
#include "info/ui/about_photo.h"
#include "platform/os_version_text.h"
#include "platform/shell.h"
#include "platform/system_info.h"

namespace lrv {
namespace {

// This size is shared by the picture, the label holding it and the rounded window mask.
constexpr int kWidth = 448;
constexpr int kHeight = 230;

// Paints a fresh pixmap on each call: a vertical gradient, a shelf of coloured spines and the
// title texts.
QPixmap SplashPicture() {
  QPixmap picture(kWidth, kHeight);
  QPainter p(&picture);
  QLinearGradient sky(0, 0, 0, kHeight);
  sky.setColorAt(0, QColor(32, 58, 110));
  sky.setColorAt(1, QColor(12, 24, 52));
  p.fillRect(picture.rect(), sky);
  // A shelf of book spines: the archive.
  const QColor spines[] = {QColor(196, 120, 52), QColor(84, 140, 92), QColor(150, 60, 60),
                           QColor(200, 170, 80), QColor(90, 110, 170)};
  for (int i = 0; i < 12; ++i) {
    // Spine heights vary between 70 and 109; for example i=1 gives 70+37%40=107 and i=2 gives
    // 70+74%40=104. Each spine is 8 px wide and 10 px apart, and all of them end at y=150, where
    // the shelf line is drawn.
    const int h = 70 + (i * 37) % 40;
    p.fillRect(TfmSplash::kShelfLeft + 6 + i * 10, 150 - h, 8, h, spines[i % 5]);
  }
  // The shelf is 448-8-312 = 128 px wide, which covers the last spine's right edge at 312+6+110+8
  // = 436.
  p.fillRect(TfmSplash::kShelfLeft, 150, kWidth - 8 - TfmSplash::kShelfLeft, 4, QColor(220, 220, 220));
  p.setPen(QColor(255, 255, 255));
  QFont title(QStringLiteral("DejaVu Sans"), 22, QFont::Bold);
  p.setFont(title);
  p.drawText(QRect(20, 14, 280, 40), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Lorvane 6 Pro"));
  QFont sub(QStringLiteral("DejaVu Sans"), 9);
  p.setFont(sub);
  p.setPen(QColor(200, 210, 230));
  p.drawText(QRect(22, 50, 280, 20), Qt::AlignLeft, QStringLiteral("Архив статей по программированию"));
  return picture;
}

// The label is created with a parent, so Qt deletes it along with the window. Callers may ignore
// the returned pointer.
QLabel* TextLabel(QWidget* parent, const QString& text, QRect where, const char* name = nullptr) {
  auto* label = new QLabel(text, parent);
  if (name) label->setObjectName(QString::fromLatin1(name));
  label->setGeometry(where);
  label->setAttribute(Qt::WA_TranslucentBackground);
  label->setStyleSheet(QStringLiteral("color: #e8eef8; background: transparent;"));
  return label;
}

// This replaces the style sheet set by TextLabel with a link colour and underline.
void MakeLink(QLabel* label, const QString& hint) {
  label->setCursor(Qt::PointingHandCursor);
  label->setToolTip(hint);
  label->setStyleSheet(QStringLiteral("color: #9fd0ff; background: transparent; text-decoration: underline;"));
}

}  // namespace

TfmSplash::TfmSplash(SystemInfo& systemInfo, Shell& shell, QWidget* owner)
    : QWidget(owner, Qt::SplashScreen | Qt::FramelessWindowHint), shell_(shell) {
  setObjectName(QStringLiteral("TfmSplash"));
  setFixedSize(kWidth, kHeight);
  QPainterPath rounded;
  rounded.addRoundedRect(QRectF(0, 0, kWidth, kHeight), 8.5, 8.5);
  // The mask clips the window to a polygon of the rounded rectangle, hiding the corners.
  setMask(QRegion(rounded.toFillPolygon().toPolygon()));

  Image1 = new QLabel(this);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setPixmap(SplashPicture());
  Image1->setGeometry(0, 0, kWidth, kHeight);
  // The filter routes clicks on the picture to eventFilter, which closes the window.
  Image1->installEventFilter(this);

  imPhoto = new QLabel(this);
  imPhoto->setObjectName(QStringLiteral("imPhoto"));
  imPhoto->setGeometry(330, 160, 100, 60);
  imPhoto->installEventFilter(this);
  // The photo stays hidden until ShowAbout(true).
  imPhoto->hide();

  TextLabel(this, QStringLiteral("Разработчик:"), {22, 88, 90, 16});
  TextLabel(this, QStringLiteral("Лорвейн-софт, Новосибирск"), {112, 88, 196, 16});
  TextLabel(this, QStringLiteral("E-mail:"), {22, 106, 90, 16});
  lbEmail = TextLabel(this, QString::fromLatin1(kProjectEmail.data(), kProjectEmail.size()), {112, 106, 196, 16},
                      "lbEmail");
  MakeLink(lbEmail, QStringLiteral("Написать письмо"));
  TextLabel(this, QStringLiteral("URL:"), {22, 124, 90, 16});
  lbSite = TextLabel(this, QString::fromStdString(ProjectSiteRoot()), {112, 124, 196, 16}, "lbSite");
  MakeLink(lbSite, QStringLiteral("Перейти на сайт проекта"));
  auto* rights = TextLabel(this, QStringLiteral("© 2026 Лорвейн-софт. Все права защищены."), {22, 148, 276, 16});
  QFont small = rights->font();
  // The rights text is drawn at 85% of the label's normal font size.
  small.setPointSizeF(small.pointSizeF() * 0.85);
  rights->setFont(small);
  for (QLabel* link : {lbEmail, lbSite}) link->installEventFilter(this);

  lbWin = TextLabel(this, QString::fromStdString(OsVersionLine(systemInfo.Version())), {22, 180, 300, 16}, "lbWin");
  lbMem = TextLabel(this,
                    QString::fromStdString(MemoryLine(systemInfo.PhysicalMemoryBytes(),
                                                      QLocale::system().groupSeparator().toStdString())),
                    {22, 198, 300, 16}, "lbMem");
  lbThanks = TextLabel(this, QStringLiteral("Благодарности"), {330, 200, 100, 16}, "lbThanks");
  lbThanks->setCursor(Qt::PointingHandCursor);
  lbThanks->installEventFilter(this);
  // The thanks label stays hidden until ShowAbout(false).
  lbThanks->hide();

  const QRect screen = QApplication::primaryScreen()->geometry();
  // Centres the window on the primary screen.
  move(screen.center() - rect().center());
}

void TfmSplash::ShowNow() {
  show();
  repaint();
  // Lets pending paint events run, skipping user input, so the splash is drawn before the main
  // window's constructor blocks the thread.
  QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TfmSplash::ShowAbout(bool withPhoto) {
  if (withPhoto) {
    imPhoto->setPixmap(AboutPhoto());
    imPhoto->show();
  } else {
    lbThanks->show();
  }
  SetClosable(true);
  // A splash window cannot take the keyboard; the About box must (Enter, Esc).
  setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
  setWindowModality(Qt::ApplicationModal);
  QEventLoop loop;
  // The local loop returns once a close has been accepted; closable_ is already true here, so a
  // close request succeeds.
  connect(this, &TfmSplash::closed, &loop, &QEventLoop::quit);
  show();
  activateWindow();
  setFocus();
  loop.exec();
}

void TfmSplash::closeEvent(QCloseEvent* event) {
  // Before SetClosable(true), a close request is ignored and the window stays open; keys and
  // clicks then do nothing either.
  if (!closable_) {
    event->ignore();
    return;
  }
  event->accept();
  emit closed();
}

void TfmSplash::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Escape) {
    close();  // refused while not closable
    return;
  }
  QWidget::keyPressEvent(event);
}

bool TfmSplash::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonRelease) {
    if (watched == lbEmail) {
      // The label text is prefixed with "mailto:" and handed to the shell.
      shell_.OpenUrl("mailto:" + lbEmail->text().toStdString());
      return true;
    }
    if (watched == lbSite) {
      shell_.OpenUrl(lbSite->text().toStdString());
      return true;
    }
    if (watched == lbThanks) {
      QMessageBox credits(QMessageBox::NoIcon, QStringLiteral("Благодарности"),
                          QStringLiteral("Спасибо авторам статей архива, всем, кто присылал свои работы, замечания и "
                                         "предложения, и всем, кто рассказывает о проекте друзьям."),
                          QMessageBox::Ok, this);
      credits.setObjectName(QStringLiteral("TfmThanks"));
      credits.exec();
      return true;
    }
    // Clicking the picture or the photo asks to close, which works only when the window is
    // closable.
    if (watched == Image1 || watched == imPhoto) {
      close();
      return true;
    }
  }
  // Events other than these clicks go on to the base class.
  return QWidget::eventFilter(watched, event);
}

}  // namespace lrv
