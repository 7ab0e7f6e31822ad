/*
 * A dialog that lists every category or subcategory with its article count, sorted by either
 * column. The rows come from DistributionRows and keep the raw catalogue title in a data role. The
 * Show button or a double click passes the single selected title to the showPage callback; a
 * subcategory is first mapped to its category. While the dialog is shown, the statistics window
 * that owns it is hidden, and it is shown again when the dialog closes.
 */
#include "pages/ui/stat_includes_window.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "catalogue/catalogue.h"
#include "editing/tree_statistics.h"
#include "pages/index_page.h"
#include "platform/help_viewer.h"
#include "platform/qt/qt_text.h"

namespace lrv {
namespace {

// The catalogue title a row stands for, as the core gave it.
constexpr int kTitleRole = Qt::UserRole;

}  // namespace

// The statistics window is both parent and the window hidden while this dialog is open.
TfmStatIncludes::TfmStatIncludes(const Catalogue& catalogue, HelpViewer& help, ShowIndexPageFn showPage,
                                 QWidget* statistics)
    : QDialog(statistics), catalogue_(catalogue), showPage_(std::move(showPage)), statistics_(statistics) {
  setObjectName(QStringLiteral("TfmStatIncludes"));
  setWindowTitle(FromUtf8(std::string(kDistributionCaption)));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

  lbBand = new QLabel(QStringLiteral("Архив статей по категориям"), this);
  lbBand->setObjectName(QStringLiteral("lbBand"));
  lbBand->setAlignment(Qt::AlignCenter);
  lbBand->setFrameShape(QFrame::StyledPanel);
  lbBand->setFrameShadow(QFrame::Raised);

  tlCats = new QTreeWidget(this);
  tlCats->setObjectName(QStringLiteral("tlCats"));
  tlCats->setColumnCount(2);
  tlCats->setHeaderLabels({QStringLiteral("Категории"), QStringLiteral("Статей")});
  tlCats->headerItem()->setTextAlignment(ColCount, Qt::AlignCenter);
  tlCats->setRootIsDecorated(false);
  // Several rows may be selected, but Show acts only when exactly one is.
  tlCats->setSelectionMode(QAbstractItemView::ExtendedSelection);
  tlCats->setSortingEnabled(true);
  // Rows start sorted by title, ascending.
  tlCats->sortByColumn(ColTitle, Qt::AscendingOrder);
  tlCats->header()->setSectionResizeMode(ColTitle, QHeaderView::Stretch);
  tlCats->header()->setSectionResizeMode(ColCount, QHeaderView::ResizeToContents);
  tlCats->header()->setStretchLastSection(false);
  // A double click acts as Show on whatever is selected then.
  connect(tlCats, &QTreeWidget::itemDoubleClicked, this, [this] { btShowClick(); });

  rbCats = new QRadioButton(QStringLiteral("Категории"), this);
  rbCats->setObjectName(QStringLiteral("rbCats"));
  rbCats->setChecked(true);
  rbSubCats = new QRadioButton(QStringLiteral("Подкатегории"), this);
  rbSubCats->setObjectName(QStringLiteral("rbSubCats"));
  connect(rbCats, &QRadioButton::clicked, this, [this] { ModeChosen(rbCats, Mode::Categories); });
  connect(rbSubCats, &QRadioButton::clicked, this, [this] { ModeChosen(rbSubCats, Mode::Subcategories); });

  btShow = new QPushButton(QStringLiteral("Показать"), this);
  btShow->setObjectName(QStringLiteral("btShow"));
  btOk = new QPushButton(QStringLiteral("&OK"), this);
  btOk->setObjectName(QStringLiteral("btOk"));
  btOk->setDefault(true);
  btHelp = new QPushButton(QStringLiteral("&Справка"), this);
  btHelp->setObjectName(QStringLiteral("btHelp"));
  connect(btShow, &QPushButton::clicked, this, &TfmStatIncludes::btShowClick);
  connect(btOk, &QPushButton::clicked, this, &QDialog::accept);
  // The help viewer is captured by pointer, so it must outlive the dialog.
  connect(btHelp, &QPushButton::clicked, this, [viewer = &help] { viewer->ShowContext(kTreeStatisticsHelp); });

  auto* modes = new QHBoxLayout;
  modes->addWidget(rbCats);
  modes->addWidget(rbSubCats);
  modes->addStretch(1);
  modes->addWidget(btShow);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(btOk);
  buttons->addWidget(btHelp);
  auto* layout = new QVBoxLayout(this);
  layout->setSpacing(0);
  layout->addWidget(lbBand);
  layout->addWidget(tlCats, 1);
  layout->addSpacing(6);
  layout->addLayout(modes);
  layout->addSpacing(6);
  layout->addLayout(buttons);
  // 420 by 460 pixels, and the user cannot resize it.
  setFixedSize(420, 460);
  CentreOnScreen(this);
}

void TfmStatIncludes::showEvent(QShowEvent* event) {
  // Each time the dialog appears it hides the statistics window and refills in category mode.
  if (statistics_ != nullptr) statistics_->hide();
  Fill(Mode::Categories);
  QDialog::showEvent(event);
}

void TfmStatIncludes::done(int result) {
  // OK, Escape and the close button all end here, so the statistics window comes back whichever
  // way the dialog closes.
  if (statistics_ != nullptr) statistics_->show();
  QDialog::done(result);
}

void TfmStatIncludes::ModeChosen(QRadioButton* button, Mode mode) {
  // The first column's header takes the chosen button's text.
  tlCats->headerItem()->setText(ColTitle, button->text());
  Fill(mode);
}

void TfmStatIncludes::Fill(Mode mode) {
  // The mode is stored before the empty check, so Show maps titles by the mode last chosen.
  mode_ = mode;
  if (catalogue_.Empty()) return;
  tlCats->setUpdatesEnabled(false);
  // Sorting is off while the rows go in, so they are not re-sorted on each insert.
  tlCats->setSortingEnabled(false);
  tlCats->clear();
  QList<QTreeWidgetItem*> rows;
  for (const DistributionRow& row : DistributionRows(catalogue_, mode == Mode::Categories)) {
    auto* item = new QTreeWidgetItem(QStringList{FromAnsi(row.title), FromAnsi(row.CountColumn())});
    // The raw title travels with the row, so Show passes the catalogue's own bytes rather than the
    // shown text.
    item->setData(ColTitle, kTitleRole, QByteArray::fromStdString(row.title));
    item->setTextAlignment(ColCount, Qt::AlignCenter);
    rows.append(item);
  }
  tlCats->addTopLevelItems(rows);
  // Sorting the count column as text sorts it by number: the counts are
  // zero-padded to one width.
  tlCats->setSortingEnabled(true);
  // Re-sorts by the column and order the user last chose in the header, not necessarily by title.
  tlCats->sortByColumn(tlCats->header()->sortIndicatorSection(), tlCats->header()->sortIndicatorOrder());
  tlCats->setUpdatesEnabled(true);
}

void TfmStatIncludes::btShowClick() {
  const QList<QTreeWidgetItem*> selected = tlCats->selectedItems();
  // Nothing happens with no selection, with several, or without a callback.
  if (selected.size() != 1 || !showPage_) return;
  const std::string title = selected.front()->data(ColTitle, kTitleRole).toByteArray().toStdString();
  // A category page gets an empty heading; a subcategory page gets its category from the catalogue
  // and its own title as heading.
  if (mode_ == Mode::Categories) showPage_(title, {});
  else showPage_(pages::CategoryOfSubcategory(catalogue_, title), title);
}

}  // namespace lrv
