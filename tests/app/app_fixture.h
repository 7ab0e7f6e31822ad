#pragma once
// A main window on fake platform services and a temporary archive folder.
#include <QtTest>
#include <filesystem>
#include <memory>

#include "../shell/fake_services.h"

namespace lrv::testing {

struct AppFixture : FakeServices {
  // The bundled sample archive as a fresh installation.
  void CopySampleArchive() {
    std::filesystem::copy(std::filesystem::path(LRV_SOURCE_DIR) / "sample" / "base", Base(),
                          std::filesystem::copy_options::recursive);
  }
  // The sample archive after its first run, which imports "menu.list",
  // saves "tree.info" and closes.
  void ImportSampleArchive();
};

}  // namespace lrv::testing

#include "app/main_window.h"
#include "window_parts.h"

inline void lrv::testing::AppFixture::ImportSampleArchive() {
  CopySampleArchive();
  // As the program's first start runs: shown, it closes itself at once and
  // saves what a shown window has (the left panel's width among them).
  TfmLrvMain importing(*services, {});
  importing.show();
  [[maybe_unused]] const bool closed = QTest::qWaitFor([&] { return !importing.isVisible(); }, 5000);
}

namespace lrv::testing {

// The main window over the imported sample archive, shown, with the
// messages of its start cleared. Every subsystem's commands are installed.
struct SampleWindow {
  AppFixture f;
  std::unique_ptr<TfmLrvMain> window;

  SampleWindow() {
    f.ImportSampleArchive();
    window = std::make_unique<TfmLrvMain>(*f.services, QStringList{});
    window->show();
    [[maybe_unused]] const bool exposed = QTest::qWaitForWindowExposed(window.get());
    f.prompter.Clear();
  }
  TfmLrvMain& w() { return *window; }
  Catalogue& c() { return window->catalogue(); }
};

}  // namespace lrv::testing
