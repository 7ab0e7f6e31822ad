/*
 * Runs the browser's print, save-as-HTML, view-source, options, find and font-size commands on the
 * host's web view, and registers them in the window's command list. Each dialog goes through one
 * of three replaceable function members set in the constructor. A print keeps its QPrinter in
 * printer_ until the engine reports printFinished. A save ends in the profile's downloadRequested
 * handler, which checks the written file, reports a failure and emits saveDone.
 * InstallBrowserCommands also adds menu commands with no action that only carry captions and keys.
 */
#include "viewer/ui/browser_commands.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QVBoxLayout>
#include <QWebEngineDownloadRequest>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include "shell/command_list.h"
#include "shell/window_shell.h"
#include "shell/dialog_support.h"
#include "platform/prompter.h"
#include "viewer/font_size.h"
#include "viewer/ui/browser_host.h"
#include "viewer/ui/find_bar.h"
#include "viewer/ui/web_page.h"
#include "shell/command_ids.h"

namespace lrv::viewer {
namespace {

constexpr int kSaveFailedHelpContext = 42;

// The page source in a window of its own, as the engine renders it.
void ShowSourceWindow(QWidget* owner, const QUrl& url, const QString& title) {
  // A top-level window owned by the main window; WA_DeleteOnClose frees it on close, so nothing
  // keeps a pointer to it.
  auto* window = new QWidget(owner, Qt::Window);
  window->setObjectName(QStringLiteral("TfmSource"));
  window->setAttribute(Qt::WA_DeleteOnClose);
  // A page without a title is named by its URL instead.
  window->setWindowTitle(QStringLiteral("Исходный код - ") + (title.isEmpty() ? url.toString() : title));
  auto* layout = new QVBoxLayout(window);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* view = new QWebEngineView(window);
  view->setObjectName(QStringLiteral("WebSource"));
  layout->addWidget(view);
  view->load(QUrl(QStringLiteral("view-source:") + url.toString(QUrl::FullyEncoded)));
  window->resize(800, 600);
  window->show();
}

}  // namespace

BrowserCommands::BrowserCommands(WindowShell& window, BrowserHost& host)
    : QObject(&host), window_(window), host_(host), findBar_(new FindBar(host.Browser())) {
  setObjectName(QStringLiteral("BrowserCommands"));
  // nullptr stands for a cancelled print dialog, and Print then does nothing.
  ChoosePrinter = [this]() -> std::unique_ptr<QPrinter> {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    QPrintDialog dialog(printer.get(), window_.window());
    if (dialog.exec() != QDialog::Accepted) return nullptr;
    return printer;
  };
  ChooseSaveFile = [this](const QString& suggested) {
    return QFileDialog::getSaveFileName(window_.window(), QStringLiteral("Сохранить HTML-страницу"), suggested,
                                        QStringLiteral("Веб-страница полностью (*.htm *.html)"));
  };
  ChooseOptions = [this](const BrowserOptions& current) -> std::optional<BrowserOptions> {
    TfmBrowserOptions dialog(current, window_.window());
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.Options();
  };
  // A page's own print request is the print command.
  connect(host.Browser(), &QWebEngineView::printRequested, this, &BrowserCommands::Print);
  connect(host.Browser(), &QWebEngineView::printFinished, this, [this](bool ok) {
    // Releasing the printer here is what allows the next Print to start.
    printer_.reset();
    emit printDone(ok);
  });
  WatchSaveRequests();
}

BrowserCommands::~BrowserCommands() = default;

// An empty URL means nothing has been loaded yet.
bool BrowserCommands::HasDocument() const { return !host_.Browser()->url().isEmpty(); }

void BrowserCommands::Print() {
  // One print at a time: the engine keeps the printer until it is done.
  if (printer_ || !HasDocument()) return;
  printer_ = ChoosePrinter();
  if (printer_) host_.Browser()->print(printer_.get());
}

void BrowserCommands::SaveHtml() {
  if (!HasDocument()) return;
  const QUrl url = host_.Browser()->url();
  QString suggested = url.isLocalFile() ? QFileInfo(url.toLocalFile()).fileName() : host_.Browser()->title();
  if (suggested.isEmpty()) suggested = QStringLiteral("page.html");
  const QString target = ChooseSaveFile(suggested);
  // An empty target means the dialog was cancelled; nothing is saved.
  if (target.isEmpty()) return;
  savingTo_ = target;
  // The engine answers the save with a downloadRequested on the page's profile, which
  // WatchSaveRequests handles.
  host_.Page()->save(target, QWebEngineDownloadRequest::CompleteHtmlSaveFormat);
}

void BrowserCommands::WatchSaveRequests() {
  QWebEngineProfile* profile = host_.Page()->profile();
  connect(profile, &QWebEngineProfile::downloadRequested, this, [this](QWebEngineDownloadRequest* request) {
    // The profile is shared, so only save-page downloads of this page are handled here; every
    // other download is ignored.
    if (!request->isSavePageDownload() || request->page() != host_.Page()) return;
    // Only a request still waiting for an answer is accepted; one already under way is just
    // watched.
    if (request->state() == QWebEngineDownloadRequest::DownloadRequested) request->accept();
    const QString target = QDir(request->downloadDirectory()).filePath(request->downloadFileName());
    // The handler may run several times, so it acts only once the request has finished.
    auto finished = [this, request, target] {
      if (!request->isFinished()) return;
      // The engine may call a save complete that wrote nothing.
      const bool ok = request->state() == QWebEngineDownloadRequest::DownloadCompleted && QFileInfo(target).isFile();
      // A failure shows an error with help context 42; saveDone is emitted either way.
      if (!ok) window_.services().prompter.Error("Не удалось сохранить HTML-страницу!", kSaveFailedHelpContext);
      emit saveDone(ok);
    };
    connect(request, &QWebEngineDownloadRequest::isFinishedChanged, this, finished);
    // Called once at once in case the request had already finished before the connection was made.
    finished();
  });
}

void BrowserCommands::Source() {
  if (!HasDocument()) return;
  ShowSourceWindow(window_.window(), host_.Browser()->url(), host_.Browser()->title());
}

void BrowserCommands::Options() {
  QWebEngineSettings* settings = host_.Browser()->settings();
  // The dialog starts from the stored options; nullopt (cancelled) leaves settings and registry
  // untouched.
  const auto chosen = ChooseOptions(ReadBrowserOptions(window_.services().registry, *settings));
  if (!chosen) return;
  // The options go into the engine settings, are stored, and the page is refreshed; the refresh
  // itself can be refused when the page may not be left.
  ApplyBrowserOptions(*settings, *chosen);
  WriteBrowserOptions(window_.services().registry, *chosen);
  host_.Refresh();
}

void BrowserCommands::FindInPage() {
  if (HasDocument()) findBar_->Open();
}

void BrowserCommands::StepFontSize(bool up) {
  bool written = false;
  RunReportingErrors(window_.services().prompter,
                     [&] { written = viewer::StepFontSize(window_.services().dirs, window_.services().disk, up); });
  // The reload bypasses the cache, so the changed style sheet takes effect.
  if (written) host_.Refresh();
}

BrowserCommands* BrowserCommandsOf(WindowShell& window) {
  // Found by object name among the main window's descendants; nullptr before
  // InstallBrowserCommands has run.
  return window.window()->findChild<BrowserCommands*>(QStringLiteral("BrowserCommands"));
}

void InstallBrowserCommands(WindowShell& window, BrowserHost& host) {
  auto* b = new BrowserCommands(window, host);
  // The stored options are applied to the browser once at install, before any options dialog.
  ApplyBrowserOptions(*host.Browser()->settings(),
                      ReadBrowserOptions(window.services().registry, *host.Browser()->settings()));
  CommandList& c = window.commands();
  AppServices& s = window.services();
  // The same enable test is shared by both font-size commands.
  auto fontSizeAllowed = [&s] { return FontSizeCanChange(s.dirs, s.disk); };

  // The last field is the enable test, given only to the font-size commands.
  c.Add({cmd::acPrint, QStringLiteral("Пе&чать"), QStringLiteral("Печать"), {QKeySequence(Qt::CTRL | Qt::Key_P)},
         [b] { b->Print(); }, {}});
  c.Add({cmd::acSaveHTML, QStringLiteral("&Сохранить HTML-страницу..."), QStringLiteral("Сохранить HTML-страницу"),
         {QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_S)}, [b] { b->SaveHtml(); }, {}});
  c.Add({cmd::acSource, QStringLiteral("&Исходный код"), QStringLiteral("Исходный код"), {}, [b] { b->Source(); }, {}});
  c.Add({cmd::acBrowserOptions, QStringLiteral("&Настройки браузера..."), QStringLiteral("Настройки браузера"),
         {QKeySequence(Qt::Key_F4)}, [b] { b->Options(); }, {}});
  c.Add({cmd::acSearchInArticlesText, QStringLiteral("Искать по &тексту..."), QStringLiteral("Искать по содержимому статьи"),
         {QKeySequence(Qt::CTRL | Qt::Key_F)}, [b] { b->FindInPage(); }, {}});
  c.Add({cmd::acFontSizeUp, QStringLiteral("У&величить"), QStringLiteral("Увеличить размер шрифта статей"),
         {QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_Up)}, [b] { b->StepFontSize(true); }, fontSizeAllowed});
  c.Add({cmd::acFontSizeDown, QStringLiteral("У&меньшить"), QStringLiteral("Уменьшить размер шрифта статей"),
         {QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_Down)}, [b] { b->StepFontSize(false); }, fontSizeAllowed});

  // Named by the menus and the toolbar customisation, with no effect.
  struct NoOp {
    const char* name;
    const char* caption;
    QKeySequence key;
  };
  // These entries run nothing: their action and enable test are left empty.
  const NoOp noOps[] = {{cmd::acSelectAll, "&Выделить всё", QKeySequence(Qt::CTRL | Qt::Key_A)},
                        {cmd::acCopy, "&Копировать в буфер", QKeySequence(Qt::CTRL | Qt::Key_C)},
                        {cmd::acSaveTXT, "&TXT документ", {}},
                        {cmd::acSaveBMP, "&BMP картинку", {}},
                        {cmd::acSaveJPEG, "&JPEG картинку", {}},
                        {cmd::acAddLink, "&Добавить новую ссылку...", {}},
                        {cmd::acLinks, "&Упорядочить ссылки...", {}}};
  for (const NoOp& n : noOps) {
    const QString caption = QString::fromUtf8(n.caption);
    // The hint is the caption without '&' and "...": "&Добавить новую ссылку..." gives "Добавить
    // новую ссылку". A command without a key gets an empty shortcut list.
    QAction* action = c.Add({n.name, caption, QString(caption).remove(QLatin1Char('&')).remove(QStringLiteral("...")),
                             n.key.isEmpty() ? QList<QKeySequence>{} : QList<QKeySequence>{n.key}, {}, {}});
    // Ctrl+A and Ctrl+C belong to the focused control (the page, a list,
    // a box): the no-op commands only show the keys.
    action->setShortcutContext(Qt::WidgetShortcut);
  }
}

}  // namespace lrv::viewer
