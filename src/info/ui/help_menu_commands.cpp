/*
 * Turns each help-menu row of the command text table into a CommandSpec and registers it in the
 * window's command list. InfoCommand fetches the row's caption, hint and shortcut by name.
 * InstallInfoCommands pairs each name with the action that opens the matching window, mail
 * message, help page or browser address. The two site commands are enabled only while the window
 * has an article browser.
 */
#include "info/ui/help_menu_commands.h"

#include <stdexcept>
#include <string>

#include "base/paths.h"
#include "info/contact.h"
#include "info/info_commands.h"
#include "info/news_lists.h"
#include "info/ui/info_windows.h"
#include "platform/help_viewer.h"
#include "platform/qt/qt_text.h"
#include "shell/window_shell.h"
#include "shell/command_ids.h"

namespace lrv {

CommandSpec InfoCommand(std::string_view name, std::function<void()> execute, std::function<bool()> enabled) {
  const info::InfoCommandText* text = info::FindInfoCommand(name);
  // A name missing from the table is a programming error, so it throws when the commands are
  // installed rather than producing a command without texts.
  if (text == nullptr) throw std::logic_error("not a help menu command: " + std::string(name));
  QList<QKeySequence> keys;
  if (!text->shortcut.empty())
    keys.append(QKeySequence::fromString(FromUtf8(std::string(text->shortcut)), QKeySequence::PortableText));
  // The name is one of the table's string literals: it lives on and ends in a null.
  return {text->name.data(),
          FromUtf8(std::string(text->caption)),
          FromUtf8(std::string(text->hint)),
          keys,
          std::move(execute),
          std::move(enabled)};
}

void InstallInfoCommands(WindowShell& shell) {
  CommandList& c = shell.commands();
  AppServices& s = shell.services();
  const std::string email(kProjectEmail);
  // The action factories copy email into each action but hold shell and services by reference, so
  // both must outlive the command list.
  auto contact = [&shell, &s, email](info::ContactKind kind) {
    return [&shell, &s, email, kind] { ShowContactWindow(kind, s.shell, s.help, email, shell.window()); };
  };
  // The site's pages open in the program's own browser.
  auto goTo = [&shell](std::function<std::string()> address) {
    return [&shell, address] {
      // The address is computed only when the command runs. Nothing happens if the browser is gone
      // by then, even though the enabled check passed earlier.
      if (ArticleBrowser* browser = shell.GetArticleBrowser()) browser->GoToAddress(address());
    };
  };
  auto hasBrowser = [&shell] { return shell.GetArticleBrowser() != nullptr; };

  c.Add(
      InfoCommand(cmd::acVersionNews, [&shell, &s] { ShowNewsWindow(info::NewsList::Features, s.help, shell.window()); }));
  c.Add(InfoCommand(cmd::acShortCuts, [&shell, &s] { ShowNewsWindow(info::NewsList::HotKeys, s.help, shell.window()); }));
  c.Add(InfoCommand(cmd::acAdvices, [&shell, email] { ShowTipsWindow(email, shell.window()); }));
  c.Add(InfoCommand(cmd::acSendArticleByMail, [&s, email] { info::acSendArticleByMailExecute(s.shell, email); }));
  c.Add(InfoCommand(cmd::acProjectHome, goTo([] { return ProjectSiteRoot(); }), hasBrowser));
  c.Add(InfoCommand(cmd::acSayToFriend, [&s] { info::acSayToFriendExecute(s.shell, s.systemInfo, ProjectSiteRoot()); }));
  c.Add(InfoCommand(cmd::acSendBagsRep, contact(info::ContactKind::WriteAboutError)));
  c.Add(InfoCommand(cmd::acReviewsAndOffers, contact(info::ContactKind::ReviewsAndSupplies)));
  c.Add(InfoCommand(cmd::acHelp, [&s] { s.help.ShowContents(); }));
  c.Add(InfoCommand(cmd::acHowToBeAuthor, contact(info::ContactKind::BecameAuthor)));
  c.Add(InfoCommand(cmd::acGetNews, goTo([] { return info::NewsAddress(ProjectSiteRoot()); }), hasBrowser));
}

}  // namespace lrv
