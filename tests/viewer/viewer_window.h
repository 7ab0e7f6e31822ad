#pragma once
// The test shell with the viewer installed, for the window tests of the
// viewer.
#include <QWebEngineView>
#include <QtTest>
#include <algorithm>
#include <memory>

#include "../app/window_parts.h"
#include "base/paths.h"
#include "catalogue/ui/catalogue_tree.h"
#include "platform/qt/qt_text.h"
#include "shell/command_ids.h"
#include "shell/command_list.h"
#include "test_shell.h"
#include "viewer/ui/browser_host.h"
#include "viewer/ui/viewer_commands.h"

namespace lrv::testing {

inline constexpr int kLoadTimeout = 20000;

// The edit menu's note submenu, which the note panel prepares when it opens.
inline TestShellSetup ViewerShell() {
  return {{&InstallViewerCommands},
          {{QStringLiteral("&Правка"), "miEdit",
            {Sub(QStringLiteral("Примечание"), "dxNote",
                 {Cmd(cmd::acNoteAdd), Cmd(cmd::acNoteDelete), Sep(), Cmd(cmd::acNoteSave), Cmd(cmd::acNoteLoad)})}}},
          {}};
}

struct ViewerWindow : ShellFixture {
  explicit ViewerWindow(TestShellSetup setup = ViewerShell()) : ShellFixture(std::move(setup)) {}
  viewer::BrowserHost& host() { return *viewer::BrowserHostOf(*shell); }
  const viewer::BrowserHistory& history() { return host().Viewer().History(); }

  // The articles whose files exist, in tree order.
  std::vector<CatalogueNode*> ArticlesWithFiles() {
    std::vector<CatalogueNode*> found;
    for (CatalogueNode* category : c().Roots())
      for (CatalogueNode* sub : category->Children())
        for (CatalogueNode* article : sub->Children())
          if (std::filesystem::is_regular_file(StoredNameToPath(f.services->dirs.baseDir, article->Value(ColFileName))))
            found.push_back(article);
    return found;
  }
  std::string AddressOf(const CatalogueNode* article) {
    return PathToAnsi(StoredNameToPath(f.services->dirs.baseDir, article->Value(ColFileName)));
  }
  // Enter in the tree on the article, as the user opens it.
  void OpenFromTree(CatalogueNode* article) {
    c().SelectOnly(article);
    c().SetFocused(article);
    tlMain(w())->setFocus();
    QTest::keyClick(tlMain(w()), Qt::Key_Return);
  }
  QString TitleFor(const CatalogueNode* article) {
    return QStringLiteral("Lorvane 6 Pro - ") + FromAnsi(article->Title());
  }
  // Waits for the deferred start on the blank page.
  bool WaitForBlankStart() {
    return QTest::qWaitFor([this] { return history().LastCompletedAddress() == "about:blank"; }, kLoadTimeout);
  }
};

}  // namespace lrv::testing
