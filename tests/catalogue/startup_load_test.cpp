/*
 * Tests LoadCatalogueAtStartup by building a Startup fixture of fake disk, clock, prompter and a
 * scripted restore chooser around an Archive folder, writing the files a case needs, and calling
 * the loader with the crash flag and the tree-file name. A parameterised table places good,
 * damaged or missing copies of tree.info and tree.auto, an optional outline and an optional
 * backup, then checks the outcome, the help contexts shown, the loaded root titles, the journal
 * size and the result's shutdown predicates. The single tests cover relaunch after an import,
 * rejected tree-file names, the backups and first journal entry written after a load, removable
 * disks, the damaged-file copy and message texts. The last group drives RestoreSession through its
 * button handlers, either inside the loader via the chooser script or directly.
 */
#include <gtest/gtest.h>

#include <functional>

#include "catalogue/startup_load.h"
#include "platform/fake/fake_clock.h"
#include "platform/fake/fake_disk.h"
#include "backup_test_support.h"

namespace lrv {
namespace {

using test::Archive;
using test::Helps;
using test::Titles;
using test::TitlesIn;
using test::WriteDamaged;
using test::WriteTree;

// The restore window as a script of clicks.
class ScriptedChooser : public RestoreChooser {
 public:
  // The default script clicks Cancel, so any test that leaves it unchanged takes the cancel path;
  // CancelEndsTheProgramAndWritesNothing relies on this.
  std::function<void(RestoreSession&)> script = [](RestoreSession& s) { s.btCancelClick(); };
  // Incremented once per window opening; OffersTheListWithTheFirstEntryChosen expects exactly one.
  int runs = 0;
  std::vector<std::string> labels;  // the list the window was given
  // Starts at -2 and is overwritten with session.InitialChoice() by Run, so a value of 0 after a
  // run shows the session chose the first entry.
  int initialChoice = -2;

  // Labels and the initial choice are recorded before the script runs, so they show the list as
  // the loader handed it over, not as the clicks left it.
  void Run(RestoreSession& session) override {
    ++runs;
    for (const BackupEntry& e : session.Entries()) labels.push_back(e.label);
    initialChoice = session.InitialChoice();
    script(session);
  }
};

// Members are built in declaration order, and journal takes a.dirs and disk, so a and disk must
// stay declared above it. The loader writes its results into catalogue, journal and currentName,
// which the tests read after Run.
struct Startup {
  Archive a;
  FakeDisk disk;
  FakeClock clock;
  FakePrompter prompter;
  ScriptedChooser chooser;
  Catalogue catalogue;
  UndoJournal journal{a.dirs, disk};
  // Passed to the loader by reference as the tree-file name to load; the tests expect it to read
  // "tree.info" afterwards in every case except the one where a damaged named file is left
  // unrestored.
  std::string currentName = "tree.info";

