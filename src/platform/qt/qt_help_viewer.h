#pragma once
// The help file: the compressed Qt help file "help/lorvane.qch" beside the
// executable, shown in the program's own help window (contents, index,
// full-text search, back and forward). A help context number leads to the
// topic whose keyword carries the id "context-<number>"; an unknown number
// leads to the contents.

#include <QPointer>
#include <QString>
#include <filesystem>

#include "platform/help_viewer.h"

namespace lrv {

class HelpWindow;

class QtHelpViewer : public HelpViewer {
 public:
  // The help file defaults to ProgramDir + "help/lorvane.qch"; the
  // collection the window keeps its index and search data in, to a file in
  // the user's cache folder (it is rebuilt from the help file when missing).
  explicit QtHelpViewer(std::filesystem::path helpFile = DefaultHelpFile(), QString collectionFile = {});
  ~QtHelpViewer() override;
  QtHelpViewer(const QtHelpViewer&) = delete;
  QtHelpViewer& operator=(const QtHelpViewer&) = delete;

  static std::filesystem::path DefaultHelpFile();
  static QString DefaultCollectionFile();

  void ShowContext(int helpContext) override;
  void ShowContents() override;

  // The window once a topic has been shown (tests look into it).
  HelpWindow* Window() const;

 private:
  HelpWindow& EnsureWindow();

  std::filesystem::path helpFile_;
  QString collectionFile_;
  QPointer<HelpWindow> window_;
};

}  // namespace lrv
