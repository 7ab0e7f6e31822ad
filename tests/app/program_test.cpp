// Program entry: the single-instance rule and the relaunch after an import.
#include <QApplication>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QtTest>

#include "app/program.h"
#include "app_fixture.h"
#include "base/ini_file.h"
#include "platform/fake/fake_single_instance.h"

using namespace lrv;
using namespace lrv::testing;
using lrv::testing::AppFixture;
namespace fs = std::filesystem;

// ProgramTest builds a fresh AppFixture and FakeSingleInstance in every slot, so no state carries
// from one case to the next; RunProgram is expected to return 0 whether it refuses, imports or
// gives up.
class ProgramTest : public QObject {
  Q_OBJECT
 private slots:
  // With anotherRunning set, RunProgram must show exactly one information message and ask the fake
  // once to bring the other instance forward. It must never claim the name, and it must leave the
  // base folder without tmp.tmp or tree.info.
  void aSecondStartIsRefusedAndTouchesNothing() {
    AppFixture f;
    f.CopySampleArchive();
    FakeSingleInstance instance;
    instance.anotherRunning = true;
    QCOMPARE(RunProgram(*f.services, instance, {}), 0);
    QCOMPARE(f.prompter.messages.size(), size_t(1));
    QCOMPARE(f.prompter.messages[0].text, std::string("Экземпляр этой программы уже запущен!"));
    QCOMPARE(f.prompter.messages[0].kind, MessageKind::Information);
    QCOMPARE(f.prompter.messages[0].helpContext, 21);
    QCOMPARE(instance.activateOtherCalls, 1);
    QVERIFY(!instance.claimed);
    QVERIFY(!fs::exists(f.Base() / "tmp.tmp"));
    QVERIFY(!fs::exists(f.Base() / "tree.info"));
  }

  void theImportRunRelaunchesOnlyAfterGivingUpItsName() {
    AppFixture f;
    f.CopySampleArchive();
    FakeSingleInstance instance;
    // WatchingShell copies the instance's claimed flag at the moment StartProgram is called.
    // Because claimedAtStart starts true, a run that never relaunches fails the later check
    // instead of passing by default.
    struct WatchingShell : FakeShell {
      FakeSingleInstance* instance = nullptr;
      bool claimedAtStart = true;
      bool StartProgram(const fs::path& program, const std::vector<std::string>& args) override {
        claimedAtStart = instance->claimed;
        return FakeShell::StartProgram(program, args);
      }
    } shell;
    shell.instance = &instance;
    // The services are rebuilt from the fixture's parts with the watching shell put in place of
    // f.shell, so the relaunch request reaches the override.
    AppServices services{f.services->dirs, f.prompter, f.disk, f.registry, shell, f.systemInfo, f.clock, f.http, f.help};
    QCOMPARE(RunProgram(services, instance, {}), 0);
    QCOMPARE(shell.programs.size(), size_t(1));
    QCOMPARE(shell.programs[0].program, ExecutablePath());
    QVERIFY(shell.programs[0].args.empty());
    // The relaunch uses the same executable with no arguments and must happen after the name is
    // released; otherwise the new process could meet the single-instance refusal checked in the
    // first case.
    QVERIFY(!shell.claimedAtStart);
    QVERIFY(fs::exists(f.Base() / "tree.info"));
  }

  // The first start shows its window before the import run closes it, so
  // "form.ini" keeps the left panel as a fresh window opens it; the window
  // tests' fixture imports the same way.
  void theFirstStartKeepsTheLeftPanelsWidth() {
    AppFixture f;
    f.CopySampleArchive();
    FakeSingleInstance instance;
    QCOMPARE(RunProgram(*f.services, instance, {}), 0);
    const auto form = IniFile::Load(f.Base() / "form.ini");
    QVERIFY(form.has_value());
    // The 270 stored by the import run must equal the width a freshly opened SampleWindow gives
    // the left panel.
    QCOMPARE(form->Read("TfmLrvMain", "pnLeft.Width"), std::string("270"));
    SampleWindow sample;
    QCOMPARE(pnLeft(sample.w())->width(), 270);
  }

  void anImportWithProblemsIsNotSavedNorRelaunched() {
    AppFixture f;
    f.CopySampleArchive();
    fs::remove(f.Base() / "binary_search.html");  // one listed file is missing
    f.prompter.defaultAnswer = Answer::Cancel;      // do not list the missing files
    FakeSingleInstance instance;
    QCOMPARE(RunProgram(*f.services, instance, {}), 0);
    // When the import reports problems, nothing is relaunched and tree.info is not written.
    QVERIFY(f.shell.programs.empty());
    QVERIFY(!fs::exists(f.Base() / "tree.info"));
    bool asked = false;
    // The loop ORs over every message, so the expected question may appear anywhere among them.
    for (const auto& m : f.prompter.messages) asked = asked || m.helpContext == 23;
    QVERIFY(asked);
  }

  // The refused second start is enough here: Qt's own translations are expected to be installed
  // before the single-instance check ends the run.
  void qtsOwnTextsAreRussianOnceTheProgramStarts() {
    AppFixture f;
    FakeSingleInstance instance;
    instance.anotherRunning = true;
    RunProgram(*f.services, instance, {});
    QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QCOMPARE(buttons.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Отмена"));
    QLineEdit edit;
    std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    QStringList texts;
    // section keeps only the text before the tab, which drops the shortcut Qt appends to menu
    // entries; on failure the joined list is printed.
    for (QAction* a : menu->actions()) texts << a->text().section(QLatin1Char('\t'), 0, 0);
    QVERIFY2(texts.contains(QStringLiteral("&Копировать")), qPrintable(texts.join(QLatin1Char('|'))));
  }
};

QTEST_MAIN(ProgramTest)
#include "program_test.moc"
