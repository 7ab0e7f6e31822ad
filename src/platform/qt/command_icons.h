#pragma once
// Pictures of the commands on toolbars and in menus: the desktop icon
// theme's picture by its freedesktop name, or the program's own drawing of
// it when the theme has none (or there is no theme, as offscreen), so the
// toolbars look alike on every desktop.

#include <string_view>

#include <QIcon>

namespace lrv {

// The freedesktop icon name of a command ("acBack" -> "go-previous") or of
// a toolbar's drop-down menu ("dxShowArticles"); empty for a command
// without a natural picture.
std::string_view CommandIconName(std::string_view commandName);

// The picture of a command; a null icon when it has none.
QIcon CommandIcon(std::string_view commandName);

}  // namespace lrv
