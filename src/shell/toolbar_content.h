#pragma once
// What each toolbar holds, by name: a command ("acTreeUndo"), a toolbar
// submenu ("dxShowArticles") or "|" for a separator. Bars the user made
// have names of their own ("tbUser1") and a caption. The lists live in the
// toolbar layout file beside the window's own state; a file without them
// (from an older version) means the design layout. Standard C++ only.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace lrv {

class IniFile;

inline constexpr char kBarSeparator[] = "|";

struct BarContent {
  std::string name;     // the bar's object name
  std::string caption;  // Windows-1251; only own bars store it
  bool own = false;     // made by the user: may be renamed and deleted
  std::vector<std::string> items;
  bool operator==(const BarContent&) const = default;
};
using BarContents = std::vector<BarContent>;

// Whether `item` may stand on a bar (the window knows its commands).
using BarItemKnown = std::function<bool(const std::string& item)>;

// The bars from the file merged over `design`: design bars in design order,
// with their stored items when the file has them, then the own bars in
// stored order. A damaged entry (a bad or repeated bar name, an own bar
// without a caption, an own bar named like a design bar) is skipped; so is
// an item `known` refuses and a command standing twice on one bar.
BarContents ReadBarContents(const IniFile& ini, const BarContents& design, const BarItemKnown& known);
// Replaces the bar sections of `ini` with `bars`; other sections stay.
void WriteBarContents(IniFile& ini, const BarContents& bars);

// A bar name nobody uses yet: "tbUser1", "tbUser2", ...
std::string NewOwnBarName(const BarContents& bars);
// Letters, digits and "_", at most 64 characters: safe as a section name.
bool IsBarName(std::string_view name);
// No separator at either end or doubled.
std::vector<std::string> TidySeparators(std::vector<std::string> items);
// Whether `item` already stands on the bar (separators never count).
bool BarHolds(const BarContent& bar, std::string_view item);

}  // namespace lrv
