/*
 * Tests the base file helpers. Atomic writes either replace a file whole or leave it untouched,
 * and failures are injected with FailWritesAfter. Temporary-file names are parsed back to the
 * process that wrote them, and those of vanished processes are cleaned up. Other tests cover CRLF
 * line files, clearing read-only bits, mapping stored backslash names to native paths, and folders
 * taken from the environment. Each fixture test works in its own temporary folder, which is
 * emptied before and after the test.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

#include "base/files.h"
#include "base/paths.h"
#include "base/text.h"

namespace lrv {
namespace {

// The folder name joins the process id and the test name, so concurrent runs and separate tests
// never share a folder; remove_all before creating clears leftovers from a run that was killed.
class TempFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("lrv-files-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root_);
    fs::create_directories(root_);
  }
  void TearDown() override {
    // Turns off failure injection even when a test ended early on a failed assertion, so later
    // tests write normally.
    testing::FailWritesAfter(std::nullopt);
    fs::remove_all(root_);
  }
  fs::path root_;
};

using AtomicWrite = TempFolder;

TEST_F(AtomicWrite, ReplacesTheFileAndLeavesNoTemporaryBehind) {
  const auto target = root_ / "tree.info";
  WriteFileAtomic(target, "old");
  WriteFileAtomic(target, "new content");
  EXPECT_EQ(ReadFile(target), "new content");
  // Exactly one entry means the temporary used by each replacement did not survive the rename.
  EXPECT_EQ(std::distance(fs::directory_iterator(root_), fs::directory_iterator()), 1);
}

TEST_F(AtomicWrite, AFailedWriteKeepsTheOldFile) {
  const auto target = root_ / "tree.info";
  WriteFileAtomic(target, "the old catalogue");
  testing::FailWritesAfter(5);  // the disk fills up after five bytes
  {
    // The writer lives in this block so its destructor has run before the checks; the count of one
    // below proves that destruction after a failed write removed its temporary.
    AtomicFile file(target);
    EXPECT_THROW(
        {
          file.Write(std::string(200000, 'x'));
          file.Commit();
        },
        IoError);
  }
  testing::FailWritesAfter(std::nullopt);
  // Injection is off again before the old content is read back, so the read itself cannot fail.
  EXPECT_EQ(ReadFile(target), "the old catalogue");
  EXPECT_EQ(std::distance(fs::directory_iterator(root_), fs::directory_iterator()), 1);
}

TEST_F(AtomicWrite, AnUncommittedWriterChangesNothing) {
  const auto target = root_ / "form.ini";
  {
    AtomicFile file(target);
    file.Write("half");
  }
  // A writer destroyed without Commit leaves neither the target nor its temporary.
  EXPECT_FALSE(fs::exists(target));
  EXPECT_TRUE(fs::is_empty(root_));
}

TEST_F(AtomicWrite, AMissingFolderIsAnIoError) {
  EXPECT_THROW(WriteFileAtomic(root_ / "no" / "such" / "file", "x"), IoError);
}

TEST(TempFileNames, NameTheirWriter) {
  // The cases expect names of the form target.~pid-n-n.tmp, where the writer is the pid; for
  // "x.y.~3.~99-1-2.tmp", only the last ~ segment counts, so the writer is 99. Any other shape
  // gives no writer: no target, wrong field count, a non-numeric, empty or zero pid, an extra
  // suffix, uppercase TMP, or a pid too large.
  const std::pair<const char*, std::optional<long>> cases[] = {
      {"tree.info.~4242-77-0.tmp", 4242},
      {"a.~1-0-12.tmp", 1},
      {"x.y.~3.~99-1-2.tmp", 99},
      {"1.tmp", std::nullopt},  // an undo snapshot
      {".~5-1-0.tmp", std::nullopt},  // no target name
      {"a.~5-1.tmp", std::nullopt},
      {"a.~5-1-0-3.tmp", std::nullopt},
      {"a.~x-1-0.tmp", std::nullopt},
      {"a.~-1-0.tmp", std::nullopt},
      {"a.~0-1-0.tmp", std::nullopt},
      {"a.~5--0.tmp", std::nullopt},
      {"a.~5-1-0.tmp.bak", std::nullopt},
      {"a.~5-1-0.TMP", std::nullopt},
      {"a.~99999999999-1-0.tmp", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& [name, writer] : cases) EXPECT_EQ(WriterOfTempFile(name), writer) << name;
}

TEST(TempFileNames, ProcessesAreToldRunningOrGone) {
  EXPECT_TRUE(ProcessIsRunning(::getpid()));
  const pid_t child = ::fork();
  // The child leaves at once; _exit skips atexit handlers and stdio flushing, so the test
  // framework's state is not run a second time in the child.
  if (child == 0) ::_exit(0);
  ASSERT_GT(child, 0);
  ::waitpid(child, nullptr, 0);
  EXPECT_FALSE(ProcessIsRunning(child));
}

using StaleTempFiles = TempFolder;

// Killed saves leave their temporary files; the next start removes those
// of writers that are gone, and nothing else.
TEST_F(StaleTempFiles, OnlyTheFilesOfGoneWritersAreRemoved) {
  const fs::path notes = root_ / "notes";
  fs::create_directories(notes / "sub");
  // The injected check below, not the system, decides which of these two pids counts as running.
  const long gone = 999001, running = 999002;
  auto file = [](const fs::path& p) { WriteFileAtomic(p, "x"); };
  const std::vector<fs::path> stale = {root_ / "tree.info.~999001-5-0.tmp", root_ / "form.ini.~999001-17-3.tmp",
                                       notes / "a.txt.~999001-1-1.tmp"};
  // Each entry must survive for a different reason: a running writer, an undo snapshot with no
  // writer, a non-numeric pid, no target name, a subfolder that is not among the scanned folders,
  // and this process's own file.
  const std::vector<fs::path> kept = {root_ / "tree.info", root_ / "tree.info.~999002-5-0.tmp",
                                      root_ / "1.tmp", root_ / "x.~abc-1-0.tmp", root_ / ".~999001-1-0.tmp",
                                      notes / "sub" / "b.txt.~999001-1-1.tmp",
                                      root_ / ("self.~" + std::to_string(::getpid()) + "-1-0.tmp")};
  for (const fs::path& p : stale) file(p);
  for (const fs::path& p : kept) file(p);
  // A folder and a symlink carrying a gone writer's name must survive, because only regular files
  // are removed.
  fs::create_directories(root_ / "folder.~999001-1-0.tmp");
  fs::create_symlink(root_ / "tree.info", root_ / "link.~999001-1-0.tmp");
  fs::create_directories(root_ / "writing");
  // This live writer's temporary in "writing" must survive, which the single entry checked there
  // confirms.
  AtomicFile open(root_ / "writing" / "css.css");  // this process writes it now
  open.Write("x");

  std::vector<long> asked;
  auto processRunning = [&](long pid) {
    asked.push_back(pid);
    return pid == running;
  };
  std::vector<fs::path> removed =
      RemoveStaleTempFiles({root_, notes, root_ / "writing", root_ / "no such folder"}, processRunning);
  std::sort(removed.begin(), removed.end());
  std::vector<fs::path> expected = stale;
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(removed, expected);
  for (const fs::path& p : stale) EXPECT_FALSE(fs::exists(p)) << p;
  for (const fs::path& p : kept) EXPECT_TRUE(fs::exists(p)) << p;
  EXPECT_TRUE(fs::is_directory(root_ / "folder.~999001-1-0.tmp"));
  EXPECT_TRUE(fs::is_symlink(root_ / "link.~999001-1-0.tmp"));
  EXPECT_EQ(std::distance(fs::directory_iterator(root_ / "writing"), fs::directory_iterator()), 1);
  // Its own files are never in question.
  EXPECT_EQ(std::count(asked.begin(), asked.end(), static_cast<long>(::getpid())), 0);
  // 3 queries for the gone pid, one per stale file: the entry with no target name, the file in the
  // unscanned subfolder, the folder and the symlink never reach the check.
  EXPECT_EQ(std::count(asked.begin(), asked.end(), gone), 3);
}

TEST_F(AtomicWrite, LinesAreWrittenWithCrLfAndReadBack) {
  const auto target = root_ / "search.ini";
  WriteLinesAtomic(target, {text::Ansi("первая"), "", "third"});
  // Every line, the last included, ends in CRLF, so the empty middle line becomes "\r\n\r\n".
  EXPECT_EQ(ReadFile(target), text::Ansi("первая") + "\r\n\r\nthird\r\n");
  EXPECT_EQ(ReadLines(target), (std::vector<std::string>{text::Ansi("первая"), "", "third"}));
  // A missing file gives an empty optional, which callers can tell apart from a file with no
  // lines.
  EXPECT_FALSE(ReadLines(root_ / "missing").has_value());
}

TEST_F(AtomicWrite, MakeWritableLetsAReadOnlyCopyBeReplaced) {
  const auto target = root_ / "interface.ini";
  WriteFileAtomic(target, "x");
  // Clears the owner's write bit to stand for a read-only copy.
  fs::permissions(target, fs::perms::owner_write, fs::perm_options::remove);
  MakeWritable(target);
  EXPECT_NE(fs::status(target).permissions() & fs::perms::owner_write, fs::perms::none);
  MakeWritable(root_ / "missing");  // ignored
}

using StoredNames = TempFolder;

TEST_F(StoredNames, BackslashesAndCyrillicNamesMapToNativePaths) {
  fs::create_directories(root_ / "sub");
  WriteFileAtomic(root_ / "sub" / "статья.html", "x");
  // Stored names use backslash separators and ANSI text; they map onto native separators under the
  // given root.
  const auto p = StoredNameToPath(root_, text::Ansi("sub\\статья.html"));
  EXPECT_EQ(p, root_ / "sub" / "статья.html");
  EXPECT_TRUE(fs::exists(p));
}

TEST_F(StoredNames, FallsBackToACaseInsensitiveLookup) {
  fs::create_directories(root_ / "Images");
  WriteFileAtomic(root_ / "Images" / "Тест.JPG", "x");
  // The lookup falls back to ignoring case in both the folder and the file part, for Cyrillic as
  // well as Latin letters.
  const auto p = StoredNameToPath(root_, text::Ansi("images\\тЕСТ.jpg"));
  EXPECT_EQ(p, root_ / "Images" / "Тест.JPG");
  // Nothing matches: the exact mapping comes back, so callers report the name as typed.
  EXPECT_EQ(StoredNameToPath(root_, "images\\none.jpg"), root_ / "images" / "none.jpg");
}

TEST(Dirs, BaseDirFromTheEnvironmentWithOrWithoutTrailingSlash) {
  ::setenv("LORVANE_BASE_DIR", "/tmp/archive/", 1);
  // The trailing slash of the variable is dropped, so both spellings give the same base folder.
  EXPECT_EQ(Dirs::ForThisProgram().baseDir, fs::path("/tmp/archive"));
  ::setenv("LORVANE_BASE_DIR", "/tmp/archive", 1);
  const auto d = Dirs::ForThisProgram();
  EXPECT_EQ(d.baseDir, fs::path("/tmp/archive"));
  EXPECT_EQ(d.NotesDir(), fs::path("/tmp/archive/notes"));
  EXPECT_EQ(d.TempDir(), fs::path("/tmp/archive/temp"));
  ::unsetenv("LORVANE_BASE_DIR");
  // The test folder has no "base" beside it and no installed sample: the
  // user's data folder is named and nothing is created there.
  const fs::path dataHome = fs::temp_directory_path() / ("lrv-data-" + std::to_string(::getpid()));
  ::setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
  // Without the variable, the base is named as XDG_DATA_HOME/lorvane/base, yet the data folder
  // itself is never created.
  EXPECT_EQ(Dirs::ForThisProgram().baseDir, dataHome / "lorvane" / "base");
  EXPECT_FALSE(fs::exists(dataHome));
  ::unsetenv("XDG_DATA_HOME");
}

TEST(SiteRoot, EnvironmentOverridesTheDefault) {
  ::unsetenv("LORVANE_SITE_ROOT");
  // With the variable unset, the compiled default is returned as is; when it is set, its trailing
  // slash is dropped.
  EXPECT_EQ(ProjectSiteRoot(), std::string(kDefaultProjectSiteRoot));
  ::setenv("LORVANE_SITE_ROOT", "http://127.0.0.1:8080/", 1);
  EXPECT_EQ(ProjectSiteRoot(), "http://127.0.0.1:8080");
  ::unsetenv("LORVANE_SITE_ROOT");
}

}  // namespace
}  // namespace lrv
