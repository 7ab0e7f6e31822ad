/*
 * Tests the outline list import. ParseOutlineLine classifies one line by its tabs and splits it
 * into a title and a file name. ImportOutlineLines builds the catalogue from lines, given a check
 * for whether a file exists, and collects articles without a file name, articles whose file is
 * missing, and lines with no place in the tree. ImportOutlineList reads a fixture list from disk,
 * asks the prompter about each kind of problem in turn, and shows the chosen lists.
 * RunOutlineImportJson gives the same result as JSON.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <set>

#include "base/files.h"
#include "catalogue/catalogue_json.h"
#include "catalogue/catalogue_rules.h"
#include "catalogue/outline_import.h"
#include "platform/fake/fake_prompter.h"
#include "test_support.h"

namespace lrv {
namespace {

using test::A;
using test::Titles;

namespace fs = std::filesystem;
// LRV_FIXTURES_DIR comes from the build. Each subfolder holds a menu.list and the pages it names.
const fs::path kOutlines = fs::path(LRV_FIXTURES_DIR) / "outline";

// ---------------------------------------------------------------- one line

struct LineCase {
  const char* name;
  std::string line;
  OutlineLineKind kind;
  std::string title;
  std::string fileName;
};

class OutlineLineParse : public ::testing::TestWithParam<LineCase> {};

// A line holding two tabs in a row is an article, a line with any other tab is a subcategory, and
// any other line is a category, kept whole. A subcategory drops its first character. An article
// drops its first two characters, splits at the first '|', and trims both parts. Without a '|',
// the whole rest is the file name. For example, "Title\t\t| f.html" drops "Ti", and "tle\t\t"
// trims to "tle".
TEST_P(OutlineLineParse, ClassifiesByTabsAndSplitsAtTheBar) {
  const LineCase& k = GetParam();
  const OutlineLine parsed = ParseOutlineLine(k.line);
  EXPECT_EQ(parsed.kind, k.kind);
  EXPECT_EQ(parsed.title, k.title);
  EXPECT_EQ(parsed.fileName, k.fileName);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OutlineLineParse,
    ::testing::Values(
        LineCase{"CategoryKeepsTrailingSpaces", "Nets  ", OutlineLineKind::Category, "Nets  ", ""},
        LineCase{"EmptyLineIsACategory", "", OutlineLineKind::Category, "", ""},
        LineCase{"SubcategoryLosesItsFirstCharacter", "\t Protocols ", OutlineLineKind::Subcategory, " Protocols ",
                 ""},
        LineCase{"TabsApartMakeASubcategory", "x\ty\tz", OutlineLineKind::Subcategory, "\ty\tz", ""},
        LineCase{"ArticleTrimmed", "\t\t  TCP/IP  |  page.html  ", OutlineLineKind::Article, "TCP/IP", "page.html"},
        LineCase{"ArticleWithoutSpaces", "\t\tA|b.html", OutlineLineKind::Article, "A", "b.html"},
        LineCase{"OnlyTheFirstBarSplits", "\t\tA | b|c.html", OutlineLineKind::Article, "A", "b|c.html"},
        LineCase{"NoFileAfterTheBar", "\t\tTitle | ", OutlineLineKind::Article, "Title", ""},
        LineCase{"NoBarGivesAnEmptyTitle", "\t\tpage.html ", OutlineLineKind::Article, "", "page.html"},
        LineCase{"BarFirstGivesAnEmptyTitle", "|\t\tpage.html", OutlineLineKind::Article, "", "page.html"},
        LineCase{"BarSecondGivesAnEmptyTitle", "\t|\tx\t\t", OutlineLineKind::Article, "", "x"},
        LineCase{"BarThirdGivesAnEmptyTitle", "\t\t|b.html", OutlineLineKind::Article, "", "b.html"},
        LineCase{"TwoTabsAnywhere", "Title\t\t| f.html", OutlineLineKind::Article, "tle", "f.html"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- the import engine

OutlineImportResult Import(Catalogue& c, std::vector<std::string> lines, std::set<std::string> files = {}) {
  // The check reports a file as existing exactly when its name is in the given set, so no disk is
  // read.
  return ImportOutlineLines(c, lines, [&files](const std::string& name) { return files.count(name) > 0; });
}

TEST(OutlineImport, OneCategoryWithoutSubcategoriesCountsZero) {
  Catalogue c;
  const auto result = Import(c, {"Only"});
  ASSERT_EQ(c.RootCount(), 1);
  // A category's values are its title and its subcategory count, here "0".
  EXPECT_EQ(c.Root(0)->Values(), (std::vector<std::string>{"Only", "0"}));
  EXPECT_TRUE(result.imported);
  EXPECT_FALSE(result.problems);
}

TEST(OutlineImport, ASubcategoryWhoseArticlesAllLackFilesStaysWithCountZero) {
  Catalogue c;
  const auto result = Import(c, {"C", "\tS", "\t\tX | x.html", "\t\tY | y.html", "\tT", "\t\tZ | z.html"}, {"z.html"});
  // A category counts all its subcategories, here 2. A subcategory counts only the articles whose
  // file exists, so S keeps 0, and each missing article is listed as "title [file]".
  EXPECT_EQ(c.Root(0)->Value(ColCount), "2");
  EXPECT_EQ(c.Root(0)->Child(0)->Value(ColCount), "0");
  EXPECT_EQ(c.Root(0)->Child(1)->Value(ColCount), "1");
  EXPECT_EQ(result.missing, (std::vector<std::string>{"X [x.html]", "Y [y.html]"}));
  EXPECT_TRUE(result.problems);
}

TEST(OutlineImport, ABlankLineStartsACategoryThatTakesTheFollowingSubcategories) {
  Catalogue c;
  // The blank line becomes a category with an empty title, and T and U go under it rather than
  // under C.
  Import(c, {"C", "\tS", "", "\tT", "\tU"});
  EXPECT_EQ(Titles(c, nullptr), (std::vector<std::string>{"C", ""}));
  EXPECT_EQ(Titles(c, c.Root(1)), (std::vector<std::string>{"T", "U"}));
  EXPECT_EQ(c.Root(0)->Value(ColCount), "1");
  EXPECT_EQ(c.Root(1)->Value(ColCount), "2");
}

TEST(OutlineImport, LinesWithoutAPlaceAreReportedAndSkipped) {
  Catalogue c;
  const auto result = Import(c,
                             {"\tEarly subcategory", "\t\tEarly | a.html", "C", "\t\tNo subcategory yet | a.html",
                              "\tS", "\t\tFine | a.html"},
                             {"a.html"});
  // A line is unplaced when the level it needs above it does not exist yet. It is reported without
  // its leading tabs, and its article is not added even when its file exists.
  EXPECT_EQ(result.unplaced,
            (std::vector<std::string>{"Early subcategory", "Early | a.html", "No subcategory yet | a.html"}));
  EXPECT_EQ(Titles(c, nullptr), (std::vector<std::string>{"C"}));
  EXPECT_EQ(Titles(c, c.Root(0)->Child(0)), (std::vector<std::string>{"Fine"}));
  EXPECT_TRUE(result.problems);
}

// The characters refused in the user's own titles are taken from the list
// as they stand: refusing them would leave whole branches out and make
// every start import again.
TEST(OutlineImport, TitlesWithJournalSeparatorsAreImportedUnchanged) {
  Catalogue c;
  const auto result = Import(c, {"*nix cat", "\tIts ^sub", "\t\tIts `article | a.html", "\t\tBad~article | a.html"},
                             {"a.html"});
  EXPECT_FALSE(result.problems);
  EXPECT_TRUE(result.unplaced.empty());
  EXPECT_EQ(Titles(c, nullptr), (std::vector<std::string>{"*nix cat"}));
  EXPECT_EQ(Titles(c, c.Root(0)), (std::vector<std::string>{"Its ^sub"}));
  EXPECT_EQ(Titles(c, c.Root(0)->Child(0)), (std::vector<std::string>{"Its `article", "Bad~article"}));
  EXPECT_EQ(c.Root(0)->Child(0)->Value(ColCount), "2");
}

TEST(OutlineImport, AnArticleWithoutAFileNameIsNoNameNotMissing) {
  Catalogue c;
  // A file name that is empty after trimming puts the article in noName, and no existence check is
  // made for it.
  const auto result = Import(c, {"C", "\tS", "\t\tNameless |  "});
  EXPECT_EQ(result.noName, (std::vector<std::string>{"Nameless"}));
  EXPECT_TRUE(result.missing.empty());
}

TEST(OutlineImport, AnEmptyListImportsNothingWithoutProblems) {
  Catalogue c;
  const auto result = Import(c, {});
  EXPECT_TRUE(c.Empty());
  // An empty list still counts as imported.
  EXPECT_TRUE(result.imported);
  EXPECT_FALSE(result.problems);
}

// ---------------------------------------------------------------- with files and questions

TEST(OutlineImportList, OneCategoryOneSubcategoryTwoArticles) {
  Catalogue c;
  FakePrompter prompter;
  int linesSeen = 0;
  // The callback runs once for each line read, and the simple fixture has 4 lines. Imported
  // articles get no state and no look value.
  const auto result = ImportOutlineList(c, kOutlines / "simple" / "menu.list", kOutlines / "simple", prompter,
                                        [&linesSeen] { ++linesSeen; });
  EXPECT_EQ(linesSeen, 4);
  EXPECT_TRUE(result.listFound);
  EXPECT_TRUE(result.imported);
  EXPECT_FALSE(result.problems);
  EXPECT_TRUE(prompter.messages.empty());
  ASSERT_EQ(c.RootCount(), 1);
  const CatalogueNode* cat = c.Root(0);
  EXPECT_EQ(cat->Values(), (std::vector<std::string>{A("Базы данных"), "1"}));
  const CatalogueNode* sub = cat->Child(0);
  EXPECT_EQ(sub->Values(), (std::vector<std::string>{"ODBC", "2"}));
  EXPECT_EQ(sub->Child(0)->Values(), (std::vector<std::string>{A("Драйвер ASCII"), "", "ascii_driver.html"}));
  EXPECT_EQ(sub->Child(1)->Values(), (std::vector<std::string>{A("Драйвер dBase"), "", "dbase_driver.html"}));
  EXPECT_EQ(sub->Child(1)->Value(ColState), "") << "not read";
  EXPECT_EQ(sub->Child(1)->Value(ColLook), "") << "not viewed";
}

TEST(OutlineImportList, AMissingListChangesNothing) {
  Catalogue c;
  test::Add(c, nullptr, {"untouched"});
  FakePrompter prompter;
  // When the list is missing, the catalogue is left as it was, not cleared, and the user is asked
  // nothing.
  const auto result = ImportOutlineList(c, kOutlines / "no_list" / "menu.list", kOutlines / "no_list", prompter);
  EXPECT_FALSE(result.listFound);
  EXPECT_FALSE(result.unreadable);
  EXPECT_FALSE(result.imported);
  EXPECT_FALSE(result.problems);
  EXPECT_EQ(Titles(c, nullptr), (std::vector<std::string>{"untouched"}));
  EXPECT_TRUE(prompter.messages.empty());
}

// A list that is there but cannot be read is no missing list: the caller
// must tell the user so and keep the empty catalogue from being saved.
TEST(OutlineImportList, AnUnreadableListIsReportedAsSuch) {
  test::TempDir base;
  // A folder at the list's path exists but cannot be read as a list.
  fs::create_directories(base / "menu.list");  // a folder: there, but no list
  Catalogue c;
  FakePrompter prompter;
  const auto result = ImportOutlineList(c, base / "menu.list", base.path(), prompter);
  EXPECT_TRUE(result.unreadable);
  EXPECT_FALSE(result.listFound);
  EXPECT_FALSE(result.imported);
  EXPECT_EQ(c.RootCount(), 0);
  EXPECT_TRUE(prompter.messages.empty());
  // A root user can read the file despite its permissions, so the second check would not hold and
  // is skipped.
  if (::geteuid() != 0) {  // root reads any file
    fs::remove(base / "menu.list");
    WriteFileAtomic(base / "menu.list", "C\r\n");
    fs::permissions(base / "menu.list", fs::perms::none);
    EXPECT_TRUE(ImportOutlineList(c, base / "menu.list", base.path(), prompter).unreadable);
  }
}

TEST(OutlineImportList, LineFeedsAloneEndLinesToo) {
  Catalogue c;
  FakePrompter prompter;
  ImportOutlineList(c, kOutlines / "one_category" / "menu.list", kOutlines / "one_category", prompter);
  ASSERT_EQ(c.RootCount(), 1);
  EXPECT_EQ(c.Root(0)->Values(), (std::vector<std::string>{A("Одна категория"), "0"}));
}

// The mixed list holds every kind of trouble; see its lines in the fixture.
TEST(OutlineImportList, MixedListAsksTheQuestionsInOrderAndShowsTheChosenLists) {
  Catalogue c;
  FakePrompter prompter;
  // Replies are used in order: Ok to the question about nameless articles, Ok to its list, Cancel
  // to the question about missing files, so no list follows, then Ok to the question about
  // unplaced lines, and Ok to that list.
  prompter.Reply(Answer::Ok).Reply(Answer::Ok).Reply(Answer::Cancel).Reply(Answer::Ok).Reply(Answer::Ok);
  const auto result = ImportOutlineList(c, kOutlines / "mixed" / "menu.list", kOutlines / "mixed", prompter);
  EXPECT_TRUE(result.imported);
  EXPECT_TRUE(result.problems);

  EXPECT_EQ(Titles(c, nullptr),
            (std::vector<std::string>{A("Сети  "), "", A("Плохая^категория"), A("Последняя")}));
  const CatalogueNode* nets = c.Root(0);
  EXPECT_EQ(nets->Value(ColCount), "2");
  const CatalogueNode* protocols = nets->Child(0);
  EXPECT_EQ(protocols->Value(ColCount), "4");
  EXPECT_EQ(Titles(c, protocols), (std::vector<std::string>{"TCP/IP", "A", A("Звёзды*и*"), A("Регистр")}));
  EXPECT_EQ(protocols->Child(1)->Value(ColFileName), "b.html");
  // The file name is kept as typed, even though it was found under another letter case.
  EXPECT_EQ(protocols->Child(3)->Value(ColFileName), "PAGE.html") << "the name as typed, found without regard to case";
  EXPECT_EQ(nets->Child(1)->Value(ColCount), "0");
  EXPECT_EQ(c.Root(1)->Value(ColCount), "1");
  EXPECT_EQ(c.Root(1)->Child(0)->Value(ColCount), "0");
  // Titles with the journal's separators are taken as they stand.
  EXPECT_EQ(c.Root(2)->Value(ColCount), "1");
  EXPECT_EQ(Titles(c, c.Root(2)->Child(0)), std::vector<std::string>{A("Её статья")});
  const CatalogueNode* last = c.Root(3)->Child(0);
  EXPECT_EQ(last->Value(ColCount), "2");
  // Both articles of the last subcategory have empty titles, and both still count.
  EXPECT_EQ(Titles(c, last), (std::vector<std::string>{"", ""}));

  EXPECT_EQ(result.noName, (std::vector<std::string>{A("Без файла")}));
  EXPECT_EQ(result.missing, (std::vector<std::string>{"UDP [udp.html]", "X [x1.html]", "Y [y1.html]"}));
  EXPECT_EQ(result.unplaced.size(), 2u);

  ASSERT_EQ(prompter.messages.size(), 5u);
  const Message& noName = prompter.messages[0];
  EXPECT_EQ(noName.kind, MessageKind::Confirmation);
  // The texts separate their parts with "\n\r". The help contexts are pinned to the values shown.
  EXPECT_EQ(noName.text,
            "Некоторым статьям не присвоены имена файлов!\n\rВсего таких статей: 1\n\rВывести названия этих статей?");
  EXPECT_EQ(noName.buttons, MessageButtons::OkCancelHelp);
  EXPECT_EQ(noName.helpContext, 22);
  const Message& noNameList = prompter.messages[1];
  EXPECT_EQ(noNameList.kind, MessageKind::Information);
  EXPECT_EQ(noNameList.text, "Без файла");
  EXPECT_EQ(noNameList.buttons, MessageButtons::Ok);
  EXPECT_EQ(noNameList.helpContext, 0);
  const Message& missing = prompter.messages[2];  // answered Cancel: no list follows
  EXPECT_EQ(missing.text,
            "Файлы некоторых статей не существуют!\n\rВсего таких статей: 3\n\r"
            "Вывести названия этих статей и файлов?");
  EXPECT_EQ(missing.helpContext, 23);
  EXPECT_EQ(prompter.messages[3].text,
            "Некоторые строки списка статей не нашли места в дереве!\n\rВсего таких строк: 2\n\rВывести эти строки?");
  EXPECT_EQ(prompter.messages[4].text, "Подкатегория без категории\n\rСтатья без подкатегории | page.html");
}

TEST(OutlineImportList, TheListsAreOfferedIndependently) {
  Catalogue c;
  FakePrompter prompter;
  // Cancel to the first question skips its list, so only four messages are shown: the
  // missing-files question at index 1, its list at 2, and the unplaced-lines question at 3.
  prompter.Reply(Answer::Cancel).Reply(Answer::Ok).Reply(Answer::Ok).Reply(Answer::Cancel);
  ImportOutlineList(c, kOutlines / "mixed" / "menu.list", kOutlines / "mixed", prompter);
  ASSERT_EQ(prompter.messages.size(), 4u);
  EXPECT_EQ(prompter.messages[1].helpContext, 23);
  EXPECT_EQ(prompter.messages[2].text, "UDP [udp.html]\n\rX [x1.html]\n\rY [y1.html]");
  EXPECT_EQ(prompter.messages[3].kind, MessageKind::Confirmation);
}

TEST(OutlineImportList, TheCommandLineFormShowsTreeListsAndProblems) {
  const std::string json = RunOutlineImportJson(kOutlines / "simple");
  // Titles appear here in UTF-8, while the catalogue holds them in Windows-1251 through A. Each
  // node carries its values, image, selected, state, data and children, followed by the three
  // lists and the problem flag.
  EXPECT_EQ(json,
            "{\"roots\":[{\"values\":[\"Базы данных\",\"1\"],\"image\":0,\"selected\":-1,\"state\":-1,\"data\":0,"
            "\"children\":[{\"values\":[\"ODBC\",\"2\"],\"image\":0,\"selected\":-1,\"state\":-1,\"data\":0,"
            "\"children\":[{\"values\":[\"Драйвер ASCII\",\"\",\"ascii_driver.html\"],\"image\":0,\"selected\":-1,"
            "\"state\":-1,\"data\":0,\"children\":[]},{\"values\":[\"Драйвер dBase\",\"\",\"dbase_driver.html\"],"
            "\"image\":0,\"selected\":-1,\"state\":-1,\"data\":0,\"children\":[]}]}]}],"
            "\"no_name\":[],\"missing\":[],\"unplaced\":[],\"problems\":false}");
  const std::string mixed = RunOutlineImportJson(kOutlines / "mixed");
  // Only fragments are matched, so the larger tree of the mixed fixture does not have to be
  // written out.
  EXPECT_NE(mixed.find("\"no_name\":[\"Без файла\"],\"missing\":[\"UDP [udp.html]\",\"X [x1.html]\",\"Y [y1.html]\"]"),
            std::string::npos);
  EXPECT_NE(mixed.find("\"problems\":true}"), std::string::npos);
}

}  // namespace
}  // namespace lrv
