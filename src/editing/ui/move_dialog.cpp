/*
 * Builds the move dialog and the progress window a move reports to. TfmMove puts a category box
 * and a subcategory box in a group box, adds the standard buttons and fixes its size; a change of
 * category refills the subcategory box through the lister callback, and Choice reads both boxes
 * after exec. ProgressWindowForMove creates a TfmProgress on Open and forwards bar limits,
 * positions and texts to it. Each setter does nothing before Open or after Close, and Close hides
 * and destroys the window.
 */
#include "editing/ui/move_dialog.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "shell/progress_window.h"
#include "shell/dialog_support.h"
#include "platform/qt/qt_text.h"

namespace lrv {
namespace {

constexpr int kClientWidth = 392;
constexpr int kClientHeight = 136;

}  // namespace

// subcategoriesShown_ is kept so that Choice knows whether the second box counts.
TfmMove::TfmMove(const MoveSetup& setup, HelpViewer& help, SubcategoryLister subcategories, QWidget* parent)
    : QDialog(parent), subcategoriesShown_(setup.showSubcategories), subcategories_(std::move(subcategories)) {
  setObjectName(QStringLiteral("TfmMove"));
  setWindowTitle(FromUtf8(setup.caption));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  auto* layout = new QVBoxLayout(this);
  gbMain = new QGroupBox(this);
  gbMain->setObjectName(QStringLiteral("gbMain"));
  auto* form = new QFormLayout(gbMain);
  cbCats = new QComboBox(gbMain);
  cbCats->setObjectName(QStringLiteral("cbCats"));
  lbCat = new QLabel(QStringLiteral("Выбор &категории"), gbMain);
  lbCat->setObjectName(QStringLiteral("lbCat"));
  // The buddy lets the label's & mnemonic move focus to the combo box.
  lbCat->setBuddy(cbCats);
  cbSubCats = new QComboBox(gbMain);
  cbSubCats->setObjectName(QStringLiteral("cbSubCats"));
  lbSubCat = new QLabel(QStringLiteral("Выбор &подкатегории"), gbMain);
  lbSubCat->setObjectName(QStringLiteral("lbSubCat"));
  lbSubCat->setBuddy(cbSubCats);
  form->addRow(lbCat, cbCats);
  form->addRow(lbSubCat, cbSubCats);
  layout->addWidget(gbMain);
  layout->addStretch(1);
  const DialogButtons buttons = AddDialogButtons(this, layout, help, kMoveHelp);
  btOk = buttons.ok;
  btCancel = buttons.cancel;
  btHelp = buttons.help;
  // OK closes without further checks: the move itself checks the target.
  connect(btOk, &QPushButton::clicked, this, &QDialog::accept);

  FillChoices(cbCats, setup.categories, setup.chosenCategory);
  // The height is at least kClientHeight, or the layout's size hint if that is taller; it is taken
  // while both rows are present, so the shrink below comes off the full height.
  int height = std::max(kClientHeight, sizeHint().height());
  if (setup.showSubcategories) {
    FillChoices(cbSubCats, setup.subcategories, setup.chosenSubcategory);
  } else {
    // Moving subcategories: the category alone.
    lbSubCat->hide();
    cbSubCats->hide();
    height -= kMoveDialogShrink;
  }
  setFixedSize(kClientWidth, height);
  // Connected only after the boxes are filled, so the initial filling does not fire cbCatsChange
  // and overwrite setup.chosenSubcategory.
  connect(cbCats, &QComboBox::currentIndexChanged, this, &TfmMove::cbCatsChange);
  cbCats->setFocus();
}

MoveChoice TfmMove::Choice() const {
  MoveChoice choice;
  choice.category = ChosenEntry(cbCats);
  // When the subcategory row is hidden, choice.subcategory stays unset.
  if (subcategoriesShown_) choice.subcategory = ChosenEntry(cbSubCats);
  return choice;
}

void TfmMove::cbCatsChange() {
  const std::optional<std::string> category = ChosenEntry(cbCats);
  // With no category chosen or no lister, the subcategory box keeps its entries.
  if (!category || !subcategories_) return;
  const std::vector<std::string> titles = subcategories_(*category);
  // An empty list gets index -1, so nothing is selected; otherwise the first entry is.
  FillChoices(cbSubCats, titles, titles.empty() ? -1 : 0);
}

ProgressWindowForMove::ProgressWindowForMove(Registry& registry, QWidget* owner)
    : registry_(registry), owner_(owner) {}

ProgressWindowForMove::~ProgressWindowForMove() = default;

void ProgressWindowForMove::Open(const std::string& caption) {
  // Each Open builds a new window, and the unique_ptr destroys any earlier one.
  window_ = std::make_unique<TfmProgress>(registry_, owner_);
  window_->lbCaption->setText(FromUtf8(caption));
  window_->ShowNow();
}

void ProgressWindowForMove::SetMaximum(int bar, int maximum) {
  if (!window_) return;
  (bar == 1 ? window_->Progress1 : window_->Progress2)->setMaximum(std::max(0, maximum));
}

void ProgressWindowForMove::SetPosition(int bar, int position) {
  if (!window_) return;
  QProgressBar* progress = bar == 1 ? window_->Progress1 : window_->Progress2;
  // The position is clamped into the bar's range, for example 12 on a bar with maximum 10 shows
  // 10; repaint paints at once instead of waiting for the event loop.
  progress->setValue(std::clamp(position, progress->minimum(), progress->maximum()));
  progress->repaint();
}

void ProgressWindowForMove::SetStatus(const std::string& text) {
  if (window_) TfmProgress::SetAndPaint(window_->lbStatus, FromUtf8(text));
}

void ProgressWindowForMove::SetText(const std::string& text) {
  if (window_) TfmProgress::SetAndPaint(window_->lbText, FromUtf8(text));
}

// This returns 0 before Open or after Close.
int ProgressWindowForMove::TextWidth() const { return window_ ? window_->lbText->width() : 0; }

int ProgressWindowForMove::MeasureText(std::string_view utf8) const {
  // Without a window the text is measured in a default QFont.
  const QFont font = window_ ? window_->lbText->font() : QFont();
  return QFontMetrics(font).horizontalAdvance(FromUtf8(std::string(utf8)));
}

void ProgressWindowForMove::Close() {
  if (!window_) return;
  // The window is hidden before it is destroyed.
  window_->hide();
  window_.reset();
}

}  // namespace lrv
