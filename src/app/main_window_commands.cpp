// The shell's own commands: exit, interface styles, toolbar layout, tree
// view order and expansion, the about box.
#include <QApplication>
#include <QGuiApplication>
#include <QStyle>
#include <QToolBar>
#include <QSplitter>
#include <QStackedWidget>
#include <QTreeView>
#include <QVBoxLayout>

#include "shell/command_list.h"
#include "app/main_window.h"
#include "app/menu_layout.h"
#include "app/settings.h"
#include "app/splash_window.h"
#include "catalogue/ui/catalogue_tree.h"
#include "info/ui/help_menu_commands.h"
#include "platform/prompter.h"
#include "shell/command_ids.h"
#include "shell/dialog_support.h"
#include "shell/toolbar_editor.h"
#include "platform/disk.h"

namespace lrv {

void TfmLrvMain::BuildCommands() {
  CommandList& c = *commands_;
  // Shared enable predicates: hasCategories needs a non-empty catalogue, and sortable also needs
  // the tree, not the results page, in view.
  auto hasCategories = [this] { return !catalogue_.Empty(); };
  auto sortable = [this] { return !catalogue_.Empty() && TreeInView(); };

  // The catalogue commands are added first, before exit and the others.
  BuildCatalogueCommands();
  c.Add({cmd::acAppExit, QStringLiteral("&Выход"), QStringLiteral("Выйти из программы"),
         {QKeySequence(Qt::ALT | Qt::Key_F4)}, [this] { close(); }, {}});

  // The three style commands differ only in the value given to SetToolbarStyle.
  c.Add({cmd::acInterfaceStandard, QStringLiteral("&Стандартный"), QStringLiteral("Установить стандартный интерфейс"),
         {QKeySequence(Qt::CTRL | Qt::Key_F1)}, [this] { SetToolbarStyle(kStyleStandard); }, {}, true});
  c.Add({cmd::acInterfaceEx, QStringLiteral("&Расширенный"), QStringLiteral("Установить расширенный интерфейс"),
         {QKeySequence(Qt::CTRL | Qt::Key_F2)}, [this] { SetToolbarStyle(kStyleEnhanced); }, {}, true});
  c.Add({cmd::acInterfaceFlat, QStringLiteral("&Плоский"), QStringLiteral("Установить плоский интерфейс"),
         {QKeySequence(Qt::CTRL | Qt::Key_F3)}, [this] { SetToolbarStyle(kStyleFlat); }, {}, true});

  // The returned action is kept so that its label can be changed below. The command is enabled
  // only while interface.bak exists, which FormShow writes on the first show when it is missing. A
  // layout that LoadToolbarLayout cannot give back leaves the bars unchanged.
  auto* restore = c.Add({cmd::acRestoreToolbars, QStringLiteral("Первоначальный расклад"),
                         QStringLiteral("Восстановить первоначальный расклад панелей"), {},
                         [this] {
                           if (!s_.prompter.Confirm("Вы уверены, что хотите восстановить первоначальный "
                                                    "расклад панелей инструментов?",
                                                    63))
                             return;
                           if (auto layout = LoadToolbarLayout(s_.dirs.BaseFile("interface.bak"))) ApplyToolbarLayout(*layout);
                         },
                         [this] { return std::filesystem::exists(s_.dirs.BaseFile("interface.bak")); }});
  // Replaces the label given to Add with one that carries an & mnemonic.
  restore->setText(QStringLiteral("Первоначальный раск&лад"));
  c.Add({cmd::acToolbarsSettings, QStringLiteral("&Настройка панелей..."),
         QStringLiteral("Настройка видимости и размещения панелей инструментов"), {},
         [this] {
           // When CustomizeToolbars returns false, nothing is saved; the layout file is written
           // only on a fixed disk, and write errors are reported.
           if (!CustomizeToolbars(*toolbars_, ToolbarCommandGroups(), s_.prompter, s_.help, this)) return;
           // Kept at once, not only at shutdown: a crash loses no customising.
           if (s_.disk.IsOnFixedDisk())
             RunReportingErrors(s_.prompter, [this] { SaveToolbarLayoutTo(s_.dirs.BaseFile("interface.ini")); });
         },
         {}});
  c.Add({cmd::acAppSettings, QStringLiteral("&Настройки приложения..."), QStringLiteral("Настройка работы приложения"),
         {QKeySequence(Qt::Key_F8)}, [] {}, {}});
  c.Add({cmd::acFullScreen, QStringLiteral("&Полноэкранный режим"),
         QStringLiteral("Включить или отключить полноэкранный режим"), {}, [] {}, {}});

  // Enabled only while the results page is showing or the left panel is hidden; running it opens
  // the panel on the tree page.
  c.Add({cmd::acTreeList, QStringLiteral("&Показать дерево статей"), QStringLiteral("Скрыть или отобразить дерево статей"),
         {QKeySequence(Qt::Key_F11)}, [this] { ShowLeftPage(LeftPage::Tree, true); },
         [this] { return CurrentLeftPage() == LeftPage::Results || LeftPanelHidden(); }});
  auto expandAll = [this](bool expand) {
    // When the tree is already showing, acTreeList is disabled, so this call does nothing and only
    // the expansion changes.
    commands_->Execute(cmd::acTreeList);  // only when it is enabled
    tlMain->SetAllExpanded(expand);
  };
  c.Add({cmd::acExpand, QStringLiteral("&Развернуть весь список"), QStringLiteral("Полностью развернуть весь список статей"),
         {QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_Down)}, [expandAll] { expandAll(true); }, hasCategories});
  c.Add({cmd::acCollapse, QStringLiteral("&Свернуть весь список"), QStringLiteral("Полностью свернуть весь список статей"),
         {QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_Up)}, [expandAll] { expandAll(false); }, hasCategories});
  c.Add({cmd::acSortName, QStringLiteral("По &названию"), QStringLiteral("Сортировать по названию"), {},
         [this] { catalogue_.SetSortMark(ColTitle, SortMark::Ascending); }, sortable});
  c.Add({cmd::acSortCount, QStringLiteral("По &количеству вложений"), QStringLiteral("Сортировать по количеству вложений"),
         {}, [this] { catalogue_.SetSortMark(ColCount, SortMark::Ascending); }, sortable});
  c.Add({cmd::acSortOrder, QStringLiteral("&Изменить порядок"), QStringLiteral("Изменить порядок сортировки"), {},
         [this] {
           // The title column is checked before the count column. The first one that has a mark is
           // flipped and the loop returns, so if both had marks only the title flips. With no mark
           // on either, nothing changes.
           for (int column : {static_cast<int>(ColTitle), static_cast<int>(ColCount)}) {
             const SortMark mark = catalogue_.GetSortMark(column);
             if (mark == SortMark::None) continue;
             catalogue_.SetSortMark(column, mark == SortMark::Ascending ? SortMark::Descending : SortMark::Ascending);
             return;
           }
         },
         sortable});

  // The About box is the splash window; Shift held shows the photo.
  c.Add(InfoCommand(cmd::acAbout, [this] {
    TfmSplash about(s_.systemInfo, s_.shell);
    // The modifiers are read when the command runs, so Shift has to be held at that moment for the
    // photo to show.
    about.ShowAbout(QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier));
  }));
}

}  // namespace lrv
