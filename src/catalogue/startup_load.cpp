/*
 * Decides at start-up which copy of the catalogue is loaded, and handles each fallback.
 * LoadCatalogueAtStartup first tries the named tree file, or the autosave copy after an unclean
 * exit. On success it records the first journal snapshot, recounts children and writes the
 * start-up backups. On a failed load it either keeps the damaged file and clears the catalogue
 * when there are no backups, or hands a RestoreSession to the platform's modal restore chooser. It
 * then reads the session's treeRestored_ and decision_ back. Without a tree file it imports the
 * outline list instead.
 */
#include "catalogue/startup_load.h"

#include <exception>
#include <system_error>

#include "base/files.h"
#include "catalogue/catalogue_rules.h"
#include "catalogue/message_text.h"
#include "catalogue/tree_file.h"

namespace lrv {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kRecoveredText =
    "В Н И М А Н И Е\n\r\n\rВ прошлый раз программа была закрыта некорректно!\n\rДанные не утеряны! Дерево статей "
    "загружено из резервной копии!";
constexpr int kRecoveredHelp = 24;
constexpr std::string_view kDamagedNoBackupText =
    "В Н И М А Н И Е\n\r\n\rФайл, в котором находится список статей, повреждён!\n\rПрограммой не обнаружены "
    "резервные копии!\n\rВы должны будете составить список статей заново!...";
// Added as the last line when the damaged file was kept.
constexpr std::string_view kDamagedKeptLine = "Повреждённый файл сохранён как \"%s\"";
constexpr int kDamagedNoBackupHelp = 27;
constexpr std::string_view kMissingListText =
    "В Н И М А Н И Е\n\r\n\rПо умолчанию программа распространяется со списком статей по Orvel\n\rСейчас этот "
    "список не обнаружен!\n\r\n\rПрограмма работу не прерывает!\n\rВы сможете составить свой список статей, "
    "подключить свою документацию!\n\r\n\rФайл \"%s\" должен находиться в каталоге \"%s\"!\n\r\n\rВозможно, Вы "
    "запустили программу до извлечения статей из архивов!\n\rТогда необходимо начать сначала!";
constexpr int kMissingListHelp = 26;

constexpr std::string_view kChooseFirstText = "Для восстановления дерева статей нужно выбрать резервную копию из списка!";
constexpr int kChooseFirstHelp = 76;
constexpr std::string_view kRestoredText = "Дерево статей было успешно восстановлено!";
constexpr int kRestoredHelp = 77;
constexpr std::string_view kRestoreFailedText =
    "Не получилось восстановить дерево статей!\n\rПопробуйте выбрать другую резервную копию!";
constexpr int kRestoreFailedHelp = 78;
constexpr std::string_view kNotRestoredQuestion =
    "Список статей не был восстановлен!\n\rХотите заполнить дерево статей самостоятельно?";
constexpr int kNotRestoredHelp = 75;

// The damaged tree file would be replaced by the empty catalogue at
// shutdown; a copy beside it keeps whatever can still be rescued from it.
// Empty when the copy could not be made.
fs::path KeepDamagedTreeFile(const fs::path& treeFile) {
  // The suffix goes onto the full file name, so the copy lands beside the tree file under the tree
  // file's own name plus kDamagedSuffix.
  fs::path copy = treeFile;
  copy += std::string(kDamagedSuffix);
  const auto bytes = ReadFile(treeFile);
  // A tree file that cannot be read is reported like a failed write, so callers only test for an
  // empty path.
  if (!bytes) return {};
  // An IoError from either step becomes an empty path instead of propagating, so the damage
  // message is still shown, just without the kept-file line.
  try {
    MakeWritable(copy);
    WriteFileAtomic(copy, *bytes);
  } catch (const IoError&) {
    return {};
  }
  return copy;
}

}  // namespace

RestoreSession::RestoreSession(Catalogue& catalogue, Prompter& prompter, std::vector<BackupEntry> entries)
    : catalogue_(catalogue), prompter_(prompter), entries_(std::move(entries)) {}

RestoreSession::RestoreResult RestoreSession::btRestoreClick(int chosen) {
  // Any index outside Entries, including -1 for no choice, returns without showing a message.
  if (chosen < 0 || chosen >= static_cast<int>(entries_.size())) return RestoreResult::NothingChosen;
  const BackupEntry& entry = entries_[static_cast<std::size_t>(chosen)];
  // An entry with an empty label is not a real backup choice, so nothing is loaded.
  if (entry.label.empty()) {
    prompter_.Inform(std::string(kChooseFirstText), kChooseFirstHelp);
    return RestoreResult::ChooseFirst;
  }
  // treeRestored_ is not reset on a failure, so a backup restored earlier in the same session
  // still counts for btOkClick.
  if (!LoadTree(catalogue_, entry.file)) {
    prompter_.Error(std::string(kRestoreFailedText), kRestoreFailedHelp);
    return RestoreResult::Failed;
  }
  prompter_.Inform(std::string(kRestoredText), kRestoredHelp);
  treeRestored_ = true;
  // The count column is rebuilt for the tree just loaded.
  RecountChildren(catalogue_);
  return RestoreResult::Restored;
}

