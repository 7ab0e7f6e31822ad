/*
 * Adapts AppServices to start-up work. It registers the tree file types for the executable's path
 * and calls the catalogue loader with a restore-window chooser and an event-pumping callback. An
 * IoError is shown to the user and replaced by an empty result.
 */
#include "app/startup.h"

#include "shell/dialog_support.h"

#include <QApplication>

#include "base/files.h"
#include "catalogue/file_types.h"
#include "catalogue/ui/restore_tree_window.h"
#include "platform/prompter.h"

namespace lrv {

void RegisterTreeFileTypesAtStartup(AppServices& services) {
  RegisterTreeFileTypes(services.dirs, services.shell, ExecutablePath());
}

StartupLoadResult LoadCatalogueAtStartup(AppServices& services, Catalogue& catalogue, UndoJournal& journal,
                                         std::string& currentTreeFileName, bool wasRunning, QWidget* owner) {
  RestoreWindowChooser chooser(services.help, owner);
  // The outline import keeps the splash and the window painted.
  const StartupPlatform platform{services.disk, services.clock, services.prompter, chooser,
                                 [] { QApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }};
  try {
    // This calls the overload that takes the directories and the platform bundle assembled above.
    return LoadCatalogueAtStartup(services.dirs, platform, wasRunning, currentTreeFileName, catalogue, journal);
  } catch (const IoError& e) {
    ShowErrorBox(services.prompter, e);
    // After an I/O error the caller gets a default-constructed result.
    StartupLoadResult loaded;
    return loaded;
  }
}

}  // namespace lrv
