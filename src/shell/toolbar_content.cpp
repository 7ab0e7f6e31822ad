/*
 * Reads and writes toolbar contents in an INI file. Key "Bars" in section "Toolbars" lists the bar
 * names. Each bar has a "Toolbar.<name>" section with Items, plus Caption and Own=1 for user bars.
 * Reading starts from the design bars, replaces the items of design bars the file lists, and
 * appends user bars after them. Items are filtered by the `known` predicate, deduplicated and
 * tidied. Writing first erases every old and current bar section, so no stale entries are read
 * back.
 */
#include "shell/toolbar_content.h"

#include <algorithm>

#include "base/ini_file.h"
#include "base/text.h"

namespace lrv {
namespace {

constexpr const char* kBarsSection = "Toolbars";
constexpr const char* kBarList = "Bars";
constexpr std::size_t kMaxBarName = 64;

// For example, "tbUser1" gives the section "Toolbar.tbUser1".
std::string BarSection(std::string_view name) { return "Toolbar." + std::string(name); }

// Parts are trimmed and empty ones dropped: " a, ,b," gives ["a", "b"].
std::vector<std::string> SplitList(std::string_view list) {
  std::vector<std::string> parts;
  while (!list.empty()) {
    const std::size_t comma = list.find(',');
    const std::string_view part = text::Trim(list.substr(0, comma));
    if (!part.empty()) parts.emplace_back(part);
    if (comma == std::string_view::npos) break;
    list.remove_prefix(comma + 1);
  }
  return parts;
}

std::string JoinList(const std::vector<std::string>& parts) {
  std::string joined;
  for (const std::string& part : parts) {
    if (!joined.empty()) joined += ',';
    joined += part;
  }
  return joined;
}

// Names match without regard to case.
const BarContent* FindBar(const BarContents& bars, std::string_view name) {
  for (const BarContent& bar : bars)
    if (text::EqualsNoCase(bar.name, name)) return &bar;
  return nullptr;
}

// The stored items that can stand on a bar, each command once.
std::vector<std::string> ReadItems(const IniFile& ini, const std::string& section, const BarItemKnown& known) {
  BarContent bar;
  for (std::string& item : SplitList(ini.ReadString(section, "Items", "")))
    if (known(item) && !BarHolds(bar, item)) bar.items.push_back(std::move(item));
  return TidySeparators(std::move(bar.items));
}

}  // namespace

BarContents ReadBarContents(const IniFile& ini, const BarContents& design, const BarItemKnown& known) {
  BarContents bars = design;
  // Without a "Bars" value the design is returned unchanged. An empty value lists no bars, which
  // also leaves the design bars as they are.
  if (!ini.ValueExists(kBarsSection, kBarList)) return bars;
  BarContents own;
  for (const std::string& name : SplitList(ini.ReadString(kBarsSection, kBarList, ""))) {
    const std::string section = BarSection(name);
    // A name that is invalid, has no section, or repeats a user bar already read is skipped.
    if (!IsBarName(name) || !ini.SectionExists(section) || FindBar(own, name)) continue;
    const bool isOwn = ini.ReadInteger(section, "Own", 0) == 1;
    if (FindBar(design, name)) {
      auto it = std::find_if(bars.begin(), bars.end(), [&](const BarContent& b) { return text::EqualsNoCase(b.name, name); });
      // A design bar marked Own=1, or one with no Items value, keeps its design items.
      if (!isOwn && ini.ValueExists(section, "Items")) it->items = ReadItems(ini, section, known);
      continue;
    }
    const std::string caption(text::Trim(ini.ReadString(section, "Caption", "")));
    // A user bar needs Own=1 and a non-empty caption, or it is dropped.
    if (!isOwn || caption.empty()) continue;
    own.push_back({name, caption, true, ReadItems(ini, section, known)});
  }
  // User bars follow the design bars, in the order the file lists them.
  bars.insert(bars.end(), own.begin(), own.end());
  return bars;
}

void WriteBarContents(IniFile& ini, const BarContents& bars) {
  // A damaged file may hold a section twice; the copy left would be read back.
  auto erase = [&ini](const std::string& section) {
    while (ini.SectionExists(section)) ini.EraseSection(section);
  };
  for (const std::string& old : SplitList(ini.ReadString(kBarsSection, kBarList, "")))
    if (IsBarName(old)) erase(BarSection(old));
  // Sections of bars missing from the old list are erased as well, before being written again.
  for (const BarContent& bar : bars) erase(BarSection(bar.name));
  std::vector<std::string> names;
  for (const BarContent& bar : bars) {
    names.push_back(bar.name);
    const std::string section = BarSection(bar.name);
    // Design bars get only Items, so they are read back as design bars.
    if (bar.own) {
      ini.Write(section, "Caption", bar.caption);
      ini.WriteInteger(section, "Own", 1);
    }
    ini.Write(section, "Items", JoinList(bar.items));
  }
  ini.Write(kBarsSection, kBarList, JoinList(names));
}

std::string NewOwnBarName(const BarContents& bars) {
  // Takes the first free number: with tbUser1 and tbUser3 present, this returns tbUser2. Names are
  // compared without regard to case.
  for (int n = 1;; ++n) {
    std::string name = "tbUser" + text::IntToStr(n);
    if (!FindBar(bars, name)) return name;
  }
}

bool IsBarName(std::string_view name) {
  // Names are 1–64 characters of ASCII letters, digits and underscore, so they can always stand in
  // a section name.
  if (name.empty() || name.size() > kMaxBarName) return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
  });
}

std::vector<std::string> TidySeparators(std::vector<std::string> items) {
  std::vector<std::string> tidy;
  for (std::string& item : items) {
    const bool separator = item == kBarSeparator;
    // Separators at the start or right after another are dropped, and a trailing one is removed
    // below. ["|","a","|","|","b","|"] becomes ["a","|","b"].
    if (separator && (tidy.empty() || tidy.back() == kBarSeparator)) continue;
    tidy.push_back(std::move(item));
  }
  if (!tidy.empty() && tidy.back() == kBarSeparator) tidy.pop_back();
  return tidy;
}

bool BarHolds(const BarContent& bar, std::string_view item) {
  // Separators are never counted as held, so any number may stand on a bar.
  return item != kBarSeparator && std::find(bar.items.begin(), bar.items.end(), item) != bar.items.end();
}

}  // namespace lrv
