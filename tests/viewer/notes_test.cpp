/*
 * Tests NotePanel without widgets, over a temporary archive whose catalogue has one subcategory
 * holding two articles. An ArticleViewer reads that catalogue, a FakePrompter records each message
 * and hands out queued answers, and a FakeDisk's fixed flag decides whether saving is allowed.
 * Each test moves to a page through ShowPage, which feeds the viewer's navigate-complete result
 * into the panel's. It then calls the panel's command methods and checks the NoteEditorUpdate they
 * return, the panel's flags and heights, the files in the notes folder and the prompter's
 * messages. A note file takes the article file's name with a .txt extension and stores each line
 * ending in CRLF.
 */
#include "viewer/notes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "base/files.h"
#include "base/text.h"
#include "catalogue/backups.h"
#include "catalogue/message_text.h"
#include "platform/fake/fake_disk.h"
#include "platform/fake/fake_prompter.h"
#include "viewer/addresses.h"
#include "viewer_catalogue.h"

namespace lrv::viewer {
namespace {

namespace fs = std::filesystem;
using testing::AddArticle;
using testing::AddNode;
using testing::TempArchive;

// One subcategory with two articles; the browser is taken to be on one of
// them (or on an untitled page) whenever a test says so.
class NotesTest : public ::testing::Test {
 protected:
  NotesTest() : archive_("notes") {
    // The nullptr parent makes "Cat" a root category, and "Sub" goes under it. The first title is
    // converted to ANSI, matching the catalogue's encoding, and its file name has an extra dot to
    // check how the note name is derived.
    CatalogueNode* sub = AddNode(catalogue_, AddNode(catalogue_, nullptr, "Cat"), "Sub");
    AddArticle(catalogue_, sub, text::Ansi("Статья с точками"), "a.b.html");
    AddArticle(catalogue_, sub, "Plain", "plain.html");
    // At() appends file names to this base address, so pages built with it are addresses inside
    // the archive.
    base_ = BaseDirAddress(archive_.GetDirs());
  }

  std::string At(std::string_view file) const { return base_ + std::string(file); }
  fs::path Notes() const { return archive_.GetDirs().NotesDir(); }
  fs::path NoteOf(std::string_view noteName) const { return Notes() / std::string(noteName); }
  void WriteNote(std::string_view noteName, std::string_view content) const {
    // The folder is made first because the stream cannot create it. Binary mode writes the CRLF
    // pairs exactly as given.
    fs::create_directories(Notes());
    std::ofstream(NoteOf(noteName), std::ios::binary) << content;
  }
  // Only the lines are filled; NoteText's second member is left empty.
  static NoteText Text(std::vector<std::string> lines) { return {std::move(lines), ""}; }
  // The navigate-complete steps as the viewer works them out.
  NoteEditorUpdate ShowPage(std::string_view address) {
    return notes_.NavigateComplete(viewer_.NavigateComplete(address, true));
  }
  // Help contexts in the order the messages were shown, so a test checks both which messages
  // appeared and how many.
  std::vector<int> HelpContexts() const {
    std::vector<int> contexts;
    for (const Message& m : prompter_.messages) contexts.push_back(m.helpContext);
    return contexts;
  }

