// The note commands of the main window: the submenu "Примечание" of the
// edit menu and of the tree's context menu, the pin toggle in the view
// menu, removing every note in the service menu, and the note panel's two
// stored properties.
#include <QAction>
#include <QApplication>
#include <QStyle>

#include "shell/command_list.h"
#include "shell/window_shell.h"
#include "viewer/ui/browser_host.h"
#include "viewer/ui/note_panel.h"
#include "viewer/ui/viewer_commands.h"
#include "shell/command_ids.h"

namespace lrv {

// Runs once per window: a second call finds the existing panel through NotePanelHostOf and
// returns, so no command or hook is added twice. The panel is a QObject child of the window, so
// the raw pointer captured below lives as long as the window's object tree.
void InstallNoteCommands(WindowShell& window, viewer::BrowserHost& host) {
  if (viewer::NotePanelHostOf(window) != nullptr) return;
  auto* panel = new viewer::NotePanelHost(window, host);
  // The rules belong to the panel, so the enable tests that capture them by reference stay valid
  // while the panel does.
  const viewer::NotePanel& rules = panel->Rules();
  CommandList& c = window.commands();

  c.Add({cmd::acNoteAdd, QStringLiteral("&Добавить заметки"), QStringLiteral("Добавить/изменить заметки о статье"), {},
         [panel] { panel->Add(); }, [&rules] { return rules.AddEnabled(); }});
  c.Add({cmd::acNoteSave, QStringLiteral("&Сохранить..."), QStringLiteral("Сохранить примечание"),
                         {QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_S)}, [panel] { panel->Save(); },
                         [&rules] { return rules.SaveEnabled(); }});
  // Load gets no enable test, unlike add, save and delete.
  c.Add({cmd::acNoteLoad, QStringLiteral("&Загрузить..."), QStringLiteral("Загрузить примечание"), {},
                         [panel] { panel->Load(); }, {}});
  c.Add({cmd::acNoteDelete, QStringLiteral("&Убрать примечание"), QStringLiteral("Убрать примечание"),
                           {}, [panel] { panel->Delete(); }, [&rules] { return rules.DeleteEnabled(); }});
  // The trailing flag appears only on the pin command, whose action RestorePinned and ShowState
  // check and uncheck.
  c.Add({cmd::acNoteLockPanel, QStringLiteral("&Закрепить примечание"), QStringLiteral("Закрепить панель примечания"), {},
         [panel] { panel->LockPanel(); }, {}, true});
  // Removing all notes depends on the rules and on whether the tree is in view.
  c.Add({cmd::acDelAllNotes, QStringLiteral("&Удалить все примечания"),
         QStringLiteral("&Удалить примечания ко всем статьям"), {}, [panel] { panel->DeleteAllNotes(); },
         [&rules, &window] { return rules.DelAllNotesEnabled(window.TreeInView()); }});
  // The toolbar is filled only after every note command is added, because FillToolbar looks the
  // actions up by id.
  panel->FillToolbar(c);

  host.ShowNoteForPage = [panel](const viewer::NavigateCompleteSteps& steps) { panel->NavigateComplete(steps); };
  // The browser host passes ask as false inside the engine's navigation request, so the note is
  // only saved, with no question.
  host.BeforeLeavingPage = [panel](bool ask) { return panel->KeepBeforeLeaving(viewer::Leaving::Page, ask); };
  // Closing always passes ask as true, so the user may be asked whether to stay.
  window.OnCloseRequest([panel] { return panel->KeepBeforeLeaving(viewer::Leaving::Program, true); });
  window.OnFirstShow([panel] { panel->FirstShow(); });
  // Each opening of the edit menu or the tree's context menu refreshes its own note submenu, found
  // by object name.
  window.OnMenuOpen("miEdit", [panel](QMenu* menu) { panel->PrepareMenu(menu, QStringLiteral("dxNote")); });
  window.OnMenuOpen("pmTreeList", [panel](QMenu* menu) { panel->PrepareMenu(menu, QStringLiteral("dxNotePopup")); });

  window.AddStoredProperty({"acNoteLockPanel.Checked",
                            [&rules] { return rules.Pinned() ? QStringLiteral("1") : QStringLiteral("0"); },
                            [panel](const QString& value) {
                              // Blanks and case are ignored: " True " and "1" pin the panel, and
                              // any other value unpins it.
                              const QString v = value.trimmed().toLower();
                              panel->RestorePinned(v == QLatin1String("1") || v == QLatin1String("true"));
                            }});
  window.AddStoredProperty({"pnNote.Height", [&rules] { return QString::number(rules.Height()); },
                            [panel](const QString& value) {
                              bool ok = false;
                              // A value that is not an integer, such as "" or "abc", leaves the
                              // stored height as the rules had it.
                              const int height = value.trimmed().toInt(&ok);
                              if (ok) panel->RestoreHeight(height);
                            }});
}

}  // namespace lrv
