/*
 * Keeps a tree of nodes under a hidden node at level -1, together with the view state (expanded
 * flags, focus, sibling-only selection, sort marks), and tells observers of every change. Each
 * edit sets parent_, row_ and level_ through Attach and Renumber, then brackets the change with
 * Begin/End notifications. While batchDepth_ is above zero those brackets fold into the flags
 * batchChange_, batchValues_ and batchViewState_. At the outermost EndUpdate the flags become at
 * most one closing reset or layout change, then one all-nodes and one view-state notice. Nodes are
 * freed and walked with explicit stacks, never by recursion.
 */
#include "catalogue/catalogue.h"

#include <algorithm>

#include "catalogue/catalogue_rules.h"

namespace lrv {

// A negative index or one at or past the end gives nullptr.
CatalogueNode* CatalogueNode::Child(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= children_.size()) return nullptr;
  return children_[static_cast<std::size_t>(index)];
}

// A function-local static lets Value return a reference to an empty text for any missing column
// without allocating.
const std::string& CatalogueNode::EmptyValue() {
  static const std::string kEmpty;
  return kEmpty;
}

// ---------------------------------------------------------------- lifetime

Catalogue::Catalogue() : root_(nullptr) {
  // At level -1 the hidden node makes Attach give roots level 0 (parent level + 1).
  root_ = new CatalogueNode();
  root_->level_ = -1;
}

// Freeing the hidden node frees every node, since FreeSubtree walks all its descendants.
Catalogue::~Catalogue() { FreeSubtree(root_); }

// Observers and batch state are not taken; the new object starts with no observers and batchDepth_
// 0.
Catalogue::Catalogue(Catalogue&& other)
    : root_(other.root_),
      focused_(other.focused_),
      selection_(std::move(other.selection_)),
      sortMarks_(other.sortMarks_) {
  // `other` needs a hidden node of its own: its destructor frees root_, which would otherwise be
  // the tree just taken.
  other.root_ = new CatalogueNode();
  other.root_->level_ = -1;
  other.focused_ = nullptr;
  other.selection_.clear();
}

// Deep trees (a file may nest hundreds of thousands of levels) are freed
// with an explicit stack, never by recursion.
void Catalogue::FreeSubtree(CatalogueNode* node) {
  if (node == nullptr) return;
  std::vector<CatalogueNode*> pending{node};
  while (!pending.empty()) {
    CatalogueNode* n = pending.back();
    pending.pop_back();
    // Children are queued before the delete, because deleting a node destroys its children_ list
    // but not the nodes in it.
    pending.insert(pending.end(), n->children_.begin(), n->children_.end());
    delete n;
  }
}

// Room for one more child without reallocating inside a notification;
// grows geometrically like push_back.
static void ReserveOneMore(std::vector<CatalogueNode*>& children) {
  // Called before the Begin notification, so the later push_back in Attach cannot reallocate or
  // throw inside the bracket. Capacity 0 grows to 4, a full 4 grows to 8.
  if (children.size() == children.capacity()) children.reserve(std::max<std::size_t>(4, children.capacity() * 2));
}

void Catalogue::Renumber(CatalogueNode* parent, std::size_t from) {
  auto& kids = parent->children_;
  // After erasing row 2 of five children, Renumber(parent, 2) gives the two later nodes rows 2 and
  // 3.
  for (std::size_t i = from; i < kids.size(); ++i) kids[i]->row_ = static_cast<std::int32_t>(i);
}

// ---------------------------------------------------------------- structure

std::span<CatalogueNode* const> Catalogue::ChildrenOf(const CatalogueNode* parent) const {
  return parent != nullptr ? parent->Children() : Roots();
}

// Appends without notifying; callers bracket the change. The child must not be in any other list.
CatalogueNode* Catalogue::Attach(CatalogueNode* parent, CatalogueNode* child) {
  child->parent_ = parent;
  child->row_ = static_cast<std::int32_t>(parent->children_.size());
  child->level_ = parent->level_ + 1;
  parent->children_.push_back(child);
  return child;
}

CatalogueNode* Catalogue::AddRoot() { return AddChild(nullptr); }

