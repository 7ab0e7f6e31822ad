/*
 * Unit tests for the editing helpers, each driven through a table of cases: the count column's
 * arithmetic, shortening text to a pixel width, note file names and the catalogue copy. Each case
 * builds its own catalogue, folder or archive from the shared editing support, so no test depends
 * on another's state. The note tests need a real temporary folder, because the note files are
 * looked up on disk.
 */
#include <gtest/gtest.h>

#include "editing/catalogue_clone.h"
#include "editing/count_column.h"
#include "base/fit_text.h"
#include "viewer/note_file.h"
#include "editing_core_support.h"

namespace lrv {
namespace {

using test::A;
using test::Find;

// ---------------------------------------------------------------- counts

TEST(CountColumn, ArithmeticIsWideAndWrittenBackClamped) {
  // Each case gives the count text, the delta, the value used when the text is not a number, and
  // the expected text.
  struct Case {
    std::string count;
    std::int64_t delta;
    std::int64_t whenNotNumber;
    std::string result;
  };
  // Traces: "$10" is hex 16, and 16+1 gives 17. "x" is not a number, so 1 is used, and 1-1 gives
  // 0. "99999999999" does not fit 32 bits, so 0+1 gives 1. 2147483647+2147483647 is added wide and
  // written back clamped to 2147483647.
  const Case cases[] = {
      {"7", 1, 0, "8"},
      {"7", -3, 3, "4"},
      {" 12", 1, 0, "13"},  // StrToInt takes leading blanks
      {"$10", 1, 0, "17"},  // and hex
      {"", 1, 0, "1"},
      {"x", -1, 1, "0"},
      {"99999999999", 1, 0, "1"},  // beyond 32 bits: not a number
      {"2147483647", 1, 0, "2147483647"},
      {"-2147483648", -1, 0, "-2147483648"},
      {"2147483647", 2147483647, 0, "2147483647"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.count);
    Catalogue c;
    CatalogueNode* n = test::Add(c, nullptr, {"C", k.count});
    ChangeCount(c, n, k.delta, k.whenNotNumber);
    EXPECT_EQ(n->Value(ColCount), k.result);
  }
}

// ---------------------------------------------------------------- FitTextToWidth

TEST(FitTextToWidth, DropsThreeCharactersAtATimeAndAddsDots) {
  // Ten pixels a character, multi-byte characters included.
  const TextMeasure measure = [](std::string_view utf8) {
    int n = 0;
    // Only bytes that are not UTF-8 continuation bytes (10xxxxxx) count. So "Перем" measures 50
    // pixels, not 100.
    for (char c : utf8) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 10 : 0;
    return n;
  };
  struct Case {
    std::string text;
    int width;
    std::string fitted;
  };
  // Trace for width 55: "ABCDEFGHIJ" measures 100, dropping three leaves 70, and dropping three
  // more leaves "ABCD" at 40, which fits and gets the dots. The cases show that only the text
  // before the dots is measured. Blank text comes back unchanged, and text still too wide with
  // fewer than three characters left comes back without dots.
  const Case cases[] = {
      {"", 10, ""},
      {"   ", 10, "   "},
      {"Short", 50, "Short"},
      {"ABCDEFGHIJ", 55, "ABCD..."},
      {"ABCDEFGHIJ", 95, "ABCDEFG..."},
      {"Перемещение", 60, "Перем..."},  // characters, not bytes
      {"ABCDE", 10, "AB"},               // still too wide, and no dots
      {"ABCD", 5, "A"},
  };
  for (const Case& k : cases) EXPECT_EQ(FitTextToWidth(k.text, k.width, measure), k.fitted) << k.text;
}

// ---------------------------------------------------------------- note files

TEST(ReplaceExtension, LooksOnlyAtTheLastComponent) {
  EXPECT_EQ(ReplaceExtension("a.b.html", "txt"), "a.b.txt");
  // Blanks around the name are trimmed before the extension is replaced.
  EXPECT_EQ(ReplaceExtension("  page.htm ", "txt"), "page.txt");
  // A backslash separates components, so the dot in "dir.v2" is no extension of "readme".
  EXPECT_EQ(ReplaceExtension("dir.v2\\readme", "txt"), "dir.v2\\readme");
  EXPECT_EQ(ReplaceExtension("readme", "txt"), "readme");
  EXPECT_EQ(ReplaceExtension("  ", "txt"), "  ");
  // A blank extension leaves the name as it was.
  EXPECT_EQ(ReplaceExtension("a.html", " "), "a.html");
}

TEST(NoteFileForAddress, AlwaysDirectlyInNotesDir) {
  test::TempFolder temp;
  // A dot in the folders above must not cut the path there.
  const Dirs dirs = Dirs::ForBaseDir(temp.path() / "lorvane-6.0" / "base");
  const auto notes = dirs.NotesDir();
  struct Case {
    std::string address;
    std::optional<std::string> note;
  };
  // Folders before either separator are dropped, ".." parts included, and a name without an
  // extension gets ".txt". An empty address, a trailing separator, or ".." or "." as the last part
  // gives no note.
  const Case cases[] = {
      {"graphics_tips.html", "graphics_tips.txt"},
      {"a.b.html", "a.b.txt"},
      {"C:\\Lorvane\\base\\page.html", "page.txt"},
      {"/srv/base/page.html", "page.txt"},
      {"sub\\..\\..\\evil.html", "evil.txt"},
      {"readme", "readme.txt"},
      {"C:\\base\\dir.v2\\readme", "readme.txt"},
      {"", std::nullopt},
      {"dir\\", std::nullopt},
      {"..", std::nullopt},
      {"x\\.", std::nullopt},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.address);
    const auto note = NoteFileForAddress(dirs, k.address);
    if (!k.note) {
      EXPECT_FALSE(note.has_value());
      continue;
    }
    ASSERT_TRUE(note.has_value());
    EXPECT_EQ(*note, notes / *k.note);
    // Every note found lies directly in NotesDir, never in a folder below or above it.
    EXPECT_EQ(note->parent_path(), notes);
  }
}

TEST(NoteFileForAddress, FindsANoteWhoseNameDiffersInCase) {
  test::EditingArchive a;
  a.WriteNote("Page.TXT");
  // The note is found on disk whatever the case of its name: "page.html" gives the existing
  // "Page.TXT", with its name as stored.
  EXPECT_EQ(NoteFileForArticle(a.dirs, "page.html"), std::optional(a.dirs.NotesDir() / "Page.TXT"));
}

// ---------------------------------------------------------------- clone

TEST(CloneCatalogue, CopiesNodesAndViewState) {
  // Besides the columns, the copy keeps expansion, image index, data, selection order, focus and
  // the sort marks.
  Catalogue c;
  test::FillSample(c);
  CatalogueNode* sql = Find(c, "SQL");
  c.SetExpanded(sql, true);
  c.SetImageIndex(sql, 3);
  c.SetData(sql, 77);
  c.Select(Find(c, "Индексы"));
  c.Select(Find(c, "Joins"));
  c.SetFocused(Find(c, "Joins"));
  c.SetSortMark(ColFileName, SortMark::Descending);

  const Catalogue copy = CloneCatalogue(c);
  EXPECT_EQ(test::Dump(copy), test::Dump(c));
  const CatalogueNode* copySql = Find(copy, "SQL");
  // A different pointer shows that the nodes are copied, not shared.
  ASSERT_NE(copySql, sql);
  EXPECT_TRUE(copySql->Expanded());
  EXPECT_EQ(copySql->ImageIndex(), 3);
  EXPECT_EQ(copySql->Data(), 77);
  EXPECT_EQ(Find(copy, "Joins")->Values(), Find(c, "Joins")->Values());
  EXPECT_EQ(test::Selected(copy), (std::vector<std::string>{"Индексы", "Joins"}));
  EXPECT_EQ(copy.Focused(), Find(copy, "Joins"));
  EXPECT_EQ(copy.GetSortMark(ColFileName), SortMark::Descending);
}

TEST(CloneCatalogue, CopiesADeepChainWithoutRecursion) {
  Catalogue c;
  CatalogueNode* parent = nullptr;
  // A single chain 200000 levels deep: each new node is the child of the one before.
  for (int i = 0; i < 200000; ++i) parent = c.AddChild(parent);
  const Catalogue copy = CloneCatalogue(c);
  int depth = 0;
  // The depth is walked down through Child(0), one level per node.
  for (const CatalogueNode* n = copy.Root(0); n != nullptr; n = n->Child(0)) ++depth;
  EXPECT_EQ(depth, 200000);
}

}  // namespace
}  // namespace lrv
