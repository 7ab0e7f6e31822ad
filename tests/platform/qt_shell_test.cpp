/*
 * Checks QtShell against a temporary data folder. Registering file types writes a desktop entry
 * and a shared-mime package there, converts a type's readable icon picture into a 48x48 PNG under
 * the hicolor theme, and removes files left under older names. Where update-mime-database is
 * installed, registration also refreshes the mime database; unregistering then removes the entry
 * and the package. Other tests check that a data folder that cannot be made makes registration
 * return false, and that StartProgram launches a detached process and returns false for a missing
 * program.
 */
#include <QImage>
#include <QStandardPaths>
#include <QtTest>

#include "base/files.h"
#include "platform/qt/qt_shell.h"
#include "platform/qt/qt_text.h"

namespace lrv {

class QtShellTest : public QObject {
  Q_OBJECT
 private slots:
  void registersTheTypesUnderTheDataFolder() {
    QTemporaryDir dir;
    const fs::path data = ToPath(dir.filePath(QStringLiteral("share")));
    const QString icon = dir.filePath(QStringLiteral("tree.ico"));
    // A real 32x32 ICO, so a 48x48 PNG at the end shows the picture was scaled into place and not
    // copied.
    QImage picture(32, 32, QImage::Format_ARGB32);
    picture.fill(Qt::darkGreen);
    QVERIFY(picture.save(icon, "ICO"));

    // What an earlier version left: types that claimed every "*.info".
    fs::create_directories(data / "applications");
    // Only the names matter here: both files must be gone after registration.
    fs::create_directories(data / "mime" / "packages");
    WriteFileAtomic(data / "applications" / "lorvane.desktop", "old");
    WriteFileAtomic(data / "mime" / "packages" / "lorvane.xml", "old");

    QtShell shell(data);
    // The second type points at an icon file that does not exist and sub-classes the first; only
    // the first carries a magic rule.
    const std::vector<FileTypeRegistration> types = {
        {"tree", "Список статей Lorvane", {"tree.info"}, ToPath(icon), "", {{0, 0xFFFFFFFF, 0xFFFFFFFF}}},
        {"tree-day", "Дневная копия", {"tree_*.day"}, ToPath(dir.filePath(QStringLiteral("missing.ico"))), "tree", {}},
    };
    // The program path contains a space, so Exec must quote it.
    QVERIFY(shell.RegisterFileTypes(types, "/opt/Lorvane 6/lorvane"));

    const fs::path entryFile = data / "applications" / "org.example.lorvane.Lorvane.desktop";
    const fs::path packageFile = data / "mime" / "packages" / "org.example.lorvane.Lorvane.xml";
    const auto entry = ReadFile(entryFile);
    QVERIFY(entry);
    // %f makes the desktop pass the opened file's path as one argument.
    QVERIFY2(entry->find("\nExec=\"/opt/Lorvane 6/lorvane\" %f\n") != std::string::npos, entry->c_str());
    QVERIFY(entry->find("\nMimeType=application/x-lorvane-tree;application/x-lorvane-tree-day;\n") != std::string::npos);
    QVERIFY(entry->find("\nIcon=application-x-lorvane-tree\n") != std::string::npos);
    QVERIFY(!fs::exists(data / "applications" / "lorvane.desktop"));
    QVERIFY(!fs::exists(data / "mime" / "packages" / "lorvane.xml"));

    const auto xml = ReadFile(packageFile);
    QVERIFY(xml);
    QVERIFY(xml->find("<glob pattern=\"tree.info\"/>") != std::string::npos);
    QVERIFY(xml->find("<glob pattern=\"tree_*.day\"/>") != std::string::npos);
    // Only the type whose picture could be installed names an icon.
    QVERIFY(xml->find("<icon name=\"application-x-lorvane-tree\"/>") != std::string::npos);
    // The day type's icon name would end in this text, so its absence shows no icon element was
    // written for that type.
    QVERIFY(xml->find("application-x-lorvane-tree-day\"/>") == std::string::npos);
    const QImage installed(FromPath(data / "icons/hicolor/48x48/mimetypes/application-x-lorvane-tree.png"));
    QCOMPARE(installed.size(), QSize(48, 48));

    // globs2 is written by the database tool, so this is checked only where the tool exists; no
    // glob may claim every .info file.
    if (!QStandardPaths::findExecutable(QStringLiteral("update-mime-database")).isEmpty()) {
      const auto globs = ReadFile(data / "mime" / "globs2");
      QVERIFY2(globs && globs->find("application/x-lorvane-tree:tree.info") != std::string::npos,
               "the mime database was refreshed");
      QVERIFY(globs->find(":*.info") == std::string::npos);
      QVERIFY(fs::exists(data / "mime" / "magic"));
    }

    QVERIFY(shell.UnregisterFileTypes());
    QVERIFY(!fs::exists(entryFile));
    QVERIFY(!fs::exists(packageFile));
  }

  void aFolderThatCannotBeMadeGivesFalse() {
    QTemporaryDir dir;
    WriteFileAtomic(ToPath(dir.filePath(QStringLiteral("file"))), "x");
    // The data folder would lie below a plain file, so its directories cannot be created and
    // registration must report false.
    QtShell shell(ToPath(dir.filePath(QStringLiteral("file/share"))));
    QVERIFY(!shell.RegisterFileTypes({{"tree", "Tree", {"tree.info"}, {}, "", {}}}, "/opt/lorvane/lorvane"));
  }

  void startsAProgramDetached() {
    QTemporaryDir dir;
    const QString mark = dir.filePath(QStringLiteral("started"));
    QtShell shell;
    // The script writes its first argument into the file named by its second; the Cyrillic
    // argument checks that non-ASCII text arrives intact.
    QVERIFY(shell.StartProgram("/bin/sh", {"-c", "echo \"$0\" > \"$1\"", "Привет", ToUtf8(mark)}));
    // QTRY_ waits because the detached process may finish after StartProgram returns; the size
    // test avoids reading a file the shell has created but not yet filled.
    QTRY_VERIFY(QFile::exists(mark) && QFileInfo(mark).size() > 0);
    QTRY_COMPARE(ReadFile(ToPath(mark)), std::optional<std::string>("Привет\n"));
    QVERIFY(!shell.StartProgram("/no/such/program", {}));
  }
};

}  // namespace lrv

int RunQtShellTests(int argc, char** argv) {
  lrv::QtShellTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "qt_shell_test.moc"
