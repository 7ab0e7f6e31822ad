/*
 * Keeps the undo history as a list of entry texts with a cursor, current_. Each recorded change
 * saves the whole catalogue to a numbered snapshot file in TempDir and appends an entry that names
 * that number. Undo, redo and history clicks all go through RestoreJournalEntry, which reloads one
 * snapshot, reopens the nodes that were expanded, moves the cursor and selects a node chosen by
 * SelectAfterRestore. Recording a change drops every entry past the cursor first, so a change made
 * after an undo ends the redo branch. Recording and restoring both rewrite the autosave copy at
 * the end.
 */
#include "catalogue/journal.h"

#include <set>
#include <system_error>
#include <vector>

#include "base/files.h"
#include "base/text.h"
#include "catalogue/backups.h"
#include "catalogue/catalogue_rules.h"
#include "catalogue/selection.h"
#include "catalogue/tree_file.h"

namespace lrv {
namespace {

// The fields of a detail text, split at the first separator.
struct Split {
  std::string_view before;
  std::string_view after;
};

// With no separator the whole text is `before` and `after` is empty. Only the first separator
// splits, so "a*b*c" at '*' gives "a" and "b*c".
Split SplitAt(std::string_view text, char separator) {
  const std::size_t at = text.find(separator);
  if (at == std::string_view::npos) return {text, {}};
  return {text.substr(0, at), text.substr(at + 1)};
}

bool Blank(std::string_view s) { return text::Trim(s).empty(); }

// Expanded nodes by their path of titles, so that the same nodes can be
// found in a snapshot just loaded.
using TitlePath = std::vector<std::string>;

// Descends only into expanded nodes and records each one's path of titles from the root. For
// example, an open category "A" holding an open subcategory "B" gives {["A"], ["A","B"]}. Siblings
// with the same title share one path.
void CollectExpanded(const Catalogue& catalogue, const CatalogueNode* parent, TitlePath& path,
                     std::set<TitlePath>& expanded) {
  for (const CatalogueNode* node : catalogue.ChildrenOf(parent)) {
    if (!node->Expanded()) continue;
    path.push_back(node->Title());
    expanded.insert(path);
    CollectExpanded(catalogue, node, path, expanded);
    path.pop_back();
  }
}

// Expands a node only when it has children and its title path was recorded, and descends only
// below nodes it expanded. A node whose parents no longer carry the same titles therefore stays
// closed.
void ExpandAgain(Catalogue& catalogue, CatalogueNode* parent, TitlePath& path, const std::set<TitlePath>& expanded) {
  for (CatalogueNode* node : catalogue.ChildrenOf(parent)) {
    if (node->ChildCount() == 0) continue;
    path.push_back(node->Title());
    if (expanded.contains(path)) {
      catalogue.SetExpanded(node, true);
      ExpandAgain(catalogue, node, path, expanded);
    }
    path.pop_back();
  }
}

}  // namespace

UndoJournal::UndoJournal(Dirs dirs, Disk& disk) : dirs_(std::move(dirs)), disk_(disk) {}

// Numbering restarts at 1. Snapshot files already in TempDir are not deleted here.
void UndoJournal::Reset() {
  entries_.clear();
  current_ = -1;
  counter_ = 0;
}

std::filesystem::path UndoJournal::SnapshotPath(int number) const {
  return dirs_.TempDir() / (text::IntToStr(number) + ".tmp");
}

std::filesystem::path UndoJournal::AutoCopyPath() const { return dirs_.BaseFile(kTreeAutoName); }

void UndoJournal::SaveAutoCopy(const Catalogue& catalogue) const {
  const auto path = AutoCopyPath();
  MakeWritable(path);
  SaveTree(catalogue, path);
}

// Does nothing when the cursor is unset or already on the last entry. Otherwise the entries after
// the cursor are erased one at a time, each with its snapshot file. For example, with five entries
// and the cursor at 1, indexes 2 to 4 go and two entries remain.
void UndoJournal::DiscardEntriesAfterCurrent() {
  const int last = static_cast<int>(entries_.size()) - 1;
  if (current_ < 0 || current_ >= last) return;
  while (static_cast<int>(entries_.size()) > current_ + 1) {
    const auto next = entries_.begin() + current_ + 1;
    const int number = EntryNumber(*next);
    if (number >= 0) {
      const auto snapshot = SnapshotPath(number);
      MakeWritable(snapshot);
      std::error_code ec;
      std::filesystem::remove(snapshot, ec);  // a leftover file is never read again
    }
    entries_.erase(next);
  }
}

// Off a fixed disk nothing is recorded: no entry, no snapshot and no autosave copy. The new entry
// always becomes the current one.
void UndoJournal::RecordJournalEntry(const Catalogue& catalogue, JournalOp op, std::string_view detail) {
  if (!disk_.IsOnFixedDisk()) return;
  DiscardEntriesAfterCurrent();
  const int number = ++counter_;
  // The snapshot first: an entry whose snapshot is missing could never be
  // returned to, and undoing past it would lose the states before it.
  EnsureFolder(dirs_.TempDir());
  const auto snapshot = SnapshotPath(number);
  MakeWritable(snapshot);
  SaveTree(catalogue, snapshot);

  std::string entry = text::IntToStr(number);
  entry += '^';
  entry += JournalOperationName(op);
  entry += '~';
  entry += detail;
  entries_.push_back(std::move(entry));
  current_ = static_cast<int>(entries_.size()) - 1;
  SaveAutoCopy(catalogue);
}

// Returns without any change when no entry carries the number. `undone` is the entry being undone,
// or blank for a redo or a jump forward. It decides which detail picks the selection and whether
// that detail is read as an undo.
void UndoJournal::RestoreJournalEntry(Catalogue& catalogue, const std::string& entry, const std::string& undone,
                                      ResultList* results) {
  const int number = EntryNumber(entry);
  const int index = EntryIndexOfNumber(entries_, number);
  if (index < 0) return;
  const auto snapshot = SnapshotPath(number);
  {
    CatalogueBatch batch(catalogue);
    // Nodes the user had open and that still exist stay open.
    std::set<TitlePath> expanded;
    TitlePath path;
    CollectExpanded(catalogue, nullptr, path, expanded);
    // LoadTree leaves the catalogue as it was when the snapshot is missing
    // or damaged; then the journal stays where it was too.
    if (!LoadTree(catalogue, snapshot)) throw IoError(snapshot, "Cannot load the undo snapshot");
    current_ = index;
    ExpandAgain(catalogue, nullptr, path, expanded);
    const bool undo = !Blank(undone);
    const std::string& source = undo ? undone : entry;
    SelectAfterRestore(catalogue, EntryOperation(source), EntryDetail(source), undo, results);
    RecountChildren(catalogue);
  }
  // Saved last, so the copy holds what is shown, viewed marks included.
  SaveAutoCopy(catalogue);
}

// Undoing the entry at index i loads the snapshot of index i-1, the state before that change,
// while entry i's detail picks the node. The first entry can never be undone, so a cursor at 0 or
// -1 gives false.
bool UndoJournal::Undo(Catalogue& catalogue, ResultList* results) {
  const int i = current_;
  if (i - 1 < 0 || i >= static_cast<int>(entries_.size()) || Blank(entries_[i - 1])) return false;
  // Copies: the restore reads them while the list may not change, but
  // keeps no reference into it.
  const std::string target = entries_[i - 1];
  const std::string undone = entries_[i];
  RestoreJournalEntry(catalogue, target, undone, results);
  return true;
}

// Redo loads the next entry's own snapshot, which already holds its change, and selects from its
// own detail.
bool UndoJournal::Redo(Catalogue& catalogue, ResultList* results) {
  const int next = current_ + 1;
  if (next < 0 || next >= static_cast<int>(entries_.size()) || Blank(entries_[next])) return false;
  const std::string target = entries_[next];
  RestoreJournalEntry(catalogue, target, std::string(), results);
  return true;
}

// Undo and redo both need at least two entries and the tree on view. Undo then needs an entry
// before the cursor; redo needs one after it.
bool UndoJournal::CanUndo(bool treeInView) const {
  if (entries_.size() < 2 || !treeInView) return false;
  return current_ > 0;
}

bool UndoJournal::CanRedo(bool treeInView) const {
  if (entries_.size() < 2 || !treeInView) return false;
  return current_ < static_cast<int>(entries_.size()) - 1;
}

// Lists newest first the entries that undo can reach, from the cursor down to index 1; index 0 is
// left out because no state comes before it. Each item carries the entry's number, which
// ClickHistoryItem looks up again.
std::vector<HistoryItem> UndoJournal::HistoryBack() const {
  std::vector<HistoryItem> items;
  if (entries_.size() < 2) return items;
  for (int i = std::min(current_, static_cast<int>(entries_.size()) - 1); i >= 1; --i) {
    const std::string& entry = entries_[static_cast<std::size_t>(i)];
    if (Blank(entry)) continue;
    items.push_back({text::Cp1251ToUtf8(EntryOperation(entry)), EntryNumber(entry)});
  }
  return items;
}

std::vector<HistoryItem> UndoJournal::HistoryForward() const {
  std::vector<HistoryItem> items;
  const int last = static_cast<int>(entries_.size()) - 1;
  if (entries_.size() < 2 || current_ >= last) return items;
  for (int i = std::max(current_ + 1, 0); i <= last; ++i) {
    const std::string& entry = entries_[static_cast<std::size_t>(i)];
    if (Blank(entry)) continue;
    items.push_back({text::Cp1251ToUtf8(EntryOperation(entry)), EntryNumber(entry)});
  }
  return items;
}

// A back item returns to the state just before the clicked entry, and the clicked entry's detail
// picks the selection. A forward item loads the clicked entry's own state. An unknown number, or a
// back click on the first entry, gives false.
bool UndoJournal::ClickHistoryItem(Catalogue& catalogue, HistoryMenu menu, int number, ResultList* results) {
  const int k = EntryIndexOfNumber(entries_, number);
  if (menu == HistoryMenu::Back) {
    if (k < 1) return false;
    const std::string target = entries_[static_cast<std::size_t>(k - 1)];
    const std::string undone = entries_[static_cast<std::size_t>(k)];
    RestoreJournalEntry(catalogue, target, undone, results);
    return true;
  }
  if (k < 0) return false;
  const std::string target = entries_[static_cast<std::size_t>(k)];
  RestoreJournalEntry(catalogue, target, std::string(), results);
  return true;
}

// The detail comes from the entry that was undone (undo true) or the entry reached (undo false).
// An undone subcategory or article add selects the parent, and an undone delete or rename selects
// the node under its earlier title. A forward step selects the new or changed node, or the parent
// of a deleted one.
void SelectAfterRestore(Catalogue& catalogue, std::string_view operation, std::string_view detail, bool undo,
                        ResultList* results) {
  auto is = [operation](JournalOp op) { return operation == JournalOperationName(op); };
  const Split first = SplitAt(detail, '*');

  // Every title in a detail is escaped; the fields are split first.
  auto title = [](std::string_view field) { return TitleOfField(field); };

  if (is(JournalOp::AddCategory)) {
    if (!undo) SelectCategoryByTitle(catalogue, title(detail), false);
  } else if (is(JournalOp::AddSubcategory)) {
    // detail: new subcategory "*" category
    if (undo)
      SelectCategoryByTitle(catalogue, title(first.after), true);
    else
      SelectSubcategoryByTitle(catalogue, title(first.before), false);
  } else if (is(JournalOp::AddArticle)) {
    // detail: new article "*" subcategory
    if (undo)
      SelectSubcategoryByTitle(catalogue, title(first.after), true);
    else
      SelectArticleByTitle(catalogue, title(first.before));
  } else if (is(JournalOp::Delete)) {
    // detail: title "*" level "`" parent
    const Split levelAndParent = SplitAt(first.after, '`');
    // An unreadable level counts as 0. On a redo a level of 0 selects nothing.
    const int level = text::StrToIntDef(levelAndParent.before, 0);
    if (undo) {
      SelectByLevel(catalogue, level, title(first.before));
    } else if (level == 1) {
      SelectCategoryByTitle(catalogue, title(levelAndParent.after), true);
    } else if (level == 2) {
      SelectSubcategoryByTitle(catalogue, title(levelAndParent.after), true);
    }
  } else if (is(JournalOp::Rename)) {
    // detail: old "*" new "`" level "*" parent
    const Split newAndRest = SplitAt(first.after, '`');
    // For example, "Old*New`1*Cat" splits at '*' into "Old" and "New`1*Cat", then at '`' into
    // "New" and "1*Cat". The level is the "1" before the next '*'.
    const int level = text::StrToIntDef(SplitAt(newAndRest.after, '*').before, 0);
    SelectByLevel(catalogue, level, title(undo ? first.before : newAndRest.before));
  } else if (is(JournalOp::ArticleProperties)) {
    // detail: old "*" new
    SelectArticleByTitle(catalogue, title(undo ? first.before : first.after));
  } else if (is(JournalOp::Move)) {
    // detail: title "*" level
    const int level = text::StrToIntDef(first.after, 1);
    // An unreadable level counts as 1. Level 1 reselects the moved subcategory, level 2 the moved
    // article, and any other level selects nothing.
    if (level == 1)
      SelectSubcategoryByTitle(catalogue, title(first.before), false);
    else if (level == 2)
      SelectArticleByTitle(catalogue, title(first.before));
  } else if (is(JournalOp::MarkArticle)) {
    SelectArticleByTitle(catalogue, title(detail));
    if (results != nullptr) CopyStatesIntoResultList(catalogue, *results);
  } else if (is(JournalOp::LoadTree) || is(JournalOp::ClearTree)) {
    // detail: count "*" title "`" level
    if (undo && text::StrToIntDef(first.before, 0) > 0) {
      // This detail was taken before the load or clear, so it names what was selected then. For
      // example, on undo "3*Intro`2" selects "Intro" at level 2.
      const Split titleAndLevel = SplitAt(first.after, '`');
      SelectByLevel(catalogue, text::StrToIntDef(titleAndLevel.after, 0), title(titleAndLevel.before));
    }
  }
}

}  // namespace lrv
