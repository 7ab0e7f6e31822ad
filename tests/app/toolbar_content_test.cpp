// What each toolbar holds, as the layout file keeps it.
#include <gtest/gtest.h>

#include "base/ini_file.h"
#include "base/text.h"
#include "shell/toolbar_content.h"

namespace lrv {
namespace {

using Items = std::vector<std::string>;

// The design bars given to every read: a navigation bar with two commands, a separator and a
// submenu, and an address bar with no items. The fields are name, caption, own flag and items, in
// that order.
const BarContents kDesign = {{"tbNavigation", "", false, {"acBack", "acForward", "|", "dxShowArticles"}},
                             {"tbAddress", "", false, {}}};

// Known is the item filter passed to ReadBarContents: a separator, any name with the "ac" prefix,
// or dxShowArticles. So "edCaption" and "zz" are rejected, while "acX" passes.
bool Known(const std::string& item) { return item == "|" || item.rfind("ac", 0) == 0 || item == "dxShowArticles"; }

// Read parses the text and reads it against kDesign with the same filter.
BarContents Read(const std::string& file) { return ReadBarContents(IniFile::Parse(file), kDesign, Known); }

TEST(ToolbarContent, RoundTripsDesignAndOwnBarsThroughTheFileBesideOtherValues) {
  BarContents bars = kDesign;
  bars[0].items = {"acTreeUndo", "|", "acBack"};
  bars.push_back({"tbUser1", text::Ansi("Мои кнопки"), true, {"acTreeRedo", "dxShowArticles"}});
  bars.push_back({"tbUser2", text::Ansi("Пустая"), true, {}});
  // The Layout section stands for the other contents of the same file, which writing the bars must
  // leave as they are.
  IniFile ini = IniFile::Parse("[Layout]\r\nState=AAAA\r\nStyle=1\r\n");
  WriteBarContents(ini, bars);
  const IniFile again = IniFile::Parse(ini.Serialize());
  EXPECT_EQ(ReadBarContents(again, kDesign, Known), bars);
  EXPECT_EQ(again.ReadString("Layout", "State", ""), "AAAA");

  // Writing fewer bars leaves no trace of the removed ones.
  bars.pop_back();
  // Writing again into the same IniFile with one bar fewer must delete the removed bar's section,
  // not just leave it unlisted.
  WriteBarContents(ini, bars);
  EXPECT_FALSE(ini.SectionExists("Toolbar.tbUser2"));
  EXPECT_EQ(ReadBarContents(ini, kDesign, Known), bars);
}

// The two sections differ only in case. The items come from the first one, and the Own mark on the
// design bar is ignored; writing and re-reading then give the same result.
TEST(ToolbarContent, ASectionWrittenTwiceIsReadTheSameAfterSaving) {
  IniFile ini = IniFile::Parse(
      "[Toolbars]\r\nBars=tbNavigation\r\n[Toolbar.tbNavigation]\r\nItems=acStop\r\n"
      "[toolbar.TBNAVIGATION]\r\nOwn=1\r\nCaption=A\r\nItems=acHelp\r\n");
  const BarContents bars = ReadBarContents(ini, kDesign, Known);
  EXPECT_EQ(bars[0].items, Items{"acStop"});
  WriteBarContents(ini, bars);
  EXPECT_EQ(ReadBarContents(IniFile::Parse(ini.Serialize()), kDesign, Known), bars);
}

// Neither a file without a Toolbars section nor an empty file changes the design bars.
TEST(ToolbarContent, AFileWithoutBarListsKeepsTheDesign) {
  EXPECT_EQ(Read("[Layout]\r\nState=AAAA\r\nStyle=2\r\n"), kDesign);
  EXPECT_EQ(Read(""), kDesign);
  // A design bar the file does not mention keeps its design items.
  EXPECT_EQ(Read("[Toolbars]\r\nBars=tbAddress\r\n"), kDesign);
}

// One damaged-file case: a label for SCOPED_TRACE, the file text, the expected navigation items
// and the names of the own bars expected after the two design bars.
struct DamagedCase {
  const char* what;
  std::string file;
  Items navigation;           // what the navigation bar then holds
  std::vector<std::string> own;  // the own bars read, by name
};

TEST(ToolbarContent, DamagedEntriesAreSkippedAndTheRestRead) {
  const Items design = kDesign[0].items;
  // The bytes come from a char array so that the embedded zero byte survives; the std::string
  // built from it takes sizeof minus one bytes, dropping only the terminator.
  static const char kBinary[] = "[Toolbars]\r\nBars=tbNavigation,\xff\x01\r\n[Toolbar.tbNavigation]\r\nItems=acBack,\xff\0,acStop\r\n";
  const std::string own1 = "[Toolbar.tbUser1]\r\nOwn=1\r\nCaption=A\r\nItems=acX\r\n";
  // An item list that is present but empty empties the bar, while a section with no Items key
  // keeps the design items. Unknown items, repeated commands and stray separators are dropped, and
  // bars that fail any rule are skipped entirely.
  const std::vector<DamagedCase> cases = {
      {"unknown items", "[Toolbars]\r\nBars=tbNavigation\r\n[Toolbar.tbNavigation]\r\nItems=acBack,edCaption,zz,acStop\r\n",
       {"acBack", "acStop"}, {}},
      {"a command twice", "[Toolbars]\r\nBars=tbNavigation\r\n[Toolbar.tbNavigation]\r\nItems=acBack,|,acBack,acStop\r\n",
       {"acBack", "|", "acStop"}, {}},
      {"separators at the ends and doubled",
       "[Toolbars]\r\nBars=tbNavigation\r\n[Toolbar.tbNavigation]\r\nItems=|,acBack,|,,|, zz ,|,acStop,|\r\n",
       {"acBack", "|", "acStop"}, {}},
      {"an empty list empties the bar", "[Toolbars]\r\nBars=tbNavigation\r\n[Toolbar.tbNavigation]\r\nItems=\r\n", {}, {}},
      {"no item list keeps the design", "[Toolbars]\r\nBars=tbNavigation\r\n[Toolbar.tbNavigation]\r\nX=1\r\n", design, {}},
      {"a bar name that is no name", "[Toolbars]\r\nBars=tb User,tb/x,tbUser1\r\n[Toolbar.tb User]\r\nOwn=1\r\nCaption=A\r\n" + own1,
       design, {"tbUser1"}},
      {"an own bar without caption", "[Toolbars]\r\nBars=tbUser1,tbUser2\r\n" + own1 +
                                         "[Toolbar.tbUser2]\r\nOwn=1\r\nCaption=  \r\nItems=acX\r\n",
       design, {"tbUser1"}},
      {"a bar listed without its section", "[Toolbars]\r\nBars=tbUser9,tbUser1\r\n" + own1, design, {"tbUser1"}},
      {"a bar listed twice", "[Toolbars]\r\nBars=tbUser1,TBUSER1\r\n" + own1, design, {"tbUser1"}},
      {"an unmarked bar the program does not have", "[Toolbars]\r\nBars=tbOld\r\n[Toolbar.tbOld]\r\nCaption=A\r\nItems=acX\r\n",
       design, {}},
      {"a design bar claimed as own", "[Toolbars]\r\nBars=tbNavigation\r\n[Toolbar.tbNavigation]\r\nOwn=1\r\nCaption=A\r\nItems=acX\r\n",
       design, {}},
      {"bytes that are no text", std::string(kBinary, sizeof kBinary - 1),
       {"acBack", "acStop"}, {}},
  };
  // For each case, bar 0 must be the navigation bar and bar 1 exactly the design address bar;
  // every later bar must be an own bar, and their names are compared in order.
  for (const DamagedCase& c : cases) {
    SCOPED_TRACE(c.what);
    const BarContents bars = Read(c.file);
    ASSERT_GE(bars.size(), 2u);
    EXPECT_EQ(bars[0].name, "tbNavigation");
    EXPECT_EQ(bars[0].items, c.navigation);
    EXPECT_EQ(bars[1], kDesign[1]);
    std::vector<std::string> own;
    for (std::size_t i = 2; i < bars.size(); ++i) {
      EXPECT_TRUE(bars[i].own);
      own.push_back(bars[i].name);
    }
    EXPECT_EQ(own, c.own);
  }
}

TEST(ToolbarContent, NamesAndSeparators) {
  // With no own bars the first free name is tbUser1.
  EXPECT_EQ(NewOwnBarName(kDesign), "tbUser1");
  BarContents bars = kDesign;
  bars.push_back({"tbUser1", "A", true, {}});
  bars.push_back({"TBUSER2", "B", true, {}});
  // Existing names are compared without case, so with tbUser1 and TBUSER2 present the next name is
  // tbUser3.
  EXPECT_EQ(NewOwnBarName(bars), "tbUser3");
  for (const char* good : {"tbUser1", "a", "A_9"}) EXPECT_TRUE(IsBarName(good)) << good;
  // Rejected names include empty, a space, a dot, a closing bracket, 65 characters and non-ASCII
  // letters; single letters and names with digits and underscores pass.
  for (std::string bad : {std::string(), std::string("tb User"), std::string("tb.x"), std::string("tb]"),
                          std::string(65, 'a'), text::Ansi("тб")})
    EXPECT_FALSE(IsBarName(bad)) << bad;
  // TidySeparators drops separators at both ends and merges doubled ones, so a list holding only
  // one separator becomes empty.
  EXPECT_EQ(TidySeparators({"|", "|", "a", "|", "|", "b", "|"}), (Items{"a", "|", "b"}));
  EXPECT_EQ(TidySeparators({"|"}), Items{});
  EXPECT_TRUE(BarHolds(kDesign[0], "acBack"));
  // BarHolds does not count a separator as something the bar holds.
  EXPECT_FALSE(BarHolds(kDesign[0], "|"));
}

}  // namespace
}  // namespace lrv
