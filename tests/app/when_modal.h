#pragma once
// Runs a check on a window that a command opens modally.
#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

namespace lrv::testing {

// Runs `act` on the first modal window of type T once it shows, then closes
// it if `act` left it open (a failed check returns early). Gives up after
// 5 s (the caller's checks then fail).
template <class T>
void WhenModal(std::function<void(T&)> act) {
  auto* poll = new QTimer;
  auto tries = std::make_shared<int>(0);
  poll->setInterval(10);
  QObject::connect(poll, &QTimer::timeout, [poll, tries, act] {
    auto* window = qobject_cast<T*>(QApplication::activeModalWidget());
    if (window == nullptr && ++*tries < 500) return;
    poll->stop();
    poll->deleteLater();
    if (window == nullptr) {
      qWarning("the window did not open");
      if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
      return;
    }
    QPointer<QWidget> guard(window);
    act(*window);
    if (guard && guard->isVisible()) guard->close();
  });
  poll->start();
}

}  // namespace lrv::testing
