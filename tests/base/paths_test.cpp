/*
 * Tests how the program's folders are resolved. The archive folder comes from an environment
 * value, a base folder beside the program, or the user's data folder, where an installed sample is
 * copied on first start. Further tests cover the help folder and the user's data home.
 * Dirs::Resolve takes the program folder, the variable's value and the data home as arguments, so
 * these tests build a fake installation under a temporary folder instead of using the real
 * environment; only the data-home test touches HOME and XDG_DATA_HOME, and it restores them
 * afterwards.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <unistd.h>

#include "base/files.h"
#include "base/paths.h"

namespace lrv {
namespace {

// A program folder laid out as an installation: <root>/usr/bin, the sample
// archive in <root>/usr/share/lorvane/sample, the user's data in <root>/home.
class InstalledLayout : public ::testing::Test {
 protected:
  // Only the program folder is made here; each test or case decides whether the sample and the
  // base folder exist.
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("lrv-paths-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root_);
    bin_ = root_ / "usr" / "bin";
    sample_ = root_ / "usr" / "share" / "lorvane" / "sample";
    dataHome_ = root_ / "home" / ".local" / "share";
    fs::create_directories(bin_);
  }
  void TearDown() override { fs::remove_all(root_); }

  // One file sits in a subfolder, so a copy has to carry nested folders over, not just top-level
  // files.
  void InstallSample() {
    fs::create_directories(sample_ / "images");
    WriteFileAtomic(sample_ / "menu.list", "outline");
    WriteFileAtomic(sample_ / "images" / "tree.png", "png");
  }
  fs::path OwnBase() const { return dataHome_ / "lorvane" / "base"; }

  fs::path root_, bin_, sample_, dataHome_;
};

TEST_F(InstalledLayout, WhereTheArchiveLies) {
  struct Case {
    const char* name;
    bool variable;     // LORVANE_BASE_DIR set
    bool besideExists;  // a "base" folder beside the program
    bool sample;        // the sample archive installed
    bool copied;        // the user's archive made from the sample
  };
  // Precedence runs: variable, then a base folder beside the program, then the user's folder. In
  // the third case, with no variable, no base folder beside the program and the sample installed,
  // the expected folder is OwnBase and the sample is copied there.
  const Case cases[] = {
      {"variable wins over everything", true, true, true, false},
      {"build folder keeps base beside the program", false, true, true, false},
      {"installed program uses the user's data folder", false, false, true, true},
      {"no sample: the folder is named, not made", false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case starts from a fresh tree, because an earlier case may have copied the sample into
    // OwnBase.
    fs::remove_all(root_);
    fs::create_directories(bin_);
    if (c.besideExists) fs::create_directories(bin_ / "base");
    if (c.sample) InstallSample();
    const fs::path variable = root_ / "elsewhere";

    // The variable is passed with a trailing slash while the expected folder has none, so the
    // slash must be stripped.
    const Dirs d = Dirs::Resolve(bin_, c.variable ? (variable.string() + "/") : std::string(), dataHome_);

    const fs::path expected = c.variable ? variable : c.besideExists ? bin_ / "base" : OwnBase();
    EXPECT_EQ(d.baseDir, expected);
    EXPECT_EQ(d.programDir, bin_);
    EXPECT_EQ(fs::exists(OwnBase()), c.copied);
    if (c.copied) {
      EXPECT_EQ(ReadFile(OwnBase() / "menu.list"), "outline");
      EXPECT_EQ(ReadFile(OwnBase() / "images" / "tree.png"), "png");
    }
    // The variable only names its folder; resolving never creates it.
    EXPECT_FALSE(fs::exists(root_ / "elsewhere"));
  }
}

TEST_F(InstalledLayout, LaterStartsKeepTheUsersArchive) {
  InstallSample();
  // The first start copies the sample; the edits that follow stand for the user's changes, which a
  // later start must not overwrite with the sample.
  Dirs::Resolve(bin_, "", dataHome_);
  WriteFileAtomic(OwnBase() / "menu.list", "edited");
  fs::remove(OwnBase() / "images" / "tree.png");

  EXPECT_EQ(Dirs::Resolve(bin_, "", dataHome_).baseDir, OwnBase());
  EXPECT_EQ(ReadFile(OwnBase() / "menu.list"), "edited");
  EXPECT_FALSE(fs::exists(OwnBase() / "images" / "tree.png"));
  // Only the archive itself lies in the folder: no staging copy is left.
  int entries = 0;
  // Counts the entries in dataHome/lorvane; a staging copy left beside "base" would make the count
  // 2.
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(OwnBase().parent_path())) ++entries;
  EXPECT_EQ(entries, 1);
}

TEST_F(InstalledLayout, AFailedCopyLeavesNothingBehindAndDoesNotThrow) {
  InstallSample();
  // The data folder cannot be made: a file stands where its parent should be.
  fs::create_directories(dataHome_);
  // A plain file at dataHome/lorvane makes it impossible to create any folder beneath it.
  WriteFileAtomic(dataHome_ / "lorvane", "not a folder");

  Dirs d;
  // Even when the copy fails, Resolve still names OwnBase instead of throwing or falling back
  // elsewhere.
  ASSERT_NO_THROW(d = Dirs::Resolve(bin_, "", dataHome_));
  EXPECT_EQ(d.baseDir, OwnBase());
  EXPECT_EQ(ReadFile(dataHome_ / "lorvane"), "not a folder");

  // A missing source gives false and creates no target.
  EXPECT_FALSE(CopyFolderAtomically(sample_ / "missing", root_ / "target"));
  EXPECT_FALSE(fs::exists(root_ / "target"));
  // An existing target is never replaced.
  fs::create_directories(root_ / "target");
  EXPECT_FALSE(CopyFolderAtomically(sample_, root_ / "target"));
  EXPECT_TRUE(fs::is_empty(root_ / "target"));
}

TEST_F(InstalledLayout, HelpPagesBesideTheProgramOrInstalled) {
  // With no help folder beside the program, the installed location is used, here
  // usr/bin/../share/lorvane/help, which is root/usr/share/lorvane/help.
  EXPECT_EQ(HelpDir(bin_), root_ / "usr" / "share" / "lorvane" / "help");
  fs::create_directories(bin_ / "help");
  EXPECT_EQ(HelpDir(bin_), bin_ / "help");
}

TEST(UserDataHome, XdgDataHomeWhenAbsoluteElseTheHomeFolder) {
  // Both variables are saved so the test can restore them at the end; a null result from getenv
  // means the variable was unset.
  const char* oldXdg = std::getenv("XDG_DATA_HOME");
  const std::string savedXdg = oldXdg ? oldXdg : "";
  const char* oldHome = std::getenv("HOME");
  const std::string savedHome = oldHome ? oldHome : "";

  ::setenv("HOME", "/home/reader", 1);
  ::setenv("XDG_DATA_HOME", "/data/reader", 1);
  EXPECT_EQ(UserDataHome(), fs::path("/data/reader"));
  // A relative value is invalid and ignored.
  ::setenv("XDG_DATA_HOME", "data", 1);
  // A relative XDG_DATA_HOME counts as unset, so the result is HOME followed by .local/share.
  EXPECT_EQ(UserDataHome(), fs::path("/home/reader/.local/share"));
  ::unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(UserDataHome(), fs::path("/home/reader/.local/share"));

  if (oldXdg) ::setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
  if (oldHome) ::setenv("HOME", savedHome.c_str(), 1);
  else ::unsetenv("HOME");
}

}  // namespace
}  // namespace lrv