bool RestoreSession::btOkClick() {
  // Without a restored tree, OK needs confirmation 75; a refusal leaves decision_ at EndProgram
  // and the window open.
  if (!treeRestored_ && !prompter_.Confirm(std::string(kNotRestoredQuestion), kNotRestoredHelp)) return false;
  decision_ = RestoreDecision::Continue;
  return true;
}

void RestoreSession::btCancelClick() { decision_ = RestoreDecision::EndProgram; }

StartupLoadResult LoadCatalogueAtStartup(const Dirs& dirs, const StartupPlatform& platform, bool wasRunning,
                                         std::string& currentTreeFileName, Catalogue& catalogue,
                                         UndoJournal& journal) {
  StartupLoadResult result;
  Prompter& prompter = platform.prompter;
  // A name that IsPlainFileName refuses falls back to kTreeInfoName, so only a plain name inside
  // BaseDir is ever opened.
  if (!IsPlainFileName(currentTreeFileName)) currentTreeFileName = kTreeInfoName;
  const fs::path treeFile = dirs.BaseFile(currentTreeFileName);

  if (IsRegularFile(treeFile)) {
    const fs::path autoCopy = dirs.BaseFile(kTreeAutoName);
    bool loaded = false;
    // The autosave copy is used only after an unclean exit, and only when it exists and loads;
    // otherwise, including when it fails to load, the tree file itself is tried, and the outcome
    // stays Loaded.
    if (wasRunning && IsRegularFile(autoCopy) && LoadTree(catalogue, autoCopy)) {
      prompter.Inform(std::string(kRecoveredText), kRecoveredHelp);
      result.outcome = StartupLoad::RecoveredFromAuto;
      loaded = true;
    } else {
      loaded = LoadTree(catalogue, treeFile);
    }

    if (loaded) {
      // A snapshot that cannot be written costs the undo history, not the
      // start-up backups: they are written first, the error reported after.
      std::exception_ptr journalError;
      try {
        journal.RecordJournalEntry(catalogue, JournalOp::Startup);
      } catch (const IoError&) {
        journalError = std::current_exception();
      }
      RecountChildren(catalogue);
      // Shutdown saves to "tree.info" even when the command line named another file.
      currentTreeFileName = kTreeInfoName;
      // An IoError thrown here propagates at once, and any captured journal error is then dropped.
      WriteStartupBackups(catalogue, dirs, platform.disk, platform.clock);
      if (journalError) std::rethrow_exception(journalError);
      return result;
    }

    // The tree file exists but did not load: it counts as damaged.
    std::vector<BackupEntry> backups = ListBackups(dirs);
    if (backups.empty()) {
      result.outcome = StartupLoad::DamagedNoBackup;
      std::string message(kDamagedNoBackupText);
      // The copy is attempted only on a fixed disk; elsewhere damagedCopy stays empty and the
      // extra line is left out.
      if (platform.disk.IsOnFixedDisk()) result.damagedCopy = KeepDamagedTreeFile(treeFile);
      if (!result.damagedCopy.empty())
        message += "\n\r" + FillPlaceholders(kDamagedKeptLine, {DisplayFileName(result.damagedCopy)});
      prompter.Error(message, kDamagedNoBackupHelp);
      // Cleared so that nothing from the failed load stays in memory.
      catalogue.Clear();
      return result;
    }

    result.outcome = StartupLoad::RestoreWindow;
    RestoreSession session(catalogue, prompter, std::move(backups));
    // Run returns only when the window has closed, so the session's decision and flag are final
    // when read below.
    platform.restoreChooser.Run(session);
    result.restoreDecision = session.Decision();
    result.treeRestored = session.TreeRestored();
    if (result.treeRestored) currentTreeFileName = kTreeInfoName;
    // With EndProgram the catalogue is left as it is, since nothing is saved before the program
    // ends.
    if (result.restoreDecision == RestoreDecision::Continue && !result.treeRestored) catalogue.Clear();
    // Going on, shutdown saves over the damaged file: keep it as without backups.
    if (result.restoreDecision == RestoreDecision::Continue && platform.disk.IsOnFixedDisk())
      result.damagedCopy = KeepDamagedTreeFile(treeFile);
    return result;
  }

  // The file named was not loaded: shutdown saves where the next start looks.
  const std::string namedTreeFile = currentTreeFileName;
  currentTreeFileName = kTreeInfoName;
  const fs::path outline = dirs.BaseFile(kOutlineListName);
  result.outline = ImportOutlineList(catalogue, outline, dirs.baseDir, prompter, platform.beforeEachOutlineLine);
  if (result.outline.imported) {
    result.outcome = StartupLoad::OutlineImported;
    // Problems here turn off SaveCatalogueAtShutdown, so the next start imports the list again.
    result.outlineImportProblems = result.outline.problems;
    return result;
  }
  // Checked only after a failed import; the catalogue stays empty and is not saved at shutdown.
  if (result.outline.unreadable) {
    result.outcome = StartupLoad::UnreadableList;
    prompter.Error(FillPlaceholders(kUnreadableListText, {std::string(kOutlineListName), DisplayFileName(dirs.baseDir)}),
                   kUnreadableListHelp);
    return result;
  }

  // Reached only when the list file was not found at all.
  result.outcome = StartupLoad::MissingList;
  prompter.Inform(FillPlaceholders(kMissingListText, {namedTreeFile, DisplayFileName(dirs.baseDir)}),
                  kMissingListHelp);
  return result;
}

}  // namespace lrv
