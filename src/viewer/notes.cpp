/*
 * Keeps the note editor's panel state and carries out the note commands against it. That state is
 * the height, the toolbar, the enabled actions, the modified flag and the note file shown.
 * NavigateComplete resets the panel for each page and loads an existing note, and EditorChanged
 * marks edits. Saves go through WriteNote; leaving a page goes through TrySaveShownNote, which
 * saves without asking or reports why it cannot. Messages go through the Prompter, and Disk
 * decides whether notes may be written at all.
 */
#include "viewer/notes.h"

#include <algorithm>
#include <system_error>

#include "base/files.h"
#include "base/text.h"
#include "catalogue/backups.h"
#include "catalogue/folder_tree.h"
#include "catalogue/tree_commands.h"
#include "catalogue/message_text.h"
#include "viewer/note_file.h"

namespace lrv::viewer {

namespace fs = std::filesystem;

namespace {

bool IsBlankText(std::string_view s) { return text::Trim(s).empty(); }

std::vector<std::string> ReadNote(const fs::path& file) {
  auto lines = ReadLines(file);
  // A failed read becomes an IoError naming the file; callers either report it or let it
  // propagate.
  if (!lines) throw IoError(file, "Cannot read the file");
  return std::move(*lines);
}

}  // namespace

bool NoteText::Blank() const {
  // Text that cannot be saved counts as not blank, so leaving the page reports it instead of
  // skipping it.
  if (!unsavable.empty()) return false;
  for (const std::string& line : lines)
    if (!IsBlankText(line)) return false;
  return true;
}

NotePanel::NotePanel(ArticleViewer& viewer, Prompter& prompter, Disk& disk)
    : viewer_(viewer), prompter_(prompter), disk_(disk) {}

void NotePanel::SetHeight(int height) { height_ = std::max(height, kCollapsedNoteHeight); }

void NotePanel::Collapse() {
  if (pinned_) return;
  // Only a real height is remembered; collapsing twice must not replace it with the collapsed
  // height.
  if (height_ != kCollapsedNoteHeight) rememberedHeight_ = height_;
  height_ = kCollapsedNoteHeight;
}

void NotePanel::FirstShow() {
  Collapse();
  toolbarVisible_ = false;
  addEnabled_ = false;
}

NoteEditorUpdate NotePanel::NavigateComplete(bool noteAllowed, const std::optional<fs::path>& noteFile) {
  NoteEditorUpdate update;
  toolbarVisible_ = false;
  update.clear = true;
  Collapse();
  // The previous page's note is forgotten before any early return, so when the new page has no
  // note TrySaveShownNote has no file to write.
  shownNote_.reset();
  // A titled page whose address names no file cannot have a note either.
  if (!noteAllowed || !noteFile) {
    addEnabled_ = false;
    return update;
  }
  addEnabled_ = true;
  modified_ = false;
  saveEnabled_ = false;
  toolbarVisible_ = true;
  shownNote_ = noteFile;
  // A note that is allowed but not yet written leaves the panel collapsed, with Add enabled and
  // Delete disabled.
  if (!IsRegularFile(*noteFile)) {
    deleteEnabled_ = false;
    return update;
  }
  deleteEnabled_ = true;
  if (!pinned_) height_ = rememberedHeight_;
  try {
    update.lines = ReadNote(*noteFile);
  } catch (const IoError& e) {
    // The rest of the navigation goes on; the note stays on disk.
    prompter_.Error(e.what(), 0, MessageButtons::Ok);
  }
  return update;
}

NoteEditorUpdate NotePanel::AddExecute() {
  if (Collapsed()) height_ = rememberedHeight_;
  toolbarVisible_ = true;
  NoteEditorUpdate update;
  update.focus = true;
  return update;
}

void NotePanel::EditorChanged(const NoteText& text) {
  modified_ = true;
  // Delete stays enabled even when no file exists yet; DeleteExecute then only clears the editor.
  saveEnabled_ = !text.Blank();
  deleteEnabled_ = true;
}

std::optional<fs::path> NotePanel::TitledNoteFile(std::string_view address) {
  if (IsBlankText(viewer_.PageTitleForAddress(address))) return std::nullopt;
  return NoteFileForAddress(viewer_.GetDirs(), viewer_.NoteAddressFor(address));
}

std::optional<fs::path> NotePanel::NoteFileOrWarn(std::string_view address) {
  auto file = TitledNoteFile(address);
  if (!file) prompter_.Warn(std::string(kNoteWithoutArticleText), kNoteWithoutArticleHelp);
  return file;
}

bool NotePanel::SaveExecute(std::string_view address, const NoteText& text) {
  // Checks run in order: fixed disk, a titled page with a note file, then unsavable text; nothing
  // here catches a failure of WriteNote.
  if (!disk_.IsOnFixedDisk()) {
    prompter_.Warn(std::string(kNoteNotOnFixedDiskText), kNoteNotOnFixedDiskHelp);
    return false;
  }
  const auto file = NoteFileOrWarn(address);
  if (!file) return false;
  if (!text.unsavable.empty()) {
    prompter_.Warn(FillPlaceholders(kNoteUnsavableText, {text.unsavable}), 0, MessageButtons::Ok);
    return false;
  }
  WriteNote(*file, text);
  return true;
}

void NotePanel::WriteNote(const fs::path& file, const NoteText& text) {
  MakeWritable(file);
  EnsureFolder(viewer_.GetDirs().NotesDir());
  WriteLinesAtomic(file, text.lines);
  modified_ = false;
  saveEnabled_ = false;
  // The file exists now: the note can be removed.
  deleteEnabled_ = true;
}

std::optional<NotePanel::Unsaved> NotePanel::TrySaveShownNote(const NoteText& text) {
  // A blank edit has nothing to keep; the note file, if any, stays as it is.
  if (!modified_ || !shownNote_ || text.Blank()) return std::nullopt;
  // Each Unsaved carries the message and its help context for KeepBeforeLeaving's question.
  if (!disk_.IsOnFixedDisk()) return Unsaved{std::string(kNoteNotOnFixedDiskText), kNoteNotOnFixedDiskHelp};
  if (!text.unsavable.empty()) return Unsaved{FillPlaceholders(kNoteUnsavableText, {text.unsavable}), 0};
  try {
    WriteNote(*shownNote_, text);
    return std::nullopt;
  } catch (const std::exception& e) {
    return Unsaved{FillPlaceholders(kNoteNotWrittenText, {text::Cp1251ToUtf8(PathToAnsi(*shownNote_)), e.what()}), 0};
  }
}

// Never asks: true when the note was saved or needed no saving.
bool NotePanel::SaveBeforeLeaving(const NoteText& text) { return !TrySaveShownNote(text).has_value(); }

bool NotePanel::KeepBeforeLeaving(const NoteText& text, Leaving leaving) {
  const std::optional<Unsaved> unsaved = TrySaveShownNote(text);
  if (!unsaved) return true;
  const std::string_view question = leaving == Leaving::Page ? kLeavePageUnsavedQuestion : kCloseUnsavedQuestion;
  if (!prompter_.Confirm(unsaved->reason + "\n\r\n\r" + std::string(question), unsaved->helpContext)) return false;
  // Once the user agrees to lose the edit, the flags are cleared so the same edit is not offered
  // again.
  modified_ = false;
  saveEnabled_ = false;
  return true;
}

NoteEditorUpdate NotePanel::LoadExecute(std::string_view address, const NoteText& current,
                                        const std::function<std::optional<fs::path>()>& chooseFile) {
  if (!NoteFileOrWarn(address)) return {};
  // Replacing is confirmed only when the editor holds text; an empty chooser function or a
  // cancelled choice does nothing.
  if (!current.Blank() && !prompter_.Confirm(std::string(kNoteReplaceQuestion), kNoteReplaceHelp)) return {};
  const std::optional<fs::path> chosen = chooseFile ? chooseFile() : std::nullopt;
  if (!chosen) return {};
  std::vector<std::string> lines = ReadNote(*chosen);
  NoteEditorUpdate update = AddExecute();
  update.clear = true;
  update.lines = std::move(lines);
  // A loaded note counts as an unsaved edit, so Save stays enabled until it is written.
  modified_ = true;
  saveEnabled_ = true;
  deleteEnabled_ = true;
  return update;
}

NoteEditorUpdate NotePanel::DeleteExecute(std::string_view address) {
  const auto file = NoteFileOrWarn(address);
  if (!file) return {};
  if (!prompter_.Confirm(std::string(kNoteRemoveQuestion), kNoteRemoveHelp)) return {};
  // A missing file is no error: the editor is still cleared and the panel collapsed.
  if (IsRegularFile(*file)) {
    MakeWritable(*file);
    std::error_code ec;
    fs::remove(*file, ec);
    if (ec) throw IoError(*file, "Cannot delete the file (" + ec.message() + ")");
  }
  NoteEditorUpdate update;
  update.clear = true;
  modified_ = false;
  saveEnabled_ = false;
  deleteEnabled_ = false;
  Collapse();
  return update;
}

bool NotePanel::DelAllNotesExecute() {
  if (!disk_.IsOnFixedDisk()) return false;
  // A nullopt result counts as nothing removed.
  const bool removed = AskAndDeleteNotesFolder(viewer_.GetDirs(), prompter_).value_or(false);
  if (removed) prompter_.Inform(std::string(kAllNotesDeletedText), kAllNotesDeletedHelp);
  return removed;
}

bool NotePanel::DelAllNotesEnabled(bool treeInView) const {
  std::error_code ec;
  // The error_code overload makes a failed check read as no folder.
  return viewer_.GetCatalogue().RootCount() > 0 && fs::is_directory(viewer_.GetDirs().NotesDir(), ec) && treeInView;
}

NoteMenu NotePanel::PrepareMenu(std::string_view address) {
  NoteMenu menu;
  const auto file = TitledNoteFile(address);
  menu.enabled = file.has_value();
  if (!menu.enabled) return menu;
  // Save is re-enabled from the modified flag. The Add caption becomes the change or add text
  // depending on whether the note file exists.
  saveEnabled_ = modified_;
  const bool exists = IsRegularFile(*file);
  menu.addCaption = std::string(exists ? kNoteChangeCaption : kNoteAddCaption);
  deleteEnabled_ = exists;
  return menu;
}

}  // namespace lrv::viewer
