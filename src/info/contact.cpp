/*
 * Supplies the texts and addresses for the contact window and the help menu's mail commands.
 * ContactFor maps each contact kind to a caption, the name of the label to show and its UTF-8
 * text. The mailto builders join fixed pieces with the given values, and only the user name and
 * site address pass through PercentEncode. The two command functions build their address and hand
 * it to the shell's OpenUrl.
 */
#include "info/contact.h"

#include "platform/shell.h"
#include "platform/system_info.h"

namespace lrv::info {

ContactTexts ContactFor(ContactKind kind) {
  switch (kind) {
    case ContactKind::BecameAuthor:
      return {"Как стать автором?", "lbBecameAuthor",
              "Стать автором может каждый! Для этого нужно отправить по нижеуказанному электронному адресу "
              "какой-нибудь материал, которого еще нет в сборнике. Информация может быть как для профессионалов, "
              "так и для начинающих, т.к. среди пользователей этого проекта специалисты разного уровня "
              "подготовки."};
    case ContactKind::WriteAboutError:
      return {"Написать о найденной ошибке", "lbWriteAboutError",
              "Если Вы заметили какую-то ошибку или неточность, как в программе, так и в любой из работ проекта, "
              "вы можете сообщить об этом по нижеуказанному электронному адресу. Если ошибка в программе, нужно "
              "указать операционную систему, по необходимости сделать скриншот. Если Ваши замечания относятся к "
              "статье - не забудьте указать имя файла статьи."};
    case ContactKind::ReviewsAndSupplies:
      return {"Отзывы и предложения", "lbReviewsAndSupplies",
              "Если после пользования этим проектом какое-то время у Вас появились новые задумки и идеи и Вы "
              "сообщите о них по нижеуказанному электронному адресу, мы попытаемся воплотить их в жизнь :) Если "
              "есть желание просто написать отзыв, тоже не отказывайте себе в этом!"};
  }
  // A value outside the three listed kinds gets empty caption, label name and text.
  return {};
}

// The address is appended as given, without encoding.
std::string MailtoAddress(std::string_view email) { return "mailto:" + std::string(email); }

std::string SendArticleMailto(std::string_view projectEmail) {
  return MailtoAddress(projectEmail) + "?subject=NewArticle";
}

std::string TellAFriendMailto(std::string_view userName, std::string_view siteRoot) {
  // The fixed subject and body pieces are written already encoded and joined as they stand; only
  // userName and siteRoot are encoded here.
  return MailtoAddress(kTellAFriendRecipient) + "?subject=Привет%2C%20это%20я%20" + PercentEncode(userName) +
         "&body=" + "Зайди%20на%20" + PercentEncode(siteRoot) + "%20Тебе%20понравится%21%20%3B%29";
}

// The path is appended directly, so siteRoot is expected to have no trailing slash.
std::string NewsAddress(std::string_view siteRoot) { return std::string(siteRoot) + "/_news_.html"; }

std::string CurrentUserName(SystemInfo& systemInfo) {
  std::string name = systemInfo.UserName();
  // An empty name from the system becomes "Unknown".
  return name.empty() ? "Unknown" : name;
}

void acSendArticleByMailExecute(Shell& shell, std::string_view projectEmail) {
  // Whatever OpenUrl reports is ignored.
  shell.OpenUrl(SendArticleMailto(projectEmail));
}

void acSayToFriendExecute(Shell& shell, SystemInfo& systemInfo, std::string_view siteRoot) {
  shell.OpenUrl(TellAFriendMailto(CurrentUserName(systemInfo), siteRoot));
}

}  // namespace lrv::info
