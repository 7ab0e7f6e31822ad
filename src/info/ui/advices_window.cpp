/*
 * Builds the tips dialog around a TipsCursor, which owns the tip table and decides which tip comes
 * next; the dialog only draws the chosen tip into its two labels. A random tip is picked the first
 * time the dialog is shown. After that, the Prior and Next buttons ask the cursor to step, and
 * each button's "tag" property carries its TipDirection value. Close rejects the dialog.
 */
#include "info/ui/advices_window.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "platform/qt/qt_text.h"

namespace lrv {

TfmAdvices::TfmAdvices(std::vector<info::TAdvices> tips, info::TipsCursor::RandomIndex random, QWidget* parent)
    : QDialog(parent), cursor_(std::move(tips), std::move(random)) {
  setObjectName(QStringLiteral("TfmAdvices"));
  setWindowTitle(QStringLiteral("Полезные советы"));
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

  auto* layout = new QVBoxLayout(this);
  auto* header = new QHBoxLayout;
  auto* icon = new QLabel(this);
  icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
  auto* question = new QLabel(QStringLiteral("А знаете ли вы, что..."), this);
  QFont big = question->font();
  big.setPointSizeF(big.pointSizeF() * 1.3);
  big.setBold(true);
  question->setFont(big);
  header->addWidget(icon);
  header->addWidget(question, 1);
  layout->addLayout(header);

  auto* area = new QWidget(this);
  area->setObjectName(QStringLiteral("pnTip"));
  area->setAutoFillBackground(true);
  area->setBackgroundRole(QPalette::Base);
  auto* areaLayout = new QVBoxLayout(area);
  lbCaption = new QLabel(area);
  lbCaption->setObjectName(QStringLiteral("lbCaption"));
  QFont bold = lbCaption->font();
  bold.setBold(true);
  lbCaption->setFont(bold);
  lbText = new QLabel(area);
  lbText->setObjectName(QStringLiteral("lbText"));
  lbText->setWordWrap(true);
  lbText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // Tips are plain text; "<< Назад"-like characters must never turn into markup.
  lbCaption->setTextFormat(Qt::PlainText);
  lbText->setTextFormat(Qt::PlainText);
  areaLayout->addWidget(lbCaption);
  areaLayout->addWidget(lbText, 1);
  area->setMinimumSize(400, 130);
  layout->addWidget(area, 1);

  auto* buttons = new QHBoxLayout;
  btPrior = new QPushButton(QStringLiteral("<< Назад"), this);
  btPrior->setObjectName(QStringLiteral("btPrior"));
  // The tags are cast straight to TipDirection in the click handler, so 1 and 2 must keep matching
  // Prior and Next in that enum.
  btPrior->setProperty("tag", 1);
  btNext = new QPushButton(QStringLiteral("Дальше >>"), this);
  btNext->setObjectName(QStringLiteral("btNext"));
  btNext->setProperty("tag", 2);
  btClose = new QPushButton(QStringLiteral("&Закрыть"), this);
  btClose->setObjectName(QStringLiteral("btClose"));
  // No button becomes the default just by having focus, so Enter does not press whichever one was
  // last focused.
  for (QPushButton* b : {btPrior, btNext, btClose}) b->setAutoDefault(false);
  buttons->addStretch(1);
  buttons->addWidget(btPrior);
  buttons->addWidget(btNext);
  buttons->addWidget(btClose);
  layout->addLayout(buttons);

  for (QPushButton* b : {btPrior, btNext})
    connect(b, &QPushButton::clicked, this,
            [this, b] { ShowTip(static_cast<info::TipDirection>(b->property("tag").toInt())); });
  connect(btClose, &QPushButton::clicked, this, &QDialog::reject);  // also Esc
  // The size is fixed at no less than 460 x 260, or at the layout's hint if that is larger, so the
  // window keeps one size whatever tip it shows.
  setFixedSize(sizeHint().expandedTo(QSize(460, 260)));
}

// Lets the cursor move and choose the tip, then copies that tip's caption and text into the
// labels; the dialog keeps no index of its own.
void TfmAdvices::ShowTip(info::TipDirection direction) {
  const info::TAdvices& tip = cursor_.ShowTip(direction);
  lbCaption->setText(FromUtf8(tip.Caption));
  lbText->setText(FromUtf8(tip.Text));
}

void TfmAdvices::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // showEvent also runs when the window is shown again after being hidden. The flag limits the
  // random pick to the first show, so later shows keep the tip the user stepped to.
  if (shown_) return;
  shown_ = true;
  ShowTip(info::TipDirection::Random);
  btNext->setFocus();
}

}  // namespace lrv
