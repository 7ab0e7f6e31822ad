// Toolbar lists of the layout file: whatever the file holds, the bars read
// are sound (valid names, design bars first, own bars with a caption, each
// command once, no stray separators, only known items), and writing them
// and reading again gives the same bars.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "base/ini_file.h"
#include "shell/toolbar_content.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

const lrv::BarContents kDesign = {{"tbNavigation", "", false, {"acBack", "|", "dxShowArticles"}},
                                  {"tbAddress", "", false, {}}};

bool Known(const std::string& item) {
  return item == "|" || item == "dxShowArticles" || (item.rfind("ac", 0) == 0 && item.size() < 12);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  lrv::IniFile ini = lrv::IniFile::Parse(bytes);
  const lrv::BarContents bars = lrv::ReadBarContents(ini, kDesign, Known);

  Check(bars.size() >= kDesign.size());
  for (std::size_t i = 0; i < bars.size(); ++i) {
    const lrv::BarContent& bar = bars[i];
    Check(lrv::IsBarName(bar.name));
    Check(i < kDesign.size() ? (bar.name == kDesign[i].name && !bar.own) : (bar.own && !bar.caption.empty()));
    Check(bar.items == lrv::TidySeparators(bar.items));
    for (std::size_t k = 0; k < bar.items.size(); ++k) {
      Check(Known(bar.items[k]));
      for (std::size_t j = 0; j < k; ++j) Check(bar.items[k] == "|" || bar.items[j] != bar.items[k]);
    }
  }

  lrv::WriteBarContents(ini, bars);
  const lrv::IniFile again = lrv::IniFile::Parse(ini.Serialize());
  Check(lrv::ReadBarContents(again, kDesign, Known) == bars);
  return 0;
}
