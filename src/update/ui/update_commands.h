#pragma once
// The update command of the main window: acGetNewArticles (F12, the
// service menu and the navigation toolbar) opens the update window.

namespace lrv {

class WindowShell;

// Runs from the window's constructor, before the menus are filled.
void InstallUpdateCommands(WindowShell& shell);

}  // namespace lrv
