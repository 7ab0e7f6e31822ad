/*
 * Builds the tree statistics dialog from a table of rows, counts the catalogue once while it is
 * being constructed, and wires the article captions to main-window commands. kRows drives both the
 * layout and the filling: each row names its group, its value-label member and its TreeStatistics
 * field. The constructor creates the labels through those pointers-to-member, and ShowCounts later
 * copies counts_ into them through the same pointers. Count runs CountTreeStatistics with a
 * progress window fed by StatisticsProgressFeed, and that window exists only for the duration of
 * the call. Left clicks on captions carrying a viewCommand property reach eventFilter, which
 * executes that command, and the includes button opens a TfmStatIncludes over this window.
 */
#include "pages/ui/tree_statistic_window.h"

#include <algorithm>

#include <QEventLoop>
#include <QGridLayout>
#include <QGuiApplication>
#include <QScreen>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/text.h"
#include "pages/ui/stat_includes_window.h"
#include "platform/help_viewer.h"
#include "platform/qt/qt_text.h"
#include "shell/command_list.h"
#include "shell/progress_window.h"
#include "shell/window_shell.h"
#include "shell/command_ids.h"

namespace lrv {
namespace {

// The counts as the progress window shows them while counting.
class StatisticsProgressFeed : public TreeStatisticsProgress {
 public:
  explicit StatisticsProgressFeed(TfmProgress& window) : window_(window) {}

  // Called for each category with its position among count, so Progress1's range is reset on every
  // call to the latest count.
  void Category(int position, int count, const CatalogueNode& category) override {
    window_.Progress1->setMaximum(count);
    // The status names the category counted before this one.
    TfmProgress::SetAndPaint(window_.lbStatus,
                             QStringLiteral("%1 из %2").arg(window_.Progress1->value()).arg(count));
    window_.Progress1->setValue(position);
    // For a category without children, lbText and Progress2 keep whatever the previous category
    // with children set.
    if (category.ChildCount() > 0) {
      TfmProgress::SetAndPaint(window_.lbText, FromUtf8(std::string(kTreeStatisticsCategoryText)) +
                                                   FromAnsi(category.Title()));
      window_.Progress2->setMaximum(category.ChildCount());
    }
  }
  // The position within the current category's children, measured against the maximum that
  // Category last set.
  void Subcategory(int position) override { window_.Progress2->setValue(position); }

