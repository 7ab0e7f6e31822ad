// What survives between runs: toolbar layout and style, window placement
// with its stored properties, the registry values.
#include <QApplication>
#include <QComboBox>
#include <QSplitter>
#include <QToolBar>
#include <QtTest>

#include "shell/command_list.h"
#include "app/main_window.h"
#include "window_parts.h"
#include "app/settings.h"
#include "app_fixture.h"
#include "base/files.h"
#include "base/ini_file.h"

using namespace lrv;
using namespace lrv::testing;
using lrv::testing::AppFixture;
namespace fs = std::filesystem;

namespace {

// ShowAndClose runs one complete window session. It shows the window, waits until it is exposed
// and processes pending events so startup work finishes. It then runs the optional checks and
// closes the window, whose shutdown saves the settings. A failing QVERIFY returns from this helper
// only, while the failure is still recorded for the slot.
void ShowAndClose(AppFixture& f, const std::function<void(TfmLrvMain&)>& whileOpen = {}) {
  TfmLrvMain window(*f.services, {});
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  QApplication::processEvents();
  if (whileOpen) whileOpen(window);
  window.close();
}

}  // namespace

class SettingsTest : public QObject {
  Q_OBJECT
 private slots:
  void theImportRunKeepsTheDesignStyle() {
    // The run that imports the outline list closes at its first show; its
    // shutdown saves the design-time style (flat), which the relaunched run
    // then shows.
    AppFixture f;
    f.ImportSampleArchive();
    QVERIFY(!fs::exists(f.Base() / "interface.bak"));
    // value_or(-1) makes a missing MenuStyle value fail the comparison rather than match a style.
    QCOMPARE(f.registry.ReadInteger(RegistryRoot::CurrentUser, kSettingsKey, "MenuStyle").value_or(-1),
             int(kStyleFlat));
    ShowAndClose(f, [](TfmLrvMain& w) { QCOMPARE(w.ToolbarStyleValue(), int(kStyleFlat)); });
  }

