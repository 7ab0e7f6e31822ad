// The sample's tree file cut at every tenth byte, through the start-up
// loading the main window runs (in-process: hundreds of window starts would
// take minutes and reach the same code). Every cut is refused, the
// documented message is shown, and the damaged bytes are kept beside the
// tree file before anything can be saved over it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "base/files.h"
#include "catalogue/outline_import.h"
#include "catalogue/startup_load.h"
#include "catalogue/tree_file.h"
#include "platform/fake/fake_clock.h"
#include "platform/fake/fake_disk.h"
#include "platform/fake/fake_prompter.h"

namespace lrv {
namespace {

namespace fs = std::filesystem;

// The sample archive's catalogue as its first start saves it.
std::string SampleTreeBytes() {
  const fs::path base = fs::path(LRV_SOURCE_DIR) / "sample" / "base";
  Catalogue catalogue;
  FakePrompter prompter;
  EXPECT_TRUE(ImportOutlineList(catalogue, base / "menu.list", base, prompter).imported);
  return TreeBytes(catalogue);
}

class ContinueWithoutRestoring : public RestoreChooser {
 public:
  int runs = 0;
  void Run(RestoreSession& session) override {
    ++runs;
    session.btOkClick();  // the fake prompter answers OK to "fill it yourself?"
  }
};

struct Start {
  explicit Start(const fs::path& folder) : dirs(Dirs::ForBaseDir(folder)), journal(dirs, disk) {
    fs::remove_all(folder);
    fs::create_directories(folder);
  }
  StartupLoadResult Run() {
    std::string current = "tree.info";
    return LoadCatalogueAtStartup(dirs, {disk, clock, prompter, chooser, {}}, false, current, catalogue, journal);
  }
  Dirs dirs;
  FakeDisk disk;
  FakeClock clock;
  FakePrompter prompter;
  ContinueWithoutRestoring chooser;
  UndoJournal journal;
  Catalogue catalogue;
};

void WriteUnsynced(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

// In memory where there is such a file system: the start-up syncs what it
// keeps, hundreds of times here.
fs::path Scratch() {
  const fs::path folder = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
  return folder / ("lrv-hostile-tree-" + std::to_string(::getpid()));
}

TEST(HostileTree, EveryCutIsRefusedAndKept) {
  const std::string whole = SampleTreeBytes();
  ASSERT_GT(whole.size(), 1000u);
  for (std::size_t cut = 0; cut < whole.size(); cut += 10) {
    SCOPED_TRACE("cut at " + std::to_string(cut));
    const std::string damaged = whole.substr(0, cut);
    // With a backup, the restore window's path: every hundredth byte is enough.
    for (const bool withBackup : {false, true}) {
      if (withBackup && cut % 100 != 0) continue;
      Start s(Scratch());
      WriteUnsynced(s.dirs.BaseFile("tree.info"), damaged);
      if (withBackup) WriteUnsynced(s.dirs.BaseFile("tree.first"), whole);
      const StartupLoadResult result = s.Run();

      EXPECT_EQ(result.outcome, withBackup ? StartupLoad::RestoreWindow : StartupLoad::DamagedNoBackup);
      EXPECT_EQ(s.chooser.runs, withBackup ? 1 : 0);
      EXPECT_TRUE(s.catalogue.Empty());
      // Without a backup error 27; with one, the restore window's question 75.
      ASSERT_EQ(s.prompter.messages.size(), 1u);
      EXPECT_EQ(s.prompter.messages[0].helpContext, withBackup ? 75 : 27);
      if (!withBackup) {
        EXPECT_TRUE(s.prompter.messages[0].text.ends_with("/tree.info.bad\""));
      }
      // Shutdown writes the catalogue over "tree.info"; the damaged bytes
      // are kept whichever way the start went.
      EXPECT_EQ(ReadFile(s.dirs.BaseFile("tree.info.bad")), damaged);
      EXPECT_EQ(ReadFile(s.dirs.BaseFile("tree.info")), damaged);
    }
  }
  fs::remove_all(Scratch());
}

}  // namespace
}  // namespace lrv
