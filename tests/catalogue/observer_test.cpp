/*
 * Tests the notifications the catalogue sends its observers. Recorder logs each callback as a
 * short text and fails the test when a begin opens while another is still open, or when an end
 * does not match the open kind. Edits made outside a batch are reported one by one. Inside
 * CatalogueBatch objects, even nested ones, reporting is put off and merged, and it ends when the
 * outermost batch closes.
 */
#include <gtest/gtest.h>

#include <memory>

#include <string>
#include <vector>

#include "catalogue/catalogue.h"
#include "catalogue/catalogue_rules.h"
#include "catalogue/tree_file.h"
#include "test_support.h"

namespace lrv {
namespace {

// Records notifications as short texts; checks that every begin is closed
// by its end before anything else begins, as a Qt model requires.
class Recorder : public CatalogueObserver {
 public:
  // Every notification in the order received, with begin and end calls prefixed by "begin " or
  // "end ".
  std::vector<std::string> events;
  // The kind of the begin still open, such as "insert", or empty when none is open.
  std::string open;

  void OnBeginReset() override { Begin("reset"); }
  void OnEndReset() override { End("reset"); }
  void OnBeginInsertNodes(const CatalogueNode* parent, int first, int last) override {
    Begin("insert " + Name(parent) + " " + std::to_string(first) + "-" + std::to_string(last));
  }
  void OnEndInsertNodes() override { End("insert"); }
  void OnBeginRemoveNodes(const CatalogueNode* parent, int first, int last) override {
    Begin("remove " + Name(parent) + " " + std::to_string(first) + "-" + std::to_string(last));
  }
  void OnEndRemoveNodes() override { End("remove"); }
  void OnBeginLayoutChange() override { Begin("layout"); }
  void OnEndLayoutChange() override { End("layout"); }
  void OnNodeChanged(const CatalogueNode* node) override { events.push_back("changed " + Name(node)); }
  void OnAllNodesChanged() override { events.push_back("all changed"); }
  void OnViewStateChanged() override { events.push_back("view"); }

 private:
  // A null parent stands for the root level.
  static std::string Name(const CatalogueNode* n) { return n == nullptr ? "roots" : n->Title(); }
  void Begin(const std::string& what) {
    EXPECT_TRUE(open.empty()) << what << " begun inside " << open;
    // Only the first word is kept, so End can compare it with a bare kind such as "insert".
    open = what.substr(0, what.find(' '));
    events.push_back("begin " + what);
  }
  void End(const std::string& what) {
    EXPECT_EQ(open, what);
    open.clear();
    events.push_back("end " + what);
  }
};

using Events = std::vector<std::string>;

TEST(CatalogueObserver, SingleChangesOutsideABatchAreReportedOneByOne) {
  Catalogue c;
  Recorder r;
  c.AddObserver(&r);
  // A title change reports the node, while expanding and selecting report only "view". The node is
  // titled before AddChild, so the insert names its parent "c".
  CatalogueNode* cat = c.AddRoot();
  c.SetValue(cat, ColTitle, "c");
  c.AddChild(cat);
  c.SetExpanded(cat, true);
  c.SelectOnly(cat);
  c.DeleteNode(cat);
  EXPECT_EQ(r.events, (Events{"begin insert roots 0-0", "end insert", "changed c", "begin insert c 0-0",
                              "end insert", "changed c", "view", "view", "begin remove roots 0-0",
                              "end remove"}));
  c.RemoveObserver(&r);
  c.AddRoot();
  // After RemoveObserver the AddRoot reports nothing, and the count stays at the 10 events listed
  // above.
  EXPECT_EQ(r.events.size(), 10u);
}

TEST(CatalogueObserver, NestedBatchesEndInOneReset) {
  Catalogue c;
  Recorder r;
  c.AddObserver(&r);
  {
    CatalogueBatch outer(c);
    // The sort is reported at once as a layout pair. The later structural change opens a reset
    // that stays open until the outer batch ends, and the value and selection changes inside it
    // are covered by that reset plus the one "view" that follows.
    c.Sort();  // a layout change first ...
    {
      CatalogueBatch inner(c);
      CatalogueNode* n = c.AddRoot();  // ... then a structural change: one reset
      c.SetValue(n, ColTitle, "x");
      c.SelectOnly(n);
    }
    EXPECT_EQ(r.events, (Events{"begin layout", "end layout", "begin reset"}));
    c.AddRoot();
  }
  EXPECT_EQ(r.events, (Events{"begin layout", "end layout", "begin reset", "end reset", "view"}));
}

TEST(CatalogueObserver, ABatchThatOnlySortsOrOnlyChangesValuesIsNoReset) {
  Catalogue c;
  CatalogueNode* n = c.AddRoot();
  c.AddRoot();
  Recorder r;
  c.AddObserver(&r);
  // RecountChildren sends a layout pair for its re-sort and one "all changed" for the new counts.
  RecountChildren(c);  // values and a re-sort
  EXPECT_EQ(r.events, (Events{"begin layout", "end layout", "all changed"}));
  r.events.clear();
  {
    // A batch with value changes only merges them into a single "all changed", with no reset.
    CatalogueBatch batch(c);
    c.SetValue(n, ColState, "1");
    c.SetValue(n, ColLook, "yes");
  }
  EXPECT_EQ(r.events, (Events{"all changed"}));
}

TEST(CatalogueObserver, LoadingAFileIsOneResetAndAFailedLoadIsNone) {
  test::TempDir dir;
  Catalogue saved;
  test::Add(saved, nullptr, {"c"});
  SaveTree(saved, dir / "tree.info");

  Catalogue c;
  Recorder r;
  c.AddObserver(&r);
  // A failed load sends no notification, so an attached model is never reset for nothing.
  EXPECT_FALSE(LoadTree(c, dir / "missing.info"));
  EXPECT_TRUE(r.events.empty());
  ASSERT_TRUE(LoadTree(c, dir / "tree.info"));
  EXPECT_EQ(r.events, (Events{"begin reset", "end reset", "view"}));
}

}  // namespace
}  // namespace lrv
