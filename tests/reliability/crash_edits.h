#pragma once
// The random catalogue edits of the crash harness. The editor process runs
// them on the main window's catalogue (undo, redo, deleting and marking
// through the window's command list, the dialog edits through the core
// calls their dialogs make); the checker replays the same sequence on a
// bare catalogue to know the state after each logged edit. An edit draws
// everything it needs from the generator and picks nodes in an order that
// does not depend on the order of siblings, so both runs stay in step.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/paths.h"
#include "catalogue/catalogue.h"
#include "catalogue/journal.h"
#include "platform/disk.h"
#include "platform/prompter.h"

namespace lrv::crash {

// A small deterministic generator (the same numbers on every platform).
class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed * 2862933555777941757ULL + 3037000493ULL) {}
  std::uint32_t Next();
  int Below(int bound) { return bound <= 0 ? 0 : static_cast<int>(Next() % static_cast<std::uint32_t>(bound)); }

 private:
  std::uint64_t state_;
};

struct EditTarget {
  Catalogue& catalogue;
  UndoJournal& journal;
  Prompter& prompter;
  const Dirs& dirs;
  Disk& disk;
  // Runs a command of the window's list; empty in the replay, which calls
  // the core instead.
  std::function<bool(const char*)> command;
};

// Performs edit number `number` and returns what it did (for the log).
std::string RandomEdit(EditTarget& target, Random& random, int number);

// The catalogue as sorted lines (path of titles and every value), so two
// catalogues compare equal whatever the order of siblings.
std::vector<std::string> CatalogueLines(const Catalogue& catalogue);

// Every note file in NotesDir with its contents.
std::vector<std::pair<std::string, std::string>> NoteFiles(const Dirs& dirs);

}  // namespace lrv::crash
