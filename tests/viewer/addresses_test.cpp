#include "viewer/addresses.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "viewer_catalogue.h"

namespace lrv::viewer {
namespace {

TEST(AddressFileNamePartTest, SeparatorsDependOnTheKindOfAddress) {
  struct Case {
    const char* address;
    const char* part;
  };
  const Case cases[] = {
      {"/arch/base/a.html", "a.html"},
      {"C:\\Lrv\\base\\a.html", "a.html"},
      {"a.html", "a.html"},
      {"", ""},
      {"/arch/base/", ""},
      // In a URL "/" is no separator: an internet page never shares a
      // file name with an archive article.
      {"http://site.org/base/a.html", "//site.org/base/a.html"},
      {"about:blank", "blank"},
      {"mailto:x@y.z", "x@y.z"},
  };
  for (const Case& c : cases) EXPECT_EQ(AddressFileNamePart(c.address), c.part) << c.address;
}

TEST(AddressesTest, InternetAddressesAndSchemes) {
  EXPECT_TRUE(IsInternetAddress("http://x"));
  EXPECT_TRUE(IsInternetAddress("www.x.org"));
  EXPECT_TRUE(IsInternetAddress("res://x"));
  EXPECT_FALSE(IsInternetAddress("HTTP://x"));  // exact, at the start only
  EXPECT_FALSE(IsInternetAddress("/base/http.html"));
  EXPECT_TRUE(HasUrlScheme("about:blank"));
  EXPECT_FALSE(HasUrlScheme("C:\\base\\a.html"));
  EXPECT_FALSE(HasUrlScheme("/a:b/c.html"));
}

TEST(AddressesTest, ArticleAddressJoinsWithoutTrimmingOrFolding) {
  EXPECT_EQ(ArticleAddress("/arch/base/", " Sub\\A.html"), "/arch/base/ Sub/A.html");
  EXPECT_EQ(AddressKey("  /Arch/Base/A.HTML "), "/arch/base/a.html");
}

// Typed into the address box: a bare name of an archive file goes to that
// file; everything else goes exactly as typed.
TEST(AddressesTest, ATypedBareNameOfAnArchiveFileIsThatFile) {
  testing::TempArchive archive("typed");
  archive.Touch("stable_sort.html");
  std::filesystem::create_directories(archive.BaseDir() / "sub");
  archive.Touch("sub/deep.html");
  const Dirs dirs = archive.GetDirs();
  const std::string base = BaseDirAddress(dirs);
  struct Case {
    std::string typed;
    std::string address;
  };
  const Case cases[] = {
      {"stable_sort.html", base + "stable_sort.html"},
      {" Stable_Sort.HTML ", base + "stable_sort.html"},  // as stored names are found
      {"sub\\deep.html", base + "sub/deep.html"},
      {"missing.html", "missing.html"},
      {"www.example.org", "www.example.org"},
      {"http://stable_sort.html", "http://stable_sort.html"},
      {"about:blank", "about:blank"},
      {base + "stable_sort.html", base + "stable_sort.html"},
      {"sub", "sub"},  // a folder is no page
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(TypedAddress(dirs, c.typed), c.address) << c.typed;
}

}  // namespace
}  // namespace lrv::viewer
