#include "viewer/ui/browser_host.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QSplitter>
#include <QStackedWidget>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QTreeView>
#include <QVBoxLayout>
#include <QWebEngineView>

#include "catalogue/ui/tree_images.h"
#include "shell/command_list.h"
#include "platform/qt/pointer_leave.h"
#include "platform/qt/qt_text.h"
#include "viewer/addresses.h"
#include "viewer/browser_status.h"
#include "viewer/open_article.h"
#include "viewer/ui/url_list_delegate.h"
#include "viewer/ui/web_page.h"
#include "shell/command_ids.h"

namespace lrv::viewer {
namespace {

// The pictures of the command image list that the viewer names.
QIcon ImageIcon(int image) {
  switch (image) {
    case kImageBlankPage: return qApp->style()->standardIcon(QStyle::SP_FileIcon);
    case kImageInternetPage: return qApp->style()->standardIcon(QStyle::SP_DriveNetIcon);
    case kImageFavourite: return QIcon(QPixmap::fromImage(DrawTreeImage(8)));
    case kImageNew: return QIcon(QPixmap::fromImage(DrawTreeImage(6)));
    case kImageRead: return QIcon(QPixmap::fromImage(DrawTreeImage(10)));
    default: return QIcon(QPixmap::fromImage(DrawTreeImage(4)));
  }
}

// A typed text in the archive's form; characters without a Windows-1251
// form cannot name an archive file, so the text goes as a URL would.
std::string AnsiAddress(const QString& typed) {
  if (auto ansi = ToAnsi(typed)) return *ansi;
  return QUrl::fromUserInput(typed).toString(QUrl::FullyEncoded).toStdString();
}

}  // namespace

BrowserHost::BrowserHost(WindowShell& shell)
    : QObject(shell.window()), shell_(shell), tempPage_(MakeTempPage(shell.services().dirs)),
      viewer_(std::make_unique<ArticleViewer>(shell.catalogue(), shell.services().dirs, &tempPage_)) {
  setObjectName(QStringLiteral("BrowserHost"));
  // The browser above, the note panel (added by the note installer) below.
  noteSplitter_ = new QSplitter(Qt::Vertical);
  noteSplitter_->setObjectName(QStringLiteral("SplitterNote"));
  browser_ = new QWebEngineView(noteSplitter_);
  browser_->setObjectName(QStringLiteral("WebBrowser"));
  page_ = new LrvWebPage(browser_);
  browser_->setPage(page_);
  noteSplitter_->addWidget(browser_);
  noteSplitter_->setStretchFactor(0, 1);

  page_->MayNavigate = [this](const QUrl& url) { return PageMayNavigate(url); };
  connect(page_, &LrvWebPage::beforeNavigate, this, &BrowserHost::WebBrowserBeforeNavigate2);
  connect(page_, &LrvWebPage::navigateComplete, this, &BrowserHost::WebBrowserNavigateComplete2);
  connect(page_, &LrvWebPage::documentComplete, this, [this] { WebBrowserDocumentComplete(); });
  // A link's address shows only while the pointer is over the page: the
  // engine reports links under a pointer it last saw there (after a load,
  // or when the pointer leaves straight from a link).
  connect(page_, &LrvWebPage::statusTextChange, this, [this](const QString& text) {
    WebBrowserStatusTextChange(browser_->underMouse() ? text : QString());
  });
  WhenPointerLeaves(browser_, [this] { WebBrowserStatusTextChange(QString()); });
  connect(page_, &LrvWebPage::progressChange, this, &BrowserHost::WebBrowserProgressChange);

  shell.SetBrowserArea(noteSplitter_);
  BuildAddressBar();
  shell.SetArticleBrowser(this);
}

BrowserHost::~BrowserHost() = default;

BrowserHost* BrowserHostOf(WindowShell& shell) {
  return shell.window()->findChild<BrowserHost*>(QStringLiteral("BrowserHost"), Qt::FindDirectChildrenOnly);
}

// ---- Navigations.

void BrowserHost::Navigate(const std::string& address) {
  ShowAddressBox();
  browser_->load(UrlForAddress(address));
}

bool BrowserHost::MayLeavePage() { return !BeforeLeavingPage || BeforeLeavingPage(true); }

bool BrowserHost::PageMayNavigate(const QUrl& url) {
  if (!BeforeLeavingPage || BeforeLeavingPage(false)) return true;
  QTimer::singleShot(0, this, [this, url] {
    if (MayLeavePage()) browser_->load(url);
  });
  return false;
}

// Each start of a navigation first lets the page's work be kept; the
// address box and the history change only once the page may be left.
void BrowserHost::GoToAddress(std::string_view address) {
  if (MayLeavePage()) Navigate(viewer_->History().GoToAddress(address));
}

void BrowserHost::NavigateAddressBox() {
  if (!MayLeavePage()) return;
  TakeTypedText();
  BrowserHistory& history = viewer_->History();
  history.SetBoxText(TypedAddress(viewer_->GetDirs(), history.BoxText()));
  Navigate(history.NavigateAddressBox());
}

void BrowserHost::Back() {
  if (MayLeavePage()) Navigate(viewer_->History().Back());
}
void BrowserHost::Forward() {
  if (MayLeavePage()) Navigate(viewer_->History().Forward());
}
void BrowserHost::Stop() { browser_->stop(); }

void BrowserHost::Refresh() {
  if (!MayLeavePage()) return;
  // The style sheet may have changed under the page (font size).
  browser_->triggerPageAction(QWebEnginePage::ReloadAndBypassCache);
  const WindowTitle title = viewer_->UpdateWindowTitle();
  ShowWindowTitle(title);
  if (title.hasPageTitle && shell_.LeftPanelVisible()) {
    viewer_->SelectArticleByTitle(title.pageTitle);
    SyncListsWithTitle(title);
  }
}

void BrowserHost::OpenSelectedArticle() {
  if (!MayLeavePage()) return;
  if (auto address = tlMainDblClick(*viewer_, shell_.services().prompter)) Navigate(*address);
}

QString BrowserHost::AddressText() const { return cbURLs_->currentText(); }

void BrowserHost::SetAddressText(const QString& text) { cbURLs_->setEditText(text); }

void BrowserHost::FocusAddressBox() {
  cbURLs_->setFocus(Qt::ShortcutFocusReason);
  cbURLs_->lineEdit()->selectAll();
}

void BrowserHost::RestoreAddressList(std::vector<std::string> addresses) {
  viewer_->History().RestoreAddressList(std::move(addresses));
  TakeTypedText();
  ShowAddressBox();
}

void BrowserHost::StartPage() {
  if (cbURLs_->currentText().isEmpty()) cbURLs_->setEditText(QStringLiteral("about:blank"));
  NavigateAddressBox();
}

void BrowserHost::FillHistoryMenu(QMenu* menu, bool back) {
  menu->clear();
  const auto items = back ? viewer_->BackMenuItems() : viewer_->ForwardMenuItems();
  for (const HistoryMenuItem& item : items) {
    QAction* action = menu->addAction(ImageIcon(item.image), FromUtf8(item.caption));
    action->setStatusTip(FromAnsi(item.hint));
    const std::string address = item.hint;
    // dxGoUrlClick
    connect(action, &QAction::triggered, this, [this, address] { GoToAddress(address); });
  }
}

// ---- Browser events.

void BrowserHost::WebBrowserBeforeNavigate2(const std::string& address) {
  viewer_->History().BeforeNavigate(address);
  ShowAddressBox();
}

void BrowserHost::WebBrowserNavigateComplete2(const std::string& address) {
  const NavigateCompleteSteps steps = viewer_->NavigateComplete(address, shell_.LeftPanelVisible());
  ShowWindowTitle(steps.title);
  if (steps.syncLists) SyncListsWithTitle(steps.title);
  if (ShowNoteForPage) ShowNoteForPage(steps);
  ShowAddressBox();
  if (steps.correction) Navigate(*steps.correction);  // dxURLTempClick
}

void BrowserHost::WebBrowserDocumentComplete() {
  // Removes the frame the engine may draw around the page.
  page_->runJavaScript(QStringLiteral("if (document.body) document.body.style.borderStyle = 'none';"));
}

void BrowserHost::WebBrowserStatusTextChange(const QString& text) {
  const StatusPanel panel = StatusTextChange(ToUtf8(text));
  if (panel.image == kNoImage) {
    shell_.ShowStatus(FromUtf8(panel.caption));
  } else {
    const QPixmap image = ImageIcon(panel.image).pixmap(16, 16);
    shell_.ShowStatus(FromUtf8(panel.caption), &image);
  }
}

void BrowserHost::WebBrowserProgressChange(long progress, long maximum) {
  const ProgressDisplay display = ProgressChange(progress, maximum);
  shell_.ShowLoadProgress(display.showProgress, static_cast<int>(display.position), static_cast<int>(display.maximum));
}

// ---- The window's side.

void BrowserHost::ShowWindowTitle(const WindowTitle& title) { shell_.SetCaption(FromUtf8(title.caption)); }

void BrowserHost::SyncListsWithTitle(const WindowTitle& title) {
  // The list on the active page takes the focus; the rules have already
  // selected the article in the tree.
  ResultListView* results = shell_.GetResultListView();
  if (shell_.CurrentLeftPage() == LeftPage::Tree) shell_.FocusTree();
  else if (results) results->Focus();
  if (results) results->SelectByTitle(title.pageTitle);
}

void BrowserHost::ShowAddressBox() {
  QComboBox* box = cbURLs_;
  const BrowserHistory& history = viewer_->History();
  showingAddressBox_ = true;
  const QSignalBlocker block(box);
  box->clear();
  for (const std::string& address : history.AddressList()) box->addItem(FromAnsi(address));
  box->setCurrentIndex(history.CurrentEntryIndex());
  box->setEditText(FromAnsi(history.BoxText()));
  showingAddressBox_ = false;
}

void BrowserHost::TakeTypedText() {
  viewer_->History().SetBoxText(AnsiAddress(cbURLs_->currentText()));
}

void BrowserHost::BuildAddressBar() {
  tbAddress_ = new QToolBar(QStringLiteral("Адрес"));
  tbAddress_->setObjectName(QStringLiteral("tbAddress"));
  tbAddress_->addWidget(new QLabel(QStringLiteral(" Адрес "), tbAddress_));
  QComboBox* box = cbURLs_ = new QComboBox(tbAddress_);
  box->setObjectName(QStringLiteral("cbURLs"));
  box->setEditable(true);
  box->setInsertPolicy(QComboBox::NoInsert);
  // The list offers earlier addresses; the box never completes the typed
  // text by itself, so Enter goes exactly where the user typed.
  box->setCompleter(nullptr);
  box->setMinimumWidth(600);
  box->setMaxVisibleItems(8);
  box->setItemDelegate(new UrlListDelegate(box));
  tbAddress_->addWidget(box);

  connect(box->lineEdit(), &QLineEdit::textEdited, this, [this] { TakeTypedText(); });
  // cbUrlsChange: an entry chosen from the drop-down navigates at once.
  connect(box, &QComboBox::activated, this, [this, box](int index) {
    if (showingAddressBox_) return;
    if (!MayLeavePage()) {
      ShowAddressBox();  // the page stays, and so does its address
      return;
    }
    if (auto address = viewer_->History().AddressBoxChanged(AnsiAddress(box->itemText(index)))) Navigate(*address);
  });
  box->installEventFilter(this);
  box->lineEdit()->installEventFilter(this);
  box->view()->installEventFilter(this);

  // dxGoAddress follows the box.
  auto* go = new QAction(QStringLiteral("&Переход"), tbAddress_);
  go->setObjectName(QStringLiteral("dxGoAddress"));
  go->setIcon(qApp->style()->standardIcon(QStyle::SP_ArrowForward));
  connect(go, &QAction::triggered, this, [this] { shell_.commands().Execute(cmd::acGoAddress); });
  tbAddress_->addAction(go);
  shell_.AddToolBar(tbAddress_);
}

bool BrowserHost::eventFilter(QObject* watched, QEvent* event) {
  QComboBox* box = cbURLs_;
  if (watched == box->view()) return DropDownKey(event);
  if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
  if (watched != box && watched != box->lineEdit()) return false;
  auto* key = static_cast<QKeyEvent*>(event);
  const auto mods = key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
  // cbUrlsKeyDown
  if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && mods == 0) {
    NavigateAddressBox();
    return true;
  }
  if (key->key() == Qt::Key_Delete && mods == Qt::ShiftModifier) {
    viewer_->History().ClearAddressList();
    TakeTypedText();
    ShowAddressBox();
    return true;
  }
  // cbURLsKeyPress: the list opens with no entry taken; one is taken only
  // when the user moves to it.
  if (!key->text().isEmpty() && key->text().at(0).isPrint() && (mods & ~Qt::ShiftModifier) == 0 &&
      viewer_->History().ShouldOpenDropDown(box->view()->isVisible())) {
    // Once the box has taken the key, so the typed text stays as typed.
    QMetaObject::invokeMethod(this, [this] { OpenDropDown(); }, Qt::QueuedConnection);
  }
  return false;
}

