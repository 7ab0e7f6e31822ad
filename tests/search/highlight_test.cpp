// Marking found words in page lines: which occurrences are wrapped, which
// lines are left alone, and the one-pass form against the plain rule.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "base/text.h"
#include "search/highlight.h"
#include "search/tag_table.h"
#include "highlight_reference.h"

namespace lrv {
namespace {

using text::Ansi;

// Short markup so expected lines stay readable.
std::string Mark(std::string_view line, std::string_view word) { return HighlightLine(line, word, "[", "]"); }

// One row of a table test: a label for the trace, the input line, the word and the expected
// output. The MarkupScan table passes "" as the word and does not use it.
struct LineCase {
  const char* what;
  const char* line;
  const char* word;
  const char* expected;
};

// Expected lines use "[" and "]" from Mark. Take "src=abab" with "ab": the first "ab" ends the
// piece "src=ab", which holds "src", so it is kept. The next piece starts after it, holds no link
// piece, and is wrapped.
TEST(HighlightLine, WrapsPlainOccurrencesAndKeepsLinkTargets) {
  const LineCase cases[] = {
      {"link target kept, link text wrapped", "see <a href='forms.html'>forms</a> here", "forms",
       "see <a href='forms.html'>[forms]</a> here"},
      {"image path and alternative text kept", "<img src='img/forms.gif' alt='forms'>", "forms",
       "<img src='img/forms.gif' alt='forms'>"},
      {"attribute values are kept", "<p title='forms' class=forms>forms", "forms",
       "<p title='forms' class=forms>[forms]"},
      {"a link's title kept, its text wrapped", "<a href=x title=\"TCP forms\">forms</a>", "forms",
       "<a href=x title=\"TCP forms\">[forms]</a>"},
      {"a quoted \">\" does not end the tag", "<a title=\"a > forms\">forms", "forms",
       "<a title=\"a > forms\">[forms]"},
      {"comments are kept", "<!-- forms > x --> forms", "forms", "<!-- forms > x --> [forms]"},
      {"a \"<\" before a space is text", "a < forms > b", "forms", "a < [forms] > b"},
      {"an occurrence that opens a tag is kept", "x<br>", "x<b", "x<br>"},
      {"mail address kept", "write: mailto:forms@example.org", "forms", "write: mailto:forms@example.org"},
      {"frame target kept", "<a target=forms>", "forms", "<a target=forms>"},
      {"link pieces in any case", "<A HREF=forms.html TARGET=main>", "forms", "<A HREF=forms.html TARGET=main>"},
      {"a path from the root is kept", "see /docs/forms.html", "forms", "see /docs/forms.html"},
      {"a relative path is wrapped", "see docs/forms.html", "forms", "see docs/[forms].html"},
      {"any letter case, written form kept", "Forms and FORMS", "forms", "[Forms] and [FORMS]"},
      {"occurrences inside words too", "formsforms", "forms", "[forms][forms]"},
      {"non-overlapping from the left", "aaaa", "aa", "[aa][aa]"},
      {"the piece ends at the occurrence", "forms.src", "forms", "[forms].src"},
      {"after a kept occurrence the piece starts anew", "src=abab", "ab", "src=ab[ab]"},
      {"a new piece may start with a slash", "src=ab/ab", "ab", "src=ab/ab"},
      {"a space ends the path", "/ab ab", "ab", "/ab [ab]"},
      {"the next piece after a kept one", "xhref=a a", "a", "xhref=a [a]"},
      {"a wrapped occurrence hides the link it was part of", "hre-href=\"hre\"", "hre",
       "[hre]-[hre]f=\"[hre]\""},
      {"a wrapped occurrence is not a slash", "xab/ab", "ab", "x[ab]/[ab]"},
      {"a phrase is judged by its last word", "href=my forms", "my forms", "href=[my forms]"},
      {"a phrase ending in a space", "src x", "src ", "[src ]x"},
      {"nothing found", "nothing here", "forms", "nothing here"},
      {"empty word", "forms", "", "forms"},
      {"empty line", "", "forms", ""},
  };
  // SCOPED_TRACE names the failing row.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Mark(c.line, c.word), c.expected);
  }
}

TEST(HighlightLine, UsesTheHighlightMarkupByDefault) {
  EXPECT_EQ(HighlightLine("a forms b", "forms"),
            "a <span style=\"background-color: Yellow\"><font color=maroon>forms</font></span> b");
  // The lengths follow the literal above. The span tag is 39 bytes and the font tag 19, 58 in all;
  // "</font></span>" is 7 + 7 = 14.
  EXPECT_EQ(kHighlightStart.size(), 58u);
  EXPECT_EQ(kHighlightEnd.size(), 14u);
}

// Upper- and lower-case Cyrillic forms fold together, while "href=форма" is kept as part of a link
// piece. The Ё pair is checked on its own line.
TEST(HighlightLine, FoldsCyrillicCase) {
  EXPECT_EQ(Mark(Ansi("Форма и ФОРМА, href=форма"), Ansi("форма")),
            Ansi("[Форма] и [ФОРМА], href=форма"));
  EXPECT_EQ(Mark(Ansi("Ёлка ёлка"), Ansi("ёлка")), Ansi("[Ёлка] [ёлка]"));
}

// reference::Accepts refuses lines and words holding the placeholder, so the one-pass form is
// checked here directly. To it the dagger is an ordinary byte.
TEST(HighlightLine, LinesAndWordsWithTheDaggerAreSafe) {
  const std::string dagger = "\x86";
  EXPECT_EQ(Mark(dagger + " forms " + dagger, "forms"), dagger + " [forms] " + dagger);
  EXPECT_EQ(Mark("a" + dagger + "b" + dagger, dagger), "a[" + dagger + "]b[" + dagger + "]");
  EXPECT_EQ(Mark("forms" + dagger + "forms" + dagger, "forms" + dagger),
            "[forms" + dagger + "][forms" + dagger + "]");
  // Matching goes from the left without overlap: of three daggers, the first two form the match
  // and the third is left as it is.
  EXPECT_EQ(Mark(dagger + dagger + dagger, dagger + dagger), "[" + dagger + dagger + "]" + dagger);
}

// Random lines built from the pieces the rule reacts to.
class LineMaker {
 public:
  // The fixed seed gives the same words and lines on every run.
  explicit LineMaker(unsigned seed) : rng_(seed) {}

