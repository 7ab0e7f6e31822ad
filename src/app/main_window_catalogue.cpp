// Loading, saving and clearing the catalogue by hand, and files dropped on
// the window.
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QMimeData>

#include "app/main_window.h"
#include "shell/command_list.h"
#include "shell/dialog_support.h"
#include "catalogue/tree_commands.h"
#include "platform/disk.h"
#include "platform/prompter.h"
#include "platform/qt/qt_text.h"
#include "shell/command_ids.h"

namespace lrv {

// Both dialogs start in BaseDir: every copy of the catalogue lives there, and
// a backup saved elsewhere is refused.
QString TfmLrvMain::TreeFolder() const {
  // Gives an empty string when BaseDir is not an existing folder, so the dialog opens in its own
  // default folder instead.
  return std::filesystem::is_directory(s_.dirs.baseDir) ? FromPath(s_.dirs.baseDir) : QString();
}

QString TfmLrvMain::AskTreeFileToOpen() {
  // A set OpenTreeDialog replaces the dialog entirely, and whatever it returns is used as the
  // choice; an empty string counts as cancel.
  if (OpenTreeDialog) return OpenTreeDialog();
  QFileDialog dialog(this, QString(), TreeFolder(), FileDialogFilter(kTreeLoadDialogFilter));
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setDefaultSuffix(QStringLiteral("tree"));
  // A cancelled dialog, or an accepted one with no selection (value(0) of an empty list), both
  // give an empty string.
  return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

QString TfmLrvMain::AskTreeFileToSave() {
  // As with opening, a set SaveTreeDialog replaces the dialog, and its result is used as the
  // chosen file.
  if (SaveTreeDialog) return SaveTreeDialog();
  QFileDialog dialog(this, QString(), TreeFolder(), FileDialogFilter(kTreeDialogFilter));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  // A typed name without a suffix gets ".tree" appended, so "backup" is saved as "backup.tree".
  dialog.setDefaultSuffix(QStringLiteral("tree"));
  return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

void TfmLrvMain::BuildCatalogueCommands() {
  CommandList& c = *commands_;
  // Each entry ends with a predicate that tells the command list whether the command is enabled.
  // Load returns before any change on an empty choice; the counts are refreshed after the load
  // attempt.
  c.Add({cmd::acTreeLoad, QStringLiteral("&Загрузить дерево..."), QStringLiteral("Загрузить резервную копию дерева"),
         {QKeySequence(Qt::CTRL | Qt::Key_O)},
         [this] {
           const QString file = AskTreeFileToOpen();
           if (file.isEmpty()) return;
           RunReportingErrors(s_.prompter, [&] {
             TreeLoadCommand(catalogue_, journal_, ToPath(file), s_.dirs, s_.disk, s_.prompter);
           });
           UpdateStatusCounts();
         },
         [this] { return TreeLoadEnabled(TreeInView()); }});
  c.Add({cmd::acTreeSave, QStringLiteral("Со&хранить дерево..."), QStringLiteral("Сохранить резервную копию дерева"),
         {QKeySequence(Qt::CTRL | Qt::Key_S)},
         [this] {
           // Off a fixed disk, saving does nothing at all: the dialog does not even open.
           if (!s_.disk.IsOnFixedDisk()) return;
           const QString file = AskTreeFileToSave();
           if (file.isEmpty()) return;
           RunReportingErrors(s_.prompter, [&] { SaveUserBackup(catalogue_, ToPath(file), s_.dirs, s_.disk, s_.prompter); });
         },
         [this] { return TreeSaveEnabled(TreeInView(), catalogue_); }});
  c.Add({cmd::acTreeClear, QStringLiteral("О&чистить дерево"), QStringLiteral("Удалить все категории, подкатегории и статьи"),
         {},
         [this] {
           // Clearing asks for no file; like loading, it is given the journal, and the counts are
           // refreshed afterwards.
           RunReportingErrors(s_.prompter, [&] { TreeClearCommand(catalogue_, journal_, s_.dirs, s_.prompter); });
           UpdateStatusCounts();
         },
         [this] { return TreeClearEnabled(TreeInView(), catalogue_); }});
}

void TfmLrvMain::dragEnterEvent(QDragEnterEvent* event) {
  // Only drags that carry URLs are accepted, so other drags show no drop target.
  if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void TfmLrvMain::dropEvent(QDropEvent* event) {
  std::vector<std::filesystem::path> files;
  // URLs that are not local files are skipped; the list can end up empty and is still handed to
  // DropFiles.
  for (const QUrl& url : event->mimeData()->urls())
    if (url.isLocalFile()) files.push_back(ToPath(url.toLocalFile()));
  event->acceptProposedAction();
  DropFiles(files);
}

void TfmLrvMain::DropFiles(const std::vector<std::filesystem::path>& files) {
  DropDecision decision;
  // If HandleDroppedFiles throws, decision keeps the value it was constructed with.
  RunReportingErrors(s_.prompter, [&] { decision = HandleDroppedFiles(files, catalogue_, s_.dirs, s_.disk, s_.prompter); });
  // Only a loaded tree changes the category and article counts.
  if (decision.action == DropAction::LoadTree) UpdateStatusCounts();
  // A page in BaseDir goes to the add-article dialog once it exists.
  if (decision.action == DropAction::AddArticle)
    if (CatalogueEditor* editor = GetCatalogueEditor()) editor->AddArticleFromDrop(decision.articleFile);
}

}  // namespace lrv
