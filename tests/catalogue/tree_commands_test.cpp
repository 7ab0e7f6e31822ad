/*
 * Runs the tree-file commands against a temporary archive, a fake disk that can pretend to be
 * removable and a fake prompter that records every message with its kind, text and help number.
 * The commands covered are loading a tree file behind a safety copy in tree.auto, saving user
 * backups, clearing the catalogue and its notes folder, choosing an action for dropped files,
 * deleting a folder tree, and registering the tree file types with a desktop shell. Each test
 * builds a fresh Commands bundle, so nothing carries over between tests. Order matters in several
 * places: replies are queued on the prompter before the command asks, and the journal gets a
 * Startup entry before a command adds its own.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include "catalogue/file_types.h"
#include "catalogue/folder_tree.h"
#include "catalogue/tree_file.h"
#include "catalogue/tree_commands.h"
#include "platform/fake/fake_disk.h"
#include "platform/fake/fake_shell.h"
#include "backup_test_support.h"

namespace lrv {
namespace {

using test::Archive;
using test::CatalogueOf;
using test::Helps;
using test::Titles;
using test::TitlesIn;
using test::WriteDamaged;
using test::WriteTree;

// The bundle that every tree command takes. Members are built in declaration order, and journal is
// given a.dirs, so it must stay declared after a. The catalogue starts with a single root titled
// "current", which the tests use to tell the old tree from a loaded one.
struct Commands {
  Archive a;
  FakeDisk disk;
  FakePrompter prompter;
  Catalogue catalogue = CatalogueOf({"current"});
  UndoJournal journal{a.dirs, disk};
};

// ---------------------------------------------------------------- loading a tree file

TEST(LoadTreeFile, KeepsASafetyCopyThenLoads) {
  Commands s;
  WriteTree(s.a.temp / "elsewhere.tree", {"loaded"});
  // Loaded means the file's roots replaced the catalogue. The check on tree.auto below shows the
  // old tree, "current", was written there first.
  EXPECT_EQ(LoadTreeFile(s.catalogue, s.a.temp / "elsewhere.tree", s.a.dirs, s.disk, s.prompter),
            TreeFileLoad::Loaded);
  EXPECT_EQ(Titles(s.catalogue, nullptr), std::vector<std::string>{"loaded"});
  EXPECT_EQ(TitlesIn(s.a.File("tree.auto")), std::vector<std::string>{"current"});
  EXPECT_TRUE(s.prompter.messages.empty());
}

TEST(LoadTreeFile, ADamagedFileBringsBackTheCatalogueFromTheSafetyCopy) {
  Commands s;
  // A file that is not a valid tree file: the load must fail after the safety copy exists, so the
  // old tree can come back from it.
  WriteDamaged(s.a.temp / "bad.tree");
  // Restored rather than Loaded: the catalogue ends as it was, and exactly one error message with
  // help 45 is shown.
  EXPECT_EQ(LoadTreeFile(s.catalogue, s.a.temp / "bad.tree", s.a.dirs, s.disk, s.prompter), TreeFileLoad::Restored);
  EXPECT_EQ(Titles(s.catalogue, nullptr), std::vector<std::string>{"current"});
  ASSERT_EQ(Helps(s.prompter), std::vector<int>{45});
  EXPECT_EQ(s.prompter.messages[0].kind, MessageKind::Error);
  EXPECT_EQ(s.prompter.messages[0].text,
            "Файл, в котором находится список статей, повреждён!\n\rСейчас будет восстановлена прежняя структура "
            "дерева...");
}

TEST(LoadTreeFile, ASafetyCopyThatCannotBeWrittenStopsBeforeTheLoad) {
  Commands s;
  WriteTree(s.a.temp / "other.tree", {"loaded"});
  fs::create_directories(s.a.File("tree.auto"));  // a folder where the copy goes
  // The copy cannot be written, so the call throws IoError. The catalogue still holds "current"
  // and no message was shown, which proves the copy is made before anything is loaded.
  EXPECT_THROW(LoadTreeFile(s.catalogue, s.a.temp / "other.tree", s.a.dirs, s.disk, s.prompter), IoError);
  EXPECT_EQ(Titles(s.catalogue, nullptr), std::vector<std::string>{"current"});
  EXPECT_TRUE(s.prompter.messages.empty());
}

TEST(LoadTreeFile, LoadingTheAutosaveCopyItselfLoadsWhatItHeld) {
  Commands s;
  WriteTree(s.a.File("tree.auto"), {"autosaved"});
  // tree.auto is both the source and the place the safety copy goes. The result must be the file's
  // own content, "autosaved", not the catalogue that a copy would have put there.
  EXPECT_EQ(LoadTreeFile(s.catalogue, s.a.File("tree.auto"), s.a.dirs, s.disk, s.prompter), TreeFileLoad::Loaded);
  EXPECT_EQ(Titles(s.catalogue, nullptr), std::vector<std::string>{"autosaved"});
}

TEST(LoadTreeFile, DoesNothingFromARemovableDisk) {
  Commands s;
  // A disk that is not fixed: the load is Skipped, and neither the catalogue nor tree.auto is
  // touched.
  s.disk.fixed = false;
  WriteTree(s.a.temp / "elsewhere.tree", {"loaded"});
  EXPECT_EQ(LoadTreeFile(s.catalogue, s.a.temp / "elsewhere.tree", s.a.dirs, s.disk, s.prompter),
            TreeFileLoad::Skipped);
  EXPECT_EQ(Titles(s.catalogue, nullptr), std::vector<std::string>{"current"});
  EXPECT_FALSE(s.a.Has("tree.auto"));
}

TEST(TreeLoadCommand, RecordsTheSelectionTakenBeforeTheLoad) {
  Commands s;
  // Seeds the journal with one entry, so the load's entry is the second.
  s.journal.RecordJournalEntry(s.catalogue, JournalOp::Startup);
  s.catalogue.SelectOnly(s.catalogue.Root(0));
  WriteTree(s.a.temp / "other.tree", {"loaded"});
  TreeLoadCommand(s.catalogue, s.journal, s.a.temp / "other.tree", s.a.dirs, s.disk, s.prompter);
  ASSERT_EQ(s.journal.Entries().size(), 2u);
  // The recorded entry names "current", the node selected before the load, not anything from the
  // loaded file.
  EXPECT_EQ(s.journal.Entries()[1], "2^" + test::A("Загрузка дерева") + "~1*current`0");
}

// ---------------------------------------------------------------- user backups

TEST(SaveUserBackup, OnlyIntoBaseDir) {
  Commands s;
  // A path inside baseDir is accepted and the file holds the current titles.
  EXPECT_TRUE(SaveUserBackup(s.catalogue, s.a.File("mine.tree"), s.a.dirs, s.disk, s.prompter));
  EXPECT_EQ(TitlesIn(s.a.File("mine.tree")), std::vector<std::string>{"current"});
  // The same folder by another way of writing it.
  EXPECT_TRUE(SaveUserBackup(s.catalogue, s.a.dirs.baseDir / ".." / "base" / "again.tree", s.a.dirs, s.disk,
                             s.prompter));
  EXPECT_TRUE(s.a.Has("again.tree"));
  EXPECT_TRUE(s.prompter.messages.empty());

  // A path outside baseDir is refused, nothing is written, and one warning with help 39 names the
  // base folder.
  EXPECT_FALSE(SaveUserBackup(s.catalogue, s.a.temp / "outside.tree", s.a.dirs, s.disk, s.prompter));
  EXPECT_FALSE(fs::exists(s.a.temp / "outside.tree"));
  ASSERT_EQ(Helps(s.prompter), std::vector<int>{39});
  EXPECT_EQ(s.prompter.messages[0].kind, MessageKind::Warning);
  EXPECT_EQ(s.prompter.messages[0].text,
            "Все резервные копии должны располагаться в каталоге\n\r\"" + s.a.dirs.baseDir.string() + "\"");
}

TEST(SaveUserBackup, NotFromARemovableDisk) {
  Commands s;
  s.disk.fixed = false;
  // On a removable disk the backup is refused even inside baseDir.
  EXPECT_FALSE(SaveUserBackup(s.catalogue, s.a.File("mine.tree"), s.a.dirs, s.disk, s.prompter));
  EXPECT_FALSE(s.a.Has("mine.tree"));
}

// ---------------------------------------------------------------- clearing

struct ClearCase {
  const char* name;
  bool notesFolder;
  std::vector<Answer> answers;
  bool cleared;
  std::vector<int> helps;
  bool notesRemain;
};

// Lets gtest print a case by its name in failure output.
void PrintTo(const ClearCase& k, std::ostream* os) { *os << k.name; }

class TreeClear : public ::testing::TestWithParam<ClearCase> {};

TEST_P(TreeClear, AsksThenClearsAndOffersToDeleteTheNotes) {
  const ClearCase& k = GetParam();
  Commands s;
  // The Startup entry lets the final check tell a cleared run (two entries) from a refused one
  // (one entry).
  s.journal.RecordJournalEntry(s.catalogue, JournalOp::Startup);
  if (k.notesFolder) {
    fs::create_directories(s.a.dirs.NotesDir());
    WriteFileAtomic(s.a.dirs.NotesDir() / "a.txt", "note");
  }
  // The first reply answers the clear question (help 48). The second, if any, answers whether to
  // delete the notes (help 49).
  for (Answer answer : k.answers) s.prompter.Reply(answer);
  // The return value and Empty() must agree. A clear leaves an empty catalogue and a refusal
  // leaves it whole.
  EXPECT_EQ(TreeClearCommand(s.catalogue, s.journal, s.a.dirs, s.prompter), k.cleared);
  EXPECT_EQ(s.catalogue.Empty(), k.cleared);
  EXPECT_EQ(Helps(s.prompter), k.helps);
  EXPECT_EQ(fs::exists(s.a.dirs.NotesDir()), k.notesRemain);
  EXPECT_EQ(s.journal.Entries().size(), k.cleared ? 2u : 1u);
}

// Cancel keeps everything. Without a notes folder only one question is asked. After Ok the notes
// question decides whether the folder survives.
INSTANTIATE_TEST_SUITE_P(
    Cases, TreeClear,
    ::testing::Values(ClearCase{"CancelKeepsEverything", true, {Answer::Cancel}, false, {48}, true},
                      ClearCase{"NoNotesFolderAsksNothingMore", false, {Answer::Ok}, true, {48}, false},
                      ClearCase{"NotesKept", true, {Answer::Ok, Answer::Cancel}, true, {48, 49}, true},
                      ClearCase{"NotesDeleted", true, {Answer::Ok, Answer::Ok}, true, {48, 49}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A catalogue that is already empty returns false before any question is asked.
TEST(TreeClearCommand, AnEmptyCatalogueAsksNothing) {
  Commands s;
  s.catalogue.Clear();
  EXPECT_FALSE(TreeClearCommand(s.catalogue, s.journal, s.a.dirs, s.prompter));
  EXPECT_TRUE(s.prompter.messages.empty());
}

// Loading depends only on its flag, while saving and clearing also need at least one root in the
// catalogue.
TEST(TreeCommandsEnabling, SaveAndClearNeedACategory) {
  Catalogue empty;
  const Catalogue one = CatalogueOf({"a"});
  EXPECT_TRUE(TreeLoadEnabled(true));
  EXPECT_FALSE(TreeLoadEnabled(false));
  EXPECT_FALSE(TreeSaveEnabled(true, empty));
  EXPECT_TRUE(TreeSaveEnabled(true, one));
  EXPECT_FALSE(TreeSaveEnabled(false, one));
  EXPECT_FALSE(TreeClearEnabled(true, empty));
  EXPECT_TRUE(TreeClearEnabled(true, one));
}

// ---------------------------------------------------------------- dropped files

struct DropCase {
  // One drop scenario with the expected action, the help numbers of the messages shown, and the
  // article file name returned for AddArticle.
  const char* name;
  std::vector<std::string> files;  // relative to the archive's parent; "base/" for BaseDir
  DropAction action;
  std::vector<int> helps;
  std::string articleFile;
};

void PrintTo(const DropCase& k, std::ostream* os) { *os << k.name; }

class DroppedFiles : public ::testing::TestWithParam<DropCase> {};

TEST_P(DroppedFiles, ChooseTheActionByTheExtension) {
  const DropCase& k = GetParam();
  Commands s;
  // Written in every case so that the tree case has content to load. The capital extension shows
  // extensions are matched without regard to case.
  WriteTree(s.a.temp / "copy.TREE", {"dropped"});
  std::vector<fs::path> files;
  for (const std::string& f : k.files) files.push_back(s.a.temp / f);
  // The catalogue, the dirs, the disk and the prompter are passed, but the journal is not, which
  // is why no entry can appear.
  const DropDecision d = HandleDroppedFiles(files, s.catalogue, s.a.dirs, s.disk, s.prompter);
  EXPECT_EQ(d.action, k.action);
  EXPECT_EQ(Helps(s.prompter), k.helps);
  EXPECT_EQ(d.articleFile, k.articleFile);
  // Only a tree file changes the catalogue, and records nothing.
  EXPECT_EQ(Titles(s.catalogue, nullptr),
            std::vector<std::string>{k.action == DropAction::LoadTree ? "dropped" : "current"});
  EXPECT_TRUE(s.journal.Entries().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DroppedFiles,
    ::testing::Values(DropCase{"TreeFileInCapitals", {"copy.TREE"}, DropAction::LoadTree, {}, ""},
                      DropCase{"PageInBaseDir", {"base/page.HTM"}, DropAction::AddArticle, {}, "page.HTM"},
                      DropCase{"ArchivedPageInBaseDir", {"base/a.b.mht "}, DropAction::AddArticle, {}, "a.b.mht "},
                      DropCase{"PageElsewhere", {"page.shtml"}, DropAction::PageOutsideBase, {51}, ""},
                      DropCase{"OtherType", {"base/notes.txt"}, DropAction::UnknownFormat, {52}, ""},
                      DropCase{"NoExtension", {"base/README"}, DropAction::UnknownFormat, {52}, ""},
                      DropCase{"TwoFiles", {"a.tree", "b.tree"}, DropAction::NotOneFile, {53}, ""},
                      DropCase{"NoFile", {}, DropAction::NotOneFile, {53}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DroppedFileTexts, NameTheFileAndTheFolder) {
  Commands s;
  // Three refusals in a row. Each adds exactly one message, so the indexes below match the calls
  // in order.
  HandleDroppedFiles({s.a.temp / "page.html"}, s.catalogue, s.a.dirs, s.disk, s.prompter);
  HandleDroppedFiles({s.a.temp / "x.doc"}, s.catalogue, s.a.dirs, s.disk, s.prompter);
  HandleDroppedFiles({}, s.catalogue, s.a.dirs, s.disk, s.prompter);
  ASSERT_EQ(s.prompter.messages.size(), 3u);
  EXPECT_EQ(s.prompter.messages[0].kind, MessageKind::Information);
  // The message names only the dropped file's name, not its folder, followed by the full base
  // folder path.
  EXPECT_EQ(s.prompter.messages[0].text, "Присваиваемый статье файл\n\r\"page.html\"\n\r\n\rдолжен располагаться в "
                                         "каталоге\n\r\"" + s.a.dirs.baseDir.string() + "\"");
  EXPECT_EQ(s.prompter.messages[1].kind, MessageKind::Warning);
  EXPECT_EQ(s.prompter.messages[1].text, "Этот формат файлов не используется!");
  EXPECT_EQ(s.prompter.messages[2].kind, MessageKind::Information);
  EXPECT_EQ(s.prompter.messages[2].text, "Перетаскивать файлы в программу нужно по одному!");
}

TEST(DroppedExtension, FromTheLastDotOfTheName) {
  // The extension is taken from the last dot of the final name only, so a dot in a folder name
  // gives none. A name that is only ".tree" counts as an extension. Each result is lowercased, for
  // example ".GZ" becomes ".gz".
  EXPECT_EQ(DroppedExtension("/a.b/file"), "");
  EXPECT_EQ(DroppedExtension("/x/.tree"), ".tree");
  EXPECT_EQ(DroppedExtension("/x/a.tar.GZ"), ".gz");
  EXPECT_EQ(DroppedExtension(fs::path("/x/") / test::A("страница.HTML")), ".html");
}

// ---------------------------------------------------------------- removing a folder

TEST(DeleteFolderTree, RemovesNestedFoldersAndReadOnlyFiles) {
  test::TempDir t;
  const fs::path top = t / "temp";
  fs::create_directories(top / "a" / "b");
  WriteFileAtomic(top / "1.tmp", "x");
  WriteFileAtomic(top / "a" / "b" / "deep.txt", "x");
  WriteFileAtomic(top / "a" / "ro.txt", "x");
  // Leaves the file read-only. The folder must be removed even so, with no message.
  fs::permissions(top / "a" / "ro.txt", fs::perms::owner_read);
  FakePrompter prompter;
  EXPECT_TRUE(DeleteFolderTree(top, prompter));
  EXPECT_FALSE(fs::exists(top));
  EXPECT_TRUE(prompter.messages.empty());
}

TEST(DeleteFolderTree, RemovesLinksWithoutFollowingThem) {
  test::TempDir t;
  const fs::path outside = t / "outside";
  fs::create_directories(outside);
  WriteFileAtomic(outside / "keep.txt", "precious");
  fs::permissions(outside / "keep.txt", fs::perms::owner_read);
  const fs::path top = t / "notes";
  fs::create_directories(top);
  // Three links: to a folder, to a read-only file and to nothing. Deleting the tree must remove
  // the links themselves and leave outside untouched.
  fs::create_directory_symlink(outside, top / "linked folder");
  fs::create_symlink(outside / "keep.txt", top / "linked file");
  fs::create_symlink(t / "nowhere", top / "dangling");
  FakePrompter prompter;
  EXPECT_TRUE(DeleteFolderTree(top, prompter));
  // symlink_status does not follow links, so this checks that the folder itself is gone, not just
  // what it pointed at.
  EXPECT_FALSE(fs::exists(fs::symlink_status(top)));
  EXPECT_EQ(*ReadFile(outside / "keep.txt"), "precious");
  // The target is still without owner write, so making read-only files writable for deletion never
  // reached through a link.
  EXPECT_EQ(fs::status(outside / "keep.txt").permissions() & fs::perms::owner_write, fs::perms::none);
  // A link given as the folder itself is not emptied either.
  fs::create_directory_symlink(outside, t / "link");
  // A link passed as the folder is refused, with false.
  EXPECT_FALSE(DeleteFolderTree(t / "link", prompter));
  EXPECT_TRUE(fs::exists(outside / "keep.txt"));
}

// Sets or clears the immutable flag; false where the file system or the
// user's rights do not allow it.
bool SetImmutable(const fs::path& file, bool on) {
  // The flag ioctls need an open descriptor, and read-only access is enough for them.
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  int flags = 0;
  // Reads the current flags first so that only the immutable bit changes.
  bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  if (ok) {
    flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
    ok = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
  }
  ::close(fd);
  return ok;
}

TEST(DeleteFolderTree, ReportsAFileThatCannotGoAndCarriesOn) {
  test::TempDir t;
  const fs::path top = t / "temp";
  fs::create_directories(top / "sub");
  WriteFileAtomic(top / "sub" / "stuck.txt", "x");
  WriteFileAtomic(top / "sub" / "free.txt", "x");
  WriteFileAtomic(top / "other.txt", "x");
  // Setting the flag needs file system support and usually a privilege, so the test skips rather
  // than fails without them.
  if (!SetImmutable(top / "sub" / "stuck.txt", true)) GTEST_SKIP() << "no immutable files here";
  FakePrompter prompter;
  const bool removed = DeleteFolderTree(top, prompter);
  // Cleared before any assertion can end the test early, so the temporary folder can still be
  // removed afterwards.
  SetImmutable(top / "sub" / "stuck.txt", false);
  // The folder cannot go, but the other files, including the one beside the stuck file, are still
  // deleted.
  EXPECT_FALSE(removed);
  EXPECT_FALSE(fs::exists(top / "sub" / "free.txt"));
  EXPECT_FALSE(fs::exists(top / "other.txt"));
  // Exactly one error, help 47, naming the full path of the file that stayed.
  ASSERT_EQ(Helps(prompter), std::vector<int>{47});
  EXPECT_EQ(prompter.messages[0].kind, MessageKind::Error);
  EXPECT_EQ(prompter.messages[0].text, "Не удалось удалить файл \"" + (top / "sub" / "stuck.txt").string() + "\"!");
}

TEST(DeleteFolderTree, AMissingFolderIsNotRemoved) {
  test::TempDir t;
  FakePrompter prompter;
  // A folder that does not exist counts as not removed.
  EXPECT_FALSE(DeleteFolderTree(t / "missing", prompter));
}

// ---------------------------------------------------------------- file types

TEST(RegisterTreeFileTypes, SixTypesWithTheIconOnlyWhenTheIconExists) {
  Archive a;
  FakeShell shell;
  const fs::path program = "/opt/my programs/lorvane";
  const std::vector<fs::path> noSystemTypes;
  // Without tree.ico in the images folder nothing is registered and the result is false.
  EXPECT_FALSE(RegisterTreeFileTypes(a.dirs, shell, program, noSystemTypes));
  EXPECT_TRUE(shell.registrations.empty());

  fs::create_directories(a.dirs.ImagesDir());
  WriteFileAtomic(a.dirs.ImagesDir() / "tree.ico", "icon");
  EXPECT_TRUE(RegisterTreeFileTypes(a.dirs, shell, program, noSystemTypes));
  // All types go in one registration call, each carrying the icon path and a non-empty
  // description.
  ASSERT_EQ(shell.registrations.size(), 1u);
  EXPECT_EQ(shell.registrations[0].program, program);
  std::vector<std::string> patterns;
  for (const FileTypeRegistration& t : shell.registrations[0].types) {
    patterns.insert(patterns.end(), t.patterns.begin(), t.patterns.end());
    EXPECT_EQ(t.icon, a.dirs.ImagesDir() / "tree.ico");
    EXPECT_FALSE(t.description.empty());
    // Every kind is a tree file, so the content test of the first covers it.
    EXPECT_EQ(t.parent, t.name == "tree" ? "" : "tree");
  }
  // The program's own names only: a bare "*.info" is a GNU info manual.
  EXPECT_EQ(patterns,
            (std::vector<std::string>{"tree.info", "tree.first", "tree.last", "tree_*.day", "tree.auto", "*.tree"}));
  // Registration alone never unregisters.
  EXPECT_EQ(shell.unregistrations, 0);

  shell.registerResult = false;  // a desktop that refuses: start-up goes on
  EXPECT_FALSE(RegisterTreeFileTypes(a.dirs, shell, program, noSystemTypes));
}

TEST(RegisterTreeFileTypes, TheContentTestKnowsATreeFileByItsFirstBytes) {
  // The first type is the plain tree type, the one that carries the content test.
  const FileTypeRegistration tree = TreeFileTypes(Dirs::ForBaseDir("/a"))[0];
  const auto matches = [&](const std::string& bytes) {
    for (const ContentMatch& m : tree.content) {
      // Each match reads 4 bytes at its offset, and input too short for that fails. The loop
      // builds v with bytes[offset] as the lowest byte, so 01 00 00 00 gives v = 1. Every masked
      // value must match, and an empty match list accepts nothing.
      if (bytes.size() < static_cast<std::size_t>(m.offset) + 4) return false;
      std::uint32_t v = 0;
      for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(bytes[m.offset + i]);
      if ((v & m.mask) != m.value) return false;
    }
    return !tree.content.empty();
  };
  // Files written from a two-root catalogue and from an empty one both pass.
  EXPECT_TRUE(matches(TreeBytes(CatalogueOf({"one", "two"}))));
  EXPECT_TRUE(matches(TreeBytes(Catalogue())));
  EXPECT_FALSE(matches(std::string("\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF", 8)));  // negative count
  EXPECT_FALSE(matches(std::string("\xFF\xFF\xFF\xFF\x00\x00\x01\x00", 8)));  // 65536 roots
  EXPECT_FALSE(matches("This is Info file"));
}

TEST(RegisterTreeFileTypes, TypesInstalledForTheSystemAreLeftToThem) {
  Archive a;
  fs::create_directories(a.dirs.ImagesDir());
  WriteFileAtomic(a.dirs.ImagesDir() / "tree.ico", "icon");
  const fs::path system = a.dirs.baseDir.parent_path() / "usr-share";
  fs::create_directories(system / "mime" / "packages");
  // Nothing is installed yet in the system folder.
  EXPECT_FALSE(FileTypesInstalledBySystem({system}));
  WriteFileAtomic(system / "mime" / "packages" / "org.example.lorvane.Lorvane.xml", "<mime-info/>");
  // One description file under mime/packages in any listed folder is enough. The base folder
  // listed first does not hide it.
  EXPECT_TRUE(FileTypesInstalledBySystem({a.dirs.baseDir, system}));

  FakeShell shell;
  // When the system already has the types, no per-user registration is made and the result is
  // false.
  EXPECT_FALSE(RegisterTreeFileTypes(a.dirs, shell, "/usr/bin/lorvane", {system}));
  EXPECT_TRUE(shell.registrations.empty());
  // A per-user registration from a build-folder run would shadow the system's.
  EXPECT_EQ(shell.unregistrations, 1);
}

TEST(RegisterTreeFileTypes, SystemDataDirsLeaveOutTheUsersOwnFolder) {
  // Saves the variable so it can be restored afterwards. The EXPECTs in between do not end the
  // test, so the restore always runs.
  const char* old = std::getenv("XDG_DATA_DIRS");
  const std::string saved = old ? old : "";
  ::setenv("XDG_DATA_DIRS", ("/opt/share/:relative:" + UserDataHome().string() + "/:/usr/share").c_str(), 1);
  // Trailing slashes are dropped, a relative entry is left out, and so is the user's own data
  // home, whichever way it is written.
  EXPECT_EQ(SystemDataDirs(), (std::vector<fs::path>{"/opt/share", "/usr/share"}));
  ::unsetenv("XDG_DATA_DIRS");
  // When the variable is unset, the XDG default list is used.
  EXPECT_EQ(SystemDataDirs(), (std::vector<fs::path>{"/usr/local/share", "/usr/share"}));
  // If it was unset before, it stays unset.
  if (old) ::setenv("XDG_DATA_DIRS", saved.c_str(), 1);
}

}  // namespace
}  // namespace lrv