CatalogueNode* Catalogue::AddChild(CatalogueNode* parent) {
  // The hidden node holds the roots, but observers are told `parent` as given, nullptr for roots.
  CatalogueNode* holder = parent != nullptr ? parent : root_;
  // The new node goes at the end: with 3 children, first = last = 3.
  const int row = holder->ChildCount();
  ReserveOneMore(holder->children_);
  CatalogueNode* node = new CatalogueNode();
  BeginStructureChange(parent, row, row, true);
  Attach(holder, node);
  EndStructureChange(true);
  return node;
}

// Drops focus and selection that lie inside a subtree about to go. The
// selection holds siblings only, so one ancestor walk decides for all.
void Catalogue::ForgetViewStateIn(CatalogueNode* subtree) {
  // Tests the node itself and every ancestor.
  auto inSubtree = [subtree](const CatalogueNode* n) {
    for (; n != nullptr; n = n->parent_)
      if (n == subtree) return true;
    return false;
  };
  bool changed = false;
  if (focused_ != nullptr && inSubtree(focused_)) {
    focused_ = nullptr;
    changed = true;
  }
  if (!selection_.empty()) {
    // All selected nodes share the front's parent. If that parent lies in the subtree, all of them
    // do; otherwise only the subtree's own top node can be selected inside it.
    if (inSubtree(selection_.front()->parent_)) {
      for (CatalogueNode* n : selection_) n->selected_ = false;
      selection_.clear();
      changed = true;
    } else if (subtree->selected_) {
      subtree->selected_ = false;
      // The selected_ flag mirrors membership in selection_, so find succeeds.
      selection_.erase(std::find(selection_.begin(), selection_.end(), subtree));
      changed = true;
    }
  }
  if (changed) ViewStateChanged();
}

void Catalogue::DeleteNode(CatalogueNode* node) {
  if (node == nullptr || node == root_) return;
  CatalogueNode* holder = node->parent_;
  const auto row = static_cast<std::size_t>(node->row_);
  // Focus and selection are dropped before any node is freed, so neither ever points at freed
  // memory.
  ForgetViewStateIn(node);
  // Parent() gives nullptr for a root, as observers expect; holder is the list the node really
  // sits in.
  BeginStructureChange(node->Parent(), node->row_, node->row_, false);
  holder->children_.erase(holder->children_.begin() + static_cast<std::ptrdiff_t>(row));
  Renumber(holder, row);
  node->parent_ = nullptr;
  FreeSubtree(node);
  EndStructureChange(false);
}

void Catalogue::Clear() {
  // Nothing to clear means no notification.
  if (Empty() && focused_ == nullptr && selection_.empty()) return;
  BeginWholeChange();
  std::vector<CatalogueNode*> roots;
  // Swapping first leaves the hidden node childless before the roots are freed.
  roots.swap(root_->children_);
  for (CatalogueNode* n : roots) FreeSubtree(n);
  focused_ = nullptr;
  selection_.clear();
  EndWholeChange();
  ViewStateChanged();
}

bool Catalogue::MoveNode(CatalogueNode* node, CatalogueNode* newParent) {
  if (node == nullptr || node == root_) return false;
  CatalogueNode* target = newParent != nullptr ? newParent : root_;
  // Starting at the target itself also refuses moving a node under itself.
  for (const CatalogueNode* n = target; n != nullptr; n = n->parent_)
    if (n == node) return false;

  CatalogueNode* holder = node->parent_;
  const auto row = static_cast<std::size_t>(node->row_);
  // Observers hear two brackets: removal from the old place, then insertion at the end of the
  // target.
  ReserveOneMore(target->children_);
  BeginStructureChange(node->Parent(), node->row_, node->row_, false);
  holder->children_.erase(holder->children_.begin() + static_cast<std::ptrdiff_t>(row));
  Renumber(holder, row);
  EndStructureChange(false);

  // Counted after the removal: moving row 1 of 4 siblings to the same parent gives newRow 3.
  const int newRow = target->ChildCount();
  BeginStructureChange(newParent, newRow, newRow, true);
  // Taken before Attach overwrites level_. An article (2) moved to the roots (hidden node -1):
  // delta = -1 + 1 - 2 = -2 for every descendant.
  const std::int32_t delta = target->level_ + 1 - node->level_;
  Attach(target, node);
  if (delta != 0) {
    // The moved node is left out; Attach already set its level.
    std::vector<CatalogueNode*> pending(node->children_.begin(), node->children_.end());
    while (!pending.empty()) {
      CatalogueNode* n = pending.back();
      pending.pop_back();
      n->level_ += delta;
      pending.insert(pending.end(), n->children_.begin(), n->children_.end());
    }
  }
  EndStructureChange(true);
  // A moved selected node no longer shares a parent with the rest of the selection.
  KeepSelectionSiblings();
  return true;
}

