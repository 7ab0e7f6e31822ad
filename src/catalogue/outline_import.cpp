/*
 * Builds catalogue nodes from a list of tab-indented lines. Each line is a category, a subcategory
 * of the last category, or an article of the last subcategory. ParseOutlineLine classifies a line,
 * and ImportOutlineLines adds the nodes in one CatalogueBatch and collects the lines it cannot
 * place. ImportOutlineList reads the file, checks article files against the base folder and then
 * offers the left-out lines to the user.
 */
#include "catalogue/outline_import.h"

#include <system_error>

#include "base/files.h"
#include "base/paths.h"
#include "base/text.h"
#include "catalogue/catalogue_rules.h"

namespace lrv {

// Only tabs decide the kind. A line without tabs is a category whose title is the whole line,
// untrimmed. Tabs but never two in a row make a subcategory titled by everything after the first
// character. Any two tabs in a row make an article.
OutlineLine ParseOutlineLine(std::string_view line) {
  OutlineLine parsed;
  if (line.find('\t') == std::string_view::npos) {
    parsed.kind = OutlineLineKind::Category;
    parsed.title = line;
    return parsed;
  }
  if (line.find("\t\t") == std::string_view::npos) {
    parsed.kind = OutlineLineKind::Subcategory;
    parsed.title = line.substr(1);
    return parsed;
  }
  parsed.kind = OutlineLineKind::Article;
  const std::size_t bar = line.find('|');
  if (bar == std::string_view::npos) {
    // Without a bar the whole trimmed line is the file name and the title stays empty.
    parsed.fileName = text::Trim(line);
    return parsed;
  }
  // The title starts at the third character; a bar in the first two leaves it empty.
  constexpr std::size_t kTitleStart = 2;
  // For example, "\t\tIntro | intro.txt" gives the title "Intro" and the file name "intro.txt".
  if (bar > kTitleStart) parsed.title = text::Trim(line.substr(kTitleStart, bar - kTitleStart));
  parsed.fileName = text::Trim(line.substr(bar + 1));
  return parsed;
}

OutlineImportResult ImportOutlineLines(Catalogue& catalogue, const std::vector<std::string>& lines,
                                       const std::function<bool(const std::string&)>& fileExists,
                                       const std::function<void()>& beforeEachLine) {
  OutlineImportResult result;
  result.listFound = true;
  CatalogueBatch batch(catalogue);

  // The category and subcategory that take the next entries; nullptr when
  // there is none yet.
  CatalogueNode* category = nullptr;
  CatalogueNode* subcategory = nullptr;
  // Writes the node's child count into ColCount when its level ends, then forgets the node. A
  // category counts its subcategories; a subcategory counts only the articles actually added.
  auto close = [&catalogue](CatalogueNode*& node) {
    if (node != nullptr) catalogue.SetValue(node, ColCount, text::IntToStr(node->ChildCount()));
    node = nullptr;
  };
  auto unplaced = [&result](const std::string& line) { result.unplaced.emplace_back(text::Trim(line)); };

  for (const std::string& line : lines) {
    if (beforeEachLine) beforeEachLine();
    OutlineLine entry = ParseOutlineLine(line);
    switch (entry.kind) {
      case OutlineLineKind::Category:
        close(subcategory);
        close(category);
        category = catalogue.AddRoot();
        catalogue.SetValue(category, ColTitle, entry.title);
        break;
      case OutlineLineKind::Subcategory:
        close(subcategory);
        // A subcategory before any category is left out. So are the articles after it, since the
        // previous subcategory was already closed.
        if (category == nullptr) {
          unplaced(line);
          break;
        }
        subcategory = catalogue.AddChild(category);
        catalogue.SetValue(subcategory, ColTitle, entry.title);
        break;
      case OutlineLineKind::Article:
        if (subcategory == nullptr) {
          unplaced(line);
        } else if (entry.fileName.empty()) {
          result.noName.push_back(std::move(entry.title));
        } else if (fileExists(entry.fileName)) {
          CatalogueNode* article = catalogue.AddChild(subcategory);
          catalogue.SetValue(article, ColTitle, entry.title);
          catalogue.SetValue(article, ColFileName, entry.fileName);
        } else {
          result.missing.push_back(entry.title + " [" + entry.fileName + "]");
        }
        break;
    }
  }
  close(subcategory);
  close(category);
  result.problems = !result.noName.empty() || !result.missing.empty() || !result.unplaced.empty();
  result.imported = true;
  return result;
}

namespace {

// Only the first "%d" in the question is replaced.
std::string WithCount(std::string_view question, std::size_t count) {
  std::string text(question);
  const std::size_t at = text.find("%d");
  if (at != std::string::npos) text.replace(at, 2, std::to_string(count));
  return text;
}

// Asks whether to see the entries left out and shows them, one per line.
void OfferList(Prompter& prompter, std::string_view question, int helpContext,
               const std::vector<std::string>& entries) {
  if (entries.empty()) return;
  if (!prompter.Confirm(WithCount(question, entries.size()), helpContext)) return;
  std::string list;
  for (const std::string& entry : entries) {
    // Entries are held as Windows-1251 and shown converted to UTF-8.
    if (!list.empty()) list += "\n\r";
    list += text::Cp1251ToUtf8(entry);
  }
  prompter.Inform(list, 0, MessageButtons::Ok);
}

}  // namespace

OutlineImportResult ImportOutlineList(Catalogue& catalogue, const std::filesystem::path& listPath,
                                      const std::filesystem::path& baseDir, Prompter& prompter,
                                      const std::function<void()>& beforeEachLine) {
  std::error_code ec;
  // When the list does not exist, or its existence cannot be checked, the result is
  // default-constructed: the catalogue is not touched and nothing is asked.
  if (!std::filesystem::exists(listPath, ec)) return {};
  auto lines = IsRegularFile(listPath) ? ReadLines(listPath) : std::nullopt;
  if (!lines) {
    // There, but no list to read (no access, a folder, an I/O error).
    OutlineImportResult unreadable;
    unreadable.unreadable = true;
    return unreadable;
  }
  // Article file names are checked as stored names resolved against baseDir.
  auto fileExists = [&baseDir](const std::string& fileName) {
    return IsRegularFile(StoredNameToPath(baseDir, fileName));
  };
  OutlineImportResult result = ImportOutlineLines(catalogue, *lines, fileExists, beforeEachLine);
  // Asked in this order and independently of each other.
  OfferList(prompter, kNoNameQuestion, kNoNameHelp, result.noName);
  OfferList(prompter, kMissingQuestion, kMissingHelp, result.missing);
  OfferList(prompter, kUnplacedQuestion, kUnplacedHelp, result.unplaced);
  return result;
}

}  // namespace lrv
