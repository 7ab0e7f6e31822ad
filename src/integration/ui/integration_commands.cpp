#include "integration/ui/integration_commands.h"

#include <memory>

#include "base/paths.h"
#include "integration/browser_buttons.h"
#include "integration/ui/integration_window.h"
#include "platform/qt/qt_text.h"
#include "shell/command_list.h"
#include "shell/window_shell.h"
#include "shell/command_ids.h"

namespace lrv {

void InstallIntegrationCommands(WindowShell& shell) {
  AppServices& s = shell.services();
  // The command and the first-show work share the buttons; they live as
  // long as the window's commands.
  auto buttons =
      std::make_shared<integration::BrowserButtons>(s.registry, s.dirs, std::string(kProjectEmail), ProjectSiteRoot());
  const bool browserInstalled = buttons->BrowserInstalled();

  shell.commands().Add({cmd::acAppInIE,
                        FromUtf8(std::string(integration::kAppInIECaption)),
                        FromUtf8(std::string(integration::kAppInIEHint)),
                        {},
                        [&shell, &s, buttons] { acAppInIEExecute(*buttons, s.prompter, s.help, shell.window()); },
                        [browserInstalled] { return browserInstalled; }});
  shell.OnFirstShow([buttons] {
    // Left for the next start or the integration window, which reports it:
    // a refusal at every start would only nag.
    try {
      buttons->RepairMovedIcons();
    } catch (const integration::RegistryRefused&) {
    }
  });
}

}  // namespace lrv
