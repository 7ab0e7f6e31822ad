#pragma once
// Stand-ins for the providers the subsystems register with the shell: they
// record what the window asks of them and hand everything else to the real
// provider, which they put back when they go.
#include <string>
#include <string_view>
#include <vector>

#include "shell/window_shell.h"

namespace lrv::testing {

struct RecordingBrowser : ArticleBrowser {
  explicit RecordingBrowser(WindowShell& shell) : shell_(shell), real_(shell.GetArticleBrowser()) {
    shell.SetArticleBrowser(this);
  }
  ~RecordingBrowser() override { shell_.SetArticleBrowser(real_); }

  void GoToAddress(std::string_view address) override { addresses.emplace_back(address); }
  void OpenSelectedArticle() override { ++openedFromTree; }
  TempPage& TemporaryPage() override { return real_->TemporaryPage(); }
  QString AddressText() const override { return real_->AddressText(); }
  void SetAddressText(const QString& text) override { real_->SetAddressText(text); }
  void FocusAddressBox() override { real_->FocusAddressBox(); }
  void StartPage() override { real_->StartPage(); }

  std::vector<std::string> addresses;
  int openedFromTree = 0;

 private:
  WindowShell& shell_;
  ArticleBrowser* real_;
};

struct RecordingEditor : CatalogueEditor {
  explicit RecordingEditor(WindowShell& shell) : shell_(shell), real_(shell.GetCatalogueEditor()) {
    shell.SetCatalogueEditor(this);
  }
  ~RecordingEditor() override { shell_.SetCatalogueEditor(real_); }

  void RenameSelectedNode() override { ++renamed; }
  void AddArticleFromDrop(const std::string& articleFile) override { dropped.push_back(articleFile); }

  int renamed = 0;
  std::vector<std::string> dropped;

 private:
  WindowShell& shell_;
  CatalogueEditor* real_;
};

}  // namespace lrv::testing
