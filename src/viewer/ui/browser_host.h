#pragma once
// The main window's browser host: the browser control WebBrowser in the
// right panel, the address box cbURLs, the history menus and the status
// bar, driven by the viewer's rules (ArticleViewer). Each event of the page
// goes to the rules; wherever they return an address, the browser goes
// there; the address box always shows the rules' state.

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "shell/window_shell.h"
#include "viewer/article_viewer.h"

class QAction;
class QComboBox;
class QMenu;
class QSplitter;
class QToolBar;
class QWebEngineView;

namespace lrv {

namespace viewer {

class LrvWebPage;

class BrowserHost : public QObject, public ArticleBrowser {
  Q_OBJECT
 public:
  // Builds the browser area (the browser above, room for the note panel
  // below) and the address bar, hands both to the shell and registers as
  // its ArticleBrowser.
  explicit BrowserHost(WindowShell& shell);
  ~BrowserHost() override;

  ArticleViewer& Viewer() { return *viewer_; }
  // The window's temporary page "_temp_.html": whoever writes it sets its
  // title, which the caption shows while the browser displays the page.
  TempPage& TemporaryPage() override { return tempPage_; }
  QWebEngineView* Browser() const { return browser_; }
  // SplitterNote: the browser above, the note panel below.
  QSplitter* NoteSplitter() const { return noteSplitter_; }
  LrvWebPage* Page() const { return page_; }

  // ---- Starting navigations (addresses in the archive's form).
  void GoToAddress(std::string_view address) override;
  // The address box's text as the user left it.
  void NavigateAddressBox();
  void Back();
  void Forward();
  void Stop();
  void Refresh();
  // tlMainDblClick: the selected article, or the missing-file warning.
  void OpenSelectedArticle() override;
  QString AddressText() const override;
  void SetAddressText(const QString& text) override;
  void FocusAddressBox() override;
  void StartPage() override;
  // The address list kept in "form.ini", shown in the box.
  void RestoreAddressList(std::vector<std::string> addresses);
  // The address box cbURLs.
  QComboBox* AddressBox() const { return cbURLs_; }

  // The history menus pmHistoryBack / pmHistoryForward, filled anew.
  void FillHistoryMenu(QMenu* menu, bool back);

  // ---- Browser events (public for tests that feed them directly).
  void WebBrowserBeforeNavigate2(const std::string& address);
  void WebBrowserNavigateComplete2(const std::string& address);
  void WebBrowserDocumentComplete();
  void WebBrowserStatusTextChange(const QString& text);
  void WebBrowserProgressChange(long progress, long maximum);

  // The note panel's steps for a completed navigation (before the
  // address-box correction); the note installer sets it.
  std::function<void(const NavigateCompleteSteps& steps)> ShowNoteForPage;
  // Before the shown page is left: true when it may be. `ask`: the user
  // may be asked (false inside the engine's navigation request). The note
  // installer sets it.
  std::function<bool(bool ask)> BeforeLeavingPage;
  bool MayLeavePage() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Navigate(const std::string& address);
  // A navigation the page starts: the note is saved first; when it cannot
  // be, the navigation is cancelled and the user asked right after.
  bool PageMayNavigate(const QUrl& url);
  // The rules' address box into cbURLs.
  void ShowAddressBox();
  // The text the user typed into the rules' address box.
  void TakeTypedText();
  void ShowWindowTitle(const WindowTitle& title);
  void SyncListsWithTitle(const WindowTitle& title);
  void BuildAddressBar();
  // The drop-down of the address box, opened while typing, no entry taken.
  void OpenDropDown();
  // A key in the open drop-down of the address box.
  bool DropDownKey(QEvent* event);

  WindowShell& shell_;
  // Before viewer_: the viewer keeps a pointer to it.
  TempPage tempPage_;
  std::unique_ptr<ArticleViewer> viewer_;
  QWebEngineView* browser_ = nullptr;
  QSplitter* noteSplitter_ = nullptr;
  LrvWebPage* page_ = nullptr;
  QToolBar* tbAddress_ = nullptr;
  QComboBox* cbURLs_ = nullptr;
  bool showingAddressBox_ = false;
  // The user moved to an entry of the open drop-down: Enter takes it.
  bool entryPicked_ = false;
};

// The host the viewer's installer gave the window; nullptr before.
BrowserHost* BrowserHostOf(WindowShell& shell);

}  // namespace viewer
}  // namespace lrv
