#pragma once
// Qt's own texts (standard buttons, file and print dialogs, the context
// menus of edit boxes and of the browser, the help widgets) in Russian,
// from the catalogues Qt installs in its translations folder.

#include <QString>

namespace lrv {

// Installs one catalogue ("qtbase_ru") into the application, once; false
// when there is no application or the catalogue cannot be read.
bool LoadQtTranslation(const QString& catalogue);
// Every catalogue of the Qt libraries the program uses.
void LoadRussianQtTexts();

}  // namespace lrv
