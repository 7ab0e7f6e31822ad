#pragma once
// What the editing windows share: the button row of a dialog with its
// help button, the look of a field that is switched off, pick-only lists
// that carry the catalogue's own title bytes, and the error box for a
// journal snapshot that cannot be written.

#include <QString>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QBoxLayout;
class QComboBox;
class QDialog;
class QListWidget;
class QPushButton;
class QWidget;

namespace lrv {

class HelpViewer;
class Prompter;

struct DialogButtons {
  QPushButton* ok = nullptr;      // "&OK", the default button
  QPushButton* cancel = nullptr;  // "О&тмена": closes with Cancel
  QPushButton* help = nullptr;    // "&Справка": the help file at the dialog's context
};
// Adds the row of the three buttons, right-aligned, to `layout`. OK is
// left to the dialog (it closes only when its checks pass).
DialogButtons AddDialogButtons(QDialog* dialog, QBoxLayout* layout, HelpViewer& help, int helpContext);

// ShowFieldActive applied to an edit box or a drop-down list with the
// widget's own system colours.
void ApplyFieldLook(QWidget* field, bool active);

// Pick-only lists whose entries are catalogue titles (Windows-1251): each
// entry shows the title and keeps its bytes, so the window hands back
// exactly what the core gave it.
void FillChoices(QComboBox* list, const std::vector<std::string>& titles, int chosen);
void FillChoices(QListWidget* list, const std::vector<std::string>& titles, int chosen);
std::optional<std::string> ChosenEntry(const QComboBox* list);
std::optional<std::string> ChosenEntry(const QListWidget* list);

// A file filter written "Описание|маска|Описание|маска", masks separated by
// ";", as Qt's file dialogs take it: "Описание (маска маска);;...". Qt reads
// patterns separated by spaces only, and "*.*" would hide files without an
// extension, so it becomes "*". The text is UTF-8.
QString FileDialogFilter(std::string_view filter);

// The platform's generic error box for a failed step: the error's text,
// OK alone, no help.
void ShowErrorBox(Prompter& prompter, const std::exception& error);

// Runs a step of a command; an error (a file that cannot be read or
// written, a journal snapshot that cannot be written) goes to the error box
// and ends the step. What the step already changed stays.
void RunReportingErrors(Prompter& prompter, const std::function<void()>& step);

}  // namespace lrv