  // Removing interface.ini and the whole settings key gives a first-run state; the backup of the
  // initial layout must already exist while the window is open.
  void firstRunWritesTheInitialLayoutAndShutdownWritesEverything() {
    AppFixture f;
    f.ImportSampleArchive();
    fs::remove(f.Base() / "interface.ini");
    f.registry.DeleteKey(RegistryRoot::CurrentUser, kSettingsKey);
    ShowAndClose(f, [&](TfmLrvMain& w) {
      QVERIFY(fs::exists(f.Base() / "interface.bak"));
      QCOMPARE(w.ToolbarStyleValue(), int(kStyleEnhanced));  // no saved layout: not Windows XP
      QVERIFY(w.commands()["acInterfaceEx"]->isChecked());
      QVERIFY(!w.commands()["acInterfaceFlat"]->isChecked());
      // UpdateAll refreshes the enabled states first, so acRestoreToolbars is judged on the backup
      // copy that now exists.
      w.commands().UpdateAll();
      QVERIFY(w.commands()["acRestoreToolbars"]->isEnabled());
      // The style chosen here is what shutdown must store: MenuStyle 0, and with no page opened,
      // CurPage about:blank.
      QVERIFY(w.commands().Execute("acInterfaceStandard"));
    });
    QVERIFY(fs::exists(f.Base() / "interface.ini"));
    QVERIFY(fs::exists(f.Base() / "form.ini"));
    QCOMPARE(f.registry.ReadInteger(RegistryRoot::CurrentUser, kSettingsKey, "MenuStyle").value_or(-1), 0);
    QCOMPARE(f.registry.ReadString(RegistryRoot::CurrentUser, kSettingsKey, "CurPage").value_or(""),
             std::string("about:blank"));

    // The next run shows the stored style.
    ShowAndClose(f, [](TfmLrvMain& w) {
      QCOMPARE(w.ToolbarStyleValue(), int(kStyleStandard));
      QCOMPARE(tbNavigation(w)->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
    });
  }

  // Keys for controls this test never touches are written beside pnLeft.Width and the sort mark.
  // After a run, every one must come back unchanged, so shutdown has to keep the keys it does not
  // rewrite.
  void storedPropertiesOfOtherControlsAreKept() {
    AppFixture f;
    f.ImportSampleArchive();
    IniFile form;
    form.Write("TfmLrvMain", "pnLeft.Width", "333");
    form.Write("TfmLrvMain", "cbURLs.Items", "keep me");
    form.Write("TfmLrvMain", "acNoteLockPanel.Checked", "1");
    form.Write("TfmLrvMain", "pnNote.Height", "150");
    form.Write("TfmLrvMain", "ColTitle.Sorted", "2");  // descending
    form.Save(f.Base() / "form.ini");
    ShowAndClose(f, [](TfmLrvMain& w) {
      QCOMPARE(pnLeft(w)->width(), 333);
      // A stored ColTitle.Sorted of 2 reads back as a descending sort mark and is written back as
      // 2.
      QCOMPARE(w.catalogue().GetSortMark(ColTitle), SortMark::Descending);
    });
    const auto saved = IniFile::Load(f.Base() / "form.ini");
    QVERIFY(saved.has_value());
    QCOMPARE(saved->Read("TfmLrvMain", "cbURLs.Items"), std::string("keep me"));
    QCOMPARE(saved->Read("TfmLrvMain", "acNoteLockPanel.Checked"), std::string("1"));
    QCOMPARE(saved->Read("TfmLrvMain", "pnNote.Height"), std::string("150"));
    QCOMPARE(saved->Read("TfmLrvMain", "pnLeft.Width"), std::string("333"));
    QCOMPARE(saved->Read("TfmLrvMain", "ColTitle.Sorted"), std::string("2"));
  }

  // A web address stored in CurPage reopens as about:blank, while the path of an existing local
  // file is reopened as it was.
  void aSavedWebAddressIsNotReopenedButAFileIs() {
    AppFixture f;
    f.ImportSampleArchive();
    f.registry.WriteString(RegistryRoot::CurrentUser, kSettingsKey, "CurPage", "http://lorvane.example.org/");
    ShowAndClose(f, [](TfmLrvMain& w) { QCOMPARE(cbURLs(w)->currentText(), QStringLiteral("about:blank")); });
    const std::string page = (f.Base() / "binary_search.html").string();
    f.registry.WriteString(RegistryRoot::CurrentUser, kSettingsKey, "CurPage", page);
    ShowAndClose(f, [&](TfmLrvMain& w) { QCOMPARE(cbURLs(w)->currentText(), QString::fromStdString(page)); });
  }

  // The first session writes both files. Deleting interface.ini makes the next session start from
  // the design layout, with the address bar visible.
  void restoringTheInitialLayoutAsksAndNeedsTheCopy() {
    AppFixture f;
    f.ImportSampleArchive();
    ShowAndClose(f);  // writes interface.bak and interface.ini
    fs::remove(f.Base() / "interface.ini");
    ShowAndClose(f, [&](TfmLrvMain& w) {
      QVERIFY(!tbAddress(w)->isHidden());  // the design layout
      tbAddress(w)->hide();
      // Cancel answers the restore question, so the hidden bar stays hidden; the Ok that follows
      // brings back the design layout.
      f.prompter.Reply(Answer::Cancel);
      QVERIFY(w.commands().Execute("acRestoreToolbars"));
      QVERIFY(tbAddress(w)->isHidden());
      f.prompter.Reply(Answer::Ok);
      QVERIFY(w.commands().Execute("acRestoreToolbars"));
      QVERIFY(!tbAddress(w)->isHidden());
      QCOMPARE(f.prompter.messages.back().helpContext, 63);
      fs::remove(f.Base() / "interface.bak");
      // Without interface.bak the command is disabled, so Execute returns false.
      QVERIFY(!w.commands().Execute("acRestoreToolbars"));  // disabled without the copy
    });
  }
};

QTEST_MAIN(SettingsTest)
#include "settings_test.moc"
