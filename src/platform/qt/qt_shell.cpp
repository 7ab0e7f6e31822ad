/*
 * Hands files, addresses and programs to the desktop through Qt, and on Linux registers the
 * program's file types under the data folder given at construction. RegisterFileTypes installs the
 * type icons first, writes a desktop entry and a shared-mime-info package, deletes the files left
 * under the older plain names, and then refreshes the desktop caches. UnregisterFileTypes deletes
 * both sets. RegistrationFiles is the only place that builds these paths, so both methods agree on
 * them.
 */
#include "platform/qt/qt_shell.h"

#include <cstdlib>

#include <QDesktopServices>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QUrl>

#include "base/files.h"
#include "base/paths.h"
#include "platform/desktop_files.h"
#include "platform/qt/qt_text.h"

namespace lrv {

namespace {

constexpr int kIconSize = 48;

// Refreshing the desktop's caches is a courtesy: a missing tool or a failure
// leaves the files in place for the next login.
void RunIfPresent(const QString& tool, const QStringList& args) {
  // The tool is looked up on PATH. Waits up to 5 s for it to start and 30 s for it to finish. A
  // tool that hangs is killed and given a second to end before the QProcess object goes away.
  const QString path = QStandardPaths::findExecutable(tool);
  if (path.isEmpty()) return;
  QProcess process;
  process.setProcessChannelMode(QProcess::MergedChannels);
  process.start(path, args);
  if (!process.waitForStarted(5000)) return;
  if (!process.waitForFinished(30000)) {
    process.kill();
    process.waitForFinished(1000);
  }
}

// Where the registration lies under the data folder; earlier versions
// used the plain names, whose types claimed every "*.info" file.
std::vector<fs::path> RegistrationFiles(const fs::path& dataFolder, bool current) {
  // Element 0 is the desktop entry and element 1 the mime package; RegisterFileTypes writes them
  // by these positions.
  const std::string name = current ? std::string(kDesktopId) : std::string("lorvane");
  return {dataFolder / "applications" / (name + ".desktop"), dataFolder / "mime" / "packages" / (name + ".xml")};
}

// Tries every file even after a failure. A file that does not exist counts as removed, since
// fs::remove reports no error for it.
bool RemoveFiles(const std::vector<fs::path>& files) {
  bool ok = true;
  for (const fs::path& file : files) {
    std::error_code ec;
    fs::remove(file, ec);
    ok = ok && !ec;
  }
  return ok;
}

void RefreshCaches(const fs::path& dataFolder) {
  RunIfPresent(QStringLiteral("update-mime-database"), {FromPath(dataFolder / "mime")});
  RunIfPresent(QStringLiteral("update-desktop-database"), {FromPath(dataFolder / "applications")});
}

}  // namespace

QtShell::QtShell(fs::path dataFolder) : dataFolder_(std::move(dataFolder)) {}

fs::path QtShell::DefaultDataFolder() { return UserDataHome(); }

bool QtShell::OpenDocument(const fs::path& file) { return QDesktopServices::openUrl(QUrl::fromLocalFile(FromPath(file))); }

bool QtShell::OpenUrl(const std::string& url) {
  // An address that does not parse is refused without asking the desktop.
  const QUrl address(FromUtf8(url), QUrl::TolerantMode);
  return address.isValid() && QDesktopServices::openUrl(address);
}

bool QtShell::StartProgram(const fs::path& program, const std::vector<std::string>& args) {
  QStringList arguments;
  for (const std::string& a : args) arguments << FromUtf8(a);
  return QProcess::startDetached(FromPath(program), arguments);
}

bool QtShell::RegisterFileTypes(const std::vector<FileTypeRegistration>& types, const fs::path& program) {
#if defined(__linux__)
  try {
    // Icons first: a type keeps its icon only when the picture could be
    // installed into the icon theme.
    std::vector<FileTypeRegistration> installed = types;
    std::string appIcon;
    const fs::path iconFolder =
        dataFolder_ / "icons" / "hicolor" / (std::to_string(kIconSize) + "x" + std::to_string(kIconSize)) / "mimetypes";
    for (FileTypeRegistration& type : installed) {
      const std::string iconName = TypeIconName(type);
      std::error_code ec;
      // A type with no icon path, no icon name, or an icon that is not a regular file is
      // registered without an icon.
      if (type.icon.empty() || iconName.empty() || !fs::is_regular_file(type.icon, ec)) {
        type.icon.clear();
        continue;
      }
      const QImage picture(FromPath(type.icon));
      EnsureFolder(iconFolder);
      const fs::path target = iconFolder / (iconName + ".png");
      if (picture.isNull() ||
          !picture.scaled(kIconSize, kIconSize, Qt::KeepAspectRatio, Qt::SmoothTransformation)
               .save(FromPath(target), "PNG")) {
        type.icon.clear();
        continue;
      }
      // The first icon installed also becomes the application's icon in the desktop entry; it
      // stays empty when none was installed.
      if (appIcon.empty()) appIcon = iconName;
    }

    const fs::path applications = dataFolder_ / "applications";
    const fs::path packages = dataFolder_ / "mime" / "packages";
    EnsureFolder(applications);
    EnsureFolder(packages);
    const std::vector<fs::path> files = RegistrationFiles(dataFolder_, true);
    WriteFileAtomic(files[0], DesktopEntryText(program, installed, appIcon));
    WriteFileAtomic(files[1], MimePackageText(installed));
    // Whether the old files could be removed does not affect the result.
    RemoveFiles(RegistrationFiles(dataFolder_, false));

    RefreshCaches(dataFolder_);
    return true;
  } catch (const std::exception&) {
    return false;
  }
#else
  (void)types;
  (void)program;
  return false;
#endif
}

bool QtShell::UnregisterFileTypes() {
  std::error_code ec;
  bool any = false;
  for (bool current : {true, false})
    for (const fs::path& file : RegistrationFiles(dataFolder_, current)) any = any || fs::exists(file, ec);
  // With nothing to remove, no file is touched and no cache tool runs.
  if (!any) return true;
  // The && stops early: when the current files cannot all be removed, the files under the older
  // names are left alone.
  const bool ok = RemoveFiles(RegistrationFiles(dataFolder_, true)) && RemoveFiles(RegistrationFiles(dataFolder_, false));
  RefreshCaches(dataFolder_);
  return ok;
}

}  // namespace lrv
