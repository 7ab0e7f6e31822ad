/*
 * Tests the add-category dialog logic without a window. PrepareAddCat builds the opening form from
 * the catalogue and its selection. AddCatOk checks the typed names and then adds a category or a
 * subcategory with one journal entry that can be undone and redone. AddSubcategoryNode inserts
 * directly, and ShowFieldActive gives the look of an enabled or disabled field. Most tests use the
 * EditingArchive sample catalogue, whose categories are Базы данных, Сети and Языки. Every refusal
 * must leave exactly one message and no change to the catalogue or the journal.
 */
#include <gtest/gtest.h>

#include "editing/add_category.h"
#include "base/field_look.h"
#include "editing_core_support.h"

namespace lrv {
namespace {

using test::A;
using test::Dump;
using test::EditingArchive;
using test::Find;
using test::Selected;
using test::U;

std::string ChosenCategory(const AddCatSetup& s) {
  return s.chosenCategory < 0 ? "<none>" : U(s.categories[static_cast<std::size_t>(s.chosenCategory)]);
}

// ---------------------------------------------------------------- opening

TEST(AddCatSetup, EmptyCatalogueOffersOnlyTheCategory) {
  // With no categories there is nothing to choose, so only a new category name can be typed.
  const AddCatSetup s = PrepareAddCat(Catalogue());
  EXPECT_EQ(s.mode, AddCatMode::CategoryOnly);
  EXPECT_TRUE(s.categories.empty());
  EXPECT_EQ(s.focus, AddCatField::CategoryName);
}

TEST(AddCatSetup, PreselectsByTheFirstSelectedNode) {
  struct Case {
    const char* selected;  // nullptr: nothing selected
    const char* category;
    bool subcategory;
  };
  // Nothing selected picks the first listed category. A category picks itself. A subcategory or an
  // article picks the category above it and checks the subcategory box.
  const Case cases[] = {
      {nullptr, "Базы данных", false},  // the alphabetically first entry
      {"Языки", "Языки", false},
      {"Протоколы", "Сети", true},
      {"Templates", "Языки", true},  // an article: the category above its subcategory
  };
  EditingArchive a;
  for (const Case& k : cases) {
    // Labels any failure with the selected title, since all cases run in one test.
    SCOPED_TRACE(k.selected ? k.selected : "nothing");
    a.catalogue.SelectOnly(k.selected ? Find(a.catalogue, k.selected) : nullptr);
    const AddCatSetup s = PrepareAddCat(a.catalogue);
    EXPECT_EQ(s.mode, AddCatMode::Choice);
    EXPECT_EQ(s.categories, (std::vector<std::string>{A("Базы данных"), A("Сети"), A("Языки")}));
    EXPECT_EQ(ChosenCategory(s), k.category);
    EXPECT_EQ(s.subcategoryChecked, k.subcategory);
    // Focus goes to the field the user is expected to type in next.
    EXPECT_EQ(s.focus, k.subcategory ? AddCatField::SubcategoryName : AddCatField::CategoryName);
  }
}

// "Ё" sorts with "Е" in every chooser list, not before "А" by its code.
TEST(AddCatSetup, ListsCategoriesInReadingOrder) {
  // Built with false, so only the five titles added here are categories, as the expected list
  // shows.
  EditingArchive a(false);
  for (const char* title : {"Ёмкости", "жуки", "Базы", "Ежи", "Алгоритмы"}) test::Add(a.catalogue, nullptr, {A(title), "0"});
  const AddCatSetup s = PrepareAddCat(a.catalogue);
  EXPECT_EQ(s.categories, (std::vector<std::string>{A("Алгоритмы"), A("Базы"), A("Ежи"), A("Ёмкости"), A("жуки")}));
  // With nothing selected, the first category in reading order is chosen.
  EXPECT_EQ(ChosenCategory(s), "Алгоритмы");
}

// ---------------------------------------------------------------- OK checks

TEST(AddCatOk, ChecksInOrderWithTheirMessages) {
  struct Case {
    const char* name;
    bool subcategory;
    std::string typed;
    std::string text;
    MessageKind kind;
    int help;
  };
  // The checks run in order: blank, then forbidden characters, then an existing title. The
  // existing-title check ignores case and surrounding spaces and searches subcategories across all
  // categories.
  const Case cases[] = {
      {"category blank", false, "   ", "Введите название категории!", MessageKind::Information, 68},
      {"category forbidden", false, "C~D", "В заголовке используются недопустимые символы!", MessageKind::Warning, 35},
      // A title with a forbidden character is refused as such even when a
      // loaded file holds the same title: validity comes first.
      {"category forbidden before exists", false, "old~one", "В заголовке используются недопустимые символы!",
       MessageKind::Warning, 35},
      {"category exists in capitals", false, "БАЗЫ ДАННЫХ", "Категория с таким названием уже существует!",
       MessageKind::Information, 32},
      {"subcategory blank", true, "", "Введите название подкатегории!", MessageKind::Information, 71},
      {"subcategory forbidden", true, "a^b", "В заголовке используются недопустимые символы!", MessageKind::Warning,
       35},
      {"subcategory exists in another category", true, " протоколы ",
       "Подкатегория с таким названием уже существует!", MessageKind::Information, 33},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    EditingArchive a;
    // Gives the forbidden-before-exists case a stored title equal to the typed one, apart from
    // case.
    test::Add(a.catalogue, nullptr, {"Old~One", "0"});
    const std::string before = Dump(a.catalogue);
    // The typed text goes into whichever field the subcategory box makes active, and the other
    // field is left blank.
    AddCatForm form{AddCatMode::Choice, k.subcategory, k.subcategory ? "" : k.typed,
                    k.subcategory ? k.typed : "", A("Базы данных")};
    const AddCatResult r = AddCatOk(a.catalogue, a.journal, a.prompter, form);
    // A refusal never closes the dialog and puts focus back on the refused field.
    EXPECT_FALSE(r.close);
    EXPECT_EQ(r.focus, k.subcategory ? AddCatField::SubcategoryName : AddCatField::CategoryName);
    ASSERT_EQ(a.prompter.messages.size(), 1u);
    const Message& m = a.prompter.messages.front();
    EXPECT_EQ(m.text, k.text);
    EXPECT_EQ(m.kind, k.kind);
    EXPECT_EQ(m.helpContext, k.help);
    EXPECT_EQ(m.buttons, MessageButtons::OkHelp);
    // The refused text stays, trimmed.
    EXPECT_EQ(k.subcategory ? form.subcategoryName : form.categoryName, test::TrimmedForTest(k.typed));
    EXPECT_EQ(Dump(a.catalogue), before);
    EXPECT_EQ(a.EditEntries(), 0);
  }
}

// ---------------------------------------------------------------- adding

TEST(AddCatOk, FirstCategoryOfAnEmptyCatalogue) {
  EditingArchive a(false);
  // A default form, so the subcategory box is off and no category is chosen.
  AddCatForm form;
  form.categoryName = "  Алгоритмы ";
  const AddCatResult r = AddCatOk(a.catalogue, a.journal, a.prompter, form);
  ASSERT_TRUE(r.close);
  // The trimmed name is written back into the form.
  EXPECT_EQ(form.categoryName, "Алгоритмы");
  ASSERT_EQ(a.catalogue.RootCount(), 1);
  const CatalogueNode* added = a.catalogue.Root(0);
  EXPECT_EQ(r.added, added);
  // A new category starts with a count of "0".
  EXPECT_EQ(added->Values(), (std::vector<std::string>{A("Алгоритмы"), "0"}));
  EXPECT_EQ(a.catalogue.Focused(), added);
  EXPECT_EQ(Selected(a.catalogue), std::vector<std::string>{"Алгоритмы"});
  // The status counts already include the new root.
  EXPECT_EQ(UpdateStatusCounts(a.catalogue).categories, "Категорий: 1");
  EXPECT_EQ(a.EditEntries(), 1);
  EXPECT_EQ(a.LastOperation(), "Добавление категории");
  EXPECT_EQ(a.LastDetail(), "Алгоритмы");
  // Undo: gone, nothing selected; redo: back and selected.
  ASSERT_TRUE(a.journal.Undo(a.catalogue));
  EXPECT_TRUE(a.catalogue.Empty());
  EXPECT_EQ(a.catalogue.SelectedCount(), 0);
  ASSERT_TRUE(a.journal.Redo(a.catalogue));
  EXPECT_EQ(Selected(a.catalogue), std::vector<std::string>{"Алгоритмы"});
}

TEST(AddCatOk, SubcategoryGoesIntoTheChosenCategory) {
  EditingArchive a;
  CatalogueNode* nets = Find(a.catalogue, "Сети");
  const std::string before = Dump(a.catalogue);
  // With the box checked the category field text is not used, and only the chosen category
  // matters.
  AddCatForm form{AddCatMode::Choice, true, "ignored", "Беспроводные", A("Сети")};
  const AddCatResult r = AddCatOk(a.catalogue, a.journal, a.prompter, form);
  ASSERT_TRUE(r.close);
  ASSERT_NE(r.added, nullptr);
  EXPECT_EQ(r.added->Parent(), nets);
  EXPECT_EQ(test::Titles(a.catalogue, nets), (std::vector<std::string>{"Беспроводные", "Протоколы"}));
  // The parent's count rises from 1 to 2. The parent is expanded so that the selected new node is
  // visible.
  EXPECT_EQ(nets->Value(ColCount), "2");
  EXPECT_EQ(r.added->Value(ColCount), "0");
  EXPECT_TRUE(nets->Expanded());
  EXPECT_EQ(Selected(a.catalogue), std::vector<std::string>{"Беспроводные"});
  EXPECT_EQ(a.catalogue.Focused(), r.added);
  EXPECT_EQ(a.LastOperation(), "Добавление подкатегории");
  // The detail holds the new title and then the parent title.
  EXPECT_EQ(a.LastDetail(), "Беспроводные*Сети");
  ASSERT_EQ(a.EditEntries(), 1);
  // Undo selects the category (expanded), redo the subcategory.
  ASSERT_TRUE(a.journal.Undo(a.catalogue));
  EXPECT_EQ(Dump(a.catalogue), before);
  EXPECT_EQ(Selected(a.catalogue), std::vector<std::string>{"Сети"});
  ASSERT_TRUE(a.journal.Redo(a.catalogue));
  EXPECT_EQ(Selected(a.catalogue), std::vector<std::string>{"Беспроводные"});
}

TEST(AddCatOk, SubcategoryWithNoCategoryChosenClosesWithoutChange) {
  EditingArchive a;
  const std::string before = Dump(a.catalogue);
  // No category chosen: the dialog closes, with nothing added and nothing recorded.
  AddCatForm form{AddCatMode::Choice, true, "", "Беспроводные", std::nullopt};
  const AddCatResult r = AddCatOk(a.catalogue, a.journal, a.prompter, form);
  EXPECT_TRUE(r.close);
  EXPECT_EQ(r.added, nullptr);
  EXPECT_EQ(Dump(a.catalogue), before);
  EXPECT_EQ(a.EditEntries(), 0);
}

TEST(AddSubcategoryNode, NeedsAnExistingCategory) {
  EditingArchive a;
  // An unknown, a blank or a missing category gives nullptr and adds nothing.
  EXPECT_EQ(AddSubcategoryNode(a.catalogue, "X", "No such", true), nullptr);
  EXPECT_EQ(AddSubcategoryNode(a.catalogue, "X", "  ", true), nullptr);
  Catalogue empty;
  EXPECT_EQ(AddSubcategoryNode(empty, "X", "A", true), nullptr);
  // The category title is matched trimmed and without case; no selection
  // is made unless asked.
  a.catalogue.SelectOnly(Find(a.catalogue, "TCP"));
  // The last argument is false, so the existing selection of TCP stays.
  CatalogueNode* added = AddSubcategoryNode(a.catalogue, "X", A(" языки "), false);
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(U(added->Parent()->Title()), "Языки");
  EXPECT_EQ(Selected(a.catalogue), std::vector<std::string>{"TCP"});
}

TEST(AddSubcategoryNode, RaisesADamagedCountWithoutOverflow) {
  struct Case {
    std::string count;
    std::string raised;
  };
  // A number rises by one. Blank or non-numeric text becomes "1". The largest int stays as it is
  // instead of wrapping, and a negative number still rises.
  const Case cases[] = {{"4", "5"}, {"", "1"}, {"many", "1"}, {"2147483647", "2147483647"}, {"-3", "-2"}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.count);
    Catalogue c;
    test::Add(c, nullptr, {"Cat", k.count});
    ASSERT_NE(AddSubcategoryNode(c, "Sub", "Cat", false), nullptr);
    EXPECT_EQ(c.Root(0)->Value(ColCount), k.raised);
  }
}

// ---------------------------------------------------------------- field look

TEST(ShowFieldActive, GreysOutAnInactiveField) {
  const SystemColours colours{{255, 255, 255}, {0, 0, 0}, {240, 240, 240}};
  // Active: the first two colours are used as given, the field is editable, and it takes part in
  // tabbing.
  const FieldLook on = ShowFieldActive(true, colours);
  EXPECT_EQ(on.background, (Rgb{255, 255, 255}));
  EXPECT_EQ(on.text, (Rgb{0, 0, 0}));
  EXPECT_FALSE(on.readOnly);
  EXPECT_TRUE(on.tabStop);
  // Inactive: the background starts from the third colour and the text from the second, and each
  // channel moves 60% of the way toward 255. The field is also made read-only and left out of
  // tabbing.
  const FieldLook off = ShowFieldActive(false, colours);
  EXPECT_EQ(off.background, (Rgb{249, 249, 249}));  // 240 + 60% of 15
  EXPECT_EQ(off.text, (Rgb{153, 153, 153}));        // 60% of 255
  EXPECT_TRUE(off.readOnly);
  EXPECT_FALSE(off.tabStop);
}

}  // namespace
}  // namespace lrv
