/*
 * Keeps a QTreeView and a lrv::Catalogue showing the same focus, selection, expanded flags and
 * sort marks, in both directions. Model signals (view state, structure end, batch change, reset)
 * drive SyncFromCatalogue and SyncExpansion, and the Qt overrides for current row, selection,
 * expand and collapse and header clicks write the user's changes into the catalogue. The flags
 * pushing_, syncing_ and applyingExpansion_ mark which side is leading, so a change written one
 * way is not echoed back. While the model is inside a structure change both directions wait:
 * rowsInserted and modelReset only queue expansion work, and OnStructureChanged applies it and
 * then resyncs focus and selection. drawBranches paints the dotted tree lines and plus/minus boxes
 * itself.
 */
#include "catalogue/ui/catalogue_tree.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHeaderView>
#include <QPainter>
#include <QScopedValueRollback>
#include <QSet>
#include <algorithm>
#include <vector>

#include "platform/qt/qt_color.h"
#include "catalogue/catalogue_rules.h"
#include "catalogue/columns.h"
#include "catalogue/ui/catalogue_model.h"
#include "catalogue/ui/sibling_selection_model.h"

namespace lrv {
namespace {

// True unless the node is the last row among its parent's children; for three children, rows 0 and
// 1 give true (1 < 3, 2 < 3) and row 2 gives false (3 < 3).
bool HasNextSibling(const Catalogue& catalogue, const CatalogueNode& node) {
  return static_cast<std::size_t>(node.Row()) + 1 < catalogue.ChildrenOf(node.Parent()).size();
}

}  // namespace

TCatalogueTree::TCatalogueTree(Catalogue& catalogue, Kind kind, QWidget* parent)
    : QTreeView(parent),
      catalogue_(catalogue),
      kind_(kind),
      model_(new CatalogueModel(catalogue,
                                kind == Kind::Catalogue ? CatalogueModel::Rows::Tree
                                                        : CatalogueModel::Rows::FlatArticleList,
                                this)) {
  setObjectName(kind == Kind::Catalogue ? QStringLiteral("tlMain") : QStringLiteral("tlSearch"));
  setModel(model_);
  // setModel has just made a default selection model; it is replaced by SiblingSelectionModel, and
  // Qt does not delete the old one on setSelectionModel, so it is deleted here by hand.
  QItemSelectionModel* defaultSelection = selectionModel();
  setSelectionModel(new SiblingSelectionModel(model_, this));
  delete defaultSelection;

  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setUniformRowHeights(true);
  setAllColumnsShowFocus(true);
  setIndentation(19);
  // Only the catalogue tree draws root branches and expands rows; the result list stays flat.
  setRootIsDecorated(kind == Kind::Catalogue);
  setItemsExpandable(kind == Kind::Catalogue);
  setExpandsOnDoubleClick(kind == Kind::Catalogue);
  setMouseTracking(true);
  viewport()->setMouseTracking(true);

  // Nodes move by dragging within the catalogue only; they are dropped on a
  // node (their new parent), never between two.
  const bool drags = kind == Kind::Catalogue;
  setDragEnabled(drags);
  setAcceptDrops(drags);
  setDragDropMode(drags ? QAbstractItemView::DragDrop : QAbstractItemView::NoDragDrop);
  setDragDropOverwriteMode(true);
  setDefaultDropAction(Qt::MoveAction);
  setDropIndicatorShown(true);
  setAutoScroll(true);
  setAutoExpandDelay(600);

  SetUpColumns();
  ApplyColours();

  // These signals fire also for expand calls made to follow the catalogue; OnExpansionChanged
  // drops those through applyingExpansion_.
  connect(this, &QTreeView::expanded, this, [this](const QModelIndex& i) { OnExpansionChanged(i, true); });
  connect(this, &QTreeView::collapsed, this, [this](const QModelIndex& i) { OnExpansionChanged(i, false); });
  connect(model_, &CatalogueModel::viewStateChanged, this, &TCatalogueTree::SyncFromCatalogue);
  connect(model_, &CatalogueModel::structureChanged, this, &TCatalogueTree::OnStructureChanged);
  connect(model_, &CatalogueModel::allNodesChanged, this, [this] { SyncExpansion(nullptr); });
  // After a reset the queued nodes may be gone, so the queue is emptied and the next
  // OnStructureChanged syncs the whole tree instead.
  connect(model_, &QAbstractItemModel::modelReset, this, [this] {
    pendingExpansion_.clear();  // the nodes may be gone
    pendingFullExpansion_ = true;
  });

  // The catalogue may already hold expanded flags, focus and selection before the control exists,
  // so both are shown at once.
  SyncExpansion(nullptr);
  SyncFromCatalogue();
}

TCatalogueTree::~TCatalogueTree() = default;

void TCatalogueTree::SetUpColumns() {
  QHeaderView* head = header();
  head->setSectionsMovable(false);
  head->setStretchLastSection(false);
  head->setMinimumSectionSize(12);
  head->setSectionResizeMode(ColTitle, QHeaderView::Stretch);
  head->setSectionResizeMode(ColCount, QHeaderView::Fixed);
  // The count column is fixed at 12 px, the same as the minimum section size.
  head->resizeSection(ColCount, 12);
  head->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  head->setSectionsClickable(true);
  head->setSortIndicatorShown(true);
  // The result list shows the titles alone.
  const int firstHidden = kind_ == Kind::Catalogue ? ColFileName : ColCount;
  for (int column = firstHidden; column < kColumnCount; ++column) setColumnHidden(column, true);
  head->viewport()->installEventFilter(this);
  connect(head, &QHeaderView::sectionClicked, this, &TCatalogueTree::OnHeaderClicked);
}

// Selected rows keep the window background and show in the lightened
// highlight colour, focused or not; the hot-tracked article title uses the
// same colour, the count column the button-shadow grey.
void TCatalogueTree::ApplyColours() {
  // setPalette below raises a PaletteChange that calls this again through changeEvent; the flag
  // stops that recursion, and the rollback clears it on return.
  if (applyingColours_) return;
  QScopedValueRollback guard(applyingColours_, true);
  const QPalette system = QApplication::palette(this);
  const QColor selectionText = Lightened(system.color(QPalette::Active, QPalette::Highlight), 10);
  QPalette pal = palette();
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
    pal.setColor(group, QPalette::Highlight, system.color(QPalette::Active, QPalette::Base));
    pal.setColor(group, QPalette::HighlightedText, selectionText);
  }
  setPalette(pal);
  model_->SetColours(system.color(QPalette::Active, QPalette::Dark), selectionText);
}

