#pragma once
// The real Shell: the desktop's handlers for documents and addresses,
// detached programs, and on Linux the file types as a desktop entry and a
// shared-mime-info package under the XDG data folder.

#include <filesystem>

#include "platform/shell.h"

namespace lrv {

class QtShell : public Shell {
 public:
  // `dataFolder` defaults to the user's data folder (UserDataHome).
  explicit QtShell(std::filesystem::path dataFolder = DefaultDataFolder());
  static std::filesystem::path DefaultDataFolder();

  bool OpenDocument(const std::filesystem::path& file) override;
  bool OpenUrl(const std::string& url) override;
  bool StartProgram(const std::filesystem::path& program, const std::vector<std::string>& args) override;
  // Writes the desktop entry and the shared-mime-info package named by
  // kDesktopId and the icons of the types, removes those of earlier
  // versions, then refreshes the desktop's caches when their tools exist
  // (their failure does not matter). Never throws.
  bool RegisterFileTypes(const std::vector<FileTypeRegistration>& types,
                         const std::filesystem::path& program) override;
  bool UnregisterFileTypes() override;

 private:
  std::filesystem::path dataFolder_;
};

}  // namespace lrv
