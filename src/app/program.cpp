/*
 * Runs one session of the program. It keeps to one instance, shows the splash while the main
 * window is built, and runs the Qt event loop unless the main window has already asked to end. It
 * then destroys the window and releases the instance before any requested relaunch.
 */
#include "app/program.h"

#include <QApplication>
#include <memory>

#include "app/main_window.h"
#include "app/splash_window.h"
#include "platform/prompter.h"
#include "platform/qt/qt_translations.h"
#include "platform/shell.h"
#include "platform/single_instance.h"

namespace lrv {

int RunProgram(AppServices& services, SingleInstance& instance, const QStringList& arguments) {
  // Qt's own dialogs and menus speak the program's language.
  LoadRussianQtTexts();
  std::unique_ptr<TfmLrvMain> window;
  // Claim is only tried when no other instance is running. Its callback captures the window
  // pointer by reference, does nothing while the window is still null, and later brings the
  // existing window to the front.
  const bool claimed = !instance.AnotherIsRunning() && instance.Claim([&window] {
    if (!window) return;
    window->showNormal();
    window->raise();
    window->activateWindow();
  });
  if (!claimed) {
    services.prompter.Inform("Экземпляр этой программы уже запущен!", 21);
    instance.ActivateOther();
    return 0;
  }

  auto splash = std::make_unique<TfmSplash>(services.systemInfo, services.shell);
  splash->ShowNow();
  // The wait cursor covers only the main window's constructor, which may take a while.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  window = std::make_unique<TfmLrvMain>(services, arguments);
  QApplication::restoreOverrideCursor();
  // The splash refuses to close until it is made closable.
  splash->SetClosable(true);
  splash->close();
  splash.reset();

  int code = 0;
  // The restore window may have ended the program: no shutdown then.
  if (!window->EndRequested()) {
    window->show();
    code = QApplication::exec();
  }
  // The relaunch flag is read before the window is destroyed.
  const bool relaunch = window->RelaunchRequested();
  window.reset();
  // The instance is released before the relaunch, so the new process can claim it.
  instance.Release();
  if (relaunch) services.shell.StartProgram(ExecutablePath(), {});
  return code;
}

}  // namespace lrv
