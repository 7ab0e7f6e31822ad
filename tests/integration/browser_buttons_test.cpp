/*
 * Tests BrowserButtons, which writes the registry values of two browser toolbar buttons, Mail and
 * Site, pointing at icon files in the archive's images folder, reports each button's state, and
 * repoints icon paths after the archive moves. It also tests PrepareIntegration and
 * ApplyIntegration, the steps the integration dialog runs on opening and on OK. The fixture makes
 * a temp folder with both icons and a registry holding the extensions key, and each test removes
 * icons, keys or values to set up its case.
 */
#include "integration/browser_buttons.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "base/text.h"
#include "platform/fake/fake_prompter.h"
#include "platform/fake/fake_registry.h"

namespace lrv::integration {
namespace {

namespace fs = std::filesystem;
constexpr RegistryRoot kLm = RegistryRoot::LocalMachine;
constexpr const char* kEmail = "mail@project.example";
constexpr const char* kSite = "http://project.example";

// An archive folder with (optionally) the two icon files, and a registry
// holding the browser's keys.
class BrowserButtonsTest : public ::testing::Test {
 protected:
  BrowserButtonsTest() {
    // The process id in the name keeps test processes that run at the same time apart.
    root_ = fs::temp_directory_path() / ("lrv_integration_" + std::to_string(::getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_ / "base" / "images");
    Icon("mail.ico");
    Icon("site.ico");
    // Registration writes only when this key exists, as the test WithoutTheExtensionsKey shows.
    registry_.CreateKey(kLm, std::string(kExtensionsKey));
  }
  ~BrowserButtonsTest() override {
    // The error_code overload keeps the destructor from throwing if removal fails.
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }
  void Icon(const char* name) const { std::ofstream(root_ / "base" / "images" / name) << "ico"; }
  void NoIcon(const char* name) const { fs::remove(root_ / "base" / "images" / name); }
  // Each call makes a new BrowserButtons over the same registry; passing another base folder makes
  // it look as if the archive lies elsewhere.
  BrowserButtons Buttons(const fs::path& base) { return BrowserButtons(registry_, Dirs::ForBaseDir(base), kEmail, kSite); }
  BrowserButtons Buttons() { return Buttons(root_ / "base"); }
  std::string Value(BrowserButton button, const char* name) {
    return registry_.ReadString(kLm, Buttons().ButtonKey(button), name).value_or("<none>");
  }

  fs::path root_;
  FakeRegistry registry_;
  FakePrompter prompter_;
};

TEST_F(BrowserButtonsTest, RegisteringWritesTheEightValues) {
  auto buttons = Buttons();
  ASSERT_TRUE(buttons.RegisterBrowserButton(BrowserButton::Mail));
  ASSERT_TRUE(buttons.RegisterBrowserButton(BrowserButton::Site));
  // Icon values hold the paths as converted by PathToAnsi.
  const std::string mailIcon = PathToAnsi(root_ / "base" / "images" / "mail.ico");
  const std::string siteIcon = PathToAnsi(root_ / "base" / "images" / "site.ico");
  struct Row {
    const char* name;
    std::string mail, site;
  };
  const std::vector<Row> rows = {
      {"ButtonText", "LV Mail", "LV Site"},
      {"ClSid", "{1FBA04EE-3024-11d2-8F1F-0000F87ABD16}", "{1FBA04EE-3024-11d2-8F1F-0000F87ABD16}"},
      {"Default Visible", "Yes", "Yes"},
      {"Exec", "mailto:mail@project.example?subject=NewArticle", kSite},
      {"HotIcon", mailIcon, siteIcon},
      {"Icon", mailIcon, siteIcon},
      {"MenuStatusBar", text::Ansi("Отправить статью или интересную работу на mail@project.example"),
       text::Ansi("Перейти на сайт проекта http://project.example")},
      {"MenuText", text::Ansi("LV Отправить письмо"), text::Ansi("LV Перейти на сайт")},
  };
  // Each of the eight value names is checked on both buttons.
  for (const Row& row : rows) {
    EXPECT_EQ(Value(BrowserButton::Mail, row.name), row.mail) << row.name;
    EXPECT_EQ(Value(BrowserButton::Site, row.name), row.site) << row.name;
  }
  // The button key lies under the browser's extensions key and names the button by a fixed
  // identifier.
  EXPECT_EQ(buttons.ButtonKey(BrowserButton::Mail),
            "\\SOFTWARE\\Microsoft\\Internet Explorer\\Extensions\\{10954C80-4F0F-11d3-B17C-0055DF985678}");
  EXPECT_EQ(buttons.BrowserButtonState(BrowserButton::Mail), kRegistered);
}

TEST_F(BrowserButtonsTest, StateComparesIconsIgnoringCaseAndSurroundingSpaces) {
  auto buttons = Buttons();
  const std::string key = buttons.ButtonKey(BrowserButton::Site);
  const std::string icon = buttons.IconPath(BrowserButton::Site);
  struct Case {
    std::optional<std::string> iconValue;  // nullopt: no key at all
    ButtonState expected;
  };
  // No key gives kNotRegistered; the exact path, even upper-cased and padded with spaces or tabs,
  // gives kRegistered; any other value, even an empty one, gives kIconMoved.
  const std::vector<Case> cases = {
      {std::nullopt, kNotRegistered},
      {icon, kRegistered},
      {"  " + text::Upper(icon) + " \t", kRegistered},
      {icon + ".old", kIconMoved},
      {"", kIconMoved},
  };
  for (const Case& c : cases) {
    // Deleting the key before each case keeps the previous case's value out of the way.
    registry_.DeleteKey(kLm, key);
    if (c.iconValue) registry_.WriteString(kLm, key, "Icon", *c.iconValue);
    EXPECT_EQ(buttons.BrowserButtonState(BrowserButton::Site), c.expected) << c.iconValue.value_or("<no key>");
  }
}

TEST_F(BrowserButtonsTest, MovedFolderIsRepairedInBothIconValuesOnly) {
  const fs::path oldBase = root_ / "old" / "base";
  // The old folder has no images yet, so registration finds no icon and writes nothing.
  Buttons(oldBase).RegisterBrowserButton(BrowserButton::Mail);  // icon missing there: nothing written
  EXPECT_FALSE(registry_.KeyExists(kLm, Buttons().ButtonKey(BrowserButton::Mail)));
  // Registered while the archive lay in the old folder.
  fs::create_directories(oldBase / "images");
  for (const char* icon : {"mail.ico", "site.ico"}) std::ofstream(oldBase / "images" / icon) << "ico";
  ASSERT_TRUE(Buttons(oldBase).RegisterBrowserButton(BrowserButton::Mail));
  ASSERT_TRUE(Buttons(oldBase).RegisterBrowserButton(BrowserButton::Site));
  // A snapshot of the whole tree as INI text, to compare everything else after the repair.
  const std::string before = registry_.Tree(kLm).ToIni();

  auto buttons = Buttons();
  EXPECT_EQ(buttons.BrowserButtonState(BrowserButton::Mail), kIconMoved);
  // One call repairs both buttons.
  buttons.RepairMovedIcons();
  for (const BrowserButton b : {BrowserButton::Mail, BrowserButton::Site}) {
    EXPECT_EQ(buttons.BrowserButtonState(b), kRegistered);
    EXPECT_EQ(Value(b, "Icon"), buttons.IconPath(b));
    EXPECT_EQ(Value(b, "HotIcon"), buttons.IconPath(b));
  }
  // Everything but the four icon values is as before.
  const std::string oldImages = PathToAnsi(oldBase / "images");
  const std::string newImages = PathToAnsi(root_ / "base" / "images");
  std::string expected = before;
  // The search resumes where the new path starts; it ends because the new path is shorter than the
  // old one and so cannot contain it.
  for (std::size_t at = expected.find(oldImages); at != std::string::npos; at = expected.find(oldImages, at))
    expected.replace(at, oldImages.size(), newImages);
  // Only the paths changed: the four icon values now point into the new folder.
  EXPECT_EQ(registry_.Tree(kLm).ToIni(), expected);
}

TEST_F(BrowserButtonsTest, RepointLeavesAButtonAloneWithoutItsIconFileOrKey) {
  auto buttons = Buttons();
  const std::string key = buttons.ButtonKey(BrowserButton::Mail);
  // Without the key, repointing does nothing and creates no key.
  buttons.RepointButtonIcons(BrowserButton::Mail);
  EXPECT_FALSE(registry_.KeyExists(kLm, key));  // never creates the key
  registry_.WriteString(kLm, key, "Icon", "C:\\old\\mail.ico");
  NoIcon("mail.ico");
  // Without its icon file, the button keeps its old Icon value and gets no HotIcon.
  buttons.RepointButtonIcons(BrowserButton::Mail);
  EXPECT_EQ(Value(BrowserButton::Mail, "Icon"), "C:\\old\\mail.ico");
  EXPECT_EQ(Value(BrowserButton::Mail, "HotIcon"), "<none>");
}

TEST_F(BrowserButtonsTest, WithoutTheExtensionsKeyRegistrationWritesNothingAndSucceeds) {
  // Deleting the SOFTWARE subtree removes the extensions key with it.
  registry_.DeleteKey(kLm, "\\SOFTWARE");
  const std::string before = registry_.Tree(kLm).ToIni();
  // Registration still reports success although it wrote nothing.
  EXPECT_TRUE(Buttons().RegisterBrowserButton(BrowserButton::Site));
  EXPECT_EQ(registry_.Tree(kLm).ToIni(), before);
}

TEST_F(BrowserButtonsTest, BrowserInstalledFollowsTheBrowserKey) {
  EXPECT_TRUE(Buttons().BrowserInstalled());  // the extensions key lies under it
  // Removing the browser key removes the extensions key too, and BrowserInstalled then reports
  // false.
  registry_.DeleteKey(kLm, std::string(kBrowserKey));
  EXPECT_FALSE(Buttons().BrowserInstalled());
}

// The dialog's flow: the boxes as it opens, then the choice applied.
TEST_F(BrowserButtonsTest, DialogFlowTable) {
  struct Case {
    const char* name;
    int siteBefore, mailBefore;  // ButtonState to set up
    bool siteIcon, mailIcon;     // icon files present when OK is pressed
    IntegrationChoice choice;
    int siteAfter, mailAfter;
    std::vector<int> errors;  // help contexts of the error boxes, in order
  };
  // Error 37 is the site icon's and 38 the mail icon's; when both icons are missing the site's
  // error comes first. A button that is checked and already registered is left alone, so missing
  // icons raise no error.
  const std::vector<Case> cases = {
      {"register both", 0, 0, true, true, {true, true}, 1, 1, {}},
      {"remove both", 1, 1, true, true, {false, false}, 0, 0, {}},
      {"uncheck absent does nothing", 0, 0, true, true, {false, false}, 0, 0, {}},
      {"checked and registered stays", 1, 1, false, false, {true, true}, 1, 1, {}},
      {"site icon missing, mail still made", 0, 0, false, true, {true, true}, 0, 1, {37}},
      {"mail icon missing, site still made", 0, 0, true, false, {true, true}, 1, 0, {38}},
      {"both icons missing", 0, 0, false, false, {true, true}, 0, 0, {37, 38}},
      {"moved icon repaired when the dialog opens", 2, 2, true, true, {true, false}, 1, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from a fresh extensions key and both icons.
    registry_.DeleteKey(kLm, std::string(kExtensionsKey));
    registry_.CreateKey(kLm, std::string(kExtensionsKey));
    Icon("mail.ico");
    Icon("site.ico");
    prompter_.messages.clear();
    auto buttons = Buttons();
    // 0 leaves the button out, 1 registers it, and 2 also overwrites Icon with a path that does
    // not match, so the state reads as moved.
    for (const auto& [button, state] : {std::pair{BrowserButton::Site, c.siteBefore}, {BrowserButton::Mail, c.mailBefore}}) {
      if (state >= 1) buttons.RegisterBrowserButton(button);
      if (state == 2) registry_.WriteString(kLm, buttons.ButtonKey(button), "Icon", "/moved/away.ico");
    }
    // PrepareIntegration repairs moved icons and checks each box whose button is not in state 0,
    // so in the last case both boxes show checked.
    const IntegrationChoice shown = PrepareIntegration(buttons);
    EXPECT_EQ(shown.site, c.siteBefore != 0);
    EXPECT_EQ(shown.mail, c.mailBefore != 0);
    // Icons are removed after the dialog opened, so only the apply step meets the missing files.
    if (!c.siteIcon) NoIcon("site.ico");
    if (!c.mailIcon) NoIcon("mail.ico");
    // A checked box for an unregistered button registers it, and an unchecked box for a registered
    // button removes it: in the last case the mail button goes from repaired to 0.
    ApplyIntegration(buttons, c.choice, prompter_);
    EXPECT_EQ(buttons.BrowserButtonState(BrowserButton::Site), c.siteAfter);
    EXPECT_EQ(buttons.BrowserButtonState(BrowserButton::Mail), c.mailAfter);
    std::vector<int> errors;
    for (const Message& m : prompter_.messages) {
      EXPECT_EQ(m.kind, MessageKind::Error);
      EXPECT_EQ(m.buttons, MessageButtons::OkHelp);
      errors.push_back(m.helpContext);
      // The text must match the help context of the same box.
      EXPECT_EQ(m.text, m.helpContext == 37 ? kSiteIconMissingText : kMailIconMissingText);
    }
    EXPECT_EQ(errors, c.errors);
  }
}

TEST_F(BrowserButtonsTest, CancelledDialogStillRepairsTheMovedIcon) {
  auto buttons = Buttons();
  buttons.RegisterBrowserButton(BrowserButton::Mail);
  registry_.WriteString(kLm, buttons.ButtonKey(BrowserButton::Mail), "Icon", "/moved/away.ico");
  // The repair is done while preparing, before any choice, so cancelling keeps it.
  PrepareIntegration(buttons);  // then Cancel: nothing applied
  EXPECT_EQ(buttons.BrowserButtonState(BrowserButton::Mail), kRegistered);
}

TEST_F(BrowserButtonsTest, RefusedRegistryWriteEndsTheCommandWithAnError) {
  registry_.refuseWrites = true;
  // A refused write throws RegistryRefused instead of returning false.
  EXPECT_THROW(Buttons().RegisterBrowserButton(BrowserButton::Mail), RegistryRefused);
}

}  // namespace
}  // namespace lrv::integration
