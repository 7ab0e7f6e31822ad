/*
 * Two frameless, always-on-top tool windows. TfmProgress nests bevelled panels holding a caption,
 * status, text and two 0–100 bars. It starts centred on the owner's screen unless registry values
 * give a position, writes its position back on every hide, and moves when its inner panel is
 * dragged. TfmCloseWait centres a wait note on the primary screen, holds the wait cursor from
 * construction to destruction, and refuses close requests until marked closable. Both ShowNow
 * methods paint at once, so the window appears while the caller keeps the event loop busy.
 */
#include "shell/progress_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QStyle>
#include <QWindow>
#include <QVBoxLayout>

#include "platform/registry.h"

namespace lrv {
namespace {

constexpr int kProgressWidth = 366;
constexpr int kProgressHeight = 114;

QFrame* BevelPanel(QWidget* parent, const char* name) {
  auto* panel = new QFrame(parent);
  panel->setObjectName(QString::fromLatin1(name));
  panel->setFrameShape(QFrame::Panel);
  panel->setFrameShadow(QFrame::Raised);
  return panel;
}

// User input is excluded so clicks and keys cannot reach the application during the long work,
// while paint and window-system events still run.
void PaintNow(QWidget* w) {
  w->repaint();
  QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace

TfmProgress::TfmProgress(Registry& registry, QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), registry_(registry) {
  setObjectName(QStringLiteral("TfmProgress"));
  setFixedSize(kProgressWidth, kProgressHeight);

  auto* panel1 = BevelPanel(this, "Panel1");
  auto* pnProgress1 = BevelPanel(panel1, "pnProgress1");
  pnProgress2 = BevelPanel(pnProgress1, "pnProgress2");
  pnProgress1->setFrameShadow(QFrame::Sunken);
  // Three layers, each with 2-pixel margins: the window holds Panel1, which holds the sunken
  // pnProgress1, which holds pnProgress2.
  for (auto [outer, inner] : {std::pair<QWidget*, QWidget*>{this, panel1}, {panel1, pnProgress1},
                              {pnProgress1, pnProgress2}}) {
    auto* layout = new QVBoxLayout(outer);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(inner);
  }

  lbCaption = new QLabel(QStringLiteral("Перемещение"), pnProgress2);
  lbCaption->setObjectName(QStringLiteral("lbCaption"));
  lbStatus = new QLabel(pnProgress2);
  lbStatus->setObjectName(QStringLiteral("lbStatus"));
  lbStatus->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  lbStatus->setFixedWidth(110);
  lbText = new QLabel(pnProgress2);
  lbText->setObjectName(QStringLiteral("lbText"));
  // 366 − 30 = 336 pixels, matching the inner margins.
  lbText->setFixedWidth(kProgressWidth - 30);
  Progress1 = new QProgressBar(pnProgress2);
  Progress1->setObjectName(QStringLiteral("Progress1"));
  Progress2 = new QProgressBar(pnProgress2);
  Progress2->setObjectName(QStringLiteral("Progress2"));
  for (auto* bar : {Progress1, Progress2}) {
    bar->setRange(0, 100);
    bar->setValue(0);
    bar->setTextVisible(false);
    bar->setFixedHeight(12);
  }

  auto* top = new QHBoxLayout;
  top->addWidget(lbCaption, 1);
  top->addWidget(lbStatus);
  auto* inner = new QVBoxLayout(pnProgress2);
  inner->setContentsMargins(8, 6, 8, 6);
  inner->addLayout(top);
  inner->addWidget(lbText);
  inner->addWidget(Progress1);
  inner->addWidget(Progress2);
  pnProgress2->installEventFilter(this);
  // Only children existing at this point get the filter; clicks on them drag the window too, but
  // widgets added later do not.
  for (QWidget* child : pnProgress2->findChildren<QWidget*>()) child->installEventFilter(this);

  // Centred first; a stored position (even off screen) wins.
  const QRect screen = (owner && owner->screen() ? owner->screen() : QApplication::primaryScreen())->geometry();
  // On a 1920-pixel-wide screen, for example, (1920 − 366) / 2 = 777.
  int left = (screen.width() - kProgressWidth) / 2;
  int top_ = (screen.height() - kProgressHeight) / 2;
  if (registry_.KeyExists(RegistryRoot::CurrentUser, kSettingsKey)) {
    // Each coordinate is taken on its own, so a missing value keeps the centred one.
    if (auto v = registry_.ReadInteger(RegistryRoot::CurrentUser, kSettingsKey, "ProgressFormLeft")) left = *v;
    if (auto v = registry_.ReadInteger(RegistryRoot::CurrentUser, kSettingsKey, "ProgressFormTop")) top_ = *v;
  }
  move(left, top_);
}

TfmProgress::~TfmProgress() {
  // Destroying hides first, and every hiding records the position.
  if (isVisible()) SavePosition();
}

void TfmProgress::SetAndPaint(QLabel* label, const QString& text) {
  label->setText(text);
  // The repaint happens at once instead of waiting for the event loop, which a long walk may not
  // reach.
  label->repaint();
}

void TfmProgress::ShowNow() {
  show();
  raise();
  PaintNow(this);
}

void TfmProgress::keyPressEvent(QKeyEvent* event) {
  // Without a target, Esc does nothing. Accepting the event keeps it from reaching the owner
  // window.
  if (event->key() == Qt::Key_Escape && cancel_) cancel_();
  event->accept();  // no key closes the window
}

void TfmProgress::hideEvent(QHideEvent* event) {
  SavePosition();
  QWidget::hideEvent(event);
}

void TfmProgress::SavePosition() {
  // If the key cannot be created, nothing is written and the old position stays stored.
  if (!registry_.CreateKey(RegistryRoot::CurrentUser, kSettingsKey)) return;
  registry_.WriteInteger(RegistryRoot::CurrentUser, kSettingsKey, "ProgressFormLeft", x());
  registry_.WriteInteger(RegistryRoot::CurrentUser, kSettingsKey, "ProgressFormTop", y());
}

bool TfmProgress::eventFilter(QObject* watched, QEvent* event) {
  // Grabbing the inner panel moves the window as its missing title bar would.
  if (event->type() == QEvent::MouseButtonPress) {
    auto* e = static_cast<QMouseEvent*>(event);
    if (e->button() == Qt::LeftButton) {
      // The window system moves the window when it can. Otherwise the offset from the cursor to
      // the frame corner is kept for manual moves.
      if (windowHandle() && windowHandle()->startSystemMove()) return true;
      dragging_ = true;
      dragOffset_ = e->globalPosition().toPoint() - frameGeometry().topLeft();
      return true;
    }
  } else if (event->type() == QEvent::MouseMove && dragging_) {
    // Subtracting the stored offset keeps the grabbed point under the cursor.
    move(static_cast<QMouseEvent*>(event)->globalPosition().toPoint() - dragOffset_);
    return true;
  } else if (event->type() == QEvent::MouseButtonRelease && dragging_) {
    dragging_ = false;
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

TfmCloseWait::TfmCloseWait(QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  setObjectName(QStringLiteral("TfmCloseWait"));
  setFixedSize(230, 71);
  auto* frame = BevelPanel(this, "Panel1");
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(frame);
  auto* icon = new QLabel(frame);
  icon->setPixmap(style()->standardIcon(QStyle::SP_BrowserReload).pixmap(32, 32));
  auto* title = new QLabel(QStringLiteral("Завершение"), frame);
  QFont bold = title->font();
  bold.setBold(true);
  title->setFont(bold);
  auto* wait = new QLabel(QStringLiteral("Пожалуйста, подождите..."), frame);
  auto* texts = new QVBoxLayout;
  texts->addWidget(title);
  texts->addWidget(wait);
  auto* row = new QHBoxLayout(frame);
  row->addWidget(icon);
  row->addLayout(texts, 1);
  const QRect screen = QApplication::primaryScreen()->geometry();
  // Centres the window by its own centre, on the primary screen whatever the owner.
  move(screen.center() - rect().center());
  // The override cursor is pushed once here and popped once in the destructor, so the two stay
  // paired.
  QApplication::setOverrideCursor(Qt::WaitCursor);
}

TfmCloseWait::~TfmCloseWait() { QApplication::restoreOverrideCursor(); }

void TfmCloseWait::ShowNow() {
  show();
  PaintNow(this);
}

void TfmCloseWait::closeEvent(QCloseEvent* event) {
  // Only close requests are refused; hiding or deleting the window still works.
  if (closable_) event->accept();
  else event->ignore();
}

}  // namespace lrv