void BrowserHost::OpenDropDown() {
  QComboBox* box = cbURLs_;
  if (box->view()->isVisible() || !viewer_->History().ShouldOpenDropDown(false)) return;
  box->showPopup();
  box->view()->setCurrentIndex(QModelIndex());
  box->view()->clearSelection();
}

bool BrowserHost::DropDownKey(QEvent* event) {
  QComboBox* box = cbURLs_;
  if (event->type() == QEvent::Show) entryPicked_ = false;  // however it opened
  if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride) return false;
  auto* key = static_cast<QKeyEvent*>(event);
  const auto mods = key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
  const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
  const bool taken = entryPicked_ && box->view()->currentIndex().isValid();
  if (enter && !taken) {
    // Enter goes to the typed text; the drop-down takes no entry for it.
    if (event->type() == QEvent::ShortcutOverride) {
      event->accept();
    } else {
      box->hidePopup();
      NavigateAddressBox();
    }
    return true;
  }
  if (event->type() != QEvent::KeyPress) return false;
  switch (key->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
      entryPicked_ = true;
      return false;
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Left:
    case Qt::Key_Right:
      break;
    default:
      // Typing goes on in the box while the drop-down is open.
      if (key->text().isEmpty() || !key->text().at(0).isPrint() || (mods & ~Qt::ShiftModifier) != 0) return false;
  }
  QApplication::sendEvent(box->lineEdit(), event);
  return true;
}

}  // namespace lrv::viewer
