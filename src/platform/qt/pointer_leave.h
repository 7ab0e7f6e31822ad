#pragma once
// Work to do when the pointer leaves a widget.
#include <functional>

class QWidget;

namespace lrv {

// Runs `act` each time the pointer leaves `widget` (the watcher lives as
// long as the widget).
void WhenPointerLeaves(QWidget* widget, std::function<void()> act);

}  // namespace lrv
