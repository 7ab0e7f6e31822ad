/*
 * Builds the editable look or the greyed-out look of a field from the three system colours.
 */
#include "base/field_look.h"

namespace lrv {

FieldLook ShowFieldActive(bool active, const SystemColours& colours) {
  if (active) return {colours.window, colours.windowText, false, true};
  return {LightenColor(colours.buttonFace, 60), LightenColor(colours.windowText, 60), true, false};
}

}  // namespace lrv
