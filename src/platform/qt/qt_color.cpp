/*
 * Converts a QColor's red, green and blue into the core's Rgb, applies LightenColor, and builds a
 * new opaque QColor from the result.
 */
#include "platform/qt/qt_color.h"

#include <cstdint>

#include "base/color.h"

namespace lrv {

QColor Lightened(const QColor& colour, int percent) {
  const Rgb rgb = LightenColor(Rgb{static_cast<std::uint8_t>(colour.red()), static_cast<std::uint8_t>(colour.green()),
                                   static_cast<std::uint8_t>(colour.blue())},
                               percent);
  return QColor(rgb.r, rgb.g, rgb.b);
}

}  // namespace lrv