// Sort marks, observers and batch state stay with each catalogue.
void Catalogue::SwapContent(Catalogue& other) {
  std::swap(root_, other.root_);
  std::swap(focused_, other.focused_);
  selection_.swap(other.selection_);
}

void Catalogue::ReplaceWith(Catalogue&& other) {
  if (&other == this) return;
  BeginWholeChange();
  // Both catalogues' observers hear a reset bracket opened before the swap and closed after the
  // old nodes are freed.
  other.BeginWholeChange();
  SwapContent(other);
  // `other` now holds the old tree: free it here so it is gone on return.
  std::vector<CatalogueNode*> old;
  old.swap(other.root_->children_);
  for (CatalogueNode* n : old) FreeSubtree(n);
  other.focused_ = nullptr;
  other.selection_.clear();
  other.EndWholeChange();
  EndWholeChange();
  // Focus and selection were replaced, so the view state is reported even though no single setter
  // ran.
  ViewStateChanged();
}

// ---------------------------------------------------------------- node data

void Catalogue::SetValue(CatalogueNode* node, int column, std::string_view text) {
  // No equality check: writing the same text still notifies. With 2 values, column 4 grows the
  // list to 5, columns 2 and 3 empty.
  if (node == nullptr || node == root_ || column < 0) return;
  auto& values = node->values_;
  if (static_cast<std::size_t>(column) >= values.size()) values.resize(static_cast<std::size_t>(column) + 1);
  values[static_cast<std::size_t>(column)].assign(text);
  NodeChanged(node);
}

void Catalogue::SetValues(CatalogueNode* node, std::vector<std::string> values) {
  if (node == nullptr || node == root_) return;
  node->values_ = std::move(values);
  NodeChanged(node);
}

void Catalogue::SetImageIndex(CatalogueNode* node, std::int32_t index) {
  // This setter and the ones below notify only on a real change.
  if (node == nullptr || node == root_ || node->image_ == index) return;
  node->image_ = index;
  NodeChanged(node);
}

void Catalogue::SetSelectedIndex(CatalogueNode* node, std::int32_t index) {
  if (node == nullptr || node == root_ || node->selectedImage_ == index) return;
  node->selectedImage_ = index;
  NodeChanged(node);
}

void Catalogue::SetStateIndex(CatalogueNode* node, std::int32_t index) {
  if (node == nullptr || node == root_ || node->stateIndex_ == index) return;
  node->stateIndex_ = index;
  NodeChanged(node);
}

void Catalogue::SetData(CatalogueNode* node, std::int32_t data) {
  if (node == nullptr || node == root_ || node->data_ == data) return;
  node->data_ = data;
  NodeChanged(node);
}

// ---------------------------------------------------------------- view state

void Catalogue::SetExpanded(CatalogueNode* node, bool expanded) {
  if (node == nullptr || node == root_ || node->expanded_ == expanded) return;
  node->expanded_ = expanded;
  NodeChanged(node);
}

void Catalogue::SetAllExpanded(bool expanded) {
  // The batch folds every node's change into one OnAllNodesChanged at the end. Roots are seeded so
  // the hidden node is skipped.
  CatalogueBatch batch(*this);
  std::vector<CatalogueNode*> pending(root_->children_.begin(), root_->children_.end());
  while (!pending.empty()) {
    CatalogueNode* n = pending.back();
    pending.pop_back();
    SetExpanded(n, expanded);
    pending.insert(pending.end(), n->children_.begin(), n->children_.end());
  }
}

void Catalogue::SetFocused(CatalogueNode* node) {
  // nullptr clears focus; the hidden node cannot be focused.
  if (node == root_ || node == focused_) return;
  focused_ = node;
  ViewStateChanged();
}

void Catalogue::Select(CatalogueNode* node) {
  if (node == nullptr || node == root_ || node->selected_) return;
  // A node under a different parent than the first entry replaces the selection rather than
  // joining it.
  if (!selection_.empty() && selection_.front()->parent_ != node->parent_) {
    for (CatalogueNode* n : selection_) n->selected_ = false;
    selection_.clear();
  }
  node->selected_ = true;
  selection_.push_back(node);
  ViewStateChanged();
}

