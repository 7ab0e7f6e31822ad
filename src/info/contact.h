#pragma once
// The contact window's three modes (how to become an author, report an
// error, reviews and offers) and the addresses the help menu hands to the
// desktop: "mailto:" texts and pages of the project web site. Texts are
// UTF-8.

#include <string>
#include <string_view>

#include "base/text.h"

namespace lrv {
class Shell;
class SystemInfo;
}

namespace lrv::info {

enum class ContactKind { BecameAuthor, WriteAboutError, ReviewsAndSupplies };

struct ContactTexts {
  std::string caption;    // the window's caption, set by the command
  std::string labelName;  // the label shown: lbBecameAuthor, lbWriteAboutError, lbReviewsAndSupplies
  std::string text;
};
ContactTexts ContactFor(ContactKind kind);
inline constexpr int kContactHelp = 11;
inline constexpr std::string_view kEmailHint = "Написать письмо";

// Every variable part of a "mailto:" text goes through it; UTF-8 letters
// become their encoded bytes.
using text::PercentEncode;

// "mailto:" + the address, as a click on an e-mail label opens it.
std::string MailtoAddress(std::string_view email);
// acSendArticleByMail: a new message to the project with subject "NewArticle".
std::string SendArticleMailto(std::string_view projectEmail);
// acSayToFriend: a message to a placeholder recipient the user replaces,
// telling of the project's web site. The user name and the site address
// are percent-encoded so that spaces, "&" or "?" in them stay inside their
// field instead of cutting the message apart.
std::string TellAFriendMailto(std::string_view userName, std::string_view siteRoot);
inline constexpr std::string_view kTellAFriendRecipient = "friend@example.com";

// acGetNews: the project's news page.
std::string NewsAddress(std::string_view siteRoot);

// The logged-on user's name; "Unknown" when it cannot be read.
std::string CurrentUserName(SystemInfo& systemInfo);

// The two mail commands: hand the message to the desktop's mail program.
// A missing mail program shows nothing; the result is not looked at.
void acSendArticleByMailExecute(Shell& shell, std::string_view projectEmail);
void acSayToFriendExecute(Shell& shell, SystemInfo& systemInfo, std::string_view siteRoot);

}  // namespace lrv::info