  // Each call reads whatever the test has written into the archive beforehand; the platform's last
  // member is left empty.
  StartupLoadResult Run(bool wasRunning) {
    const StartupPlatform platform{disk, clock, prompter, chooser, {}};
    return LoadCatalogueAtStartup(a.dirs, platform, wasRunning, currentName, catalogue, journal);
  }
};

// ---------------------------------------------------------------- the decision table

enum class Copy { Missing, Good, Damaged };

// One row of the decision table: the files placed before the run and everything the run must
// produce.
struct StartupCase {
  const char* name;
  Copy info;
  Copy autoCopy;
  bool wasRunning;
  bool outline;       // "menu.list" with one category whose article file exists
  bool otherBackup;   // "tree.first" exists
  StartupLoad outcome;
  // Help contexts of the messages the prompter showed, in the order shown.
  std::vector<int> helps;
  std::vector<std::string> titles;
  // Rows that load a tree file expect 1, every other row expects 0.
  std::size_t journalEntries;
  bool saves = true;  // SaveCatalogueAtShutdown
};

// Lets gtest print the row's name instead of a byte dump in failure messages.
void PrintTo(const StartupCase& k, std::ostream* os) { *os << k.name; }

class StartupDecision : public ::testing::TestWithParam<StartupCase> {};

TEST_P(StartupDecision, LoadsTheRightCopyAndSaysSo) {
  const StartupCase& k = GetParam();
  Startup s;
  // The restore window, where it opens, is left by OK without a restore.
  s.chooser.script = [](RestoreSession& session) { session.btOkClick(); };
  // Good writes a tree with one root titled title, Damaged writes unreadable bytes, Missing writes
  // nothing.
  auto place = [&s](Copy copy, const char* name, const char* title) {
    if (copy == Copy::Good) WriteTree(s.a.File(name), {title});
    if (copy == Copy::Damaged) WriteDamaged(s.a.File(name));
  };
  place(k.info, "tree.info", "from info");
  place(k.autoCopy, "tree.auto", "from auto");
  // With a backup present, a damaged tree.info opens the restore window instead of ending as
  // DamagedNoBackup.
  if (k.otherBackup) WriteTree(s.a.File("tree.first"), {"from first"});
  if (k.outline) {
    // Tabs give the depth: a category, a subcategory and an article line naming page.html, which
    // is written next so the article file exists.
    WriteLinesAtomic(s.a.File("menu.list"), {"Outline", "\tSub", "\t\tPage | page.html"});
    WriteFileAtomic(s.a.File("page.html"), "<html></html>");
  }
  // A directory at menu.list's path exists but cannot be read as a file; only the UnreadableList
  // row gets one, chosen by its expected outcome.
  if (k.outcome == StartupLoad::UnreadableList) fs::create_directories(s.a.File("menu.list"));

  const StartupLoadResult r = s.Run(k.wasRunning);
  EXPECT_EQ(r.outcome, k.outcome);
  EXPECT_EQ(Helps(s.prompter), k.helps);
  EXPECT_EQ(Titles(s.catalogue, nullptr), k.titles);
  EXPECT_EQ(s.journal.Entries().size(), k.journalEntries);
  // No row ends the program, because the script leaves the restore window by OK.
  EXPECT_FALSE(r.EndProgram());
  // Both predicates agree in every row; only the UnreadableList row expects false.
  EXPECT_EQ(r.SaveCatalogueAtShutdown(), k.saves);
  EXPECT_EQ(r.CatalogueLoaded(), k.saves);
  // Shutdown saves where the next start looks.
  EXPECT_EQ(s.currentName, "tree.info");
}

// Crash rows differ only in tree.auto: a good copy with wasRunning true gives "from auto" and help
// 24, while a missing or damaged one falls back to tree.info with no message. The outline row has
// wasRunning true and a good tree.auto, yet still imports, because tree.info is missing.
INSTANTIATE_TEST_SUITE_P(
    Rows, StartupDecision,
    ::testing::Values(
        StartupCase{"CleanStartLoadsTheTreeFile", Copy::Good, Copy::Good, false, false, false, StartupLoad::Loaded,
                    {}, {"from info"}, 1},
        StartupCase{"CrashWithAGoodAutoCopyRecoversIt", Copy::Good, Copy::Good, true, false, false,
                    StartupLoad::RecoveredFromAuto, {24}, {"from auto"}, 1},
        StartupCase{"CrashWithoutAutoCopyLoadsTheTreeFileSilently", Copy::Good, Copy::Missing, true, false, false,
                    StartupLoad::Loaded, {}, {"from info"}, 1},
        StartupCase{"CrashWithADamagedAutoCopyLoadsTheTreeFileSilently", Copy::Good, Copy::Damaged, true, false,
                    false, StartupLoad::Loaded, {}, {"from info"}, 1},
        StartupCase{"DamagedWithoutBackupLeavesAnEmptyCatalogue", Copy::Damaged, Copy::Missing, false, false, false,
                    StartupLoad::DamagedNoBackup, {27}, {}, 0},
        StartupCase{"DamagedWithBackupsOpensTheRestoreWindow", Copy::Damaged, Copy::Missing, false, false, true,
                    StartupLoad::RestoreWindow, {75}, {}, 0},
        StartupCase{"NoTreeFileImportsTheOutline", Copy::Missing, Copy::Good, true, true, true,
                    StartupLoad::OutlineImported, {}, {"Outline"}, 0},
        StartupCase{"NeitherTreeFileNorOutline", Copy::Missing, Copy::Good, false, false, true,
                    StartupLoad::MissingList, {26}, {}, 0},
        // Nothing was loaded: saving the empty catalogue would hide the list for good.
        StartupCase{"AnUnreadableOutlineIsNoMissingOne", Copy::Missing, Copy::Good, false, false, true,
                    StartupLoad::UnreadableList, {26}, {}, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

// An unreadable list is reported as an error with the same help context, 26, as a missing one, and
// never asks for a relaunch, even when the tree file was written.
TEST(StartupLoading, AnUnreadableOutlineSaysSoAsAnError) {
  Startup s;
  fs::create_directories(s.a.File("menu.list"));
  const StartupLoadResult r = s.Run(false);
  EXPECT_EQ(r.outcome, StartupLoad::UnreadableList);
  ASSERT_EQ(s.prompter.messages.size(), 1u);
  EXPECT_EQ(s.prompter.messages[0].kind, MessageKind::Error);
  EXPECT_EQ(s.prompter.messages[0].text,
            "В Н И М А Н И Е\n\r\n\rФайл \"menu.list\" в каталоге \"" + DisplayFileName(s.a.dirs.baseDir) +
                "\" не удалось прочитать!\n\r\n\rДерево статей не составлено и при завершении работы сохранено не "
                "будет.\n\rПроверьте права доступа к файлу и запустите программу снова!");
  EXPECT_EQ(s.prompter.messages[0].helpContext, 26);
  EXPECT_FALSE(r.RelaunchAfterShutdown(true));
}

// The program starts itself again after an import only when the tree file
// was written: from a removable medium, or after a failed save, the next
// start would import again and relaunch again, for ever.
TEST(StartupLoading, RelaunchesAfterAnImportOnlyWhenTheTreeFileWasWritten) {
  struct Case {
    const char* name;
    std::vector<std::string> list;
    bool written, relaunch;
  } const cases[] = {
      {"written", {"Outline", "\tSub", "\t\tPage | page.html"}, true, true},
      {"not written", {"Outline", "\tSub", "\t\tPage | page.html"}, false, false},
      {"entries left out", {"Outline", "\tSub", "\t\tGone | gone.html"}, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Startup s;
    // The prompter's first question is answered Cancel.
    s.prompter.answers = {Answer::Cancel};
    WriteLinesAtomic(s.a.File("menu.list"), c.list);
    WriteFileAtomic(s.a.File("page.html"), "<html></html>");
    const StartupLoadResult r = s.Run(false);
    ASSERT_EQ(r.outcome, StartupLoad::OutlineImported);
    // Relaunch needs both a written tree file and no left-out entries: the third row writes the
    // file but names a missing article, so it gives false.
    EXPECT_EQ(r.RelaunchAfterShutdown(c.written), c.relaunch);
  }
  // A start that loaded a tree file never relaunches.
  Startup s;
  WriteTree(s.a.File("tree.info"), {"t"});
  // After a loaded tree file, RelaunchAfterShutdown stays false even when passed true.
  EXPECT_FALSE(s.Run(false).RelaunchAfterShutdown(true));
}

// A name from the command line that is no plain file name is never looked
// for: BaseDir itself, its parent or a path would be taken for the tree file.
TEST(StartupLoading, ATreeFileNameThatIsNoPlainNameFallsBackToTreeInfo) {
  // An empty name, ".", "..", and names with a path part are each replaced by "tree.info", which
  // is then loaded.
  for (const char* name : {"", ".", "..", "sub/x.tree", "../tree.info"}) {
    SCOPED_TRACE(name);
    Startup s;
    WriteTree(s.a.File("tree.info"), {"from info"});
    s.currentName = name;
    const StartupLoadResult r = s.Run(false);
    EXPECT_EQ(r.outcome, StartupLoad::Loaded);
    EXPECT_EQ(Titles(s.catalogue, nullptr), std::vector<std::string>{"from info"});
    EXPECT_EQ(s.currentName, "tree.info");
  }
  // A plain name of a file that is not there: the list is missing, the
  // message names the file asked for, and shutdown saves to "tree.info".
  Startup s;
  // A plain name is kept long enough to appear quoted in the missing-list message, and is then
  // reset so shutdown saves to "tree.info".
  s.currentName = "mine.tree";
  EXPECT_EQ(s.Run(false).outcome, StartupLoad::MissingList);
  ASSERT_EQ(s.prompter.messages.size(), 1u);
  EXPECT_NE(s.prompter.messages[0].text.find("\"mine.tree\""), std::string::npos);
  EXPECT_EQ(s.currentName, "tree.info");
}

TEST(StartupLoading, ASuccessfulLoadWritesTheBackupsAndTheFirstJournalEntry) {
  Startup s;
  // The clock date names the daily copy: 31 January 2005 gives "tree_20050131.day".
  s.clock.Set(2005, 1, 31);
  WriteTree(s.a.File("other.tree"), {"named"});
  s.currentName = "other.tree";  // from the command line
  const StartupLoadResult r = s.Run(false);
  EXPECT_EQ(r.outcome, StartupLoad::Loaded);
  EXPECT_EQ(s.currentName, "tree.info");  // shutdown saves there
  for (const char* copy : {"tree.first", "tree.last", "tree.auto", "tree_20050131.day"})
    EXPECT_EQ(TitlesIn(s.a.File(copy)), std::vector<std::string>{"named"}) << copy;
  ASSERT_EQ(s.journal.Entries().size(), 1u);
  // The first journal entry is "1^~", and its snapshot 1 holds the loaded tree.
  EXPECT_EQ(s.journal.Entries()[0], "1^~");
  EXPECT_EQ(TitlesIn(s.journal.SnapshotPath(1)), std::vector<std::string>{"named"});
}

TEST(StartupLoading, AJournalThatCannotBeWrittenStillLeavesTheBackups) {
  Startup s;
  WriteTree(s.a.File("tree.info"), {"current"});
  // A plain file named temp stands where the snapshots' folder goes, so the journal write throws
  // IoError; the checks after it show the catalogue was loaded and tree.last written before the
  // journal failed.
  WriteFileAtomic(s.a.File("temp"), "a file where the snapshots' folder should be");
  EXPECT_THROW(s.Run(false), IoError);
  EXPECT_TRUE(s.journal.Entries().empty());
  EXPECT_EQ(Titles(s.catalogue, nullptr), std::vector<std::string>{"current"});
  EXPECT_EQ(TitlesIn(s.a.File("tree.last")), std::vector<std::string>{"current"});
  EXPECT_EQ(s.currentName, "tree.info");
}

// After a crash with a good tree.auto, the recovered tree also becomes tree.last, so the next
// restore offers it as the last successful load.
TEST(StartupLoading, ACrashRecoveryTellsWhatHappened) {
  Startup s;
  WriteTree(s.a.File("tree.info"), {"stale"});
  WriteTree(s.a.File("tree.auto"), {"after three edits"});
  s.Run(true);
  ASSERT_EQ(s.prompter.messages.size(), 1u);
  const Message& m = s.prompter.messages[0];
  EXPECT_EQ(m.kind, MessageKind::Information);
  EXPECT_EQ(m.buttons, MessageButtons::OkHelp);
  EXPECT_EQ(m.text,
            "В Н И М А Н И Е\n\r\n\rВ прошлый раз программа была закрыта некорректно!\n\rДанные не утеряны! "
            "Дерево статей загружено из резервной копии!");
  EXPECT_EQ(TitlesIn(s.a.File("tree.last")), std::vector<std::string>{"after three edits"});
}

// The stored counts 7 and 9 are replaced by child counts: C has one child, giving "1", and S has
// none, giving "0".
TEST(StartupLoading, RecountsTheCountColumnAfterLoading) {
  Startup s;
  Catalogue c;
  CatalogueNode* cat = test::Add(c, nullptr, {"C", "7"});
  test::Add(c, cat, {"S", "9"});
  SaveTree(c, s.a.File("tree.info"));
  s.Run(false);
  EXPECT_EQ(s.catalogue.Root(0)->Value(ColCount), "1");
  EXPECT_EQ(s.catalogue.Root(0)->Child(0)->Value(ColCount), "0");
}

// With fixed false the archive still holds only tree.info afterwards: no backups, no day copy and
// no journal entry.
TEST(StartupLoading, FromARemovableDiskLoadsButWritesNothing) {
  Startup s;
  s.disk.fixed = false;
  WriteTree(s.a.File("tree.info"), {"cd"});
  const StartupLoadResult r = s.Run(false);
  EXPECT_EQ(r.outcome, StartupLoad::Loaded);
  EXPECT_EQ(Titles(s.catalogue, nullptr), std::vector<std::string>{"cd"});
  EXPECT_EQ(s.a.Names(), std::vector<std::string>{"tree.info"});
  EXPECT_TRUE(s.journal.Entries().empty());
}

// An older tree.info.bad is overwritten with the current damaged bytes, and the error message ends
// with that copy's full path.
TEST(StartupLoading, ADamagedTreeFileWithoutBackupIsKeptBesideIt) {
  Startup s;
  WriteDamaged(s.a.File("tree.info"));
  WriteFileAtomic(s.a.File("tree.info.bad"), "an earlier damaged file");
  const std::string damaged = *ReadFile(s.a.File("tree.info"));
  const StartupLoadResult r = s.Run(false);
  ASSERT_EQ(r.outcome, StartupLoad::DamagedNoBackup);
  EXPECT_EQ(r.damagedCopy, s.a.File("tree.info.bad"));
  EXPECT_EQ(*ReadFile(s.a.File("tree.info.bad")), damaged);
  ASSERT_EQ(s.prompter.messages.size(), 1u);
  const Message& m = s.prompter.messages[0];
  EXPECT_EQ(m.kind, MessageKind::Error);
  EXPECT_EQ(m.text,
            "В Н И М А Н И Е\n\r\n\rФайл, в котором находится список статей, повреждён!\n\rПрограммой не "
            "обнаружены резервные копии!\n\rВы должны будете составить список статей заново!...\n\r"
            "Повреждённый файл сохранён как \"" +
                s.a.File("tree.info.bad").string() + "\"");
  EXPECT_TRUE(s.catalogue.Empty());
}

// On a removable disk no copy is made, and the message leaves out the sentence naming the saved
// copy.
TEST(StartupLoading, ADamagedTreeFileOnARemovableDiskIsNotCopied) {
  Startup s;
  s.disk.fixed = false;
  WriteDamaged(s.a.File("tree.info"));
  const StartupLoadResult r = s.Run(false);
  EXPECT_TRUE(r.damagedCopy.empty());
  EXPECT_FALSE(s.a.Has("tree.info.bad"));
  ASSERT_EQ(s.prompter.messages.size(), 1u);
  EXPECT_EQ(s.prompter.messages[0].text.find("Повреждённый"), std::string::npos);
}

TEST(StartupLoading, TheMissingListMessageNamesTheFileAndFolder) {
  Startup s;
  s.Run(false);
  ASSERT_EQ(s.prompter.messages.size(), 1u);
  const std::string& text = s.prompter.messages[0].text;
  EXPECT_NE(text.find("Файл \"tree.info\" должен находиться в каталоге \"" + s.a.dirs.baseDir.string() + "\"!"),
            std::string::npos);
  // rfind from position 0 returning 0 checks that the text starts with this prefix.
  EXPECT_EQ(text.rfind("В Н И М А Н И Е\n\r\n\rПо умолчанию программа распространяется со списком статей по Orvel", 0),
            0u);
}

// With every question answered Cancel, the outline is still imported; the missing article is
// listed in outline.missing, and no backups are written yet.
TEST(StartupLoading, AnOutlineWithProblemsSaysSo) {
  Startup s;
  WriteLinesAtomic(s.a.File("menu.list"), {"Cat", "\tSub", "\t\tGone | missing.html"});
  s.prompter.defaultAnswer = Answer::Cancel;
  const StartupLoadResult r = s.Run(false);
  EXPECT_TRUE(r.OutlineImported());
  EXPECT_TRUE(r.outlineImportProblems);
  EXPECT_EQ(r.outline.missing.size(), 1u);
  EXPECT_FALSE(s.a.Has("tree.first"));  // the relaunch writes the backups
}

// ---------------------------------------------------------------- the restore window

struct RestoreStartup : Startup {
  // Two good and two damaged files: the window lists tree.first, tree.last and the day copy, so
  // restoring entry 1 fails and entries 0 and 2 succeed.
  RestoreStartup() {
    WriteDamaged(a.File("tree.info"));
    WriteTree(a.File("tree.first"), {"first"});
    WriteDamaged(a.File("tree.last"));
    WriteTree(a.File("tree_20050131.day"), {"day"});
  }
};

TEST(RestoreWindow, OffersTheListWithTheFirstEntryChosen) {
  RestoreStartup s;
  s.Run(false);
  EXPECT_EQ(s.chooser.runs, 1);
  // Entries follow the order first, last, day; the day label's date comes from the file name
  // tree_20050131.day.
  EXPECT_EQ(s.chooser.labels,
            (std::vector<std::string>{"Первоначальный вид дерева", "Успешная последняя загрузка", "Копия за 31.01.2005"}));
  EXPECT_EQ(s.chooser.initialChoice, 0);
}

// Cancel ends the program and leaves the archive's file names and the journal exactly as before.
TEST(RestoreWindow, CancelEndsTheProgramAndWritesNothing) {
  RestoreStartup s;
  const auto before = s.a.Names();
  const StartupLoadResult r = s.Run(false);
  EXPECT_TRUE(r.EndProgram());
  EXPECT_EQ(s.a.Names(), before);
  EXPECT_TRUE(s.journal.Entries().empty());
}

// Index -1 gives NothingChosen without a message, the damaged entry 1 shows help 78, and each
// success shows 77. The final tree is "first" because the last restore wins. The restore resets
// currentName from "x.tree" to "tree.info" and leaves the damaged tree.last unchanged.
TEST(RestoreWindow, RestoringADamagedCopyThenAGoodOneThenOk) {
  RestoreStartup s;
  std::vector<RestoreSession::RestoreResult> results;
  s.chooser.script = [&results](RestoreSession& session) {
    results.push_back(session.btRestoreClick(-1));
    results.push_back(session.btRestoreClick(1));  // tree.last is damaged
    results.push_back(session.btRestoreClick(2));
    results.push_back(session.btRestoreClick(0));  // a second restore replaces the first
    EXPECT_TRUE(session.btOkClick());
  };
  s.currentName = "x.tree";  // a damaged file named on the command line
  WriteDamaged(s.a.File("x.tree"));
  const StartupLoadResult r = s.Run(false);
  using R = RestoreSession::RestoreResult;
  EXPECT_EQ(results, (std::vector<R>{R::NothingChosen, R::Failed, R::Restored, R::Restored}));
  EXPECT_EQ(Helps(s.prompter), (std::vector<int>{78, 77, 77}));
  EXPECT_EQ(s.prompter.messages[0].text,
            "Не получилось восстановить дерево статей!\n\rПопробуйте выбрать другую резервную копию!");
  EXPECT_EQ(s.prompter.messages[1].text, "Дерево статей было успешно восстановлено!");
  EXPECT_EQ(r.restoreDecision, RestoreDecision::Continue);
  EXPECT_TRUE(r.treeRestored);
  EXPECT_FALSE(r.EndProgram());
  EXPECT_EQ(Titles(s.catalogue, nullptr), std::vector<std::string>{"first"});
  EXPECT_EQ(s.catalogue.Root(0)->Value(ColCount), "0");  // recounted
  EXPECT_EQ(s.currentName, "tree.info");
  // A restore records no journal entry and writes no backup.
  EXPECT_TRUE(s.journal.Entries().empty());
  EXPECT_FALSE(s.a.Has("tree.auto"));
  EXPECT_EQ(TitlesIn(s.a.File("tree.last")), std::vector<std::string>{"<unreadable>"});
}

TEST(RestoreWindow, OkWithoutRestoreAsksAndStaysOnCancel) {
  RestoreStartup s;
  // The first confirmation is answered Cancel, so the first OK returns false and the window stays
  // open; the second is answered Ok and closes it.
  s.prompter.Reply(Answer::Cancel).Reply(Answer::Ok);
  std::vector<bool> closed;
  s.chooser.script = [&closed](RestoreSession& session) {
    closed.push_back(session.btOkClick());
    // Between the two clicks the session's decision is still EndProgram.
    EXPECT_EQ(session.Decision(), RestoreDecision::EndProgram);  // the title bar would still end it
    closed.push_back(session.btOkClick());
  };
  s.currentName = "x.tree";
  WriteDamaged(s.a.File("x.tree"));
  const StartupLoadResult r = s.Run(false);
  EXPECT_EQ(closed, (std::vector<bool>{false, true}));
  EXPECT_EQ(Helps(s.prompter), (std::vector<int>{75, 75}));
  EXPECT_EQ(s.prompter.messages[0].text,
            "Список статей не был восстановлен!\n\rХотите заполнить дерево статей самостоятельно?");
  EXPECT_EQ(s.prompter.messages[0].kind, MessageKind::Confirmation);
  EXPECT_EQ(r.restoreDecision, RestoreDecision::Continue);
  EXPECT_FALSE(r.treeRestored);
  EXPECT_TRUE(s.catalogue.Empty());
  // Nothing was restored, so the damaged name from the command line is kept.
  EXPECT_EQ(s.currentName, "x.tree");
}

// Built directly with one entry whose label is empty; restoring it returns ChooseFirst with help
// 76 and loads nothing.
TEST(RestoreWindow, AnEntryWithoutTextAsksForAChoice) {
  Catalogue c;
  FakePrompter prompter;
  RestoreSession session(c, prompter, {{"", "/nowhere/tree.first"}});
  EXPECT_EQ(session.btRestoreClick(0), RestoreSession::RestoreResult::ChooseFirst);
  EXPECT_EQ(Helps(prompter), std::vector<int>{76});
  EXPECT_EQ(prompter.messages[0].text, "Для восстановления дерева статей нужно выбрать резервную копию из списка!");
  EXPECT_FALSE(session.TreeRestored());
}

// A restore followed by Cancel still ends the program, so a restored tree is not used unless the
// window is left by OK.
TEST(RestoreWindow, CancelAfterARestoreStillEndsTheProgram) {
  RestoreStartup s;
  s.chooser.script = [](RestoreSession& session) {
    session.btRestoreClick(0);
    session.btCancelClick();
  };
  const StartupLoadResult r = s.Run(false);
  EXPECT_TRUE(r.EndProgram());
}

}  // namespace
}  // namespace lrv
