/*
 * Maps command names to freedesktop icon names through a fixed table and builds a QIcon that
 * prefers the current theme's picture, with the bundled SVG as its fallback. The bundled resources
 * are registered once, and only the first time an icon is actually built.
 */
#include "platform/qt/command_icons.h"

#include <QFile>
#include <QString>

// The pictures live in a static library, whose resource initialiser
// nothing else would pull into the program. Q_INIT_RESOURCE names a global
// function, so this stays outside any namespace.
static void LoadBundledIcons() {
  // The function-local static runs its initialiser once, however often CommandIcon is called.
  static const bool loaded = [] {
    Q_INIT_RESOURCE(command_icons);
    return true;
  }();
  (void)loaded;
}

namespace lrv {

namespace {

// One row of the table: a command or menu name and the theme icon it shows.
struct CommandPicture {
  std::string_view command;
  std::string_view icon;
};

// Several commands may share a picture (edit-delete, document-save); a command listed twice would
// always get its first row.
constexpr CommandPicture kPictures[] = {
    // Navigation and the browser.
    {"acBack", "go-previous"},
    {"acForward", "go-next"},
    {"acStop", "process-stop"},
    {"acRefresh", "view-refresh"},
    {"acProjectHome", "go-home"},
    {"acSendArticleByMail", "mail-send"},
    {"acSaveHTML", "document-save-as"},
    {"acPrint", "document-print"},
    {"acFontSizeUp", "zoom-in"},
    {"acFontSizeDown", "zoom-out"},
    {"acFullScreen", "view-fullscreen"},
    {"acCopy", "edit-copy"},
    {"acSelectAll", "edit-select-all"},
    // Finding articles.
    {"acSearch", "edit-find"},
    {"acSearchInArticlesText", "edit-find"},
    {"acRandArticle", "media-playlist-shuffle"},
    {"acGetNewArticles", "system-software-update"},
    {"dxShowArticles", "view-filter"},
    {"miShowArticles", "view-filter"},
    // Editing the catalogue.
    {"acTreeUndo", "edit-undo"},
    {"acTreeRedo", "edit-redo"},
    {"acAddCategory", "folder-new"},
    {"acAddArticle", "document-new"},
    {"acDelArticleOrCat", "edit-delete"},
    {"acArticlesProperties", "document-properties"},
    {"acTreeLoad", "document-open"},
    {"acTreeSave", "document-save"},
    // Notes.
    {"acNoteAdd", "document-edit"},
    {"acNoteDelete", "edit-delete"},
    {"acNoteSave", "document-save"},
    {"acNoteLoad", "document-open"},
    // The program.
    {"acHelp", "help-contents"},
    {"acAbout", "help-about"},
    {"acAppExit", "application-exit"},
};

}  // namespace

std::string_view CommandIconName(std::string_view commandName) {
  // A linear search, so lookup order is table order.
  for (const CommandPicture& p : kPictures)
    if (p.command == commandName) return p.icon;
  return {};
}

QIcon CommandIcon(std::string_view commandName) {
  const std::string_view name = CommandIconName(commandName);
  // An unknown command gets a null icon without loading the resources.
  if (name.empty()) return {};
  LoadBundledIcons();
  const QString themeName = QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
  // "acBack" looks for ":/lorvane/icons/go-previous.svg".
  const QString bundled = QStringLiteral(":/lorvane/icons/") + themeName + QStringLiteral(".svg");
  // Without a bundled drawing the fallback is a null icon, so only the theme can supply the
  // picture.
  return QIcon::fromTheme(themeName, QFile::exists(bundled) ? QIcon(bundled) : QIcon());
}

}  // namespace lrv
