// Creation, first show and shutdown of the main window, in the order the
// program has always run them.
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QTimer>
#include <QSplitter>
#include <QStackedWidget>
#include <QTreeView>
#include <optional>

#include "shell/command_list.h"
#include "app/main_window.h"
#include "shell/dialog_support.h"
#include "shell/progress_window.h"
#include "app/settings.h"
#include "app/startup.h"
#include "base/color.h"
#include "base/files.h"
#include "base/text.h"
#include "catalogue/ui/catalogue_tree.h"
#include "catalogue/catalogue_rules.h"
#include "catalogue/folder_tree.h"
#include "catalogue/tree_file.h"
#include "platform/disk.h"
#include "platform/prompter.h"
#include "platform/qt/qt_text.h"
#include "platform/registry.h"

namespace lrv {
namespace {

// The deferred request of the first show: navigate to the blank page.
constexpr QEvent::Type kBlankPageEvent = static_cast<QEvent::Type>(0x2400);

constexpr const char* kTreeExtensions[] = {".first", ".last", ".day", ".auto", ".info", ".tree"};

}  // namespace

void TfmLrvMain::FormCreate(const QStringList& arguments) {
  ShowLeftPage(LeftPage::Tree, false);
  currentTreeFileName_ = "tree.info";
  setAcceptDrops(true);
  journal_.Reset();

  RegisterTreeFileTypesAtStartup(s_);

  const bool fixed = s_.disk.IsOnFixedDisk();
  bool foldersOk = true;
  if (fixed) {
    try {
      EnsureFolder(s_.dirs.baseDir);
      EnsureFolder(s_.dirs.NotesDir());
      EnsureFolder(s_.dirs.TempDir());
    } catch (const IoError& e) {
      ShowErrorBox(s_.prompter, e);
      foldersOk = false;
    }
  }
  if (foldersOk) {
    // The running marker tells a clean exit from a crash.
    const auto marker = s_.dirs.BaseFile("tmp.tmp");
    wasRunning_ = std::filesystem::exists(marker);
    if (!wasRunning_ && s_.disk.IsOnFixedDisk()) {
      try {
        EnsureFolder(s_.dirs.baseDir);
        WriteFileAtomic(marker, "");
      } catch (const IoError& e) {
        ShowErrorBox(s_.prompter, e);
      }
    }
    // Temporary files of crash-safe writes that a killed run left behind.
    if (fixed) RemoveStaleTempFiles(s_.dirs.DataFolders());
    ApplyCommandLine(arguments);
    startup_ = LoadCatalogueAtStartup(s_, catalogue_, journal_, currentTreeFileName_, wasRunning_, this);
    outlineImported_ = startup_.OutlineImported();
    outlineImportProblems_ = startup_.outlineImportProblems;
    endRequested_ = startup_.EndProgram();
    catalogueLoaded_ = startup_.CatalogueLoaded();
    saveCatalogueAtShutdown_ = startup_.SaveCatalogueAtShutdown();
  }
  UpdateStatusCounts();

  if (auto layout = LoadToolbarLayout(s_.dirs.BaseFile("interface.ini"))) {
    ApplyToolbarLayout(*layout);
    noSavedLayout_ = false;
  } else {
    noSavedLayout_ = true;
  }
  if (placement_->Load(s_.dirs.BaseFile("form.ini"))) {
    placement_->RestoreGeometry(*this);
    if (auto w = placement_->Property("pnLeft.Width")) {
      bool ok = false;
      const int width = w->toInt(&ok);
      if (ok) Splitter->setSizes({width, std::max(1, this->width() - width)});
    }
    // The sort marks of the two visible columns.
    SortMarks marks = catalogue_.GetSortMarks();
    bool anyStored = false;
    for (auto [column, name] : {std::pair{static_cast<int>(ColTitle), "ColTitle.Sorted"},
                                std::pair{static_cast<int>(ColCount), "ColCount.Sorted"}}) {
      if (auto v = placement_->Property(name)) {
        marks[column] = static_cast<SortMark>(std::clamp(v->toInt(), 0, 2));
        anyStored = true;
      }
    }
    if (anyStored) catalogue_.SetSortMarks(marks);
    for (const StoredProperty& property : storedProperties_)
      if (auto v = placement_->Property(property.name)) property.restore(*v);
  }

  connect(commands_, &CommandList::hintShown, this, [this](const QString& hint) { ShowStatus(hint); });

  if (foldersOk) WarnAboutFreeSpace();
}

void TfmLrvMain::ApplyCommandLine(const QStringList& arguments) {
  if (arguments.isEmpty()) return;
  const QString argument = arguments.first().trimmed();
  if (argument.isEmpty()) return;
  bool treeFile = false;
  for (const char* ext : kTreeExtensions) treeFile = treeFile || argument.contains(QLatin1String(ext));
  if (!treeFile) return;
  if (!s_.prompter.Confirm("Вы действительно хотите загрузить список статей из файла\n\r\"" +
                               argument.toStdString() + "\"?",
                           25))
    return;
  // Only the name counts: the file is looked for in BaseDir.
  const std::string name = ToPath(argument).filename().string();
  if (IsPlainFileName(name)) currentTreeFileName_ = name;
}

void TfmLrvMain::WarnAboutFreeSpace() {
  if (!s_.disk.IsOnFixedDisk()) return;
  const auto free = s_.disk.FreeDiskMegabytes(ExecutablePath(), true);
  if (free < 0) return;  // the disk could not be asked
  if (free < 2)
    s_.prompter.Warn("На жёстком диске слишком мало свободного места, программа может работать некорректно!", 28);
  else if (free < 5)
    s_.prompter.Inform("Обнаружено мало свободного места, для нормальной работы программы желательно освободить "
                       "больше дискового пространства!",
                       29);
}

void TfmLrvMain::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (firstShowDone_) return;
  firstShowDone_ = true;
  FormShow();
}

