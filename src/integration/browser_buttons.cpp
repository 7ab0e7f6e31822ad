/*
 * Manages the two browser toolbar buttons as registry keys under the local-machine root, through
 * the Registry interface. BrowserButtonState compares a button's stored Icon value with the path
 * the icon should have now. PrepareIntegration and RepairMovedIcons use that state to repoint
 * moved icons. ApplyIntegration then removes unwanted buttons and registers the wanted ones that
 * are missing. Refused writes surface as RegistryRefused.
 */
#include "integration/browser_buttons.h"

#include <system_error>

#include "base/text.h"
#include "platform/prompter.h"
#include "platform/registry.h"

namespace lrv::integration {
namespace {

constexpr RegistryRoot kRoot = RegistryRoot::LocalMachine;

// The comparison form of a path: trimmed and lowercased, so " C:\X.ico" and "c:\x.ico" compare
// equal.
std::string SameCaseForm(std::string_view value) { return text::Lower(text::Trim(value)); }

}  // namespace

BrowserButtons::BrowserButtons(Registry& registry, Dirs dirs, std::string projectEmail, std::string siteRoot)
    : registry_(registry), dirs_(std::move(dirs)), email_(std::move(projectEmail)), siteRoot_(std::move(siteRoot)) {}

bool BrowserButtons::BrowserInstalled() { return registry_.KeyExists(kRoot, std::string(kBrowserKey)); }

std::string BrowserButtons::ButtonKey(BrowserButton button) const {
  return std::string(kExtensionsKey) + "\\" +
         std::string(button == BrowserButton::Mail ? kMailButtonId : kSiteButtonId);
}

std::string BrowserButtons::IconPath(BrowserButton button) const {
  return PathToAnsi(dirs_.ImagesDir() / (button == BrowserButton::Mail ? "mail.ico" : "site.ico"));
}

bool BrowserButtons::IconFileExists(BrowserButton button) const {
  std::error_code ec;
  return fs::is_regular_file(
      StoredNameToPath(dirs_.baseDir, button == BrowserButton::Mail ? "images\\mail.ico" : "images\\site.ico"), ec);
}

ButtonState BrowserButtons::BrowserButtonState(BrowserButton button) {
  const std::string key = ButtonKey(button);
  if (!registry_.KeyExists(kRoot, key)) return kNotRegistered;
  const auto icon = registry_.ReadString(kRoot, key, "Icon");
  // There are three outcomes. No key means not registered. A key whose Icon value is absent, or
  // differs from IconPath after normalizing, counts as moved. Anything else is registered.
  return icon && SameCaseForm(*icon) == SameCaseForm(IconPath(button)) ? kRegistered : kIconMoved;
}

void BrowserButtons::Write(const std::string& key, std::string_view name, const std::string& value) {
  if (!registry_.WriteString(kRoot, key, std::string(name), value))
    throw RegistryRefused("Не удалось записать в реестр: " + key);
}

bool BrowserButtons::RegisterBrowserButton(BrowserButton button) {
  if (!IconFileExists(button)) return false;
  // Without the extensions key nothing is written, yet the answer is true, so ApplyIntegration
  // shows no missing-icon error in that case.
  if (!registry_.KeyExists(kRoot, std::string(kExtensionsKey))) return true;
  const bool mail = button == BrowserButton::Mail;
  const std::string key = ButtonKey(button);
  const std::string icon = IconPath(button);
  // The key is created before any value is set. Each Write throws at the first refused value, and
  // the values already written stay.
  if (!registry_.CreateKey(kRoot, key)) throw RegistryRefused("Не удалось записать в реестр: " + key);
  Write(key, "ButtonText", mail ? "LV Mail" : "LV Site");
  Write(key, "ClSid", std::string(kButtonClassId));
  Write(key, "Default Visible", "Yes");
  Write(key, "Exec", mail ? "mailto:" + email_ + "?subject=NewArticle" : siteRoot_);
  Write(key, "HotIcon", icon);
  Write(key, "Icon", icon);
  Write(key, "MenuStatusBar",
        mail ? text::Ansi("Отправить статью или интересную работу на ") + email_
             : text::Ansi("Перейти на сайт проекта ") + siteRoot_);
  Write(key, "MenuText", text::Ansi(mail ? "LV Отправить письмо" : "LV Перейти на сайт"));
  return true;
}

void BrowserButtons::RemoveBrowserButton(BrowserButton button) {
  const std::string key = ButtonKey(button);
  // An absent key is skipped, so removing a button that was never registered does nothing.
  if (registry_.KeyExists(kRoot, key) && !registry_.DeleteKey(kRoot, key))
    throw RegistryRefused("Не удалось удалить раздел реестра: " + key);
}

void BrowserButtons::RepointButtonIcons(BrowserButton button) {
  const std::string key = ButtonKey(button);
  // This acts only on an existing key, and only while the icon file is present, so it never points
  // the registry at a file that isn't there.
  if (!IconFileExists(button) || !registry_.KeyExists(kRoot, key)) return;
  const std::string icon = IconPath(button);
  Write(key, "HotIcon", icon);
  Write(key, "Icon", icon);
}

void BrowserButtons::RepairMovedIcons() {
  for (const BrowserButton button : {BrowserButton::Mail, BrowserButton::Site})
    if (BrowserButtonState(button) == kIconMoved) RepointButtonIcons(button);
}

IntegrationChoice PrepareIntegration(BrowserButtons& buttons) {
  auto checked = [&](BrowserButton button) {
    const ButtonState state = buttons.BrowserButtonState(button);
    // Reading the state repairs a moved icon as a side effect. The box starts checked for both the
    // registered and the moved states.
    if (state == kIconMoved) buttons.RepointButtonIcons(button);
    return state != kNotRegistered;
  };
  IntegrationChoice choice;
  choice.site = checked(BrowserButton::Site);
  choice.mail = checked(BrowserButton::Mail);
  return choice;
}

void ApplyIntegration(BrowserButtons& buttons, const IntegrationChoice& choice, Prompter& prompter) {
  struct Step {
    BrowserButton button;
    bool wanted;
    std::string_view error;
    int help;
  };
  for (const Step& step : {Step{BrowserButton::Site, choice.site, kSiteIconMissingText, kSiteIconMissingHelp},
                           Step{BrowserButton::Mail, choice.mail, kMailIconMissingText, kMailIconMissingHelp}}) {
    if (!step.wanted) buttons.RemoveBrowserButton(step.button);
    else if (buttons.BrowserButtonState(step.button) == kNotRegistered && !buttons.RegisterBrowserButton(step.button))
      prompter.Error(std::string(step.error), step.help);
  }
}

}  // namespace lrv::integration
