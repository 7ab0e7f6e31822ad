// The main window started on damaged and hostile archives: it starts (a
// watchdog ends the test when a start takes more than 10 s), shows the
// documented message where there is one and nothing else, shuts down, and
// has written nothing over the damaged file.
#include <QPushButton>
#include <QtTest>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <random>
#include <thread>

#include "../shell/fake_services.h"
#include "../app/when_modal.h"
#include "app/main_window.h"
#include "base/files.h"
#include "catalogue/columns.h"
#include "catalogue/tree_file.h"
#include "catalogue/ui/restore_tree_window.h"

using namespace lrv;
using lrv::testing::FakePlatform;
namespace fs = std::filesystem;

namespace {

// Ends the process when a step outlasts its time: a hang fails the test
// instead of stalling the suite.
class Watchdog {
 public:
  // The thread starts at once and waits on done_ for at most limit. The predicate covers spurious
  // wake-ups. If finished_ is still false when the time runs out, the message names the step and
  // the process aborts, so a hung start fails the test instead of stalling it.
  Watchdog(std::string what, std::chrono::seconds limit) : what_(std::move(what)) {
    thread_ = std::thread([this, limit] {
      std::unique_lock lock(mutex_);
      if (!done_.wait_for(lock, limit, [this] { return finished_; })) {
        std::fprintf(stderr, "FAIL: %s took longer than %lld s\n", what_.c_str(),
                     static_cast<long long>(limit.count()));
        std::abort();
      }
    });
  }
  // Sets finished_ under the lock so the waiting thread cannot miss it, then wakes it. The join
  // keeps what_ and the other members alive for as long as the thread may read them.
  ~Watchdog() {
    {
      std::lock_guard lock(mutex_);
      finished_ = true;
    }
    done_.notify_one();
    thread_.join();
  }

 private:
  std::string what_;
  std::mutex mutex_;
  std::condition_variable done_;
  bool finished_ = false;
  // Declared last, so every member the thread reads is built before the constructor body starts
  // it.
  std::thread thread_;
};

// The same seed gives the same bytes on every run; each mt19937 draw keeps only its low eight
// bits.
std::string RandomBytes(std::size_t size, unsigned seed) {
  std::mt19937 generator(seed);
  std::string bytes(size, '\0');
  for (char& c : bytes) c = static_cast<char>(generator() & 0xFF);
  return bytes;
}

// Opened in binary mode with truncation, so the file ends up holding exactly these bytes.
void Write(const fs::path& file, const std::string& bytes) { std::ofstream(file, std::ios::binary) << bytes; }

// The first article's page in the imported sample.
std::string FirstArticleFile(const fs::path& base) {
  // The value is a name relative to the archive folder, so callers join it to base.
  TreeReadResult read = ReadTreeFile(base / "tree.info");
  return read.catalogue.Root(0)->Child(0)->Child(0)->Value(ColFileName);
}

struct HostileCase {
  const char* name;
  // Damages the archive and returns the file that must stay as it is
  // (empty: none).
  std::function<fs::path(const fs::path& base)> damage;
  // A value below -1, such as -2, passes neither check in everyHostileArchiveStarts, so that
  // case's boxes are not checked at all.
  int expectedHelp;  // the one box the start shows; -1: none
  // When true, the restore window that the start opens is answered with its OK button.
  bool restoreWindow = false;
};

// Keeps the first half of tree.info, so a 1000-byte file becomes 500 bytes. value() throws when
// tree.info cannot be read, so this needs the imported archive. The returned path tells the test
// to expect the damaged bytes as tree.info.bad and a readable tree.info.
fs::path CutTree(const fs::path& base, bool keepBackups) {
  const auto bytes = ReadFile(base / "tree.info").value();
  if (!keepBackups)
    for (const char* name : {"tree.first", "tree.last", "tree.auto", "tree_20261211.day"}) fs::remove(base / name);
  Write(base / "tree.info", bytes.substr(0, bytes.size() / 2));
  return base / "tree.info";
}

// Each case passes its own seed, so no two garbage files have the same 4096 bytes.
fs::path Garbage(const fs::path& base, const char* name, unsigned seed) {
  Write(base / name, RandomBytes(4096, seed));
  return base / name;
}

const HostileCase kCases[] = {
    {"tree cut in half, no backups", [](const fs::path& b) { return CutTree(b, false); }, 27},
    {"tree cut in half, backups", [](const fs::path& b) { return CutTree(b, true); }, 75, true},
    {"random menu.list, no tree",
     [](const fs::path& b) {
       // Removes every entry whose name starts with "tree", the tree and its backups alike, so the
       // start has only the garbage menu.list to work from.
       for (const auto& entry : fs::directory_iterator(b))
         if (entry.path().filename().string().starts_with("tree")) fs::remove(entry.path());
       return Garbage(b, "menu.list", 1);
     },
     -2},
    {"random search.ini", [](const fs::path& b) { return Garbage(b, "search.ini", 2); }, -1},
    {"random form.ini", [](const fs::path& b) { Garbage(b, "form.ini", 3); return fs::path(); }, -1},
    {"random interface.ini", [](const fs::path& b) { Garbage(b, "interface.ini", 4); return fs::path(); }, -1},
    {"random Proxy.ini", [](const fs::path& b) { return Garbage(b, "Proxy.ini", 5); }, -1},
    {"random css.css", [](const fs::path& b) { return Garbage(b, "css.css", 6); }, -1},
    {"an article that is a directory",
     [](const fs::path& b) {
       // A directory with the page's name now stands where the article file was.
       const fs::path page = b / FirstArticleFile(b);
       fs::remove(page);
       fs::create_directory(page);
       return fs::path();
     },
     -1},
    {"an unreadable article",
     [](const fs::path& b) {
       fs::permissions(b / FirstArticleFile(b), fs::perms::none);
       return fs::path();
     },
     -1},
    {"link loops",
     [](const fs::path& b) {
       // A two-link cycle and two links that point at themselves. None of them is a regular file
       // to compare, hence the empty return.
       fs::create_symlink("loop-b", b / "loop-a");
       fs::create_symlink("loop-a", b / "loop-b");
       fs::create_symlink("self.tree", b / "self.tree");
       fs::create_symlink("tree_20000101.day", b / "tree_20000101.day");
       return fs::path();
     },
     -1},
    {"a 50 MB article",
     [](const fs::path& b) {
       // 50 << 20 is 52,428,800 bytes and the added part is zero-filled. The file is returned, so
       // its bytes must be the same after the start.
       fs::resize_file(b / FirstArticleFile(b), 50 << 20);
       return b / FirstArticleFile(b);
     },
     -1},
    {"names invalid in the file-system encoding",
     [](const fs::path& b) {
       // The odd-named tree file is returned, so it must stay byte for byte as written.
       Write(b / "\xFF\xFE.html", "<html></html>");
       Write(b / "\xCA\xEE\xEF\xE8\xFF.tree", "not a tree");
       Write(b / "tree_2026\xFF\xFF\x31\x31.day", "not a tree");
       Write(b / "notes" / "\xFF.txt", "note");
       return b / "\xCA\xEE\xEF\xE8\xFF.tree";
     },
     -1},
    {"a cut tree with backups of such names",
     [](const fs::path& b) {
       // The intact tree is first copied under the odd name. CutTree then halves tree.info and
       // removes the usual backups, so only the odd-named files remain beside the cut tree.
       Write(b / "\xCA\xEE\xEF\xE8\xFF.tree", ReadFile(b / "tree.info").value());
       Write(b / "tree_2026\xFF\xFF\x31\x31.day", "not a tree");
       return CutTree(b, false);
     },
     75, true},
};

}  // namespace

