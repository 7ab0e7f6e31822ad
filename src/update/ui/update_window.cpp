/*
 * Runs the update window: a fixed dialog with an Internet page and a local page, each with its own
 * counter, bars and labels, which serves as the view of an UpdateWorkflow built in the
 * constructor. btOkClick runs the chosen mode synchronously. Meanwhile ShowStage and Pause handle
 * events, so Cancel, Esc and close arrive re-entrantly and are settled through running_,
 * closeAfterRun_ and pauseLoop_. After a run, added articles get one journal entry and fresh
 * status counts, refused lines are listed in a box, and RunEnded, when set, receives the report.
 * Closing saves the typed proxy.
 */
#include "update/ui/update_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QEventLoop>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <limits>

#include "base/paths.h"
#include "catalogue/journal_entries.h"
#include "platform/disk.h"
#include "platform/help_viewer.h"
#include "platform/prompter.h"
#include "platform/qt/qt_text.h"
#include "search/result_views.h"
#include "shell/command_list.h"
#include "shell/dialog_support.h"
#include "shell/window_shell.h"
#include "update/proxy_settings.h"
#include "shell/command_ids.h"

namespace lrv {
namespace {

constexpr int kWindowHelpContext = 4;
// The arrow's x in the stages panel; the labels' left margin adds the arrow's width and 6 pixels,
// so ShowStage can place the arrow to the left of any stage.
constexpr int kArrowLeft = 4;
const char* const kCancelCaption = "О&тмена";
const char* const kCloseCaption = "За&крыть";
const char* const kLocalText =
    "Если у вас нет выхода в Интернет, вы можете самостоятельно скачивать архивы новых статей с сайта проекта и так "
    "же самостоятельно распаковывать их в каталог программы LV. Программа в свою очередь предоставляет сервис, "
    "который сам отыщет новые файлы и добавит на них ссылки в дерево статей";
// A hostile list may refuse thousands of lines; the box names the first ones.
constexpr std::size_t kSkippedLinesShown = 20;
// The number of characters of a listed line that ShownLine keeps before cutting it and adding "…".
constexpr std::size_t kSkippedLineWidth = 120;

// Names a widget and returns it, so creating and naming fit in one expression.
template <class T>
T* Named(T* widget, const char* name) {
  widget->setObjectName(QString::fromLatin1(name));
  return widget;
}

QLabel* Label(const QString& text, QWidget* parent, const char* name) {
  return Named(new QLabel(text, parent), name);
}

QProgressBar* Bar(QWidget* parent, const char* name) {
  auto* bar = Named(new QProgressBar(parent), name);
  // A fresh bar is empty: range 0 to 1 at value 0.
  bar->setRange(0, 1);
  bar->setValue(0);
  bar->setTextVisible(false);
  bar->setFixedHeight(16);
  return bar;
}

// From 0 to the maximum. A bar of maximum 0 stays empty (a range of 0 to
// 0 would make it a busy indicator).
void SetBar(QProgressBar* bar, int position, int maximum) {
  bar->setRange(0, std::max(maximum, 1));
  // For example, position 7 of 5 shows a full bar, and a maximum of 0 or below gives range 0 to 1
  // at value 0.
  bar->setValue(std::clamp(position, 0, std::max(maximum, 0)));
}

// The group's first row: the bold caption, the counter at the right.
QHBoxLayout* GroupHeader(QWidget* group, QLabel* counter) {
  auto* caption = new QLabel(QStringLiteral("Загрузка файлов"), group);
  QFont bold = caption->font();
  bold.setBold(true);
  caption->setFont(bold);
  counter->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  auto* row = new QHBoxLayout;
  row->addWidget(caption);
  row->addStretch(1);
  row->addWidget(counter);
  return row;
}

// A listed line as the box shows it: no control bytes, not too long.
QString ShownLine(const std::string& cp1251) {
  QString line = FromAnsi(cp1251);
  // Control characters become "?", so a listed line cannot break the box's own lines.
  for (QChar& ch : line)
    if (ch.unicode() < 32 || ch.unicode() == 127) ch = QLatin1Char('?');
  // A 130-character line shows its first 120 characters followed by "…".
  if (static_cast<std::size_t>(line.size()) > kSkippedLineWidth)
    line = line.left(static_cast<qsizetype>(kSkippedLineWidth)) + QStringLiteral("…");
  return line;
}

}  // namespace

TfmGetNewArticles::TfmGetNewArticles(WindowShell& shell) : QDialog(shell.window()), w_(shell) {
  setObjectName(QStringLiteral("TfmGetNewArticles"));
  setWindowTitle(QStringLiteral("Сервис обновления"));
  // A fixed-size dialog with only the title and close buttons.
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  auto* layout = new QVBoxLayout(this);

  PageControl = Named(new QTabWidget(this), "PageControl");
  PageControl->addTab(BuildInternetPage(), QStringLiteral("Загрузка с Интернета"));
  PageControl->addTab(BuildLocalPage(), QStringLiteral("Загрузка из каталога программы"));
  layout->addWidget(PageControl, 1);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  btOk = Named(new QPushButton(QStringLiteral("&Загрузить"), this), "btOk");
  btOk->setDefault(true);
  btCancel = Named(new QPushButton(QString::fromUtf8(kCloseCaption), this), "btCancel");
  btCancel->setAutoDefault(false);
  btHelp = Named(new QPushButton(QStringLiteral("&Справка"), this), "btHelp");
  btHelp->setAutoDefault(false);
  for (QPushButton* button : {btOk, btCancel, btHelp}) buttons->addWidget(button);
  layout->addLayout(buttons);
  connect(btOk, &QPushButton::clicked, this, &TfmGetNewArticles::btOkClick);
  connect(btCancel, &QPushButton::clicked, this, &TfmGetNewArticles::btCancelClick);
  connect(btHelp, &QPushButton::clicked, this, [this] { w_.services().help.ShowContext(kWindowHelpContext); });
  // cbUseProxy exists only once BuildInternetPage has run, so its connection comes after the tabs
  // are built.
  connect(cbUseProxy, &QCheckBox::toggled, this, &TfmGetNewArticles::cbUseProxyClick);
  // The size is at least 600 by 340, larger when the layout asks for more, and then stays fixed.
  setFixedSize(std::max(600, sizeHint().width()), std::max(340, sizeHint().height()));

  AppServices& s = w_.services();
  // The workflow gets the shell's catalogue, result list and services, Pause as its way to wait,
  // and this window as its UpdateView.
  workflow_ = std::make_unique<UpdateWorkflow>(
      w_.catalogue(), w_.results(), s.dirs.baseDir, ProjectSiteRoot(),
      UpdateWorkflow::Services{s.http, s.prompter,
                               [this](int ms, const std::atomic<bool>& cancel) { Pause(ms, cancel); }},
      static_cast<UpdateView&>(*this));

  // Opening.
  PageControl->setCurrentIndex(0);
  const ProxySettings proxy = LoadProxySettings(s.dirs.BaseFile(kProxyFile));
  edProxy->setText(FromAnsi(proxy.host));
  edProxyPort->setText(FromAnsi(proxy.port));
  cbUseProxy->setChecked(proxy.use);
  // setChecked emits toggled only on a change, so the boxes' look is set here once, which also
  // covers an unchecked box.
  cbUseProxyClick();
  // The result list starts empty for this window's runs; ShowResultAdded redraws it as articles
  // arrive.
  ClearResultList(w_.results());
  if (ResultListView* list = w_.GetResultListView()) list->RowsChanged();
  // The results page goes on top, but a hidden panel stays hidden.
  w_.ShowLeftPage(LeftPage::Results, false);
}

TfmGetNewArticles::~TfmGetNewArticles() = default;

QWidget* TfmGetNewArticles::BuildInternetPage() {
  auto* page = Named(new QWidget, "tsInternet");
  auto* row = new QHBoxLayout(page);

  // The stages, with the arrow placed beside the current one by hand.
  auto* stages = Named(new QWidget(page), "pnStages");
  auto* stageLayout = new QVBoxLayout(stages);
  imDownload = Label(QString(), stages, "imDownload");
  const QPixmap arrow = style()->standardIcon(QStyle::SP_ArrowRight).pixmap(16, 16);
  imDownload->setPixmap(arrow);
  // The label is sized in device-independent pixels: a 32-pixel pixmap at ratio 2 gives 16, and a
  // null pixmap falls back to 16 by 16.
  imDownload->setFixedSize(arrow.isNull() ? QSize(16, 16) : arrow.size() / arrow.devicePixelRatio());
  // Hidden until the first ShowStage.
  imDownload->hide();
  // With a 16-pixel arrow the margin is 4 + 16 + 6 = 26, the strip in which the arrow moves.
  stageLayout->setContentsMargins(kArrowLeft + imDownload->width() + 6, 8, 4, 8);
  stageLayout->setSpacing(14);
  lb2 = Label(QStringLiteral("Загрузка системных файлов с информацией о новых статьях"), stages, "lb2");
  lb3 = Label(QStringLiteral("Формирование списка незагруженных статей"), stages, "lb3");
  lb4 = Label(QStringLiteral("Загрузка новых статей и связанных с ними файлов, добавление в архив проекта"), stages,
              "lb4");
  for (QLabel* label : {lb2, lb3, lb4}) {
    label->setWordWrap(true);
    stageLayout->addWidget(label);
  }
  stageLayout->addStretch(1);
  row->addWidget(stages, 1);

  auto* group = Named(new QGroupBox(page), "gbDownload");
  auto* box = new QVBoxLayout(group);
  lb_n_from_m = Label(QStringLiteral("0 из 0"), group, "lb_n_from_m");
  box->addLayout(GroupHeader(group, lb_n_from_m));
  lbCurFileName = Label(QString(), group, "lbCurFileName");
  box->addWidget(lbCurFileName);
  pbDownload = Bar(group, "pbDownload");
  pbCurFile = Bar(group, "pbCurFile");
  box->addWidget(pbDownload);
  box->addWidget(pbCurFile);
  lbStatus = Label(QString(), group, "lbStatus");
  box->addWidget(lbStatus);
  auto* separator = new QFrame(group);
  separator->setFrameShape(QFrame::HLine);
  separator->setFrameShadow(QFrame::Sunken);
  box->addWidget(separator);
  cbUseProxy = Named(new QCheckBox(QStringLiteral("Использовать прокси"), group), "cbUseProxy");
  box->addWidget(cbUseProxy);
  auto* proxyRow = new QHBoxLayout;
  edProxy = Named(new QLineEdit(group), "edProxy");
  lbProxyColon = Label(QStringLiteral(":"), group, "lbProxyColon");
  edProxyPort = Named(new QLineEdit(group), "edProxyPort");
  edProxyPort->setFixedWidth(64);
  proxyRow->addWidget(edProxy, 1);
  proxyRow->addWidget(lbProxyColon);
  proxyRow->addWidget(edProxyPort);
  box->addLayout(proxyRow);
  box->addStretch(1);
  group->setMinimumWidth(280);
  row->addWidget(group, 1);
  return page;
}

QWidget* TfmGetNewArticles::BuildLocalPage() {
  auto* page = Named(new QWidget, "tsLocal");
  auto* row = new QHBoxLayout(page);
  auto* text = Label(QString::fromUtf8(kLocalText), page, "lbLocalText");
  text->setWordWrap(true);
  text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  row->addWidget(text, 1);

  auto* group = Named(new QGroupBox(page), "gbLocal");
  auto* box = new QVBoxLayout(group);
  lb_n_from_m2 = Label(QStringLiteral("0 из 0"), group, "lb_n_from_m2");
  box->addLayout(GroupHeader(group, lb_n_from_m2));
  lbFName = Label(QString(), group, "lbFName");
  box->addWidget(lbFName);
  pbNew1 = Bar(group, "pbNew1");
  pbNew2 = Bar(group, "pbNew2");
  box->addWidget(pbNew1);
  box->addWidget(pbNew2);
  box->addStretch(1);
  group->setMinimumWidth(280);
  row->addWidget(group, 1);
  return page;
}

void TfmGetNewArticles::cbUseProxyClick() {
  const bool use = cbUseProxy->isChecked();
  ApplyFieldLook(edProxy, use);
  ApplyFieldLook(edProxyPort, use);
  lbProxyColon->setEnabled(use);
}

void TfmGetNewArticles::btOkClick() {
  // Events handled during a run can deliver another click, and that click is ignored.
  if (running_) return;
  running_ = true;
  // A box whose text ToAnsi cannot convert counts as empty.
  const ProxySettings typed{ToAnsi(edProxy->text()).value_or(std::string()),
                            ToAnsi(edProxyPort->text()).value_or(std::string()), cbUseProxy->isChecked()};
  workflow_->SetProxy(RequestProxy(typed));
  // Compared after a failure to tell whether any articles were added before it.
  const std::size_t rowsBefore = w_.results().rows.size();
  // The tabs stay put during the run; which page ran is read once, index 1 being the local page,
  // which was added second.
  PageControl->tabBar()->setEnabled(false);
  UpdateReport report;
  bool changed = false;
  const bool local = PageControl->currentIndex() == 1;
  try {
    report = local ? workflow_->RunLocalUpdate() : workflow_->RunInternetUpdate();
    changed = !report.added.empty();
  } catch (const std::exception& e) {
    // A file that could not be read or written ends the run; the articles
    // entered before it stay and are recorded all the same.
    ShowErrorBox(w_.services().prompter, e);
    // The run ended early, so the buttons of the page that ran are set back to idle.
    local ? ShowLocalRunning(false) : ShowRunning(false);
    changed = w_.results().rows.size() != rowsBefore;
  }
  PageControl->tabBar()->setEnabled(true);
  running_ = false;
  // One journal entry covers all the articles the run added.
  if (changed) RecordAddedArticles();
  // After a failure the report stays default-constructed, and that default report is what
  // ShowSkippedLines and RunEnded receive.
  ShowSkippedLines(report);
  if (RunEnded) RunEnded(report);
  // A close asked for while the run was on the stack happens now.
  if (closeAfterRun_) {
    closeAfterRun_ = false;
    btCancelClick();
  }
}

void TfmGetNewArticles::RecordAddedArticles() {
  // As after any catalogue edit: a journal entry (the undo snapshot and the
  // autosave copy) and the status counts. The tree is sorted already, and
  // the article added last is the focused node.
  Catalogue& catalogue = w_.catalogue();
  const CatalogueNode* last = catalogue.Focused();
  // With no focused article, the entry's detail is empty.
  const std::string detail = last != nullptr && last->IsArticle()
                                 ? AddArticleDetail(last->Title(), last->Parent()->Title())
                                 : std::string();
  RunReportingErrors(w_.services().prompter,
                     [&] { w_.journal().RecordJournalEntry(catalogue, JournalOp::AddArticle, detail); });
  w_.UpdateStatusCounts();
}

void TfmGetNewArticles::ShowSkippedLines(const UpdateReport& report) {
  if (report.skipped.empty()) return;
  QString text = QStringLiteral("Строки списков новых статей, которые не были приняты (%1):").arg(report.skipped.size());
  // For example, with 25 refused lines the first 20 are listed, followed by "… и ещё 5".
  const std::size_t shown = std::min(report.skipped.size(), kSkippedLinesShown);
  for (std::size_t i = 0; i < shown; ++i) {
    const SkippedLine& s = report.skipped[i];
    text += QStringLiteral("\n\r") + FromUtf8(s.list) + QStringLiteral(": ") + ShownLine(s.line) +
            QStringLiteral(" — ") + FromUtf8(s.reason);
  }
  if (shown < report.skipped.size())
    text += QStringLiteral("\n\r… и ещё %1").arg(report.skipped.size() - shown);
  w_.services().prompter.Inform(ToUtf8(text), 0, MessageButtons::Ok);
}

void TfmGetNewArticles::btCancelClick() {
  // Esc and the title-bar close reach this point through reject and closeEvent, so they are
  // ignored as well while ShowLocalRunning keeps Cancel disabled.
  if (!btCancel->isEnabled()) return;  // the local mode cannot be stopped
  if (running_) {
    // "О&тмена" stops the run; a click on "За&крыть" before it has stopped
    // closes the window once it has.
    if (btCancel->text() != QString::fromUtf8(kCancelCaption)) closeAfterRun_ = true;
    btCancel->setText(QString::fromUtf8(kCloseCaption));
    workflow_->RequestCancel();
    // Ends a pending Pause at once, so the workflow sees the cancel without waiting out the timer.
    if (pauseLoop_) pauseLoop_->quit();
    return;
  }
  // The typed proxy is saved on every close, whether or not a run took place.
  SaveProxy();
  // The base class is called directly, since reject here leads back into btCancelClick.
  QDialog::reject();
}

// Esc and every other reject route take the same path as the Close button.
void TfmGetNewArticles::reject() { btCancelClick(); }

void TfmGetNewArticles::closeEvent(QCloseEvent* event) {
  if (running_) {
    // The run is on the stack: the window goes once it has stopped.
    event->ignore();
    btCancelClick();
    return;
  }
  QDialog::closeEvent(event);
}

void TfmGetNewArticles::SaveProxy() {
  AppServices& s = w_.services();
  // Nothing is written when the program is not on a fixed disk.
  if (!s.disk.IsOnFixedDisk()) return;
  const ProxySettings typed{ToAnsi(edProxy->text()).value_or(std::string()),
                            ToAnsi(edProxyPort->text()).value_or(std::string()), cbUseProxy->isChecked()};
  RunReportingErrors(s.prompter, [&] { SaveProxySettings(s.dirs.BaseFile(kProxyFile), typed); });
}

void TfmGetNewArticles::Pause(int, const std::atomic<bool>& cancel) {
  // The workflow's requested length is ignored; the pauseMilliseconds member decides the wait.
  const int wait = pauseMilliseconds;
  // A cancelled run, or a wait of 0 or less, only handles the pending events once.
  if (cancel || wait <= 0) {
    QCoreApplication::processEvents();
    return;
  }
  QEventLoop loop;
  // The loop ends when the timer fires or when btCancelClick quits it through pauseLoop_.
  QTimer::singleShot(wait, &loop, &QEventLoop::quit);
  pauseLoop_ = &loop;
  loop.exec();
  // Cleared so that a later cancel never quits a loop that has already returned.
  pauseLoop_ = nullptr;
}

void TfmGetNewArticles::ProcessMessages() { QCoreApplication::processEvents(); }

void TfmGetNewArticles::ShowStage(int stage) {
  ProcessMessages();
  // Any stage other than 2 or 3 marks lb4.
  QLabel* current = stage == 2 ? lb2 : stage == 3 ? lb3 : lb4;
  imDownload->show();
  for (QLabel* label : {lb2, lb3, lb4}) {
    QPalette palette = label->palette();
    // The current stage takes the highlight colour, and the others take the normal text colour.
    palette.setColor(QPalette::WindowText,
                     this->palette().color(label == current ? QPalette::Highlight : QPalette::WindowText));
    label->setPalette(palette);
  }
  // The arrow is centred on the label: a label at y 40 that is 30 high, with a 16-pixel arrow,
  // puts the arrow at y 47.
  imDownload->move(kArrowLeft, current->y() + (current->height() - imDownload->height()) / 2);
  // Kept above the labels in case it overlaps one of them.
  imDownload->raise();
}

void TfmGetNewArticles::ShowRunning(bool running) {
  btOk->setEnabled(!running);
  cbUseProxy->setEnabled(!running);
  // btCancelClick reads this caption to tell stopping from closing.
  btCancel->setText(QString::fromUtf8(running ? kCancelCaption : kCloseCaption));
}

void TfmGetNewArticles::ShowCurrentFile(const std::string& fileName) {
  lbCurFileName->setText(FromAnsi(fileName));
  // A new file starts its bar at 0 and keeps the bar's maximum.
  SetBar(pbCurFile, 0, pbCurFile->maximum());
}

void TfmGetNewArticles::ShowStatus(const std::string& text) { lbStatus->setText(FromUtf8(text)); }

void TfmGetNewArticles::ShowFileProgress(std::int64_t received, std::int64_t total) {
  // A total that is not known keeps the bar at its start.
  constexpr std::int64_t kMax = std::numeric_limits<int>::max();
  // For example, a total of -1 gives maximum 0 and an empty bar; a total of 5 000 000 000 bytes is
  // capped at the largest int, and so is the position.
  const std::int64_t maximum = total < 0 ? 0 : std::min(total, kMax);
  SetBar(pbCurFile, static_cast<int>(std::min(received, maximum)), static_cast<int>(maximum));
}

void TfmGetNewArticles::ShowOverall(int position, int maximum) { SetBar(pbDownload, position, maximum); }

void TfmGetNewArticles::ShowCounter(int position, int maximum) {
  lb_n_from_m->setText(FromUtf8(CounterText(position, maximum)));
}

void TfmGetNewArticles::ShowProjectHome() { w_.commands().Execute(cmd::acProjectHome); }

void TfmGetNewArticles::ShowResultAdded(const CatalogueNode&) {
  // Only the list is redrawn; the node itself is not used.
  if (ResultListView* list = w_.GetResultListView()) list->RowsChanged();
}

void TfmGetNewArticles::ShowLocalRunning(bool running) {
  // Disabling Cancel during a local run is what btCancelClick relies on to refuse stopping it.
  btCancel->setEnabled(!running);
  btOk->setEnabled(!running);
}

void TfmGetNewArticles::ShowLocalProgress(int position, int maximum, const std::string& fileName) {
  SetBar(pbNew1, position, maximum);
  // Both bars and the counter show the same position.
  SetBar(pbNew2, position, maximum);
  lbFName->setText(FromAnsi(fileName));
  lb_n_from_m2->setText(FromUtf8(CounterText(position, maximum)));
}

}  // namespace lrv
