#pragma once
// Captions, hints and shortcuts (UTF-8) of the help menu's commands and
// their relatives, for the window that makes the actions.

#include <string_view>
#include <vector>

namespace lrv::info {

struct InfoCommandText {
  std::string_view name;      // "acAdvices"
  std::string_view caption;   // "Полезные &советы"
  std::string_view hint;      // the status-bar text
  std::string_view shortcut;  // "F1", or empty
};

// In the order of the help menu, then acHowToBeAuthor (last item of the
// authors submenu) and acGetNews (first item of the service menu).
const std::vector<InfoCommandText>& InfoCommandTexts();
// The row of a command by name; nullptr when it is not one of these.
const InfoCommandText* FindInfoCommand(std::string_view name);

}  // namespace lrv::info