 private:
  TfmProgress& window_;
};

// Makes a bold, right-aligned value label. Its placeholder text is overwritten by ShowCounts
// before the window is sized.
QLabel* ValueLabel(QWidget* parent, const char* name) {
  auto* value = new QLabel(QStringLiteral("00000"), parent);
  value->setObjectName(QString::fromLatin1(name));
  value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  QFont bold = value->font();
  bold.setBold(true);
  value->setFont(bold);
  return value;
}

// The rows of the three groups: caption, value label, count, and the view
// a click on the caption runs.
struct Row {
  int group;  // 0 categories, 1 subcategories, 2 articles
  const char* caption;
  const char* captionName;
  const char* valueName;
  // Pointers to member let one loop create each label into its own field and later fill it from
  // the matching count.
  QLabel* TfmTreeStatistic::*value;
  std::int64_t TreeStatistics::*count;
  const char* view;  // nullptr: the caption is no button
};
using T = TfmTreeStatistic;
using S = TreeStatistics;
// Rows are laid out in table order within their group, so this order is the order on screen.
const Row kRows[] = {
    {0, "Всего:", "lbCatsTotal", "lbCatsTotalValue", &T::lbCatsTotalValue, &S::categories, nullptr},
    {0, "Без вложений:", "lbCatsEmpty", "lbCatsEmptyValue", &T::lbCatsEmptyValue, &S::emptyCategories, nullptr},
    {1, "Всего:", "lbSubCatsTotal", "lbSubCatsTotalValue", &T::lbSubCatsTotalValue, &S::subcategories, nullptr},
    {1, "Без вложений:", "lbSubCatsEmpty", "lbSubCatsEmptyValue", &T::lbSubCatsEmptyValue, &S::emptySubcategories,
     nullptr},
    {2, "Всего:", "lbArticlesTotal", "lbArticlesTotalValue", &T::lbArticlesTotalValue, &S::articles, cmd::acPointer},
    {2, "Избранных:", "lbArticlesFav", "lbArticlesFavValue", &T::lbArticlesFavValue, &S::favourite, cmd::acShowFavorite},
    {2, "Новых:", "lbArticlesNew", "lbArticlesNewValue", &T::lbArticlesNewValue, &S::newArticles, cmd::acShowNew},
    {2, "Прочитанных:", "lbArticlesRea", "lbArticlesReaValue", &T::lbArticlesReaValue, &S::read, cmd::acShowReaded},
    {2, "Непрочитанных:", "lbArticlesNRe", "lbArticlesNReValue", &T::lbArticlesNReValue, &S::unread,
     cmd::acShowNonReaded},
    {2, "С примечанием:", "lbWithNote", "lbWithNoteValue", &T::lbWithNoteValue, &S::withNote, cmd::acArticlesWithNote},
    {2, "Без примечания:", "lbWithoutNote", "lbWithoutNoteValue", &T::lbWithoutNoteValue, &S::withoutNote,
     cmd::acArticlesWithoutNote},
    {2, "Просмотренных:", "lbLook", "lbLookValue", &T::lbLookValue, &S::viewed, cmd::acArticlesLooked},
    {2, "Непросмотренных:", "lbNotLook", "lbNotLookValue", &T::lbNotLookValue, &S::notViewed, cmd::acArticlesNotLooked},
};

}  // namespace

TfmTreeStatistic::TfmTreeStatistic(WindowShell& shell, ShowIndexPageFn showPage)
    : QDialog(shell.window()), w_(shell), showPage_(std::move(showPage)) {
  setObjectName(QStringLiteral("TfmTreeStatistic"));
  setWindowTitle(FromUtf8(std::string(kTreeStatisticsCaption)));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

  auto* layout = new QVBoxLayout(this);
  // grids and lines are both indexed by Row::group; lines counts the rows already placed in each
  // grid.
  QGridLayout* grids[3];
  int lines[3] = {0, 0, 0};
  const QString titles[3] = {QStringLiteral("Категории"), QStringLiteral("Подкатегории"), QStringLiteral("Статьи")};
  for (int i = 0; i < 3; ++i) {
    auto* group = new QGroupBox(titles[i], this);
    grids[i] = new QGridLayout(group);
    grids[i]->setColumnStretch(0, 1);
    layout->addWidget(group);
    // Only the subcategories box is kept in a member; the other two boxes are reachable only
    // through the layout.
    if (i == 1) gbSunCats = group;
  }
  gbSunCats->setObjectName(QStringLiteral("gbSunCats"));
  for (const Row& row : kRows) {
    QGridLayout* grid = grids[row.group];
    // The grid's parent is its group box, so each label becomes a child of the box it sits in.
    QWidget* group = grid->parentWidget();
    auto* caption = new QLabel(QString::fromUtf8(row.caption), group);
    caption->setObjectName(QString::fromLatin1(row.captionName));
    // Only article rows carry a view. The viewCommand property is what eventFilter and CaptionFor
    // look up, and the filter is installed only on these captions.
    if (row.view) {
      caption->setProperty("viewCommand", QByteArray(row.view));
      caption->setCursor(Qt::PointingHandCursor);
      caption->installEventFilter(this);
    }
    this->*row.value = ValueLabel(group, row.valueName);
    const int line = lines[row.group]++;
    grid->addWidget(caption, line, 0);
    grid->addWidget(this->*row.value, line, 1);
  }

  btIncludes = new QPushButton(QStringLiteral("&Вложения..."), this);
  btIncludes->setObjectName(QStringLiteral("btIncludes"));
  btOk = new QPushButton(QStringLiteral("&OK"), this);
  btOk->setObjectName(QStringLiteral("btOk"));
  btOk->setDefault(true);
  btHelp = new QPushButton(QStringLiteral("&Справка"), this);
  btHelp->setObjectName(QStringLiteral("btHelp"));
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(btIncludes);
  buttons->addStretch(1);
  buttons->addWidget(btOk);
  buttons->addWidget(btHelp);
  layout->addLayout(buttons);
  connect(btOk, &QPushButton::clicked, this, &QDialog::accept);
  connect(btHelp, &QPushButton::clicked, this, [this] { w_.services().help.ShowContext(kTreeStatisticsHelp); });
  connect(btIncludes, &QPushButton::clicked, this, &TfmTreeStatistic::btIncludesClick);

  // Counting and filling run before sizing, so sizeHint sees the real count texts; the width never
  // drops below 320.
  Count();
  ShowCounts();
  setFixedSize(std::max(sizeHint().width(), 320), sizeHint().height());
}

void CentreOnScreen(QWidget* window) {
  // Falls back to the primary screen when the window has none yet; with no screen at all, the
  // window is not moved.
  const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
  // Subtracts the window's own centre from the area's centre. For example, an area centred at
  // (960,520) and a 320x400 window, whose rect centre is (159,199), give a top-left of (801,321).
  if (screen != nullptr) window->move(screen->availableGeometry().center() - window->rect().center());
}

int TfmTreeStatistic::Run() {
  setWindowModality(Qt::ApplicationModal);
  CentreOnScreen(this);
  QEventLoop loop;
  // The loop ends on finished, which accept, reject and done all emit; result() then holds the
  // code they set.
  connect(this, &QDialog::finished, &loop, &QEventLoop::quit);
  show();
  loop.exec(QEventLoop::DialogExec);
  return result();
}

void TfmTreeStatistic::Count() {
  const Catalogue& catalogue = w_.catalogue();
  // An empty catalogue shows no progress window and leaves counts_ default-constructed, so
  // ShowCounts shows those default values.
  if (catalogue.Empty()) return;
  // The progress window is a local, so it is destroyed when Count returns.
  TfmProgress progress(w_.services().registry, this);
  TfmProgress::SetAndPaint(progress.lbCaption, FromUtf8(std::string(kTreeStatisticsProgressCaption)));
  // This is only the initial range; the first Category callback replaces it with that call's
  // count.
  progress.Progress1->setMaximum(catalogue.RootCount());
  progress.ShowNow();
  StatisticsProgressFeed feed(progress);
  counts_ = CountTreeStatistics(catalogue, NoteListing(w_.services().dirs), feed);
}

void TfmTreeStatistic::ShowCounts() {
  for (const Row& row : kRows) (this->*row.value)->setText(FromAnsi(CountText(counts_.*row.count)));
}

QLabel* TfmTreeStatistic::CaptionFor(const char* commandName) const {
  // findChildren searches all descendants, so captions inside the group boxes are found; the first
  // label whose viewCommand equals commandName is returned.
  for (QLabel* label : findChildren<QLabel*>())
    if (label->property("viewCommand").toByteArray() == commandName) return label;
  return nullptr;
}

bool TfmTreeStatistic::eventFilter(QObject* watched, QEvent* event) {
  // Acts on release of the left button. Returning true stops the caption from handling the event
  // any further.
  if (event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    const QByteArray command = watched->property("viewCommand").toByteArray();
    // Labels without the property yield an empty array and fall through to the default handling.
    if (!command.isEmpty()) {
      w_.commands().Execute(command.constData());
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void TfmTreeStatistic::btIncludesClick() {
  // Passes this window as the statistics window, which TfmStatIncludes hides while it is shown;
  // exec blocks until the distribution window closes.
  TfmStatIncludes includes(w_.catalogue(), w_.services().help, showPage_, this);
  includes.exec();
}

}  // namespace lrv
