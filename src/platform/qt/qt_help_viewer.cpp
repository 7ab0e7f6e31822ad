/*
 * QtHelpViewer creates one HelpWindow on the first request to show help and reuses it afterwards;
 * the viewer owns it and deletes it in its destructor. Both show calls present the window first
 * and then choose the topic, context 0 giving the contents page.
 */
#include "platform/qt/qt_help_viewer.h"

#include <QStandardPaths>

#include "base/paths.h"
#include "platform/qt/help_window.h"
#include "platform/qt/qt_text.h"

namespace lrv {

// An empty collection name selects the default in the user's cache folder.
QtHelpViewer::QtHelpViewer(std::filesystem::path helpFile, QString collectionFile)
    : helpFile_(std::move(helpFile)),
      collectionFile_(collectionFile.isEmpty() ? DefaultCollectionFile() : std::move(collectionFile)) {}

QtHelpViewer::~QtHelpViewer() { delete window_.data(); }

HelpWindow* QtHelpViewer::Window() const { return window_; }

// Beside the program in a build folder, in the installed data folder once
// installed.
std::filesystem::path QtHelpViewer::DefaultHelpFile() { return HelpDir(ExecutableDir()) / "lorvane.qch"; }

QString QtHelpViewer::DefaultCollectionFile() {
  // The cache location plus "/help/lorvane.qhc", a file the help window creates when it is
  // missing.
  return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/help/lorvane.qhc");
}

HelpWindow& QtHelpViewer::EnsureWindow() {
  if (!window_) window_ = new HelpWindow(FromPath(helpFile_), collectionFile_);
  return *window_;
}

void QtHelpViewer::ShowContext(int helpContext) {
  HelpWindow& window = EnsureWindow();
  // The page is set after the window is shown, so Open's deferred anchor scroll works at the size
  // the window is displayed.
  window.Present();
  window.ShowTopic(helpContext);
}

void QtHelpViewer::ShowContents() {
  HelpWindow& window = EnsureWindow();
  window.Present();
  window.ShowTopic(0);
}

}  // namespace lrv
