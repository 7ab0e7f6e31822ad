/*
 * GoogleTest cases for platform helpers that need no Qt. They cover turning a kernel release
 * string into an OsVersion, reading this machine's system info and clock, and building the desktop
 * entry and shared-mime package text used to register file types. Each table pairs an input with
 * its expected output and prints the input when a check fails.
 */
#include <gtest/gtest.h>

#include "platform/desktop_files.h"
#include "platform/posix_system_info.h"
#include "platform/system_clock.h"

namespace lrv {
namespace {

TEST(OsVersion, MajorMinorAndBuildFromTheKernelRelease) {
  // At most three leading dotted numbers are read; the first non-numeric part ends parsing,
  // missing parts are 0, text with no leading number gives all zeros, and a part too large for int
  // saturates at 0x7FFFFFFF.
  const struct {
    const char* release;
    int major, minor;
    std::uint32_t build;
  } cases[] = {
      {"6.1.0-18-amd64", 6, 1, 0}, {"5.15.133.1-microsoft-standard-WSL2", 5, 15, 133},
      {"4.19", 4, 19, 0},          {"3", 3, 0, 0},
      {"", 0, 0, 0},               {"weird", 0, 0, 0},
      {"99999999999.2.3", 0x7FFFFFFF, 2, 3},
  };
  for (const auto& c : cases) {
    // For a Linux release, platform is Other and servicePack stays empty whatever the version.
    const OsVersion v = OsVersionFromRelease("Linux", c.release);
    EXPECT_EQ(v.platform, OsPlatform::Other) << c.release;
    EXPECT_EQ(v.platformName, "Linux");
    EXPECT_EQ(v.major, c.major) << c.release;
    EXPECT_EQ(v.minor, c.minor) << c.release;
    EXPECT_EQ(v.build, c.build) << c.release;
    EXPECT_EQ(v.servicePack, "");
  }
}

TEST(PosixSystemInfo, DescribesThisComputer) {
  PosixSystemInfo info;
  const OsVersion v = info.Version();
  EXPECT_EQ(v.platform, OsPlatform::Other);
  EXPECT_EQ(v.platformName, "Linux");
  EXPECT_GT(v.major, 0);
  // The 16 MiB floor only shows that a real value was read.
  EXPECT_GT(info.PhysicalMemoryBytes(), 16ull * 1024 * 1024);
  EXPECT_FALSE(info.UserName().empty());
}

TEST(SystemClock, GivesAPlausibleLocalDate) {
  SystemClock clock;
  const DateTime now = clock.Now();
  // A year of 2024 or later rules out a zeroed or epoch date.
  EXPECT_GE(now.date.year, 2024);
  EXPECT_TRUE(now.date.month >= 1 && now.date.month <= 12);
  EXPECT_TRUE(now.date.day >= 1 && now.date.day <= 31);
  EXPECT_TRUE(now.hour >= 0 && now.hour < 24 && now.minute >= 0 && now.minute < 60);
  // Today may not be earlier than Now's date, which still allows a midnight rollover between the
  // two calls.
  EXPECT_GE(clock.Today(), now.date);
}

// Every argument is wrapped in double quotes. Inside, $, backtick, quote and backslash get a
// backslash, and the desktop file's own escaping doubles each backslash again, so a\b is written
// with four backslashes. % is doubled, and a newline is written as \n.
TEST(DesktopFiles, ExecArgumentsAreQuotedAndEscaped) {
  const struct {
    const char* argument;
    const char* written;
  } cases[] = {
      {"/usr/bin/lorvane", R"("/usr/bin/lorvane")"},
      {"/opt/my programs/lorvane", R"("/opt/my programs/lorvane")"},
      {"/opt/$HOME`x`/\"q\"", R"("/opt/\\$HOME\\`x\\`/\\"q\\"")"},
      {"/opt/a\\b", R"("/opt/a\\\\b")"},
      {"/opt/100%/lorvane", R"("/opt/100%%/lorvane")"},
      {"/opt/new\nline", R"("/opt/new\nline")"},
  };
  for (const auto& c : cases) EXPECT_EQ(DesktopExecArgument(c.argument), c.written) << c.argument;
}

// An unusable type name gives an empty MIME type: empty names, uppercase, *, space, slash, dot and
// non-ASCII are all refused. Patterns must be ASCII with literal text around any *; bare or
// doubled *, a * followed only by a dot, brackets, ?, spaces, slashes, angle brackets and
// non-ASCII fail.
TEST(DesktopFiles, TypeNamesAndPatternsTheDesktopCanTakeSafely) {
  EXPECT_EQ(MimeTypeOf("tree-day"), "application/x-lorvane-tree-day");
  EXPECT_EQ(IconNameOf("tree"), "application-x-lorvane-tree");
  for (const char* bad : {"", "TREE", "a*b", "a b", "x/y", "a.b", "т"}) EXPECT_EQ(MimeTypeOf(bad), "") << bad;
  for (const char* good : {"tree.info", "tree_*.day", "*.tree", "Tree-2.INFO"}) EXPECT_TRUE(UsablePattern(good)) << good;
  for (const char* bad : {"", "*", "*.", "**", "a b", "tree[0].day", "t?ee", "x/y", "<x>", "т.info"})
    EXPECT_FALSE(UsablePattern(bad)) << bad;
}

// The bad pattern is dropped from the first type, and the bad* type is dropped from both texts.
TEST(DesktopFiles, EntryAndPackageNameTheUsableTypes) {
  const std::vector<FileTypeRegistration> types = {
      {"tree", "Каталог & копия <Lorvane>", {"tree.info", "bad pattern"}, "/opt/lorvane/base/images/tree.ico", "",
       {{0, 0xFFFFFFFF, 0xFFFFFFFF}, {4, 0, 0xFFFF0000}}},
      {"tree-day", "Дневная копия", {"tree_*.day"}, "", "tree", {}},
      {"bad*", "skipped", {"*.bad"}, "", "", {}},
  };
  // The icon name is passed in; the MimeType list follows the order of the types and ends with a
  // semicolon.
  const std::string entry = DesktopEntryText("/opt/lorvane/lorvane", types, "application-x-lorvane-tree");
  EXPECT_NE(entry.find("\nExec=\"/opt/lorvane/lorvane\" %f\n"), std::string::npos) << entry;
  EXPECT_NE(entry.find("\nMimeType=application/x-lorvane-tree;application/x-lorvane-tree-day;\n"), std::string::npos)
      << entry;
  EXPECT_NE(entry.find("\nIcon=application-x-lorvane-tree\n"), std::string::npos) << entry;
  EXPECT_EQ(entry.rfind("[Desktop Entry]\n", 0), 0u);

  const std::string xml = MimePackageText(types);
  // The comment is XML-escaped. The second magic rule nests inside the first, values are printed
  // as eight lowercase hex digits, and a full mask leaves out the mask attribute.
  EXPECT_NE(xml.find("  <mime-type type=\"application/x-lorvane-tree\">\n"
                     "    <comment>Каталог &amp; копия &lt;Lorvane&gt;</comment>\n"
                     "    <icon name=\"application-x-lorvane-tree\"/>\n"
                     "    <glob pattern=\"tree.info\"/>\n"
                     "    <magic>\n"
                     "      <match type=\"little32\" offset=\"0\" value=\"0xffffffff\">\n"
                     "        <match type=\"little32\" offset=\"4\" value=\"0x00000000\" mask=\"0xffff0000\">\n"
                     "        </match>\n"
                     "      </match>\n"
                     "    </magic>\n"
                     "  </mime-type>\n"),
            std::string::npos)
      << xml;
  EXPECT_NE(xml.find("<mime-type type=\"application/x-lorvane-tree-day\">\n"
                     "    <comment>Дневная копия</comment>\n"
                     "    <sub-class-of type=\"application/x-lorvane-tree\"/>\n"
                     "    <glob pattern=\"tree_*.day\"/>\n"
                     "  </mime-type>\n"),
            std::string::npos)
      << xml;
  // Nothing from the skipped type or the dropped pattern may appear.
  EXPECT_EQ(xml.find("bad"), std::string::npos);
}

}  // namespace
}  // namespace lrv
