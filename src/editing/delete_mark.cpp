/*
 * Deletes and marks catalogue nodes chosen in the tree or in the result list. DeleteSelected asks
 * for confirmation, gathers the page file names of everything going, lowers the parent's counts,
 * deletes the nodes in one batch, removes notes no remaining article uses (only on a fixed disk),
 * and records a journal entry. MarkSelected and MarkSelectedResults set a state value on the
 * selected nodes or rows and copy it to the other side by file name, so the tree and the result
 * list agree. Each change that succeeds records one journal entry named after the first selected
 * item.
 */
#include "editing/delete_mark.h"

#include <set>
#include <system_error>
#include <unordered_map>

#include "base/files.h"
#include "base/text.h"
#include "catalogue/catalogue_rules.h"
#include "catalogue/journal_entries.h"
#include "catalogue/message_text.h"
#include "editing/count_column.h"
#include "viewer/note_file.h"

namespace lrv {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kDeleteOneQuestion = "Вы действительно хотите удалить\n\r\"%s\"?";
constexpr int kDeleteOneHelp = 41;
constexpr std::string_view kDeleteManyQuestion = "Удалить выделенные узлы [%s] дерева?";
constexpr int kDeleteManyHelp = 40;

// The pages of the articles at or below a node, within the three levels.
void CollectArticleFiles(const CatalogueNode* node, std::vector<std::string>& files) {
  // Articles hang only under subcategories and subcategories only under categories, so two levels
  // of children reach every page; nodes deeper than an article add nothing.
  if (node->IsArticle()) {
    files.push_back(node->Value(ColFileName));
  } else if (node->IsSubcategory()) {
    for (const CatalogueNode* article : node->Children()) files.push_back(article->Value(ColFileName));
  } else if (node->IsCategory()) {
    for (const CatalogueNode* sub : node->Children())
      for (const CatalogueNode* article : sub->Children()) files.push_back(article->Value(ColFileName));
  }
}

void DeleteNotesOf(const std::vector<std::string>& files, const Catalogue& remaining, const Dirs& dirs) {
  // The set removes duplicates: two deleted articles that map to the same note file give it once.
  std::set<fs::path> notes;
  for (const std::string& file : files)
    if (auto note = NoteFileForArticle(dirs, file)) notes.insert(std::move(*note));
  if (notes.empty()) return;
  // Notes are keyed by the file name: one still used by an article that
  // stays in the catalogue is that article's note too.
  ForEachArticle(remaining, [&](const CatalogueNode* article) {
    // `remaining` is the catalogue after the deletion, so only notes of files no surviving article
    // uses are left in the set.
    if (auto note = NoteFileForArticle(dirs, article->Value(ColFileName))) notes.erase(*note);
  });
  for (const fs::path& note : notes) {
    std::error_code ec;
    // A note that is missing or is not a regular file is skipped.
    if (!fs::is_regular_file(note, ec)) continue;
    // Made writable first so that a read-only note can still be removed.
    MakeWritable(note);
    fs::remove(note, ec);  // a note that cannot be deleted stays, silently
  }
}

}  // namespace

bool DeleteEnabled(const Catalogue& catalogue, bool treeInView) {
  return catalogue.SelectedCount() >= 1 && treeInView;
}

std::optional<std::string> DeleteCommandCaption(const Catalogue& catalogue) {
  const CatalogueNode* first = catalogue.SelectedNode(0);
  if (first == nullptr) return std::nullopt;
  const int count = catalogue.SelectedCount();
  static constexpr std::string_view kOne[] = {"&Удалить категорию", "&Удалить подкатегорию", "&Удалить статью"};
  static constexpr std::string_view kMany[] = {"&Удалить категории [%s]", "&Удалить подкатегории [%s]",
                                               "&Удалить статьи [%s]"};
  // Depth picks the wording: 0 category, 1 subcategory, 2 article. For example, three selected
  // articles give "&Удалить статьи [3]".
  const int level = first->Depth();
  if (level < 0 || level > 2) return std::nullopt;
  if (count == 1) return std::string(kOne[level]);
  return FillPlaceholders(kMany[level], {text::IntToStr(count)});
}

