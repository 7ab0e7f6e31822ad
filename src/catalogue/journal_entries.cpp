/*
 * Builds and reads the undo journal's texts: operation names, the three fields of an entry, the
 * escaping of titles and one detail builder per command. Builders escape each title with
 * DetailField before joining fields. SelectAfterRestore splits a detail at its separators first
 * and unescapes each field afterwards, so a separator inside a title cannot shift a field.
 */
#include "catalogue/journal_entries.h"

#include <array>

#include "base/text.h"

namespace lrv {

// The array is indexed by the enum's value, so the eleven names follow the order of JournalOp and
// Startup's name is empty. It is built once, on the first call.
const std::string& JournalOperationName(JournalOp op) {
  static const std::array<std::string, 11> kNames = {
      std::string(),
      text::Ansi("Добавление категории"),
      text::Ansi("Добавление подкатегории"),
      text::Ansi("Добавление статьи"),
      text::Ansi("Удаление"),
      text::Ansi("Изменение заголовка"),
      text::Ansi("Изменение свойств статьи"),
      text::Ansi("Перемещение"),
      text::Ansi("Маркировка статьи"),
      text::Ansi("Загрузка дерева"),
      text::Ansi("Очистка дерева"),
  };
  return kNames[static_cast<std::size_t>(op)];
}

// For example, "12^...~..." gives 12, while text before "^" that is not a number gives -1.
int EntryNumber(std::string_view entry) {
  if (text::Trim(entry).empty()) return -1;
  const std::size_t caret = entry.find('^');
  if (caret == std::string_view::npos) return -1;
  return text::StrToIntDef(entry.substr(0, caret), -1);
}

std::string EntryOperation(std::string_view entry) {
  if (text::Trim(entry).empty()) return {};
  const std::size_t caret = entry.find('^');
  if (caret == std::string_view::npos) return {};
  const std::size_t tilde = entry.find('~');
  // Only the first "~" counts. When it comes before the first "^", the entry has no operation.
  if (tilde == std::string_view::npos || tilde < caret) return {};
  return std::string(entry.substr(caret + 1, tilde - caret - 1));
}

std::string EntryDetail(std::string_view entry) {
  const std::size_t tilde = entry.find('~');
  if (tilde == std::string_view::npos) return {};
  return std::string(entry.substr(tilde + 1));
}

int EntryIndexOfNumber(const std::vector<std::string>& entries, int number) {
  for (std::size_t i = 0; i < entries.size(); ++i)
    if (EntryNumber(entries[i]) == number) return static_cast<int>(i);
  return -1;
}

namespace {

constexpr std::string_view kEscaped = "%*^`~";
constexpr char kHexDigits[] = "0123456789ABCDEF";

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

std::string Join(std::string_view a, char separator, std::string_view b) {
  std::string out(a);
  out.push_back(separator);
  out.append(b);
  return out;
}

}  // namespace

// Only those five bytes are escaped. Windows-1251 letters pass unchanged, so a field is never
// shorter than its title.
std::string DetailField(std::string_view title) {
  std::string out;
  out.reserve(title.size());
  for (char c : title) {
    if (kEscaped.find(c) == std::string_view::npos) {
      out.push_back(c);
      continue;
    }
    const auto byte = static_cast<unsigned char>(c);
    out.push_back('%');
    out.push_back(kHexDigits[byte >> 4]);
    out.push_back(kHexDigits[byte & 0xF]);
  }
  return out;
}

// Decodes any "%" followed by two hex digits in either case, not only the five escapes; a "%"
// without two hex digits after it is kept. For example, the title "%41" is written as "%2541" and
// reads back as "%41".
std::string TitleOfField(std::string_view field) {
  std::string out;
  out.reserve(field.size());
  for (std::size_t i = 0; i < field.size(); ++i) {
    const int high = field[i] == '%' && i + 2 < field.size() ? HexValue(field[i + 1]) : -1;
    const int low = high >= 0 ? HexValue(field[i + 2]) : -1;
    if (low < 0) {
      out.push_back(field[i]);
      continue;
    }
    out.push_back(static_cast<char>(high * 16 + low));
    i += 2;
  }
  return out;
}

std::string AddCategoryDetail(std::string_view title) { return DetailField(title); }

std::string MarkArticleDetail(std::string_view title) { return DetailField(title); }

std::string AddSubcategoryDetail(std::string_view newTitle, std::string_view categoryTitle) {
  return Join(DetailField(newTitle), '*', DetailField(categoryTitle));
}

std::string AddArticleDetail(std::string_view newTitle, std::string_view subcategoryTitle) {
  return Join(DetailField(newTitle), '*', DetailField(subcategoryTitle));
}

std::string DeleteDetail(std::string_view title, int level, std::string_view parentTitle) {
  // For example, title "T", level 2 and parent "Sub" give "T*2`Sub".
  return Join(Join(DetailField(title), '*', text::IntToStr(level)), '`', DetailField(parentTitle));
}

std::string RenameDetail(std::string_view oldTitle, std::string_view newTitle, int level,
                         std::string_view parentTitle) {
  // Joined left to right, for example "Old*New`1*Cat".
  return Join(Join(Join(DetailField(oldTitle), '*', DetailField(newTitle)), '`', text::IntToStr(level)), '*',
              DetailField(parentTitle));
}

std::string ArticlePropertiesDetail(std::string_view oldTitle, std::string_view newTitle) {
  return Join(DetailField(oldTitle), '*', DetailField(newTitle));
}

std::string MoveDetail(std::string_view title, int level) {
  return Join(DetailField(title), '*', text::IntToStr(level));
}

// The count and "*" are always written. The title and depth follow only when SelectedNode(0) gives
// a node, so nothing selected gives "0*" and otherwise the result looks like "3*Intro`2". The
// node's depth is written as the level.
std::string TreeSelectionDetail(const Catalogue& catalogue) {
  std::string detail = text::IntToStr(catalogue.SelectedCount()) + "*";
  if (const CatalogueNode* first = catalogue.SelectedNode(0))
    detail += Join(DetailField(first->Title()), '`', text::IntToStr(first->Depth()));
  return detail;
}

}  // namespace lrv
