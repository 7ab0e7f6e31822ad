/*
 * Runs a four-mode state machine (text, tag, quoted value, comment) over each line byte by byte.
 * Mode, quote character, the after-"=" flag and the dash count live in the MarkupScan object, so a
 * tag or comment left open at a line's end goes on in the next call. Lines must therefore be fed
 * to Scan in page order.
 */
#include "search/markup_scan.h"

namespace lrv {
namespace {

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f'; }

// A "<" opens markup only before a tag name, an end tag, a declaration or
// a processing instruction, as browsers read it; "a < b" stays text.
bool OpensMarkup(std::string_view line, std::size_t at) {
  // A "<" as the line's last byte opens nothing, since the line break after it counts as a space.
  if (at + 1 >= line.size()) return false;
  const char next = line[at + 1];
  return IsAsciiLetter(next) || next == '/' || next == '!' || next == '?';
}

}  // namespace

void MarkupScan::Scan(std::string_view line, std::vector<bool>* inMarkup) {
  if (inMarkup != nullptr) inMarkup->assign(line.size(), false);
  auto mark = [inMarkup](std::size_t from, std::size_t count) {
    if (inMarkup != nullptr)
      for (std::size_t k = 0; k < count; ++k) (*inMarkup)[from + k] = true;
  };
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    switch (mode_) {
      case Mode::Text:
        if (c != '<' || !OpensMarkup(line, i)) continue;
        // The four opener bytes are marked here, and `i` skips the last three of them, because
        // continue bypasses the single-byte mark at the loop's end.
        if (line.substr(i).starts_with("<!--")) {
          mark(i, 4);
          i += 3;
          mode_ = Mode::Comment;
          dashes_ = 0;
          continue;
        }
        mode_ = Mode::Tag;
        afterEquals_ = false;
        break;
      case Mode::Tag:
        if (c == '>') {
          mode_ = Mode::Text;
        } else if (c == '=') {
          afterEquals_ = true;
        } else if ((c == '"' || c == '\'') && afterEquals_) {
          mode_ = Mode::QuotedValue;
          quote_ = c;
        } else if (!IsSpace(c)) {
          afterEquals_ = false;
        }
        break;
      case Mode::QuotedValue:
        if (c == quote_) {
          mode_ = Mode::Tag;
          afterEquals_ = false;
        }
        break;
      case Mode::Comment:
        if (c == '>' && dashes_ == 2) mode_ = Mode::Text;
        // The dash count checked above is the one from before this byte, and it stays at two on
        // further dashes, so both "-->" and "--->" close the comment.
        dashes_ = c == '-' ? (dashes_ < 2 ? dashes_ + 1 : 2) : 0;
        break;
    }
    // Every byte that reaches here is markup, including the "<" that opened a tag and the ">" or
    // closing quote that already switched the mode back.
    mark(i, 1);
  }
}

}  // namespace lrv