void TCatalogueTree::changeEvent(QEvent* event) {
  QTreeView::changeEvent(event);
  // A new system palette or style recomputes the colours from QApplication's palette.
  if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) ApplyColours();
}

// ---------------------------------------------------------------- nodes

CatalogueNode* TCatalogueTree::NodeFromIndex(const QModelIndex& index) const { return model_->NodeFromIndex(index); }

QModelIndex TCatalogueTree::IndexFromNode(const CatalogueNode* node) const { return model_->IndexFromNode(node); }

CatalogueNode* TCatalogueTree::NodeAt(const QPoint& viewportPos) const { return NodeFromIndex(indexAt(viewportPos)); }

void TCatalogueTree::RefreshNodeImage(CatalogueNode* node) {
  if (node == nullptr) return;
  if (kind_ == Kind::Catalogue) {
    lrv::RefreshNodeImage(catalogue_, node);
    return;
  }
  // In the result list the picture is the base one, or the next one when the node is selected or
  // focused: a base of 4 becomes 5. Both the image and selected index get it so Qt's selection
  // does not swap the picture.
  const bool highlighted = node->IsSelected() || catalogue_.Focused() == node;
  const int index = model_->BaseImageIndex(*node) + (highlighted ? 1 : 0);
  catalogue_.SetImageIndex(node, index);
  catalogue_.SetSelectedIndex(node, index);
}

