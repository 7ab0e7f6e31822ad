// The subsystems whose commands join the main window.
#include "app/main_window.h"
#include "editing/ui/editing_commands.h"
#include "info/ui/help_menu_commands.h"
#include "integration/ui/integration_commands.h"
#include "pages/ui/pages_commands.h"
#include "search/ui/search_commands.h"
#include "update/ui/update_commands.h"
#include "viewer/ui/viewer_commands.h"

namespace lrv {

// Builds the list once, on first call, and returns that same static vector each time; the main
// window calls every installer in it with itself, in this order, after its own commands exist and
// before its menus and toolbars are built.
std::vector<CommandInstaller>& CommandInstallers() {
  static std::vector<CommandInstaller> installers = {&InstallEditingCommands, &InstallSearchCommands, &InstallViewerCommands,
                                                     &InstallIntegrationCommands, &InstallInfoCommands,
                                                     &InstallPagesCommands, &InstallUpdateCommands};
  return installers;
}

}  // namespace lrv
