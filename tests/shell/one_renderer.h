#pragma once
// For window tests that load many pages, each in a new window: the browser
// engine keeps one renderer process for the whole test binary instead of
// starting one per window. Call before the QApplication is made; keep the
// returned page until the tests have run.
#include <QByteArray>
#include <QSignalSpy>
#include <QUrl>
#include <QWebEnginePage>
#include <memory>

namespace lrv::testing {

inline void UseOneRenderer() {
  qputenv("QTWEBENGINE_CHROMIUM_FLAGS", qgetenv("QTWEBENGINE_CHROMIUM_FLAGS") + " --renderer-process-limit=1");
}

// A page that holds the renderer while the tests' windows come and go.
inline std::unique_ptr<QWebEnginePage> KeepRendererAlive() {
  auto page = std::make_unique<QWebEnginePage>();
  QSignalSpy loaded(page.get(), &QWebEnginePage::loadFinished);
  page->load(QUrl(QStringLiteral("about:blank")));
  [[maybe_unused]] const bool done = loaded.wait(20000);
  return page;
}

}  // namespace lrv::testing