void TCatalogueTree::RefreshSelectedImages() {
  const std::vector<CatalogueNode*> selected(catalogue_.Selection().begin(), catalogue_.Selection().end());
  if (selected.empty()) return;
  // Many nodes at once (Ctrl+A in a long list) repaint once.
  const bool batch = selected.size() > 16;
  if (batch) catalogue_.BeginUpdate();
  for (CatalogueNode* node : selected) RefreshNodeImage(node);
  if (batch) catalogue_.EndUpdate();
}

void TCatalogueTree::SetAllExpanded(bool expanded) { catalogue_.SetAllExpanded(expanded); }

// ---------------------------------------------------------------- catalogue -> control

void TCatalogueTree::SyncFromCatalogue() {
  // pushing_ means the change came from this control; during a structure change the rows are
  // moving, and OnStructureChanged calls this again afterwards.
  if (pushing_ || model_->InStructureChange()) return;
  {
    QScopedValueRollback guard(syncing_, true);
    CatalogueNode* focused = catalogue_.Focused();
    const QModelIndex current = IndexFromNode(focused);
    // The current row moves only when it differs; parents are expanded first so the row exists on
    // screen, and NoUpdate leaves the selection alone. syncing_ keeps currentChanged from writing
    // back.
    if (currentIndex() != current) {
      ExpandParents(focused);
      selectionModel()->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
      if (current.isValid()) scrollTo(current);
    }
    SyncSelectionFromCatalogue();
    SyncSortIndicator();
  }
  ReportSelectionCount();
}

void TCatalogueTree::SyncSelectionFromCatalogue() {
  const auto selection = catalogue_.Selection();
  QItemSelectionModel* model = selectionModel();
  const QModelIndexList rows = model->selectedRows(0);
  // Fast path: selectedRows lists distinct rows, so equal counts with every catalogue node among
  // them means the sets already match and nothing is reselected.
  if (rows.size() == static_cast<qsizetype>(selection.size())) {
    QSet<const CatalogueNode*> shown;
    shown.reserve(rows.size());
    for (const QModelIndex& row : rows) shown.insert(NodeFromIndex(row));
    if (std::all_of(selection.begin(), selection.end(), [&](const CatalogueNode* n) { return shown.contains(n); }))
      return;
  }
  if (selection.empty()) {
    model->clearSelection();
    return;
  }
  // The nodes are siblings: runs of neighbouring rows make one range each.
  std::vector<int> numbers;
  numbers.reserve(selection.size());
  for (const CatalogueNode* n : selection) numbers.push_back(n->Row());
  std::sort(numbers.begin(), numbers.end());
  // All selected nodes share one parent, so the first node's parent serves for every range.
  const QModelIndex parent = IndexFromNode(selection.front()->Parent());
  ExpandParents(selection.front());
  QItemSelection ranges;
  for (std::size_t i = 0; i < numbers.size();) {
    std::size_t j = i;
    while (j + 1 < numbers.size() && numbers[j + 1] == numbers[j] + 1) ++j;
    ranges.append(QItemSelectionRange(model_->index(numbers[i], 0, parent),
                                      model_->index(numbers[j], kColumnCount - 1, parent)));
    i = j + 1;
  }
  model->select(ranges, QItemSelectionModel::ClearAndSelect);
}

