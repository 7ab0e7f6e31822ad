/*
 * Each function builds its dialog on the stack, prepares it and runs it modally with exec. The
 * window is destroyed when the call returns, so nothing of it carries over between commands.
 */
#include "info/ui/info_windows.h"

#include "info/ui/advices_window.h"
#include "info/ui/became_author_window.h"
#include "info/ui/new_in_version_window.h"

namespace lrv {

void ShowNewsWindow(info::NewsList list, HelpViewer& help, QWidget* parent) {
  TfmNewInVersion window(help, parent);
  window.ShowList(list);
  window.exec();
}

void ShowTipsWindow(const std::string& projectEmail, QWidget* parent) {
  TfmAdvices window(info::FillTips(projectEmail), {}, parent);
  window.exec();
}

void ShowContactWindow(info::ContactKind kind, Shell& shell, HelpViewer& help, const std::string& projectEmail,
                       QWidget* parent) {
  TfmBecameAuthor window(shell, help, projectEmail, parent);
  window.ShowContact(kind);
  window.exec();
}

}  // namespace lrv
