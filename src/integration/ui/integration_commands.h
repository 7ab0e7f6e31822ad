#pragma once
// The integration command acAppInIE of the service menu and the first
// show's repair of browser buttons whose icons moved with the archive.

namespace lrv {

class WindowShell;

// Runs from the window's constructor, before the menus are filled. Whether
// the browser is installed is decided here, once for the whole run.
void InstallIntegrationCommands(WindowShell& shell);

}  // namespace lrv
