/*
 * Tests the undo journal and the helpers around it. Journal entries are strings of the form
 * number^operation~detail. Titles are escaped into detail fields so the separators stay
 * unambiguous. Each RecordJournalEntry saves a snapshot of the catalogue to the temp directory and
 * rewrites tree.auto, and Undo, Redo and history clicks load a snapshot back into the same
 * catalogue. The Journal fixture builds a fixed two-branch tree and records the Startup entry
 * first, so every test starts at index 0. The later tests check which node is selected and focused
 * after a restore, and selection by title.
 */
#include <gtest/gtest.h>

#include <functional>

#include "catalogue/catalogue_rules.h"
#include "catalogue/journal.h"
#include "catalogue/selection.h"
#include "platform/fake/fake_disk.h"
#include "backup_test_support.h"

namespace lrv {
namespace {

using test::A;
using test::Add;
using test::Archive;
using test::Titles;
using test::TitlesIn;

// ---------------------------------------------------------------- entry fields

struct FieldCase {
  const char* name;
  std::string entry;
  int number;
  std::string operation;
  std::string detail;
};

// gtest calls this to name a parameter in failure output, so the case name is shown instead of a
// byte dump of the struct.
void PrintTo(const FieldCase& k, std::ostream* os) { *os << k.name; }

class JournalEntryFields : public ::testing::TestWithParam<FieldCase> {};

TEST_P(JournalEntryFields, SplitAtTheFirstSeparators) {
  const FieldCase& k = GetParam();
  // The number is the text before the first '^' read as an integer, or -1 when it is missing, not
  // a number, or when a '~' comes first. The operation is the text between '^' and the first '~'.
  // The detail is everything after that '~'. For example, "3~d^Op" gives -1, "" and "d^Op".
  EXPECT_EQ(EntryNumber(k.entry), k.number);
  EXPECT_EQ(EntryOperation(k.entry), k.operation);
  EXPECT_EQ(EntryDetail(k.entry), k.detail);
}

// The name lambda makes each instance's test name the case name, such as
// Cases/JournalEntryFields.Full/0 style names built from "Full".
INSTANTIATE_TEST_SUITE_P(
    Cases, JournalEntryFields,
    ::testing::Values(FieldCase{"Full", "7^Op~Title*0`", 7, "Op", "Title*0`"},
                      FieldCase{"StartupEntry", "1^~", 1, "", ""},
                      FieldCase{"Blank", "   ", -1, "", ""},
                      FieldCase{"NoCaret", "12~x", -1, "", "x"},
                      FieldCase{"NoNumber", "abc^Op~d", -1, "Op", "d"},
                      FieldCase{"NoTilde", "3^Op", 3, "", ""},
                      FieldCase{"TildeBeforeCaret", "3~d^Op", -1, "", "d^Op"},
                      FieldCase{"SecondTildeStaysInTheDetail", "4^Op~a~b", 4, "Op", "a~b"}),
    [](const auto& info) { return std::string(info.param.name); });

// Escaping writes '%' and the separator characters as '%' plus two uppercase hex digits and leaves
// every other byte as it is. '%' itself is escaped too, so "%2A" becomes "%252A" and still decodes
// to itself.
TEST(JournalEntryFields, TitlesAreEscapedInDetails) {
  struct Case {
    std::string title, field;
  } const cases[] = {
      {"", ""},
      {"plain title", "plain title"},
      {"*nix", "%2Anix"},
      {"a^b`c~d", "a%5Eb%60c%7Ed"},
      {"100%", "100%25"},
      {"%2A", "%252A"},
      {"\xC0\xE1\xE2*", "\xC0\xE1\xE2%2A"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    EXPECT_EQ(DetailField(c.title), c.field);
    EXPECT_EQ(TitleOfField(c.field), c.title);
    // After escaping, a field holds none of ForbiddenTitleChars, so splitting at the separators
    // cannot cut a title apart.
    EXPECT_EQ(DetailField(c.title).find_first_of(ForbiddenTitleChars), std::string::npos);
  }
  // Text that is no escape stays as it is.
  EXPECT_EQ(TitleOfField("50% off %4"), "50% off %4");
  EXPECT_EQ(TitleOfField("%zz%"), "%zz%");
  // Every field splits where the separators are, whatever the titles hold.
  const std::string detail = RenameDetail("a*b", "c`d", 1, "e~f^g");
  // The fields are old*new`level*parent, each title escaped on its own. For example, "a*b" becomes
  // "a%2Ab", then '*', "c`d" becomes "c%60d", then '`', the level "1", then '*' and "e%7Ef%5Eg".
  EXPECT_EQ(detail, "a%2Ab*c%60d`1*e%7Ef%5Eg");
  // With an empty catalogue, the selection detail is a count of 0 followed by '*' and nothing
  // after it.
  EXPECT_EQ(TreeSelectionDetail(Catalogue()), "0*");
}

TEST(JournalEntryFields, IndexOfNumberFindsTheFirst) {
  // Number 5 appears twice, and the first, at index 2, is found. An absent number and an empty
  // list both give -1.
  const std::vector<std::string> entries = {"1^~", "2^a~", "5^b~", "5^c~"};
  EXPECT_EQ(EntryIndexOfNumber(entries, 5), 2);
  EXPECT_EQ(EntryIndexOfNumber(entries, 3), -1);
  EXPECT_EQ(EntryIndexOfNumber({}, 1), -1);
}

// ---------------------------------------------------------------- a journal on disk

// Nets{Protocols{TCP, UDP}}, Langs{Cpp{Templates}}.
void FillBase(Catalogue& c) {
  CatalogueNode* nets = Add(c, nullptr, {"Nets", "1"});
  CatalogueNode* protocols = Add(c, nets, {"Protocols", "2"});
  Add(c, protocols, {"TCP", "", "tcp.html", "2"});
  Add(c, protocols, {"UDP", "", "udp.html", "3"});
  CatalogueNode* langs = Add(c, nullptr, {"Langs", "1"});
  CatalogueNode* cpp = Add(c, langs, {"Cpp", "1"});
  Add(c, cpp, {"Templates", "", "templates.html"});
}

// The traversal callback cannot stop the walk, so the found == nullptr check keeps the first exact
// match in tree order. The result is nullptr when no title matches.
CatalogueNode* Find(const Catalogue& c, std::string_view title) {
  CatalogueNode* found = nullptr;
  ForEachNodeOfThreeLevels(c, [&](CatalogueNode* n) {
    if (found == nullptr && n->Title() == title) found = n;
  });
  return found;
}

// Members are initialized in declaration order, so the archive and the disk must stay declared
// before the journal, which takes references to both.
struct Journal {
  Archive a;
  FakeDisk disk;
  Catalogue catalogue;
  UndoJournal journal{a.dirs, disk};

  Journal() {
    fs::create_directories(a.dirs.TempDir());
    FillBase(catalogue);
    // The Startup entry gets number 1 and sits at index 0. Undo never goes before it.
    journal.RecordJournalEntry(catalogue, JournalOp::Startup);
  }
  void AddCategory(const std::string& title) {
    Add(catalogue, nullptr, {title, "0"});
    journal.RecordJournalEntry(catalogue, JournalOp::AddCategory, title);
  }
  std::vector<std::string> Roots() const { return Titles(catalogue, nullptr); }
  std::vector<int> Numbers() const {
    std::vector<int> n;
    // Each number is read back from the entry text, so this also checks how the entries were
    // written.
    for (const std::string& e : journal.Entries()) n.push_back(EntryNumber(e));
    return n;
  }
};

// Tree.auto is rewritten with the current catalogue after each record, in insertion order.
TEST(UndoJournal, RecordUndoTwiceRecordAgain) {
  Journal j;
  j.AddCategory("E1");
  j.AddCategory("E2");
  j.AddCategory("E3");
  EXPECT_EQ(j.Numbers(), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(TitlesIn(j.a.File("tree.auto")), (std::vector<std::string>{"Nets", "Langs", "E1", "E2", "E3"}));

  // Two undos from index 3 leave index 1. The loaded snapshot's roots come back sorted by title,
  // unlike the tree.auto order above.
  ASSERT_TRUE(j.journal.Undo(j.catalogue));
  ASSERT_TRUE(j.journal.Undo(j.catalogue));
  EXPECT_EQ(j.Roots(), (std::vector<std::string>{"E1", "Langs", "Nets"}));  // re-sorted by title
  EXPECT_EQ(j.journal.CurrentIndex(), 1);
  EXPECT_EQ(TitlesIn(j.a.File("tree.auto")), (std::vector<std::string>{"E1", "Langs", "Nets"}));
  EXPECT_TRUE(j.journal.CanRedo(true));

  // Recording after undo drops the entries after the current index, together with their snapshot
  // files. The new entry takes number 5, because numbers are never reused.
  j.AddCategory("F");
  EXPECT_EQ(j.Numbers(), (std::vector<int>{1, 2, 5}));
  EXPECT_EQ(j.journal.CurrentIndex(), 2);
  EXPECT_FALSE(fs::exists(j.journal.SnapshotPath(3)));
  EXPECT_FALSE(fs::exists(j.journal.SnapshotPath(4)));
  EXPECT_EQ(TitlesIn(j.journal.SnapshotPath(5)), (std::vector<std::string>{"E1", "Langs", "Nets", "F"}));
  EXPECT_FALSE(j.journal.CanRedo(true));
  EXPECT_TRUE(j.journal.CanUndo(true));
  // The entry text is number, '^', the operation's caption in Windows-1251, '~', and the escaped
  // detail.
  EXPECT_EQ(j.journal.Entries()[2], "5^" + A("Добавление категории") + "~F");
}

TEST(UndoJournal, AddCategoryUndoSelectsNothingRedoSelectsIt) {
  Journal j;
  j.AddCategory("New");
  // Undoing an addition leaves nothing selected. Redoing it selects and focuses the re-added node,
  // and a second redo fails because the index is already at the last entry.
  ASSERT_TRUE(j.journal.Undo(j.catalogue));
  EXPECT_EQ(Find(j.catalogue, "New"), nullptr);
  EXPECT_EQ(j.catalogue.SelectedCount(), 0);
  ASSERT_TRUE(j.journal.Redo(j.catalogue));
  CatalogueNode* added = Find(j.catalogue, "New");
  ASSERT_NE(added, nullptr);
  EXPECT_TRUE(added->IsSelected());
  EXPECT_EQ(j.catalogue.Focused(), added);
  EXPECT_FALSE(j.journal.Redo(j.catalogue));
}

// Undo and redo load a snapshot; what the user had open stays open where
// it still exists, not only the path to the selection.
TEST(UndoJournal, ExpandedNodesStayExpandedAfterUndoAndRedo) {
  Journal j;
  j.AddCategory("New");
  j.catalogue.SetExpanded(Find(j.catalogue, "Nets"), true);
  j.catalogue.SetExpanded(Find(j.catalogue, "Protocols"), true);
  j.catalogue.SetExpanded(Find(j.catalogue, "Langs"), false);
  // The same expectations hold after the undo and after the following redo. Cpp was never
  // expanded, and it stays closed.
  for (const bool undo : {true, false}) {
    ASSERT_TRUE(undo ? j.journal.Undo(j.catalogue) : j.journal.Redo(j.catalogue));
    EXPECT_TRUE(Find(j.catalogue, "Nets")->Expanded());
    EXPECT_TRUE(Find(j.catalogue, "Protocols")->Expanded());
    EXPECT_FALSE(Find(j.catalogue, "Langs")->Expanded());
    EXPECT_FALSE(Find(j.catalogue, "Cpp")->Expanded());
  }
}

TEST(UndoJournal, HistoryMenusListEntriesAndClickingJumps) {
  Journal j;
  j.AddCategory("E1");
  // Root(0) is Nets, the first root FillBase adds. The detail names it as the parent.
  Add(j.catalogue, j.catalogue.Root(0), {"Sub", "0"});
  j.journal.RecordJournalEntry(j.catalogue, JournalOp::AddSubcategory, AddSubcategoryDetail("Sub", "Nets"));
  j.AddCategory("E3");

  auto captions = [](const std::vector<HistoryItem>& items) {
    std::vector<std::pair<std::string, int>> out;
    for (const HistoryItem& i : items) out.emplace_back(i.caption, i.number);
    return out;
  };
  using Items = std::vector<std::pair<std::string, int>>;
  // The back menu lists the entries up to the current one, newest first, leaving out Startup. Each
  // item carries its entry number.
  EXPECT_EQ(captions(j.journal.HistoryBack()),
            (Items{{"Добавление категории", 4}, {"Добавление подкатегории", 3}, {"Добавление категории", 2}}));
  EXPECT_TRUE(j.journal.HistoryForward().empty());

  // The oldest item of the back menu returns to the state after start-up.
  ASSERT_TRUE(j.journal.ClickHistoryItem(j.catalogue, HistoryMenu::Back, 2));
  EXPECT_EQ(j.journal.CurrentIndex(), 0);
  EXPECT_EQ(j.Roots(), (std::vector<std::string>{"Langs", "Nets"}));
  EXPECT_TRUE(j.journal.HistoryBack().empty());
  EXPECT_FALSE(j.journal.CanUndo(true));
  EXPECT_EQ(captions(j.journal.HistoryForward()),
            (Items{{"Добавление категории", 2}, {"Добавление подкатегории", 3}, {"Добавление категории", 4}}));

  // A forward item advances to the state after the operation clicked.
  ASSERT_TRUE(j.journal.ClickHistoryItem(j.catalogue, HistoryMenu::Forward, 3));
  EXPECT_EQ(j.journal.CurrentIndex(), 2);
  EXPECT_EQ(j.Roots(), (std::vector<std::string>{"E1", "Langs", "Nets"}));
  EXPECT_NE(Find(j.catalogue, "Sub"), nullptr);
  EXPECT_TRUE(Find(j.catalogue, "Sub")->IsSelected());
  EXPECT_EQ(captions(j.journal.HistoryForward()), (Items{{"Добавление категории", 4}}));

  // Entry 1 is Startup and never appears in the back menu, and 99 is no entry at all. Both clicks
  // return false and leave the index unchanged.
  EXPECT_FALSE(j.journal.ClickHistoryItem(j.catalogue, HistoryMenu::Back, 1));  // nothing before the first
  EXPECT_FALSE(j.journal.ClickHistoryItem(j.catalogue, HistoryMenu::Forward, 99));
  EXPECT_EQ(j.journal.CurrentIndex(), 2);
}

struct EnablingCase {
  const char* name;
  int edits;
  int undos;
  bool treeInView;
  bool canUndo;
  bool canRedo;
};

void PrintTo(const EnablingCase& k, std::ostream* os) { *os << k.name; }

class JournalEnabling : public ::testing::TestWithParam<EnablingCase> {};

TEST_P(JournalEnabling, FollowsTheCurrentIndex) {
  const EnablingCase& k = GetParam();
  Journal j;
  for (int i = 0; i < k.edits; ++i) j.AddCategory("E" + std::to_string(i));
  // The Undo results are not checked here, and only the enabling that follows is.
  for (int i = 0; i < k.undos; ++i) j.journal.Undo(j.catalogue);
  EXPECT_EQ(j.journal.CanUndo(k.treeInView), k.canUndo);
  // With the tree out of view, both stay disabled whatever the index is, as the last case shows.
  EXPECT_EQ(j.journal.CanRedo(k.treeInView), k.canRedo);
}

INSTANTIATE_TEST_SUITE_P(Cases, JournalEnabling,
                         ::testing::Values(EnablingCase{"OnlyTheStartupEntry", 0, 0, true, false, false},
                                           EnablingCase{"OneEdit", 1, 0, true, true, false},
                                           EnablingCase{"OneEditUndone", 1, 1, true, false, true},
                                           EnablingCase{"InTheMiddle", 2, 1, true, true, true},
                                           EnablingCase{"TreeNotInView", 2, 1, false, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(UndoJournal, NothingIsRecordedFromARemovableDisk) {
  Journal j;
  // Reset clears the entries so that the test starts with none. Then the disk reports itself as
  // not fixed, and the existing files are removed so that any write would show.
  j.journal.Reset();
  j.disk.fixed = false;
  fs::remove_all(j.a.dirs.TempDir());
  fs::remove(j.a.File("tree.auto"));
  j.AddCategory("E1");
  // On such a disk no entry is kept, the temp directory is not created again, and tree.auto is not
  // written.
  EXPECT_TRUE(j.journal.Entries().empty());
  EXPECT_FALSE(j.journal.CanUndo(true));
  EXPECT_FALSE(fs::exists(j.a.dirs.TempDir()));
  EXPECT_FALSE(j.a.Has("tree.auto"));
}

TEST(UndoJournal, ASnapshotThatCannotBeSavedAddsNoEntry) {
  Journal j;
  j.AddCategory("E1");
  // FailWritesAfter(0) makes the next write fail. It must be set back to nullopt before any
  // further write, or the rest of the test would fail too.
  testing::FailWritesAfter(0);
  EXPECT_THROW(j.AddCategory("E2"), IoError);
  testing::FailWritesAfter(std::nullopt);
  // The failed record throws IoError and adds no entry, and the index stays on E1.
  EXPECT_EQ(j.Numbers(), (std::vector<int>{1, 2}));
  EXPECT_EQ(j.journal.CurrentIndex(), 1);
  // Undo goes back one real step, and numbering goes on past the failed one.
  ASSERT_TRUE(j.journal.Undo(j.catalogue));
  EXPECT_EQ(j.Roots(), (std::vector<std::string>{"Langs", "Nets"}));
  j.AddCategory("E3");
  // The number 3 taken by the failed record is used up, so the next entry after entry 2 gets 4.
  EXPECT_EQ(j.Numbers(), (std::vector<int>{1, 4}));
}

TEST(UndoJournal, AMissingTempDirIsCreatedAgain) {
  Journal j;
  fs::remove_all(j.a.dirs.TempDir());
  j.AddCategory("E1");
  // Removing the temp directory between records does no harm, because the next record creates it
  // again before writing snapshot 2.
  EXPECT_TRUE(fs::exists(j.journal.SnapshotPath(2)));
}

TEST(UndoJournal, ASnapshotThatCannotBeLoadedChangesNothing) {
  Journal j;
  j.AddCategory("E1");
  j.AddCategory("E2");
  test::WriteDamaged(j.journal.SnapshotPath(2));
  const std::string autoBefore = *ReadFile(j.a.File("tree.auto"));
  const auto rootsBefore = j.Roots();
  // Undo from index 2 needs snapshot 2. When that snapshot is damaged, Undo throws IoError and
  // leaves the catalogue, the index and tree.auto as they were.
  EXPECT_THROW(j.journal.Undo(j.catalogue), IoError);
  EXPECT_EQ(j.Roots(), rootsBefore);
  EXPECT_EQ(j.journal.CurrentIndex(), 2);
  EXPECT_EQ(*ReadFile(j.a.File("tree.auto")), autoBefore);

  fs::remove(j.journal.SnapshotPath(2));
  // Going back to before entry 3 needs the removed snapshot 2, so it throws IoError. Going back to
  // before entry 2 needs only the Startup snapshot and works.
  EXPECT_THROW(j.journal.ClickHistoryItem(j.catalogue, HistoryMenu::Back, 3), IoError);
  EXPECT_EQ(j.journal.CurrentIndex(), 2);
  // Further back still works.
  ASSERT_TRUE(j.journal.ClickHistoryItem(j.catalogue, HistoryMenu::Back, 2));
  EXPECT_EQ(j.journal.CurrentIndex(), 0);
}

// ---------------------------------------------------------------- selection after undo and redo

// The first selected node as "title:level:" + 'x' when expanded else '-',
// 'a' when every ancestor is expanded else '-', 'v' for an article marked
// viewed; "" with nothing selected. The selected node must be the focused one.
std::string SelectionOf(const Catalogue& c) {
  const CatalogueNode* n = c.SelectedNode(0);
  if (n == nullptr) return "";
  EXPECT_EQ(c.Focused(), n);
  EXPECT_EQ(c.SelectedCount(), 1);
  bool ancestors = true;
  // A root has no parent and so counts as having all its ancestors expanded.
  for (const CatalogueNode* p = n->Parent(); p != nullptr; p = p->Parent()) ancestors = ancestors && p->Expanded();
  std::string s = n->Title() + ":" + std::to_string(n->Depth()) + ":";
  s += n->Expanded() ? 'x' : '-';
  s += ancestors ? 'a' : '-';
  // Only an article whose look column equals kLookedYes gets 'v'.
  if (n->IsArticle() && n->Value(ColLook) == kLookedYes) s += 'v';
  return s;
}

struct SelectionCase {
  const char* name;
  JournalOp op;
  std::string detail;
  std::function<void(Catalogue&)> edit;
  std::string afterUndo;
  std::string afterRedo;
};

void PrintTo(const SelectionCase& k, std::ostream* os) { *os << k.name; }

class SelectionAfterRestore : public ::testing::TestWithParam<SelectionCase> {};

TEST_P(SelectionAfterRestore, PutsTheFocusWhereTheOperationWas) {
  const SelectionCase& k = GetParam();
  Journal j;
  // The edit is made first and then recorded, as the application would do. The detail names the
  // nodes that undo and redo must select.
  k.edit(j.catalogue);
  j.journal.RecordJournalEntry(j.catalogue, k.op, k.detail);
  ASSERT_TRUE(j.journal.Undo(j.catalogue));
  EXPECT_EQ(SelectionOf(j.catalogue), k.afterUndo) << "undo";
  ASSERT_TRUE(j.journal.Redo(j.catalogue));
  EXPECT_EQ(SelectionOf(j.catalogue), k.afterRedo) << "redo";
}

void Remove(Catalogue& c, std::string_view title) { c.DeleteNode(Find(c, title)); }
void Retitle(Catalogue& c, std::string_view from, std::string_view to) { c.SetValue(Find(c, from), ColTitle, to); }
void NoChange(Catalogue&) {}

// After undo, the node the operation touched is selected as it was before the operation. After
// redo, its result is selected, or its parent when it was deleted, or nothing when a category was
// deleted or a tree was loaded or cleared. A level that is no number counts as 0 for a delete and
// as a subcategory for a move. A LoadTree or ClearTree detail of the form count*title`level
// selects that node on undo.
INSTANTIATE_TEST_SUITE_P(
    Rows, SelectionAfterRestore,
    ::testing::Values(
        SelectionCase{"AddCategory", JournalOp::AddCategory, "New", [](Catalogue& c) { Add(c, nullptr, {"New"}); },
                      "", "New:0:-a"},
        SelectionCase{"AddSubcategory", JournalOp::AddSubcategory, AddSubcategoryDetail("Sockets", "Nets"),
                      [](Catalogue& c) { Add(c, Find(c, "Nets"), {"Sockets"}); }, "Nets:0:xa", "Sockets:1:-a"},
        SelectionCase{"AddArticle", JournalOp::AddArticle, AddArticleDetail("IP", "Protocols"),
                      [](Catalogue& c) { Add(c, Find(c, "Protocols"), {"IP", "", "ip.html"}); }, "Protocols:1:xa",
                      "IP:2:-av"},
        SelectionCase{"DeleteArticle", JournalOp::Delete, DeleteDetail("UDP", 2, "Protocols"),
                      [](Catalogue& c) { Remove(c, "UDP"); }, "UDP:2:-av", "Protocols:1:xa"},
        SelectionCase{"DeleteSubcategory", JournalOp::Delete, DeleteDetail("Cpp", 1, "Langs"),
                      [](Catalogue& c) { Remove(c, "Cpp"); }, "Cpp:1:-a", "Langs:0:xa"},
        SelectionCase{"DeleteCategory", JournalOp::Delete, DeleteDetail("Langs", 0, ""),
                      [](Catalogue& c) { Remove(c, "Langs"); }, "Langs:0:-a", ""},
        SelectionCase{"DeleteWithALevelThatIsNoNumber", JournalOp::Delete, "Langs*x`",
                      [](Catalogue& c) { Remove(c, "Langs"); }, "Langs:0:-a", ""},
        SelectionCase{"RenameArticle", JournalOp::Rename, RenameDetail("TCP", "TCP/IP", 2, "Protocols"),
                      [](Catalogue& c) { Retitle(c, "TCP", "TCP/IP"); }, "TCP:2:-av", "TCP/IP:2:-av"},
        SelectionCase{"RenameSubcategory", JournalOp::Rename, RenameDetail("Cpp", "C++", 1, "Langs"),
                      [](Catalogue& c) { Retitle(c, "Cpp", "C++"); }, "Cpp:1:-a", "C++:1:-a"},
        SelectionCase{"RenameCategory", JournalOp::Rename, RenameDetail("Nets", "Networks", 0, ""),
                      [](Catalogue& c) { Retitle(c, "Nets", "Networks"); }, "Nets:0:-a", "Networks:0:-a"},
        SelectionCase{"ArticleProperties", JournalOp::ArticleProperties, ArticlePropertiesDetail("UDP", "Datagrams"),
                      [](Catalogue& c) { Retitle(c, "UDP", "Datagrams"); }, "UDP:2:-av", "Datagrams:2:-av"},
        SelectionCase{"MoveSubcategory", JournalOp::Move, MoveDetail("Cpp", 1),
                      [](Catalogue& c) { c.MoveNode(Find(c, "Cpp"), Find(c, "Nets")); }, "Cpp:1:-a", "Cpp:1:-a"},
        SelectionCase{"MoveArticle", JournalOp::Move, MoveDetail("Templates", 2),
                      [](Catalogue& c) { c.MoveNode(Find(c, "Templates"), Find(c, "Protocols")); }, "Templates:2:-av",
                      "Templates:2:-av"},
        SelectionCase{"MoveWithALevelThatIsNoNumberMeansASubcategory", JournalOp::Move, "Cpp*?", NoChange,
                      "Cpp:1:-a", "Cpp:1:-a"},
        SelectionCase{"MoveOfACategoryLevelSelectsNothing", JournalOp::Move, MoveDetail("Nets", 0), NoChange, "",
                      ""},
        SelectionCase{"MarkArticleMatchesTrimmedWithoutCase", JournalOp::MarkArticle, " tcp ",
                      [](Catalogue& c) { c.SetValue(Find(c, "TCP"), ColState, "1"); }, "TCP:2:-av", "TCP:2:-av"},
        SelectionCase{"LoadTreeWithASelection", JournalOp::LoadTree, "1*UDP`2",
                      [](Catalogue& c) { c.Clear(); Add(c, nullptr, {"Loaded"}); }, "UDP:2:-av", ""},
        SelectionCase{"LoadTreeWithoutSelection", JournalOp::LoadTree, "0*",
                      [](Catalogue& c) { c.Clear(); }, "", ""},
        SelectionCase{"ClearTree", JournalOp::ClearTree, "2*Nets`0", [](Catalogue& c) { c.Clear(); }, "Nets:0:-a",
                      ""},
        // Titles of an imported outline list may hold the separators.
        SelectionCase{"AddCategoryWithSeparators", JournalOp::AddCategory, AddCategoryDetail("a*b~c"),
                      [](Catalogue& c) { Add(c, nullptr, {"a*b~c"}); }, "", "a*b~c:0:-a"},
        SelectionCase{"RenameToATitleWithSeparators", JournalOp::Rename,
                      RenameDetail("Cpp", "*nix^`~%2A", 1, "Langs"),
                      [](Catalogue& c) { Retitle(c, "Cpp", "*nix^`~%2A"); }, "Cpp:1:-a", "*nix^`~%2A:1:-a"},
        SelectionCase{"DeleteUnderAParentWithSeparators", JournalOp::Delete, DeleteDetail("UDP", 2, "P`r*o"),
                      [](Catalogue& c) {
                        // The parent is renamed before the delete, so the detail's parent title
                        // names an existing node, and redo selects it by that escaped title.
                        Retitle(c, "Protocols", "P`r*o");
                        Remove(c, "UDP");
                      },
                      "UDP:2:-av", "P`r*o:1:xa"},
        SelectionCase{"AddArticleWithSeparators", JournalOp::AddArticle, AddArticleDetail("I^P", "Protocols"),
                      [](Catalogue& c) { Add(c, Find(c, "Protocols"), {"I^P", "", "ip.html"}); }, "Protocols:1:xa",
                      "I^P:2:-av"},
        SelectionCase{"MarkArticleWithSeparators", JournalOp::MarkArticle, MarkArticleDetail("T~C*P"),
                      [](Catalogue& c) { Retitle(c, "TCP", "T~C*P"); }, "", "T~C*P:2:-av"}),
    [](const auto& info) { return std::string(info.param.name); });

// Undo and redo with a result list copy each matching row's state from the restored tree. Rows are
// matched on the exact file name, so the row whose name differs only in letter case keeps its "9".
TEST(SelectionAfterRestore, AMarkingCopiesTheStatesIntoTheResultList) {
  Journal j;
  j.catalogue.SetValue(Find(j.catalogue, "TCP"), ColState, "1");
  j.journal.RecordJournalEntry(j.catalogue, JournalOp::MarkArticle, "TCP");
  ResultList results;
  results.rows.push_back(ResultRowOf(*Find(j.catalogue, "TCP")));
  results.rows.push_back(ResultRowOf(*Find(j.catalogue, "UDP")));
  ResultRow stranger;
  stranger.SetValue(ColFileName, "TCP.HTML");  // letter case differs: no match
  stranger.SetValue(ColState, "9");
  results.rows.push_back(stranger);

  ASSERT_TRUE(j.journal.Undo(j.catalogue, &results));
  // TCP and UDP take back the states that FillBase gave them, "2" and "3".
  EXPECT_EQ(results.rows[0].Value(ColState), "2");
  EXPECT_EQ(results.rows[1].Value(ColState), "3");
  EXPECT_EQ(results.rows[2].Value(ColState), "9");
  ASSERT_TRUE(j.journal.Redo(j.catalogue, &results));
  EXPECT_EQ(results.rows[0].Value(ColState), "1");
}

// ---------------------------------------------------------------- selecting by title

TEST(SelectByTitle, ComparesTrimmedWithoutCaseAndTakesTheFirstInTreeOrder) {
  // Matching trims the title and ignores case, the Ё pair included, and takes the first match in
  // tree order. With true as the last argument, the found node and its ancestors are expanded, and
  // the found node becomes the only one selected.
  Catalogue c;
  CatalogueNode* db = Add(c, nullptr, {A("Базы данных")});
  CatalogueNode* sub = Add(c, db, {A("Общее")});
  CatalogueNode* first = Add(c, sub, {A("Ёлка")});
  CatalogueNode* other = Add(c, nullptr, {A("Другое")});
  CatalogueNode* sub2 = Add(c, other, {A("Разное")});
  Add(c, sub2, {A("ёлка")});

  EXPECT_EQ(SelectArticleByTitle(c, A("  ЁЛКА ")), first);
  EXPECT_EQ(SelectCategoryByTitle(c, A("базы ДАННЫХ"), true), db);
  EXPECT_TRUE(db->Expanded());
  EXPECT_EQ(c.SelectedCount(), 1);
  EXPECT_EQ(SelectSubcategoryByTitle(c, A("разное"), true), sub2);
  EXPECT_TRUE(other->Expanded());
  EXPECT_TRUE(sub2->Expanded());
}

TEST(SelectByTitle, NoMatchLeavesNothingSelected) {
  Catalogue c;
  FillBase(c);
  // Each lookup that finds nothing also clears the selection, so TCP is selected again before each
  // one.
  c.SelectOnly(Find(c, "TCP"));
  EXPECT_EQ(SelectArticleByTitle(c, "Nothing"), nullptr);
  EXPECT_EQ(c.SelectedCount(), 0);
  c.SelectOnly(Find(c, "TCP"));
  EXPECT_EQ(SelectArticleByTitle(c, "   "), nullptr);
  EXPECT_EQ(c.SelectedCount(), 0);
  c.SelectOnly(Find(c, "TCP"));
  // Level 3 does not exist, since levels run from 0 for categories to 2 for articles, so this
  // finds nothing.
  EXPECT_EQ(SelectByLevel(c, 3, "TCP"), nullptr);
  EXPECT_EQ(c.SelectedCount(), 0);
  // A category's title does not find an article, nor an article's a category.
  EXPECT_EQ(SelectArticleByTitle(c, "Nets"), nullptr);
  EXPECT_EQ(SelectCategoryByTitle(c, "TCP", false), nullptr);
}

}  // namespace
}  // namespace lrv