  // The words are built from bits of the link keywords, spaces and slashes, so both kept and
  // wrapped occurrences come up.
  std::string Word() {
    static const char* const words[] = {"forms", "ab", "a", "a a", "/a", "rc", "hr", "ref", "s", "to",
                                        "o:", "t:", "a/", " a", "a ", "href", "Src", "AB", "\xD4\xEE",
                                        "e", "get", "ta", "b b"};
    return words[Pick(std::size(words))];
  }

  // Builds from 0 to 23 pieces, so the empty line occurs too. About one piece in four is the word
  // itself, and half of those are upper-cased to exercise case folding.
  std::string Line(const std::string& word) {
    static const char* const pieces[] = {"href", "HREF", "src", "to:", "Target", "/", " ", "  ", "=", "'",
                                         "\"", "<a ", ">", "a", "b", "x", "r", "h", "t", ":", "\xD4",
                                         "\xF4", "\xEE", "mailto:", "hre", "ta", "rget", "sr", "c"};
    std::string line;
    const std::size_t count = Pick(24);
    for (std::size_t i = 0; i < count; ++i) {
      if (Pick(4) == 0) {
        std::string w = word;
        if (Pick(2) == 0) w = text::Upper(w);
        line += w;
      } else {
        line += pieces[Pick(std::size(pieces))];
      }
    }
    return line;
  }

 private:
  // Uniform over 0 to n - 1.
  std::size_t Pick(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng_); }
  std::mt19937 rng_;
};

