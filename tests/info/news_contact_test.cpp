/*
 * Checks the info texts and the mail commands: the two news lists (line counts, grouping by empty
 * lines, first and last lines, kept trailing spaces) and their captions, the three contact modes,
 * percent-encoding and the mailto and news addresses built with it, the user-name fallback, the
 * mail commands handing their URL to the shell, and the info command table. Each test builds its
 * input from the library functions and compares it with literal expectations, so the tests share
 * no state and run in any order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "base/paths.h"
#include "info/contact.h"
#include "info/info_commands.h"
#include "info/news_lists.h"
#include "platform/fake/fake_shell.h"
#include "platform/fake/fake_system_info.h"

namespace lrv::info {
namespace {

// Group sizes of a list: lines between single empty lines.
std::vector<int> GroupSizes(const std::vector<std::string>& lines) {
  std::vector<int> sizes{0};
  for (const auto& line : lines) {
    if (line.empty()) sizes.push_back(0);
    else ++sizes.back();
  }
  return sizes;
}

TEST(NewsLists, GroupsSeparatedByOneEmptyLine) {
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    std::size_t count;
    std::vector<int> groups;
    std::string first, last;
  };
  const std::vector<Case> cases = {
      {"features", NewInVersionLines(), 78, {2, 2, 4, 4, 3, 2, 4, 2, 3, 2, 2, 3, 2, 4, 3, 4, 5, 3, 3, 2},
       "Быстрая загрузка большого количества статей", "Функционально наполненный, но полостью понятный интерфейс"},
      {"hot keys", HotKeyLines(), 60, {4, 3, 5, 2, 2, 2, 2, 2, 4, 3, 2, 2, 2, 2, 2, 1, 2, 1},
       "Alt+Ins - добавить категорию", "Ctrl+F6 - перейти в поле адреса"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.lines.size(), c.count) << c.name;
    EXPECT_EQ(GroupSizes(c.lines), c.groups) << c.name;  // also: no empty group, none at either end
    EXPECT_EQ(c.lines.front(), c.first) << c.name;
    EXPECT_EQ(c.lines.back(), c.last) << c.name;
  }
}

TEST(NewsLists, TrailingSpacesOfTheOriginalLinesStay) {
  const auto features = NewInVersionLines();
  const std::set<std::string> lines(features.begin(), features.end());
  EXPECT_TRUE(lines.count("На строку адреса можно выйти с клавиш Ctrl+F6 "));
  EXPECT_TRUE(lines.count("Возможность очистить список Shift+Del "));
}

TEST(NewsLists, Captions) {
  EXPECT_EQ(NewsCaption(NewsList::Features), "Что нового в версии?");
  EXPECT_EQ(NewsCaption(NewsList::HotKeys), "Горячие клавиши");
}

TEST(Contact, ThreeModes) {
  struct Case {
    ContactKind kind;
    const char* caption;
    const char* label;
    const char* start;
  };
  for (const Case& c : {Case{ContactKind::BecameAuthor, "Как стать автором?", "lbBecameAuthor",
                             "Стать автором может каждый! Для этого нужно отправить по нижеуказанному"},
                        Case{ContactKind::WriteAboutError, "Написать о найденной ошибке", "lbWriteAboutError",
                             "Если Вы заметили какую-то ошибку или неточность"},
                        Case{ContactKind::ReviewsAndSupplies, "Отзывы и предложения", "lbReviewsAndSupplies",
                             "Если после пользования этим проектом"}}) {
    const ContactTexts texts = ContactFor(c.kind);
    EXPECT_EQ(texts.caption, c.caption);
    EXPECT_EQ(texts.labelName, c.label);
    EXPECT_EQ(texts.text.rfind(c.start, 0), 0u) << c.label;
  }
}

TEST(MailTexts, PercentEncodingKeepsOnlyUnreservedCharacters) {
  EXPECT_EQ(PercentEncode("Az09-._~"), "Az09-._~");
  EXPECT_EQ(PercentEncode("a b&c?d=e#f%g+h/i:j"), "a%20b%26c%3Fd%3De%23f%25g%2Bh%2Fi%3Aj");
  EXPECT_EQ(PercentEncode("Иван"), "%D0%98%D0%B2%D0%B0%D0%BD");
  EXPECT_EQ(PercentEncode(std::string("\0\x7f", 2)), "%00%7F");
}

TEST(MailTexts, TellAFriendKeepsANameWithSpacesAndAmpersandInsideTheSubject) {
  const std::string mail = TellAFriendMailto("Tom & Jerry?", "http://site.example/a?b&c");
  EXPECT_EQ(mail,
            "mailto:friend@example.com?subject=Привет%2C%20это%20я%20Tom%20%26%20Jerry%3F"
            "&body=Зайди%20на%20http%3A%2F%2Fsite.example%2Fa%3Fb%26c%20Тебе%20понравится%21%20%3B%29");
  // The message has exactly its two fields.
  const std::string query = mail.substr(mail.find('?') + 1);
  EXPECT_EQ(std::count(query.begin(), query.end(), '&'), 1);
  EXPECT_EQ(std::count(query.begin(), query.end(), '?'), 0);
}

TEST(MailTexts, FixedAddresses) {
  EXPECT_EQ(SendArticleMailto("me@example.org"), "mailto:me@example.org?subject=NewArticle");
  EXPECT_EQ(MailtoAddress("me@example.org"), "mailto:me@example.org");
  EXPECT_EQ(NewsAddress("http://site.example"), "http://site.example/_news_.html");
}

TEST(MailTexts, UserNameFallsBackToUnknown) {
  FakeSystemInfo system;
  system.userName = "Иван Петров";
  EXPECT_EQ(CurrentUserName(system), "Иван Петров");
  system.userName.clear();
  EXPECT_EQ(CurrentUserName(system), "Unknown");
}

TEST(MailTexts, MailCommandsHandTheMessageToTheDesktop) {
  FakeShell shell;
  FakeSystemInfo system;
  system.userName.clear();
  acSendArticleByMailExecute(shell, "me@example.org");
  acSayToFriendExecute(shell, system, "http://s.example");
  shell.openUrlResult = false;  // no mail program: nothing else happens
  acSayToFriendExecute(shell, system, "http://s.example");
  ASSERT_EQ(shell.urls.size(), 3u);
  EXPECT_EQ(shell.urls[0], "mailto:me@example.org?subject=NewArticle");
  EXPECT_NE(shell.urls[1].find("%20это%20я%20Unknown&body="), std::string::npos) << shell.urls[1];
  EXPECT_EQ(shell.urls[2], shell.urls[1]);
}

TEST(InfoCommands, HelpIsF1AndNamesAreUnique) {
  std::set<std::string_view> names;
  for (const auto& command : InfoCommandTexts()) EXPECT_TRUE(names.insert(command.name).second) << command.name;
  ASSERT_NE(FindInfoCommand("acHelp"), nullptr);
  EXPECT_EQ(FindInfoCommand("acHelp")->shortcut, "F1");
  EXPECT_EQ(FindInfoCommand("acSayToFriend")->caption, "&Сообщить другу о проекте...");
  EXPECT_EQ(FindInfoCommand("acAppInIE"), nullptr);
}

}  // namespace
}  // namespace lrv::info
