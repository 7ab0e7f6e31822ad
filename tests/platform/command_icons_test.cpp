#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QtTest>

#include "app/menu_layout.h"
#include "platform/qt/command_icons.h"

namespace lrv {

namespace {

// Commands and submenus of a layout, by name; with `nested` also the items
// inside the submenus.
void CollectNames(const std::vector<MenuItemSpec>& items, QStringList& names, bool nested = true) {
  for (const MenuItemSpec& item : items) {
    if (item.name && QLatin1String(item.name) != QLatin1String("|")) names << QString::fromLatin1(item.name);
    if (!item.name) {
      names << QString::fromLatin1(item.objectName);
      if (nested) CollectNames(item.children, names);
    }
  }
}

// A picture that draws something: not null and not fully transparent.
bool Draws(const QIcon& icon, int size) {
  const QImage image = icon.pixmap(size, size).toImage();
  if (image.isNull()) return false;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qAlpha(image.pixel(x, y)) > 0) return true;
  return false;
}

}  // namespace

class CommandIconsTest : public QObject {
  Q_OBJECT
 private slots:
  void everyToolbarButtonHasAPicture() {
    QStringList names;
    CollectNames(NavigationToolbarLayout(), names, false);
    QVERIFY(names.size() > 10);
    for (const QString& name : names) {
      const QIcon icon = CommandIcon(name.toStdString());
      QVERIFY2(!icon.isNull(), qPrintable(name));
      QVERIFY2(Draws(icon, 16) && Draws(icon, 32), qPrintable(name));
    }
  }

  // Without any icon theme every named picture still comes from the
  // program's own drawings.
  void everyNamedPictureIsBundled() {
    QStringList names;
    CollectNames(NavigationToolbarLayout(), names);
    CollectNames(TreeContextMenuLayout(), names);
    for (const MenuSpec& menu : MainMenuLayout()) CollectNames(menu.items, names);
    int pictured = 0;
    for (const QString& name : names) {
      const std::string_view iconName = CommandIconName(name.toStdString());
      if (iconName.empty()) {
        QVERIFY2(CommandIcon(name.toStdString()).isNull(), qPrintable(name));
        continue;
      }
      ++pictured;
      (void)CommandIcon(name.toStdString());  // loads the bundled pictures
      const QString file = QStringLiteral(":/lorvane/icons/") +
                           QString::fromLatin1(iconName.data(), static_cast<qsizetype>(iconName.size())) +
                           QStringLiteral(".svg");
      QVERIFY2(QFile::exists(file), qPrintable(name + " " + file));
      QVERIFY2(Draws(QIcon(file), 24), qPrintable(file));
    }
    QVERIFY(pictured >= 25);
  }
};

}  // namespace lrv

QTEST_MAIN(lrv::CommandIconsTest)
#include "command_icons_test.moc"