bool DeleteSelected(Catalogue& catalogue, UndoJournal& journal, Prompter& prompter, const Dirs& dirs, Disk& disk) {
  const int count = catalogue.SelectedCount();
  if (count < 1) return false;
  CatalogueNode* first = catalogue.SelectedNode(0);
  const bool confirmed =
      count == 1 ? prompter.Confirm(FillPlaceholders(kDeleteOneQuestion, {text::Cp1251ToUtf8(first->Title())}),
                                    kDeleteOneHelp)
                 : prompter.Confirm(FillPlaceholders(kDeleteManyQuestion, {text::IntToStr(count)}), kDeleteManyHelp);
  if (!confirmed) return false;

  // Copied because deleting nodes changes the selection.
  const std::vector<CatalogueNode*> doomed(catalogue.Selection().begin(), catalogue.Selection().end());
  CatalogueNode* parent = first->Parent();
  std::vector<std::string> files;
  for (const CatalogueNode* node : doomed) CollectArticleFiles(node, files);
  const int level = first->Depth();
  // The journal detail is built from the first node before it is freed; the parent and level also
  // come from that node alone.
  const std::string detail = DeleteDetail(first->Title(), level, parent != nullptr ? parent->Title() : std::string());
  {
    CatalogueBatch batch(catalogue);
    // Only categories and subcategories carry a count.
    if (parent != nullptr && level <= 2) ChangeCount(catalogue, parent, -count, count);
    for (CatalogueNode* node : doomed) catalogue.DeleteNode(node);
  }
  // Runs after the deletion, so the scan of remaining articles no longer sees the deleted ones.
  if (disk.IsOnFixedDisk()) DeleteNotesOf(files, catalogue, dirs);
  journal.RecordJournalEntry(catalogue, JournalOp::Delete, detail);
  return true;
}

MarkResult MarkSelected(Catalogue& catalogue, ResultList* results, UndoJournal& journal, std::string_view state) {
  MarkResult result;
  if (catalogue.SelectedCount() == 0) return result;
  const std::string title = catalogue.SelectedNode(0)->Title();

  // The first row of each file name, so a long selection is one pass.
  std::unordered_map<std::string, int> rowOfFile;
  // Walking backwards lets earlier rows overwrite later ones, so a file in rows 2 and 5 maps to
  // row 2.
  if (results != nullptr)
    for (int i = static_cast<int>(results->rows.size()) - 1; i >= 0; --i)
      rowOfFile[results->rows[static_cast<std::size_t>(i)].Value(ColFileName)] = i;

  const std::vector<CatalogueNode*> selected(catalogue.Selection().begin(), catalogue.Selection().end());
  {
    CatalogueBatch batch(catalogue);
    for (CatalogueNode* node : selected) {
      // Every selected node takes the state, categories and subcategories included; only nodes
      // with a file name touch the result list.
      catalogue.SetValue(node, ColState, state);
      // Categories and subcategories have no file: they match no row.
      const std::string& file = node->Value(ColFileName);
      if (results != nullptr && !file.empty()) {
        if (const auto row = rowOfFile.find(file); row != rowOfFile.end()) {
          results->rows[static_cast<std::size_t>(row->second)].SetValue(ColState, state);
          result.changedRows.push_back(row->second);
        }
      }
      RefreshNodeImage(catalogue, node);
    }
  }
  result.marked = true;
  journal.RecordJournalEntry(catalogue, JournalOp::MarkArticle, MarkArticleDetail(title));
  return result;
}

MarkResult MarkSelectedResults(Catalogue& catalogue, ResultList& results, std::span<const int> selectedRows,
                               UndoJournal& journal, std::string_view state) {
  MarkResult result;
  std::vector<int> rows;
  // Out-of-range row indexes are dropped; a repeated index is kept and is listed twice in
  // changedRows.
  for (int row : selectedRows)
    if (row >= 0 && static_cast<std::size_t>(row) < results.rows.size()) rows.push_back(row);
  if (rows.empty()) return result;
  // The journal entry takes its title from the first valid row.
  const std::string title = results.rows[static_cast<std::size_t>(rows.front())].Value(ColTitle);

  // Keys are copies: setting a state may grow a node's value list and move
  // its texts.
  std::unordered_map<std::string, CatalogueNode*> articleOfFile;
  ForEachArticle(catalogue, [&](CatalogueNode* article) {
    // try_emplace keeps the first article found for each file name, so later articles with the
    // same file are not updated.
    articleOfFile.try_emplace(article->Value(ColFileName), article);
  });
  {
    CatalogueBatch batch(catalogue);
    for (int row : rows) {
      ResultRow& r = results.rows[static_cast<std::size_t>(row)];
      r.SetValue(ColState, state);
      result.changedRows.push_back(row);
      const std::string& file = r.Value(ColFileName);
      // An empty file name is no article's page: nothing to mirror.
      if (file.empty()) continue;
      if (const auto found = articleOfFile.find(file); found != articleOfFile.end()) {
        catalogue.SetValue(found->second, ColState, state);
        RefreshNodeImage(catalogue, found->second);
      }
    }
  }
  result.marked = true;
  journal.RecordJournalEntry(catalogue, JournalOp::MarkArticle, MarkArticleDetail(title));
  return result;
}

}  // namespace lrv
