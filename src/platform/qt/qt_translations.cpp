#include "platform/qt/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QSet>
#include <QTranslator>

namespace lrv {

bool LoadQtTranslation(const QString& catalogue) {
  static QSet<QString> loaded;
  if (QCoreApplication::instance() == nullptr) return false;
  if (loaded.contains(catalogue)) return true;
  auto* translator = new QTranslator(QCoreApplication::instance());
  if (!translator->load(catalogue, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete translator;
    return false;
  }
  QCoreApplication::installTranslator(translator);
  loaded.insert(catalogue);
  return true;
}

void LoadRussianQtTexts() {
  // Widgets, dialogs and printing are in qtbase; the browser's menus in
  // qtwebengine; the help window's search in qt_help.
  for (const char* catalogue : {"qtbase_ru", "qtwebengine_ru", "qt_help_ru"})
    LoadQtTranslation(QString::fromLatin1(catalogue));
}

}  // namespace lrv
