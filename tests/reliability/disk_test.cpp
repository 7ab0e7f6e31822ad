// Every save of program data on a file system that is really full, and on
// one that is read-only: the failure is reported (IoError, or false where
// the interface answers so), the previous file stays byte for byte and
// loads, and no temporary file is left behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "base/files.h"
#include "catalogue/journal.h"
#include "catalogue/startup_load.h"
#include "catalogue/tree_commands.h"
#include "catalogue/tree_file.h"
#include "editing/add_article.h"
#include "platform/fake/fake_clock.h"
#include "platform/fake/fake_disk.h"
#include "platform/fake/fake_prompter.h"
#include "platform/ini_registry.h"
#include "search/search_history.h"
#include "tiny_disk.h"
#include "update/proxy_settings.h"
#include "viewer/article_viewer.h"
#include "viewer/font_size.h"
#include "viewer/notes.h"

namespace lrv {
namespace {

namespace fs = std::filesystem;
using testing::TinyDisk;

// Spreads articles over three categories and seven subcategory names by index modulo; article 10,
// for example, goes to "Category 1" and "Sub 3", each with its own page file.
Catalogue MakeCatalogue(int articles) {
  Catalogue catalogue;
  for (int i = 0; i < articles; ++i)
    AddArticleNode(catalogue, "Article " + std::to_string(i), "Sub " + std::to_string(i % 7), false, "2",
                   "page" + std::to_string(i) + ".html", "Category " + std::to_string(i % 3));
  return catalogue;
}

class NoRestore : public RestoreChooser {
 public:
  // A restore window during these saves records a failure but lets the test go on.
  void Run(RestoreSession&) override { ADD_FAILURE() << "the restore window was not expected"; }
};

// One archive folder with the services the saves take.
struct Archive {
  // journal is declared after dirs and disk, so both are built before it receives them.
  explicit Archive(const fs::path& root) : dirs(Dirs::ForBaseDir(root / "base")), journal(dirs, disk) {
    // Creates the notes and temp folders up front, so the saves fail only because of the trouble
    // and not because a folder is missing.
    fs::create_directories(dirs.NotesDir());
    fs::create_directories(dirs.TempDir());
    clock.Set(2026, 12, 11);
    journal.Reset();
  }
  Dirs dirs;
  FakeDisk disk;
  FakeClock clock;
  FakePrompter prompter;
  NoRestore chooser;
  UndoJournal journal;
  Catalogue small = MakeCatalogue(3);
  Catalogue big = MakeCatalogue(1500);  // larger than any room left
};

struct SaveCase {
  const char* name;
  std::function<void(Archive&)> before;  // writes the previous files
  // The save that must fail; returns false when it reports the failure by
  // its result instead of an IoError.
  std::function<bool(Archive&)> save;
};

std::vector<std::string> LongLines(const char* word) {
  // Eight lines of 2000 characters each, all the first letter of word.
  return std::vector<std::string>(8, std::string(2000, word[0]));
}

// Each case first writes small valid files, then tries a larger save: the 1500-article catalogue,
// long lines, or a 20000-character value.
const SaveCase kSaves[] = {
    {"tree file", [](Archive& a) { SaveTree(a.small, a.dirs.BaseFile("tree.info")); },
     [](Archive& a) {
       SaveTree(a.big, a.dirs.BaseFile("tree.info"));
       return true;
     }},
    {"undo snapshot and tree.auto",
     [](Archive& a) { a.journal.RecordJournalEntry(a.small, JournalOp::Startup); },
     [](Archive& a) {
       a.journal.RecordJournalEntry(a.big, JournalOp::AddCategory, "x");
       return true;
     }},
    {"start-up backups",
     [](Archive& a) {
       SaveTree(a.big, a.dirs.BaseFile("tree.info"));
       // tree.info holds the big catalogue while the backups hold the small one, so backups taken
       // from tree.info at start-up are larger than the files they would replace.
       for (const char* name : {"tree.first", "tree.last", "tree_20261210.day"}) SaveTree(a.small, a.dirs.BaseFile(name));
     },
     [](Archive& a) {
       std::string current = "tree.info";
       Catalogue loaded;
       LoadCatalogueAtStartup(a.dirs, {a.disk, a.clock, a.prompter, a.chooser, {}}, false, current, loaded, a.journal);
       return true;
     }},
    {"user backup", [](Archive& a) { SaveTree(a.small, a.dirs.BaseFile("mine.tree")); },
     [](Archive& a) { return SaveUserBackup(a.big, a.dirs.BaseFile("mine.tree"), a.dirs, a.disk, a.prompter); }},
    {"note",
     [](Archive& a) {
       WriteLinesAtomic(a.dirs.NotesDir() / "page1.txt", {"the old note"});
       SaveTree(a.big, a.dirs.BaseFile("tree.info"));
     },
     [](Archive& a) {
       viewer::ArticleViewer viewer(a.big, a.dirs);
       viewer::NotePanel panel(viewer, a.prompter, a.disk);
       viewer::NoteText text;
       text.lines = LongLines("n");
       // The address uses the same page name as page1.txt, written before, so this save targets
       // that note.
       return panel.SaveExecute((a.dirs.baseDir / "page1.html").string(), text);
     }},
    {"css.css",
     [](Archive& a) {
       WriteLinesAtomic(a.dirs.BaseFile("css.css"), {"body {", "  font-size: 12px;", "}"});
     },
     [](Archive& a) { return viewer::StepFontSize(a.dirs, a.disk, true); }},
    {"search.ini", [](Archive& a) { SaveSearchHistory(a.dirs, {"old query"}, true); },
     [](Archive& a) {
       SaveSearchHistory(a.dirs, LongLines("q"), true);
       return true;
     }},
    {"Proxy.ini", [](Archive& a) { SaveProxySettings(a.dirs.BaseFile("Proxy.ini"), {"proxy.local", "3128", true}); },
     [](Archive& a) {
       SaveProxySettings(a.dirs.BaseFile("Proxy.ini"), {std::string(20000, 'h'), "8080", false});
       return true;
     }},
    {"settings ini",
     [](Archive& a) {
       IniRegistry(a.dirs.BaseFile("config")).WriteString(RegistryRoot::CurrentUser, "Software\\Tesmar\\Lrv", "Old", "1");
     },
     [](Archive& a) {
       return IniRegistry(a.dirs.BaseFile("config"))
                   .WriteString(RegistryRoot::CurrentUser, "Software\\Tesmar\\Lrv", "New", std::string(20000, 'v'));
     }},
};

// Every regular file below folder, keyed by full path; unreadable files get a marker so they still
// compare.
std::map<fs::path, std::string> FilesUnder(const fs::path& folder) {
  std::map<fs::path, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    if (entry.is_regular_file()) files[entry.path()] = ReadFile(entry.path()).value_or("<unreadable>");
  return files;
}

// Tree files, and temp files that no known writer claims, must still load through ReadTreeFile;
// other files are only compared byte for byte.
bool IsTreeFile(const fs::path& path) {
  const std::string ext = path.extension().string();
  return ext == ".info" || ext == ".first" || ext == ".last" || ext == ".auto" || ext == ".day" || ext == ".tree" ||
         (path.parent_path().filename() == "temp" && ext == ".tmp" && !WriterOfTempFile(path.filename().string()));
}

enum class Trouble { Full, ReadOnly };

// Runs one save into the trouble and checks what is left.
void RunSave(const SaveCase& save, Trouble trouble, const fs::path& root, const std::function<void()>& makeTrouble) {
  SCOPED_TRACE(save.name);
  Archive a(root);
  save.before(a);
  const auto before = FilesUnder(a.dirs.baseDir);
  makeTrouble();

  bool reported = false;
  try {
    // A false result counts as reported; a true result with no IoError means the failure went
    // unnoticed.
    reported = !save.save(a);
  } catch (const IoError& e) {
    reported = true;
    // rfind from position 0 returns 0 only when the error's path starts with baseDir.
    EXPECT_EQ(e.path().string().rfind(a.dirs.baseDir.string(), 0), 0u) << e.what();
  }
  EXPECT_TRUE(reported) << (trouble == Trouble::Full ? "on a full disk" : "on a read-only folder");

  const auto after = FilesUnder(a.dirs.baseDir);
  // Every earlier file must still exist with the same bytes, and tree files must still load.
  for (const auto& [path, bytes] : before) {
    auto it = after.find(path);
    if (it == after.end()) {
      ADD_FAILURE() << path << " is gone";
      continue;
    }
    EXPECT_TRUE(it->second == bytes) << path << " changed";
    if (IsTreeFile(path)) EXPECT_TRUE(ReadTreeFile(path).ok) << path << " does not load";
  }
  // No known writer's temp file may remain, and no new file may appear.
  for (const auto& [path, bytes] : after) {
    EXPECT_FALSE(WriterOfTempFile(path.filename().string())) << "left behind: " << path;
    EXPECT_TRUE(before.count(path)) << "written although the save failed: " << path;
  }
}

TEST(FullDisk, EverySaveFailsCleanly) {
  for (const SaveCase& save : kSaves) {
    TinyDisk disk;
    // GTEST_SKIP leaves the whole test, so no case runs without a tmpfs.
    if (!disk.Available()) GTEST_SKIP() << disk.Reason() << "; the failing-write hook covers a full disk";
    RunSave(save, Trouble::Full, disk.Root(), [&] { disk.Fill(); });
  }
}

TEST(FullDisk, APartlyWrittenTreeLeavesTheOldFile) {
  TinyDisk disk;
  if (!disk.Available()) GTEST_SKIP() << disk.Reason() << "; the failing-write hook covers a full disk";
  // Only the tree-file case runs, with Fill given 16 * 1024 instead of no argument; the test
  // checks that a partly written tree leaves the old file.
  RunSave(kSaves[0], Trouble::Full, disk.Root(), [&] { disk.Fill(16 * 1024); });
}

TEST(ReadOnly, EverySaveFailsCleanly) {
  for (const SaveCase& save : kSaves) {
    TinyDisk disk;
    if (disk.Available()) {
      // The remount runs inside the lambda, so it happens after the previous files are written and
      // snapshotted.
      RunSave(save, Trouble::ReadOnly, disk.Root(), [&] { ASSERT_TRUE(disk.RemountReadOnly()); });
    } else if (::geteuid() != 0) {
      // Without root, file modes make the folders read-only.
      RunSave(save, Trouble::ReadOnly, disk.Root(), [&] {
        // Removes every write bit from each file and folder under the root, so creating, renaming
        // and rewriting all fail.
        for (const auto& entry : fs::recursive_directory_iterator(disk.Root()))
          fs::permissions(entry.path(), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                          fs::perm_options::remove);
      });
    } else {
      GTEST_SKIP() << disk.Reason() << "; root ignores file modes";
    }
  }
}

}  // namespace
}  // namespace lrv
