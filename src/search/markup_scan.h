#pragma once
// Where a page's text stands inside HTML markup: a tag from its "<" to its
// ">" (a quoted attribute value may hold ">"), or a comment from "<!--" to
// "-->". Highlighting must never insert its own markup there, or a link's
// title or an image's alternative text is cut open and spills onto the page.
// The state runs on from line to line, since a tag may span several lines.

#include <string_view>
#include <vector>

namespace lrv {

class MarkupScan {
 public:
  // Moves the state over one line (its line break counts as a space). When
  // `inMarkup` is given it receives, for every byte of the line, whether the
  // byte belongs to markup.
  void Scan(std::string_view line, std::vector<bool>* inMarkup = nullptr);

  // Whether the scan stands in text (not inside a tag or comment).
  bool InText() const { return mode_ == Mode::Text; }

 private:
  enum class Mode : unsigned char { Text, Tag, QuotedValue, Comment };
  Mode mode_ = Mode::Text;
  char quote_ = 0;
  bool afterEquals_ = false;  // in a tag, after "=": a quote opens a value
  int dashes_ = 0;            // in a comment, "-" just read (up to two)
};

}  // namespace lrv
