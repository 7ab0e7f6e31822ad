// The tree-file types as a desktop sees them: the shared-mime-info package
// is compiled by update-mime-database into a data folder of its own, and
// Qt's MIME database (the same freedesktop rules file managers follow)
// names the type of sample files.
#include <QCoreApplication>
#include <QDir>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include "base/files.h"
#include "catalogue/catalogue.h"
#include "catalogue/file_types.h"
#include "catalogue/tree_file.h"
#include "platform/desktop_files.h"
#include "platform/qt/qt_text.h"

namespace lrv {

namespace {

// Set up before QMimeDatabase first looks at the environment.
QTemporaryDir& DataHome() {
  static QTemporaryDir dir;
  return dir;
}

std::string TreeWithRoots(int roots) {
  Catalogue catalogue;
  for (int i = 0; i < roots; ++i) catalogue.AddRoot();
  return TreeBytes(catalogue);
}

}  // namespace

class MimeTypesTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() {
    if (QStandardPaths::findExecutable(QStringLiteral("update-mime-database")).isEmpty())
      QSKIP("update-mime-database (shared-mime-info) is not installed");
    const fs::path data = ToPath(DataHome().path());
    fs::create_directories(data / "mime" / "packages");
    WriteFileAtomic(data / "mime" / "packages" / "lorvane.xml", MimePackageText(TreeFileTypes(Dirs::ForBaseDir("/"))));
    QCOMPARE(QProcess::execute(QStringLiteral("update-mime-database"), {FromPath(data / "mime")}), 0);
  }

  void knowsTreeFilesByNameAndContentOnly() {
    struct Case {
      const char* file;
      std::string bytes;
      const char* type;  // nullptr: not a tree type
    };
    const std::string tree = TreeWithRoots(3);
    const std::string texinfo = "This is gcc.info, produced by makeinfo version 6.8 from gcc.texi.\n";
    const Case cases[] = {
        {"tree.info", tree, "application/x-lorvane-tree"},
        {"TREE.INFO", tree, "application/x-lorvane-tree"},
        {"tree.first", tree, "application/x-lorvane-tree-first"},
        {"tree.last", tree, "application/x-lorvane-tree-last"},
        {"tree.auto", tree, "application/x-lorvane-tree-auto"},
        {"tree_2026-12-12.day", tree, "application/x-lorvane-tree-day"},
        {"before import.tree", tree, "application/x-lorvane-tree-backup"},
        {"copy of the catalogue", tree, "application/x-lorvane-tree"},  // by its first bytes
        {"empty catalogue", TreeWithRoots(0), "application/x-lorvane-tree"},
        // Other programs' files with the same extensions are left alone.
        {"gcc.info", texinfo, nullptr},
        {"notes.day", "a diary\n", nullptr},
        {"session.auto", "key=value\n", nullptr},
        {"random bytes", std::string("\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF", 8), nullptr},
    };
    QTemporaryDir files;
    QMimeDatabase db;
    for (const Case& c : cases) {
      const fs::path path = ToPath(files.path()) / c.file;
      WriteFileAtomic(path, c.bytes);
      const QString type = db.mimeTypeForFile(FromPath(path)).name();
      if (c.type) {
        QVERIFY2(type == QLatin1String(c.type), qPrintable(QString::fromUtf8(c.file) + " -> " + type));
        QVERIFY(db.mimeTypeForName(type).inherits(QStringLiteral("application/x-lorvane-tree")));
      } else {
        QVERIFY2(!type.startsWith(QLatin1String("application/x-lorvane")),
                 qPrintable(QString::fromUtf8(c.file) + " -> " + type));
      }
    }
  }
};

}  // namespace lrv

int main(int argc, char** argv) {
  qputenv("XDG_DATA_HOME", lrv::DataHome().path().toUtf8());
  qputenv("XDG_DATA_DIRS", "/usr/local/share:/usr/share");
  QCoreApplication app(argc, argv);
  lrv::MimeTypesTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "mime_types_test.moc"