// Every occurrence wrapped, none kept.
std::string WrapAll(std::string_view line, std::string_view word) {
  // Occurrences are found in the lower-cased copies, but the bytes are taken from the original, so
  // the written case stays. For "aXa" and "a" the result is "<<a>>X<<a>>".
  const std::string low = text::Lower(line), lowWord = text::Lower(word);
  std::string out;
  std::size_t from = 0;
  for (std::size_t at = low.find(lowWord); at != std::string::npos; at = low.find(lowWord, from)) {
    out.append(line.substr(from, at - from)).append("<<").append(line.substr(at, word.size())).append(">>");
    from = at + word.size();
  }
  return out.append(line.substr(from));
}

// Compares 40,000 random lines with the reference rule, once with "<<"/">>" and once with the real
// highlight markup.
TEST(HighlightLine, AgreesWithThePlainRuleOnManyLines) {
  LineMaker maker(20240611);
  int untouched = 0, allWrapped = 0, mixed = 0;
  for (int i = 0; i < 40000; ++i) {
    const std::string word = maker.Word();
    const std::string line = maker.Line(word);
    // The generator's pieces never hold the placeholder, so the reference must accept every line.
    ASSERT_TRUE(reference::Accepts(line, word));
    const std::string expected = reference::HighlightLine(line, word, "<<", ">>");
    ASSERT_EQ(HighlightLine(line, word, "<<", ">>"), expected) << "line: " << line << "\nword: " << word;
    ASSERT_EQ(HighlightLine(line, word), reference::HighlightLine(line, word, kHighlightStart, kHighlightEnd));
    // Sorts each expected result: unchanged, every occurrence wrapped, or some occurrences kept
    // and some wrapped.
    if (expected == line) ++untouched;
    else if (expected == WrapAll(line, word)) ++allWrapped;
    else ++mixed;
  }
  // The generator must reach every outcome, or the comparison proves little.
  EXPECT_GT(untouched, 1000);
  EXPECT_GT(allWrapped, 1000);
  EXPECT_GT(mixed, 1000);
}

// HighlightInBuffer ------------------------------------------------------

std::vector<std::string> Highlighted(std::vector<std::string> lines, std::string_view word,
                                     bool caseSensitive = false, bool wholeWord = false) {
  // Changes the lines in place; the helper works on its own copy and returns it.
  HighlightInBuffer(lines, word, caseSensitive, wholeWord);
  return lines;
}

// Tag, attribute and event names stay unmarked in plain text and in any case, both inside a
// sentence and alone on a line.
TEST(HighlightInBuffer, NeverMarksTagAttributeOrEventNames) {
  for (const char* word : {"color", "title", "text", "name", "value", "data", "onclick", "table", "b", "Color",
                           "ONCLICK", "TABLE"}) {
    SCOPED_TRACE(word);
    const std::vector<std::string> lines = {std::string("the ") + word + " here", word};
    EXPECT_EQ(Highlighted(lines, word), lines);
  }
}

TEST(HighlightInBuffer, LeavesProtectedLinesAlone) {
  // Each protected marker is tried as written, upper-cased and lower-cased. A line holding it
  // keeps even the plain "forms" around it.
  for (const std::string& marker : ProtectedLineMarkers()) {
    SCOPED_TRACE(text::Cp1251ToUtf8(marker));
    for (const std::string& written : {marker, text::Upper(marker), text::Lower(marker)}) {
      const std::string line = "forms " + written + " forms";
      EXPECT_EQ(Highlighted({line}, "forms"), std::vector<std::string>{line});
    }
  }
  // The head and table lines of a page, and the plain line between them.
  const std::vector<std::string> page = {"<TITLE>forms</TITLE>", "<table class=forms>", "forms text",
                                         "<Meta name=forms>", "</table> forms"};
  // Only the plain third line is processed; the other four lines are expected back unchanged.
  const std::vector<std::string> expected = {page[0], page[1], HighlightLine(page[2], "forms"), page[3], page[4]};
  EXPECT_EQ(Highlighted(page, "forms"), expected);
}