void Catalogue::SelectOnly(CatalogueNode* node) {
  if (node != nullptr && selection_.size() == 1 && selection_.front() == node) return;
  for (CatalogueNode* n : selection_) n->selected_ = false;
  const bool hadSelection = !selection_.empty();
  selection_.clear();
  // Clearing to nothing notifies only when something was selected before.
  if (node == nullptr || node == root_) {
    if (hadSelection) ViewStateChanged();
    return;
  }
  node->selected_ = true;
  selection_.push_back(node);
  ViewStateChanged();
}

void Catalogue::Deselect(CatalogueNode* node) {
  if (node == nullptr || !node->selected_) return;
  node->selected_ = false;
  selection_.erase(std::find(selection_.begin(), selection_.end(), node));
  ViewStateChanged();
}

void Catalogue::ClearSelection() {
  if (selection_.empty()) return;
  for (CatalogueNode* n : selection_) n->selected_ = false;
  selection_.clear();
  ViewStateChanged();
}

CatalogueNode* Catalogue::SelectedNode(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= selection_.size()) return nullptr;
  return selection_[static_cast<std::size_t>(index)];
}

void Catalogue::KeepSelectionSiblings() {
  if (selection_.empty()) return;
  const CatalogueNode* parent = selection_.front()->parent_;
  // stable_partition keeps matching entries in their order at the front; the first entry always
  // matches, so it stays first.
  const auto firstOther = std::stable_partition(selection_.begin(), selection_.end(),
                                                [parent](const CatalogueNode* n) { return n->parent_ == parent; });
  if (firstOther == selection_.end()) return;
  for (auto it = firstOther; it != selection_.end(); ++it) (*it)->selected_ = false;
  selection_.erase(firstOther, selection_.end());
  ViewStateChanged();
}

SortMark Catalogue::GetSortMark(int column) const {
  // A column outside the range reads as None.
  if (column < 0 || column >= kColumnCount) return SortMark::None;
  return sortMarks_[static_cast<std::size_t>(column)];
}

void Catalogue::SetSortMark(int column, SortMark mark, bool keepOthers) {
  if (column < 0 || column >= kColumnCount) return;
  if (!keepOthers) sortMarks_.fill(SortMark::None);
  sortMarks_[static_cast<std::size_t>(column)] = mark;
  ViewStateChanged();
  Sort();
}

void Catalogue::SetSortMarks(const SortMarks& marks) {
  sortMarks_ = marks;
  ViewStateChanged();
  Sort();
}

void Catalogue::Sort() {
  // With every mark None the current order is kept as it is.
  if (std::all_of(sortMarks_.begin(), sortMarks_.end(), [](SortMark m) { return m == SortMark::None; })) return;
  // Inside a batch a layout change is opened only if none is open; under an open reset the sort
  // needs no bracket of its own. A later structural change closes the layout and opens a reset in
  // BeginWholeChange.
  if (batchDepth_ > 0) {
    if (batchChange_ == BatchChange::None) {
      Notify([](CatalogueObserver* o) { o->OnBeginLayoutChange(); });
      batchChange_ = BatchChange::Layout;
    }
    SortNodes();
    return;
  }
  Notify([](CatalogueObserver* o) { o->OnBeginLayoutChange(); });
  SortNodes();
  Notify([](CatalogueObserver* o) { o->OnEndLayoutChange(); });
}

void Catalogue::SortNodes() {
  const SortMarks marks = sortMarks_;
  auto before = [&marks](const CatalogueNode* a, const CatalogueNode* b) { return tlMainCompare(marks, *a, *b) < 0; };
  // Starting from the hidden node sorts the roots as well; only nodes with two or more children
  // are re-sorted and renumbered.
  std::vector<CatalogueNode*> pending{root_};
  while (!pending.empty()) {
    CatalogueNode* n = pending.back();
    pending.pop_back();
    if (n->children_.size() > 1) {
      // A merge sort: stable, and safe whatever the comparison returns.
      std::stable_sort(n->children_.begin(), n->children_.end(), before);
      Renumber(n, 0);
    }
    for (CatalogueNode* child : n->children_)
      if (!child->children_.empty()) pending.push_back(child);
  }
}

