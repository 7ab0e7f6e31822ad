// Pictures of the help window, the tips window and the about box (as
// opened with Shift held) for the documentation:
//   info_shots HELP.qch OUT_DIR
// Runs on any Qt platform (offscreen too) and grabs the windows' pixels.
#include <QApplication>
#include <QDir>
#include <QHelpContentWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include "app/splash_window.h"
#include "base/paths.h"
#include "info/tips.h"
#include "info/ui/advices_window.h"
#include "platform/posix_system_info.h"
#include "platform/qt/help_window.h"
#include "platform/qt/qt_shell.h"
#include "platform/qt/qt_help_viewer.h"

namespace {

void Settle(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc != 3) {
    fprintf(stderr, "usage: info_shots HELP.qch OUT_DIR\n");
    return 2;
  }
  const QDir out(QString::fromLocal8Bit(argv[2]));
  QTemporaryDir cache;
  lrv::QtHelpViewer help(argv[1], cache.filePath(QStringLiteral("lorvane.qhc")));
  help.ShowContext(21);
  lrv::HelpWindow& window = *help.Window();
  window.resize(960, 600);
  Settle(1500);  // contents and index are filled after the window shows
  window.contents->expandToDepth(0);
  Settle(200);
  if (!window.grab().save(out.filePath(QStringLiteral("help-window.png")))) return 1;

  lrv::TfmAdvices tips(lrv::info::FillTips(lrv::kProjectEmail), [](int) { return 17; });
  tips.show();
  Settle(300);
  if (!tips.grab().save(out.filePath(QStringLiteral("tips-window.png")))) return 1;

  lrv::PosixSystemInfo systemInfo;
  lrv::QtShell shell;
  lrv::TfmSplash about(systemInfo, shell);
  bool saved = false;
  QTimer::singleShot(300, &about, [&] {
    saved = about.grab().save(out.filePath(QStringLiteral("about-box.png")));
    about.close();
  });
  about.ShowAbout(true);
  return saved ? 0 : 1;
}