class HostileWindowsTest : public QObject {
  Q_OBJECT
  QTemporaryDir temp_;
  // Imported once in initTestCase; each case then works on a fresh copy of it.
  fs::path imported_;

 private slots:
  // Copies the sample archive and starts the main window once so it imports the archive, after
  // which tree.info must exist. A second start makes the copy hold every file a used archive has.
  void initTestCase() {
    imported_ = fs::path(temp_.path().toStdString()) / "imported";
    fs::copy(fs::path(LRV_SOURCE_DIR) / "sample" / "base", imported_, fs::copy_options::recursive);
    FakePlatform s(imported_);
    TfmLrvMain importing(*s.services, {});
    importing.close();
    QVERIFY(fs::exists(imported_ / "tree.info"));
    // One ordinary start and shutdown, so every file of a used archive is there.
    TfmLrvMain used(*s.services, {});
    used.close();
  }

  void everyHostileArchiveStarts() {
    int round = 0;
    for (const HostileCase& c : kCases) {
      // The folders case1, case2 and so on keep each case's files apart.
      const fs::path base = fs::path(temp_.path().toStdString()) / ("case" + std::to_string(++round));
      fs::copy(imported_, base, fs::copy_options::recursive);
      const fs::path kept = c.damage(base);
      // The bytes are taken after the damage, so the check below compares against the damaged
      // contents.
      const std::optional<std::string> keptBytes = kept.empty() ? std::nullopt : ReadFile(kept);

      FakePlatform s(base);
      // Registered before the window is built, because the restore window opens during the start.
      if (c.restoreWindow)
        testing::WhenModal<TfmRestoreTree>([](TfmRestoreTree& w) { w.findChild<QPushButton*>("btOk")->click(); });
      {
        // The watchdog is built before the window and destroyed after it, so the 10 s cover
        // construction, the 50 ms wait, closing and destruction.
        Watchdog watchdog(c.name, std::chrono::seconds(10));
        TfmLrvMain window(*s.services, {});
        window.show();
        // Lets the event loop run, so start-up work and any boxes happen before the close.
        QTest::qWait(50);
        window.close();
      }
      std::string boxes;
      // Gives a trace such as "boxes 75 77 ".
      for (const Message& m : s.prompter.messages) boxes += std::to_string(m.helpContext) + " ";
      const std::string trace = std::string(c.name) + ": boxes " + boxes;
      if (c.expectedHelp == -1) QVERIFY2(s.prompter.messages.empty(), trace.c_str());
      // The first box must be the expected one; any later box may only repeat it or carry 77.
      if (c.expectedHelp >= 0) {
        QVERIFY2(!s.prompter.messages.empty(), trace.c_str());
        QVERIFY2(s.prompter.messages[0].helpContext == c.expectedHelp, trace.c_str());
        for (const Message& m : s.prompter.messages)
          QVERIFY2(m.helpContext == c.expectedHelp || m.helpContext == 77, trace.c_str());
      }
      // The cut tree.info must reappear byte for byte as tree.info.bad, and tree.info must read
      // again.
      if (kept.filename() == "tree.info") {
        QVERIFY2(ReadFile(base / "tree.info.bad") == keptBytes, trace.c_str());
        QVERIFY2(ReadTreeFile(base / "tree.info").ok, trace.c_str());
      } else if (!kept.empty()) {
        QVERIFY2(ReadFile(kept) == keptBytes, (trace + ": changed").c_str());
      }
      // Removing the folder keeps the cases from piling up in the temporary directory.
      fs::remove_all(base);
    }
  }
};

QTEST_MAIN(HostileWindowsTest)
#include "hostile_windows_test.moc"
