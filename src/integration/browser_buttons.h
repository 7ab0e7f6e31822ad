#pragma once
// Two buttons on the toolbar of the system web browser, kept as entries of
// its toolbar-extension keys under the local-machine root of the registry:
// the mail button (a new message to the project) and the site button (the
// project web site). Values are written as Windows-1251 bytes, as the
// system's registry functions take them; icon paths are compared trimmed
// and without regard to case.

#include <stdexcept>
#include <string>
#include <string_view>

#include "base/paths.h"

namespace lrv {
class Prompter;
class Registry;
}  // namespace lrv

namespace lrv::integration {

enum class BrowserButton { Mail, Site };

inline constexpr std::string_view kBrowserKey = "\\SOFTWARE\\Microsoft\\Internet Explorer";
inline constexpr std::string_view kExtensionsKey = "\\SOFTWARE\\Microsoft\\Internet Explorer\\Extensions";
inline constexpr std::string_view kMailButtonId = "{10954C80-4F0F-11d3-B17C-0055DF985678}";
inline constexpr std::string_view kSiteButtonId = "{10954C80-4F0F-11d3-B17C-0055DF988765}";
// The browser's own class of toolbar buttons that run their "Exec" target.
inline constexpr std::string_view kButtonClassId = "{1FBA04EE-3024-11d2-8F1F-0000F87ABD16}";

inline constexpr std::string_view kSiteIconMissingText =
    "Нельзя создать кнопку в браузере для перехода на web-сайт проекта, т.к. не найден файл иконки!";
inline constexpr int kSiteIconMissingHelp = 37;
inline constexpr std::string_view kMailIconMissingText =
    "Нельзя создать кнопку в браузере для отправки почты, т.к. не найден файл иконки!";
inline constexpr int kMailIconMissingHelp = 38;
inline constexpr int kIntegrationHelp = 6;
// The command acAppInIE (service menu), enabled exactly when BrowserInstalled.
inline constexpr std::string_view kAppInIECaption = "&Интеграция программы...";
inline constexpr std::string_view kAppInIEHint = "Интеграция программы в Internet Explorer";

// A registry write the system refused; the command ends with its message.
class RegistryRefused : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// What BrowserButtonState answers.
enum ButtonState { kNotRegistered = 0, kRegistered = 1, kIconMoved = 2 };

class BrowserButtons {
 public:
  BrowserButtons(Registry& registry, Dirs dirs, std::string projectEmail, std::string siteRoot);

  // Whether the browser's key exists (the main window asks once).
  bool BrowserInstalled();

  std::string ButtonKey(BrowserButton button) const;
  // BaseDir + "images" + "mail.ico" / "site.ico", as the registry holds it.
  std::string IconPath(BrowserButton button) const;
  bool IconFileExists(BrowserButton button) const;

  ButtonState BrowserButtonState(BrowserButton button);
  // False only when the icon file is missing. Writes nothing (and answers
  // true) when the browser has no extensions key. Throws RegistryRefused.
  bool RegisterBrowserButton(BrowserButton button);
  void RemoveBrowserButton(BrowserButton button);
  // Points "Icon" and "HotIcon" of a registered button at the current icon
  // file; nothing else changes, and nothing at all without the icon file.
  void RepointButtonIcons(BrowserButton button);
  // At the main window's first show: repairs buttons whose icon moved.
  void RepairMovedIcons();

 private:
  void Write(const std::string& key, std::string_view name, const std::string& value);

  Registry& registry_;
  Dirs dirs_;
  std::string email_;
  std::string siteRoot_;
};

// acAppInIEExecute without the window: the boxes as the dialog opens
// (repairing moved icons on the way), then the user's choice applied.
struct IntegrationChoice {
  bool site = false;  // cbSite
  bool mail = false;  // cbMail
};
IntegrationChoice PrepareIntegration(BrowserButtons& buttons);
// Site first, then mail; a missing icon file shows its error and the other
// button is still processed.
void ApplyIntegration(BrowserButtons& buttons, const IntegrationChoice& choice, Prompter& prompter);

}  // namespace lrv::integration