TEST(HighlightInBuffer, ProtectsTheArchiveFrame) {
  const auto markers = ProtectedLineMarkers();
  // There are 24 markers. The six from index 18 are frame lines: "<!-- {" (6 bytes), some other 56
  // bytes and "} -->" (5 bytes) make 67.
  ASSERT_EQ(markers.size(), 24u);
  EXPECT_EQ(markers[17], Ansi("<br> Автор проекта: <a href=\"mailto:support@lorvane.example.org\""));
  EXPECT_EQ(markers[18], "<!-- {" + std::string(56, '*') + "} -->");
  for (std::size_t i = 18; i < 24; ++i) {
    EXPECT_EQ(markers[i].size(), 67u);
    EXPECT_TRUE(markers[i].starts_with("<!-- {") && markers[i].ends_with("} -->"));
  }
  // A banner line with its word highlighted would no longer be the banner.
  const std::string banner = markers[19];
  EXPECT_EQ(Highlighted({banner}, "Lorvane"), std::vector<std::string>{banner});
  EXPECT_EQ(Highlighted({"Lorvane 6 Pro"}, "Lorvane"), std::vector<std::string>{HighlightLine("Lorvane 6 Pro", "Lorvane")});
}

// Whole-word matching looks only at the first occurrence, so "metaforms forms" is not processed
// although its second "forms" stands alone. With case sensitivity, the occurrence checked is the
// first exact-case one, here the one inside "xforms".
TEST(HighlightInBuffer, OptionsDecideOnlyWhetherALineIsProcessed) {
  struct Case {
    const char* what;
    const char* line;
    const char* word;
    bool caseSensitive, wholeWord, processed;
  } const cases[] = {
      {"found", "metaforms forms", "forms", false, false, true},
      {"first occurrence inside a word", "metaforms forms", "forms", false, true, false},
      {"first occurrence alone", "forms metaforms", "forms", false, true, true},
      {"case matches somewhere", "FORMS forms", "forms", true, false, true},
      {"case matches nowhere", "FORMS Forms", "forms", true, false, false},
      {"case-sensitive whole word judged on the exact-case occurrence", "Forms xforms", "forms", true, true,
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<std::string> lines = {c.line};
    // A processed line must match plain HighlightLine output, which wraps occurrences in any case
    // whatever the options were.
    const std::vector<std::string> expected = {c.processed ? HighlightLine(c.line, c.word) : c.line};
    EXPECT_EQ(Highlighted(lines, c.word, c.caseSensitive, c.wholeWord), expected);
  }
  // Once a line is processed, every occurrence in any case is wrapped.
  EXPECT_EQ(HighlightLine("metaforms FORMS", "forms"),
            "meta" + std::string(kHighlightStart) + "forms" + std::string(kHighlightEnd) + " " +
                std::string(kHighlightStart) + "FORMS" + std::string(kHighlightEnd));
}

// kHighlightStart holds "Yellow" and "maroon". The second call meets its word inside the first
// call's markup and leaves it there, wrapping only the text "yellow". The third call finds
// "maroon" only in markup and changes nothing.
TEST(HighlightInBuffer, ASecondWordIsNeverMarkedInsideTheFirstWordsMarkup) {
  std::vector<std::string> lines = {"forms yellow"};
  HighlightInBuffer(lines, "forms", false, false);
  HighlightInBuffer(lines, "yellow", false, false);
  HighlightInBuffer(lines, "maroon", false, false);
  const std::string s(kHighlightStart), e(kHighlightEnd);
  EXPECT_EQ(lines[0], s + "forms" + e + " " + s + "yellow" + e);
}

// A tag or comment that spans lines keeps its inside unmarked on every
// line, protected and unprocessed lines included.
TEST(HighlightInBuffer, FollowsMarkupAcrossLines) {
  struct Case {
    const char* what;
    std::vector<std::string> lines;
    std::vector<std::string> expected;
  } const cases[] = {
      {"an image tag over three lines",
       {"<img src=x.gif", "  alt=\"forms of TCP\"", "  width=10>forms"},
       {"<img src=x.gif", "  alt=\"forms of TCP\"", "  width=10>[forms]"}},
      {"a quoted value over two lines", {"<a title=\"forms", "forms\">forms</a>"},
       {"<a title=\"forms", "forms\">[forms]</a>"}},
      {"a comment over lines, one of them protected",
       {"<!-- forms", "<table> forms", "forms -->forms"}, {"<!-- forms", "<table> forms", "forms -->[forms]"}},
      {"a tag closed on a protected line", {"<p class=", "</table> x>", "forms"},
       {"<p class=", "</table> x>", "[forms]"}},
      {"a lone \"<\" at a line end is text", {"a <", "forms"}, {"a <", "[forms]"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> expected;
    for (const std::string& line : c.expected) {
      std::string e = line;
      // "[forms]" is 7 bytes. The search restarts from the front each time and stops, because the
      // real markup holds no "[forms]".
      for (std::size_t at = e.find("[forms]"); at != std::string::npos; at = e.find("[forms]"))
        e.replace(at, 7, std::string(kHighlightStart) + "forms" + std::string(kHighlightEnd));
      expected.push_back(e);
    }
    // A single HighlightInBuffer call covers all the lines, so the markup state passes from one
    // line to the next.
    EXPECT_EQ(Highlighted(c.lines, "forms"), expected);
  }
}

// MarkupScan -------------------------------------------------------------

// The line with every markup byte shown as "#".
std::string MarkupPicture(MarkupScan& scan, std::string_view line) {
  // Marks each markup byte with "#", so "a<b>c" gives "a###c".
  std::vector<bool> inMarkup;
  scan.Scan(line, &inMarkup);
  std::string picture(line);
  for (std::size_t i = 0; i < picture.size(); ++i)
    if (inMarkup[i]) picture[i] = '#';
  return picture;
}

TEST(MarkupScan, FindsTagsCommentsAndQuotedValues) {
  const LineCase cases[] = {
      {"plain text", "a b c", "", "a b c"},
      {"a tag", "a<b>c</b>d", "", "a###c####d"},
      {"a declaration and an instruction", "<!DOCTYPE html><?xml?>x", "", "######################x"},
      {"quoted values hold \">\"", "<a t=\"x>y\" u='>'>z", "", "#################z"},
      {"a quote not after \"=\" is part of a name", "<a b\"c>d", "", "#######d"},
      {"spaces before a quoted value", "<a t = \"x>\">y", "", "############y"},
      {"a comment ends only at \"-->\"", "<!-- a > b -- c --->d", "", "####################d"},
      {"\"<\" before no tag name is text", "1 < 2 <3 <\xC0>", "", "1 < 2 <3 <\xC0>"},
      {"an unclosed tag runs to the line end", "x <p class=y", "", "x ##########"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    MarkupScan scan;
    EXPECT_EQ(MarkupPicture(scan, c.line), c.expected);
    // InText is true after every row except the unclosed tag, where the scan ends inside markup.
    EXPECT_EQ(scan.InText(), std::string_view(c.what) != "an unclosed tag runs to the line end");
  }
}

TEST(MarkupScan, CarriesItsStateFromLineToLine) {
  // One scanner reads all six lines. The quoted value opened after "title=" keeps the whole second
  // line as markup until the quote on the third. The comment's "-->", split across the fourth and
  // fifth lines, still ends it.
  MarkupScan scan;
  const std::vector<std::pair<std::string, std::string>> lines = {
      {"t <a title=", "t #########"}, {"\"x > y", "######"}, {"z\" href=q>u", "##########u"},
      {"<!-- c -", "########"},        {"->v", "##v"},        {"w", "w"}};
  for (const auto& [line, picture] : lines) EXPECT_EQ(MarkupPicture(scan, line), picture) << line;
  EXPECT_TRUE(scan.InText());
}

// An empty word, an empty list and empty lines all come back unchanged.
TEST(HighlightInBuffer, EmptyInputsChangeNothing) {
  EXPECT_EQ(Highlighted({"forms"}, ""), std::vector<std::string>{"forms"});
  EXPECT_TRUE(Highlighted({}, "forms").empty());
  EXPECT_EQ(Highlighted({"", ""}, "forms"), (std::vector<std::string>{"", ""}));
}

}  // namespace
}  // namespace lrv
