/*
 * Registers the viewer's commands on the window's command list, each of them calling into one
 * BrowserHost created here. Back and forward take their enabled state from the host's history, and
 * their drop-down menus are refilled from that history each time they open. The other browser
 * commands and the note commands are then installed on the same host. The address list is kept as
 * the stored property "cbURLs.Items" through an ANSI encoding.
 */
#include "viewer/ui/viewer_commands.h"

#include <QAction>
#include <QApplication>
#include <QMenu>

#include "platform/qt/qt_text.h"
#include "shell/command_list.h"
#include "shell/window_shell.h"
#include "viewer/addresses.h"
#include "viewer/ui/browser_commands.h"
#include "viewer/ui/browser_host.h"
#include "shell/command_ids.h"

namespace lrv {
namespace {

using viewer::BrowserHost;


void HistoryMenuFor(WindowShell& window, BrowserHost* host, QAction* action, const char* name, bool back) {
  auto* menu = new QMenu(window.window());
  menu->setObjectName(QString::fromLatin1(name));
  // The host is the connection's context, so the refill stops once the host is destroyed and the
  // lambda never reaches a deleted host.
  QObject::connect(menu, &QMenu::aboutToShow, host, [host, menu, back] { host->FillHistoryMenu(menu, back); });
  window.commands().SetDropDownMenu(action, menu);
}

}  // namespace

void InstallViewerCommands(WindowShell& window) {
  // Returns when BrowserHostOf already finds a host for this window, so a second call adds
  // nothing.
  if (viewer::BrowserHostOf(window) != nullptr) return;
  auto* host = new BrowserHost(window);
  CommandList& c = window.commands();
  // The enable checks capture this reference by reference, which binds them to the history object
  // itself rather than to this local, so they stay valid after the function returns.
  const auto& history = host->Viewer().History();

  QAction* back = c.Add({cmd::acBack, QStringLiteral("Перейти &назад"), QStringLiteral("Перейти назад"),
                         {QKeySequence(Qt::ALT | Qt::Key_Left)}, [host] { host->Back(); },
                         [&history] { return history.CanGoBack(); }});
  QAction* forward = c.Add({cmd::acForward, QStringLiteral("Перейти &вперёд"), QStringLiteral("Перейти вперёд"),
                            {QKeySequence(Qt::ALT | Qt::Key_Right)}, [host] { host->Forward(); },
                            [&history] { return history.CanGoForward(); }});
  HistoryMenuFor(window, host, back, "pmHistoryBack", true);
  HistoryMenuFor(window, host, forward, "pmHistoryForward", false);
  c.Add({cmd::acStop, QStringLiteral("О&становить загрузку"), QStringLiteral("Остановить загрузку"),
         {QKeySequence(Qt::Key_Escape)}, [host] { host->Stop(); }, {}});
  QAction* refresh = c.Add({cmd::acRefresh, QStringLiteral("О&бновить страницу"), QStringLiteral("Обновить страницу"),
                            {QKeySequence(Qt::Key_F5)}, [host] { host->Refresh(); }, {}});
  // The navigation toolbar's shorter caption.
  refresh->setIconText(QStringLiteral("О&бновить"));
  c.Add({cmd::acGoAddress, QStringLiteral("&Перейти по адресу"), QStringLiteral("Перейти по адресу"), {},
         [host] { host->NavigateAddressBox(); }, {}});
  c.Add({cmd::acBlank, QStringLiteral("&Пустая страница"), QStringLiteral("Пустая страница"), {},
         [host] { host->GoToAddress(viewer::kAboutBlank); }, {}});

  viewer::InstallBrowserCommands(window, *host);
  // The address list survives restarts in "form.ini".
  window.AddStoredProperty({"cbURLs.Items",
                            [host] { return FromAnsi(viewer::EncodeAddressList(host->Viewer().History().AddressList())); },
                            [host](const QString& value) {
                              // A stored value that ToAnsi cannot convert leaves the address list
                              // untouched.
                              if (auto ansi = ToAnsi(value)) host->RestoreAddressList(viewer::DecodeAddressList(*ansi));
                            }});
  InstallNoteCommands(window, *host);
}

}  // namespace lrv