// ---------------------------------------------------------------- notifications

void Catalogue::AddObserver(CatalogueObserver* observer) {
  // nullptr and an observer already listed are ignored, so an observer is called once per
  // notification.
  if (observer != nullptr && std::find(observers_.begin(), observers_.end(), observer) == observers_.end())
    observers_.push_back(observer);
}

void Catalogue::RemoveObserver(CatalogueObserver* observer) {
  observers_.erase(std::remove(observers_.begin(), observers_.end(), observer), observers_.end());
}

template <class F>
void Catalogue::Notify(F&& f) {
  // Indexing rereads the size each step, so an observer added during a notification is also called
  // and a reallocation does not break the loop.
  for (std::size_t i = 0; i < observers_.size(); ++i) f(observers_[i]);
}

void Catalogue::BeginUpdate() { ++batchDepth_; }

void Catalogue::EndUpdate() {
  if (batchDepth_ == 0) return;
  // Only the outermost EndUpdate reports; an EndUpdate without a matching BeginUpdate is ignored.
  if (--batchDepth_ > 0) return;
  // The flags are cleared before notifying, so a change an observer starts now begins from a clean
  // state.
  const BatchChange change = batchChange_;
  const bool values = batchValues_;
  const bool viewState = batchViewState_;
  batchChange_ = BatchChange::None;
  batchValues_ = false;
  batchViewState_ = false;
  if (change == BatchChange::Reset) Notify([](CatalogueObserver* o) { o->OnEndReset(); });
  if (change == BatchChange::Layout) Notify([](CatalogueObserver* o) { o->OnEndLayoutChange(); });
  // After a reset, which already refreshes everything, the values notice is not sent.
  if (values && change != BatchChange::Reset) Notify([](CatalogueObserver* o) { o->OnAllNodesChanged(); });
  if (viewState) Notify([](CatalogueObserver* o) { o->OnViewStateChanged(); });
}

// Inside a batch every structural change becomes one reset, begun before
// the first change. A layout change already begun is closed first: the
// tree is still consistent at that moment.
void Catalogue::BeginWholeChange() {
  // Outside a batch this is a plain reset bracket that EndWholeChange closes.
  if (batchDepth_ == 0) {
    Notify([](CatalogueObserver* o) { o->OnBeginReset(); });
    return;
  }
  if (batchChange_ == BatchChange::Reset) return;
  if (batchChange_ == BatchChange::Layout) Notify([](CatalogueObserver* o) { o->OnEndLayoutChange(); });
  Notify([](CatalogueObserver* o) { o->OnBeginReset(); });
  batchChange_ = BatchChange::Reset;
}

// Inside a batch the reset stays open until the outermost EndUpdate closes it.
void Catalogue::EndWholeChange() {
  if (batchDepth_ == 0) Notify([](CatalogueObserver* o) { o->OnEndReset(); });
}

void Catalogue::BeginStructureChange(const CatalogueNode* parent, int first, int last, bool insert) {
  // Inside a batch an insertion or removal only opens the batch's single reset.
  if (batchDepth_ > 0) {
    BeginWholeChange();
    return;
  }
  if (insert)
    Notify([&](CatalogueObserver* o) { o->OnBeginInsertNodes(parent, first, last); });
  else
    Notify([&](CatalogueObserver* o) { o->OnBeginRemoveNodes(parent, first, last); });
}

void Catalogue::EndStructureChange(bool insert) {
  if (batchDepth_ > 0) return;
  if (insert)
    Notify([](CatalogueObserver* o) { o->OnEndInsertNodes(); });
  else
    Notify([](CatalogueObserver* o) { o->OnEndRemoveNodes(); });
}

void Catalogue::NodeChanged(const CatalogueNode* node) {
  // With no observers even the batch flag stays unset, so EndUpdate sends no values notice.
  if (observers_.empty()) return;
  if (batchDepth_ > 0) {
    batchValues_ = true;
    return;
  }
  Notify([node](CatalogueObserver* o) { o->OnNodeChanged(node); });
}

void Catalogue::ViewStateChanged() {
  if (batchDepth_ > 0) {
    batchViewState_ = true;
    return;
  }
  Notify([](CatalogueObserver* o) { o->OnViewStateChanged(); });
}

}  // namespace lrv