void TCatalogueTree::SyncSortIndicator() {
  const SortMarks& marks = catalogue_.GetSortMarks();
  // The first column with a mark takes the indicator; with no mark, section -1 hides it.
  const auto marked = std::find_if(marks.begin(), marks.end(), [](SortMark m) { return m != SortMark::None; });
  if (marked == marks.end()) {
    header()->setSortIndicator(-1, Qt::AscendingOrder);
    return;
  }
  header()->setSortIndicator(static_cast<int>(marked - marks.begin()),
                             *marked == SortMark::Ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
}

void TCatalogueTree::ExpandParents(const CatalogueNode* node) {
  if (node == nullptr) return;
  std::vector<const CatalogueNode*> parents;
  // Ancestors are gathered upwards and expanded from the top down, so each expand acts on a row
  // that is already reachable.
  for (const CatalogueNode* p = node->Parent(); p != nullptr; p = p->Parent()) parents.push_back(p);
  for (auto it = parents.rbegin(); it != parents.rend(); ++it) expand(IndexFromNode(*it));
}

void TCatalogueTree::SyncExpansion(const CatalogueNode* subtree) {
  // Nested calls and calls while the rows are in flux return at once; the guard also keeps
  // SyncNodeExpansion out while this runs.
  if (syncingExpansion_ || model_->InStructureChange()) return;
  QScopedValueRollback guard(syncingExpansion_, true);
  std::vector<CatalogueNode*> differ;
  std::vector<CatalogueNode*> pending;
  if (subtree != nullptr)
    pending.push_back(const_cast<CatalogueNode*>(subtree));
  else
    pending.assign(catalogue_.Roots().begin(), catalogue_.Roots().end());
  // Depth-first walk that visits only nodes with children, since leaves have nothing to expand;
  // mismatches between the view and the flags are collected first.
  while (!pending.empty()) {
    CatalogueNode* n = pending.back();
    pending.pop_back();
    if (n->ChildCount() == 0) continue;  // nothing to show expanded
    if (isExpanded(IndexFromNode(n)) != n->Expanded()) differ.push_back(n);
    for (CatalogueNode* child : n->Children())
      if (child->ChildCount() > 0) pending.push_back(child);
  }
  if (differ.empty()) return;
  // Many rows: lay the tree out once afterwards instead of after each row.
  if (differ.size() > 1) scheduleDelayedItemsLayout();
  {
    // applyingExpansion_ keeps the expanded and collapsed signals from writing the same flags back
    // into the catalogue.
    QScopedValueRollback applying(applyingExpansion_, true);
    for (CatalogueNode* n : differ) setExpanded(IndexFromNode(n), n->Expanded());
  }
  // Pictures of all changed nodes are refreshed inside one catalogue batch.
  CatalogueBatch batch(catalogue_);
  for (CatalogueNode* n : differ) RefreshNodeImage(n);
}

void TCatalogueTree::SyncNodeExpansion(CatalogueNode* node) {
  // Leaves, nested calls and structure changes are skipped, as in SyncExpansion.
  if (node == nullptr || node->ChildCount() == 0 || syncingExpansion_ || model_->InStructureChange()) return;
  const QModelIndex index = IndexFromNode(node);
  if (isExpanded(index) == node->Expanded()) return;
  {
    QScopedValueRollback applying(applyingExpansion_, true);
    setExpanded(index, node->Expanded());
  }
  RefreshNodeImage(node);
}

void TCatalogueTree::dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles) {
  QTreeView::dataChanged(topLeft, bottomRight, roles);
  // Only a single-row change is taken as one node's change; wider ranges come with
  // allNodesChanged, which syncs the whole tree.
  if (topLeft.row() == bottomRight.row() && topLeft.parent() == bottomRight.parent())
    SyncNodeExpansion(NodeFromIndex(topLeft));
}

void TCatalogueTree::rowsInserted(const QModelIndex& parent, int start, int end) {
  QTreeView::rowsInserted(parent, start, end);
  // A moved subtree keeps its expanded flags, and a parent that had no
  // rows may be flagged expanded already: both are shown once the
  // insertion is over.
  CatalogueNode* parentNode = NodeFromIndex(parent);
  // The parent is queued because it may have had no rows and be flagged expanded already; each
  // inserted row with children is queued for its moved subtree. Rows past the catalogue's list are
  // ignored.
  if (parentNode != nullptr) pendingExpansion_.push_back(parentNode);
  const auto rows = catalogue_.ChildrenOf(parentNode);
  for (int row = start; row <= end && static_cast<std::size_t>(row) < rows.size(); ++row)
    if (rows[static_cast<std::size_t>(row)]->ChildCount() > 0) pendingExpansion_.push_back(rows[static_cast<std::size_t>(row)]);
}

