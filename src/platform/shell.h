#pragma once
// Handing documents, addresses and programs to the desktop.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace lrv {

// A test of a file's first bytes: the 32-bit little-endian number at
// `offset`, with `mask` applied, equals `value`.
struct ContentMatch {
  int offset = 0;
  std::uint32_t value = 0;
  std::uint32_t mask = 0xFFFFFFFF;
};

// One file type the program opens. The desktop knows it as
// "application/x-lorvane-" + name.
struct FileTypeRegistration {
  std::string name;  // "tree", "tree-day"
  std::string description;  // UTF-8
  std::vector<std::string> patterns;  // file names and globs: "tree.info", "tree_*.day"
  std::filesystem::path icon;
  std::string parent;  // name of the type this one is a kind of, or empty
  std::vector<ContentMatch> content;  // all must hold; empty: known by name only
};

class Shell {
 public:
  virtual ~Shell() = default;
  // Opens a document with its default handler. False when none could start.
  virtual bool OpenDocument(const std::filesystem::path& file) = 0;
  // Opens an address ("http://...", "mailto:...") with its default handler.
  virtual bool OpenUrl(const std::string& url) = 0;
  // Starts a program detached from this one (normal window).
  virtual bool StartProgram(const std::filesystem::path& program, const std::vector<std::string>& args) = 0;
  // Registers the types to open with `program` (its path quoted in the
  // command). Returns false on failure; callers never stop for it.
  virtual bool RegisterFileTypes(const std::vector<FileTypeRegistration>& types,
                                 const std::filesystem::path& program) = 0;
  // Removes the registration RegisterFileTypes wrote (under this and
  // earlier versions' names). False when some of it could not be removed.
  virtual bool UnregisterFileTypes() = 0;
};

}  // namespace lrv
