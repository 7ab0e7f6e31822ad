/*
 * Shows the rows of a ResultList as the roots of the control's own catalogue and keeps the
 * ResultList in the shown order. ShowRows rebuilds every node inside one batch, sorts them, then
 * reorders the ResultList by matching each node back to the row it came from. A later re-sort by
 * the user ends a layout change or reset, which copies the nodes' values back. RowsChanged carries
 * in-place edits of the ResultList to the nodes, and filling_ keeps that copy-back out of
 * ShowRows' own batch.
 */
#include "search/ui/search_list.h"

#include <QItemSelectionModel>
#include <algorithm>
#include <utility>

#include "base/text.h"

namespace lrv {

TSearchList::TSearchList(ResultList& results, QWidget* parent)
    : TCatalogueTree(rows, Kind::ResultList, parent), results_(results) {
  // Registered here and removed in the destructor, so the end callbacks only reach a live control.
  rows.AddObserver(this);
  ShowRows();
}

TSearchList::~TSearchList() { rows.RemoveObserver(this); }

void TSearchList::ShowRows() {
  // Each node beside its row in results_, so the sorted order is taken by
  // moving the rows rather than copying every value back from the nodes.
  std::vector<std::pair<const CatalogueNode*, std::size_t>> from;
  from.reserve(results_.rows.size());
  filling_ = true;  // until the batch has ended: its end reports a reset
  {
    CatalogueBatch batch(rows);
    rows.ClearSelection();
    rows.SetFocused(nullptr);
    rows.Clear();
    for (std::size_t i = 0; i < results_.rows.size(); ++i) {
      const ResultRow& row = results_.rows[i];
      CatalogueNode* node = rows.AddRoot();
      rows.SetValues(node, std::vector<std::string>(row.values.begin(), row.values.end()));
      from.emplace_back(node, i);
    }
    rows.Sort();
  }
  filling_ = false;
  // Sorting the pairs by node pointer lets lower_bound find each root's source row. For example,
  // rows 0, 1, 2 shown as 2, 0, 1 move into shown in that order.
  std::sort(from.begin(), from.end());
  std::vector<ResultRow> shown;
  shown.reserve(results_.rows.size());
  for (const CatalogueNode* node : rows.Roots()) {
    const auto it = std::lower_bound(from.begin(), from.end(), std::make_pair(node, std::size_t{0}));
    if (it == from.end() || it->first != node) {  // not what was filled in: take the nodes as they are
      CopyShownOrderToResults();
      return;
    }
    // Each node maps to exactly one index, so no row is moved from twice.
    shown.push_back(std::move(results_.rows[it->second]));
  }
  results_.rows = std::move(shown);
}

void TSearchList::RowsChanged() {
  // A count mismatch means rows were added or removed, so the whole list is shown anew, which also
  // clears selection and focus.
  if (static_cast<std::size_t>(rows.RootCount()) != results_.rows.size()) {
    ShowRows();
    return;
  }
  CatalogueBatch batch(rows);
  for (int i = 0; i < rows.RootCount(); ++i) {
    CatalogueNode* node = rows.Root(i);
    const ResultRow& row = results_.rows[static_cast<std::size_t>(i)];
    // Only cells whose text differs are written.
    for (int column = 0; column < kColumnCount; ++column)
      if (node->Value(column) != row.Value(column)) rows.SetValue(node, column, row.Value(column));
  }
  // A changed state changes the row's picture.
  RefreshSelectedImages();
}

std::vector<int> TSearchList::SelectedRows() const {
  std::vector<int> selected;
  for (const CatalogueNode* node : rows.Selection()) selected.push_back(node->Row());
  return selected;
}

int TSearchList::SelectByTitle(std::string_view title) {
  rows.ClearSelection();
  const std::string wanted = text::Lower(text::Trim(title));
  if (wanted.empty()) return -1;
  for (int i = 0; i < rows.RootCount(); ++i) {
    CatalogueNode* node = rows.Root(i);
    if (text::Lower(text::Trim(node->Title())) != wanted) continue;
    rows.SetFocused(node);
    rows.SelectOnly(node);
    // Marked in the ResultList too; otherwise the next RowsChanged would write the old value back
    // to the node.
    rows.SetValue(node, ColLook, kLookedYes);
    if (static_cast<std::size_t>(i) < results_.rows.size())
      results_.rows[static_cast<std::size_t>(i)].SetValue(ColLook, kLookedYes);
    RefreshNodeImage(node);
    return i;
  }
  return -1;
}

void TSearchList::OnEndLayoutChange() {
  // During ShowRows the copy is skipped, because ShowRows then moves whole rows itself.
  if (!filling_) CopyShownOrderToResults();
}

void TSearchList::OnEndReset() {
  if (!filling_) CopyShownOrderToResults();
}

// Builds each row only from its column values, in root order.
void TSearchList::CopyShownOrderToResults() {
  std::vector<ResultRow> shown;
  shown.reserve(static_cast<std::size_t>(rows.RootCount()));
  for (const CatalogueNode* node : rows.Roots()) {
    ResultRow row;
    for (int column = 0; column < kColumnCount; ++column) row.SetValue(column, node->Value(column));
    shown.push_back(std::move(row));
  }
  results_.rows = std::move(shown);
}

}  // namespace lrv
