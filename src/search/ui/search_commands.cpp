/*
 * Builds the left panel's page of found articles and registers the search, view, found-articles
 * and random-article commands. The constructor builds the page, adds the commands, registers
 * itself as the shell's result list view and creates an IndexKeeper that starts at the window's
 * first show. The modal search window runs passes through RunSearchPass, and the view commands run
 * them through RunView. Both passes suspend repainting, fill the shared results under a progress
 * window, then show the rows, switch to the results page or report that nothing was found, and
 * resume painting.
 */
#include "search/ui/search_commands.h"

#include <QAction>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "editing/ui/editing_commands.h"
#include "platform/disk.h"
#include "platform/prompter.h"
#include "search/search_history.h"
#include "search/ui/index_keeper.h"
#include "shell/command_list.h"
#include "shell/dialog_support.h"
#include "shell/panel_title.h"
#include "shell/progress_window.h"
#include "search/ui/search_list.h"
#include "search/ui/search_progress.h"
#include "search/ui/search_window.h"
#include "shell/command_ids.h"

namespace lrv {
namespace {

constexpr int kNothingFoundHelpContext = 64;
// Caption of the progress window in both search passes and view passes.
const char* const kSearchCaption = "Поиск статей (Esc - отмена)";

// One row of the view commands table: a command id, menu caption, hint and optional key, bound to
// the ResultView that RunView runs.
struct ViewCommand {
  const char* name;
  const char* caption;
  const char* hint;
  int key;  // 0: none
  ResultView view;
};
// AddCommands turns each row into one command. Only acPointer has a key (F6). OpenRandomArticle
// also executes acPointer to fill the result list with the index.
constexpr ViewCommand kViewCommands[] = {
    {cmd::acShowFavorite, "&избранные", "Показать только избранные статьи", 0, ResultView::Favourite},
    {cmd::acShowNew, "&новые", "Показать только новые статьи", 0, ResultView::New},
    {cmd::acShowReaded, "&прочитанные", "Показать только прочитанные статьи", 0, ResultView::Read},
    {cmd::acShowNonReaded, "н&епрочитанные", "Показать только непрочитанные статьи", 0, ResultView::NotRead},
    {cmd::acPointer, "&Указатель", "Список всех работ", Qt::Key_F6, ResultView::Index},
    {cmd::acArticlesWithNote, "С при&мечанием", "Показать только статьи с примечанием", 0, ResultView::WithNote},
    {cmd::acArticlesWithoutNote, "Бе&з примечания", "Показать только статьи без примечания", 0, ResultView::WithoutNote},
    {cmd::acArticlesLooked, "Прос&мотренные", "Показать только просмотренные статьи", 0, ResultView::Viewed},
    {cmd::acArticlesNotLooked, "Непросмотренн&ые", "Показать только непросмотренные статьи", 0, ResultView::NotViewed},
};

}  // namespace

// Calling this again creates nothing, because Of finds the existing object by its name among the
// window's direct children. The new object is parented to the window, which then owns it.
void InstallSearchCommands(WindowShell& shell) {
  if (SearchCommands::Of(shell) == nullptr) new SearchCommands(shell);
}

// Finds the object by the name its constructor sets, and returns nullptr before
// InstallSearchCommands has run.
SearchCommands* SearchCommands::Of(WindowShell& shell) {
  return shell.window()->findChild<SearchCommands*>(QStringLiteral("SearchCommands"), Qt::FindDirectChildrenOnly);
}

SearchCommands::SearchCommands(WindowShell& shell) : QObject(shell.window()), w_(shell) {
  setObjectName(QStringLiteral("SearchCommands"));
  BuildPage();
  AddCommands();
  w_.SetResultListView(this);
  // Until Start has produced an index, ForSearch returns nullptr and text searches read every
  // page.
  index_ = new IndexKeeper(w_);
  w_.OnFirstShow([keeper = index_] { keeper->Start(); });
}

std::vector<int> SearchCommands::SelectedRows() const { return list_->SelectedRows(); }

// The list is refreshed before the count label, so the label counts the new rows.
void SearchCommands::RowsChanged() {
  list_->RowsChanged();
  SetCount();
}

void SearchCommands::Focus() { list_->setFocus(); }

void SearchCommands::BuildPage() {
  auto* page = new QWidget;
  page->setObjectName(QStringLiteral("Search"));
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  // Title bar: back to the tree, the caption, hide the panel.
  QToolButton* sbBack = TitleButton(page, "sbBack", QStringLiteral("Обратно к дереву статей"), QStyle::SP_ArrowBack);
  QToolButton* sbHide = HidePanelButton(page, "sbHideMenuPanel");
  QFrame* title = PanelTitleStrip(page, "pnSearchTitle", sbBack, QStringLiteral("Найденные статьи"), sbHide);
  connect(sbBack, &QToolButton::clicked, this, [this] { w_.commands().Execute(cmd::acTreeList); });
  connect(sbHide, &QToolButton::clicked, this, [this] { w_.HideLeftPanel(); });

  list_ = new TSearchList(w_.results(), page);
  pnFoundCount_ = new QLabel(page);
  pnFoundCount_->setObjectName(QStringLiteral("pnFoundCount"));
  pnFoundCount_->setFrameShape(QFrame::StyledPanel);
  pnFoundCount_->setContentsMargins(4, 1, 4, 1);
  layout->addWidget(title);
  layout->addWidget(list_, 1);
  layout->addWidget(pnFoundCount_);

  connect(list_, &TCatalogueTree::openRequested, this, &SearchCommands::OpenSelectedRow);
  connect(list_, &TCatalogueTree::contextMenuRequested, this, &SearchCommands::ShowContextMenu);
  // The menu opens at the list panel's top-left corner, moved down by one title bar height. For
  // example, a corner at window y 120 with a 20-pixel title bar gives y 140, which is then mapped
  // to screen coordinates.
  connect(list_, &TCatalogueTree::contextMenuRequestedAtPanel, this, [this] {
    QWidget* window = w_.window();
    const QPoint corner = list_->parentWidget()->mapTo(window, QPoint(0, 0));
    ShowContextMenu(
        window->mapToGlobal(QPoint(corner.x(), corner.y() + window->style()->pixelMetric(QStyle::PM_TitleBarHeight))));
  });
  connect(list_, &TCatalogueTree::selectedCountChanged, this,
          [this](int count, bool shiftOrCtrlHeld) { w_.ShowSelectionCount(count, shiftOrCtrlHeld); });
  w_.SetResultsPage(page);
}

// Only submenus whose object name appears in kGroups are changed. They are enabled exactly when
// the catalogue is not empty, and every other action keeps its state.
void SearchCommands::EnableBrowsingGroups(QMenu* menu) {
  // miGroupsPopup: the submenus that browse the catalogue need a category.
  static const QLatin1String kGroups[] = {QLatin1String("miChooseCat"), QLatin1String("miChooseSubCat"),
                                          QLatin1String("miAuthors"), QLatin1String("miShowArticles"),
                                          QLatin1String("miShowArticlesPopup")};
  const bool any = !w_.catalogue().Empty();
  for (QAction* action : menu->actions())
    if (action->menu() && std::find(std::begin(kGroups), std::end(kGroups), action->menu()->objectName()) != std::end(kGroups))
      action->setEnabled(any);
}

void SearchCommands::AddCommands() {
  CommandList& c = w_.commands();
  // The enabled predicate shared by the search command and every view command. It reads the
  // catalogue each time it is asked.
  auto hasCategories = [this] { return !w_.catalogue().Empty(); };
  // Runs when each menu opens, so the submenus follow the catalogue as it is at that moment.
  w_.OnMenuOpen("miSelect", [this](QMenu* menu) { EnableBrowsingGroups(menu); });
  w_.OnMenuOpen("pmSearch", [this](QMenu* menu) {
    EnableBrowsingGroups(menu);
    PrepareMarkSubmenu(w_, menu, "miMarkSearchPopup");
  });

  QAction* search = c.Add({cmd::acSearch, QStringLiteral("По&иск статей"), QStringLiteral("Искать нужные статьи"),
                           {QKeySequence(Qt::Key_F3)},
                           [this] {
                             // Holding Shift while invoking the command passes preselect as true
                             // to the search window.
                             OpenSearchWindow(QGuiApplication::keyboardModifiers().testFlag(Qt::ShiftModifier));
                           },
                           hasCategories});
  search->setIconText(QStringLiteral("По&иск"));

  for (const ViewCommand& command : kViewCommands) {
    QList<QKeySequence> keys;
    if (command.key != 0) keys.append(QKeySequence(command.key));
    const ResultView view = command.view;
    c.Add({command.name, QString::fromUtf8(command.caption), QString::fromUtf8(command.hint), keys,
           [this, view] { RunView(view); }, hasCategories});
  }

  c.Add({cmd::acShowFoundedArticles, QStringLiteral("Показать &найденные статьи"),
         QStringLiteral("Показать найденные в предыдущем запросе статьи"), {QKeySequence(Qt::CTRL | Qt::Key_F11)},
         [this] { ShowFoundArticles(); },
         [this] { return w_.CurrentLeftPage() == LeftPage::Tree || w_.LeftPanelHidden(); }});
  c.Add({cmd::acRandArticle, QStringLiteral("&Случайная статья"), QStringLiteral("Случайная статья"),
         {QKeySequence(Qt::Key_F7)}, [this] { OpenRandomArticle(); },
         [this] { return w_.catalogue().RootCount() > 0; }});
}

void SearchCommands::ShowFoundArticles() {
  w_.ShowLeftPage(LeftPage::Results, true);
  list_->RefreshSelectedImages();
}

void SearchCommands::SuspendRepaint(bool suspend) {
  list_->setUpdatesEnabled(!suspend);
  w_.SuspendTreeRepaint(suspend);
}

void SearchCommands::SetCount() { pnFoundCount_->setText(FoundCountText(list_->RowCount())); }

// The call is qualified with the namespace so it reaches the free function; an unqualified name
// would find this member and recurse.
void SearchCommands::ClearResultList() {
  lrv::ClearResultList(w_.results());
  list_->ShowRows();
  SetCount();
}

// On an empty result only the message appears and the left page stays as it was. The count label
// is updated in both cases.
void SearchCommands::ShowSearchResults() {
  if (w_.results().rows.empty())
    w_.services().prompter.Inform("Не найдено ни одной статьи!", kNothingFoundHelpContext);
  else
    w_.ShowLeftPage(LeftPage::Results, false);
  SetCount();
}

void SearchCommands::SelectResultByTitle(const std::string& title) { list_->SelectByTitle(title); }

void SearchCommands::OpenSelectedRow() {
  const std::vector<int> rows = list_->SelectedRows();
  // Opens a row only when exactly one is selected.
  if (rows.size() != 1) return;
  const auto row = static_cast<std::size_t>(rows.front());
  // A selected index beyond the current results is ignored.
  if (row < w_.results().rows.size()) OpenResultRow(w_.results().rows[row]);
}

void SearchCommands::ShowContextMenu(QPoint globalPos) {
  if (QMenu* menu = w_.ContextMenu("pmSearch")) menu->popup(globalPos);
}

// Unlike RunSearchPass, the feed gets no cancel flag and no count label.
void SearchCommands::RunView(ResultView view) {
  SuspendRepaint(true);
  RunReportingErrors(w_.services().prompter, [&] {
    TfmProgress progress(w_.services().registry, w_.window());
    TfmProgress::SetAndPaint(progress.lbCaption, QString::fromUtf8(kSearchCaption));
    // The progress bar counts the catalogue's root nodes.
    progress.Progress1->setMaximum(w_.catalogue().RootCount());
    progress.ShowNow();
    ProgressWindowFeed feed(progress, nullptr, nullptr);
    RunResultView(w_.catalogue(), w_.services().dirs, view, w_.results(), feed, lastSearch_);
  });
  // These steps run after RunReportingErrors returns, whatever rows the pass left in the results.
  list_->ShowRows();
  ShowSearchResults();
  SuspendRepaint(false);
  w_.commands().Execute(cmd::acShowFoundedArticles);
}

void SearchCommands::RunSearchPass(TfmSearch& form, const SearchQuery& query) {
  SuspendRepaint(true);
  RunReportingErrors(w_.services().prompter, [&] {
    TfmProgress progress(w_.services().registry, &form);
    // Cancelling the progress window sets the form's flag, which the feed also reads.
    progress.SetCancelTarget([&form] { form.SearchCancelled = true; });
    TfmProgress::SetAndPaint(progress.lbCaption, QString::fromUtf8(kSearchCaption));
    progress.Progress1->setMaximum(w_.catalogue().RootCount());
    // Shown by the feed at the pass's first report (see ShowWindow).
    ProgressWindowFeed feed(progress, &form.SearchCancelled, pnFoundCount_);
    feed.RowFound = RowFound;
    // The copy leaves the form's query untouched. Only text searches ask for the index, and
    // ForSearch first rereads the stale pages or returns nullptr, in which case every page is
    // read.
    SearchQuery narrowed = query;
    if (query.inText) narrowed.index = index_->ForSearch();
    const SearchOutcome outcome = RunSearch(w_.catalogue(), w_.services().dirs, narrowed, w_.results(), feed);
    // Without a handover, lastSearch_ keeps the previous search, and OpenResultRow uses it to
    // decide on highlighting.
    if (outcome.handover) lastSearch_ = *outcome.handover;
  });
  // Tells the still-open form whether any rows were found.
  form.SetHaveRows(!w_.results().rows.empty());
  list_->ShowRows();
  ShowSearchResults();
  SuspendRepaint(false);
  w_.commands().Execute(cmd::acShowFoundedArticles);
}

void SearchCommands::OpenSearchWindow(bool preselect) {
  AppServices& s = w_.services();
  TfmSearch form(s.dirs, s.help, w_.window());
  // The third argument tells the form whether results already exist.
  form.Fill(w_.catalogue(), preselect, !w_.results().rows.empty(), history_);
  // While the form stays open, each pass it starts runs RunSearchPass against the shared results.
  form.Shown = [this] { w_.ShowLeftPage(LeftPage::Results, false); };
  form.RunPass = [this](TfmSearch& f, const SearchQuery& query) { RunSearchPass(f, query); };
  form.exec();
  // The history is copied back only after the modal form closes. Errors from saving it are
  // reported by RunReportingErrors.
  history_ = form.History();
  RunReportingErrors(s.prompter, [&] { SaveSearchHistory(s.dirs, history_, s.disk.IsOnFixedDisk()); });
}

}  // namespace lrv