void TfmLrvMain::FormShow() {
  if (outlineImported_) {
    // A start-up that imported the outline list ends at once; the shutdown
    // saves the new catalogue and the program starts again.
    QTimer::singleShot(0, this, [this] { close(); });
    return;
  }
  const auto initialLayout = s_.dirs.BaseFile("interface.bak");
  if (s_.disk.IsOnFixedDisk() && !std::filesystem::exists(initialLayout)) {
    try {
      SaveToolbarLayoutTo(initialLayout);
    } catch (const IoError& e) {
      ShowErrorBox(s_.prompter, e);
    }
  }
  QApplication::postEvent(this, new QEvent(kBlankPageEvent));
  if (noSavedLayout_) toolbarStyle_ = kStyleEnhanced;  // flat only on Windows XP
  SetToolbarStyle(toolbarStyle_);
  AdjustProgressWidth();

  const RegistrySettings saved = ReadRegistrySettings(s_.registry);
  if (saved.menuStyle) SetToolbarStyle(*saved.menuStyle);
  ArticleBrowser* browser = GetArticleBrowser();
  if (saved.curPage && std::filesystem::exists(ToPath(*saved.curPage)) && browser) browser->SetAddressText(*saved.curPage);
  for (const auto& work : firstShowWork_) work();
  emit firstShown();
}

bool TfmLrvMain::event(QEvent* e) {
  if (e->type() == kBlankPageEvent) {
    if (ArticleBrowser* browser = GetArticleBrowser()) browser->StartPage();
    return true;
  }
  // A menu that closes or loses the pointer sends an empty tip: its hint
  // goes. Hints themselves come through the command list.
  if (e->type() == QEvent::StatusTip && static_cast<QStatusTipEvent*>(e)->tip().isEmpty()) {
    ShowStatus(QString());
    return true;
  }
  return QMainWindow::event(e);
}

void TfmLrvMain::closeEvent(QCloseEvent* event) {
  if (!closing_ && !MayClose()) {
    event->ignore();
    return;
  }
  if (!closing_) {
    closing_ = true;
    FormClose();
  }
  event->accept();
}

void TfmLrvMain::FormClose() {
  TfmCloseWait wait(this);
  wait.ShowNow();
  if (s_.disk.IsOnFixedDisk()) {
    SaveStateAtShutdown();
  } else {
    s_.prompter.Warn("Программа была запущена не с жёсткого диска! Сохранение параметров невозможно!", 36);
  }
  // Only a tree file actually written ends the import; otherwise the next
  // start would import again, and relaunch again, for ever.
  relaunchRequested_ = startup_.RelaunchAfterShutdown(treeFileWritten_);
  wait.SetClosable(true);
  wait.close();
}

void TfmLrvMain::SaveStateAtShutdown() {
  // Every step runs even when an earlier one failed; the first failure is
  // reported once. The running marker stays when the catalogue could not
  // be saved, so the next start recovers from "tree.auto".
  std::string firstError;
  auto step = [&](auto&& work) {
    try {
      work();
      return true;
    } catch (const std::exception& e) {
      if (firstError.empty()) firstError = e.what();
      return false;
    }
  };
  const auto treeFile = s_.dirs.baseDir / ToPath(QString::fromStdString(currentTreeFileName_));
  if (saveCatalogueAtShutdown_) {
    step([&] {
      EnsureFolder(treeFile.parent_path());
      MakeWritable(treeFile);
    });
  }
  step([&] {
    const ArticleBrowser* browser = GetArticleBrowser();
    WriteRegistrySettings(s_.registry, browser ? browser->AddressText() : QString(), toolbarStyle_);
  });
  bool catalogueSaved = catalogueLoaded_;
  if (saveCatalogueAtShutdown_) catalogueSaved = treeFileWritten_ = step([&] { SaveTree(catalogue_, treeFile); });
  step([&] { SaveToolbarLayoutTo(s_.dirs.BaseFile("interface.ini")); });
  step([&] {
    placement_->StoreGeometry(*this);
    placement_->SetProperty("pnLeft.Width", QString::number(pnLeft->width()));
    placement_->SetProperty("ColTitle.Sorted", QString::number(static_cast<int>(catalogue_.GetSortMark(ColTitle))));
    placement_->SetProperty("ColCount.Sorted", QString::number(static_cast<int>(catalogue_.GetSortMark(ColCount))));
    for (const StoredProperty& property : storedProperties_) placement_->SetProperty(property.name, property.save());
    placement_->Save(s_.dirs.BaseFile("form.ini"));
  });
  if (catalogueSaved) {
    step([&] {
      const auto marker = s_.dirs.BaseFile("tmp.tmp");
      if (std::filesystem::exists(marker)) {
        MakeWritable(marker);
        std::filesystem::remove(marker);
      }
    });
  }
  step([&] {
    // One report for the whole folder, not a box per undo snapshot.
    std::optional<std::filesystem::path> kept;
    if (std::filesystem::exists(s_.dirs.TempDir()))
      DeleteFolderTree(s_.dirs.TempDir(), [&kept](const std::filesystem::path& file) {
        if (!kept) kept = file;
      });
    if (kept) throw IoError(*kept, "Не удалось удалить файл");
  });
  if (!firstError.empty()) {
    s_.prompter.Error("Не все данные удалось сохранить при завершении работы:\n\r" + firstError +
                          (catalogueSaved ? std::string() : "\n\rСписок статей будет восстановлен при следующем запуске."),
                      0, MessageButtons::Ok);
  }
}

}  // namespace lrv