void TCatalogueTree::OnStructureChanged() {
  std::vector<CatalogueNode*> pending;
  // The queue is taken out so it starts empty for the next change.
  pending.swap(pendingExpansion_);
  // After a reset the whole tree is synced and the queued nodes are dropped.
  if (std::exchange(pendingFullExpansion_, false)) {
    SyncExpansion(nullptr);
  } else {
    for (CatalogueNode* node : pending) SyncExpansion(node);
  }
  SyncFromCatalogue();
}

// ---------------------------------------------------------------- control -> catalogue

void TCatalogueTree::OnExpansionChanged(const QModelIndex& index, bool expanded) {
  CatalogueNode* node = NodeFromIndex(index);
  // Changes made to follow the catalogue are not written back.
  if (node == nullptr || applyingExpansion_) return;
  catalogue_.SetExpanded(node, expanded);
  RefreshNodeImage(node);
}

void TCatalogueTree::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  QTreeView::currentChanged(current, previous);
  if (model_->InStructureChange()) return;  // Qt moving the row of a removed node
  CatalogueNode* node = NodeFromIndex(current);
  // When syncing_ is set, the current row came from the catalogue and is not pushed back; the
  // picture is refreshed either way.
  if (!syncing_) {
    QScopedValueRollback guard(pushing_, true);
    catalogue_.SetFocused(node);
  }
  RefreshNodeImage(node);
}

void TCatalogueTree::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) {
  QTreeView::selectionChanged(selected, deselected);
  if (syncing_ || model_->InStructureChange()) return;
  {
    QScopedValueRollback guard(pushing_, true);
    CatalogueBatch batch(catalogue_);
    // Ranges span all columns, so each row is mapped once through column 0; the batch makes all
    // selects and deselects one notification.
    for (const QItemSelectionRange& range : deselected)
      for (int row = range.top(); row <= range.bottom(); ++row)
        catalogue_.Deselect(NodeFromIndex(model_->index(row, 0, range.parent())));
    for (const QItemSelectionRange& range : selected)
      for (int row = range.top(); row <= range.bottom(); ++row)
        catalogue_.Select(NodeFromIndex(model_->index(row, 0, range.parent())));
  }
  // The catalogue may have refused a node; the control shows what it kept.
  {
    // Under syncing_ the selection changes made by the resync do not come back into this method.
    QScopedValueRollback guard(syncing_, true);
    SyncSelectionFromCatalogue();
  }
  ReportSelectionCount();
}

void TCatalogueTree::ReportSelectionCount() {
  const int count = catalogue_.SelectedCount();
  // Only a changed count is reported; reportedCount_ starts at 0, so an empty first selection
  // sends nothing.
  if (count == reportedCount_) return;
  reportedCount_ = count;
  emit selectedCountChanged(count, ShiftOrCtrlHeld());
  RefreshSelectedImages();
}

bool TCatalogueTree::ShiftOrCtrlHeld() const {
  // The modifiers of the event being handled and the current keyboard state both count.
  const Qt::KeyboardModifiers held = inputModifiers_ | QGuiApplication::keyboardModifiers();
  return held.testAnyFlags(Qt::ShiftModifier | Qt::ControlModifier);
}

void TCatalogueTree::OnHeaderClicked(int column) {
  if (column < 0 || column >= kColumnCount) return;
  // An ascending column turns descending; a descending or unmarked one turns ascending. Shift
  // keeps the other columns' marks.
  const SortMark next =
      catalogue_.GetSortMark(column) == SortMark::Ascending ? SortMark::Descending : SortMark::Ascending;
  const bool keepOthers = (headerModifiers_ | QGuiApplication::keyboardModifiers()).testFlag(Qt::ShiftModifier);
  catalogue_.SetSortMark(column, next, keepOthers);
  SyncSortIndicator();  // the header flipped its own indicator on the click
}