  TempArchive archive_;
  Catalogue catalogue_;
  std::string base_;
  // temp_ must come before viewer_, which keeps its address, and viewer_ before notes_. Member
  // declaration order guarantees that order of construction.
  TempPage temp_ = MakeTempPage(archive_.GetDirs());
  ArticleViewer viewer_{catalogue_, archive_.GetDirs(), &temp_};
  FakePrompter prompter_;
  FakeDisk disk_;
  NotePanel notes_{viewer_, prompter_, disk_};
};

TEST_F(NotesTest, SavingWritesWindowsLinesIntoTheFileNamedAfterThePage) {
  struct Case {
    std::string page;
    std::string noteName;
  };
  // A dotted file name and a plain one: only the final .html is replaced, so "a.b.html" gives
  // "a.b.txt".
  const Case cases[] = {{"a.b.html", "a.b.txt"}, {"plain.html", "plain.txt"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    // Removing the folder before each case shows that SaveExecute creates it when it is missing.
    fs::remove_all(Notes());  // the save creates the folder again
    ShowPage(At(c.page));
    const NoteText typed = Text({text::Ansi("Первая строка"), "", "  second"});
    notes_.EditorChanged(typed);
    ASSERT_TRUE(notes_.SaveEnabled());
    EXPECT_TRUE(notes_.SaveExecute(At(c.page), typed));
    // Every line, the empty one and the last included, ends in CRLF. Leading spaces are kept.
    EXPECT_EQ(ReadFile(NoteOf(c.noteName)), text::Ansi("Первая строка") + "\r\n\r\n  second\r\n");
    EXPECT_FALSE(notes_.Modified());
    EXPECT_FALSE(notes_.SaveEnabled());
  }
  EXPECT_TRUE(prompter_.messages.empty());
}

// Three kinds of untitled page: about:blank, a file in the base folder that is not in the
// catalogue, and a web address. On each, the page clears the editor, hides the toolbar and
// collapses the panel. Every note command refuses with the same warning.
TEST_F(NotesTest, AnUntitledPageHidesTheToolbarAndRefusesEveryNoteCommand) {
  WriteNote("page.txt", "not ours\r\n");
  for (const std::string& address : {std::string("about:blank"), At("page.html"), std::string("http://x.org/a.html")}) {
    SCOPED_TRACE(address);
    prompter_.Clear();
    const NoteEditorUpdate update = ShowPage(address);
    EXPECT_TRUE(update.clear);
    EXPECT_FALSE(update.lines);
    EXPECT_FALSE(notes_.ToolbarVisible());
    EXPECT_FALSE(notes_.AddEnabled());
    EXPECT_TRUE(notes_.Collapsed());

    EXPECT_FALSE(notes_.SaveExecute(address, Text({"text"})));
    EXPECT_FALSE(notes_.LoadExecute(address, Text({}), [] { return std::optional<fs::path>("/etc/hostname"); }).lines);
    EXPECT_FALSE(notes_.DeleteExecute(address).clear);
    // One warning for each of the three commands, in the order they were called.
    EXPECT_EQ(HelpContexts(), (std::vector<int>{kNoteWithoutArticleHelp, kNoteWithoutArticleHelp,
                                                kNoteWithoutArticleHelp}));
    EXPECT_EQ(prompter_.messages[0].kind, MessageKind::Warning);
    EXPECT_EQ(prompter_.messages[0].text, kNoteWithoutArticleText);
    EXPECT_EQ(prompter_.messages[0].buttons, MessageButtons::OkHelp);
  }
  // The unrelated page.txt stays as it was, and no note was made for about:blank.
  EXPECT_EQ(ReadFile(NoteOf("page.txt")), std::string("not ours\r\n"));
  EXPECT_FALSE(fs::exists(NoteOf("about.txt")));
}

TEST_F(NotesTest, SavingFromARemovableMediumWarnsFirstAndWritesNothing) {
  // Marks the medium as not fixed, so saving must refuse before it touches the notes folder.
  disk_.fixed = false;
  ShowPage(At("plain.html"));
  EXPECT_FALSE(notes_.SaveExecute(At("plain.html"), Text({"x"})));
  EXPECT_FALSE(notes_.SaveExecute("about:blank", Text({"x"})));  // the disk is tested before the title
  EXPECT_EQ(HelpContexts(), (std::vector<int>{kNoteNotOnFixedDiskHelp, kNoteNotOnFixedDiskHelp}));
  EXPECT_EQ(prompter_.messages[0].text, kNoteNotOnFixedDiskText);
  EXPECT_FALSE(fs::exists(NoteOf("plain.txt")));

  // Removing works on any medium.
  WriteNote("plain.txt", "x\r\n");
  // Deletion has no medium check: it removes the file and clears the editor even with fixed false.
  EXPECT_TRUE(notes_.DeleteExecute(At("plain.html")).clear);
  EXPECT_FALSE(fs::exists(NoteOf("plain.txt")));
}

// Entering a page with a note returns its lines and expands the panel to kInitialNotePanelHeight.
// A page without a note stays collapsed. A height the user sets is remembered and reused by later
// expansions.
TEST_F(NotesTest, APageWithANoteOpensExpandedAndOneWithoutStaysCollapsed) {
  WriteNote("a.b.txt", text::Ansi("заметка") + "\r\nline 2\r\n");
  notes_.FirstShow();
  EXPECT_TRUE(notes_.Collapsed());
  EXPECT_FALSE(notes_.ToolbarVisible());
  EXPECT_FALSE(notes_.AddEnabled());

  NoteEditorUpdate update = ShowPage(At("a.b.html"));
  EXPECT_TRUE(update.clear);
  EXPECT_EQ(update.lines, (std::vector<std::string>{text::Ansi("заметка"), "line 2"}));
  EXPECT_EQ(notes_.Height(), kInitialNotePanelHeight);
  EXPECT_TRUE(notes_.ToolbarVisible());
  EXPECT_TRUE(notes_.AddEnabled());
  EXPECT_TRUE(notes_.DeleteEnabled());
  EXPECT_FALSE(notes_.SaveEnabled());
  EXPECT_FALSE(notes_.Modified());

  // The user makes the panel taller; the next note comes back at that height.
  notes_.SetHeight(160);
  update = ShowPage(At("plain.html"));
  EXPECT_FALSE(update.lines);
  EXPECT_TRUE(notes_.Collapsed());
  EXPECT_TRUE(notes_.ToolbarVisible());
  EXPECT_TRUE(notes_.AddEnabled());
  EXPECT_FALSE(notes_.DeleteEnabled());
  EXPECT_EQ(notes_.RememberedHeight(), 160);

  // Adding a note expands the panel to the remembered 160, not to the initial height.
  notes_.AddExecute();
  EXPECT_EQ(notes_.Height(), 160);
  ShowPage(At("a.b.html"));
  EXPECT_EQ(notes_.Height(), 160);
  EXPECT_TRUE(prompter_.messages.empty());
}

// FirstShow takes the height restored from settings as the remembered height and starts collapsed.
// A restored height equal to the collapsed one falls back to kInitialNotePanelHeight. A pinned
// panel keeps its restored height and shows no toolbar.
TEST_F(NotesTest, TheFirstShowRemembersARestoredHeightUnlessItIsCollapsed) {
  notes_.SetHeight(140);
  notes_.FirstShow();
  EXPECT_TRUE(notes_.Collapsed());
  EXPECT_EQ(notes_.RememberedHeight(), 140);

  NotePanel collapsedAtClose{viewer_, prompter_, disk_};
  collapsedAtClose.SetHeight(kCollapsedNoteHeight);
  collapsedAtClose.FirstShow();
  EXPECT_EQ(collapsedAtClose.RememberedHeight(), kInitialNotePanelHeight);

  NotePanel pinned{viewer_, prompter_, disk_};
  pinned.SetPinned(true);
  pinned.SetHeight(140);
  pinned.FirstShow();
  EXPECT_EQ(pinned.Height(), 140);
  EXPECT_FALSE(pinned.ToolbarVisible());
}

TEST_F(NotesTest, LoadEnablesSaveAndSavingDisablesItUntilTheNextEdit) {
  const fs::path chosen = archive_.BaseDir() / "elsewhere.txt";
  // A two-line source file, one of whose lines is in ANSI, placed outside the notes folder.
  std::ofstream(chosen, std::ios::binary) << "from a file\r\n" + text::Ansi("вторая") + "\r\n";
  ShowPage(At("plain.html"));
  int asked = 0;
  auto choose = [&] {
    ++asked;
    return std::optional<fs::path>(chosen);
  };

  // An editor holding only blanks counts as empty, so it is replaced without the replace question.
  const NoteEditorUpdate update = notes_.LoadExecute(At("plain.html"), Text({"  ", ""}), choose);
  EXPECT_TRUE(prompter_.messages.empty());  // a blank editor is replaced without a question
  EXPECT_EQ(asked, 1);
  // The update carries the file's lines without their CRLF endings, and asks for focus.
  EXPECT_EQ(update.lines, (std::vector<std::string>{"from a file", text::Ansi("вторая")}));
  EXPECT_TRUE(update.focus);
  EXPECT_EQ(notes_.Height(), kInitialNotePanelHeight);
  EXPECT_TRUE(notes_.ToolbarVisible());
  EXPECT_TRUE(notes_.Modified());
  EXPECT_TRUE(notes_.SaveEnabled());
  EXPECT_TRUE(notes_.DeleteEnabled());
  EXPECT_FALSE(fs::exists(NoteOf("plain.txt")));  // nothing written yet

  ASSERT_TRUE(notes_.SaveExecute(At("plain.html"), Text(*update.lines)));
  // Saving the loaded lines writes back exactly the chosen file's bytes.
  EXPECT_EQ(ReadFile(NoteOf("plain.txt")), ReadFile(chosen));
  EXPECT_FALSE(notes_.SaveEnabled());
  notes_.EditorChanged(Text({"from a file!"}));
  EXPECT_TRUE(notes_.SaveEnabled());
}

// When the editor holds text, loading first asks whether to replace it. Cancel stops before the
// chooser is called, as asked staying 0 shows.
TEST_F(NotesTest, LoadAsksBeforeReplacingANoteAndStopsOnCancel) {
  ShowPage(At("plain.html"));
  int asked = 0;
  auto cancelDialog = [&] {
    ++asked;
    return std::optional<fs::path>();
  };
  prompter_.Reply(Answer::Cancel);
  EXPECT_FALSE(notes_.LoadExecute(At("plain.html"), Text({"typed"}), cancelDialog).lines);
  EXPECT_EQ(asked, 0);
  ASSERT_EQ(prompter_.messages.size(), 1u);
  EXPECT_EQ(prompter_.messages[0].kind, MessageKind::Confirmation);
  EXPECT_EQ(prompter_.messages[0].text, kNoteReplaceQuestion);
  EXPECT_EQ(prompter_.messages[0].helpContext, kNoteReplaceHelp);

  // OK, then the dialog is cancelled: nothing changes.
  const NoteEditorUpdate update = notes_.LoadExecute(At("plain.html"), Text({"typed"}), cancelDialog);
  EXPECT_EQ(asked, 1);
  EXPECT_FALSE(update.lines);
  EXPECT_FALSE(update.clear);
  EXPECT_FALSE(notes_.Modified());
  EXPECT_TRUE(notes_.Collapsed());
}

// Blank text marks the note as modified and enables removal, but not saving. Any visible character
// enables save.
TEST_F(NotesTest, TypingOnlySpacesEnablesRemoveButNotSave) {
  ShowPage(At("plain.html"));
  notes_.EditorChanged(Text({"   ", " \t"}));
  EXPECT_TRUE(notes_.Modified());
  EXPECT_FALSE(notes_.SaveEnabled());
  EXPECT_TRUE(notes_.DeleteEnabled());
  notes_.EditorChanged(Text({"   x"}));
  EXPECT_TRUE(notes_.SaveEnabled());
  // A character without a Windows-1251 form is text, not blank.
  notes_.EditorChanged({{" "}, "\xE2\x9C\x93"});
  EXPECT_TRUE(notes_.SaveEnabled());
}

TEST_F(NotesTest, RemovingAnUnsavedNoteClearsTheEditorAndCollapsesThePanel) {
  ShowPage(At("plain.html"));
  notes_.AddExecute();
  notes_.EditorChanged(Text({"typed only"}));
  ASSERT_FALSE(notes_.Collapsed());

  // Cancel on the removal question leaves the text, the modified flag and the expanded panel as
  // they were.
  prompter_.Reply(Answer::Cancel);
  EXPECT_FALSE(notes_.DeleteExecute(At("plain.html")).clear);
  EXPECT_TRUE(notes_.Modified());
  EXPECT_FALSE(notes_.Collapsed());

  // With no queued answer, the second removal goes ahead. The editor is cleared, the flags drop,
  // and the remembered height returns to the initial one.
  const NoteEditorUpdate update = notes_.DeleteExecute(At("plain.html"));
  EXPECT_TRUE(update.clear);
  EXPECT_FALSE(notes_.Modified());
  EXPECT_FALSE(notes_.SaveEnabled());
  EXPECT_FALSE(notes_.DeleteEnabled());
  EXPECT_TRUE(notes_.Collapsed());
  EXPECT_EQ(notes_.RememberedHeight(), kInitialNotePanelHeight);
  ASSERT_EQ(prompter_.messages.size(), 2u);
  EXPECT_EQ(prompter_.messages[1].text, kNoteRemoveQuestion);
  EXPECT_EQ(prompter_.messages[1].helpContext, kNoteRemoveHelp);
}

// Write protection does not block either operation: the save replaces the file and the deletion
// removes it.
TEST_F(NotesTest, ReadOnlyNotesAreOverwrittenAndRemoved) {
  WriteNote("plain.txt", "old\r\n");
  fs::permissions(NoteOf("plain.txt"), fs::perms::owner_read | fs::perms::group_read);
  ShowPage(At("plain.html"));
  ASSERT_TRUE(notes_.SaveExecute(At("plain.html"), Text({"new"})));
  EXPECT_EQ(ReadFile(NoteOf("plain.txt")), std::string("new\r\n"));

  // Protection is set again because the save may leave the file with other permissions.
  fs::permissions(NoteOf("plain.txt"), fs::perms::owner_read | fs::perms::group_read);
  notes_.DeleteExecute(At("plain.html"));
  EXPECT_FALSE(fs::exists(NoteOf("plain.txt")));
}

TEST_F(NotesTest, APinnedPanelKeepsItsHeight) {
  WriteNote("a.b.txt", "note\r\n");
  notes_.SetHeight(120);
  // LockPanelExecute toggles pinning: the first call pins the panel and the second call unpins it.
  notes_.LockPanelExecute();
  ASSERT_TRUE(notes_.Pinned());
  // Whether the page has a note, has none, or is not in the catalogue, a pinned panel keeps its
  // 120.
  for (const char* page : {"a.b.html", "plain.html", "unknown.html"}) {
    ShowPage(At(page));
    EXPECT_EQ(notes_.Height(), 120) << page;
  }
  ShowPage(At("a.b.html"));
  notes_.DeleteExecute(At("a.b.html"));
  EXPECT_EQ(notes_.Height(), 120);
  notes_.LockPanelExecute();
  EXPECT_FALSE(notes_.Pinned());
}

TEST_F(NotesTest, ATextWithoutAWindowsFormIsNotSaved) {
  WriteNote("plain.txt", "kept\r\n");
  ShowPage(At("plain.html"));
  // The "?" line checks that a literal question mark is fine. The escaped text in the second
  // member is what blocks the save.
  const NoteText text{{"fine", "?"}, "\xE2\x9C\x93"};
  notes_.EditorChanged(text);
  EXPECT_FALSE(notes_.SaveExecute(At("plain.html"), text));
  ASSERT_EQ(prompter_.messages.size(), 1u);
  // The refusal message quotes the character that has no Windows-1251 form.
  EXPECT_NE(prompter_.messages[0].text.find("\xE2\x9C\x93"), std::string::npos);
  EXPECT_EQ(ReadFile(NoteOf("plain.txt")), std::string("kept\r\n"));
  EXPECT_TRUE(notes_.Modified());
  EXPECT_TRUE(notes_.SaveEnabled());
}

TEST_F(NotesTest, AFolderThatCannotBeMadeStopsTheSave) {
  fs::remove_all(Notes());
  // A regular file where the notes folder should be makes creating the folder fail.
  std::ofstream(Notes()) << "a file where the folder belongs";
  ShowPage(At("plain.html"));
  notes_.EditorChanged(Text({"x"}));
  // This failure is thrown as IoError, not reported through the prompter, and the note stays
  // modified.
  EXPECT_THROW(notes_.SaveExecute(At("plain.html"), Text({"x"})), IoError);
  EXPECT_TRUE(notes_.Modified());
  EXPECT_TRUE(notes_.SaveEnabled());
}

TEST_F(NotesTest, TheNoteSubmenuFollowsThePageAndItsFile) {
  // Untitled: disabled, and nothing else changes.
  notes_.EditorChanged(Text({"x"}));
  // For an untitled page the menu is disabled, no caption is given, and the panel's flags are left
  // alone.
  NoteMenu menu = notes_.PrepareMenu("about:blank");
  EXPECT_FALSE(menu.enabled);
  EXPECT_FALSE(menu.addCaption);
  EXPECT_TRUE(notes_.DeleteEnabled());

  ShowPage(At("plain.html"));
  notes_.EditorChanged(Text({"   "}));  // modified, yet save disabled by the blank text
  menu = notes_.PrepareMenu(At("plain.html"));
  EXPECT_TRUE(menu.enabled);
  EXPECT_EQ(menu.addCaption, std::string(kNoteAddCaption));
  // PrepareMenu sets save from the modified flag alone. Here it is true, while EditorChanged with
  // the same blank text would have left it false.
  EXPECT_TRUE(notes_.SaveEnabled());     // exactly the modified flag
  EXPECT_FALSE(notes_.DeleteEnabled());  // no file yet

  // Once the note file exists, returning to the page reloads it unmodified. The submenu then
  // offers to change the note instead of adding one.
  WriteNote("plain.txt", "x\r\n");
  ShowPage(At("plain.html"));
  menu = notes_.PrepareMenu(At("plain.html"));
  EXPECT_EQ(menu.addCaption, std::string(kNoteChangeCaption));
  EXPECT_FALSE(notes_.SaveEnabled());
  EXPECT_TRUE(notes_.DeleteEnabled());
}

// The highlighted copy of an article is that article for its note: shown,
// saved, offered in the submenu; the temporary page holding an index page
// keeps a note of its own.
TEST_F(NotesTest, TheHighlightedCopyOfAnArticleWorksOnTheArticlesNote) {
  // The temporary page's path is converted to ANSI to form the address the viewer reports when it
  // shows that page.
  const std::string copy = PathToAnsi(temp_.path);
  WriteNote("plain.txt", "article note\r\n");
  // While the temporary page holds a copy of "plain.html", its note is that article's: shown,
  // offered as existing, and saved to plain.txt.
  temp_.HoldArticleCopy("Plain", "plain.html");
  const NoteEditorUpdate shown = ShowPage(copy);
  EXPECT_EQ(shown.lines, (std::vector<std::string>{"article note"}));
  EXPECT_EQ(notes_.ShownNoteFile(), NoteOf("plain.txt"));
  EXPECT_EQ(notes_.PrepareMenu(copy).addCaption, std::string(kNoteChangeCaption));
  notes_.EditorChanged(Text({"changed on the copy"}));
  EXPECT_TRUE(notes_.SaveExecute(copy, Text({"changed on the copy"})));
  EXPECT_EQ(ReadFile(NoteOf("plain.txt")), std::string("changed on the copy\r\n"));

  // Another article highlighted: its own note, none yet.
  temp_.HoldArticleCopy(text::Ansi("Статья с точками"), "a.b.html");
  EXPECT_FALSE(ShowPage(copy).lines);
  EXPECT_EQ(notes_.ShownNoteFile(), NoteOf("a.b.txt"));
  EXPECT_EQ(notes_.PrepareMenu(copy).addCaption, std::string(kNoteAddCaption));

  // As an index page, the temporary page maps to its own note file, _temp_.txt.
  temp_.HoldIndexPage("Index");
  ShowPage(copy);
  EXPECT_EQ(notes_.ShownNoteFile(), NoteOf("_temp_.txt"));
  EXPECT_TRUE(prompter_.messages.empty());
}

// Leaving a page (or the program) with a modified note: it is saved as the
// save command saves it, to the note of the page shown, whatever the
// address box holds by then.
TEST_F(NotesTest, AModifiedNoteIsSavedBeforeItsPageIsLeft) {
  // A note left unmodified is not written when its page is left, and KeepBeforeLeaving still
  // returns true.
  ShowPage(At("plain.html"));
  EXPECT_TRUE(notes_.KeepBeforeLeaving(Text({"untouched"}), Leaving::Page));
  EXPECT_FALSE(fs::exists(NoteOf("plain.txt")));  // not modified: nothing written

  notes_.EditorChanged(Text({"typed", "  "}));
  // The address box now names another article, yet the note goes to plain.txt, the page shown.
  viewer_.History().SetBoxText(At("a.b.html"));
  EXPECT_TRUE(notes_.KeepBeforeLeaving(Text({"typed", "  "}), Leaving::Page));
  EXPECT_EQ(ReadFile(NoteOf("plain.txt")), std::string("typed\r\n  \r\n"));
  EXPECT_FALSE(fs::exists(NoteOf("a.b.txt")));
  EXPECT_FALSE(notes_.Modified());
  EXPECT_FALSE(notes_.SaveEnabled());
  EXPECT_TRUE(notes_.DeleteEnabled());

  // A note emptied to blanks keeps the file as it was.
  notes_.EditorChanged(Text({" "}));
  EXPECT_TRUE(notes_.SaveBeforeLeaving(Text({" "})));
  EXPECT_EQ(ReadFile(NoteOf("plain.txt")), std::string("typed\r\n  \r\n"));

  // The program's end saves the same way.
  notes_.EditorChanged(Text({"last words"}));
  EXPECT_TRUE(notes_.KeepBeforeLeaving(Text({"last words"}), Leaving::Program));
  EXPECT_EQ(ReadFile(NoteOf("plain.txt")), std::string("last words\r\n"));
  EXPECT_TRUE(prompter_.messages.empty());
}

// A note that cannot be saved is never dropped silently: the user is told
// why and decides; Cancel keeps the page and the text, OK gives it up.
TEST_F(NotesTest, AnUnsavableNoteIsLeftOnlyWithTheUsersSay) {
  // Three ways a modified note can fail to save: a removable medium, a character with no
  // Windows-1251 form, and a file standing where the folder belongs. Each case records how its
  // reason text begins and the help context expected. The last two expect help context 0.
  struct Case {
    const char* name;
    std::function<void()> arrange;
    NoteText text;
    std::string reasonStart;
    int helpContext;
  };
  // The note path is shown in the message in UTF-8, so the expected prefix converts the ANSI path
  // the same way.
  const std::string noteFile = text::Cp1251ToUtf8(PathToAnsi(NoteOf("plain.txt")));
  const Case cases[] = {
      {"removable medium", [this] { disk_.fixed = false; }, Text({"x"}), std::string(kNoteNotOnFixedDiskText),
       kNoteNotOnFixedDiskHelp},
      {"no Windows-1251 form", [] {}, NoteText{{"x", ""}, "\xE2\x9C\x93"},
       FillPlaceholders(kNoteUnsavableText, {"\xE2\x9C\x93"}), 0},
      {"a file where the folder belongs",
       [this] {
         fs::remove_all(Notes());
         std::ofstream(Notes()) << "in the way";
       },
       Text({"x"}), "Не удалось сохранить примечание в файл \"" + noteFile + "\":\n\r", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(Notes());
    disk_.fixed = true;
    ShowPage(At("plain.html"));
    c.arrange();
    notes_.EditorChanged(c.text);
    prompter_.Clear();

    // Inside the engine's navigation request nothing may be shown.
    EXPECT_FALSE(notes_.SaveBeforeLeaving(c.text));
    EXPECT_TRUE(prompter_.messages.empty());

    prompter_.answers = {Answer::Cancel};
    EXPECT_FALSE(notes_.KeepBeforeLeaving(c.text, Leaving::Page));
    ASSERT_EQ(prompter_.messages.size(), 1u);
    const Message& asked = prompter_.messages[0];
    EXPECT_EQ(asked.kind, MessageKind::Confirmation);
    EXPECT_EQ(asked.buttons, MessageButtons::OkCancelHelp);
    EXPECT_EQ(asked.helpContext, c.helpContext);
    // The text starts with the case's reason. rfind from position 0 tests for a prefix.
    EXPECT_EQ(asked.text.rfind(c.reasonStart, 0), 0u) << asked.text;
    // The reason and the question are joined by two "\n\r" pairs. Leaving a page ends with
    // kLeavePageUnsavedQuestion.
    EXPECT_TRUE(asked.text.ends_with("\n\r\n\r" + std::string(kLeavePageUnsavedQuestion))) << asked.text;
    EXPECT_TRUE(notes_.Modified());

    prompter_.answers = {Answer::Ok};
    // OK on the program-closing form lets the caller go on. It ends with kCloseUnsavedQuestion,
    // drops the modified flag and writes nothing.
    EXPECT_TRUE(notes_.KeepBeforeLeaving(c.text, Leaving::Program));
    EXPECT_TRUE(prompter_.messages.back().text.ends_with(std::string(kCloseUnsavedQuestion)));
    EXPECT_FALSE(notes_.Modified());
    EXPECT_FALSE(fs::is_regular_file(NoteOf("plain.txt")));
    // Given up: leaving again asks nothing more.
    EXPECT_TRUE(notes_.KeepBeforeLeaving(c.text, Leaving::Page));
    EXPECT_EQ(prompter_.messages.size(), 2u);
    fs::remove_all(Notes());
  }
}

// Removing every note does nothing on a removable medium, not even a message. On a fixed disk it
// asks first; Cancel keeps the files, while OK removes the whole notes folder and reports it.
TEST_F(NotesTest, DeleteAllNotes) {
  WriteNote("a.b.txt", "1\r\n");
  WriteNote("plain.txt", "2\r\n");

  disk_.fixed = false;
  EXPECT_FALSE(notes_.DelAllNotesExecute());
  EXPECT_TRUE(prompter_.messages.empty());
  disk_.fixed = true;

  prompter_.Reply(Answer::Cancel);
  EXPECT_FALSE(notes_.DelAllNotesExecute());
  EXPECT_TRUE(fs::exists(NoteOf("a.b.txt")));

  EXPECT_TRUE(notes_.DelAllNotesExecute());
  EXPECT_FALSE(fs::exists(Notes()));
  // Three messages: the cancelled question, the accepted one, and the information that followed.
  ASSERT_EQ(prompter_.messages.size(), 3u);
  EXPECT_EQ(prompter_.messages[1].kind, MessageKind::Confirmation);
  EXPECT_EQ(prompter_.messages[1].text, "Удалить все сделанные к статьям примечания БЕЗ ВОЗМОЖНОСТИ ВОССТАНОВЛЕНИЯ?");
  // The help contexts 49 here and 50 below are checked as literal numbers.
  EXPECT_EQ(prompter_.messages[1].helpContext, 49);
  EXPECT_EQ(prompter_.messages[2].kind, MessageKind::Information);
  EXPECT_EQ(prompter_.messages[2].text, kAllNotesDeletedText);
  EXPECT_EQ(prompter_.messages[2].helpContext, kAllNotesDeletedHelp);

  // A link standing for the folder is not followed, so it is not removed.
  const fs::path real = archive_.BaseDir() / "real_notes";
  fs::create_directories(real);
  std::ofstream(real / "keep.txt") << "k";
  // The notes folder is replaced by a directory symlink to a folder that holds a file.
  fs::create_directory_symlink(real, Notes());
  prompter_.Clear();
  // The link is not followed, so deletion fails. After the confirmation, an error naming the
  // folder is shown, and the linked folder's file is still there.
  EXPECT_FALSE(notes_.DelAllNotesExecute());
  ASSERT_EQ(prompter_.messages.size(), 2u);
  EXPECT_EQ(prompter_.messages[1].kind, MessageKind::Error);
  EXPECT_EQ(prompter_.messages[1].text, "Не получилось удалить каталог\n\r\"" + DisplayFileName(Notes()) + "\"!");
  EXPECT_EQ(prompter_.messages[1].helpContext, 50);
  EXPECT_TRUE(fs::exists(real / "keep.txt"));
}

// Enabled only when all three hold: the notes folder exists, the caller passes true, and the
// catalogue is not empty.
TEST_F(NotesTest, DeleteAllNotesIsEnabledOnlyWithCatalogueFolderAndTree) {
  fs::create_directories(Notes());
  EXPECT_TRUE(notes_.DelAllNotesEnabled(true));
  EXPECT_FALSE(notes_.DelAllNotesEnabled(false));
  fs::remove_all(Notes());
  EXPECT_FALSE(notes_.DelAllNotesEnabled(true));
  fs::create_directories(Notes());
  catalogue_.Clear();
  EXPECT_FALSE(notes_.DelAllNotesEnabled(true));
}

}  // namespace
}  // namespace lrv::viewer
