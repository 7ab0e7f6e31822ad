/*
 * Draws random catalogue edits from a deterministic generator, so that an editor process and a
 * replaying checker apply the same sequence. RandomEdit rolls one of twelve cases and hands off to
 * a helper. Each helper picks its nodes through NodesAt, which walks the whole tree, keeps one
 * depth and sorts by a path-and-values line, so a pick depends only on content and the generator's
 * next number. When EditTarget::command is set, undo, redo, delete and mark go through that
 * callback; otherwise the helpers call the core functions directly. CatalogueLines and NoteFiles
 * capture the catalogue and the note folder as sorted data, so two runs can be compared.
 */
#include "crash_edits.h"

#include <algorithm>
#include <filesystem>
#include <optional>

#include "base/files.h"
#include "base/paths.h"
#include "catalogue/columns.h"
#include "editing/add_category.h"
#include "editing/article_dialog.h"
#include "editing/delete_mark.h"
#include "editing/move.h"
#include "editing/rename.h"
#include "viewer/article_viewer.h"
#include "viewer/notes.h"

namespace lrv::crash {
namespace {

// Walks up the parents and prepends each title with a slash after it, so an article under
// "Category 1" and "Sub 2" gives "Category 1/Sub 2/Article/"; a null node gives an empty string.
std::string Path(const CatalogueNode* node) {
  std::string path;
  for (; node != nullptr; node = node->Parent()) path = node->Title() + "/" + path;
  return path;
}

// Appends every value after the path, each after a "|", so nodes with the same path still sort
// apart when their values differ; node must not be null here, unlike in Path.
std::string Line(const CatalogueNode* node) {
  std::string line = Path(node);
  for (const std::string& value : node->Values()) line += "|" + value;
  return line;
}

// Pre-order walk: each child is pushed before its own children, and a null parent starts at the
// top level.
void Collect(const Catalogue& catalogue, const CatalogueNode* parent, std::vector<CatalogueNode*>& out) {
  for (CatalogueNode* child : catalogue.ChildrenOf(parent)) {
    out.push_back(child);
    Collect(catalogue, child, out);
  }
}

// The nodes of one level in an order that does not depend on sibling order.
std::vector<CatalogueNode*> NodesAt(const Catalogue& catalogue, int level) {
  std::vector<CatalogueNode*> all;
  Collect(catalogue, nullptr, all);
  // Filters after the full walk, so every call visits the whole tree.
  std::erase_if(all, [level](const CatalogueNode* n) { return n->Depth() != level; });
  // Sorting by Line makes the order depend on titles and values; stable_sort keeps nodes whose
  // lines are equal in walk order.
  std::stable_sort(all.begin(), all.end(),
                   [](const CatalogueNode* a, const CatalogueNode* b) { return Line(a) < Line(b); });
  return all;
}

CatalogueNode* Pick(const Catalogue& catalogue, int level, Random& random) {
  const auto nodes = NodesAt(catalogue, level);
  // Draws a number only when the level has nodes; an empty level returns null without drawing, so
  // both runs draw the same count while their catalogues match.
  return nodes.empty() ? nullptr : nodes[random.Below(static_cast<int>(nodes.size()))];
}

// Selects the node and up to `extra` of its siblings.
void SelectWithSiblings(Catalogue& catalogue, CatalogueNode* node, int extra, Random& random) {
  // Resets the selection to the node alone and focuses it, so selections from earlier edits do not
  // carry into this one.
  catalogue.SelectOnly(node);
  catalogue.SetFocused(node);
  auto siblings = NodesAt(catalogue, node->Depth());
  // Keeps only nodes under the same parent, minus the node itself; NodesAt's content order lets
  // the same index name the same sibling in both runs.
  std::erase_if(siblings, [node](const CatalogueNode* n) { return n == node || n->Parent() != node->Parent(); });
  // Each draw removes the chosen sibling so none is selected twice; the loop stops early when
  // siblings run out, and an extra of 0 draws nothing.
  for (int i = 0; i < extra && !siblings.empty(); ++i) {
    const int at = random.Below(static_cast<int>(siblings.size()));
    catalogue.Select(siblings[at]);
    siblings.erase(siblings.begin() + at);
  }
}

std::string Numbered(const char* word, int number) { return std::string(word) + " " + std::to_string(number); }

std::string AddCategory(EditTarget& t, int number) {
  AddCatForm form;
  // Keeps whatever mode PrepareAddCat reports and sets only the name, so edit 7 adds "Category 7".
  form.mode = PrepareAddCat(t.catalogue).mode;
  form.categoryName = Numbered("Category", number);
  AddCatOk(t.catalogue, t.journal, t.prompter, form);
  return "add category";
}

std::string AddSubcategory(EditTarget& t, Random& random, int number) {
  CatalogueNode* category = Pick(t.catalogue, 0, random);
  // With no category yet, adds one instead and returns that edit's label.
  if (category == nullptr) return AddCategory(t, number);
  AddCatForm form;
  form.mode = AddCatMode::Choice;
  form.subcategoryChecked = true;
  form.subcategoryName = Numbered("Subcategory", number);
  form.chosenCategory = category->Title();
  AddCatOk(t.catalogue, t.journal, t.prompter, form);
  return "add subcategory";
}

std::string AddArticle(EditTarget& t, Random& random, int number) {
  CatalogueNode* subcategory = Pick(t.catalogue, 1, random);
  // With no subcategory, falls back to AddSubcategory, which can fall back again to AddCategory.
  if (subcategory == nullptr) return AddSubcategory(t, random, number);
  // A page of its own: a file already given to an article is refused.
  ArticleForm form = PrepareAddArticle(t.catalogue, "article-" + std::to_string(number) + ".html").form;
  form.title = Numbered("Article", number);
  // A level-1 node sits under a category, so its parent is not null.
  form.category = subcategory->Parent()->Title();
  form.subcategory = subcategory->Title();
  // Draws one of the first four ArticleState values.
  form.state = static_cast<ArticleState>(random.Below(4));
  ArticleDialogOk(t.catalogue, t.journal, t.prompter, t.dirs, form);
  return "add article";
}

std::string Rename(EditTarget& t, Random& random, int number) {
  // The level is drawn first (0 to 2) and then the node, so renames reach categories,
  // subcategories and articles.
  CatalogueNode* node = Pick(t.catalogue, random.Below(3), random);
  if (node == nullptr) return "rename: nothing";
  ApplyRename(t.catalogue, t.journal, node, Numbered("Renamed", number));
  return "rename";
}

std::string Move(EditTarget& t, Random& random) {
  // One draw in four moves subcategories (level 1); the rest move articles (level 2).
  const bool subcategories = random.Below(4) == 0;
  CatalogueNode* node = Pick(t.catalogue, subcategories ? 1 : 2, random);
  if (node == nullptr) return "move: nothing";
  SelectWithSiblings(t.catalogue, node, random.Below(3), random);
  const std::optional<MoveSetup> setup = PrepareMove(t.catalogue, t.prompter);
  // A refused selection or a setup with no target category is logged as an outcome, not a failure.
  if (!setup || setup->categories.empty()) return "move: refused";
  MoveChoice choice;
  choice.category = setup->categories[random.Below(static_cast<int>(setup->categories.size()))];
  // Only an article move draws a subcategory inside the chosen category, so the number of draws
  // depends on the MoveKind that PrepareMove reports.
  if (setup->kind == MoveKind::Articles) {
    const auto choices = SubcategoryChoices(t.catalogue, *choice.category);
    if (choices.empty()) return "move: no subcategory";
    choice.subcategory = choices[random.Below(static_cast<int>(choices.size()))];
  }
  MoveSelected(t.catalogue, t.journal, *setup, choice, nullptr);
  return "move";
}

std::string Delete(EditTarget& t, Random& random) {
  // One draw in eight deletes a subcategory; the rest delete articles.
  CatalogueNode* node = Pick(t.catalogue, random.Below(8) == 0 ? 1 : 2, random);
  if (node == nullptr) return "delete: nothing";
  SelectWithSiblings(t.catalogue, node, random.Below(2), random);
  // The editor process runs the window's delete command on the selection just made; the replay
  // calls DeleteSelected with the same services.
  if (t.command) t.command("acDelArticleOrCat");
  else DeleteSelected(t.catalogue, t.journal, t.prompter, t.dirs, t.disk);
  return "delete";
}

std::string Mark(EditTarget& t, Random& random) {
  CatalogueNode* node = Pick(t.catalogue, 2, random);
  if (node == nullptr) return "mark: nothing";
  SelectWithSiblings(t.catalogue, node, random.Below(3), random);
  // Four draws index kMarkCommands; the command path runs the entry by its name, and the replay
  // applies its state.
  const MarkCommand& mark = kMarkCommands[random.Below(4)];
  if (t.command) t.command(std::string(mark.name).c_str());
  else MarkSelected(t.catalogue, nullptr, t.journal, mark.state);
  return "mark";
}

std::string UndoRedo(EditTarget& t, bool undo) {
  // Checks first, so an empty undo or redo stack is logged instead of being sent to the window.
  if (!(undo ? t.journal.CanUndo(true) : t.journal.CanRedo(true))) return undo ? "undo: nothing" : "redo: nothing";
  if (t.command) t.command(undo ? "acTreeUndo" : "acTreeRedo");
  else if (undo) t.journal.Undo(t.catalogue);
  else t.journal.Redo(t.catalogue);
  return undo ? "undo" : "redo";
}

std::string SaveNote(EditTarget& t, Random& random, int number) {
  CatalogueNode* article = Pick(t.catalogue, 2, random);
  if (article == nullptr) return "note: nothing";
  viewer::ArticleViewer viewer(t.catalogue, t.dirs);
  viewer::NotePanel panel(viewer, t.prompter, t.disk);
  viewer::NoteText text;
  text.lines = {Numbered("Note", number), "second line"};
  // Builds the address the panel saves against by joining baseDir with the article's file-name
  // column, converted by AnsiToPath.
  const std::string address = (t.dirs.baseDir / AnsiToPath(article->Value(ColFileName))).string();
  return panel.SaveExecute(address, text) ? "note" : "note: refused";
}

}  // namespace

// Advances a 64-bit linear congruential state, with unsigned wrap-around, and returns the state
// shifted right by 33, so each result is the top 31 bits and lies from 0 to 2^31 - 1.
std::uint32_t Random::Next() {
  state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
  return static_cast<std::uint32_t>(state_ >> 33);
}

std::string RandomEdit(EditTarget& target, Random& random, int number) {
  // Marks and undo each take two of the twelve cases; SaveNote takes the default, case 11.
  switch (random.Below(12)) {
    case 0: return AddCategory(target, number);
    case 1: return AddSubcategory(target, random, number);
    case 2: return AddArticle(target, random, number);
    case 3: return Rename(target, random, number);
    case 4: return Move(target, random);
    case 5: return Delete(target, random);
    case 6:
    case 7: return Mark(target, random);
    case 8:
    case 9: return UndoRedo(target, true);
    case 10: return UndoRedo(target, false);
    default: return SaveNote(target, random, number);
  }
}

// One line per node, sorted, so the result depends on content and not on sibling order; duplicate
// lines are kept.
std::vector<std::string> CatalogueLines(const Catalogue& catalogue) {
  std::vector<CatalogueNode*> all;
  Collect(catalogue, nullptr, all);
  std::vector<std::string> lines;
  lines.reserve(all.size());
  for (const CatalogueNode* node : all) lines.push_back(Line(node));
  std::sort(lines.begin(), lines.end());
  return lines;
}

std::vector<std::pair<std::string, std::string>> NoteFiles(const Dirs& dirs) {
  std::vector<std::pair<std::string, std::string>> notes;
  std::error_code error;
  // The error_code form means a missing notes folder gives an empty list instead of throwing.
  for (const auto& entry : std::filesystem::directory_iterator(dirs.NotesDir(), error))
    if (entry.is_regular_file()) notes.emplace_back(entry.path().filename().string(), ReadFile(entry.path()).value_or("<unreadable>"));
  // Sorting by file name removes the directory listing's order.
  std::sort(notes.begin(), notes.end());
  return notes;
}

}  // namespace lrv::crash
