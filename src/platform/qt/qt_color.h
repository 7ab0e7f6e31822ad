#pragma once
// The core's colour rules on Qt's colours.
#include <QColor>

namespace lrv {

// LightenColor of a Qt colour (alpha dropped).
QColor Lightened(const QColor& colour, int percent);

}  // namespace lrv
