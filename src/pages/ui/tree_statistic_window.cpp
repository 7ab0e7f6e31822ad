#include "pages/ui/tree_statistic_window.h"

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

namespace lrv {
namespace {

// The counts as the progress window shows them while counting.
class StatisticsProgressFeed : public TreeStatisticsProgress {
 public:
  explicit StatisticsProgressFeed(TfmProgress& window) : window_(window) {}

  void Category(int position, int count, const CatalogueNode& category) override {
    window_.Progress1->setMaximum(count);
    // The status names the category counted before this one.
    TfmProgress::SetAndPaint(window_.lbStatus,
                             QStringLiteral("%1 из %2").arg(window_.Progress1->value()).arg(count));
    window_.Progress1->setValue(position);
    if (category.ChildCount() > 0) {
      TfmProgress::SetAndPaint(window_.lbText, FromUtf8(std::string(kTreeStatisticsCategoryText)) +
                                                   FromAnsi(category.Title()));
      window_.Progress2->setMaximum(category.ChildCount());
    }
  }
  void Subcategory(int position) override { window_.Progress2->setValue(position); }

 private:
  TfmProgress& window_;
};

QLabel* ValueLabel(QWidget* parent, const char* name) {
  auto* value = new QLabel(QStringLiteral("00000"), parent);
  value->setObjectName(QString::fromLatin1(name));
  value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  QFont bold = value->font();
  bold.setBold(true);
  value->setFont(bold);
  return value;
}

// A group of rows: caption on the left, value label on the right.
struct Row {
  const char* caption;
  const char* captionName;  // nullptr: the caption has no name of its own
  const char* valueName;
  const char* view;  // the command a click on the caption runs, or nullptr
};

}  // namespace

TfmTreeStatistic::TfmTreeStatistic(WindowShell& shell, ShowIndexPageFn showPage)
    : QDialog(shell.window()), w_(shell), showPage_(std::move(showPage)) {
  setObjectName(QStringLiteral("TfmTreeStatistic"));
  setWindowTitle(FromUtf8(std::string(kTreeStatisticsCaption)));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

  auto* layout = new QVBoxLayout(this);
  auto addGroup = [&](const QString& title, std::initializer_list<Row> rows) {
    auto* group = new QGroupBox(title, this);
    auto* grid = new QGridLayout(group);
    int line = 0;
    for (const Row& row : rows) {
      auto* caption = new QLabel(QString::fromUtf8(row.caption), group);
      if (row.captionName) caption->setObjectName(QString::fromLatin1(row.captionName));
      if (row.view) {
        caption->setProperty("viewCommand", QByteArray(row.view));
        caption->setCursor(Qt::PointingHandCursor);
        caption->installEventFilter(this);
      }
      grid->addWidget(caption, line, 0);
      grid->addWidget(ValueLabel(group, row.valueName), line, 1);
      ++line;
    }
    grid->setColumnStretch(0, 1);
    layout->addWidget(group);
    return group;
  };
  addGroup(QStringLiteral("Категории"), {{"Всего:", "lbCatsTotal", "lbCatsTotalValue", nullptr},
                                         {"Без вложений:", "lbCatsEmpty", "lbCatsEmptyValue", nullptr}});
  gbSunCats = addGroup(QStringLiteral("Подкатегории"),
                       {{"Всего:", "lbSubCatsTotal", "lbSubCatsTotalValue", nullptr},
                        {"Без вложений:", "lbSubCatsEmpty", "lbSubCatsEmptyValue", nullptr}});
  gbSunCats->setObjectName(QStringLiteral("gbSunCats"));
  addGroup(QStringLiteral("Статьи"), {{"Всего:", "lbArticlesTotal", "lbArticlesTotalValue", "acPointer"},
                                      {"Избранных:", "lbArticlesFav", "lbArticlesFavValue", "acShowFavorite"},
                                      {"Новых:", "lbArticlesNew", "lbArticlesNewValue", "acShowNew"},
                                      {"Прочитанных:", "lbArticlesRea", "lbArticlesReaValue", "acShowReaded"},
                                      {"Непрочитанных:", "lbArticlesNRe", "lbArticlesNReValue", "acShowNonReaded"},
                                      {"С примечанием:", "lbWithNote", "lbWithNoteValue", "acArticlesWithNote"},
                                      {"Без примечания:", "lbWithoutNote", "lbWithoutNoteValue",
                                       "acArticlesWithoutNote"},
                                      {"Просмотренных:", "lbLook", "lbLookValue", "acArticlesLooked"},
                                      {"Непросмотренных:", "lbNotLook", "lbNotLookValue", "acArticlesNotLooked"}});
  auto value = [this](const char* name) { return findChild<QLabel*>(QString::fromLatin1(name)); };
  lbCatsTotalValue = value("lbCatsTotalValue");
  lbCatsEmptyValue = value("lbCatsEmptyValue");
  lbSubCatsTotalValue = value("lbSubCatsTotalValue");
  lbSubCatsEmptyValue = value("lbSubCatsEmptyValue");
  lbArticlesTotalValue = value("lbArticlesTotalValue");
  lbArticlesFavValue = value("lbArticlesFavValue");
  lbArticlesNewValue = value("lbArticlesNewValue");
  lbArticlesReaValue = value("lbArticlesReaValue");
  lbArticlesNReValue = value("lbArticlesNReValue");
  lbWithNoteValue = value("lbWithNoteValue");
  lbWithoutNoteValue = value("lbWithoutNoteValue");
  lbLookValue = value("lbLookValue");
  lbNotLookValue = value("lbNotLookValue");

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

  Count();
  ShowCounts();
  setFixedSize(sizeHint());
}

void CentreOnScreen(QWidget* window) {
  const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
  if (screen != nullptr) window->move(screen->availableGeometry().center() - window->rect().center());
}

int TfmTreeStatistic::Run() {
  setWindowModality(Qt::ApplicationModal);
  CentreOnScreen(this);
  QEventLoop loop;
  connect(this, &QDialog::finished, &loop, &QEventLoop::quit);
  show();
  loop.exec(QEventLoop::DialogExec);
  return result();
}

void TfmTreeStatistic::Count() {
  const Catalogue& catalogue = w_.catalogue();
  if (catalogue.Empty()) return;
  TfmProgress progress(w_.services().registry, this);
  TfmProgress::SetAndPaint(progress.lbCaption, FromUtf8(std::string(kTreeStatisticsProgressCaption)));
  progress.Progress1->setMaximum(catalogue.RootCount());
  progress.ShowNow();
  StatisticsProgressFeed feed(progress);
  counts_ = CountTreeStatistics(catalogue, NoteListing(w_.services().dirs), feed);
}

void TfmTreeStatistic::ShowCounts() {
  const std::pair<QLabel*, std::int64_t> values[] = {
      {lbCatsTotalValue, counts_.categories},   {lbCatsEmptyValue, counts_.emptyCategories},
      {lbSubCatsTotalValue, counts_.subcategories}, {lbSubCatsEmptyValue, counts_.emptySubcategories},
      {lbArticlesTotalValue, counts_.articles}, {lbArticlesFavValue, counts_.favourite},
      {lbArticlesNewValue, counts_.newArticles}, {lbArticlesReaValue, counts_.read},
      {lbArticlesNReValue, counts_.unread},     {lbWithNoteValue, counts_.withNote},
      {lbWithoutNoteValue, counts_.withoutNote}, {lbLookValue, counts_.viewed},
      {lbNotLookValue, counts_.notViewed}};
  for (const auto& [label, count] : values) label->setText(FromAnsi(CountText(count)));
}

QLabel* TfmTreeStatistic::CaptionFor(const char* commandName) const {
  for (QLabel* label : findChildren<QLabel*>())
    if (label->property("viewCommand").toByteArray() == commandName) return label;
  return nullptr;
}

bool TfmTreeStatistic::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    const QByteArray command = watched->property("viewCommand").toByteArray();
    if (!command.isEmpty()) {
      w_.commands().Execute(command.constData());
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void TfmTreeStatistic::btIncludesClick() {
  TfmStatIncludes includes(w_.catalogue(), w_.services().help, showPage_, this);
  includes.exec();
}

}  // namespace lrv
