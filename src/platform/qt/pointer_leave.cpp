/*
 * Attaches an event-filter object, parented to the widget, that calls the given function on every
 * Leave event and lets the event go on to the widget.
 */
#include "platform/qt/pointer_leave.h"

#include <QEvent>
#include <QWidget>

namespace lrv {
namespace {

class LeaveWatcher : public QObject {
 public:
  // The widget is the watcher's parent, so Qt deletes the watcher together with the widget.
  LeaveWatcher(QWidget* widget, std::function<void()> act) : QObject(widget), act_(std::move(act)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Leave) act_();
    // The base filter does not consume the event, so the widget still receives Leave.
    return QObject::eventFilter(watched, event);
  }

 private:
  std::function<void()> act_;
};

}  // namespace

void WhenPointerLeaves(QWidget* widget, std::function<void()> act) {
  widget->installEventFilter(new LeaveWatcher(widget, std::move(act)));
}

}  // namespace lrv
