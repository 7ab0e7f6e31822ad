#pragma once
// The catalogue-editing commands of the main window: adding categories
// and articles, article properties, renaming (F2 and the title box
// edCaption), deleting, marking, moving (dialog and drag and drop), undo
// and redo with their history menus. The core in src/editing makes every
// check, message and change; these commands open the windows and call it.

#include <string>

class QMenu;

namespace lrv {

class WindowShell;

// Adds the commands to window.commands(), the tree's drag and drop, and
// registers the editing as the shell's CatalogueEditor. Runs from the
// window's constructor, before the menus are filled.
void InstallEditingCommands(WindowShell& window);

// The parts of it, one per file.
void InstallUndoCommands(WindowShell& window);         // undo_commands.cpp
void InstallTitleCommands(WindowShell& window);        // title_commands.cpp: F2, edCaption
void InstallArticleCommands(WindowShell& window);      // article_commands.cpp
void InstallMoveCommands(WindowShell& window);         // move_commands.cpp: acMove, drag and drop, acFindSubCat
void InstallMarkCommands(WindowShell& window);         // mark_commands.cpp: the four marks, their submenu

// F2 on the tree: the input box (title_commands.cpp).
void RenameSelectedNode(WindowShell& window);
// The add-article dialog for a page of BaseDir dropped on the window
// (article_commands.cpp).
void AddArticleForDroppedPage(WindowShell& window, const std::string& fileName);

// Shows "&Отметить статью как" (the submenu of `menu` named `submenuName`)
// for the list on the active page, with its caption, entries and pressed
// entry; the result list's context menu calls it too.
void PrepareMarkSubmenu(WindowShell& window, QMenu* menu, const char* submenuName);

}  // namespace lrv
