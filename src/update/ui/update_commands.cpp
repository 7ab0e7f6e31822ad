/*
 * Registers the update command with the shell's command list, then gives its action a toolbar
 * caption and a down-arrow icon from the window's style.
 */
#include "update/ui/update_commands.h"

#include <QAction>
#include <QStyle>
#include <QWidget>

#include "platform/disk.h"
#include "shell/command_list.h"
#include "shell/window_shell.h"
#include "update/ui/update_window.h"
#include "shell/command_ids.h"

namespace lrv {

void InstallUpdateCommands(WindowShell& shell) {
  // The action keeps this pointer, so the shell must outlive the action.
  WindowShell* w = &shell;
  // The menu item reads "&Обновление"; the button carries the long caption.
  QAction* update = shell.commands().Add({cmd::acGetNewArticles, QStringLiteral("&Обновление"),
                                          QStringLiteral("Загрузить новые статьи с сайта проекта"),
                                          {QKeySequence(Qt::Key_F12)},
                                          [w] {
                                            // Nothing is downloaded onto a removable medium.
                                            if (!w->services().disk.IsOnFixedDisk()) return;
                                            // The window lives on the stack: exec blocks until it
                                            // closes, and leaving the lambda destroys the window
                                            // together with its workflow.
                                            TfmGetNewArticles form(*w);
                                            form.exec();
                                          },
                                          {}});
  update->setIconText(QStringLiteral("Скачать &новые статьи..."));
  update->setIcon(shell.window()->style()->standardIcon(QStyle::SP_ArrowDown));
}

}  // namespace lrv