QString TCatalogueTree::HeaderHintAt(const QPoint& headerPos) const {
  const int column = header()->logicalIndexAt(headerPos);
  // Points off the sections give column -1 and an empty hint.
  return column < 0 ? QString() : CatalogueModel::HeaderHint(column);
}

// ---------------------------------------------------------------- tree lines

// Dotted lines in the grey-text colour join each node to its parent's
// line, with a boxed plus or minus on nodes that have children.
void TCatalogueTree::drawBranches(QPainter* painter, const QRect& rect, const QModelIndex& index) const {
  const CatalogueNode* node = NodeFromIndex(index);
  const int indent = indentation();
  // Nothing is drawn for the hidden root, without indentation or in a rect narrower than one
  // indent.
  if (node == nullptr || indent <= 0 || rect.width() < indent) return;
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing, false);
  const QColor line = palette().color(QPalette::Disabled, QPalette::Text);
  // Dots are placed by the scroll offset's parity, so the dotted pattern stays fixed to the rows
  // when they scroll by an odd number of pixels.
  const int parity = verticalOffset() & 1;
  auto dotsDown = [&](int x, int top, int bottom) {
    for (int y = top; y <= bottom; ++y)
      if (((y + parity) & 1) == 0) painter->fillRect(x, y, 1, 1, line);
  };
  auto dotsAcross = [&](int left, int right, int y) {
    for (int x = left; x <= right; ++x)
      if (((x + y + parity) & 1) == 0) painter->fillRect(x, y, 1, 1, line);
  };

  // The node's own branch cell is the last indent-wide slot of rect, at its right end; cx and cy
  // are its centre.
  const QRect own(rect.right() + 1 - indent, rect.top(), indent, rect.height());
  const int cx = own.left() + indent / 2;
  const int cy = own.top() + own.height() / 2;
  // The first root's line starts at the centre, with nothing above it; a last sibling's line stops
  // at the centre, giving an L shape.
  const bool first = node->Parent() == nullptr && node->Row() == 0;
  dotsDown(cx, first ? cy : own.top(), HasNextSibling(catalogue_, *node) ? own.bottom() : cy);
  // The horizontal stub runs from the line to 2 px short of the cell's right edge.
  dotsAcross(cx + 1, own.right() - 2, cy);

  // Each step moves one indent left to an ancestor's column; an ancestor with a later sibling
  // carries its vertical line through this row. The walk stops once it leaves rect.
  int x = own.left() - indent;
  for (const CatalogueNode* p = node->Parent(); p != nullptr && x + indent > rect.left(); p = p->Parent(), x -= indent)
    if (HasNextSibling(catalogue_, *p)) dotsDown(x + indent / 2, own.top(), own.bottom());

  // An 8x8 box centred on the line; its minus bar is always drawn, and the vertical bar that turns
  // it into a plus only while the row is collapsed.
  if (node->ChildCount() > 0 && itemsExpandable()) {
    const QRect box(cx - 4, cy - 4, 8, 8);
    QLinearGradient fill(box.topLeft(), box.bottomLeft());
    fill.setColorAt(0, palette().color(QPalette::Base));
    fill.setColorAt(1, palette().color(QPalette::Button));
    painter->setPen(palette().color(QPalette::Mid));
    painter->setBrush(fill);
    painter->drawRect(box);
    painter->setPen(palette().color(QPalette::Text));
    painter->drawLine(cx - 2, cy, cx + 2, cy);
    if (!isExpanded(index)) painter->drawLine(cx, cy - 2, cx, cy + 2);
  }
  painter->restore();
}

}  // namespace lrv
