/*
 * Builds the title strip of a panel page: 18-pixel flat buttons and a 20-pixel strip holding a
 * left button, a centred caption that takes the spare width, and a right button.
 */
#include "shell/panel_title.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

namespace lrv {

QToolButton* TitleButton(QWidget* parent, const char* name, const QString& hint, QStyle::StandardPixmap icon) {
  auto* button = new QToolButton(parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setToolTip(hint);
  button->setAutoRaise(true);
  button->setIcon(parent->style()->standardIcon(icon));
  // 18 pixels fits the strip's 20-pixel height, since the layout has no vertical margins.
  button->setFixedSize(18, 18);
  return button;
}

QFrame* PanelTitleStrip(QWidget* parent, const char* name, QToolButton* left, const QString& caption,
                        QToolButton* right) {
  auto* strip = new QFrame(parent);
  strip->setObjectName(QString::fromLatin1(name));
  strip->setFixedHeight(20);
  strip->setFrameShape(QFrame::StyledPanel);
  auto* layout = new QHBoxLayout(strip);
  layout->setContentsMargins(1, 0, 1, 0);
  auto* label = new QLabel(caption, strip);
  label->setAlignment(Qt::AlignCenter);
  // The buttons are reparented into the strip, so they are deleted with it even if they were made
  // for another parent.
  left->setParent(strip);
  right->setParent(strip);
  layout->addWidget(left);
  layout->addWidget(label, 1);
  layout->addWidget(right);
  return strip;
}

QToolButton* HidePanelButton(QWidget* parent, const char* name) {
  return TitleButton(parent, name, QStringLiteral("Скрыть список статей"), QStyle::SP_TitleBarCloseButton);
}

}  // namespace lrv
