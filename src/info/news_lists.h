#pragma once
// The two lists of the what's-new window (UTF-8), one line per entry, the
// groups separated by one empty line: the features of this version and the
// hot keys.

#include <string>
#include <vector>

namespace lrv::info {

std::vector<std::string> NewInVersionLines();  // meNewInVersion, 78 lines
std::vector<std::string> HotKeyLines();         // meHotKeys, 60 lines

// Which list a what's-new window shows, and its caption.
enum class NewsList { Features, HotKeys };
std::string NewsCaption(NewsList list);
inline constexpr int kNewInVersionHelp = 17;

}  // namespace lrv::info
